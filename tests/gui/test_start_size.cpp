// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows at the size they start at: no design page scrolls, its buttons are seen whole
// and no caption is cut, in each mode and in both unit systems, and a switch of units moves
// no control; the guide's box shows its invitation whole. Run on the
// offscreen platform and under Xvfb, whose screens differ.
#include "gui/window_test.h"
#include "ui/field_plan_view.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using guitest::child;

class TestStartSize : public guitest::WindowTest {
    Q_OBJECT

  protected:
    // The main window as the program starts it.
    QWidget* createWindow() override
    {
        // Must run before the window is built: a remembered choice of metric would otherwise carry
        // over into rows that never pick a system and take US units for granted. The organisation
        // and application names have to be those the program stores its settings under.
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")).remove(QStringLiteral("units"));
        auto* main = new MainWindow;
        showAtStartSize(main);
        return main;
    }

  private slots:
    void designPagesFitWhole_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("metric");
        // Buttons common to both modes of a tab. Each row adds the one calculate button that
        // belongs to its mode, so a button of the other mode is not expected to be visible.
        const QStringList steady{"cmdWaterTable", "cmdReport", "cmdPrintReport", "Command2"};
        const QStringList transient{"cmdTWaterTable", "cmdTReport", "cmdTPrintReport", "Command1"};
        QTest::newRow("steady") << 0 << QByteArray("optSSpacing") << steady + QStringList{"cmdCalculate"}
                                << false;
        QTest::newRow("steady range")
            << 0 << QByteArray("optSRange") << steady + QStringList{"cmdCalculateRange"} << false;
        QTest::newRow("transient") << 1 << QByteArray("optSpacing") << transient + QStringList{"cmdTCal"}
                                   << false;
        QTest::newRow("transient range")
            << 1 << QByteArray("optRange") << transient + QStringList{"cmdTRangeCalculate"} << false;
        // The four rows above again in metric units: 2 tabs x 2 modes x 2 systems make 8 rows.
        QTest::newRow("steady, metric")
            << 0 << QByteArray("optSSpacing") << steady + QStringList{"cmdCalculate"} << true;
        QTest::newRow("steady range, metric")
            << 0 << QByteArray("optSRange") << steady + QStringList{"cmdCalculateRange"} << true;
        QTest::newRow("transient, metric")
            << 1 << QByteArray("optSpacing") << transient + QStringList{"cmdTCal"} << true;
        QTest::newRow("transient range, metric")
            << 1 << QByteArray("optRange") << transient + QStringList{"cmdTRangeCalculate"} << true;
    }
    void designPagesFitWhole()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, buttons);
        QFETCH(bool, metric);
        // Switched before the tab and mode are chosen, so that what is measured below already has
        // the metric captions.
        if (metric)
            child<QAction>(window, "actMetricUnits")->trigger();
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        tabs->setCurrentIndex(tab);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        // Layout requests are posted events; without handling them here, the scroll bars and
        // button rectangles could still be those of the previous mode.
        QCoreApplication::processEvents();
        // The page of the tab is expected to be the scroll area itself. Wrapping it in another
        // widget would make the cast null, which the next line reports before it is used.
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        QVERIFY(area);
        // A maximum of 0 means that the page fits its viewport and there is nothing to scroll to
        // in that direction.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        for (const QString& name : buttons) {
            auto* button = child<QPushButton>(window, qPrintable(name));
            QVERIFY2(button->isVisible(), qPrintable(name));
            // isVisible() stays true for a button scrolled out of view or cut at an edge, so the
            // region really exposed is compared too. A button 30 px high of which 29 px show fails
            // here.
            QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        }
        const QStringList clipped = guitest::clippedCaptions(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    // Every unit caption has the room of either system's, so a switch moves nothing.
    void switchingUnitsMovesNoControl_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("steady") << 0 << QByteArray("optSSpacing");
        QTest::newRow("steady range") << 0 << QByteArray("optSRange");
        QTest::newRow("transient") << 1 << QByteArray("optSpacing");
        QTest::newRow("transient range") << 1 << QByteArray("optRange");
        // The drain pipes page is tested here but not in designPagesFitWhole, whose rows cover
        // tabs 0 and 1.
        QTest::newRow("drain pipes") << 3 << QByteArray("optAreaFromLength");
    }
    // Places are taken three times, in US units, in metric and in US units again, and both later
    // sets are compared with the first.
    void switchingUnitsMovesNoControl()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(tab);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        QCoreApplication::processEvents();
        // The reference must be taken after the mode's own layout has settled, or moves caused by
        // choosing the mode would be blamed on the units.
        const QMap<QString, QRect> us = guitest::controlPlaces(window);
        child<QAction>(window, "actMetricUnits")->trigger();
        QCoreApplication::processEvents();
        const QStringList moved = guitest::movedControls(us, guitest::controlPlaces(window));
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join("; ")));
        // Returning is checked separately because a layout can grow on one switch and fail to
        // shrink back on the next.
        child<QAction>(window, "actUsUnits")->trigger();
        QCoreApplication::processEvents();
        const QStringList back = guitest::movedControls(us, guitest::controlPlaces(window));
        QVERIFY2(back.isEmpty(), qPrintable(back.join("; ")));
    }

    // The Field Layout page, its worked example calculated: it never scrolls across (like Drain
    // Pipes and Cost it may scroll down on a small screen), its Calculate is seen whole, no
    // caption is cut, and the plan with its key and scale bar lies inside its view.
    void fieldLayoutFitsWhole_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("US customary") << false;
        QTest::newRow("metric") << true;
    }
    void fieldLayoutFitsWhole()
    {
        QFETCH(bool, metric);
        if (metric)
            child<QAction>(window, "actMetricUnits")->trigger();
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        tabs->setCurrentIndex(4);
        auto* calculate = child<QPushButton>(window, "cmdLayoutCalculate");
        calculate->click();
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        QVERIFY(area);
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(calculate->visibleRegion().boundingRect(), calculate->rect());
        const QStringList clipped = guitest::clippedCaptions(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        auto* plan = child<FieldPlanView>(window, "picFieldPlan");
        const FieldPlan::Geometry g = plan->geometry();
        QVERIFY(!plan->plan().isEmpty());
        QCOMPARE(g.swatches.size(), plan->plan().key().size());
        for (const QRectF& part : QList<QRectF>{g.field, g.scaleBar} + g.swatches)
            QVERIFY(QRectF(plan->rect()).contains(part));
    }

    // Every tab, and each group of a tab, at the start size on a laptop's 1366 × 768 screen, at
    // scale 1 and at scale 2 (2732 × 1536, the same logical size): the window on the screen,
    // every tab's caption in sight with no scroll arrow, no page or group that scrolls, the
    // Calculate of the page seen whole and no caption cut. Run on such a screen only (the
    // test_start_size_1366x768 tests); the offscreen platform's own screen is smaller.
    void everyTabFitsOnALaptopScreen_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("calculate");
        QTest::addColumn<bool>("metric");
        for (const bool metric : {false, true}) {
            const auto row = [metric](const char* name) -> QTestData& {
                return QTest::addRow("%s%s", name, metric ? ", metric" : "");
            };
            row("steady") << 0 << QByteArray() << QByteArray("optSSpacing") << QByteArray("cmdCalculate")
                          << metric;
            row("steady range") << 0 << QByteArray() << QByteArray("optSRange")
                                << QByteArray("cmdCalculateRange") << metric;
            row("transient") << 1 << QByteArray() << QByteArray("optSpacing") << QByteArray("cmdTCal")
                             << metric;
            row("transient range") << 1 << QByteArray() << QByteArray("optRange")
                                   << QByteArray("cmdTRangeCalculate") << metric;
            row("general information") << 2 << QByteArray() << QByteArray() << QByteArray() << metric;
            row("pipe") << 3 << QByteArray("pagPipeScroll") << QByteArray() << QByteArray("cmdPipeCalculate")
                        << metric;
            row("capacity chart") << 3 << QByteArray("pagCapacityChart") << QByteArray()
                                  << QByteArray("cmdPipeCalculate") << metric;
            row("cost") << 3 << QByteArray("pagCostScroll") << QByteArray() << QByteArray("cmdPipeCalculate")
                        << metric;
            row("field") << 4 << QByteArray("pagLayoutFieldScroll") << QByteArray()
                         << QByteArray("cmdLayoutCalculate") << metric;
            row("layout pipes") << 4 << QByteArray("pagLayoutPipesScroll") << QByteArray()
                                << QByteArray("cmdLayoutCalculate") << metric;
            row("plan and bill") << 4 << QByteArray("tabLayoutResults") << QByteArray()
                                 << QByteArray("cmdLayoutCalculate") << metric;
        }
    }
    void everyTabFitsOnALaptopScreen()
    {
        if (qEnvironmentVariable("QUARNEL_FIT_SCREEN") != QLatin1String("1366x768"))
            QSKIP("run on a 1366 x 768 screen by the test_start_size_1366x768 tests");
        QFETCH(int, tab);
        QFETCH(QByteArray, group);
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, calculate);
        QFETCH(bool, metric);
        const QRect screen = window->screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1366, 768));
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(window->width()).arg(window->height())));
        if (metric)
            child<QAction>(window, "actMetricUnits")->trigger();
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        tabs->setCurrentIndex(tab);
        if (!mode.isEmpty())
            guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        if (!group.isEmpty()) {
            QWidget* page = child<QWidget>(window, group.constData());
            auto* groups = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            QVERIFY(groups);
            groups->setCurrentWidget(page);
        }
        QCoreApplication::processEvents();
        // Every tab's caption in sight: the bar needs no scroll arrows.
        QTabBar* bar = tabs->tabBar();
        QVERIFY(bar->tabRect(bar->count() - 1).right() <= bar->width());
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            QVERIFY(!arrow->isVisible());
        // Neither the page nor its group scrolls.
        for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
            if (!area->isVisible() || !area->widget())
                continue;
            QVERIFY2(area->verticalScrollBar()->maximum() == 0 && area->horizontalScrollBar()->maximum() == 0,
                     qPrintable(area->objectName()));
        }
        if (!calculate.isEmpty()) {
            auto* button = child<QPushButton>(window, calculate.constData());
            QVERIFY(button->isVisible());
            QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        }
        const QStringList clipped = guitest::clippedCaptions(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    void guideShowsItsInvitationWhole()
    {
        GuideWindow guide;
        // The guide is a window of its own on the stack, apart from the fixture's. It has to be
        // shown before measuring, since widgets get their final sizes only then.
        QVERIFY(guitest::showActive(&guide));
        auto* combo = child<QComboBox>(&guide, "comDegDrain");
        QCOMPARE(combo->currentText(), GuideWindow::initialDegreeText());
        // Only an editable combo box has a line edit; for any other this is null. As an example of
        // the check below, a text 120 px wide needs a contents rectangle of at least 124 px.
        QLineEdit* field = combo->lineEdit();
        // A line edit keeps 2 px of its own on either side of the text.
        QVERIFY2(field->fontMetrics().horizontalAdvance(combo->currentText()) <=
                     field->contentsRect().width() - 4,
                 qPrintable(QString("%1 px of text in a field %2 px wide")
                                .arg(field->fontMetrics().horizontalAdvance(combo->currentText()))
                                .arg(field->contentsRect().width())));
        // The field was measured by hand above; this looks at the captions of the guide as a whole
        // and lists the cut ones in the failure message.
        const QStringList clipped = guitest::clippedCaptions(&guide);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestStartSize)
#include "test_start_size.moc"
