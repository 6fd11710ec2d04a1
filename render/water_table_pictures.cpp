// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/water_table_pictures.h"

#include "drainage/design_texts.h"
#include "render/picture_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

using namespace picturekit;

// Paints two pictures of a drained field with QPainter: a cross-section of the steady water table
// between two drains, and the height of a falling water table against time. Both painters first
// copy the US data into the wanted units with inUnits, then take a unit and a font from the
// rectangle, build scales from data to pixels, paint fills before lines and lines before labels,
// and put the painter back as they found it. The cross-section also uses periodicWaterTable for
// the margins beyond the drains, scaleNote for its stretch and drawProfileKey for the key. The
// colours here are shared by the section and its key, so a swatch matches what it names.
const QColor DrainedSoil(201, 170, 125);
// The layer below the drains of a two-layer soil.
const QColor LowerSoil(150, 112, 72);
// Translucent (alpha 150 of 255), so the soil painted beneath shows through as wet soil; it must
// be painted after a soil fill, in the picture and in the key alike.
const QColor SaturatedSoil(60, 125, 205, 150);
const QColor LayerFill(150, 150, 150);
// Laid over LayerFill as a diagonal pattern brush, which leaves the gaps between its lines
// unpainted; without the solid fill first, whatever lies beneath would show there.
const QColor LayerHatch(110, 110, 110);
const QColor WaterTableLine(20, 70, 160);

// The water table repeats from spacing to spacing: the margins beside the two drains show
// the ends of the neighbouring spacings' arcs, one spacing to the left and to the right.
struct PeriodicWaterTable {
    // In the order of the profile's points, lengths in the profile's units and y as height above
    // the drains. The outer two may be empty; own holds the whole profile.
    QPolygonF left, own, right;
};

// Copies the points one spacing to either side and keeps the copies inside xLow to xHigh. With L =
// 50 and a view from -4 to 54, the point at x = 48 reappears at -2 in the left arc and the point
// at x = 3 at 53 in the right one; a point at x = 25 would land at -25 and 75 and is kept in own
// alone.
PeriodicWaterTable periodicWaterTable(const quarnel::SteadyProfile& profile, double xLow, double xHigh)
{
    const double L = profile.spacing;
    PeriodicWaterTable table;
    for (const auto& p : profile.points) {
        if (p.x - L >= xLow)
            table.left << QPointF(p.x - L, p.y);
        table.own << QPointF(p.x, p.y);
        if (p.x + L <= xHigh)
            table.right << QPointF(p.x + L, p.y);
    }
    return table;
}

// "Vertical scale exaggerated 12×" where a foot down is drawn longer than a foot across
// (and the other way round); nothing for a picture drawn about true to scale.
QString scaleNote(double exaggeration)
{
    // One decimal below a factor of 10, none from there on: 2.67 gives "2.7×" and 12.3 gives
    // "12×".
    const auto times = [](double factor) {
        return QString::number(factor, 'f', factor < 10 ? 1 : 0) + QStringLiteral("×");
    };
    if (exaggeration >= 1.05)
        return QStringLiteral("Vertical scale exaggerated %1").arg(times(exaggeration));
    // The lower bound mirrors the upper one, 1 / 1.05 being about 0.952, and the factor is turned
    // over so that the note names a number above 1: 0.5 reads as horizontal 2.0×. The test for
    // more than 0 keeps the division from a zero ratio.
    if (exaggeration > 0 && exaggeration <= 1 / 1.05)
        return QStringLiteral("Horizontal scale exaggerated %1").arg(times(1 / exaggeration));
    return {};
}

