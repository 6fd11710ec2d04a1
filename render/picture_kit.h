// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pictures of a design share: a unit that scales a picture with its area, its
// font, number labels, nice tick steps, axes with grid lines, labels and arrow heads.
#pragma once

#include "common/units.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QFontMetricsF;
class QPainter;

namespace picturekit {

// A linear map of one data interval onto one pixel interval.
struct Scale {
    double from = 0, to = 1;
    double pixelFrom = 0, pixelTo = 1;
    double operator()(double value) const
    {
        const double span = to - from;
        return pixelFrom + (span != 0.0 ? (value - from) / span : 0.5) * (pixelTo - pixelFrom);
    }
};

// One unit of line width and spacing, so that a picture scales as a whole with its area.
double unitOf(const QRectF& area);
QFont pictureFont(double unit, double size = 9.0, bool bold = false);
// A value to four significant digits, and the same in feet, or with the length unit of `units`.
QString num(double value);
QString feet(double value);
QString length(double value, quarnel::UnitSystem units);
// A unit's label as the pictures write it: "ft", "m".
QString unitText(quarnel::Quantity quantity, quarnel::UnitSystem units);
// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `count` parts.
double niceStep(double span, int count);
// Values of the ticks inside [from, to] (either order).
std::vector<double> ticks(double from, double to, int count);
void drawRotatedTitle(QPainter& painter, const QString& text, QPointF centre);
// Text with a pale backing, so that it reads over a filled area.
void drawLabel(QPainter& painter, const QString& text, QPointF at, Qt::Alignment align, double unit);
void drawArrowHead(QPainter& painter, QPointF tip, double direction, double unit);
// Axes with ticks, grid lines and their titles around `plot`.
void drawAxes(QPainter& painter, const QRectF& plot, const Scale& x, const Scale& y, const QString& xTitle,
              const QString& yTitle, double unit);
// The plot inside `area`, with room for the axes' labels and titles.
QRectF plotArea(const QRectF& area, const QFontMetricsF& metrics, double unit, double extraRight = 0);

} // namespace picturekit
