// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Transient Drainage tab driven through the real window: both modes and both
// shapes, the result box's state, one refusal per kind of limit, and the conductivity
// that the steady and transient designs share.
#include "gui/window_test.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

// Drives the transient design through the window's own controls and reads the outcome back from
// the boxes, the message box and the stored design. prepare() brings the Transient tab to the
// front, the small helpers pick mode and shape and press Calculate, and the slots then compare box
// text exactly as displayed. Mode and shape are chosen before the inputs are typed and Calculate
// comes last, since the checks look at what that press changed or left alone. Table-driven slots
// take their cases from the matching _data functions.
class TestTransientTab : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    void calculate() { QTest::mouseClick(child<QPushButton>(window, "cmdTCal"), Qt::LeftButton); }
    // A result box is held to the result colour and an ordinary box to the application's Base
    // colour, so the check follows whichever role the box has at that moment.
    bool hasWindowBackground(QLineEdit* b)
    {
        return b->palette().color(QPalette::Base) ==
               (isResult(b) ? resultBackground(true) : QApplication::palette().color(QPalette::Base));
    }
    void chooseTimeMode() { guitest::clickOption(child<QRadioButton>(window, "optTime")); }
    // setChecked() emits toggled but not clicked, and does nothing if the option is already on.
    void chooseParabolic() { child<QRadioButton>(window, "optParabolic")->setChecked(true); }

  protected:
    void prepare() override { child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(1); }

  private slots:

    void spacingMode_data()
    {
        QTest::addColumn<bool>("parabolic");
        QTest::addColumn<QString>("shown");
        // The leading space is part of the displayed text, and the comparison is exact, so " 86"
        // must not be trimmed to "86".
        QTest::newRow("elliptic") << false << " 86";
        QTest::newRow("parabolic") << true << " 55";
    }
    void spacingMode()
    {
        QFETCH(bool, parabolic);
        QFETCH(QString, shown);
        if (parabolic)
            chooseParabolic();
        calculate();
        QCOMPARE(box("txtTSpacing")->text(), shown);
        QVERIFY(box("txtTSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtTSpacing")));
        // Time is the input in this mode, so calculating a spacing must leave it at 1.
        QCOMPARE(box("txtTime")->text(), QString("1"));
    }

    void timeMode_data()
    {
        QTest::addColumn<bool>("parabolic");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("elliptic, 80 ft") << false << "80"
                                         << "0.872";
        QTest::newRow("parabolic, 80 ft") << true << "80"
                                          << "2.027";
        // 86 is the rounded spacing shown for a time of 1, so feeding it back gives 1.003 rather
        // than exactly 1.
        QTest::newRow("elliptic, the shown 86 ft fed back") << false << "86"
                                                            << "1.003";
    }
    void timeMode()
    {
        QFETCH(bool, parabolic);
        QFETCH(QString, spacing);
        QFETCH(QString, shown);
        if (parabolic)
            chooseParabolic();
        chooseTimeMode();
        QVERIFY(box("txtTSpacing")->isEnabled());
        // The box to be solved for is locked until Calculate fills it; the same box is expected to
        // be enabled again afterwards.
        QVERIFY(!box("txtTime")->isEnabled());
        box("txtTSpacing")->setText(spacing);
        calculate();
        QCOMPARE(box("txtTime")->text(), shown);
        QVERIFY(box("txtTime")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtTime")));
        QCOMPARE(box("txtTSpacing")->text(), spacing);
    }

    void rangeModeChangesNoBox()
    {
        guitest::clickOption(child<QRadioButton>(window, "optRange"));
        box("txtTHydCon")->setText("2");
        // click() presses the button from code without a mouse event, so its place on the screen
        // does not matter.
        child<QPushButton>(window, "cmdTCal")->click();
        QCOMPARE(box("txtTSpacing")->text(), QString("80"));
        QCOMPARE(box("txtTime")->text(), QString("1"));
        // Range mode's single Calculate designs nothing.
        QVERIFY(!window->session().lastTransient());
    }

    // Each kind of limit gives its own message and leaves the boxes as they were.
    void limitsAreRefusedWithTheirCause_data()
    {
        QTest::addColumn<bool>("timeMode");
        QTest::addColumn<QStringList>("edits"); // box, text, box, text...
        QTest::addColumn<QString>("cause");
        QTest::newRow("impermeable layer at the drains")
            << false << QStringList{"txtTImpDepth", "4"} << "at the drains' level";
        QTest::newRow("final water table at the drains")
            << false << QStringList{"txtTFMidDepth", "4"} << "equals the drain depth";
        QTest::newRow("initial water table at the drains")
            << false << QStringList{"txtTIMidDepth", "4"} << "start above the drains";
        // The final depth is 2 here: an initial depth of 2 leaves no fall, and 2.5 starts deeper
        // than it ends, so the table would rise.
        QTest::newRow("no drawdown") << false << QStringList{"txtTIMidDepth", "2"} << "are the same";
        QTest::newRow("water table rising") << false << QStringList{"txtTIMidDepth", "2.5"} << "must fall";
        QTest::newRow("water table rising, time mode")
            << true << QStringList{"txtTIMidDepth", "2.5"} << "must fall";
        QTest::newRow("porosity 0") << false << QStringList{"txtTDrainPor", "0"}
                                    << "\"Drainable Porosity\" is 0:";
        // The quoted captions carry their units, so these rows hold only while the window shows US
        // units.
        QTest::newRow("conductivity 0")
            << false << QStringList{"txtTHydCon", "0"} << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("conductivity empty")
            << false << QStringList{"txtTHydCon", ""} << "\"Hydraulic Conductivity (ft/day)\" is empty:";
        QTest::newRow("conductivity 0, time mode")
            << true << QStringList{"txtTHydCon", "0"} << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("time 0") << false << QStringList{"txtTime", "0"} << "\"Time (day)\" is 0:";
        QTest::newRow("time not a number")
            << false << QStringList{"txtTime", "abc"} << "\"abc\" in \"Time (day)\" is not a number";
        QTest::newRow("spacing 0") << true << QStringList{"txtTSpacing", "0"}
                                   << "\"Required Spacing (ft)\" is 0:";
        // All three edits push the spacing up, as it grows with conductivity × time / porosity:
        // 3e6 × 100 / 0.0001 = 3e12.
        QTest::newRow("spacing too large to show")
            << false << QStringList{"txtTHydCon", "3e6", "txtTDrainPor", "0.0001", "txtTime", "100"}
            << "32,768 ft or more";
        // 1E400 is written as a valid number but exceeds the largest double, about 1.8e308, so its
        // cause differs from that of "abc".
        QTest::newRow("number too large")
            << false << QStringList{"txtTDrainDepth", "1E400"} << "too large to calculate with";
    }
    void limitsAreRefusedWithTheirCause()
    {
        QFETCH(bool, timeMode);
        QFETCH(QStringList, edits);
        QFETCH(QString, cause);
        if (timeMode)
            chooseTimeMode();
        // Edits are read in pairs, box name then text; an odd entry at the end would be ignored.
        // setText() bypasses any validator, which lets "abc" reach the box.
        for (int i = 0; i + 1 < edits.size(); i += 2)
            box(qPrintable(edits[i]))->setText(edits[i + 1]);
        // Taken after the edits and before Calculate, so a row that edits one of these boxes
        // expects its own bad text, such as "0", to survive the refusal.
        const QString spacing = box("txtTSpacing")->text();
        const QString time = box("txtTime")->text();
        const bool spacingEnabled = box("txtTSpacing")->isEnabled();
        const guitest::Answered answered = guitest::answerModal([this] { calculate(); });
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        // Only a fragment is matched, so the rest of the wording may change; the full message is
        // printed on failure.
        QVERIFY2(answered.text.contains(cause), qPrintable(answered.text));
        QCOMPARE(box("txtTSpacing")->text(), spacing);
        QCOMPARE(box("txtTime")->text(), time);
        QCOMPARE(box("txtTSpacing")->isEnabled(), spacingEnabled);
    }

    // An edit on one tab must not leak into the other's design: 1.5 is typed but not calculated
    // when the steady design runs and records 3. The transient design then records 1.5, and the
    // steady one is read again to show it still holds 3.
    void conductivityIsTheLastDesignsOwn()
    {
        box("txtTHydCon")->setText("1.5");
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculate"), Qt::LeftButton);
        QCOMPARE(guitest::steadyValues(*window).HydCon, 3.0f);
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(1);
        calculate();
        QCOMPARE(guitest::transientValues(*window).HydCon, 1.5f);
        QCOMPARE(guitest::steadyValues(*window).HydCon, 3.0f);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestTransientTab)
#include "test_transient_tab.moc"
