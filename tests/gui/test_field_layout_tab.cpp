// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Field Layout tab driven through the real window: the worked example in both patterns,
// its tables and its plan (a key entry per size, each drawn in its colour), the coefficient and
// spacing of the last steady design, stale results, refusals, the prices (edited, refused,
// remembered for the next window), the bill saved as CSV, a unit switch, and the reports that
// carry the layout; and what the pipe and steady tabs gained beside it: the share of a pipe's
// capacity, its highest velocity, the drainage intensity.
//
// By hand (tests/results/test_layout_design.cpp works each figure): 1,320 × 1,320 ft at 77 ft,
// 3/8 in/day, corrugated plastic, both grades 0.1 %: 17 laterals of 1,320 ft (34 of 660 ft
// through the middle), all 4 in, 22,440 ft; the main of 1,281.5 ft is 4 in for 77 ft, 5 in 77,
// 6 in 154, 8 in 385, 10 in 385 and 12 in 203.5 ft; reach 9 carries 21.0 acres, 0.3309 ft³/s, in
// an 8 in pipe of 0.3312 ft³/s (99.9 %). Laterals at 0.90 and the main at 1.10 to 7.00 per ft cost
// 25,378.10, the outlet and the fittings without a price.
#include "common/units.h"
#include "drainage/price_file.h"
#include "gui/file_dialog.h"
#include "gui/window_test.h"
#include "render/report_pdf.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "ui/design_tab_parts.h"
#include "ui/field_plan_view.h"
#include "ui/main_window.h"
#include "ui/price_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using guitest::child;
using namespace quarnel;

namespace {

QString cellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QStringList rowTexts(QTableWidget* grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << cellText(grid, row, column);
    return texts;
}

} // namespace

class TestFieldLayoutTab : public guitest::WindowTest {
    Q_OBJECT

