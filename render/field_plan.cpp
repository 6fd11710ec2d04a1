// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/field_plan.h"

#include "drainage/pipe_sizing.h"
#include "render/picture_kit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <set>

using namespace picturekit;

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Laterals closer than this many pixels are drawn as one shade rather than as lines.
constexpr double FewestPixelsApart = 1.5;

// `toPlan` and `geometry` divide by the width and length, so both must be finite and above 0. No
// rows at all is allowed: the plan then shows the field and its main without laterals.
bool drawable(const quarnel::LayoutPlan& plan)
{
    return std::isfinite(plan.width) && std::isfinite(plan.length) && std::isfinite(plan.spacing) &&
           plan.width > 0 && plan.length > 0 && plan.spacing > 0 && plan.rows >= 0;
}

// Where the main lies along the field's length: at 500 of 1000 for the middle pattern, at the
// starting edge for the others.
double mainAlong(const quarnel::LayoutPlan& plan)
{
    return plan.pattern == quarnel::LayoutPattern::Middle ? plan.length / 2 : 0.0;
}

// A length of 1, 2 or 5 times a power of ten at most `most`.
double roundLengthBelow(double most)
{
    // Written as a negation so that NaN is caught too. The 0 tells `paint` to leave out the scale
    // bar.
    if (!(most > 0) || !std::isfinite(most))
        return 0;
    // For 400 the power is 100; 500 is too long, so 200 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= most)
            return m * power;
    return power;
}

// The value must already be in `units`; only the unit's text is added here, nothing is converted.
QString lengthLabel(double value, quarnel::UnitSystem units)
{
    return QString::number(value, 'g', 6) + QLatin1Char(' ') + unitText(quarnel::Quantity::Length, units);
}

// The picture's unit, never so small that the key and the scale's words cannot be read on a
// screen (a document's area is many times larger).
double textUnitOf(const QRectF& area)
{
    return std::max(unitOf(area), 1.0);
}

} // namespace

FieldPlan::FieldPlan() = default;

// Builds the key once from the sizes in use. The sets drop duplicates and sort, so each size has
// one entry and the key runs from the smallest to the largest.
FieldPlan::FieldPlan(const quarnel::LayoutPlan& plan) : m_plan(plan)
{
    std::set<double> sizes;
    std::set<double> mainSizes;
    for (const quarnel::PlanReach& reach : plan.reaches) {
        sizes.insert(reach.size);
        mainSizes.insert(reach.size);
    }
    // Without rows the lateral size is not drawn, so it must not appear in the key.
    if (plan.rows > 0)
        sizes.insert(plan.lateralSize);
    // With laterals of 4 and reaches of 4 and 6, the entry for 4 reads "laterals and main" and the
    // one for 6 "main".
    for (double size : sizes) {
        const bool lateral = plan.rows > 0 && size == plan.lateralSize;
        const bool main = mainSizes.count(size) != 0;
        const char* use = lateral && main ? " laterals and main" : lateral ? " laterals" : " main";
        m_key.append(
            {size, sizeColour(size), qt(quarnel::pipeSizeText(size, plan.units)) + QString::fromLatin1(use)});
    }
}

QColor FieldPlan::sizeColour(double size)
{
    // Matched to `StandardPipeSizes` by position, so a size added or moved there needs the same
    // change here. A size that is not in that list is drawn grey.
    static const QColor palette[] = {
        QColor(0x99, 0x99, 0x33), QColor(0x33, 0x99, 0xDD), QColor(0x44, 0xAA, 0x99),
        QColor(0x11, 0x77, 0x33), QColor(0xDD, 0xAA, 0x33), QColor(0xCC, 0x66, 0x77),
        QColor(0x88, 0x22, 0x55), QColor(0xAA, 0x44, 0x99), QColor(0x33, 0x22, 0x88),
        QColor(0xE6, 0x7F, 0x00), QColor(0x99, 0x44, 0x00), QColor(0x00, 0x00, 0x00)};
    const auto& sizes = quarnel::StandardPipeSizes;
    const auto found = std::find(sizes.begin(), sizes.end(), size);
    if (found == sizes.end())
        return QColor(128, 128, 128);
    return palette[found - sizes.begin()];
}

