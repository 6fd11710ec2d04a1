// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows at a 200 % scale factor (this test runs with QT_SCALE_FACTOR=2) and a large
// system font: every caption has the room it needs, in both unit systems, a switch of units
// moves no control, and each window fits a 1920 × 1080 screen. A picture of the main
// window is saved beside the test for a look by eye.
#include "gui/window_test.h"
#include "results/design_session.h"
#include "ui/field_plan_view.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/user_soil_dialog.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// 1920 × 1080 pixels at a scale factor of 2, less room for a title bar and a panel.
const QSize screenRoom(1920 / 2, 1080 / 2 - 40);

// Gives the window its preferred size cut down to screenRoom, 960 × 500 logical pixels, but never
// below its minimum size hint. The minimum has the last word so that a window that cannot shrink
// enough comes out larger than the room, and the size check in the calling test then fails.
void showWithin(QWidget* window)
{
    // A hint of 1200 × 450 is first cut to 960 × 450; a minimum width of 1000 then raises it to
    // 1000 × 450, too wide for the room. With the two calls swapped, that window would be squeezed
    // to 960 and pass.
    window->resize(window->sizeHint().boundedTo(screenRoom).expandedTo(window->minimumSizeHint()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace

// Each test builds its own window, shows it through showWithin, compares its size with screenRoom
// and then asks clippedCaptions for captions that are cut. The tests with data rows do this anew
// for each row, so no row inherits the pages or options of the one before.
class TestScaledLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Qt reads the factor when the application object is made, too early for a test to set it.
        // Without it the checks would run at the wrong scale, so a mismatch fails here and QTest
        // runs none of the tests.
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        QFont font = QApplication::font();
        // The product is taken first, in floating point, so 4 / 3 is not cut to 1: a 9 point font
        // becomes 12 points. It is set before the windows exist, so their first size hints already
        // count it.
        font.setPointSizeF(font.pointSizeF() * 4 / 3);
        QApplication::setFont(font);
    }

    // The mode is the object name of a control: empty for the page as it opens, a name starting
    // with "cmd" for a button to press, otherwise a radio button to choose. Values follow the
    // order of the columns, and their types must match, hence the explicit QByteArray.
    void mainWindowFitsAndClipsNothing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("soils"); // the tab of the soil trees
        QTest::addColumn<bool>("metric");
        QTest::newRow("steady") << 0 << QByteArray() << 0 << false;
        QTest::newRow("steady range") << 0 << QByteArray("optSRange") << 0 << false;
        QTest::newRow("transient") << 1 << QByteArray() << 1 << false;
        QTest::newRow("transient range") << 1 << QByteArray("optRange") << 0 << false;
        QTest::newRow("general information") << 2 << QByteArray() << 0 << false;
        QTest::newRow("general information, my soils") << 2 << QByteArray() << 2 << false;
        QTest::newRow("drain pipes") << 3 << QByteArray("optAreaFromLength") << 2 << false;
        QTest::newRow("drain pipes calculated") << 3 << QByteArray("cmdPipeCalculate") << 0 << false;
        QTest::newRow("steady, metric") << 0 << QByteArray() << 0 << true;
        QTest::newRow("steady range, metric") << 0 << QByteArray("optSRange") << 0 << true;
        QTest::newRow("transient, metric") << 1 << QByteArray() << 1 << true;
        QTest::newRow("transient range, metric") << 1 << QByteArray("optRange") << 0 << true;
        QTest::newRow("drain pipes, metric") << 3 << QByteArray("optAreaFromLength") << 2 << true;
        QTest::newRow("drain pipes calculated, metric") << 3 << QByteArray("cmdPipeCalculate") << 0 << true;
    }
    void mainWindowFitsAndClipsNothing()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(int, soils);
        QFETCH(bool, metric);
        // The window starts in the units chosen last: US customary unless this row chooses.
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")).remove(QStringLiteral("units"));
        MainWindow window;
        showWithin(&window);
        child<QTabWidget>(&window, "sstOrder")->setCurrentIndex(soils);
        // Checked with the soil tab of this row already in front and before any page or unit
        // change.
        QVERIFY2(window.width() <= screenRoom.width() && window.height() <= screenRoom.height(),
                 qPrintable(QString("%1x%2").arg(window.width()).arg(window.height())));
        child<QTabWidget>(&window, "tabSpacing")->setCurrentIndex(tab);
        if (metric) {
            // Switched with the page shown: its controls stay where they were.
            QCoreApplication::processEvents();
            // Taken after the events are handled, so that the page just selected has settled;
            // otherwise its first layout would count as movement caused by the units.
            const QMap<QString, QRect> us = guitest::controlPlaces(&window);
            child<QAction>(&window, "actMetricUnits")->trigger();
            QCoreApplication::processEvents();
            const QStringList moved = guitest::movedControls(us, guitest::controlPlaces(&window));
            QVERIFY2(moved.isEmpty(), qPrintable(moved.join("; ")));
        }
        if (mode.startsWith("cmd")) {
            child<QAbstractButton>(&window, mode.constData())->click();
            // The size itself stays in inches in both systems; the metric text adds the rounded
            // millimetres, 8 × 25.4 = 203.2, shown as 203.
            QCOMPARE(child<QLineEdit>(&window, "txtChosenSize")->text(),
                     QString(metric ? "8 in (203 mm)" : "8"));
        } else if (!mode.isEmpty()) {
            guitest::clickOption(child<QRadioButton>(&window, mode.constData()));
        }
        // A click can change what the page shows, so pending layout work is done before the
        // captions are measured.
        QCoreApplication::processEvents();
        const QStringList clipped = guitest::clippedCaptions(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        // Holds for the rows "steady" and "steady, metric" alone, which save to different names
        // and so do not overwrite each other.
        if (tab == 0 && mode.isEmpty()) {
            const QImage picture = window.grab().toImage();
            // The image counts device pixels and the window logical ones, so a factor of two
            // proves that the scaling really reached the window.
            QCOMPARE(picture.width(), window.width() * 2);
            QVERIFY(picture.save(metric ? QStringLiteral("main-window-metric-scale-2.png")
                                        : QStringLiteral("main-window-scale-2.png")));
        }
    }

    // The Field Layout page at 200 %, its worked example calculated: the window fits, no caption
    // is cut, and the plan with its key and scale bar lies inside its view.
    void fieldLayoutFitsAndClipsNothing_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("US customary") << false;
        QTest::newRow("metric") << true;
    }
    void fieldLayoutFitsAndClipsNothing()
    {
        QFETCH(bool, metric);
        // The metric row must not leave its units to a later window, so the stored choice is
        // dropped before the window is made.
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")).remove(QStringLiteral("units"));
        MainWindow window;
        showWithin(&window);
        QVERIFY(window.width() <= screenRoom.width() && window.height() <= screenRoom.height());
        child<QTabWidget>(&window, "tabSpacing")->setCurrentIndex(4);
        if (metric)
            child<QAction>(&window, "actMetricUnits")->trigger();
        // No field is filled in first: the calculation runs on the values the page opens with.
        child<QAbstractButton>(&window, "cmdLayoutCalculate")->click();
        QCoreApplication::processEvents();
        const QStringList clipped = guitest::clippedCaptions(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        auto* plan = child<FieldPlanView>(&window, "picFieldPlan");
        const FieldPlan::Geometry g = plan->geometry();
        // One swatch for each entry of the key, so the loop below misses none of them.
        QCOMPARE(g.swatches.size(), plan->plan().key().size());
        // An empty rectangle is not contained in another, so a field or scale bar that was never
        // laid out fails here too.
        for (const QRectF& part : QList<QRectF>{g.field, g.scaleBar} + g.swatches)
            QVERIFY(QRectF(plan->rect()).contains(part));
        const QImage picture = plan->grab().toImage();
        QCOMPARE(picture.width(), plan->width() * 2);
        QVERIFY(picture.save(metric ? QStringLiteral("field-plan-metric-scale-2.png")
                                    : QStringLiteral("field-plan-scale-2.png")));
    }

    void soilDialogFitsAndClipsNothing()
    {
        // The callback accepts any soil; the test only shows the dialog and measures it.
        UserSoilDialog dialog(QStringLiteral("Add Soil"), {}, [](const quarnel::UserSoil&) { return true; });
        showWithin(&dialog);
        QVERIFY(dialog.width() <= screenRoom.width() && dialog.height() <= screenRoom.height());
        const QStringList clipped = guitest::clippedCaptions(&dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    void guideFitsAndClipsNothing()
    {
        GuideWindow guide;
        showWithin(&guide);
        QVERIFY(guide.width() <= screenRoom.width() && guide.height() <= screenRoom.height());
        const QStringList clipped = guitest::clippedCaptions(&guide);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    void resultsWindowFitsAndClipsNothing()
    {
        // Declared before the window, so it is destroyed after it. No design is added: the window
        // is measured with a fresh session.
        const quarnel::DesignSession session;
        ResultsWindow output(session);
        showWithin(&output);
        QVERIFY(output.width() <= screenRoom.width() && output.height() <= screenRoom.height());
        const QStringList clipped = guitest::clippedCaptions(&output);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestScaledLayout)
#include "test_scaled_layout.moc"