// The key in a row along the top of `strip`, right-aligned: a swatch before each name; with
// two layers the layer below the drains as well.
void drawProfileKey(QPainter& painter, const QRectF& strip, double unit, bool twoLayers)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double swatch = metrics.height() * 0.7;
    const double gap = 4 * unit;
    // The order here is the order of the cases in the switch below; a new name needs its case at
    // the same index, and the optional layer stays last because it falls to the default.
    QStringList names{QStringLiteral("Drained soil"), QStringLiteral("Saturated soil"),
                      QStringLiteral("Drains"), QStringLiteral("Impermeable layer")};
    if (twoLayers)
        names << QStringLiteral("Layer below the drains");
    // Sums the full row before drawing, since the start of a right-aligned row depends on its
    // width.
    double width = 0;
    for (const QString& name : names)
        width += swatch + gap + metrics.horizontalAdvance(name) + 3 * gap;
    // The sum counts a space of 3 gaps after the last name too, which is given back here so the
    // text ends at the strip's right edge. A row wider than the strip starts at its left edge and
    // runs over on the right instead of losing its first entries.
    double left = std::max(strip.left(), strip.right() - width + 3 * gap);
    const double middle = strip.center().y();
    for (int i = 0; i < names.size(); ++i) {
        const QRectF box(left, middle - swatch / 2, swatch, swatch);
        painter.setPen(QPen(QColor(60, 60, 60), 0.6 * unit));
        switch (i) {
        case 0:
            painter.setBrush(DrainedSoil);
            painter.drawRect(box);
            break;
        case 1:
            // The soil goes under the translucent water as in the section itself, so the swatch
            // takes the same mixed colour.
            painter.fillRect(box, DrainedSoil);
            painter.setBrush(SaturatedSoil);
            painter.drawRect(box);
            break;
        case 2:
            painter.setBrush(QColor(30, 30, 30));
            painter.drawEllipse(box.center(), swatch / 2.5, swatch / 2.5);
            break;
        case 3:
            painter.fillRect(box, LayerFill);
            painter.setBrush(QBrush(LayerHatch, Qt::BDiagPattern));
            painter.drawRect(box);
            break;
        default:
            painter.fillRect(box, LowerSoil);
            painter.setBrush(SaturatedSoil);
            painter.drawRect(box);
            break;
        }
        painter.setPen(Qt::black);
        // drawText takes the baseline, not the middle of the text; 0.4 of the ascent below the
        // middle line brings the letters about level with the swatch.
        painter.drawText(QPointF(box.right() + gap, middle + metrics.ascent() / 2.5), names[i]);
        left = box.right() + gap + metrics.horizontalAdvance(names[i]) + 3 * gap;
    }
    painter.setBrush(Qt::NoBrush);
}

// The lengths of a picture's data in `units`; a time stays in days.
double lengthFactor(quarnel::UnitSystem units)
{
    return quarnel::fromUs(quarnel::Quantity::Length, units, 1.0);
}

// Works on its own copy, so the caller's data stay in US units. The list names the lengths one by
// one: a new length in the profile must be added to it, or it would be drawn in feet among metres.
// The conductivities are left as they are and converted where their labels are written.
quarnel::SteadyProfile inUnits(quarnel::SteadyProfile profile, quarnel::UnitSystem units)
{
    const double k = lengthFactor(units);
    for (double* value : {&profile.spacing, &profile.eqDepth, &profile.midHeight, &profile.drainDepth,
                          &profile.midDepth, &profile.impDepth})
        *value *= k;
    for (auto& p : profile.points) {
        p.x *= k;
        p.y *= k;
    }
    return profile;
}

// As for the profile, but the points have their y alone scaled: their x is a time in days, as are
// startTime and time, which are therefore missing from the list.
quarnel::Drawdown inUnits(quarnel::Drawdown drawdown, quarnel::UnitSystem units)
{
    const double k = lengthFactor(units);
    for (double* value :
         {&drawdown.initialHeight, &drawdown.finalHeight, &drawdown.eqDepth, &drawdown.spacing,
          &drawdown.drainDepth, &drawdown.initialDepth, &drawdown.finalDepth})
        *value *= k;
    for (auto& p : drawdown.points)
        p.y *= k;
    return drawdown;
}

} // namespace

