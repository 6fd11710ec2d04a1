// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures in metric as drawn: the water-table pictures' depths, heights, spacing and axis
// titles in m (the same picture, to the same scale, as in US units), the sweep chart's axis
// titles and legend heading, and the capacity chart's hectares and sizes "8 in (203 mm)"; the
// US pictures as they were.
#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "drainage/water_table.h"
#include "render/capacity_chart.h"
#include "render/sweep_chart.h"
#include "render/water_table_pictures.h"
#include "results/pipe_report.h"
#include "results/sweep_result.h"
#include "support/recording_device.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtTest>

using namespace quarnel;
using testsupport::RecordingDevice;
using testsupport::RecordingEngine;
using testsupport::Stroke;

namespace {

const QColor WaterTableLine(20, 70, 160);

// The start values' designs: drains 4 ft (1.2192 m) deep, the layer at 6 ft (1.8288 m), the
// water table midway at 1 ft (0.3048 m), 3 ft (0.9144 m) above the drains; the transient one
// from 1 to 2 ft (0.3048 to 0.6096 m) deep.
SteadyProfile startProfile()
{
    const SteadyBoxes boxes{"4", "6", "1", "3", "0.375", "80"};
    SteadyDesign design{boxes, SteadyMode::Spacing, {}};
    design.result = steadyCalculate(design.mode, boxes);
    return steadyProfile(design);
}

Drawdown startDrawdown()
{
    const TransientBoxes boxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
    TransientDesign design{boxes, TransientMode::Spacing, WaterTableShape::Elliptic, {}};
    design.result = transientCalculate(design.mode, design.shape, boxes);
    return transientDrawdown(design);
}

QStringList steadyTexts(RecordingDevice& device, UnitSystem units)
{
    QPainter painter(&device);
    paintSteadyProfile(painter, QRectF(0, 0, 800, 500), startProfile(), units);
    painter.end();
    return device.engine.texts;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

void verifyHas(const QStringList& texts, const QString& expected)
{
    QVERIFY2(texts.contains(expected), qPrintable(expected + " not in " + texts.join(" | ")));
}

// The drawn points of the design's own water-table arc.
QPolygonF ownArc(const RecordingEngine& drawn)
{
    QPolygonF widest;
    for (const Stroke& stroke : drawn.polylines)
        if (stroke.pen.color().rgb() == WaterTableLine.rgb() &&
            stroke.points.boundingRect().width() > widest.boundingRect().width())
            widest = stroke.points;
    return widest;
}

} // namespace

class TestMetricPictures : public QObject {
    Q_OBJECT

  private slots:
    void theSteadyPictureSaysMetres()
    {
        const SteadyProfile profile = startProfile();
        RecordingDevice device;
        const QStringList texts = steadyTexts(device, UnitSystem::Metric);
        // Depths and heights to the hundredth, as the report's tables give them.
        verifyHas(texts, "Depth below the surface (m)");
        verifyHas(texts, "Drains 1.22 m deep");
        verifyHas(texts, "Impermeable layer 1.83 m deep");
        verifyHas(texts, "Water table midway: 0.30 m deep, m = 0.91 m above the drains");
        verifyHas(texts, "Spacing L = " + QString::number(profile.spacing * 0.3048, 'g', 4) + " m");
        // The depth scale in metres: 0.5 m ticks down to the layer, none in feet.
        for (const char* tick : {"0", "0.5", "1", "1.5"})
            verifyHas(texts, tick);
        QVERIFY2(!texts.join(' ').contains(" ft"), qPrintable(texts.join(" | ")));

        RecordingDevice us;
        const QStringList usTexts = steadyTexts(us, UnitSystem::Us);
        verifyHas(usTexts, "Depth below the surface (ft)");
        verifyHas(usTexts, "Drains 4.00 ft deep");
        verifyHas(usTexts, "Impermeable layer 6.00 ft deep");
        verifyHas(usTexts, "Spacing L = " + QString::number(profile.spacing, 'g', 4) + " ft");
    }

    // Every length in metres, the scales follow: the drawing itself does not move.
    void theSteadyPictureIsTheSameDrawing()
    {
        RecordingDevice metric;
        steadyTexts(metric, UnitSystem::Metric);
        RecordingDevice us;
        steadyTexts(us, UnitSystem::Us);
        const QPolygonF metricArc = ownArc(metric.engine);
        const QPolygonF usArc = ownArc(us.engine);
        QVERIFY(usArc.size() > 10);
        QCOMPARE(metricArc.size(), usArc.size());
        for (qsizetype i = 0; i < usArc.size(); ++i)
            QVERIFY(QLineF(metricArc[i], usArc[i]).length() < 1e-6);
        const auto note = [](const QStringList& texts) {
            for (const QString& t : texts)
                if (t.contains("scale exaggerated"))
                    return t;
            return QString();
        };
        QVERIFY(!note(us.engine.texts).isEmpty());
        QCOMPARE(note(metric.engine.texts), note(us.engine.texts));
    }

