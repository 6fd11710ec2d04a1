// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Drain Pipes and Cost tab driven through the real window: the start state, the
// coefficient and spacing of the last steady design, pipes and costs worked by hand, the
// refusals, the capacity chart and the keyboard.
//
// By hand, with Q = q·A·43,560/12/86,400 and Manning's full-pipe Q = (1.486/n)(πD²/4)(D/4)^(2/3)√S:
// - 20 acres at 0.375 in/day: Q = 0.31510 ft³/s (141.43 gpm). On 0.2 % with n 0.015, 6 in carries
//   0.21748 and 8 in 0.46836 ft³/s (1.3418 ft/s, 0.46836 / 0.015755 = 29.727 acres); the diameter
//   that carries Q exactly is 6.895 in.
// - A 1320 ft lateral 80 ft apart drains 2.4242 acres, Q = 0.038194 ft³/s (17.14 gpm); 3 in carries
//   0.03425, 4 in 0.073763 ft³/s at 0.84526 ft/s (4.6818 acres); exactly 3.125 in.
// - 40 acres at 0.5 in/day: Q = 0.84028 ft³/s (377.14 gpm); 8 in on 0.1 % carries 0.33118 ft³/s
//   at 0.94877 ft/s, 15.765 acres; the diameter that carries Q is given with the n of the 12 in
//   pipe that would (0.017): 11.89 in (with the 8 in pipe's 0.015 it would be 11.34 in).
// - Cost at 80 ft over 20 acres: 43,560 / 80 = 544.5 ft per acre, 10,890 ft; 10,890 × 0.90 +
//   660 × 3.50 = 12,111.00, 605.55 per acre; at 5 % over 20 years the factor
//   0.05·1.05²⁰/(1.05²⁰ − 1) = 0.0802426 gives 48.59 a year; 605.55 / 60 = 10.09 years.
#include "gui/window_test.h"
#include "results/design_session.h"
#include "ui/capacity_chart_view.h"
#include "ui/main_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// Whether a pixel within `reach` of `at` has exactly `colour`.
bool colourNear(const QImage& image, QPointF at, const QColor& colour, int reach = 2)
{
    // Rounds to the nearest pixel, so a reach of 0 tests that single pixel and the default of 2
    // tests a 5 × 5 square around it.
    const QPoint centre = at.toPoint();
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            // The bounds test comes first because a square near the edge can reach outside the
            // image, where pixelColor() has no valid colour to return. The match is exact, so a
            // pixel blended by antialiasing does not count.
            if (image.rect().contains(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

} // namespace

class TestPipeTab : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QTabWidget* tabs() { return child<QTabWidget>(window, "tabSpacing"); }
    void showTab(int index)
    {
        tabs()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void calculate() { click("cmdPipeCalculate"); }
    CapacityChartView* chart() { return child<CapacityChartView>(window, "picCapacityChart"); }
    // Types as the user does, so that the box counts as typed in.
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
        else
            QTest::keyClicks(b, text);
    }
    QStringList resultTexts()
    {
        QStringList texts;
        for (const char* name :
             {"txtFlow", "txtFlowGpm", "txtDiameter", "txtChosenSize", "txtPipeN", "txtCapacity",
              "txtVelocity", "txtDrainedArea", "txtLateralsPerAcre", "txtLateralsTotal", "txtTotalCost",
              "txtCostPerAcre", "txtCrf", "txtAnnualCost", "txtPayback"})
            texts << box(name)->text();
        return texts << child<QLabel>(window, "lblPipeCheck")->text();
    }
    void typeCost()
    {
        showTab(3);
        box("txtFieldArea")->setText("20");
        box("txtLateralCost")->setText("0.90");
        box("txtMainLength")->setText("660");
        box("txtMainCost")->setText("3.50");
        box("txtInterest")->setText("5");
        box("txtYears")->setText("20");
        box("txtReturn")->setText("60");
    }

  private slots:

    void startState()
    {
        QCOMPARE(tabs()->count(), 5);
        const QStringList captions{"Steady State Drainage", "Transient Drainage", "General Information",
                                   "Drain Pipes and Cost", "Field Layout"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs()->tabText(i), captions[i]);
        QCOMPARE(tabs()->currentIndex(), 2);
        QVERIFY(tabs()->widget(0)->findChild<QPushButton*>("cmdCalculate"));
        QVERIFY(tabs()->widget(1)->findChild<QPushButton*>("cmdTCal"));
        QVERIFY(tabs()->widget(2)->findChild<QWidget*>("brwRecommend"));
        QVERIFY(tabs()->widget(3)->findChild<QPushButton*>("cmdPipeCalculate"));
        QVERIFY(tabs()->widget(4)->findChild<QPushButton*>("cmdLayoutCalculate"));

        showTab(3);
        // No steady design yet: the steady tab's start values.
        QCOMPARE(box("txtPipeDCoeff")->text(), QString("0.375"));
        QCOMPARE(box("txtPipeSpacing")->text(), QString("80"));
        QCOMPARE(box("txtPipeArea")->text(), QString("20"));
        QCOMPARE(box("txtGrade")->text(), QString("0.2"));
        QVERIFY(box("txtPipeArea")->isEnabled());
        QVERIFY(!box("txtLateralLength")->isEnabled());
        QCOMPARE(child<QComboBox>(window, "cboMaterial")->currentText(), QString("Corrugated plastic"));
        for (const QString& text : resultTexts())
            QVERIFY(text.isEmpty());
        QVERIFY(box("txtFlow")->isReadOnly());
        QVERIFY(chart()->chart().isEmpty());
        QVERIFY(!window->session().lastPipe());
        QVERIFY(!window->session().lastCost());
    }

    // Each row pairs the given value with the one the steady tab works out: 0.375 in/day gives 87
    // ft, and in the other mode 80 ft gives 0.439 in/day. The pipe tab must take both, whichever
    // of the two was calculated.
    void takesTheLastSteadyDesign_data()
    {
        QTest::addColumn<bool>("coefficientMode");
        QTest::addColumn<QString>("dCoeff");
        QTest::addColumn<QString>("spacing");
        QTest::newRow("spacing found") << false << "0.375"
                                       << "87";
        QTest::newRow("coefficient found") << true << "0.439"
                                           << "80";
    }
    void takesTheLastSteadyDesign()
    {
        QFETCH(bool, coefficientMode);
        QFETCH(QString, dCoeff);
        QFETCH(QString, spacing);
        showTab(0);
        // The option has to be chosen before the click, since it decides which of the two values
        // is calculated.
        if (coefficientMode)
            guitest::clickOption(child<QRadioButton>(window, "optDC"));
        click("cmdCalculate");
        showTab(3);
        QCOMPARE(box("txtPipeDCoeff")->text(), dCoeff);
        QCOMPARE(box("txtPipeSpacing")->text(), spacing);
    }

    // A box the user typed in keeps its text; once emptied it follows the design again.
    void typedBoxesKeepTheirText()
    {
        showTab(3);
        // Only the coefficient is typed in; the spacing box stays untouched, so the next steady
        // design should change one and leave the other.
        type("txtPipeDCoeff", "0.5");
        showTab(0);
        box("txtDCoeff")->setText("0.25");
        click("cmdCalculate");
        // The steady tab pads its spacing with a leading blank, which the pipe tab does not show.
        // Requiring something other than 87 proves that 0.25 in/day gave a new design, so the
        // comparison below cannot pass on an old value.
        const QString shown = box("txtSpacing")->text().trimmed();
        QVERIFY(shown != "87" && !shown.isEmpty());
        // Read while the steady tab is still in front: the pipe boxes follow at the calculation,
        // not when their tab is next opened.
        QCOMPARE(box("txtPipeDCoeff")->text(), QString("0.5"));
        QCOMPARE(box("txtPipeSpacing")->text(), shown);

        showTab(3);
        // Now the roles swap: the spacing is typed and the coefficient is emptied. The next design
        // gives 0.375 in/day and 87 ft, so 0.375 must appear while 66 stays.
        type("txtPipeSpacing", "66");
        type("txtPipeDCoeff", "");
        showTab(0);
        box("txtDCoeff")->setText("0.375");
        click("cmdCalculate");
        QCOMPARE(box("txtPipeDCoeff")->text(), QString("0.375"));
        QCOMPARE(box("txtPipeSpacing")->text(), QString("66"));
    }

    void sizesThePipe_data()
    {
        QTest::addColumn<QStringList>("edits"); // box, text, box, text...
        QTest::addColumn<bool>("fromLength");
        QTest::addColumn<bool>("sediment");
        QTest::addColumn<QStringList>("shown"); // flow, gpm, diameter, size, n, capacity, velocity, area
        QTest::addColumn<QString>("check");
        QTest::newRow("20 acres on 0.2 %")
            << QStringList{} << false << false
            << QStringList{"0.315", "141", "6.9", "8", "0.015", "0.468", "1.34", "29.7"}
            << "The 8 in pipe is the smallest standard size that carries the flow. Its full-flow velocity is "
               "at least the minimum of 0.5 ft/s.";
        QTest::newRow("quarter-mile lateral where silt can enter")
            << QStringList{"txtLateralLength", "1320"} << true << true
            << QStringList{"0.0382", "17.1", "3.13", "4", "0.015", "0.0738", "0.845", "4.68"}
            << "The 4 in pipe is the smallest standard size that carries the flow. Warning: its full-flow "
               "velocity 0.845 ft/s is below the minimum of 1.4 ft/s, so silt may settle in it.";
        QTest::newRow("8 in checked for 40 acres at 1/2 in/day on 0.1 %")
            << QStringList{"txtPipeDCoeff", "0.5", "txtPipeArea", "40", "txtGrade", "0.1", "txtPipeSize", "8"}
            << false << false << QStringList{"0.84", "377", "11.9", "8", "0.015", "0.331", "0.949", "15.8"}
            << "The 8 in pipe does not carry the flow: blank the size to have the smallest one that does "
               "chosen. The required diameter is found with n 0.017, that of the size that would carry it. "
               "Its full-flow velocity is at least the minimum of 0.5 ft/s.";
    }
    void sizesThePipe()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, fromLength);
        QFETCH(bool, sediment);
        QFETCH(QStringList, shown);
        QFETCH(QString, check);
        showTab(3);
        for (int i = 0; i + 1 < edits.size(); i += 2)
            box(qPrintable(edits[i]))->setText(edits[i + 1]);
        if (fromLength)
            guitest::clickOption(child<QRadioButton>(window, "optAreaFromLength"));
        QCOMPARE(box("txtLateralLength")->isEnabled(), fromLength);
        QCOMPARE(box("txtPipeArea")->isEnabled(), !fromLength);
        child<QCheckBox>(window, "chkSediment")->setChecked(sediment);
        calculate();
        QCOMPARE(resultTexts().mid(0, 8), shown);
        QCOMPARE(child<QLabel>(window, "lblPipeCheck")->text(), check);
        if (fromLength)
            QCOMPARE(box("txtPipeArea")->text(), QString("2.42"));
        // No cost box filled in: no cost.
        QCOMPARE(resultTexts().mid(8, 7), QStringList(7, QString()));
        const auto& last = window->session().lastPipe();
        QVERIFY(last);
        QCOMPARE(last->boxes.grade, box("txtGrade")->text().toStdString());
        QCOMPARE(last->boxes.areaFromLength, fromLength);
        QVERIFY(!window->session().lastCost());
    }

    // The cost is spread over the field's own area, whatever drains to the pipe: 40 acres at
    // 77 ft is 43,560 / 77 = 565.714 ft of laterals an acre, 22,628.6 ft at $0.90 = $20,365.71,
    // and a main of 1,320 ft at $3.50 = $4,620: $24,985.71, $624.64 an acre; at $60 a year the
    // payback is 10.4 years. Choosing the lateral's length (1,320 ft × 77 ft, 2.33 acres) sizes
    // the pipe for that strip and leaves the cost as it was.
    void theCostIsForTheFieldsOwnArea()
    {
        showTab(3);
        for (const auto& [name, text] : {std::pair{"txtPipeSpacing", "77"},
                                         {"txtPipeArea", "40"},
                                         {"txtFieldArea", "40"},
                                         {"txtLateralCost", "0.90"},
                                         {"txtMainLength", "1320"},
                                         {"txtMainCost", "3.50"},
                                         {"txtInterest", "5"},
                                         {"txtYears", "20"},
                                         {"txtReturn", "60"}})
            box(name)->setText(text);
        calculate();
        QCOMPARE(box("txtCostPerAcre")->text(), QString("624.64"));
        QCOMPARE(box("txtPayback")->text(), QString("10.4"));
        guitest::clickOption(child<QRadioButton>(window, "optAreaFromLength"));
        box("txtLateralLength")->setText("1320");
        calculate();
        QCOMPARE(box("txtPipeArea")->text(), QString("2.33"));
        QCOMPARE(box("txtCostPerAcre")->text(), QString("624.64"));
        QCOMPARE(box("txtPayback")->text(), QString("10.4"));
        QVERIFY(child<QLabel>(window, "lblCostCheck")->text().isEmpty());

        // Without the field's area the cost is not calculated, and the tab says why.
        box("txtFieldArea")->clear();
        calculate();
        QVERIFY(box("txtCostPerAcre")->text().isEmpty());
        QVERIFY(!window->session().lastCost());
        QVERIFY2(child<QLabel>(window, "lblCostCheck")->text().contains("\"Field area (acres)\""),
                 qPrintable(child<QLabel>(window, "lblCostCheck")->text()));
        QVERIFY(window->session().lastPipe());
    }

    void calculatesTheCost()
    {
        typeCost();
        calculate();
        QCOMPARE(resultTexts().mid(8, 7),
                 (QStringList{"544.5", "10,890", "12,111.00", "605.55", "0.08024", "48.59", "10.1"}));
        QVERIFY(window->session().lastCost());
        QCOMPARE(window->session().lastCost()->design.result.cost, 12111.0);

        // Blank cost boxes drop the cost, which would describe another design.
        for (const char* name :
             {"txtLateralCost", "txtMainLength", "txtMainCost", "txtInterest", "txtYears", "txtReturn"})
            box(name)->clear();
        calculate();
        QCOMPARE(resultTexts().mid(8, 7), QStringList(7, QString()));
        QVERIFY(!window->session().lastCost());
        // Dropping the cost must not drop the pipe design calculated in the same click.
        QVERIFY(window->session().lastPipe());
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("message");
        QTest::newRow("grade 0") << QStringList{"txtGrade", "0"}
                                 << "The grade of the pipe is 0 %: enter a grade above 0.";
        QTest::newRow("no standard size carries the flow")
            << QStringList{"txtPipeArea", "5000"}
            << "No standard pipe up to 36 in carries the design flow of 78.8 ft³/s on a grade of 0.2 %";
        QTest::newRow("a size that is not standard")
            << QStringList{"txtPipeSize", "7"} << "The pipe size 7 in is not a standard size";
        QTest::newRow("a life under a year")
            << QStringList{"txtYears", "0.5"}
            << "The life of the system is 0.5 years: enter a life of 1 year or more.";
        QTest::newRow("an interest rate without a life")
            << QStringList{"txtYears", ""} << "The interest rate is given (5 %) but not the life in years";
        QTest::newRow("a grade of 1e308")
            << QStringList{"txtGrade", "1e308"}
            << "The grade of 1e+308 % is too large to calculate with: enter at most 100 % in \"Grade (%)\"";
        QTest::newRow("n of 1e-30")
            << QStringList{"txtRoughness", "1e-30"}
            << "Manning's n 1e-30 is too small to calculate with: enter at least 0.005 "
               "in \"Manning's n (blank: the material's)\"";
        QTest::newRow("a spacing of 1e308 for the cost")
            << QStringList{"txtPipeSpacing", "1e308"}
            << "The drain spacing of 1e+308 ft is too large to calculate with: enter at most 100,000 ft in "
               "\"Drain spacing (ft)\"";
    }
    void refusalsChangeNothing()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        typeCost();
        calculate();
        const QStringList before = resultTexts();
        const double recorded = window->session().lastPipe()->design.sizing.flow;
        const QPointF marked = *chart()->chart().design();
        for (int i = 0; i + 1 < edits.size(); i += 2)
            box(qPrintable(edits[i]))->setText(edits[i + 1]);
        const guitest::Answered answered = guitest::answerModal([this] { calculate(); });
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        QCOMPARE(answered.icon, QMessageBox::Warning);
        QVERIFY2(answered.text.startsWith(message), qPrintable(answered.text));
        QCOMPARE(resultTexts(), before);
        QCOMPARE(window->session().lastPipe()->design.sizing.flow, recorded);
        QVERIFY(window->session().lastCost());
        QCOMPARE(*chart()->chart().design(), marked);
    }

    void drawsTheCapacityChart()
    {
        showTab(3);
        calculate();
        const CapacityChart& drawn = chart()->chart();
        // Seven curves, addressed by index below: 0 is 3 in, 4 is 8 in and 6 is 12 in.
        QCOMPARE(drawn.labels(), (QStringList{"3 in", "4 in", "5 in", "6 in", "8 in", "10 in", "12 in"}));
        for (const QPolygonF& curve : drawn.curves()) {
            // Twenty points from 0.05 to 1 %, so index 3 is the 0.2 % of the start design and
            // index 19 the steepest grade.
            QCOMPARE(curve.size(), 20);
            QCOMPARE(curve.first().x(), 0.05);
            QCOMPARE(curve.last().x(), 1.0);
        }
        // The 8 in curve at 0.2 %, and the smallest and largest areas: 3 in on 0.05 % drains
        // 0.01713 / 0.015755 = 1.087 acres, 12 in (n 0.017) on 1 % 2.7245 / 0.015755 = 172.9.
        QCOMPARE(drawn.curves()[4][3].x(), 0.2);
        QVERIFY(qAbs(drawn.curves()[4][3].y() - 29.7275) < 1e-3);
        QVERIFY(qAbs(drawn.curves()[0][0].y() - 1.08696) < 1e-4);
        QVERIFY(qAbs(drawn.curves()[6][19].y() - 172.927) < 1e-2);
        QCOMPARE(drawn.designCurve(), 4);
        QCOMPARE(*drawn.design(), QPointF(0.2, 20));
        // Log scales on 1, 2, 5 steps around the data.
        QCOMPARE(drawn.gradeAxis().min, 0.05);
        QCOMPARE(drawn.gradeAxis().max, 1.0);
        // The areas run from 1.087 to 172.9 acres, so the nearest steps outside them are 1 and
        // 200. The grades 0.05 and 1 are steps themselves and need no widening.
        QCOMPARE(drawn.areaAxis().min, 1.0);
        QCOMPARE(drawn.areaAxis().max, 200.0);
        const QPointF low = chart()->pixelOf({0.05, 10});
        const QPointF tenth = chart()->pixelOf({0.1, 10});
        const QPointF half = chart()->pixelOf({0.5, 10});
        const QPointF high = chart()->pixelOf({1, 10});
        // Both pairs are a doubling, so on a log scale they are equally wide; on a linear one the
        // second would be ten times the first. The check after it rules out an axis that is
        // collapsed or runs backwards.
        QVERIFY(qAbs((tenth.x() - low.x()) - (high.x() - half.x())) < 1e-6);
        QVERIFY(high.x() > low.x());

        const QImage shown = chart()->grab().toImage();
        QVERIFY(colourNear(shown, chart()->pixelOf(*drawn.design()), CapacityChart::markColour(), 1));
        // The same drawing at a size where every line is wider than a pixel: the 8 in curve on
        // 0.5 % (47.00 acres), the 3 in curve on 0.1 % (1.537 acres).
        QImage page(800, 500, QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so it needs a background before colours are
        // looked for.
        page.fill(Qt::white);
        {
            // The painter ends with this block, before the pixels are read.
            QPainter painter(&page);
            drawn.paint(painter, QRectF(page.rect()));
        }
        // Takes the same rectangle and device as the painting, so that toPlot() lands on the drawn
        // lines.
        const QRectF plot = drawn.plotArea(QRectF(page.rect()), &page);
        QVERIFY(colourNear(page, drawn.toPlot(plot, *drawn.design()), CapacityChart::markColour(), 0));
        // Flow goes with the square root of the grade: 29.7275 × √(0.5 / 0.2) = 47.003 acres, and
        // for the 3 in curve 1.08696 × √2 = 1.537. A reach of 0 demands the curve's own colour at
        // that very pixel.
        QVERIFY(colourNear(page, drawn.toPlot(plot, {0.5, 47.0033}), CapacityChart::curveColour(4), 0));
        QVERIFY(colourNear(page, drawn.toPlot(plot, {0.1, 1.53719}), CapacityChart::curveColour(0), 0));

        // Smooth-wall plastic, n 0.011: 8 in on 0.2 % drains 29.7275 × 0.015 / 0.011 = 40.54 acres.
        child<QComboBox>(window, "cboMaterial")->setCurrentIndex(1);
        calculate();
        QVERIFY(qAbs(chart()->chart().curves()[4][3].y() - 40.5375) < 1e-3);
        // 6 in carries 0.21748 × 0.015 / 0.011 = 0.29656 ft³/s, still short of the 0.31510.
        QCOMPARE(box("txtChosenSize")->text(), QString("8"));
        QCOMPARE(chart()->chart().designCurve(), 4);
    }

    void returnInABoxCalculates_data()
    {
        QTest::addColumn<QByteArray>("name");
        // A sample of both groups, pipe and cost, including boxes that start out blank.
        for (const char* name : {"txtPipeDCoeff", "txtPipeSpacing", "txtPipeArea", "txtGrade", "txtRoughness",
                                 "txtPipeSize", "txtLateralCost", "txtReturn"})
            QTest::newRow(name) << QByteArray(name);
    }
    void returnInABoxCalculates()
    {
        QFETCH(QByteArray, name);
        showTab(3);
        QLineEdit* target = box(name.constData());
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        // The result boxes start empty, so an 8 here can only come from a calculation started by
        // the key; the start values give that size.
        QCOMPARE(box("txtChosenSize")->text(), QString("8"));
        QVERIFY(window->session().lastPipe());
    }

    void boxesAreNamedAndExplained()
    {
        showTab(3);
        const auto boxes = tabs()->widget(3)->findChildren<QLineEdit*>();
        // The inputs and results, the share of the capacity among them.
        QCOMPARE(boxes.size(), 31);
        for (QLineEdit* b : boxes) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(b);
            QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(b->toolTip().size() > 20, qPrintable(b->objectName()));
        }
        QCOMPARE(child<QComboBox>(window, "cboMaterial")->accessibleName(), QString("Pipe material"));
        QVERIFY(!chart()->accessibleName().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, not in a header, so its moc output has
// to be included after it.
QUARNEL_WINDOW_TEST_MAIN(TestPipeTab)
#include "test_pipe_tab.moc"
