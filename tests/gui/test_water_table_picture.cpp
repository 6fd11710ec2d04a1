// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The steady water-table picture as drawn, recorded by a paint device of the test's own: its
// key, the note on an exaggerated scale against the scales the drawing really uses, and the
// neighbouring spacings' arcs fainter than the design's own.
#include "drainage/steady.h"
#include "drainage/water_table.h"
#include "render/water_table_pictures.h"
#include "support/recording_device.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

namespace {

using testsupport::RecordingDevice;
using testsupport::RecordingEngine;
using testsupport::Stroke;

quarnel::SteadyProfile profileOf(const quarnel::SteadyBoxes& boxes)
{
    quarnel::SteadyDesign design{boxes, quarnel::SteadyMode::Spacing, {}};
    design.result = quarnel::steadyCalculate(design.mode, boxes);
    return quarnel::steadyProfile(design);
}

const QColor WaterTableLine(20, 70, 160);
const QColor GroundLine(70, 110, 40);

} // namespace

class TestWaterTablePicture : public QObject {
    Q_OBJECT

    RecordingEngine& draw(RecordingDevice& device, const quarnel::SteadyProfile& profile)
    {
        QPainter painter(&device);
        paintSteadyProfile(painter, QRectF(0, 0, 800, 500), profile);
        return device.engine;
    }

  private slots:
    void keyNamesWhatThePictureShows()
    {
        RecordingDevice device;
        const QStringList texts = draw(device, profileOf({"4", "6", "1", "3", "0.375", "80"})).texts;
        for (const char* name : {"Drained soil", "Saturated soil", "Drains", "Impermeable layer"})
            QVERIFY2(texts.contains(name), qPrintable(name + (" not in " + texts.join(" | "))));
    }

    // The note's factor is pixels per foot down over pixels per foot across, as drawn: across
    // from the design's own arc (drain to drain), down from the ground line to the drains'.
    void scaleNoteTellsTheExaggeration_data()
    {
        QTest::addColumn<QString>("spacingBox"); // a coefficient giving a wide or a narrow spacing
        QTest::addColumn<QString>("kind");
        QTest::newRow("87 ft apart") << "0.375"
                                     << "Vertical";
        // q = 40 in/day: drains a few feet apart, drawn across larger than down.
        QTest::newRow("a few feet apart") << "40"
                                          << "Horizontal";
    }
    void scaleNoteTellsTheExaggeration()
    {
        QFETCH(QString, spacingBox);
        QFETCH(QString, kind);
        const quarnel::SteadyProfile profile =
            profileOf({"4", "6", "1", "3", spacingBox.toStdString(), "80"});
        RecordingDevice device;
        const RecordingEngine& drawn = draw(device, profile);
        const QRegularExpression note(kind + " scale exaggerated ([0-9.]+)×");
        QString said;
        for (const QString& text : drawn.texts)
            if (note.match(text).hasMatch())
                said = note.match(text).captured(1);
        QVERIFY2(!said.isEmpty(), qPrintable(drawn.texts.join(" | ")));

        double across = 0;
        for (const Stroke& stroke : drawn.polylines)
            if (stroke.pen.color() == WaterTableLine)
                across = (stroke.points.last().x() - stroke.points.first().x()) / profile.spacing;
        double ground = -1;
        double drains = -1;
        for (const Stroke& stroke : drawn.lines) {
            if (stroke.pen.color() == GroundLine)
                ground = stroke.points.first().y();
            if (stroke.pen.style() == Qt::DashLine && stroke.points.first().y() == stroke.points.last().y() &&
                std::fabs(stroke.points.last().x() - stroke.points.first().x()) > 100)
                drains = stroke.points.first().y();
        }
        QVERIFY(across > 0 && ground >= 0 && drains > ground);
        const double down = (drains - ground) / profile.drainDepth;
        const double factor = kind == "Vertical" ? down / across : across / down;
        const double shown = said.toDouble();
        // One decimal under 10, whole numbers above.
        QVERIFY2(std::fabs(shown - factor) <= (shown < 10 ? 0.05 : 0.5) + 1e-9,
                 qPrintable(QString("%1 said, %2 drawn").arg(said).arg(factor)));
    }

    // Two layers: the key names the layer below the drains and the picture labels both
    // conductivities, in the picture's units; one layer shows neither.
    void twoLayersAreDrawnAndNamed()
    {
        quarnel::SteadyBoxes boxes{"4", "8", "1", "1.5", "0.375", "80"};
        RecordingDevice one;
        const QStringList plain = draw(one, profileOf(boxes)).texts;
        boxes.twoLayers = true;
        boxes.hydConBelow = "0.5";
        const quarnel::SteadyProfile layered = profileOf(boxes);
        RecordingDevice two;
        const QStringList named = draw(two, layered).texts;
        for (const char* text : {"Layer below the drains", "Kt = 1.5 ft/day", "Kb = 0.5 ft/day"}) {
            QVERIFY2(named.contains(text), qPrintable(text + (" not in " + named.join(" | "))));
            QVERIFY(!plain.contains(text));
        }
        RecordingDevice metric;
        QPainter painter(&metric);
        paintSteadyProfile(painter, QRectF(0, 0, 800, 500), layered, quarnel::UnitSystem::Metric);
        painter.end();
        // 0.5 ft/day = 0.1524 m/day, 1.5 ft/day = 0.4572 m/day.
        QVERIFY2(metric.engine.texts.contains("Kb = 0.1524 m/day"),
                 qPrintable(metric.engine.texts.join(" | ")));
        QVERIFY(metric.engine.texts.contains("Kt = 0.4572 m/day"));
    }

    void neighbouringArcsAreFainter()
    {
        const quarnel::SteadyProfile profile = profileOf({"4", "6", "1", "3", "0.375", "80"});
        RecordingDevice device;
        const RecordingEngine& drawn = draw(device, profile);
        QList<Stroke> arcs;
        for (const Stroke& stroke : drawn.polylines)
            if (stroke.pen.color().rgb() == WaterTableLine.rgb())
                arcs << stroke;
        QCOMPARE(arcs.size(), 3);
        const auto own = std::max_element(arcs.begin(), arcs.end(), [](const Stroke& a, const Stroke& b) {
            return a.points.boundingRect().width() < b.points.boundingRect().width();
        });
        QCOMPARE(own->pen.color().alpha(), 255);
        const QRectF ownSpan = own->points.boundingRect();
        int left = 0;
        int right = 0;
        for (auto arc = arcs.begin(); arc != arcs.end(); ++arc) {
            if (arc == own)
                continue;
            QVERIFY(arc->pen.color().alpha() < 160);
            QVERIFY(arc->pen.widthF() < own->pen.widthF());
            const QRectF span = arc->points.boundingRect();
            left += span.right() <= ownSpan.left() + 1e-9;
            right += span.left() >= ownSpan.right() - 1e-9;
        }
        QCOMPARE(left, 1);
        QCOMPARE(right, 1);
    }
};

QTEST_MAIN(TestWaterTablePicture)
#include "test_water_table_picture.moc"
