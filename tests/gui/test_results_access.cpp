// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Taking results elsewhere and reading them without the mouse: copying grid cells as a
// spreadsheet takes them, the context menu's Copy, the chart's hover text, the names
// assistive technology reads, and Escape.
#include "gui/window_test.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

using guitest::child;

class TestResultsAccess : public guitest::WindowTest {
    Q_OBJECT

    ResultsWindow* output = nullptr;

  protected:
    void prepare() override
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculateRange"), Qt::LeftButton);
        output = window->resultsWindow();
        QVERIFY(output);
        QVERIFY(QTest::qWaitForWindowExposed(output));
    }

  private slots:

    // The default steady sweep's first rows are " .25, 1.25,24" and " .25, 1.5,39".
    void copiesTwoRowsAsTabSeparatedLines()
    {
        ResultGrid* grid = guitest::child<ResultGrid>(output, "grdOutput");
        grid->setFocus();
        grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 2)),
                                       QItemSelectionModel::ClearAndSelect);
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString(" .25\t 1.25\t24\n .25\t 1.5\t39\n"));
    }

    void contextMenuCopiesTheSelection()
    {
        ResultGrid* grid = guitest::child<ResultGrid>(output, "grdOutput");
        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* copy = nullptr;
        for (QAction* action : grid->actions())
            if (action->text() == "Copy")
                copy = action;
        QVERIFY(copy);
        // Row 31 holds coefficient .375 and depth 4; a single cell and a gap are kept apart.
        grid->selectionModel()->select(grid->model()->index(30, 0), QItemSelectionModel::ClearAndSelect);
        grid->selectionModel()->select(grid->model()->index(30, 2), QItemSelectionModel::Select);
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString(" .375\t\t87\n"));
    }

    void chartShowsAPointsDepthAndSpacing()
    {
        SweepChartView* chart = guitest::child<SweepChartView>(output, "Chart1");
        // Curve 2 (.375 in/day) at a depth of 4 ft: the single design's 86.758 ft.
        const QPointF point = chart->curves().at(1).at(11); // depths 1.25, 1.5, ...: the twelfth is 4
        QCOMPARE(point.x(), 4.0);
        const QPoint pixel = chart->pixelOf(point).toPoint();
        QVERIFY(chart->rect().contains(pixel));
        const QString text = chart->pointTextAt(pixel);
        QVERIFY2(text.startsWith("Depth 4 ft, spacing 86.75"), qPrintable(text));
        QVERIFY2(text.endsWith("(.375)"), qPrintable(text));
        QVERIFY(chart->pointTextAt(QPoint(2, 2)).isEmpty());
        // A hover as the window system delivers it (QTest::mouseMove only moves the cursor).
        QMouseEvent hover(QEvent::MouseMove, QPointF(pixel), chart->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &hover);
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
        QCOMPARE(QToolTip::text(), text);
    }

    // Escape does what Continue does: the window is hidden, not dropped.
    void escapeHidesTheWindow()
    {
        QPointer<ResultsWindow> alive(output);
        output->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(output));
        QTest::keyClick(guitest::child<ResultGrid>(output, "grdOutput"), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000));
        // A closed window would go only at the next deferred delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive);
        QCOMPARE(window->resultsWindow(), alive.data());
    }

    void gridAndChartAreNamed()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(guitest::child<ResultGrid>(output, "grdOutput"))
                     ->text(QAccessible::Name),
                 QString("Results"));
        QCOMPARE(QAccessible::queryAccessibleInterface(guitest::child<SweepChartView>(output, "Chart1"))
                     ->text(QAccessible::Name),
                 QString("Spacing against drain depth"));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestResultsAccess)
#include "test_results_access.moc"
