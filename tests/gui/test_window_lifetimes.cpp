// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results and water-table windows as windows of their own: owned by no other window, each
// keeps the program running when the main window closes and the program ends with the last;
// they go with the main window while its session still exists; they open beside the main
// window, not over it.
#include "gui/window_test.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/water_table_window.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>
#include <QtTest>

using guitest::child;

class TestWindowLifetimes : public guitest::WindowTest {
    Q_OBJECT

    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

    ResultsWindow* openResults()
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        child<QRadioButton>(window, "optSRange")->setChecked(true);
        click("cmdCalculateRange");
        return window->resultsWindow();
    }

    WaterTableWindow* openWaterTable()
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        click("cmdTCal");
        click("cmdTWaterTable");
        return window->waterTableWindow();
    }

    QList<QPointer<QWidget>> open(bool results, bool waterTable)
    {
        QList<QPointer<QWidget>> windows;
        if (results)
            windows << QPointer<QWidget>(openResults());
        if (waterTable)
            windows << QPointer<QWidget>(openWaterTable());
        for (const QPointer<QWidget>& opened : windows)
            if (!opened || !QTest::qWaitForWindowExposed(opened))
                qFatal("a window did not open");
        return windows;
    }

  private slots:

    void bothAreWindowsOfTheirOwn()
    {
        for (QWidget* opened : open(true, true)) {
            QVERIFY(opened->isWindow());
            QVERIFY(!opened->parentWidget());
            QVERIFY(opened->windowHandle());
            QVERIFY(!opened->windowHandle()->transientParent());
        }
    }

    void closingTheMainWindowLeavesThemRunning_data()
    {
        QTest::addColumn<bool>("results");
        QTest::addColumn<bool>("waterTable");
        // How the results window goes: its close box, Continue or Escape, which only hide it
        // while another window is left.
        QTest::addColumn<QString>("how");
        QTest::newRow("the results window") << true << false << "close";
        QTest::newRow("the results window, Continue") << true << false << "continue";
        QTest::newRow("the results window, Escape") << true << false << "escape";
        QTest::newRow("the water-table window") << false << true << "close";
        QTest::newRow("both") << true << true << "close";
        QTest::newRow("both, Continue") << true << true << "continue";
    }

    // In the application's own event loop, which ends when the last window is closed: each
    // step runs only while the program is still running.
    void closingTheMainWindowLeavesThemRunning()
    {
        QFETCH(bool, results);
        QFETCH(bool, waterTable);
        QFETCH(QString, how);
        const QList<QPointer<QWidget>> others = open(results, waterTable);
        QPointer<ResultsWindow> resultsWindow = window->resultsWindow();

        QStringList seen; // the windows open before each step
        bool sessionRead = false;
        QTimer step;
        step.setInterval(100);
        connect(&step, &QTimer::timeout, [&] {
            QStringList names;
            for (const QPointer<QWidget>& other : others)
                if (other && other->isVisible())
                    names << other->objectName();
            // The last one closed, the program's quit may still be on its way: a step that
            // comes first on a busy machine has nothing to see (and a program that never
            // quits fails by giving up).
            if (names.isEmpty())
                return;
            seen << names.join('+');
            // The hidden main window keeps its session for the windows that read it.
            if (resultsWindow && resultsWindow->isVisible())
                sessionRead = window->session().lastSweep() != nullptr;
            for (const QPointer<QWidget>& other : others)
                if (other && other->isVisible()) {
                    if (other == resultsWindow && how == "continue")
                        QTest::mouseClick(child<QPushButton>(other, "Command3"), Qt::LeftButton);
                    else if (other == resultsWindow && how == "escape")
                        QTest::keyClick(other, Qt::Key_Escape);
                    else
                        other->close();
                    return;
                }
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        QTimer::singleShot(0, window, [&] {
            window->close();
            step.start();
        });
        giveUp.start(10000);
        const int result = QApplication::exec();
        step.stop();

        QCOMPARE(result, 0);
        QStringList all;
        if (results)
            all << "frmOutput";
        if (waterTable)
            all << "frmWaterTable";
        QStringList expected;
        for (qsizetype first = 0; first < all.size(); ++first)
            expected << all.mid(first).join('+');
        QCOMPARE(seen, expected);
        QCOMPARE(sessionRead, results);
        QVERIFY(!window->isVisible());
    }

    // Deleted while the main window is still whole, its session with it; never after.
    void theyGoWithTheMainWindowBeforeItsSession()
    {
        const QList<QPointer<QWidget>> others = open(true, true);
        QObject* main = window;
        int goneWhileWhole = 0;
        for (const QPointer<QWidget>& other : others)
            connect(other, &QObject::destroyed, [&goneWhileWhole, main] {
                // A MainWindow no more once its own destructor has run.
                goneWhileWhole += qobject_cast<MainWindow*>(main) != nullptr;
            });
        delete window;
        window = nullptr;
        for (const QPointer<QWidget>& other : others)
            QVERIFY(other.isNull());
        QCOMPARE(goneWhileWhole, 2);
    }

    void theyOpenBesideTheMainWindow_data()
    {
        QTest::addColumn<bool>("results");
        QTest::newRow("the results window") << true;
        QTest::newRow("the water-table window") << false;
    }
    void theyOpenBesideTheMainWindow()
    {
        QFETCH(bool, results);
        const QRect screen = window->screen()->availableGeometry();
        window->resize(window->minimumSizeHint());
        window->move(screen.topLeft());
        QTRY_COMPARE(window->frameGeometry().topLeft(), screen.topLeft());
        QWidget* opened = open(results, !results).first();
        const QRect main = window->frameGeometry();
        const QRect frame = opened->frameGeometry();
        QVERIFY(screen.contains(frame));
        if (screen.right() - main.right() - 8 >= frame.width()) {
            QVERIFY2(!frame.intersects(main), qPrintable(QString("%1,%2 %3x%4 over %5,%6 %7x%8")
                                                             .arg(frame.x())
                                                             .arg(frame.y())
                                                             .arg(frame.width())
                                                             .arg(frame.height())
                                                             .arg(main.x())
                                                             .arg(main.y())
                                                             .arg(main.width())
                                                             .arg(main.height())));
            QCOMPARE(frame.left(), main.right() + 9);
            QCOMPARE(frame.top(), main.top());
        } else if (main.width() <= screen.width()) {
            // No room beside it: as far to the right as the screen allows.
            QCOMPARE(frame.right(), screen.right());
        }
    }

    // Owners and expected places relative to the screen's top left, W × H its size.
    void placeBesideKeepsTheOwnerUncovered_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("placed");
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        const int W = screen.width();
        const int H = screen.height();
        QTest::newRow("room on the right") << QRect(0, 0, 300, 200) << QSize(400, 300) << QPoint(308, 0);
        // 100 px right of the owner, 8 px apart on the left.
        QTest::newRow("room only on the left")
            << QRect(W - 400, 100, 300, 200) << QSize(300, 150) << QPoint(W - 400 - 8 - 300, 100);
        QTest::newRow("kept on the screen below")
            << QRect(0, H - 100, 300, 100) << QSize(200, 300) << QPoint(308, H - 300);
        QTest::newRow("no room on either side")
            << QRect(0, 0, W, 200) << QSize(300, 100) << QPoint(W - 300, 0);
    }
    void placeBesideKeepsTheOwnerUncovered()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, size);
        QFETCH(QPoint, placed);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget beside;
        QWidget placedWindow;
        beside.setGeometry(owner.translated(screen.topLeft()));
        placedWindow.resize(size);
        placeBeside(&placedWindow, &beside);
        QCOMPARE(placedWindow.pos() - screen.topLeft(), placed);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestWindowLifetimes)
#include "test_window_lifetimes.moc"
