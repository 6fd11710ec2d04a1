// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Both range sweeps through the real main window and the results window they fill:
// the grid, the counts, the chart, the boxes of the main window, "Continue", closing
// and creating afresh, and a refused sweep.
#include "drainage/transient.h"
#include "gui/window_test.h"
#include "results/design_session.h"
#include "support/cases.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"
#include "ui/widgets.h"

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// The grid rows of a results file: its lines from the third on, split at the commas.
QList<QStringList> goldenRows(const QString& name)
{
    QFile file(QString::fromStdString(testsupport::caseFilePath(name.toStdString())));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(name));
    // Splitting at the newline leaves the carriage return on each line, and the loop uses it as
    // the mark of a complete line. The empty piece after the last newline lacks it and adds no
    // row; a file with bare newlines would give no rows at all.
    QList<QByteArray> lines = file.readAll().split('\n');
    QList<QStringList> rows;
    // Index 2 is the heading line, since the rows are compared with gridRows, which starts at the
    // grid's heading row.
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (lines[i].endsWith('\r'))
            rows.append(QString::fromLatin1(lines[i].chopped(1)).split(','));
    return rows;
}

// The grid's texts as shown, leading blanks included. Row 0, the headings, comes first, so the
// list lines up with goldenRows without an offset.
QList<QStringList> gridRows(const ResultGrid* grid)
{
    QList<QStringList> rows;
    for (int i = 0; i < grid->Rows(); ++i) {
        QStringList row;
        for (int j = 0; j < grid->Cols(); ++j)
            row.append(grid->TextMatrix(i, j));
        rows.append(row);
    }
    return rows;
}

// Every box of a window (not of the windows it owns) by name, with its text and state.
QMap<QString, QString> boxStates(QWidget* window)
{
    // The map is keyed by object name, so two boxes sharing a name would leave one entry, the
    // later one. A value reads like " 87|enabled|#ffffff": text, state and background, so a change
    // in one of the three makes two snapshots differ.
    QMap<QString, QString> states;
    // findChildren goes down through owned windows too; the window() test keeps the boxes of a
    // results window out of the main window's snapshot.
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (box->window() == window)
            states.insert(box->objectName(), box->text() + (box->isEnabled() ? "|enabled|" : "|disabled|") +
                                                 box->palette().color(QPalette::Base).name());
    return states;
}

// Whether a box has the background of its kind: a result box is measured against
// resultBackground(true), another box against the application's own base colour.
bool hasWindowBackground(QLineEdit* box)
{
    return box->palette().color(QPalette::Base) ==
           (isResult(box) ? resultBackground(true) : QApplication::palette().color(QPalette::Base));
}

} // namespace

