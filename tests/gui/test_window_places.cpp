// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the secondary windows open: beside the main window, or over it where the screen has
// no room beside it, but never over its Calculate buttons; the guide next to the button that
// opens it. The rules on windows of known sizes, and the real windows on the screen this test
// runs on (CTest runs it on a 1366 × 768 screen, a small 1024 × 600 one, and 2732 × 1536 at a
// scale of 2).
#include "drainage/input_table.h"
#include "gui/window_test.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/water_table_window.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// The gap the rules keep between a window and what it must not cover.
constexpr int Gap = 8;

QRect globalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

QString rectText(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The main window's Calculate buttons shown now, on the screen.
QList<QRect> shownCalculateButtons(QWidget* window)
{
    QList<QRect> shown;
    for (const char* name :
         {"cmdCalculate", "cmdCalculateRange", "cmdTCal", "cmdTRangeCalculate", "cmdPipeCalculate"})
        if (auto* button = window->findChild<QPushButton*>(QLatin1String(name));
            button && button->isVisible())
            shown << globalRect(button);
    return shown;
}

} // namespace

class TestWindowPlaces : public guitest::WindowTest {
    Q_OBJECT

    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

  protected:
    void prepare() override
    {
        // As the program shows it: its start size on this screen, centred.
        showAtStartSize(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

  private slots:
    // An owner whose frame leaves 20 px of the screen on either side, so that a window has no
    // room beside it and goes to the right (the side with as much room), kept on the screen;
    // the window 300 × 200 (or the screen's size), a button marked to be left uncovered at a
    // place in the owner.
    void placeBesideMovesOffMarkedControls_data()
    {
        QTest::addColumn<QPoint>("button"); // in the owner
        QTest::addColumn<bool>("screenSized");
        QTest::addColumn<QString>("expected");
        // Without the button the window stands at the right edge, level with the owner's top.
        QTest::newRow("the button elsewhere") << QPoint(20, 300) << false << "right edge, owner's top";
        // The button (80 × 22) ends 50 px short of the owner's right edge, 40 px under its top:
        // moved down to 8 px under it (about 70 px) rather than left of it (well over 100 px).
        QTest::newRow("the button where it would stand") << QPoint(-130, 40) << false << "under the button";
        // A window the size of the screen covers the button wherever it stands: kept as the
        // plain rule puts it.
        QTest::newRow("no place clear of it") << QPoint(20, 300) << true << "top left";
    }
    void placeBesideMovesOffMarkedControls()
    {
        QFETCH(QPoint, button);
        QFETCH(bool, screenSized);
        QFETCH(QString, expected);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.resize(screen.width() - 40, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const int frameWidth = owner.frameGeometry().width() - owner.width();
        owner.resize(screen.width() - 40 - frameWidth, 400);
        owner.move(screen.topLeft() + QPoint(20, 0));
        QTRY_COMPARE(owner.frameGeometry(),
                     QRect(screen.topLeft() + QPoint(20, 0),
                           QSize(screen.width() - 40, owner.frameGeometry().height())));
        auto* calculate = new QPushButton("Calculate", &owner);
        calculate->setGeometry(
            QRect(button.x() < 0 ? owner.width() + button.x() : button.x(), button.y(), 80, 22));
        keepUncovered(calculate);
        calculate->show();
        QWidget placed;
        placed.resize(screenSized ? screen.size() : QSize(300, 200));
        placeBeside(&placed, &owner);
        const QRect frame(placed.pos(), placed.frameGeometry().size());
        const QRect shown = globalRect(calculate);
        QPoint where;
        if (expected == "right edge, owner's top")
            where = QPoint(screen.right() - frame.width() + 1, owner.frameGeometry().top());
        else if (expected == "under the button")
            where = QPoint(screen.right() - frame.width() + 1, shown.bottom() + Gap);
        else
            where = screen.topLeft();
        QVERIFY(shown.top() > screen.top() && owner.frameGeometry().top() == screen.top());
        QCOMPARE(frame.topLeft(), where);
        if (!screenSized)
            QVERIFY(!frame.intersects(shown));
    }

    // A button at (100, 100) of an owner at the screen's top left; the window 300 × 200.
    void placeNextToStandsByItsButton_data()
    {
        QTest::addColumn<int>("buttonTop"); // in the owner; from its bottom where negative
        QTest::addColumn<bool>("calculateUnder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("under its button") << 100 << false << "under";
        QTest::newRow("above it where there is no room under it") << -40 << false << "above";
        // A Calculate button 40 px under the top of its button: under that instead (43 px
        // away) rather than right of both (87 px away).
        QTest::newRow("off a Calculate button under it") << 100 << true << "under the Calculate button";
    }
    void placeNextToStandsByItsButton()
    {
        QFETCH(int, buttonTop);
        QFETCH(bool, calculateUnder);
        QFETCH(QString, expected);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        owner.setGeometry(screen);
        auto* opener = new QPushButton("Guide", &owner);
        const int top = buttonTop < 0 ? screen.height() + buttonTop : buttonTop;
        opener->setGeometry(100, top, 80, 22);
        auto* calculate = new QPushButton("Calculate", &owner);
        calculate->setGeometry(100, top + 40, 80, 22);
        calculate->setVisible(calculateUnder);
        keepUncovered(calculate);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QWidget placed;
        placed.resize(300, 200);
        placeNextTo(&placed, opener);
        const QRect frame(placed.pos(), placed.frameGeometry().size());
        const QRect button = globalRect(opener);
        QPoint where;
        if (expected == "under")
            where = QPoint(button.left(), button.bottom() + 1 + Gap / 2);
        else if (expected == "above")
            where = QPoint(button.left(), button.top() - Gap / 2 - frame.height());
        else
            where = QPoint(button.left(), globalRect(calculate).bottom() + Gap);
        QCOMPARE(frame.topLeft(), where);
        QVERIFY(!frame.intersects(button));
    }

    // The real windows, opened from the main window at its start size on this screen.
    void theResultsWindowLeavesTheCalculateButtonsFree()
    {
        showTab(0);
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        click("cmdCalculateRange");
        QWidget* results = window->resultsWindow();
        QVERIFY(results && QTest::qWaitForWindowExposed(results));
        checkClear(results->frameGeometry(), shownCalculateButtons(window));
    }

    void theWaterTableWindowLeavesTheCalculateButtonsFree()
    {
        showTab(1);
        click("cmdTCal");
        click("cmdTWaterTable");
        QWidget* picture = window->waterTableWindow();
        QVERIFY(picture && QTest::qWaitForWindowExposed(picture));
        checkClear(picture->frameGeometry(), shownCalculateButtons(window));
    }

    void theGuideOpensNextToItsButton()
    {
        showTab(0);
        const std::string name(quarnel::input("txtDCoeff").captionName);
        auto* opener = child<QPushButton>(window, name.c_str());
        QTest::mouseClick(opener, Qt::LeftButton);
        QWidget* guide = window->guideWindow();
        QVERIFY(guide && QTest::qWaitForWindowExposed(guide));
        const QRect frame = guide->frameGeometry();
        const QRect button = globalRect(opener);
        checkClear(frame, shownCalculateButtons(window) << button);
        // Under or above the button, across from it, no further than a Calculate button in the
        // way takes it.
        const int under = frame.top() - button.bottom();
        const int above = button.top() - frame.bottom();
        QVERIFY2(((under > 0 && under <= 100) || (above > 0 && above <= 100)) &&
                     frame.left() <= button.right() && frame.right() >= button.left(),
                 qPrintable(rectText(frame) + " by " + rectText(button)));
    }

  private:
    static void checkClear(const QRect& frame, const QList<QRect>& free)
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(rectText(frame) + " on " + rectText(screen)));
        QVERIFY(!free.isEmpty());
        for (const QRect& button : free)
            QVERIFY2(!frame.intersects(button), qPrintable(rectText(frame) + " over " + rectText(button)));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestWindowPlaces)
#include "test_window_places.moc"