    void theDrawdownSaysMetres()
    {
        const Drawdown drawdown = startDrawdown();
        RecordingDevice device;
        QPainter painter(&device);
        paintDrawdown(painter, QRectF(0, 0, 800, 500), drawdown, UnitSystem::Metric);
        painter.end();
        const QStringList& texts = device.engine.texts;
        verifyHas(texts, "Height above the drains (m)");
        verifyHas(texts, "Time (days)");
        verifyHas(texts, "Start: 0.30 m deep, m0 = 0.91 m");
        verifyHas(texts, "End: 0.61 m deep, m = 0.61 m");
        verifyHas(texts, "Drains 1.22 m deep");
        // One day, not "1 days".
        QCOMPARE(drawdown.time, 1.0);
        verifyHas(texts, "t = 1 day");
    }

    void theSweepChartTitlesItsAxesInTheSweepsUnits()
    {
        const SweepResult sweep = steadySweep(
            SteadyRangeBoxes{"1.8288", "0.3048", "0.9144", "6.35", "19.05", "3.175", UnitSystem::Metric});
        const SweepChart chart(sweep.curves, text(seriesTitle(sweep.kind, sweep.units)), sweep.units);
        QCOMPARE(chart.depthAxis().title, QString("Depth (m)"));
        QCOMPARE(chart.spacingAxis().title, QString("Spacing (m)"));
        // The depths in m: from 0.4048 to 1.7048 m.
        QVERIFY(chart.depthAxis().min <= 0.4048 && chart.depthAxis().max >= 1.7048 &&
                chart.depthAxis().max < 2.5);
        const SweepChart::Layout layout = chart.layout(QRectF(0, 0, 800, 500));
        QVERIFY(!layout.legend.isEmpty());
        QCOMPARE(layout.legend.front().text, QString("Drainage coefficient (mm/day):"));
        QCOMPARE(layout.legend[1].text, QString("6.35"));

        const SweepChart us(sweep.curves, text(seriesTitle(SweepKind::Steady)));
        QCOMPARE(us.depthAxis().title, QString("Depth (ft)"));
        QCOMPARE(us.spacingAxis().title, QString("Spacing (ft)"));
        QCOMPARE(SweepChart().depthAxis().title, QString("Depth (ft)"));
    }

    // Every curve's area in ha is its acres × 0.40468564224, the design's 8 ha as typed.
    void theCapacityChartDrawsHectaresAndMillimetres()
    {
        PipeBoxes boxes;
        boxes.dCoeff = "10";
        boxes.area = "8";
        boxes.grade = "0.2";
        boxes.units = UnitSystem::Metric;
        const PipeInputs inputs = readPipeBoxes(boxes);
        const CapacityFigure figure = capacityFigure({inputs, sizePipe(inputs)});
        QCOMPARE(int(figure.units), int(UnitSystem::Metric));
        const CapacityChart chart(figure);
        QCOMPARE(chart.labels(),
                 (QStringList{"3 in (76 mm)", "4 in (102 mm)", "5 in (127 mm)", "6 in (152 mm)",
                              "8 in (203 mm)", "10 in (254 mm)", "12 in (305 mm)"}));
        QCOMPARE(chart.areaAxis().title, QString("Area drained (ha)"));
        QCOMPARE(chart.gradeAxis().title, QString("Grade (%)"));
        QVERIFY(std::fabs(chart.design()->y() - 8) < 1e-9);
        QCOMPARE(chart.design()->x(), 0.2);
        for (qsizetype k = 0; k < chart.curves().size(); ++k)
            QCOMPARE(chart.curves()[k].last().y(),
                     figure.curves[std::size_t(k)].points.back().acres * 0.40468564224);
        QVERIFY2(chart.title().startsWith("Hectares drained at 10 mm/day by corrugated plastic pipe"),
                 qPrintable(chart.title()));

        RecordingDevice device;
        QPainter painter(&device);
        chart.paint(painter, QRectF(0, 0, 800, 500));
        painter.end();
        const QString drawn = device.engine.texts.join(" | ");
        // Q = 0.010 m/day × 80,000 m² = 9.26 L/s (0.327 ft³/s) on 0.2 % with n = 0.015 needs
        // D = (Q·n / (1.486·√S·(π/4)·4^(−2/3)))^(3/8) = 0.583 ft, 7.0 in: the 8 in pipe.
        QVERIFY2(drawn.contains("8 ha on 0.2 %: 8 in (203 mm)"), qPrintable(drawn));
        QVERIFY2(drawn.contains("Area drained (ha)") && !drawn.contains("acres"), qPrintable(drawn));

        CapacityFigure usFigure = figure;
        usFigure.units = UnitSystem::Us;
        const CapacityChart us(usFigure);
        QCOMPARE(us.labels().front(), QString("3 in"));
        QCOMPARE(us.areaAxis().title, QString("Area drained (acres)"));
        QVERIFY(us.title().startsWith("Acres drained at"));
    }
};

QTEST_MAIN(TestMetricPictures)
#include "test_metric_pictures.moc"
