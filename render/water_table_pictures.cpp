// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/water_table_pictures.h"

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

// The water table repeats from spacing to spacing: the margins beside the two drains show
// the neighbouring spacings' ends.
QPolygonF periodicWaterTable(const quarnel::SteadyProfile& profile, double xLow, double xHigh)
{
    const double L = profile.spacing;
    QPolygonF line;
    for (const auto& p : profile.points)
        if (p.x - L >= xLow && p.x < L)
            line << QPointF(p.x - L, p.y);
    for (const auto& p : profile.points)
        line << QPointF(p.x, p.y);
    for (const auto& p : profile.points)
        if (p.x > 0 && p.x + L <= xHigh)
            line << QPointF(p.x + L, p.y);
    return line;
}

} // namespace

void paintSteadyProfile(QPainter& painter, const QRectF& area, const quarnel::SteadyProfile& profile)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = unitOf(area);
    painter.setFont(pictureFont(unit));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF plot = plotArea(area, metrics, unit);
    const double L = profile.spacing;

    double highest = 0;
    for (const auto& p : profile.points)
        highest = std::max(highest, p.y);
    const double shallowest = std::min(0.0, profile.drainDepth - highest);
    const double deepest = std::max({profile.impDepth, profile.drainDepth, 0.5});
    const double span = deepest - shallowest;
    const Scale x{-0.08 * L, 1.08 * L, plot.left(), plot.right()};
    const Scale depth{shallowest - 0.2 * span, deepest + 0.25 * span, plot.top(), plot.bottom()};

    painter.setClipRect(plot);
    painter.fillRect(QRectF(plot.topLeft(), QPointF(plot.right(), depth(0))), QColor(226, 239, 251));
    painter.fillRect(QRectF(QPointF(plot.left(), depth(0)), QPointF(plot.right(), depth(profile.impDepth))),
                     QColor(201, 170, 125));
    const QRectF layer(QPointF(plot.left(), depth(profile.impDepth)), plot.bottomRight());
    painter.fillRect(layer, QColor(150, 150, 150));
    painter.fillRect(layer, QBrush(QColor(110, 110, 110), Qt::BDiagPattern));

    const QPolygonF table = periodicWaterTable(profile, x.from, x.to);
    QPolygonF pixels;
    for (const QPointF& p : table)
        pixels << QPointF(x(p.x()), depth(profile.drainDepth - p.y()));
    QPolygonF saturated = pixels;
    saturated << QPointF(pixels.back().x(), depth(profile.impDepth))
              << QPointF(pixels.front().x(), depth(profile.impDepth));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 125, 205, 150));
    painter.drawPolygon(saturated);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 70, 160), 2.0 * unit));
    painter.drawPolyline(pixels);

    painter.setPen(QPen(QColor(40, 40, 40), 0.8 * unit, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), depth(profile.drainDepth)),
                     QPointF(plot.right(), depth(profile.drainDepth)));
    painter.setPen(QPen(QColor(70, 110, 40), 1.6 * unit));
    painter.drawLine(QPointF(plot.left(), depth(0)), QPointF(plot.right(), depth(0)));
    painter.setPen(QPen(Qt::black, 0.8 * unit));
    painter.setBrush(QColor(30, 30, 30));
    for (double at : {0.0, L})
        painter.drawEllipse(QPointF(x(at), depth(profile.drainDepth)), 4 * unit, 4 * unit);
    painter.setClipping(false);

    painter.setPen(Qt::black);
    drawLabel(painter, QStringLiteral("Ground surface"), QPointF(plot.left() + 3 * unit, depth(0) - unit),
              Qt::AlignLeft | Qt::AlignBottom, unit);
    drawLabel(painter,
              QStringLiteral("Water table midway: %1 deep, m = %2 above the drains")
                  .arg(feet(profile.drainDepth - profile.midHeight), feet(profile.midHeight)),
              QPointF(x(L / 2), depth(profile.drainDepth - profile.midHeight) - 2 * unit),
              Qt::AlignHCenter | Qt::AlignBottom, unit);
    drawLabel(painter, QStringLiteral("Drains %1 deep").arg(feet(profile.drainDepth)),
              QPointF(x(0) + 7 * unit, depth(profile.drainDepth) + 2 * unit), Qt::AlignLeft | Qt::AlignTop,
              unit);
    drawLabel(painter, QStringLiteral("Impermeable layer %1 deep").arg(feet(profile.impDepth)),
              QPointF(plot.left() + 3 * unit, depth(profile.impDepth) + 2 * unit),
              Qt::AlignLeft | Qt::AlignTop, unit);

    // The spacing as a dimension line between the drains, under the picture.
    const double lineY = plot.bottom() + 5 * unit + metrics.height() / 2;
    painter.setPen(QPen(QColor(40, 40, 40), 0.8 * unit));
    painter.drawLine(QPointF(x(0), lineY), QPointF(x(L), lineY));
    drawArrowHead(painter, QPointF(x(0), lineY), -1, unit);
    drawArrowHead(painter, QPointF(x(L), lineY), 1, unit);
    drawLabel(painter, QStringLiteral("Spacing L = %1").arg(feet(L)), QPointF(x(L / 2), lineY),
              Qt::AlignHCenter | Qt::AlignVCenter, unit);

    painter.setPen(QPen(QColor(60, 60, 60), 0.8 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    for (double v : ticks(depth.from, depth.to, 6)) {
        if (v < 0.0)
            continue;
        const double py = depth(v);
        painter.drawLine(QPointF(plot.left() - 3 * unit, py), QPointF(plot.left(), py));
        const QString label = num(v);
        painter.drawText(
            QPointF(plot.left() - 5 * unit - metrics.horizontalAdvance(label), py + metrics.ascent() / 2.5),
            label);
    }
    drawRotatedTitle(painter, QStringLiteral("Depth below the surface (ft)"),
                     QPointF(plot.left() - 8 * unit - metrics.horizontalAdvance(QStringLiteral("0000.0")) -
                                 metrics.height() / 2,
                             plot.center().y()));
    painter.restore();
}

void paintDrawdown(QPainter& painter, const QRectF& area, const quarnel::Drawdown& drawdown)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = unitOf(area);
    painter.setFont(pictureFont(unit));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF plot = plotArea(area, metrics, unit);

    double tLow = std::min({0.0, drawdown.startTime, drawdown.time});
    double tHigh = std::max({0.0, drawdown.startTime, drawdown.time});
    double hLow = std::min({0.0, drawdown.initialHeight, drawdown.finalHeight});
    double hHigh = std::max({0.0, drawdown.initialHeight, drawdown.finalHeight});
    for (const auto& p : drawdown.points) {
        hLow = std::min(hLow, p.y);
        hHigh = std::max(hHigh, p.y);
    }
    if (tHigh == tLow)
        tHigh = tLow + 1;
    if (hHigh == hLow)
        hHigh = hLow + 1;
    const Scale x{tLow, tLow + (tHigh - tLow) * 1.08, plot.left(), plot.right()};
    const Scale y{hLow, hHigh + (hHigh - hLow) * 0.25, plot.bottom(), plot.top()};

    painter.fillRect(plot, QColor(250, 250, 246));
    drawAxes(painter, plot, x, y, QStringLiteral("Time (days)"),
             QStringLiteral("Height above the drains (ft)"), unit);

    painter.setClipRect(plot);
    QPolygonF curve;
    for (const auto& p : drawdown.points)
        curve << QPointF(x(p.x), y(p.y));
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
                  .arg(feet(drawdown.initialDepth), feet(drawdown.initialHeight)),
              QPointF(right, y(drawdown.initialHeight) - unit), Qt::AlignRight | Qt::AlignBottom, unit);
    drawLabel(
        painter,
        QStringLiteral("End: %1 deep, m = %2").arg(feet(drawdown.finalDepth), feet(drawdown.finalHeight)),
        QPointF(right, y(drawdown.finalHeight) + unit), Qt::AlignRight | Qt::AlignTop, unit);
    drawLabel(painter, QStringLiteral("Drains %1 deep").arg(feet(drawdown.drainDepth)),
              QPointF(plot.left() + 3 * unit, y(0) - unit), Qt::AlignLeft | Qt::AlignBottom, unit);
    drawLabel(painter, QStringLiteral("t = %1 days").arg(num(drawdown.time)),
              QPointF(x(drawdown.time), plot.top() + 2 * unit), Qt::AlignHCenter | Qt::AlignTop, unit);
    painter.restore();
}