    QTemporaryDir folder;

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QTabWidget* tabs() { return child<QTabWidget>(window, "tabSpacing"); }
    FieldPlanView* plan() { return child<FieldPlanView>(window, "picFieldPlan"); }
    QTableWidget* grid(const char* name) { return child<QTableWidget>(window, name); }
    void showTab(int index)
    {
        tabs()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void calculate() { click("cmdLayoutCalculate"); }
    void type(const char* name, const QString& text)
    {
        QLineEdit* b = box(name);
        b->setFocus(Qt::MouseFocusReason);
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    void typePrice(int sizeRow, int kindColumn, const QString& text)
    {
        QTableWidget* prices = grid("grdPrices");
        prices->item(sizeRow, kindColumn)->setText(text);
    }
    // The laterals and every size of the main the example uses, typed into the price grid
    // (rows by size from 3 in, columns lateral, main, outlet, tee, reducer, end cap).
    void typeExamplePrices()
    {
        typePrice(1, 0, "0.90");
        const std::pair<int, const char*> main[] = {{1, "1.10"}, {2, "1.40"}, {3, "1.90"},
                                                    {4, "3.50"}, {5, "5.00"}, {6, "7.00"}};
        for (const auto& [row, price] : main)
            typePrice(row, 1, price);
    }
    void layOutTheExample(int pattern = 0)
    {
        showTab(4);
        type("txtLayoutSpacing", "77");
        child<QComboBox>(window, "cboPattern")->setCurrentIndex(pattern);
        calculate();
    }

  private slots:
    void startState()
    {
        QCOMPARE(tabs()->tabText(4), QString("Field Layout"));
        showTab(4);
        const std::pair<const char*, const char*> starts[] = {
            {"txtFieldWidth", "1320"}, {"txtFieldLength", "1320"},   {"txtLateralGrade", "0.1"},
            {"txtMainGrade", "0.1"},   {"txtLayoutDCoeff", "0.375"}, {"txtLayoutSpacing", "80"},
            {"txtOutletLength", "20"}, {"txtLayoutRoughness", ""},   {"txtLayoutInterest", ""}};
        for (const auto& [name, text] : starts)
            QCOMPARE(box(name)->text(), QString(text));
        QCOMPARE(child<QComboBox>(window, "cboPattern")->currentText(), QString("Main along one edge"));
        QCOMPARE(child<QComboBox>(window, "cboSmallestSize")->currentText(), QString("4 in"));
        QCOMPARE(child<QComboBox>(window, "cboTexture")->currentText(), QString("Not given"));
        QVERIFY(box("txtLayoutLaterals")->text().isEmpty());
        QVERIFY(plan()->plan().isEmpty());
        QVERIFY(!window->session().lastLayout());
        QCOMPARE(grid("grdPrices")->rowCount(), 12);
        QCOMPARE(grid("grdPrices")->horizontalHeaderItem(0)->text(),
                 QString("Perforated lateral pipe ($/ft)"));
        QCOMPARE(grid("grdPrices")->verticalHeaderItem(4)->text(), QString("8 in"));
        // Nothing of the layout was looked at: the design stays a file of version 1.
        QVERIFY(!needsDesignFileVersion2(window->currentDesign()));
    }

    void workedExample_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QString>("laterals");
        QTest::addColumn<QString>("from");
        QTest::newRow("main along one edge") << 0 << "17 × 1,320 ft"
                                             << "lateral 9";
        QTest::newRow("main through the middle") << 1 << "34 × 660 ft"
                                                 << "pair 9";
    }
    void workedExample()
    {
        QFETCH(int, pattern);
        QFETCH(QString, laterals);
        QFETCH(QString, from);
        layOutTheExample(pattern);
        QCOMPARE(box("txtLayoutLaterals")->text(), laterals);
        QCOMPARE(box("txtLayoutLateralSize")->text(), QString("4 in"));
        QCOMPARE(box("txtLayoutMain")->text(), QString("1,281.5 ft"));
        QCOMPARE(child<QLabel>(window, "lblLayoutMainSizes")->text(),
                 QString("4 in 77 ft, 5 in 77 ft, 6 in 154 ft, 8 in 385 ft, 10 in 385 ft, 12 in 203.5 ft"));
        QCOMPARE(
            child<QLabel>(window, "lblLayoutCheck")->text(),
            QString("Every lateral and reach of the main carries its flow within the velocity limits.\n"
                    "No line of the bill has a price yet: type the prices on the Prices page, or import a "
                    "price file."));
        QTableWidget* reaches = grid("grdReaches");
        QCOMPARE(reaches->rowCount(), 18);
        QCOMPARE(rowTexts(reaches, 9),
                 (QStringList{"Main reach 9", from, pattern ? "pair 10" : "lateral 10", "77", "21.0",
                              "0.3309", "8 in", "0.3312", "0.949", "99.9 %"}));
        QCOMPARE(cellText(reaches, 17, 3), QString("49.5"));
        QTableWidget* bill = grid("grdBill");
        QCOMPARE(rowTexts(bill, 0),
                 (QStringList{"perforated lateral pipe", "4 in", "22,440 ft", "no price", "—"}));
        QCOMPARE(cellText(bill, bill->rowCount() - 1, 0), QString("Total (incomplete)"));

        // The plan: one key entry per size used, the laterals' and the main's 4 in sharing one.
        const FieldPlan& drawn = plan()->plan();
        QStringList labels;
        for (const FieldPlan::KeyEntry& entry : drawn.key())
            labels << entry.label;
        QCOMPARE(labels, (QStringList{"4 in laterals and main", "5 in main", "6 in main", "8 in main",
                                      "10 in main", "12 in main"}));
        tabs()->setCurrentIndex(4);
        child<QTabWidget>(window, "tabLayoutResults")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        const QImage picture = plan()->grab().toImage();
        const FieldPlan::Geometry g = plan()->geometry();
        QCOMPARE(g.swatches.size(), 6);
        for (int k = 0; k < g.swatches.size(); ++k)
            QCOMPARE(picture.pixelColor(g.swatches[k].center().toPoint()), drawn.key()[k].colour);
        // The middle of reach 9 (from 8.5·77 to 9.5·77 ft) is drawn in the colour of 8 in, along
        // the field's left edge or down its middle.
        const double along = pattern ? 660 : 0;
        const QPointF ninth = drawn.toPlan(g.field, along, 9 * 77);
        QCOMPARE(picture.pixelColor(ninth.toPoint() + QPoint(pattern ? 0 : -1, 0)), FieldPlan::sizeColour(8));
        // Each part of the drawing lies within the view.
        const QRectF view = QRectF(plan()->rect());
        QVERIFY(view.contains(g.field));
        QVERIFY(view.contains(g.scaleBar));
        for (const QRectF& swatch : g.swatches)
            QVERIFY(view.contains(swatch));
        QCOMPARE(g.scaleLength, 500.0);
    }

    // After a steady design the layout's coefficient and spacing follow it until typed over.
    void followsTheSteadyDesign()
    {
        showTab(0);
        click("cmdCalculate");
        showTab(4);
        QCOMPARE(box("txtLayoutSpacing")->text(), QString("87"));
        QCOMPARE(box("txtLayoutDCoeff")->text(), QString("0.375"));
        type("txtLayoutSpacing", "77");
        showTab(0);
        box("txtDCoeff")->setText("0.5");
        click("cmdCalculate");
        showTab(4);
        QCOMPARE(box("txtLayoutSpacing")->text(), QString("77"));
        QCOMPARE(box("txtLayoutDCoeff")->text(), QString("0.5"));
    }

    void resultsGoOutOfDateWithTheirInputs()
    {
        layOutTheExample();
        const QString outOfDate = QString::fromLatin1(OutOfDateText);
        QVERIFY(box("txtLayoutLaterals")->toolTip() != outOfDate);
        QVERIFY(!plan()->isFaded());
        child<QComboBox>(window, "cboTexture")->setCurrentIndex(1);
        QCOMPARE(box("txtLayoutLaterals")->toolTip(), outOfDate);
        QCOMPARE(grid("grdReaches")->toolTip(), outOfDate);
        QVERIFY(plan()->isFaded());
        calculate();
        QVERIFY(!plan()->isFaded());
        QVERIFY(box("txtLayoutLaterals")->toolTip() != outOfDate);
        type("txtFieldWidth", "1000");
        QVERIFY(plan()->isFaded());
    }

    void aRefusalNamesAndFocusesItsBox()
    {
        layOutTheExample();
        type("txtFieldWidth", "50");
        const guitest::Answered answered = guitest::answerModal([this] { calculate(); });
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        QVERIFY2(answered.text.startsWith(
                     "\"Field width (ft)\" is 50: the field is narrower than one drain spacing "
                     "(77 ft)"),
                 qPrintable(answered.text));
        // The window's focus, which it has again once active.
        QCOMPARE(window->focusWidget(), box("txtFieldWidth"));
        QVERIFY(box("txtFieldWidth")->hasSelectedText());
        QCOMPARE(box("txtLayoutLaterals")->text(), QString("17 × 1,320 ft"));
        QCOMPARE(window->session().lastLayout()->design.layout.laterals.count, 17);
    }

    // Prices typed into the grid price the bill and are remembered for the next window; a
    // price below 0 is refused naming its item, and the cell shows the price it had.
    void pricesArePricedRefusedAndRemembered()
    {
        showTab(4);
        typeExamplePrices();
        layOutTheExample();
        QCOMPARE(box("txtBillTotal")->text(), QString("25,378.10"));
        QCOMPARE(box("txtLayoutCostPerAcre")->text(), QString("634.45"));
        QVERIFY(child<QLabel>(window, "lblLayoutCheck")->text().contains("13 of its 20 lines have no price"));
        QCOMPARE(rowTexts(grid("grdBill"), 4),
                 (QStringList{"main pipe", "8 in", "385 ft", "$3.50 per ft", "$1,347.50"}));

        const guitest::Answered answered = guitest::answerModal([this] { typePrice(4, 3, "-2"); });
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        QVERIFY2(answered.text.startsWith("The price of tee or wye 8 in is -2 each: it cannot be negative."),
                 qPrintable(answered.text));
        QCOMPARE(cellText(grid("grdPrices"), 4, 3), QString());
        QVERIFY(!window->session().design().prices.count({BillItem::Tee, 8}));

        const PriceTable remembered = rememberedPrices();
        QCOMPARE(remembered.size(), std::size_t(7));
        QCOMPARE(remembered.at({BillItem::MainPipe, 8}), 3.50);
        MainWindow next;
        QCOMPARE(next.session().design().prices, remembered);
        QCOMPARE(cellText(next.findChild<QTableWidget*>("grdPrices"), 1, 0), QString("0.9"));
        // A new design keeps them too.
        next.applyDesign(newDesign());
        QCOMPARE(next.session().design().prices, remembered);
    }

    void theBillIsSavedAsCsv()
    {
        showTab(4);
        typeExamplePrices();
        layOutTheExample();
        const QString name = folder.filePath("bill.csv");
        const guitest::FileDialogAnswered answered =
            guitest::answerFileDialog([this] { click("cmdBillExport"); }, "dlgBill", name);
        QVERIFY(answered.typed);
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(
            "kind,size,branch,quantity,unit,price,cost\r\nlateral,4,,22440,ft,0.9,20196.00\r\n"));
        QVERIFY(bytes.endsWith("end-cap,4,,18,each,,\r\ntotal (incomplete),,,,,,25378.10\r\n"));
        QCOMPARE(bytes.toStdString(), billFileText(window->session().lastLayout()->design.priced));
    }