// Works out the whole arrangement without drawing, in the coordinates of `area`. A plan that is
// absent or not drawable gives a default `Geometry`.
FieldPlan::Geometry FieldPlan::geometry(const QRectF& area, const QPaintDevice* device) const
{
    Geometry g;
    if (!m_plan || !drawable(*m_plan))
        return g;
    const quarnel::LayoutPlan& plan = *m_plan;
    const double unit = textUnitOf(area);
    const QFontMetricsF metrics(pictureFont(unit), const_cast<QPaintDevice*>(device));
    const double line = metrics.height();
    double keyWidth = metrics.horizontalAdvance(QStringLiteral("Pipe sizes"));
    // The 2.2 line heights are the swatch of 1.6 and the gap of 0.6 that `paint` leaves before the
    // label; the three numbers belong together.
    for (const KeyEntry& entry : m_key)
        keyWidth = std::max(keyWidth, 2.2 * line + metrics.horizontalAdvance(entry.label));
    const double gap = 8 * unit;
    const QRectF key(area.right() - keyWidth, area.top(), keyWidth, area.height());
    // Room for the outlet's mark and label, then the scale bar, under the field.
    const QRectF room(area.left() + gap, area.top() + gap, std::max(1.0, key.left() - area.left() - 3 * gap),
                      std::max(1.0, area.height() - 2 * gap - 4.5 * line));
    // One scale for both directions keeps the field's proportions: a room of 600 by 300 and a
    // field 1000 long and 400 wide give 0.6 and 0.75, so 0.6 is used and the field becomes 600 by
    // 240.
    const double scale = std::min(room.width() / plan.length, room.height() / plan.width);
    const double w = plan.length * scale;
    const double h = plan.width * scale;
    // Centred across the room but held at its top, so height left over falls below the field.
    g.field = QRectF(room.left() + (room.width() - w) / 2, room.top(), w, h);
    // The first 1.6 line heights are left for the heading, and the entries follow every 1.4.
    for (int k = 0; k < m_key.size(); ++k)
        g.swatches.append(
            QRectF(key.left(), key.top() + (1.6 + 1.4 * k) * line + 0.2 * line, 1.6 * line, 0.6 * line));
    g.outlet = toPlan(g.field, mainAlong(plan), plan.width);
    // The bar's length: a round number of the unit, at most 40 % of the field's length.
    const double fieldLength = quarnel::fromUs(quarnel::Quantity::Length, plan.units, plan.length);
    // Rounded in the plan's display unit rather than in the stored one, so the label is a round
    // number: a length of 1000 allows 400 and gives a bar of 200, a fifth of the field's drawn
    // length.
    g.scaleLength = roundLengthBelow(fieldLength * 0.4);
    const double barPixels = fieldLength > 0 ? g.scaleLength / fieldLength * w : 0;
    // Far enough below the field to clear the outlet's mark and label, and within the 4.5 line
    // heights kept free there.
    g.scaleBar = QRectF(g.field.left(), g.field.bottom() + 2.4 * line, barPixels, 0.4 * line);
    return g;
}

// `along` runs left to right over the field's length and `down` from top to bottom over its width,
// both in the plan's own units.
QPointF FieldPlan::toPlan(const QRectF& field, double along, double down) const
{
    if (!m_plan || !drawable(*m_plan))
        return field.topLeft();
    return {field.left() + along / m_plan->length * field.width(),
            field.top() + down / m_plan->width * field.height()};
}