// Needs at least one point in the profile, since the saturated area is closed from its first and
// last points. Data and scales are both in the target units from the first line on, so later code
// must not mix in values of usProfile. The key's strip is cut from the plot before the scales are
// built, because they take their pixel ends from the plot.
void paintSteadyProfile(QPainter& painter, const QRectF& area, const quarnel::SteadyProfile& usProfile,
                        quarnel::UnitSystem units, int leastFontPixels)
{
    const quarnel::SteadyProfile profile = inUnits(usProfile, units);
    const auto lengthOf = [units](double value) { return length(value, units); };
    // Depths and heights to the hundredth, as the report's tables give them.
    const auto depthOf = [units](double value) {
        return QString::number(value, 'f', 2) + QLatin1Char(' ') + unitText(quarnel::Quantity::Length, units);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = unitOf(area);
    QFont font = pictureFont(unit);
    // Raising the size before the metrics are taken lets the margins and the key's row grow with
    // the larger letters; a least size of 0 leaves the font as it follows the rectangle.
    font.setPixelSize(std::max(font.pixelSize(), leastFontPixels));
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), painter.device());
    // A row for the key above the plot.
    QRectF plot = plotArea(area, metrics, unit);
    const QRectF keyStrip(plot.left(), area.top(), plot.width(), metrics.height() * 1.5);
    plot.setTop(keyStrip.bottom() + unit);
    const double L = profile.spacing;

    double highest = 0;
    for (const auto& p : profile.points)
        highest = std::max(highest, p.y);
    // Heights count up from the drains and depths down from the surface, so depth is drain depth
    // less height. A water table above the ground gives a negative depth and widens the view:
    // drains at 4 and a height of 5 give -1; otherwise the surface at 0 is the top.
    const double shallowest = std::min(0.0, profile.drainDepth - highest);
    // The floor of half a foot, converted like the data, keeps the span above zero even if both
    // depths are 0, so the scale below has a range to divide by.
    const double deepest = std::max({profile.impDepth, profile.drainDepth, 0.5 * lengthFactor(units)});
    const double span = deepest - shallowest;
    // Eight hundredths of a spacing show beyond either drain, the room that the neighbours' arcs
    // fill.
    const Scale x{-0.08 * L, 1.08 * L, plot.left(), plot.right()};
    // Room above for sky and labels, and below for the impermeable layer. With the surface at 0
    // and the layer at 10, the scale runs from -2 to 12.5. The smaller depth belongs to the plot's
    // top, so pixels and depths both grow downwards.
    const Scale depth{shallowest - 0.2 * span, deepest + 0.25 * span, plot.top(), plot.bottom()};

    // The arcs, the outer halves of lines and the drains' circles may cross the plot's edge; the
    // clip cuts them there until it is lifted for the labels.
    painter.setClipRect(plot);
    painter.fillRect(QRectF(plot.topLeft(), QPointF(plot.right(), depth(0))), QColor(226, 239, 251));
    painter.fillRect(QRectF(QPointF(plot.left(), depth(0)), QPointF(plot.right(), depth(profile.impDepth))),
                     DrainedSoil);
    // Painted over the drained soil already laid down to the layer, so the boundary of the two
    // soils lies at drain depth.
    if (profile.twoLayers)
        painter.fillRect(QRectF(QPointF(plot.left(), depth(profile.drainDepth)),
                                QPointF(plot.right(), depth(profile.impDepth))),
                         LowerSoil);
    const QRectF layer(QPointF(plot.left(), depth(profile.impDepth)), plot.bottomRight());
    painter.fillRect(layer, LayerFill);
    painter.fillRect(layer, QBrush(LayerHatch, Qt::BDiagPattern));

    const PeriodicWaterTable table = periodicWaterTable(profile, x.from, x.to);
    const auto toPixels = [&](const QPolygonF& line) {
        QPolygonF pixels;
        for (const QPointF& p : line)
            pixels << QPointF(x(p.x()), depth(profile.drainDepth - p.y()));
        return pixels;
    };
    const QPolygonF left = toPixels(table.left);
    const QPolygonF own = toPixels(table.own);
    const QPolygonF right = toPixels(table.right);
    // One polygon over the three arcs in order from left to right, closed along the top of the
    // impermeable layer. Joining them avoids seams at the drains, where separate translucent
    // shapes could overlap and darken. The last and first points of the joined line give the two
    // lower corners.
    QPolygonF saturated = left + own + right;
    saturated << QPointF(saturated.back().x(), depth(profile.impDepth))
              << QPointF(saturated.front().x(), depth(profile.impDepth));
    painter.setPen(Qt::NoPen);
    painter.setBrush(SaturatedSoil);
    painter.drawPolygon(saturated);
    painter.setBrush(Qt::NoBrush);
    // The neighbours' arcs fainter and thinner, so the design's own spacing stands out.
    QColor faint = WaterTableLine;
    faint.setAlpha(110);
    painter.setPen(QPen(faint, 1.2 * unit));
    // A line needs two points; a neighbour with fewer inside the margin is skipped.
    for (const QPolygonF* neighbour : {&left, &right})
        if (neighbour->size() > 1)
            painter.drawPolyline(*neighbour);
    painter.setPen(QPen(WaterTableLine, 2.0 * unit));
    painter.drawPolyline(own);

    painter.setPen(QPen(QColor(40, 40, 40), 0.8 * unit, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), depth(profile.drainDepth)),
                     QPointF(plot.right(), depth(profile.drainDepth)));
    painter.setPen(QPen(QColor(70, 110, 40), 1.6 * unit));
    painter.drawLine(QPointF(plot.left(), depth(0)), QPointF(plot.right(), depth(0)));
    painter.setPen(QPen(Qt::black, 0.8 * unit));
    painter.setBrush(QColor(30, 30, 30));
    for (double at : {0.0, L})
        painter.drawEllipse(QPointF(x(at), depth(profile.drainDepth)), 4 * unit, 4 * unit);
    // Labels may reach beyond the plot, and the key, the dimension line and the axis texts lie
    // outside it, so they need the clip off.
    painter.setClipping(false);

    painter.setPen(Qt::black);
    drawLabel(painter, QStringLiteral("Ground surface"), QPointF(plot.left() + 3 * unit, depth(0) - unit),
              Qt::AlignLeft | Qt::AlignBottom, unit);
    drawLabel(painter,
              QStringLiteral("Water table midway: %1 deep, m = %2 above the drains")
                  .arg(depthOf(profile.drainDepth - profile.midHeight), depthOf(profile.midHeight)),
              QPointF(x(L / 2), depth(profile.drainDepth - profile.midHeight) - 2 * unit),
              Qt::AlignHCenter | Qt::AlignBottom, unit);
    // Starts 7 units right of the drain's centre, clear of its circle of radius 4.
    drawLabel(painter, QStringLiteral("Drains %1 deep").arg(depthOf(profile.drainDepth)),
              QPointF(x(0) + 7 * unit, depth(profile.drainDepth) + 2 * unit), Qt::AlignLeft | Qt::AlignTop,
              unit);
    drawLabel(painter, QStringLiteral("Impermeable layer %1 deep").arg(depthOf(profile.impDepth)),
              QPointF(plot.left() + 3 * unit, depth(profile.impDepth) + 2 * unit),
              Qt::AlignLeft | Qt::AlignTop, unit);
    if (profile.twoLayers) {
        const auto conductivity = [units](double feetPerDay) {
            return num(quarnel::fromUs(quarnel::Quantity::Conductivity, units, feetPerDay)) +
                   QLatin1Char(' ') + unitText(quarnel::Quantity::Conductivity, units);
        };
        // The two conductivities sit either side of the drain line, each in the soil it belongs
        // to.
        const double atRight = plot.right() - 3 * unit;
        drawLabel(painter, QStringLiteral("Kt = %1").arg(conductivity(profile.hydCon)),
                  QPointF(atRight, depth(profile.drainDepth) - 2 * unit), Qt::AlignRight | Qt::AlignBottom,
                  unit);
        drawLabel(painter, QStringLiteral("Kb = %1").arg(conductivity(profile.hydConBelow)),
                  QPointF(atRight, depth(profile.drainDepth) + 2 * unit), Qt::AlignRight | Qt::AlignTop,
                  unit);
    }
    // Pixels per foot (or metre) down against pixels per foot across.
    const double exaggeration = (plot.height() / (depth.to - depth.from)) / (plot.width() / (x.to - x.from));
    const QString note = scaleNote(exaggeration);
    if (!note.isEmpty())
        drawLabel(painter, note, QPointF(plot.right() - 3 * unit, plot.bottom() - 2 * unit),
                  Qt::AlignRight | Qt::AlignBottom, unit);
    drawProfileKey(painter, keyStrip, unit, profile.twoLayers);

    // The spacing as a dimension line between the drains, under the picture.
    const double lineY = plot.bottom() + 5 * unit + metrics.height() / 2;
    painter.setPen(QPen(QColor(40, 40, 40), 0.8 * unit));
    painter.drawLine(QPointF(x(0), lineY), QPointF(x(L), lineY));
    drawArrowHead(painter, QPointF(x(0), lineY), -1, unit);
    drawArrowHead(painter, QPointF(x(L), lineY), 1, unit);
    drawLabel(painter, QStringLiteral("Spacing L = %1").arg(lengthOf(L)), QPointF(x(L / 2), lineY),
              Qt::AlignHCenter | Qt::AlignVCenter, unit);

    painter.setPen(QPen(QColor(60, 60, 60), 0.8 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    for (double v : ticks(depth.from, depth.to, 6)) {
        // The scale starts above the ground, where a depth below the surface would be negative, so
        // those ticks are left out.
        if (v < 0.0)
            continue;
        const double py = depth(v);
        painter.drawLine(QPointF(plot.left() - 3 * unit, py), QPointF(plot.left(), py));
        const QString label = num(v);
        painter.drawText(
            QPointF(plot.left() - 5 * unit - metrics.horizontalAdvance(label), py + metrics.ascent() / 2.5),
            label);
    }
    // Room is kept for a label as wide as "0000.0" rather than for the labels drawn, so the title
    // stays put when the numbers change in length.
    drawRotatedTitle(
        painter,
        QStringLiteral("Depth below the surface (%1)").arg(unitText(quarnel::Quantity::Length, units)),
        QPointF(plot.left() - 8 * unit - metrics.horizontalAdvance(QStringLiteral("0000.0")) -
                    metrics.height() / 2,
                plot.center().y()));
    painter.restore();
}

// Needs at least one point in the drawdown, since the filled area and the two end dots use the
// curve's first and last points. The scales are settled from the whole data before anything is
// drawn.
void paintDrawdown(QPainter& painter, const QRectF& area, const quarnel::Drawdown& usDrawdown,
                   quarnel::UnitSystem units, int leastFontPixels)
{
    const quarnel::Drawdown drawdown = inUnits(usDrawdown, units);
    // Depths and heights to the hundredth, as the report's tables give them.
    const auto depthOf = [units](double value) {
        return QString::number(value, 'f', 2) + QLatin1Char(' ') + unitText(quarnel::Quantity::Length, units);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = unitOf(area);
    QFont font = pictureFont(unit);
    font.setPixelSize(std::max(font.pixelSize(), leastFontPixels));
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF plot = plotArea(area, metrics, unit);

    // Zero is among the candidates for both axes, so the start of time and the drains' level lie
    // in view whatever the data; a water table falling below the drains gives a negative hLow and
    // moves their line up from the bottom.
    double tLow = std::min({0.0, drawdown.startTime, drawdown.time});
    double tHigh = std::max({0.0, drawdown.startTime, drawdown.time});
    double hLow = std::min({0.0, drawdown.initialHeight, drawdown.finalHeight});
    double hHigh = std::max({0.0, drawdown.initialHeight, drawdown.finalHeight});
    for (const auto& p : drawdown.points) {
        hLow = std::min(hLow, p.y);
        hHigh = std::max(hHigh, p.y);
    }
    // Equal ends would leave a scale of no width to divide by; a range of 1 stands in, for times
    // and heights alike.
    if (tHigh == tLow)
        tHigh = tLow + 1;
    if (hHigh == hLow)
        hHigh = hLow + 1;
    const Scale x{tLow, tLow + (tHigh - tLow) * 1.08, plot.left(), plot.right()};
    // The larger value belongs to the plot's top, as heights grow upwards while pixels grow
    // downwards. Heights from 0 to 4 give a scale from 0 to 5, the extra quarter being room for
    // the labels; times from 0 to 2 end at 2.16.
    const Scale y{hLow, hHigh + (hHigh - hLow) * 0.25, plot.bottom(), plot.top()};

    painter.fillRect(plot, QColor(250, 250, 246));
    drawAxes(painter, plot, x, y, QStringLiteral("Time (days)"),
             QStringLiteral("Height above the drains (%1)").arg(unitText(quarnel::Quantity::Length, units)),
             unit);

    painter.setClipRect(plot);
    QPolygonF curve;
    for (const auto& p : drawdown.points)
        curve << QPointF(x(p.x), y(p.y));
    // The curve itself is kept for the line drawn later; this copy is closed down to the drains'
    // level, not to the plot's bottom.
    QPolygonF under = curve;
    under << QPointF(curve.back().x(), y(0)) << QPointF(curve.front().x(), y(0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 125, 205, 70));
    painter.drawPolygon(under);

    painter.setPen(QPen(QColor(40, 40, 40), 1.2 * unit));
    painter.drawLine(QPointF(plot.left(), y(0)), QPointF(plot.right(), y(0)));
    painter.setPen(QPen(QColor(120, 120, 120), 0.8 * unit, Qt::DashLine));
    for (double h : {drawdown.initialHeight, drawdown.finalHeight})
        painter.drawLine(QPointF(plot.left(), y(h)), QPointF(plot.right(), y(h)));
    painter.drawLine(QPointF(x(drawdown.time), plot.top()), QPointF(x(drawdown.time), plot.bottom()));

    // Drawn after the fill and the dashed guides so that the curve and its end dots lie on top of
    // them.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 70, 160), 2.2 * unit));
    painter.drawPolyline(curve);
    painter.setBrush(QColor(20, 70, 160));
    painter.drawEllipse(curve.front(), 2.5 * unit, 2.5 * unit);
    painter.drawEllipse(curve.back(), 2.5 * unit, 2.5 * unit);
    painter.setClipping(false);

    painter.setPen(Qt::black);
    const double right = plot.right() - 3 * unit;
    drawLabel(painter,
              QStringLiteral("Start: %1 deep, m0 = %2")
                  .arg(depthOf(drawdown.initialDepth), depthOf(drawdown.initialHeight)),
              QPointF(right, y(drawdown.initialHeight) - unit), Qt::AlignRight | Qt::AlignBottom, unit);
    // Hangs below its guide while the start's label stands above its own, so with the start the
    // higher of the two they keep apart even when the heights are close.
    drawLabel(painter,
              QStringLiteral("End: %1 deep, m = %2")
                  .arg(depthOf(drawdown.finalDepth), depthOf(drawdown.finalHeight)),
              QPointF(right, y(drawdown.finalHeight) + unit), Qt::AlignRight | Qt::AlignTop, unit);
    drawLabel(painter, QStringLiteral("Drains %1 deep").arg(depthOf(drawdown.drainDepth)),
              QPointF(plot.left() + 3 * unit, y(0) - unit), Qt::AlignLeft | Qt::AlignBottom, unit);
    drawLabel(painter,
              QStringLiteral("t = %1").arg(
                  QString::fromStdString(quarnel::daysText(num(drawdown.time).toStdString()))),
              QPointF(x(drawdown.time), plot.top() + 2 * unit), Qt::AlignHCenter | Qt::AlignTop, unit);
    painter.restore();
}
