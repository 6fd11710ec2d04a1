// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The water-table window driven from the main window: the curve of each kind of
// calculation between its end points, one shared window that follows the next successful
// calculation, a message when there is nothing to show, and Escape closing it.
#include "gui/window_test.h"
#include "support/cases.h"
#include "ui/main_window.h"
#include "ui/water_table_window.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <cmath>

using guitest::child;

namespace {

// The curve's formulas evaluated from stored Singles meet their value to about a millionth.
bool near(double actual, double expected)
{
    // The tolerance is relative, 1e-5 of the expected value, with a floor so that an expected zero
    // can still be met: 3.0 allows 3e-5 either way, while 0.0 is treated as 1e-3 and allows 1e-8.
    return std::fabs(actual - expected) <= 1e-5 * std::max(std::fabs(expected), 1e-3);
}

} // namespace

// The tests work the main window through its widgets by object name, then compare the curve the
// water-table window holds with the design values the main window stored. Tab 0 is the
// steady-state calculation and tab 1 the transient one.
class TestWaterTableWindow : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    // The click's handler runs before this returns, so results can be read on the next line. It
    // also means that a click raising a modal message does not return until the box is answered,
    // so such clicks go through answerModal.
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        // Lets the newly shown page be laid out before a click is aimed at the centre of one of
        // its buttons.
        QCoreApplication::processEvents();
    }

    // Null stands for two failures, no window made or one that did not reach the screen in time,
    // so callers check the result before using it. With the window already open, the same one
    // comes back.
    WaterTableWindow* openedBy(const char* button)
    {
        click(button);
        WaterTableWindow* shown = window->waterTableWindow();
        if (shown && !QTest::qWaitForWindowExposed(shown))
            return nullptr;
        return shown;
    }

  private slots:

    void saysSoWhenNothingWasCalculated_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("design");
        QTest::newRow("steady") << 0 << QByteArray("cmdWaterTable") << "steady-state";
        QTest::newRow("transient") << 1 << QByteArray("cmdTWaterTable") << "transient";
    }
    void saysSoWhenNothingWasCalculated()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, button);
        QFETCH(QString, design);
        showTab(tab);
        const guitest::Answered answered = guitest::answerModal([&] { click(button.constData()); });
        QVERIFY(answered.seen);
        QVERIFY2(answered.text.contains("There is no " + design + " design yet"), qPrintable(answered.text));
        // The refusal must not leave an empty window behind.
        QVERIFY(!window->waterTableWindow());
    }

    void steadyCurveRunsFromDrainToDrain_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("spacing") << QByteArray("optSSpacing");
        QTest::newRow("drainage coefficient") << QByteArray("optDC");
    }
    void steadyCurveRunsFromDrainToDrain()
    {
        QFETCH(QByteArray, mode);
        showTab(0);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        click("cmdCalculate");
        WaterTableWindow* shown = openedBy("cmdWaterTable");
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), QString("frmWaterTable"));
        QVERIFY(shown->isVisible());
        QVERIFY(shown->steadyProfile());
        const auto& curve = shown->curve();
        const quarnel::DesignValues& w = guitest::steadyValues(*window);
        // Start values: drains 4 ft deep, the water table 1 ft deep midway, so m = 3 ft.
        QCOMPARE_EXACT(curve.front().x, 0.0);
        QCOMPARE_EXACT(curve.front().y, 0.0);
        // A Single widens to double without rounding, and halving it is exact too, so the x values
        // are compared exactly; the height at the middle comes out of a formula and gets the
        // tolerance.
        QCOMPARE_EXACT(curve.back().x, double(w.Spacing));
        QCOMPARE_EXACT(curve.back().y, 0.0);
        // This is the midpoint only for an odd number of points: of 101, index 50 has 50 on either
        // side. An even count would fail the exact x check below.
        const auto& middle = curve[curve.size() / 2];
        QCOMPARE_EXACT(middle.x, double(w.Spacing) / 2);
        QVERIFY2(near(middle.y, 3.0), qPrintable(QString::number(middle.y, 'g', 12)));
        QVERIFY(guitest::child<QLabel>(shown, "lblHeading")->text().contains("steady-state"));
    }

    void transientCurveFallsToTheFinalHeight_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("parabolic");
        QTest::newRow("spacing, elliptic") << QByteArray("optSpacing") << false;
        QTest::newRow("spacing, parabolic") << QByteArray("optSpacing") << true;
        QTest::newRow("time, elliptic") << QByteArray("optTime") << false;
    }
    void transientCurveFallsToTheFinalHeight()
    {
        QFETCH(QByteArray, mode);
        QFETCH(bool, parabolic);
        showTab(1);
        // The shape's options are never shown; the program's preset selects one.
        child<QRadioButton>(window, parabolic ? "optParabolic" : "optElliptic")->setChecked(true);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        click("cmdTCal");
        WaterTableWindow* shown = openedBy("cmdTWaterTable");
        QVERIFY(shown);
        QVERIFY(shown->drawdown());
        const auto& curve = shown->curve();
        const quarnel::DesignValues& w = guitest::transientValues(*window);
        // Start values: drains 4 ft deep, water table from 1 to 2 ft deep: m0 = 3, m = 2.
        const double start = parabolic ? double(w.DrainPor) * w.Spacing * w.Spacing * std::log(1.16) /
                                             (10.0 * w.HydCon * w.EqDepth)
                                       : 0.0;
        // The parabolic height is 1.16·m0·exp(-10·K·de·t / (f·S²)), which is above m0 at time
        // zero. It comes down to m0 when the exponential equals 1/1.16, hence the ln(1.16) in the
        // start time; the elliptic curve starts at m0 at time zero.
        QVERIFY2(near(curve.front().x, start), qPrintable(QString::number(curve.front().x, 'g', 12)));
        QVERIFY2(near(curve.front().y, 3.0), qPrintable(QString::number(curve.front().y, 'g', 12)));
        QCOMPARE_EXACT(curve.back().x, double(w.DrainTime));
        QVERIFY2(near(curve.back().y, 2.0), qPrintable(QString::number(curve.back().y, 'g', 12)));
        // The caption names the formula in use, which shows that the shape chosen above reached
        // the window.
        QVERIFY(guitest::child<QLabel>(shown, "lblCaption")
                    ->text()
                    .contains(parabolic ? "1.16·m0 / A" : "2·de·m0"));
    }

    void followsTheNextCalculationWhileOpen()
    {
        showTab(0);
        click("cmdCalculate");
        WaterTableWindow* shown = openedBy("cmdWaterTable");
        QVERIFY(shown);
        // Copied as a number, since the next calculation replaces the curve in this same window.
        const double before = shown->curve().back().x;

        box("txtDrainDepth")->setText("5");
        click("cmdCalculate");
        QCOMPARE(window->waterTableWindow(), shown);
        QCOMPARE_EXACT(shown->curve().back().x, double(guitest::steadyValues(*window).Spacing));
        // Without this, the checks would pass on x even if the new depth had changed nothing.
        QVERIFY(shown->curve().back().x != before);
        // Drains now 5 ft deep with the water table still 1 ft deep midway: m = 5 - 1 = 4 ft.
        QVERIFY(near(shown->curve()[shown->curve().size() / 2].y, 4.0));

        // A calculation that fails leaves the picture of the last one that succeeded.
        box("txtHydCon")->setText("0");
        QVERIFY(guitest::answerModal([this] { click("cmdCalculate"); }).seen);
        QVERIFY(near(shown->curve()[shown->curve().size() / 2].y, 4.0));

        showTab(1);
        click("cmdTCal");
        // The water-table button was not pressed on this tab: the calculation alone switched the
        // open window from the steady profile to the drawdown.
        QVERIFY(shown->drawdown());
        QVERIFY(!shown->steadyProfile());
        QCOMPARE_EXACT(shown->curve().back().x, double(guitest::transientValues(*window).DrainTime));

        // The steady tab's button brings its own last design back into the same window.
        showTab(0);
        // The conductivity box still holds 0 here, so the picture has to come from the stored
        // design and not from the inputs.
        click("cmdWaterTable");
        QCOMPARE(window->waterTableWindow(), shown);
        QVERIFY(shown->steadyProfile());
    }

    void escapeClosesAndDropsTheWindow()
    {
        showTab(0);
        click("cmdCalculate");
        // A QPointer turns null when its object is deleted, which tells a destroyed window from
        // one merely hidden.
        QPointer<WaterTableWindow> shown = openedBy("cmdWaterTable");
        QVERIFY(shown);
        shown->activateWindow();
        // The key press is sent once the window is active, as it would be for a user.
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(shown, Qt::Key_Escape);
        // Polled, because the deletion may wait for the event loop to run after the key press.
        QTRY_VERIFY(shown.isNull());
        QVERIFY(!window->waterTableWindow());

        // The next use makes a new one.
        QVERIFY(openedBy("cmdWaterTable"));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestWaterTableWindow)
#include "test_water_table_window.moc"