    // A switch shows the results, the key and the price grid again in metric, and back.
    void aUnitSwitchDrawsThePlanAgain()
    {
        showTab(4);
        typePrice(1, 0, "0.9144");
        layOutTheExample();
        child<QAction>(window, "actMetricUnits")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(box("txtLayoutLateralSize")->text(), QString("4 in (102 mm)"));
        QCOMPARE(box("txtLayoutMain")->text(), QString("390.6 m"));
        QCOMPARE(plan()->plan().key().front().label, QString("4 in (102 mm) laterals and main"));
        QCOMPARE(int(plan()->plan().plan()->units), int(UnitSystem::Metric));
        // 40 % of the field's 402.3 m is 160.9 m: a bar of 100 m.
        QCOMPARE(plan()->geometry().scaleLength, 100.0);
        QCOMPARE(grid("grdPrices")->horizontalHeaderItem(0)->text(),
                 QString("Perforated lateral pipe ($/m)"));
        // 0.9144 per ft is 3 per m.
        QCOMPARE(cellText(grid("grdPrices"), 1, 0), QString("3"));
        QCOMPARE(rowTexts(grid("grdReaches"), 9)[3], QString("23.5"));
        QVERIFY(box("txtLayoutLaterals")->toolTip() != QString::fromLatin1(OutOfDateText));
        child<QAction>(window, "actUsUnits")->trigger();
        QCOMPARE(box("txtLayoutMain")->text(), QString("1,281.5 ft"));
        QCOMPARE(plan()->geometry().scaleLength, 500.0);
    }

