// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/picture_kit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace picturekit {

// Turns data ranges and page rectangles into the scaled parts of a picture: a size unit, fonts,
// number labels, tick positions, axes and arrow heads. The unit comes first, from the picture's
// area; fonts and spacing are multiples of it, so one unit has to serve a whole picture. The
// helpers that place text measure it with the painter's current font and device, so the font must
// be set before they are called. Those that change pen, brush or transform save the painter and
// restore it. plotArea() and drawAxes() must change together, as one reserves the margins that the
// other fills.
double unitOf(const QRectF& area)
{
    // An area of 480 by 300 gives 1, and 480 by 150 gives 0.5, as the tighter side decides. The
    // floor of 0.1 keeps the unit positive for an empty area.
    return std::max(std::min(area.width() / 1.6, area.height()) / 300.0, 0.1);
}

QFont pictureFont(double unit, double size, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    // Qt wants a pixel size above 0, so a size that rounds to 0 becomes 1. Size 9 at unit 1.5 is
    // 13.5, which rounds to 14.
    font.setPixelSize(std::max(1, int(std::lround(size * unit))));
    font.setBold(bold);
    return font;
}

QString num(double value)
{
    // Format 'g' drops trailing zeros and turns to an exponent for large values: 0.50 gives "0.5",
    // 123456 gives "1.235e+05".
    return QString::number(value, 'g', 4);
}

QString feet(double value)
{
    return num(value) + QStringLiteral(" ft");
}

QString unitText(quarnel::Quantity quantity, quarnel::UnitSystem units)
{
    const std::string_view label = quarnel::unitLabel(quantity, units);
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(label.data(), qsizetype(label.size()));
}

QString length(double value, quarnel::UnitSystem units)
{
    return num(value) + QLatin1Char(' ') + unitText(quarnel::Quantity::Length, units);
}

double niceStep(double span, int count)
{
    // Written as a negation so that NaN is caught too. The step of 1 keeps ticks() from dividing
    // by zero when both ends are equal.
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    // A span of 100 in 6 parts gives raw 16.67, magnitude 10 and normal 1.667, so the factor is 2
    // and the step 20.
    const double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

std::vector<double> ticks(double from, double to, int count)
{
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    const double step = niceStep(hi - lo, count);
    std::vector<double> values;
    // Starts at the first multiple of the step not below `lo`: 3 to 47 with step 10 gives 10, 20,
    // 30, 40. The small tolerance keeps a last tick that summing has pushed just past `hi`, and a
    // rounding residue near zero becomes a plain 0. The cap of 100 values bounds the loop.
    for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9 && values.size() < 100; v += step)
        values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

void drawRotatedTitle(QPainter& painter, const QString& text, QPointF centre)
{
    painter.save();
    painter.translate(centre);
    // The origin is moved to the centre first, so the text turns about that point and reads
    // upwards.
    painter.rotate(-90);
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2, metrics.ascent() / 2), text);
    painter.restore();
}

void drawLabel(QPainter& painter, const QString& text, QPointF at, Qt::Alignment align, double unit)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    QRectF box(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(text) + 4 * unit, metrics.height() + unit));
    // `align` names the part of the box that lies on `at`: with AlignRight the box ends there and
    // extends to the left.
    if (align & Qt::AlignRight)
        box.moveRight(at.x());
    else if (align & Qt::AlignHCenter)
        box.moveLeft(at.x() - box.width() / 2);
    else
        box.moveLeft(at.x());
    if (align & Qt::AlignBottom)
        box.moveBottom(at.y());
    else if (align & Qt::AlignVCenter)
        box.moveTop(at.y() - box.height() / 2);
    else
        box.moveTop(at.y());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(box, 2 * unit, 2 * unit);
    painter.restore();
    painter.drawText(box, Qt::AlignCenter, text);
}

void drawArrowHead(QPainter& painter, QPointF tip, double direction, double unit)
{
    const double size = 5 * unit;
    QPolygonF head;
    // A direction of 1 points right and -1 left. At unit 1 a tip at (100, 50) pointing right has
    // its base corners at (95, 47.5) and (95, 52.5).
    head << tip << QPointF(tip.x() - direction * size, tip.y() - size / 2)
         << QPointF(tip.x() - direction * size, tip.y() + size / 2);
    painter.save();
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head);
    painter.restore();
}

void drawAxes(QPainter& painter, const QRectF& plot, const Scale& x, const Scale& y, const QString& xTitle,
              const QString& yTitle, double unit)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.save();
    const QPen grid(QColor(220, 220, 220), 0.6 * unit);
    const QPen axis(QColor(60, 60, 60), 0.8 * unit);
    for (double v : ticks(x.from, x.to, 6)) {
        const double px = x(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        painter.setPen(axis);
        painter.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + 3 * unit));
        const QString label = num(v);
        painter.drawText(
            QPointF(px - metrics.horizontalAdvance(label) / 2, plot.bottom() + 4 * unit + metrics.ascent()),
            label);
    }
    for (double v : ticks(y.from, y.to, 5)) {
        const double py = y(v);
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        painter.setPen(axis);
        painter.drawLine(QPointF(plot.left() - 3 * unit, py), QPointF(plot.left(), py));
        const QString label = num(v);
        painter.drawText(
            QPointF(plot.left() - 5 * unit - metrics.horizontalAdvance(label), py + metrics.ascent() / 2.5),
            label);
    }
    // The frame comes after the grid lines so that it covers their ends.
    painter.setPen(axis);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(xTitle) / 2,
                             plot.bottom() + 6 * unit + metrics.height() + metrics.ascent()),
                     xTitle);
    drawRotatedTitle(painter, yTitle,
                     QPointF(plot.left() - 8 * unit - metrics.horizontalAdvance(QStringLiteral("0000.0")) -
                                 metrics.height() / 2,
                             plot.center().y()));
    painter.restore();
}

QRectF plotArea(const QRectF& area, const QFontMetricsF& metrics, double unit, double extraRight)
{
    // drawAxes() centres the rotated title 8 units, the sample width and half a text height left
    // of the plot. Its far edge is thus a full height out, which leaves 2 units and half a height
    // spare.
    const double left =
        10 * unit + metrics.horizontalAdvance(QStringLiteral("0000.0")) + metrics.height() * 1.5;
    const double bottom = 8 * unit + metrics.height() * 2.4;
    return area.adjusted(left, metrics.height(), -(8 * unit + extraRight), -bottom);
}

} // namespace picturekit