// Runs the two range sweeps by clicking through the main window and compares what the grid, chart,
// count boxes and main window's boxes then hold. The tests reach a sweep through steadySweep or
// transientSweep, which choose the tab and option before pressing the button. Several take
// snapshots of boxes or rows first and compare them afterwards. The tests of a first sweep and of
// a refused one expect to start with no results window.
class TestResultsWindow : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }

    // Pending events are run between the change of tab and the click, so that the page is shown
    // and laid out before its option is clicked.
    void chooseRange(int tab, const char* option)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(window, option));
    }
    // The return value is whatever results window the main window then has: null if a refused
    // sweep had none before it, the earlier window if it had. A sweep that is refused opens a
    // modal message inside the click, so such a call has to run within answerModal.
    ResultsWindow* steadySweep()
    {
        chooseRange(0, "optSRange");
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculateRange"), Qt::LeftButton);
        return window->resultsWindow();
    }
    // The same path on the transient tab, with the same meaning of the returned pointer. A sweep
    // that succeeds also writes txtTime and txtTSpacing in the main window.
    ResultsWindow* transientSweep()
    {
        chooseRange(1, "optRange");
        QTest::mouseClick(child<QPushButton>(window, "cmdTRangeCalculate"), Qt::LeftButton);
        return window->resultsWindow();
    }

  private slots:

    void newWindowIsInItsDesignedState()
    {
        const quarnel::DesignSession session;
        // The window lives on the stack and has WA_DeleteOnClose, so it must not be closed in this
        // test: closing would delete an object that the end of the scope destroys as well. The
        // session is declared first and so outlives it.
        ResultsWindow out(session);
        QCOMPARE(out.objectName(), QString("frmOutput"));
        QCOMPARE(out.windowTitle(), QString("Depth/Spacing Combinations"));
        QVERIFY(!out.isVisible());
        QVERIFY(out.testAttribute(Qt::WA_DeleteOnClose));
        auto* grid = child<ResultGrid>(&out, "grdOutput");
        // The 25 rows count the heading row, numbered 0, so the last valid row is 24.
        QCOMPARE(grid->Rows(), 25);
        QCOMPARE(grid->Cols(), 3);
        QCOMPARE(grid->TextMatrix(0, 0), QString());
        QCOMPARE(grid->TextMatrix(0, 1), QString("Depth(ft)"));
        QCOMPARE(grid->TextMatrix(0, 2), QString("Spacing(ft)"));
        QCOMPARE(grid->TextMatrix(24, 2), QString());
        // Row 0 is the fixed heading row, the view's header; rows 1 on are cells.
        QCOMPARE(grid->model()->rowCount(), 24);
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Spacing(ft)"));
        // Model row 0 is grid row 1, as the model leaves the heading row out.
        const QModelIndex cell = grid->model()->index(0, 1);
        QCOMPARE(grid->model()->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(224, 224, 224));
        QCOMPARE(grid->model()->data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        // Numbers and their headings line up on the right.
        const auto right = QVariant(Qt::AlignRight | Qt::AlignVCenter).toInt();
        QCOMPARE(grid->model()->data(cell, Qt::TextAlignmentRole).toInt(), right);
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), right);
        QVERIFY(grid->verticalHeader()->isHidden());

        // These texts stand in the hidden boxes until a sweep writes its counts there, such as "
        // 19" and " 5".
        for (const auto& [name, text] : {std::pair{"txtnumX", "numXs"}, std::pair{"txtNumY", "numYs"}}) {
            QCOMPARE(child<QLineEdit>(&out, name)->text(), QString(text));
            QVERIFY(child<QLineEdit>(&out, name)->isHidden());
        }
        QVERIFY(child<QLabel>(&out, "picPlot")->isHidden());
        QCOMPARE(child<QPushButton>(&out, "cmdSaveData")->text(),
                 QString("Save Results in Comma Delimited File"));
        QCOMPARE(child<QPushButton>(&out, "cmdSaveGraph")->text(), QString("Save Graph as Bitmap"));
        QCOMPARE(child<QPushButton>(&out, "Command3")->text(), QString("Continue"));
        QVERIFY(child<QFileDialog>(&out, "dlgCommon")->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(child<SweepChartView>(&out, "Chart1")->curves().size(), 0);
    }

    void gridRefusesRowCountsAndCellsOutside()
    {
        const quarnel::DesignSession session;
        ResultsWindow out(session);
        auto* grid = child<ResultGrid>(&out, "grdOutput");
        // This cell is in the last row that the cut to four rows keeps, so it shows whether
        // resizing preserves contents right up to the edge.
        grid->setTextMatrix(3, 1, " 4");
        QVERIFY(!grid->setRows(0));
        QCOMPARE(grid->Rows(), 25);
        // Rows and columns count from 0: with 25 rows and 3 columns, row 25 and column 3 are the
        // first ones outside.
        QVERIFY(!grid->setTextMatrix(25, 0, "x"));
        QVERIFY(!grid->setTextMatrix(1, 3, "x"));
        QVERIFY(grid->setRows(4));
        QCOMPARE(grid->TextMatrix(3, 1), QString(" 4"));
        // Growing keeps the old cells and adds empty ones. The model then has 29 rows, one fewer
        // than the grid's 30.
        QVERIFY(grid->setRows(30));
        QCOMPARE(grid->TextMatrix(3, 1), QString(" 4"));
        QCOMPARE(grid->TextMatrix(29, 1), QString());
        QCOMPARE(grid->model()->rowCount(), 29);
    }

    void steadySweepFillsTheResultsWindow()
    {
        QVERIFY(!window->resultsWindow());
        // Taken before the tab and option are chosen, so the comparison after the sweep covers
        // those clicks as well as the calculation.
        const QMap<QString, QString> before = boxStates(window);
        ResultsWindow* out = steadySweep();
        QVERIFY(out);
        QVERIFY(out->isVisible());
        QVERIFY(out->isWindow());
        QCOMPARE(boxStates(window), before);

        auto* grid = child<ResultGrid>(out, "grdOutput");
        // One heading row and 5 coefficients of 19 depths: 1 + 5 * 19 = 96.
        QCOMPARE(grid->Rows(), 96);
        QCOMPARE(gridRows(grid), goldenRows("sweep_steady_start_values.csv"));
        // A grid row is 1 + curve * 19 + point, both counted from 0. Curve 1 and point 11 give row
        // 31, at a depth of 1.25 + 11 * 0.25 = 4 ft.
        QCOMPARE(grid->TextMatrix(31, 0), QString(" .375"));
        QCOMPARE(grid->TextMatrix(31, 1), QString(" 4"));
        QCOMPARE(grid->TextMatrix(31, 2), QString("87"));
        QCOMPARE(child<QLineEdit>(out, "txtNumY")->text(), QString(" 5"));
        QCOMPARE(child<QLineEdit>(out, "txtnumX")->text(), QString(" 19"));
        // The result table counts from 1 in both directions, so its row number matches the grid's.
        // It holds the numbers before rounding: 86.758 here is shown as 87. A float holds 0.375
        // exactly, which allows an exact comparison.
        QCOMPARE_EXACT(out->resultTable()(31, 1), 0.375f);
        QVERIFY(std::fabs(out->resultTable()(31, 3) - 86.758) < 0.0005);

        auto* chart = child<SweepChartView>(out, "Chart1");
        QCOMPARE(chart->curves().size(), 5);
        for (const QPolygonF& curve : chart->curves())
            QCOMPARE(curve.size(), 19);
        QCOMPARE(chart->legendLabels(), (QStringList{" .25", " .375", " .5", " .625", " .75"}));
        // The legend's heading gives the values' unit.
        const SweepChart::Layout drawn = chart->chart().layout(QRectF(chart->rect()), chart);
        QVERIFY(!drawn.legend.isEmpty());
        // Curve -1 marks a legend entry that belongs to no curve, here the heading.
        QCOMPARE(drawn.legend.first().curve, -1);
        QCOMPARE(drawn.legend.first().text, QString("Drainage coefficient (in/day):"));
        QCOMPARE(chart->curves()[1][11], QPointF(4.0, double(out->resultTable()(31, 3))));
        // The last point of the last curve: 1.25 + 18 * 0.25 = 5.75 ft.
        QCOMPARE(chart->curves()[4][18].x(), 5.75);
        QCOMPARE(chart->depthAxis().title, QString("Depth (ft)"));
        QCOMPARE(chart->spacingAxis().title, QString("Spacing (ft)"));
        QVERIFY(chart->depthAxis().min <= 1.25 && chart->depthAxis().max >= 5.75);
        QVERIFY(SweepChartView::lineWidth >= 3);

        // Beside the main window (test_window_lifetimes says where), wholly on the screen.
        const QRect screen = out->screen()->availableGeometry();
        // The frame geometry counts the title bar and borders, which the widget's own geometry
        // leaves out.
        QVERIFY2(screen.contains(out->frameGeometry()),
                 qPrintable(QString("window %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(out->frameGeometry().x())
                                .arg(out->frameGeometry().y())
                                .arg(out->frameGeometry().width())
                                .arg(out->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // A range with points the rules refuse (Booker's values with the water table at 0.5 ft:
    // the shallowest drains at 0.375 and 0.5 in/day come under 1 ft apart) shows the others,
    // says what it left out, and names the layer it moved to its depth grid.
    void leftOutPointsAndTheMovedLayerAreSaid()
    {
        const QList<std::pair<const char*, const char*>> booker = {
            {"txtImpDepth", "5.577428"}, {"txtMidDepth2", "0.5"}, {"txtHydCon", "0.02952756"},
            {"txtDCLow", "0.25"},        {"txtDCHigh", "0.5"},    {"txtDCInc", "0.125"}};
        for (const auto& [name, text] : booker)
            box(name)->setText(QString::fromLatin1(text));
        ResultsWindow* out = steadySweep();
        QVERIFY(out && out->isVisible());
        auto* grid = child<ResultGrid>(out, "grdOutput");
        // Three coefficients of 19 depths, less the two refused points, plus the heading row: 56.
        QCOMPARE(grid->Rows(), 3 * 19 - 2 + 1);
        // The first curve runs from 0.75 to 0.75 + 18 * 0.25 = 5.25 ft and ends in row 19. The
        // second follows at once in row 20 and starts at 1 ft, so a refused point leaves no empty
        // row behind.
        QCOMPARE(grid->TextMatrix(19, 1), QString(" 5.25"));
        QCOMPARE(grid->TextMatrix(20, 0), QString(" .375"));
        QCOMPARE(grid->TextMatrix(20, 1), QString(" 1"));
        auto* leftOut = child<QLabel>(out, "lblLeftOut");
        QVERIFY(leftOut->isVisible());
        QVERIFY2(leftOut->text().startsWith("2 of 57 points were left out"), qPrintable(leftOut->text()));
        QVERIFY(leftOut->text().contains("At a drainage coefficient of .375 in/day and a drain depth of .75 "
                                         "ft: The spacing comes out under 1 ft"));
        const QList<QPolygonF> curves = child<SweepChartView>(out, "Chart1")->curves();
        QCOMPARE(curves.size(), 3);
        QCOMPARE(curves[0].size(), 19);
        QCOMPARE(curves[1].size(), 18);
        QCOMPARE(curves[1].first().x(), 1.0);
        // 19 depths from 0.75 ft put the layer's step at 5.50 ft.
        QCOMPARE(child<QLabel>(out, "lblSweepLayer")->text(),
                 QString("Impermeable layer as the sweep used it: 5.50 ft (typed 5.58 ft), moved to its "
                         "quarter-foot grid of drain depths."));

        // The next range, every point designed, says nothing left out.
        for (const auto& [name, text] : {std::pair{"txtImpDepth", "6"}, std::pair{"txtMidDepth2", "1"},
                                         std::pair{"txtHydCon", "3"}, std::pair{"txtDCHigh", "0.75"}})
            box(name)->setText(QString::fromLatin1(text));
        // The same window has to come back, as leftOut still points to a label inside it.
        QCOMPARE(steadySweep(), out);
        QVERIFY(!leftOut->isVisible());
        QCOMPARE(child<QLabel>(out, "lblSweepLayer")->text(),
                 QString("Impermeable layer as the sweep used it: 6.00 ft, as typed."));
    }

    void transientSweepFillsTheResultsWindowAndTheTimeBoxes()
    {
        QMap<QString, QString> before = boxStates(window);
        ResultsWindow* out = transientSweep();
        QVERIFY(out && out->isVisible());
        auto* grid = child<ResultGrid>(out, "grdOutput");
        // One heading row and 5 times of 15 depths: 1 + 5 * 15 = 76.
        QCOMPARE(grid->Rows(), 76);
        QCOMPARE(gridRows(grid), goldenRows("sweep_transient_start_values.csv"));
        QCOMPARE(child<QLineEdit>(out, "txtNumY")->text(), QString(" 5"));
        QCOMPARE(child<QLineEdit>(out, "txtnumX")->text(), QString(" 15"));
        auto* chart = child<SweepChartView>(out, "Chart1");
        QCOMPARE(chart->curves().size(), 5);
        QCOMPARE(chart->curves()[0].size(), 15);
        QCOMPARE(chart->legendLabels(), (QStringList{" 1", " 1.25", " 1.5", " 1.75", " 2"}));
        QCOMPARE(chart->chart().layout(QRectF(chart->rect()), chart).legend.first().text,
                 QString("Drawdown time (days):"));

        // txtTime and txtTSpacing as calSpacing leaves them at the last point: the
        // single design at depth 5.75 and 2 days.
        const quarnel::TransientResult last =
            quarnel::transientCalculate(quarnel::TransientMode::Spacing, quarnel::WaterTableShape::Elliptic,
                                        {"5.75", "6", "1", "2", "3", "0.03", "2", "80"});
        QCOMPARE(box("txtTime")->text(), QString(" 2"));
        QCOMPARE(box("txtTSpacing")->text(), QString::fromStdString(last.text));
        QVERIFY(box("txtTSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtTSpacing")));
        QMap<QString, QString> after = boxStates(window);
        // The two boxes a transient sweep may write are taken out of both snapshots; the rest must
        // agree in text, state and background.
        for (const char* changed : {"txtTime", "txtTSpacing"}) {
            before.remove(changed);
            after.remove(changed);
        }
        QCOMPARE(after, before);
        QCOMPARE_EXACT(window->session().lastSweep()->result.impDepth, 6.0f);
    }

    void continueHidesAndTheNextSweepShowsItsOwnRows()
    {
        // A QPointer becomes null when its window is destroyed, so it can tell a hidden window
        // from a dropped one.
        QPointer<ResultsWindow> out = steadySweep();
        QTest::mouseClick(child<QPushButton>(out, "Command3"), Qt::LeftButton);
        QVERIFY(!out->isVisible());
        QVERIFY(window->resultsWindow() == out);

        QCOMPARE(transientSweep(), out.data());
        QVERIFY(out->isVisible());
        auto* grid = child<ResultGrid>(out, "grdOutput");
        // The steady sweep filled 96 rows; a count of 76 shows that none of its rows remain below
        // the new ones.
        QCOMPARE(grid->Rows(), 76);
        QCOMPARE(grid->TextMatrix(0, 0), QString("Time(day)"));
        QCOMPARE(grid->TextMatrix(0, 1), QString("Depth(ft)"));
        QCOMPARE(grid->TextMatrix(75, 1), QString(" 5.75"));
        QCOMPARE(grid->model()->rowCount(), 75);
        QCOMPARE(child<SweepChartView>(out, "Chart1")->curves()[2].size(), 15);
    }

    void closingDropsTheWindowAndTheNextSweepCreatesItAfresh()
    {
        QPointer<ResultsWindow> first = steadySweep();
        first->close();
        // Closing deletes the window through the event loop, not at once. QTRY_VERIFY keeps
        // running events until the pointer is null, so the check that the main window has let go
        // of it must come after.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!window->resultsWindow());

        ResultsWindow* second = transientSweep();
        QVERIFY(second && second->isVisible());
        auto* grid = child<ResultGrid>(second, "grdOutput");
        QCOMPARE(grid->Rows(), 76);
        QCOMPARE(grid->TextMatrix(0, 0), QString("Time(day)"));
        QCOMPARE(grid->TextMatrix(0, 1), QString("Depth(ft)"));
        QCOMPARE(grid->TextMatrix(0, 2), QString("Spacing(ft)"));
    }

    void refusedSweepExplainsAndChangesNothing_data()
    {
        // The columns are filled in this order by the rows below and fetched by these names in the
        // test, so a new column needs a value in every row and its own QFETCH.
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("good"); // a text of the box that gives a sweep
        QTest::newRow("coefficient step 0") << false << QByteArray("txtDCInc") << "0"
                                            << "\"Drainage Coefficient (in/day) Step\" is 0"
                                            << "0.125";
        // From 0.25 to 0.75 in steps of 0.00001 is about 50,000 coefficients, beyond the 32,767
        // that the message names.
        QTest::newRow("more results than the grid holds") << false << QByteArray("txtDCInc") << "0.00001"
                                                          << "32,767 values"
                                                          << "0.125";
        QTest::newRow("porosity above 1") << true << QByteArray("txtTDrainPor") << "1.5"
                                          << "\"Drainable Porosity\" is 1.5:"
                                          << "0.03";
    }
    void refusedSweepExplainsAndChangesNothing()
    {
        QFETCH(bool, transient);
        QFETCH(QByteArray, input);
        QFETCH(QString, text);
        QFETCH(QString, cause);
        QFETCH(QString, good);
        // A refused first sweep creates no window.
        box(input.constData())->setText(text);
        // The message blocks the click until it is answered, so the sweep runs inside answerModal,
        // which reports whether a message was seen.
        guitest::Answered answered =
            guitest::answerModal([&] { transient ? transientSweep() : steadySweep(); });
        QVERIFY(answered.seen);
        QVERIFY(!window->resultsWindow());

        // A refused later sweep leaves the window as the last good one left it.
        box(input.constData())->setText(good);
        ResultsWindow* out = transient ? transientSweep() : steadySweep();
        // Hidden first, so that the later visibility check shows whether the refused sweep brought
        // the window up again.
        QTest::mouseClick(child<QPushButton>(out, "Command3"), Qt::LeftButton);
        const QList<QStringList> grid = gridRows(child<ResultGrid>(out, "grdOutput"));
        const QList<QPolygonF> curves = child<SweepChartView>(out, "Chart1")->curves();
        const QMap<QString, QString> counts = boxStates(out);
        box(input.constData())->setText(text);
        // Taken after the refused text is set and after the good sweep has written its results, so
        // the comparison measures the refused sweep alone, and the typed text must still be there.
        const QMap<QString, QString> typed = boxStates(window);
        answered = guitest::answerModal([&] { transient ? transientSweep() : steadySweep(); });
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY2(answered.text.contains(cause), qPrintable(answered.text));
        QCOMPARE(window->resultsWindow(), out);
        QVERIFY(!out->isVisible());
        QCOMPARE(gridRows(child<ResultGrid>(out, "grdOutput")), grid);
        QCOMPARE(child<SweepChartView>(out, "Chart1")->curves(), curves);
        QCOMPARE(boxStates(out), counts);
        QCOMPARE(boxStates(window), typed);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestResultsWindow)
#include "test_results_window.moc"