    // Through a design file: the choices and prices come back whole and are shown.
    void aDesignKeepsTheLayout()
    {
        showTab(4);
        child<QComboBox>(window, "cboPattern")->setCurrentIndex(1);
        child<QComboBox>(window, "cboTexture")->setCurrentIndex(3);
        child<QCheckBox>(window, "chkProtected")->setChecked(true);
        typePrice(4, 1, "3.5");
        type("txtFieldWidth", "990");
        const Design design = window->currentDesign();
        QVERIFY(needsDesignFileVersion2(design));
        const Design opened = readDesignText(designFileText(design), window->session().catalogue());
        QVERIFY(opened == design);
        window->applyDesign(newDesign());
        QCOMPARE(child<QComboBox>(window, "cboPattern")->currentIndex(), 0);
        window->applyDesign(opened);
        QCOMPARE(child<QComboBox>(window, "cboPattern")->currentText(), QString("Main through the middle"));
        QCOMPARE(child<QComboBox>(window, "cboTexture")->currentText(), QString("Silty clay loam"));
        QVERIFY(child<QCheckBox>(window, "chkProtected")->isChecked());
        QCOMPARE(cellText(grid("grdPrices"), 4, 1), QString("3.5"));
        QCOMPARE(box("txtFieldWidth")->text(), QString("990"));
    }

