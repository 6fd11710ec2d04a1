// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in metric: the Units menu and its remembered choice, every box converted both
// ways and every unit caption relabelled on each tab, designs typed in metric giving the US
// design of the same inputs, a soil chosen in metric, results shown before a switch, the pipe
// tab, the results window and its file, and a design saved in metric opened again.
#include "common/numbers.h"
#include "gui/file_dialog.h"
#include "gui/window_test.h"
#include "results/design_file.h"
#include "ui/capacity_chart_view.h"
#include "ui/design_files.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"
#include "ui/water_table_window.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <memory>

using guitest::child;

namespace {

QSettings settings()
{
    return QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel"));
}

// A value as a box stores it.
float single(double value)
{
    return static_cast<float>(value);
}

double numberOf(const QString& text)
{
    return quarnel::ReadNumber(text.toStdString());
}

// A real double-click on a tree leaf: offscreen, click first as a user's first press does.
void doubleClick(QTreeWidget* tree, const QString& text)
{
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(items.size() == 1);
    QTreeWidgetItem* item = items.first();
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    const QPoint centre = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool sameBits(const quarnel::DesignValues& a, const quarnel::DesignValues& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestWindowUnits : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QString text(const char* name) { return box(name)->text(); }
    QAction* action(const char* name) { return child<QAction>(window, name); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    void toMetric() { action("actMetricUnits")->trigger(); }
    void toUs() { action("actUsUnits")->trigger(); }
    QString path(const QString& name) const { return folder->filePath(name); }

  protected:
    // Each test starts with no choice remembered, as a first run does.
    QWidget* createWindow() override
    {
        settings().remove(QStringLiteral("units"));
        auto* main = new MainWindow;
        main->resize(1100, 720);
        return main;
    }
    void prepare() override
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    void dropped() override { folder.reset(); }

  private slots:
    void theMenuShowsTheSystemInUse()
    {
        auto* menu = child<QMenu>(window, "mnuUnits");
        QAction* us = action("actUsUnits");
        QAction* metric = action("actMetricUnits");
        QCOMPARE(menu->actions(), (QList<QAction*>{us, metric}));
        QCOMPARE(us->text().remove('&'), QString("US customary"));
        QCOMPARE(metric->text().remove('&'), QString("Metric"));
        QVERIFY(us->actionGroup() && us->actionGroup() == metric->actionGroup());
        QVERIFY(us->actionGroup()->isExclusive());
        QVERIFY(us->isChecked() && !metric->isChecked());
        QCOMPARE(int(window->units()), int(quarnel::UnitSystem::Us));
        toMetric();
        QVERIFY(metric->isChecked() && !us->isChecked());
        QCOMPARE(int(window->session().units()), int(quarnel::UnitSystem::Metric));
    }

    // The start texts, converted by hand (1 ft = 0.3048 m, 1 in = 25.4 mm, 1 acre =
    // 0.40468564224 ha, a price per ft ÷ 0.3048 a price per m); days, fractions and numbers
    // keep their text as typed.
    void switchingConvertsEveryBoxBothWays_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<double>("metric");
        QTest::addColumn<QString>("typed"); // typed first, in US units; empty: the start text
        const auto row = [](const char* name, double metric, const char* typed = "") {
            QTest::newRow(name) << QByteArray(name) << metric << QString(typed);
        };
        row("txtDrainDepth", 1.2192);
        row("txtImpDepth", 1.8288);
        row("txtMidDepth", 0.3048);
        row("txtHydCon", 0.9144);
        row("txtDCoeff", 9.525);
        row("txtSpacing", 24.384);
        row("txtMidDepth2", 0.3048);
        row("txtDCLow", 6.35);
        row("txtDCHigh", 19.05);
        row("txtDCInc", 3.175);
        row("txtTDrainDepth", 1.2192);
        row("txtTImpDepth", 1.8288);
        row("txtTIMidDepth", 0.3048);
        row("txtTFMidDepth", 0.6096);
        row("txtTHydCon", 0.9144);
        row("txtTDrainPor", 0.03);
        row("txtTime", 1);
        row("txtTSpacing", 24.384);
        row("txtDStart", 0.3048);
        row("txtDEnd", 0.6096);
        row("txtIncTime", 0.25);
        row("txtPipeDCoeff", 9.525);
        row("txtPipeSpacing", 24.384);
        row("txtPipeArea", 8.0937128448);
        row("txtLateralLength", 402.336);
        row("txtGrade", 0.2);
        row("txtPipeSize", 101.6, "4");
        row("txtLateralCost", 6.561679790026, "2");
        row("txtMainLength", 152.4, "500");
        row("txtOtherCost", 247.105381467165, "100");
        row("txtReturn", 74.1316144401496, "30");
        row("txtYears", 25, "25");
        // A value only a Single's 7 digits can hold: the metric text keeps the value stored.
        row("txtHydCon, a long value", 0.9607295849, "3.152");
    }
    void switchingConvertsEveryBoxBothWays()
    {
        QFETCH(QByteArray, name);
        QFETCH(double, metric);
        QFETCH(QString, typed);
        QLineEdit* field = box(name.split(',').first().constData());
        if (!typed.isEmpty())
            field->setText(typed);
        const QString us = field->text();
        const float stored = single(numberOf(us));
        toMetric();
        const QString shown = field->text();
        QVERIFY2(std::fabs(numberOf(shown) - metric) <= 5e-7 * metric, qPrintable(shown));
        // One unit in both systems: the text as typed.
        if (std::fabs(metric - numberOf(us)) < 1e-12)
            QCOMPARE(shown, us);
        toUs();
        QCOMPARE(single(numberOf(field->text())), stored);
    }

    // A text that is no number stays as typed through both switches.
    void aTextThatIsNoNumberStays()
    {
        box("txtDrainDepth")->setText("abc");
        box("txtSpacing")->clear();
        toMetric();
        toUs();
        QCOMPARE(text("txtDrainDepth"), QString("abc"));
        QCOMPARE(text("txtSpacing"), QString());
    }

    void switchingRelabelsTheCaptions_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("metric");
        const auto row = [](const char* name, const char* us, const char* metric) {
            QTest::newRow(name) << QByteArray(name) << QString::fromUtf8(us) << QString::fromUtf8(metric);
        };
        row("lblImpermeable", "Depth to Impermeable layer (ft)", "Depth to Impermeable layer (m)");
        row("lblHYdCon", "Hydraulic Conductivity (ft/day)", "Hydraulic Conductivity (m/day)");
        row("lblDrainDepth", "Drain Depth (ft)", "Drain Depth (m)");
        row("lblMidplane", "Depth to mid-drain  water table (ft)", "Depth to mid-drain  water table (m)");
        row("Command3", "Drainage Coefficient (in/day)", "Drainage Coefficient (mm/day)");
        row("lblSpacing", "Required Spacing (ft)", "Required Spacing (m)");
        row("Label9", "Depth to steady state  water table (ft)", "Depth to steady state  water table (m)");
        row("Frame4", "Drainage Coefficient (in/day)", "Drainage Coefficient (mm/day)");
        row("Label5", "Depth to Impermeable layer (ft)", "Depth to Impermeable layer (m)");
        row("Label3", "Hydraulic Conductivity (ft/day)", "Hydraulic Conductivity (m/day)");
        row("Label6", "Drain Depth (ft)", "Drain Depth (m)");
        row("Label4", "Initial Depth to mid-drain  water table (ft)",
            "Initial Depth to mid-drain  water table (m)");
        row("Label7", "Final depth to mid-drain water table (ft)",
            "Final depth to mid-drain water table (m)");
        row("Label1", "Required Spacing (ft)", "Required Spacing (m)");
        row("Frame7", "Depth to mid-drain  water table (ft)", "Depth to mid-drain  water table (m)");
        row("lblPipeDCoeff", "Drainage coefficient (in/day)", "Drainage coefficient (mm/day)");
        row("lblPipeSpacing", "Drain spacing (ft)", "Drain spacing (m)");
        row("optAreaGiven", "Area (acres)", "Area (ha)");
        row("optAreaFromLength", "Lateral length (ft)", "Lateral length (m)");
        row("lblPipeSize", "Pipe size to check (in; blank: choose)",
            "Pipe size to check (mm; blank: choose)");
        row("lblLateralCost", "Laterals installed ($/ft)", "Laterals installed ($/m)");
        row("lblMainLength", "Main length (ft)", "Main length (m)");
        row("lblOtherCost", "Other costs ($/acre)", "Other costs ($/ha)");
        row("lblReturn", "Return ($/acre/year)", "Return ($/ha/year)");
        row("lblFlow", "Design flow (ft³/s)", "Design flow (L/s)");
        row("lblFlowGpm", "Design flow (gpm)", "Design flow (L/min)");
        row("lblDiameter", "Required inside diameter (in)", "Required inside diameter (mm)");
        row("lblChosenSize", "Pipe size (in)", "Pipe size");
        row("lblVelocity", "Full-flow velocity (ft/s)", "Full-flow velocity (m/s)");
        row("lblDrainedArea", "Area the pipe drains (acres)", "Area the pipe drains (ha)");
        row("lblLateralsPerAcre", "Laterals per acre (ft)", "Laterals per ha (m)");
        row("lblCostPerAcre", "Cost per acre ($)", "Cost per ha ($)");
        row("lblAnnualCost", "Cost per acre a year ($)", "Cost per ha a year ($)");
    }
    void switchingRelabelsTheCaptions()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, us);
        QFETCH(QString, metric);
        QWidget* control = child<QWidget>(window, name.constData());
        const auto caption = [control] {
            if (auto* label = qobject_cast<QLabel*>(control))
                return label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                return button->text();
            return qobject_cast<QGroupBox*>(control)->title();
        };
        QCOMPARE(caption(), us);
        toMetric();
        QCOMPARE(caption(), metric);
        QCOMPARE(control->objectName(), QString(name));
        toUs();
        QCOMPARE(caption(), us);
    }

    // What is said about a box follows its caption: the names of the boxes captioned by a
    // button or a frame, and the tooltips' units.
    void namesAndTooltipsFollowTheUnits()
    {
        toMetric();
        auto* dCoeff = box("txtDCoeff");
        QCOMPARE(dCoeff->accessibleName(), QString("Drainage Coefficient (mm/day)"));
        QCOMPARE(box("txtDCLow")->accessibleName(), QString("Drainage Coefficient (mm/day) From"));
        QCOMPARE(box("txtDStart")->accessibleName(), QString("Depth to mid-drain  water table (m) Starting"));
        QVERIFY(dCoeff->toolTip().contains("mm/day"));
        QVERIFY(box("txtHydCon")->toolTip().contains("m/day"));
        QVERIFY(!box("txtHydCon")->toolTip().contains("ft"));
        QVERIFY(box("txtMidDepth2")->toolTip().contains("0.1 m below"));
        QVERIFY(box("txtDEnd")->toolTip().contains("0.1 m below"));
        QVERIFY(box("txtPipeSize")->toolTip().contains("76, 102, 127, 152, 203"));
        toUs();
        QVERIFY(box("txtMidDepth2")->toolTip().contains("0.25 ft below"));
        QVERIFY(box("txtHydCon")->toolTip().contains("ft/day"));
    }

    // A metric design is the US design of the same inputs: the start texts converted store
    // the same Singles, so the working variables are the same to the bit; the spacing is then
    // shown in m to one decimal, the coefficient in mm/day to two. By hand for the steady
    // start design: K = 3 ft/day, d = 2 ft, m = 3 ft, q = 0.03125 ft/day, r = 2/30 ft; van der
    // Molen and Wesseling's de with L = 86.75 ft: x = 2π·2/L = 0.1449, F = π²/(4x) + ln(x/2π)
    // = 13.26, de = (πL/8) / (ln(L/πr) + F) = 34.07 / (6.026 + 13.26) = 1.766 ft, and
    // L² = 4·3·3·(2·1.766 + 3) / 0.03125 = 7,525 ft², L = 86.75 ft (" 87") = 26.44 m: " 26.4".
    void metricDesignsAreTheUsDesigns_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("calculate");
        QTest::addColumn<QByteArray>("result");
        QTest::newRow("steady spacing")
            << 0 << QByteArray("optSSpacing") << QByteArray("cmdCalculate") << QByteArray("txtSpacing");
        QTest::newRow("steady coefficient")
            << 0 << QByteArray("optDC") << QByteArray("cmdCalculate") << QByteArray("txtDCoeff");
        QTest::newRow("transient spacing")
            << 1 << QByteArray("optSpacing") << QByteArray("cmdTCal") << QByteArray("txtTSpacing");
        QTest::newRow("transient time")
            << 1 << QByteArray("optTime") << QByteArray("cmdTCal") << QByteArray("txtTime");
    }
    void metricDesignsAreTheUsDesigns()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, calculate);
        QFETCH(QByteArray, result);
        showTab(tab);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        click(calculate.constData());
        const bool steady = tab == 0;
        const quarnel::DesignValues us =
            steady ? guitest::steadyValues(*window) : guitest::transientValues(*window);
        const float usCoefficient =
            steady ? window->session().lastSteady()->design.result.coefficientInPerDay : 0;
        const QString usText = text(result.constData());

        MainWindow metricWindow;
        metricWindow.resize(1100, 720);
        QVERIFY(guitest::showActive(&metricWindow));
        child<QAction>(&metricWindow, "actMetricUnits")->trigger();
        child<QTabWidget>(&metricWindow, "tabSpacing")->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(&metricWindow, mode.constData()));
        QTest::mouseClick(child<QPushButton>(&metricWindow, calculate.constData()), Qt::LeftButton);
        QVERIFY(sameBits(
            steady ? guitest::steadyValues(metricWindow) : guitest::transientValues(metricWindow), us));
        const QString shown = child<QLineEdit>(&metricWindow, result.constData())->text();
        if (result == "txtSpacing") {
            QCOMPARE(usText, QString(" 87"));
            QCOMPARE(shown, QString(" 26.4"));
        }
        if (result == "txtSpacing" || result == "txtTSpacing") {
            QCOMPARE(shown, " " + QString::number(double(us.Spacing) * 0.3048, 'f', 1));
            QVERIFY(std::fabs(numberOf(shown) - numberOf(usText) * 0.3048) < 0.5 * 0.3048);
        } else if (result == "txtDCoeff") {
            // The coefficient found is held in in/day: × 25.4 gives mm/day, shown to 0.01.
            QVERIFY(std::fabs(numberOf(shown) - double(usCoefficient) * 25.4) <= 0.005 + 1e-9);
            QVERIFY(!shown.contains('e') && shown.section('.', 1).size() <= 2);
        } else {
            QCOMPARE(shown, usText);
        }
    }

    // Drummer in metric: 4.986876 ft is 1.5199998 m (1.52 m would store 4.9868765 ft) and
    // 3.152 ft/day is 0.9607296 m/day; each text stores the catalogue's very Single, so a
    // design uses the soil's values as in US units.
    void aSoilChosenInMetricFillsMetricValues()
    {
        toMetric();
        doubleClick(child<QTreeWidget>(window, "tvwSoilSeries"), "Drummer");
        for (const char* name : {"txtImpDepth", "txtTImpDepth"}) {
            QVERIFY(std::fabs(numberOf(text(name)) - 1.52) < 1e-6);
            QCOMPARE(single(numberOf(text(name)) / 0.3048), 4.986876f);
        }
        for (const char* name : {"txtHydCon", "txtTHydCon"})
            QCOMPARE(single(numberOf(text(name)) / 0.3048), 3.152f);
        QCOMPARE(numberOf(text("txtTDrainPor")), 0.076);
        showTab(0);
        click("cmdCalculate");
        QCOMPARE(guitest::steadyValues(*window).ImpDepth, 4.986876f);
        QCOMPARE(guitest::steadyValues(*window).HydCon, 3.152f);
        // The US design with Drummer gives 76.9 ft, 23.4 m.
        QVERIFY(std::fabs(numberOf(text("txtSpacing")) - 76.9 * 0.3048) < 0.1);
    }

    // A switch there and back invents nothing: Drummer's spacing, 76.844 ft, is 23.42 m, shown
    // " 23.4" in metric and " 77" back in US, never 23.4696 m (77 ft converted) nor 76.77165 ft
    // (23.4 m converted); the typed coefficient and a typed area come back as typed.
    void aSwitchThereAndBackInventsNothing()
    {
        doubleClick(child<QTreeWidget>(window, "tvwSoilSeries"), "Drummer");
        showTab(0);
        click("cmdCalculate");
        QCOMPARE(text("txtSpacing"), QString(" 77"));
        box("txtPipeArea")->setText("40");
        box("txtLateralCost")->setText("0.90");
        toMetric();
        QCOMPARE(text("txtSpacing"), QString(" 23.4"));
        click("cmdCalculate");
        QCOMPARE(text("txtSpacing"), QString(" 23.4"));
        toUs();
        QCOMPARE(text("txtSpacing"), QString(" 77"));
        QCOMPARE(text("txtDCoeff"), QString("0.375"));
        QCOMPARE(text("txtPipeArea"), QString("40"));
        QCOMPARE(text("txtLateralCost"), QString("0.90"));
        QCOMPARE(text("txtDrainDepth"), QString("4"));
        // Edited in metric, a box is converted from what was typed there.
        toMetric();
        box("txtDrainDepth")->setText("1.5");
        toUs();
        QCOMPARE(text("txtDrainDepth"), QString(" 4.92126"));
    }

    // Results shown before a switch keep their value: the steady spacing as a box, the pipe
    // and cost results shown again. Q = 0.375 in/day × 20 acres × 43,560 / 12 / 86,400 =
    // 0.3151 ft³/s = 8.92 L/s; 43,560 / 80 = 544.5 ft of laterals per acre = 410.1 m/ha,
    // 10,890 ft = 3,319 m in all; $2/ft makes $1,089 an acre, $2,690.98 a ha.
    void resultsShownKeepTheirValue()
    {
        showTab(3);
        box("txtFieldArea")->setText("20");
        box("txtLateralCost")->setText("2");
        click("cmdPipeCalculate");
        QCOMPARE(text("txtFlow"), QString("0.315"));
        QCOMPARE(text("txtChosenSize"), QString("8"));
        showTab(0);
        click("cmdCalculate");
        QCOMPARE(text("txtSpacing"), QString(" 87"));
        toMetric();
        // The spacing found, 86.758 ft, is 26.44 m: shown to the tenth of a metre, not the
        // 26.5176 m of the 87 ft the box showed.
        QCOMPARE(text("txtSpacing"), QString(" 26.4"));
        QCOMPARE(text("txtFlow"), QString("8.92"));
        QCOMPARE(text("txtFlowGpm"), QString("535"));
        QCOMPARE(text("txtChosenSize"), QString("8 in (203 mm)"));
        QVERIFY(child<QLabel>(window, "lblPipeCheck")->text().startsWith("The 8 in (203 mm) pipe"));
        QVERIFY(child<QLabel>(window, "lblPipeCheck")->text().contains(" m/s"));
        QCOMPARE(text("txtLateralsPerAcre"), QString("410.1"));
        QCOMPARE(text("txtLateralsTotal"), QString("3,319"));
        QCOMPARE(text("txtTotalCost"), QString("21,780.00"));
        QCOMPARE(text("txtCostPerAcre"), QString("2,690.98"));
        toUs();
        QCOMPARE(text("txtFlow"), QString("0.315"));
        QCOMPARE(text("txtLateralsPerAcre"), QString("544.5"));
        QCOMPARE(text("txtCostPerAcre"), QString("1,089.00"));
        QCOMPARE(text("txtSpacing"), QString(" 87"));
    }

    // Typed in metric: the same pipe, a size given in mm checked, and the coefficient and
    // spacing following a steady design made before the switch, in metric.
    void thePipeTabCalculatesInMetric()
    {
        showTab(0);
        click("cmdCalculate");
        const QString usSpacing = text("txtSpacing");
        toMetric();
        showTab(3);
        QCOMPARE(numberOf(text("txtPipeDCoeff")), 9.525);
        QVERIFY(std::fabs(numberOf(text("txtPipeSpacing")) - numberOf(usSpacing) * 0.3048) < 1e-5);
        click("cmdPipeCalculate");
        QCOMPARE(text("txtFlow"), QString("8.92"));
        QCOMPARE(text("txtChosenSize"), QString("8 in (203 mm)"));
        box("txtPipeSize")->setText("152");
        click("cmdPipeCalculate");
        QCOMPARE(text("txtChosenSize"), QString("6 in (152 mm)"));
        // A steady design made in metric is followed as it is shown.
        showTab(0);
        box("txtDCoeff")->setText("10");
        click("cmdCalculate");
        showTab(3);
        QCOMPARE(text("txtPipeDCoeff"), QString("10"));
        QCOMPARE(text("txtPipeSpacing"), text("txtSpacing").trimmed());
    }

    // The sweep's grid in metric: the depths start 0.1 m below the water table (0.3048 m, so
    // 0.4048 m), and the headings and the results file say the units.
    void aMetricSweepHasMetricHeadings_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QString>("series");
        QTest::addColumn<double>("firstDepth");
        QTest::newRow("steady") << false << "D. Coeff.(mm)" << 0.4048;
        // The transient drains start 0.1 m below the final depth, 0.6096 m.
        QTest::newRow("transient") << true << "Time(day)" << 0.7096;
    }
    void aMetricSweepHasMetricHeadings()
    {
        QFETCH(bool, transient);
        QFETCH(QString, series);
        QFETCH(double, firstDepth);
        toMetric();
        showTab(transient ? 1 : 0);
        guitest::clickOption(child<QRadioButton>(window, transient ? "optRange" : "optSRange"));
        click(transient ? "cmdTRangeCalculate" : "cmdCalculateRange");
        ResultsWindow* results = window->resultsWindow();
        QVERIFY(results);
        auto* grid = child<ResultGrid>(results, "grdOutput");
        QCOMPARE(grid->TextMatrix(0, 0), series);
        QCOMPARE(grid->TextMatrix(0, 1), QString("Depth(m)"));
        QCOMPARE(grid->TextMatrix(0, 2), QString("Spacing(m)"));
        QVERIFY(std::fabs(numberOf(grid->TextMatrix(1, 1)) - firstDepth) < 1e-6);
        QVERIFY(std::fabs(numberOf(grid->TextMatrix(2, 1)) - firstDepth - 0.1) < 1e-6);

        const QString file = path("metric.csv");
        QVERIFY(guitest::answerFileDialog([&] { click(results, "cmdSaveData"); }, "dlgCommon", file).typed);
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines.at(2), series.toLatin1() + ",Depth(m),Spacing(m)\r");

        // The chart: its axes and legend in metric, the point under the mouse in m.
        auto* chart = child<SweepChartView>(results, "Chart1");
        QCOMPARE(chart->depthAxis().title, QString("Depth (m)"));
        QCOMPARE(chart->spacingAxis().title, QString("Spacing (m)"));
        const SweepChart::Layout drawn = chart->chart().layout(QRectF(chart->rect()), chart);
        QVERIFY(!drawn.legend.isEmpty());
        QCOMPARE(drawn.legend.first().text,
                 transient ? QString("Drawdown time (days):") : QString("Drainage coefficient (mm/day):"));
        QVERIFY(std::fabs(chart->curves().first().first().x() - firstDepth) < 1e-6);
        const QPointF point = chart->pixelOf(chart->curves().first().first());
        QVERIFY(chart->pointTextAt(point.toPoint())
                    .startsWith("Depth " + grid->TextMatrix(1, 1).trimmed() + " m"));

        // A US sweep afterwards has its US headings again.
        toUs();
        click(transient ? "cmdTRangeCalculate" : "cmdCalculateRange");
        QCOMPARE(grid->TextMatrix(0, 1), QString("Depth(ft)"));
        QCOMPARE(grid->TextMatrix(0, 2), QString("Spacing(ft)"));
        QCOMPARE(grid->TextMatrix(0, 0), transient ? QString("Time(day)") : QString("D. Coeff.(in)"));
    }

    // The water table of a design is drawn in the window's units, and again in the new ones
    // after a switch; the data stay in US units. L = 86.75 ft is 26.44 m.
    void theWaterTableFollowsTheUnits()
    {
        toMetric();
        showTab(0);
        click("cmdCalculate");
        click("cmdWaterTable");
        WaterTableWindow* shown = window->waterTableWindow();
        QVERIFY(shown);
        QCOMPARE(int(shown->units()), int(quarnel::UnitSystem::Metric));
        const QString caption = child<QLabel>(shown, "lblCaption")->text();
        QVERIFY2(
            caption.contains(QRegularExpression("L = 26\\.4\\d* m, de = [\\d.]+ m, q = [\\d.e-]+ m/day")),
            qPrintable(caption));
        QVERIFY(std::fabs(shown->curve().back().x - 86.75) < 0.01);
        toUs();
        QCOMPARE(int(shown->units()), int(quarnel::UnitSystem::Us));
        QVERIFY(child<QLabel>(shown, "lblCaption")->text().contains(QRegularExpression("L = 86\\.7\\d* ft")));

        showTab(1);
        click("cmdTCal");
        click("cmdTWaterTable");
        toMetric();
        QVERIFY(child<QLabel>(shown, "lblCaption")->text().contains(" m in t = 1 day,"));
    }

    // The guide gives each range in both units: the boxes in the window's, the line under
    // them in the other; 0.375 to 0.5 in/day is 9.525 to 12.7 mm/day, to 0.1 mm/day 9.5 to 12.7.
    void theGuideGivesBothUnits()
    {
        showTab(0);
        click("Command3");
        GuideWindow* guide = window->guideWindow();
        QVERIFY(guide);
        auto* combo = child<QComboBox>(guide, "comDegDrain");
        combo->setCurrentIndex(combo->findText("Good surface drainage"));
        guide->dcDisplay();
        QCOMPARE(child<QLineEdit>(guide, "txtMineral")->text(), QString("0.375  to  0.5"));
        QCOMPARE(child<QLabel>(guide, "lblMineralOther")->text(), QString("9.5  to  12.7 mm/day"));
        QCOMPARE(child<QLabel>(guide, "lblOrganicOther")->text(), QString("12.7  to  19.1 mm/day"));
        toMetric();
        QCOMPARE(child<QLineEdit>(guide, "txtMineral")->text(), QString("9.5  to  12.7"));
        QCOMPARE(child<QLineEdit>(guide, "txtOrganic")->text(), QString("12.7  to  19.1"));
        QCOMPARE(child<QLabel>(guide, "lblMineralOther")->text(), QString("0.375  to  0.5 in/day"));
        QCOMPARE(child<QLabel>(guide, "Label1")->text(),
                 QString("Drainage coefficient (mm of water per day)"));
        const QStringList clipped = guitest::clippedCaptions(guide);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    // The capacity chart is drawn in the units the pipe was shown in, and again after a switch.
    void theCapacityChartFollowsTheUnits()
    {
        showTab(3);
        click("cmdPipeCalculate");
        auto* chart = child<CapacityChartView>(window, "picCapacityChart");
        QVERIFY(chart->chart().areaAxis().title.contains("acres"));
        QVERIFY(chart->chart().title().contains("0.375 in/day"));
        QVERIFY(chart->toolTip().startsWith("Acres each standard pipe size"));
        toMetric();
        QVERIFY(chart->chart().areaAxis().title.contains("ha"));
        QCOMPARE(chart->chart().areaAxis().title, QString("Area drained (ha)"));
        QVERIFY(chart->chart().labels().contains("8 in (203 mm)"));
        QVERIFY(chart->chart().title().contains("9.525 mm/day"));
        // 20 acres = 8.09 ha marked.
        QVERIFY(std::fabs(chart->chart().design()->y() - 8.0937128448) < 1e-6);
        // Its tooltip speaks of hectares and millimetres, not acres.
        QVERIFY2(
            chart->toolTip().startsWith("Hectares each standard pipe size from 3 to 12 in (76 to 305 mm)"),
            qPrintable(chart->toolTip()));
        // Calculated from 9.525 mm/day, the coefficient is 0.375 in/day to the 16th digit;
        // back in US units the title shows the number, not the conversion's noise.
        click("cmdPipeCalculate");
        toUs();
        QVERIFY2(chart->chart().title().contains("at 0.375 in/day by"), qPrintable(chart->chart().title()));
        QVERIFY(chart->toolTip().startsWith("Acres each standard pipe size from 3 to 12 in drains"));
    }

    // Saved in metric, the file says so and holds the texts as typed; opened in a window in
    // US units, the window switches to metric first, so a box the file does not name keeps
    // its value too.
    void aDesignSavedInMetricOpensInMetric()
    {
        toMetric();
        box("txtDrainDepth")->setText("1.1");
        const QString file = path("metric.quarnel");
        QVERIFY(guitest::answerFileDialog([&] { action("actSaveDesignAs")->trigger(); }, "dlgDesign", file)
                    .typed);
        const QJsonObject saved = QJsonDocument::fromJson(fileBytes(file)).object();
        QCOMPARE(saved.value("units").toString(), QString("metric"));

        toUs();
        QVERIFY(!action("actMetricUnits")->isChecked());
        QVERIFY(window->designFiles()->open(file));
        QVERIFY(action("actMetricUnits")->isChecked());
        QCOMPARE(int(window->units()), int(quarnel::UnitSystem::Metric));
        QCOMPARE(text("txtDrainDepth"), QString("1.1"));
        QCOMPARE(child<QPushButton>(window, "Command3")->text(), QString("Drainage Coefficient (mm/day)"));
        QVERIFY(!window->designFiles()->isModified());
        showTab(0);
        click("cmdCalculate");
        QCOMPARE(guitest::steadyValues(*window).DrainDepth, single(1.1 / 0.3048));
    }

    // New Design keeps the window's units: the start texts in metric.
    void aNewDesignStaysInTheUnits()
    {
        toMetric();
        box("txtDrainDepth")->setText("9");
        guitest::answerQuestion([&] { action("actNewDesign")->trigger(); }, QMessageBox::Discard);
        QVERIFY(action("actMetricUnits")->isChecked());
        QCOMPARE(numberOf(text("txtDrainDepth")), 1.2192);
        QCOMPARE(numberOf(text("txtSpacing")), 24.384);
        QCOMPARE(text("txtTDrainPor"), QString("0.03"));
    }

    // The choice made in the menu is remembered: a window made afterwards starts in it, its
    // start texts and captions in metric; a design opened in metric is not a choice.
    void theChoiceIsRemembered()
    {
        toMetric();
        QCOMPARE(settings().value("units").toString(), QString("metric"));
        {
            MainWindow second;
            QVERIFY(child<QAction>(&second, "actMetricUnits")->isChecked());
            QCOMPARE(int(second.units()), int(quarnel::UnitSystem::Metric));
            QCOMPARE(numberOf(child<QLineEdit>(&second, "txtDrainDepth")->text()), 1.2192);
            QCOMPARE(child<QLabel>(&second, "lblDrainDepth")->text(), QString("Drain Depth (m)"));
            QVERIFY(!second.designFiles()->isModified());
        }
        toUs();
        QCOMPARE(settings().value("units").toString(), QString("us"));
        MainWindow third;
        QVERIFY(child<QAction>(&third, "actUsUnits")->isChecked());
        QCOMPARE(child<QLineEdit>(&third, "txtDrainDepth")->text(), QString("4"));
    }

  private:
    void click(QWidget* owner, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(owner, button), Qt::LeftButton);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestWindowUnits)
#include "test_window_units.moc"