void FieldPlan::paint(QPainter& painter, const QRectF& area) const
{
    // The same unit `geometry` uses, so the texts drawn here fit the room measured there.
    const double unit = textUnitOf(area);
    painter.save();
    // Laterals, main and outline run straight across or down, and without smoothing they stay
    // sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = pictureFont(unit);
    painter.setFont(font);
    if (!m_plan || !drawable(*m_plan)) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(
            area, Qt::AlignCenter | Qt::TextWordWrap,
            m_plan ? QStringLiteral("This layout cannot be drawn.")
                   : QStringLiteral("Calculate to see the plan of the field: its laterals, the main "
                                    "coloured by size and the outlet."));
        painter.restore();
        return;
    }
    const quarnel::LayoutPlan& plan = *m_plan;
    const Geometry g = geometry(area, painter.device());
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();

    // The laterals, in the colour of their size.
    const double apart = plan.spacing / plan.width * g.field.height();
    const QColor lateral = sizeColour(plan.lateralSize);
    if (plan.rows > 0 && apart < FewestPixelsApart) {
        // With a spacing of 4 on a width of 1000 drawn 300 pixels high the laterals are 1.2 pixels
        // apart; as lines they would merge into a solid block, so a translucent fill stands for
        // them.
        QColor shade = lateral;
        shade.setAlpha(90);
        painter.fillRect(g.field, shade);
    } else {
        painter.setPen(QPen(lateral, std::max(1.0, unit * 0.8), Qt::SolidLine, Qt::FlatCap));
        // The first lateral lies half a spacing from the edge: a spacing of 50 puts them at 25,
        // 75, 125 and so on.
        for (int k = 1; k <= plan.rows; ++k) {
            const double down = (k - 0.5) * plan.spacing;
            painter.drawLine(toPlan(g.field, 0, down), toPlan(g.field, plan.length, down));
        }
    }
    // Drawn after the laterals so that the outline covers their ends.
    painter.setPen(QPen(outlineColour(), std::max(1.0, unit * 1.2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.field);

    // The main, reach by reach.
    const double along = mainAlong(plan);
    // `from` and `to` are distances across the field's width. The reaches come after the laterals
    // and are at least two pixels wide, so the main stays visible over them.
    for (const quarnel::PlanReach& reach : plan.reaches) {
        painter.setPen(QPen(sizeColour(reach.size), std::max(2.0, unit * 4), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(toPlan(g.field, along, reach.from), toPlan(g.field, along, reach.to));
    }

    // The outlet: a mark below the main's lower end.
    const double mark = std::max(3.0, 0.5 * line);
    // A triangle with its tip at the outlet and its base below, outside the field.
    QPolygonF arrow;
    arrow << g.outlet << g.outlet + QPointF(-mark, mark * 1.2) << g.outlet + QPointF(mark, mark * 1.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(outletColour());
    painter.drawPolygon(arrow);
    painter.setPen(outletColour());
    const QString outlet = QStringLiteral("Outlet");
    const double outletWidth = metrics.horizontalAdvance(outlet);
    // Centred under the mark but held within the area, since a main at the field's left edge could
    // push the text past the border.
    painter.drawText(
        QPointF(std::clamp(g.outlet.x() - outletWidth / 2, area.left(), area.right() - outletWidth),
                g.outlet.y() + mark * 1.2 + metrics.ascent()),
        outlet);

    // The scale bar.
    if (g.scaleLength > 0) {
        // Without a pen the filled bar has just the length computed for it; an outline would
        // lengthen it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(outlineColour());
        painter.drawRect(g.scaleBar);
        painter.setPen(outlineColour());
        painter.setBrush(Qt::NoBrush);
        painter.drawText(QPointF(g.scaleBar.right() + 0.5 * line, g.scaleBar.bottom() + 0.1 * line),
                         QStringLiteral("0 to ") + lengthLabel(g.scaleLength, plan.units));
    }

    // The key.
    if (!g.swatches.isEmpty()) {
        painter.setPen(outlineColour());
        painter.setFont(pictureFont(unit, 9, true));
        painter.drawText(QPointF(g.swatches.front().left(), area.top() + metrics.ascent()),
                         QStringLiteral("Pipe sizes"));
        // Back to the plain font that the entries' widths were measured with.
        painter.setFont(font);
    }
    for (int k = 0; k < m_key.size() && k < g.swatches.size(); ++k) {
        const QRectF& swatch = g.swatches[k];
        painter.fillRect(swatch, m_key[k].colour);
        painter.setPen(outlineColour());
        // Half the ascent less half the descent below the swatch's centre puts the middle of the
        // text level with it.
        painter.drawText(QPointF(swatch.right() + 0.6 * line,
                                 swatch.center().y() + metrics.ascent() / 2 - metrics.descent() / 2),
                         m_key[k].label);
    }
    painter.restore();
}