    // The steady report gains the Drainage system after the drain pipes, at the design's own
    // spacing; pdftotext reads both sections in that order.
    void theSteadyReportCarriesTheLayoutAfterThePipes()
    {
        showTab(0);
        click("cmdCalculate");
        showTab(3);
        click("cmdPipeCalculate");
        showTab(4);
        typeExamplePrices();
        calculate();
        const auto report = window->session().lastSteadyReport(currentReportStamp());
        QVERIFY(report && report->layout);
        const QString pdf = folder.filePath("steady.pdf");
        QCOMPARE(QString::fromStdString(saveReportPdf(*report, pdf.toStdString())), QString());
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (program.isEmpty())
            QSKIP("pdftotext is not installed (poppler-utils)");
        QProcess process;
        process.start(program, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        const qsizetype pipes = text.indexOf("Drain pipes and cost");
        const qsizetype system = text.indexOf("Drainage system");
        QVERIFY(pipes >= 0 && system > pipes);
        // At the steady design's 87 ft: 15 rows (1,320/87 = 15.17).
        QVERIFY(text.contains("Laterals 15 laterals of 1,320 ft"));
        QVERIFY(text.contains("Drainage intensity"));
    }

    // The pipe tab: the README's pipe uses 97.5 % of its capacity; an 8 in pipe at 2 % runs at
    // 4.24 ft/s, over sandy loam's 3.5 ft/s (60 acres at 3/8 in/day, 0.9453 ft³/s).
    void thePipeTabShowsTheShareAndTheHighestVelocity()
    {
        showTab(3);
        box("txtPipeDCoeff")->setText("0.5");
        box("txtPipeArea")->setText("40");
        box("txtGrade")->setText("0.1");
        click("cmdPipeCalculate");
        QCOMPARE(box("txtPipeShare")->text(), QString("97.5"));
        const QString plain = child<QLabel>(window, "lblPipeCheck")->text();
        box("txtPipeDCoeff")->setText("0.375");
        box("txtPipeArea")->setText("60");
        box("txtGrade")->setText("2");
        child<QComboBox>(window, "cboPipeTexture")->setCurrentIndex(1);
        click("cmdPipeCalculate");
        QCOMPARE(box("txtChosenSize")->text(), QString("8"));
        QCOMPARE(box("txtVelocity")->text(), QString("4.24"));
        QVERIFY2(child<QLabel>(window, "lblPipeCheck")
                     ->text()
                     .endsWith(
                         "Warning: its full-flow velocity 4.24 ft/s is above the 3.5 ft/s that sand or sandy "
                         "loam allows a drain without an envelope or filter."),
                 qPrintable(child<QLabel>(window, "lblPipeCheck")->text()));
        child<QCheckBox>(window, "chkPipeProtected")->setChecked(true);
        click("cmdPipeCalculate");
        QVERIFY(!child<QLabel>(window, "lblPipeCheck")->text().contains("sandy loam"));
        QVERIFY(!plain.contains("Warning"));
    }

    // Drummer's values, drains at 4 ft and 3/8 in/day: 77 ft, whose intensity is 0.600 in/day,
    // 1.60 times the coefficient; in metric 15.2 mm/day.
    void theSteadyTabShowsTheDrainageIntensity()
    {
        showTab(0);
        box("txtImpDepth")->setText("4.986876");
        box("txtHydCon")->setText("3.152");
        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 77"));
        auto* intensity = child<QLabel>(window, "lblIntensity");
        QCOMPARE(intensity->text(),
                 QString("Drainage intensity 0.600 in/day, 1.60 times the drainage coefficient"));
        child<QAction>(window, "actMetricUnits")->trigger();
        QCOMPARE(intensity->text(),
                 QString("Drainage intensity 15.2 mm/day, 1.60 times the drainage coefficient"));
        box("txtHydCon")->setText("1");
        QCOMPARE(intensity->toolTip(), QString::fromLatin1(OutOfDateText));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestFieldLayoutTab)
#include "test_field_layout_tab.moc"
