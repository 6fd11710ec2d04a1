// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charts of the windows: their texts stay the window's text size however large the window
// is made (on a page they grow with the area, as before), the sweep chart's legend stands on
// one row or in one column, never with entries left alone on a row of their own, and the
// capacity chart's title wraps rather than run off a narrow chart.
#include "drainage/pipe_sizing.h"
#include "gui/window_test.h"
#include "render/capacity_chart.h"
#include "render/sweep_chart.h"
#include "results/pipe_report.h"
#include "ui/capacity_chart_view.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <set>

using guitest::child;
using SweepLayout = SweepChart::Layout;

namespace {

// `count` curves of straight lines, labelled " .25", " .375"... as a steady sweep labels them.
quarnel::CurveData curves(int count)
{
    quarnel::CurveData data;
    data.points = 3;
    data.depths = {2, 3, 4};
    for (int k = 0; k < count; ++k) {
        for (float depth : data.depths)
            data.spacings.push_back(20 + 10 * depth + float(k));
        data.labels.push_back(" ." + std::to_string(250 + 125 * k).substr(0, 3));
    }
    data.minDepth = 2;
    data.maxDepth = 4;
    data.minSpacing = 40;
    data.maxSpacing = 60 + float(count);
    return data;
}

const QString Series = QStringLiteral("Drainage coefficient (in/day)");

// The entries of the curves, without the heading and the count of those left out.
QList<SweepLayout::Entry> curveEntries(const SweepLayout& layout)
{
    QList<SweepLayout::Entry> entries;
    for (const SweepLayout::Entry& entry : layout.legend)
        if (entry.curve >= 0)
            entries << entry;
    return entries;
}

quarnel::CapacityFigure capacityFigure()
{
    quarnel::PipeBoxes boxes;
    boxes.dCoeff = "0.375";
    boxes.area = "20";
    boxes.grade = "0.2";
    const quarnel::PipeInputs inputs = quarnel::readPipeBoxes(boxes);
    return quarnel::capacityFigure({inputs, quarnel::sizePipe(inputs)});
}

} // namespace

class TestChartText : public guitest::WindowTest {
    Q_OBJECT

