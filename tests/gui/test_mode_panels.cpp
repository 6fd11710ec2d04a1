// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checked mode option, the frame shown and what Calculate does always agree: after
// the water-table or the results window is closed (each way it can be), a click on another
// option while the main window has not got the focus back; an option checked by the
// program; Return in a box. Run on the offscreen platform and under Xvfb without a window
// manager, where a closed window leaves the main window inactive.
#include "drainage/sweeps.h"
#include "gui/window_test.h"
#include "results/design_session.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/water_table_window.h"
#include "ui/widgets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// One tab's names: its options, its two frames and their Calculate buttons.
struct TabNames {
    int index;
    const char* spacing;
    const char* other; // the coefficient or the time
    const char* range;
    const char* single;
    const char* rangeFrame;
    const char* calculate;
    const char* calculateRange;
    const char* waterTable;
    const char* resultBox;
    const char* inputBox; // a box the user presses Return in
};

const TabNames Steady{0,
                      "optSSpacing",
                      "optDC",
                      "optSRange",
                      "Frame8",
                      "Frame3",
                      "cmdCalculate",
                      "cmdCalculateRange",
                      "cmdWaterTable",
                      "txtSpacing",
                      "txtHydCon"};
const TabNames Transient{
    1,         "optSpacing",         "optTime",        "optRange",    "Frame9",    "Frame5",
    "cmdTCal", "cmdTRangeCalculate", "cmdTWaterTable", "txtTSpacing", "txtTHydCon"};

enum class Closing { CloseButton, Escape, CloseBox, Continue };

// How an option gets the focus without being checked.
enum class Focusing { Tab, PressReleasedOutside };

} // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Focusing)

class TestModePanels : public guitest::WindowTest {
    Q_OBJECT

    const TabNames& names(bool transient) const { return transient ? Transient : Steady; }

    void showTab(const TabNames& tab)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(tab.index);
        QCoreApplication::processEvents();
    }

    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

    // What the tab shows and what its visible Calculate does: "sweep" when a new sweep was
    // recorded, "design" when a new single design was, "nothing" otherwise.
    QString stateOf(const TabNames& tab)
    {
        const bool rangeShown = child<QGroupBox>(window, tab.rangeFrame)->isVisible();
        const bool singleShown = child<QGroupBox>(window, tab.single)->isVisible();
        QString checked;
        for (const char* option : {tab.spacing, tab.other, tab.range})
            if (child<OptionButton>(window, option)->isChecked())
                checked = QString::fromLatin1(option);
        const QString frames = rangeShown && !singleShown   ? "range frame"
                               : singleShown && !rangeShown ? "single frame"
                                                            : "both or neither";
        return checked + " over the " + frames + ", Calculate: " + calculateOutcome(tab);
    }

    QString calculateOutcome(const TabNames& tab)
    {
        QObject* page = window->findChild<QWidget*>(tab.index == 1 ? "transientTab" : "steadyTab");
        QSignalSpy designed(page, SIGNAL(calculated()));
        QSignalSpy swept(page, SIGNAL(swept(std::shared_ptr<const quarnel::SweepRecord>)));
        auto* single = child<QPushButton>(window, tab.calculate);
        auto* range = child<QPushButton>(window, tab.calculateRange);
        QPushButton* shown = single->isVisible() ? single : range->isVisible() ? range : nullptr;
        if (!shown)
            return "no button";
        QTest::mouseClick(shown, Qt::LeftButton);
        return swept.count() ? "sweep" : designed.count() ? "design" : "nothing";
    }

    void closeWaterTable(Closing how)
    {
        WaterTableWindow* shown = window->waterTableWindow();
        QVERIFY(shown && QTest::qWaitForWindowExposed(shown));
        QVERIFY(QTest::qWaitForWindowActive(shown));
        if (how == Closing::CloseButton)
            QTest::mouseClick(child<QPushButton>(shown, "cmdClose"), Qt::LeftButton);
        else if (how == Closing::Escape)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
        QTRY_VERIFY(!window->waterTableWindow());
    }

    void closeResults(Closing how)
    {
        QPointer<ResultsWindow> shown = window->resultsWindow();
        QVERIFY(shown && QTest::qWaitForWindowExposed(shown));
        QVERIFY(QTest::qWaitForWindowActive(shown));
        if (how == Closing::Continue)
            QTest::mouseClick(child<QPushButton>(shown, "Command3"), Qt::LeftButton);
        else if (how == Closing::Escape)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
        QTRY_VERIFY(!shown || !shown->isVisible());
        // A closed window goes at the next deferred delete: Continue and Escape only hide it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (how == Closing::CloseBox) {
            QVERIFY(!shown);
            QVERIFY(!window->resultsWindow());
        } else {
            QVERIFY(shown);
            QCOMPARE(window->resultsWindow(), shown.data());
        }
    }

  private slots:

    // After a single design's water table was shown and closed, Range is clicked.
    void rangeAfterTheWaterTableWindow_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<Closing>("how");
        for (bool transient : {false, true}) {
            const char* tab = transient ? "transient, " : "steady, ";
            QTest::addRow("%sClose button", tab) << transient << Closing::CloseButton;
            QTest::addRow("%sEscape", tab) << transient << Closing::Escape;
            QTest::addRow("%sclose box", tab) << transient << Closing::CloseBox;
        }
    }
    void rangeAfterTheWaterTableWindow()
    {
        QFETCH(bool, transient);
        QFETCH(Closing, how);
        const TabNames& tab = names(transient);
        showTab(tab);
        click(tab.calculate);
        click(tab.waterTable);
        closeWaterTable(how);
        guitest::clickOption(child<OptionButton>(window, tab.range));
        QCOMPARE(stateOf(tab), QString(tab.range) + " over the range frame, Calculate: sweep");
    }

    // After a sweep's results window was closed or hidden, Spacing is clicked.
    void spacingAfterTheResultsWindow_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<Closing>("how");
        for (bool transient : {false, true}) {
            const char* tab = transient ? "transient, " : "steady, ";
            QTest::addRow("%sContinue", tab) << transient << Closing::Continue;
            QTest::addRow("%sEscape", tab) << transient << Closing::Escape;
            QTest::addRow("%sclose box", tab) << transient << Closing::CloseBox;
        }
    }
    void spacingAfterTheResultsWindow()
    {
        QFETCH(bool, transient);
        QFETCH(Closing, how);
        const TabNames& tab = names(transient);
        showTab(tab);
        guitest::clickOption(child<OptionButton>(window, tab.range));
        click(tab.calculateRange);
        closeResults(how);
        guitest::clickOption(child<OptionButton>(window, tab.spacing));
        QCOMPARE(stateOf(tab), QString(tab.spacing) + " over the single frame, Calculate: design");
    }

    // The program checking an option (as a loaded design does) shows its frame too; the
    // boxes' looks stay the user's focus's.
    void anOptionCheckedByTheProgramShowsItsFrame_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::newRow("steady") << false;
        QTest::newRow("transient") << true;
    }
    void anOptionCheckedByTheProgramShowsItsFrame()
    {
        QFETCH(bool, transient);
        const TabNames& tab = names(transient);
        showTab(tab);
        auto* result = child<QLineEdit>(window, tab.resultBox);
        const bool resultEnabled = result->isEnabled();
        const QColor resultColour = result->palette().color(QPalette::Base);
        child<OptionButton>(window, tab.other)->setChecked(true);
        QCOMPARE(result->isEnabled(), resultEnabled);
        QCOMPARE(result->palette().color(QPalette::Base), resultColour);
        child<OptionButton>(window, tab.range)->setChecked(true);
        QCOMPARE(stateOf(tab), QString(tab.range) + " over the range frame, Calculate: sweep");
        child<OptionButton>(window, tab.spacing)->setChecked(true);
        QCOMPARE(stateOf(tab), QString(tab.spacing) + " over the single frame, Calculate: design");
    }

    // An option that gets the focus but is not checked runs its focus handler (the boxes' looks)
    // and leaves the frame of the checked option: Tab focus, and a press released outside it.
    void anOptionFocusedButNotCheckedLeavesTheFrame_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<Focusing>("how");
        QTest::addColumn<bool>("rangeChecked");
        for (bool transient : {false, true})
            for (bool rangeChecked : {false, true}) {
                const char* tab = transient ? "transient" : "steady";
                const char* focused = rangeChecked ? "Spacing" : "Range";
                QTest::addRow("%s, Tab focus on %s", tab, focused)
                    << transient << Focusing::Tab << rangeChecked;
                QTest::addRow("%s, a press on %s released outside it", tab, focused)
                    << transient << Focusing::PressReleasedOutside << rangeChecked;
            }
    }
    void anOptionFocusedButNotCheckedLeavesTheFrame()
    {
        QFETCH(bool, transient);
        QFETCH(Focusing, how);
        QFETCH(bool, rangeChecked);
        const TabNames& tab = names(transient);
        showTab(tab);
        // Focus handlers run only in the active window; under Xvfb without a window manager the
        // window must be activated first.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const char* checkedName = rangeChecked ? tab.range : tab.spacing;
        auto* focused = child<OptionButton>(window, rangeChecked ? tab.spacing : tab.range);
        child<OptionButton>(window, checkedName)->setChecked(true);
        QSignalSpy gotFocus(focused, &OptionButton::gotFocus);
        if (how == Focusing::Tab) {
            focused->setFocus(Qt::TabFocusReason);
        } else {
            QStyleOptionButton styleOption;
            styleOption.initFrom(focused);
            const QPoint indicator =
                focused->style()
                    ->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, focused)
                    .center();
            QTest::mousePress(focused, Qt::LeftButton, {}, indicator);
            QTest::mouseRelease(focused, Qt::LeftButton, {}, QPoint(focused->width() + 40, indicator.y()));
        }
        QCOMPARE(gotFocus.count(), 1);
        QVERIFY(focused->hasFocus());
        QVERIFY(!focused->isChecked());
        QCOMPARE(stateOf(tab),
                 QString(checkedName) + (rangeChecked ? " over the range frame, Calculate: sweep"
                                                      : " over the single frame, Calculate: design"));
    }

    // Return runs the checked option's Calculate, whichever frame a click left.
    void returnRunsTheCheckedOption()
    {
        showTab(Steady);
        child<OptionButton>(window, Steady.range)->setChecked(true);
        const auto before = window->session().lastSweep();
        QTest::keyClick(child<QLineEdit>(window, Steady.inputBox), Qt::Key_Return);
        QVERIFY(window->session().lastSweep() != before);
        QVERIFY(!window->session().lastSteady());
        child<OptionButton>(window, Steady.spacing)->setChecked(true);
        const auto sweep = window->session().lastSweep();
        QTest::keyClick(child<QLineEdit>(window, Steady.inputBox), Qt::Key_Return);
        QCOMPARE(window->session().lastSweep(), sweep);
        QVERIFY(window->session().lastSteady());
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestModePanels)
#include "test_mode_panels.moc"