  private slots:
    void theWindowsTextsKeepTheirSize_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("small") << QSizeF(320, 240);
        QTest::newRow("the results window's") << QSizeF(390, 380);
        QTest::newRow("large") << QSizeF(1600, 1200);
    }
    void theWindowsTextsKeepTheirSize()
    {
        QFETCH(QSizeF, size);
        SweepChart chart(curves(5), Series);
        chart.setFixedText(13);
        const SweepLayout fixed = chart.layout(QRectF(QPointF(), size));
        QCOMPARE(fixed.font.pixelSize(), 13);
        QCOMPARE(fixed.unit, 1.0);
        CapacityChart capacity(capacityFigure());
        capacity.setFixedText(13);
        QCOMPARE(capacity.font(QRectF(QPointF(), size)).pixelSize(), 13);

        // On a page the texts grow with the area: 11 px at 375 px across (the smaller side),
        // 10 px for the capacity chart at 300 px high or 480 px across.
        const SweepLayout scaled = SweepChart(curves(5), Series).layout(QRectF(QPointF(), size));
        const double unit = std::min(size.width(), size.height()) / 375.0;
        QCOMPARE(scaled.font.pixelSize(), int(std::lround(11 * unit)));
        const double capacityUnit = std::min(size.width() / 1.6, size.height()) / 300.0;
        QCOMPARE(CapacityChart(capacityFigure()).font(QRectF(QPointF(), size)).pixelSize(),
                 int(std::lround(10 * capacityUnit)));
    }

    // Every count of curves at every width: the entries share one row, or one column; the
    // heading leads; nothing stands outside the chart.
    void theLegendStandsOnOneRowOrOneColumn()
    {
        for (int count : {1, 2, 3, 5, 7, 9, 12, 40})
            for (double width : {260.0, 320.0, 390.0, 520.0, 800.0, 1200.0}) {
                const QString row = QString("%1 curves, %2 px").arg(count).arg(width);
                SweepChart chart(curves(count), Series);
                chart.setFixedText(13);
                const QRectF area(0, 0, width, 380);
                const SweepLayout layout = chart.layout(area);
                QVERIFY2(!layout.legend.isEmpty(), qPrintable(row));
                QCOMPARE(layout.legend.first().text, Series + ':');
                const QList<SweepLayout::Entry> entries = curveEntries(layout);
                std::set<double> lines;
                std::set<double> columns;
                for (const SweepLayout::Entry& entry : entries) {
                    lines.insert(entry.textAt.y());
                    columns.insert(entry.sample.left());
                }
                const QFontMetricsF metrics(layout.font);
                for (const SweepLayout::Entry& entry : layout.legend)
                    QVERIFY2(entry.textAt.x() >= area.left() &&
                                 entry.textAt.x() + metrics.horizontalAdvance(entry.text) <= area.right() &&
                                 entry.textAt.y() <= area.bottom(),
                             qPrintable(row + ": " + entry.text));
                switch (layout.legendShape) {
                case SweepLayout::Legend::Row:
                case SweepLayout::Legend::HeadedRow:
                    QCOMPARE(entries.size(), count);
                    QVERIFY2(lines.size() == 1, qPrintable(row));
                    // The row lies under the plot.
                    QVERIFY2(*lines.begin() > layout.plot.bottom(), qPrintable(row));
                    break;
                case SweepLayout::Legend::Column: {
                    QVERIFY2(columns.size() == 1, qPrintable(row));
                    QVERIFY2(*columns.begin() > layout.plot.right(), qPrintable(row));
                    // Those that do not fit are counted on the column's last line.
                    if (entries.size() < count)
                        QCOMPARE(layout.legend.last().text, QString("+%1 more").arg(count - entries.size()));
                    else
                        QCOMPARE(layout.legend.last().curve, count - 1);
                    break;
                }
                case SweepLayout::Legend::None:
                    QFAIL(qPrintable(row + ": no legend"));
                }
            }
    }

    // The five coefficients of the start range: on a row of their own under the heading in
    // the results window's chart, on one row with it where the chart is wide; forty in a
    // column beside the plot, the most that fit and a count of the rest.
    void theLegendsShapeFollowsItsRoom_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("shape");
        QTest::newRow("five, narrow") << 5 << 390.0 << int(SweepLayout::Legend::HeadedRow);
        QTest::newRow("five, wide") << 5 << 1200.0 << int(SweepLayout::Legend::Row);
        QTest::newRow("forty") << 40 << 390.0 << int(SweepLayout::Legend::Column);
    }
    void theLegendsShapeFollowsItsRoom()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(int, shape);
        SweepChart chart(curves(count), Series);
        chart.setFixedText(13);
        const SweepLayout layout = chart.layout(QRectF(0, 0, width, 380));
        QCOMPARE(int(layout.legendShape), shape);
    }

    // The results window's chart, and the same window made larger: the same text size, the
    // window's own.
    void theResultsChartKeepsTheWindowsTextSize()
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculateRange"), Qt::LeftButton);
        ResultsWindow* results = window->resultsWindow();
        QVERIFY(results && QTest::qWaitForWindowExposed(results));
        auto* view = child<SweepChartView>(results, "Chart1");
        const int text = QFontInfo(view->font()).pixelSize();
        const SweepLayout before = view->chart().layout(QRectF(view->rect()), view);
        QCOMPARE(before.font.pixelSize(), text);
        results->resize(results->size() * 2);
        QTRY_VERIFY(view->width() > before.area.width() * 1.5);
        const SweepLayout after = view->chart().layout(QRectF(view->rect()), view);
        QCOMPARE(after.font.pixelSize(), text);
        QVERIFY(after.plot.width() > before.plot.width() * 1.5);
        // The axes carry their unit.
        QCOMPARE(view->depthAxis().title, QString("Depth (ft)"));
        QCOMPARE(view->spacingAxis().title, QString("Spacing (ft)"));
    }

    void thePipeTabsChartKeepsTheWindowsTextSize()
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(3);
        QTest::mouseClick(child<QPushButton>(window, "cmdPipeCalculate"), Qt::LeftButton);
        auto* view = child<CapacityChartView>(window, "picCapacityChart");
        QVERIFY(!view->chart().isEmpty());
        const int text = QFontInfo(view->font()).pixelSize();
        QCOMPARE(view->chart().font(QRectF(view->rect())).pixelSize(), text);
        QCOMPARE(view->chart().font(QRectF(0, 0, 3000, 2000)).pixelSize(), text);
        QCOMPARE(view->chart().gradeAxis().title, QString("Grade (%)"));
        QCOMPARE(view->chart().areaAxis().title, QString("Area drained (acres)"));
    }

    // "Acres drained at 0.375 in/day by corrugated plastic pipe flowing full" is wider than a
    // chart 260 px across: it takes two lines there, and the plot starts lower.
    void theCapacityTitleWrapsOnANarrowChart()
    {
        CapacityChart chart(capacityFigure());
        chart.setFixedText(13);
        const QFontMetricsF metrics(chart.font(QRectF(0, 0, 260, 300)));
        QVERIFY(metrics.horizontalAdvance(chart.title()) > 260);
        const QRectF narrow = chart.plotArea(QRectF(0, 0, 260, 300));
        const QRectF wide = chart.plotArea(QRectF(0, 0, 1200, 300));
        QVERIFY(wide.top() >= metrics.height());
        QVERIFY2(narrow.top() >= wide.top() + metrics.height() * 0.9,
                 qPrintable(QString("%1 against %2").arg(narrow.top()).arg(wide.top())));
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestChartText)
#include "test_chart_text.moc"
