// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/sweep_chart.h"

#include "render/picture_kit.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace picturekit;

namespace {

// A range that holds every value, widened where all values are the same, and rounded out
// to the ticks of a nice step so that the axis ends on labels.
SweepChart::Axis niceAxis(QString title, double low, double high)
{
    if (!(low < high)) {
        low -= 1;
        high += 1;
    }
    const double step = niceStep(high - low, 5);
    return {std::move(title), std::floor(low / step) * step, std::ceil(high / step) * step};
}

constexpr double sampleWidth = 18;
constexpr double sampleGap = 4;
constexpr double entryGap = 10;

} // namespace

SweepChart::SweepChart()
    : m_depth{QStringLiteral("Depth (ft)"), 0, 1}, m_spacing{QStringLiteral("Spacing (ft)"), 0, 1}
{
}

SweepChart::SweepChart(const quarnel::CurveData& data, const QString& seriesTitle, quarnel::UnitSystem units)
    : m_seriesTitle(seriesTitle)
{
    const QString unit = unitText(quarnel::Quantity::Length, units);
    m_curves.reserve(data.curves());
    m_labels.reserve(data.curves());
    m_breaks.reserve(data.curves());
    for (int k = 0; k < data.curves(); ++k) {
        QPolygonF curve;
        curve.reserve(data.points);
        QList<qsizetype> breaks;
        bool gap = false;
        for (int e = 0; e < data.points; ++e) {
            if (!data.has(k, e)) {
                gap = true;
                continue;
            }
            if (gap && !curve.isEmpty())
                breaks.append(curve.size());
            gap = false;
            curve.append(QPointF(data.x(k, e), data.y(k, e)));
        }
        m_curves.append(std::move(curve));
        m_breaks.append(std::move(breaks));
        m_labels.append(QString::fromStdString(data.labels[std::size_t(k)]));
    }
    m_depth = niceAxis(QStringLiteral("Depth (%1)").arg(unit), data.minDepth, data.maxDepth);
    m_spacing = niceAxis(QStringLiteral("Spacing (%1)").arg(unit), data.minSpacing, data.maxSpacing);
}

QColor SweepChart::curveColour(int curve)
{
    static const QColor colours[] = {QColor(32, 96, 200),  QColor(200, 40, 40),  QColor(30, 140, 60),
                                     QColor(230, 130, 20), QColor(120, 60, 170), QColor(140, 90, 40),
                                     QColor(0, 150, 160),  QColor(200, 50, 150), QColor(90, 90, 90),
                                     QColor(150, 150, 0)};
    return colours[curve % int(std::size(colours))];
}

SweepChart::Layout SweepChart::layout(const QRectF& area, const QPaintDevice* device) const
{
    Layout result;
    result.area = area;
    result.unit = std::max(std::min(area.width(), area.height()) / 375.0, 0.1);
    const double unit = result.unit;
    const QFont font = pictureFont(unit, 11);
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    result.legendFont = font;
    if (font.pixelSize() < m_leastLegendPixels)
        result.legendFont.setPixelSize(int(std::ceil(m_leastLegendPixels)));
    const QFontMetricsF legend =
        device ? QFontMetricsF(result.legendFont, device) : QFontMetricsF(result.legendFont);
    const double rowHeight = legend.height() + 4 * unit;
    const double width = area.width() - 16 * unit;

    // The entries in rows below the plot: the heading first, then a line sample and a label
    // per curve; what does not fit in the rows is counted in a last entry instead of
    // shrinking the plot away.
    struct Placed {
        int curve;
        QString text;
        double x, width;
        int row;
    };
    QList<Placed> placed;
    double x = 0;
    int row = 0;
    if (!m_labels.isEmpty() && !m_seriesTitle.isEmpty()) {
        const QString heading = m_seriesTitle + QLatin1Char(':');
        placed.append({-1, heading, 0, legend.horizontalAdvance(heading) + entryGap * unit, 0});
        x = placed.back().width;
    }
    int shown = 0;
    for (int k = 0; k < m_labels.size(); ++k) {
        const QString text = m_labels[k].trimmed();
        const double entry = (sampleWidth + sampleGap + entryGap) * unit + legend.horizontalAdvance(text);
        if (x > 0 && x + entry > width) {
            ++row;
            x = 0;
        }
        if (row == legendRows)
            break;
        placed.append({k, text, x, entry, row});
        x += entry;
        ++shown;
    }
    while (shown < m_labels.size()) {
        const QString more = QStringLiteral("+%1 more").arg(m_labels.size() - shown);
        const Placed& last = placed.back();
        if (last.curve < 0 || last.x + last.width + legend.horizontalAdvance(more) <= width) {
            placed.append({-1, more, last.x + last.width, legend.horizontalAdvance(more), last.row});
            break;
        }
        placed.removeLast();
        --shown;
    }
    const int rows = placed.isEmpty() ? 0 : placed.back().row + 1;
    const double legendHeight = rows * rowHeight;
    const QRectF chartArea = area.adjusted(0, 0, 0, -(legendHeight + (rows ? 4 * unit : 0)));
    result.plot = plotArea(chartArea, metrics, unit);

    const double legendTop = area.bottom() - legendHeight;
    const double legendLeft = area.left() + 8 * unit;
    for (const Placed& entry : placed) {
        const double top = legendTop + entry.row * rowHeight;
        const double middle = top + rowHeight / 2;
        Layout::Entry out{entry.curve, entry.text, {}, {}};
        double textLeft = legendLeft + entry.x;
        if (entry.curve >= 0) {
            out.sample = QRectF(textLeft, middle, sampleWidth * unit, 0);
            textLeft += (sampleWidth + sampleGap) * unit;
        }
        out.textAt = QPointF(textLeft, middle + legend.ascent() / 2 - legend.descent() / 2);
        result.legend.append(out);
    }
    return result;
}

QPointF SweepChart::toPlot(const Layout& layout, const QPointF& value) const
{
    const Scale x{m_depth.min, m_depth.max, layout.plot.left(), layout.plot.right()};
    const Scale y{m_spacing.min, m_spacing.max, layout.plot.bottom(), layout.plot.top()};
    return {x(value.x()), y(value.y())};
}

void SweepChart::paint(QPainter& painter, const QRectF& area) const
{
    const Layout placed = layout(area, painter.device());
    const double unit = placed.unit;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(pictureFont(unit, 11));
    const Scale x{m_depth.min, m_depth.max, placed.plot.left(), placed.plot.right()};
    const Scale y{m_spacing.min, m_spacing.max, placed.plot.bottom(), placed.plot.top()};
    drawAxes(painter, placed.plot, x, y, m_depth.title, m_spacing.title, unit);

    painter.save();
    painter.setClipRect(placed.plot);
    // An antialiased thick curve with round joins costs about a fifth of a millisecond. Past
    // a few hundred curves, which crowd the plot anyway, plain lines with bevelled joins
    // draw the chart five times as fast.
    const bool crowded = m_curves.size() > 200;
    painter.setRenderHint(QPainter::Antialiasing, !crowded);
    for (qsizetype k = 0; k < m_curves.size(); ++k) {
        QPolygonF line(m_curves[k].size());
        for (qsizetype e = 0; e < line.size(); ++e)
            line[e] = QPointF(x(m_curves[k][e].x()), y(m_curves[k][e].y()));
        QPen pen(curveColour(int(k)), lineWidth * unit);
        pen.setCapStyle(crowded ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(crowded ? Qt::BevelJoin : Qt::RoundJoin);
        painter.setPen(pen);
        // In pieces between the points left out; a lone point is drawn as a dot.
        qsizetype from = 0;
        const QList<qsizetype>& breaks = m_breaks[k];
        for (qsizetype b = 0; b <= breaks.size(); ++b) {
            const qsizetype to = b < breaks.size() ? breaks[b] : line.size();
            if (to - from == 1)
                painter.drawPoint(line[from]);
            else
                painter.drawPolyline(line.constData() + from, int(to - from));
            from = to;
        }
    }
    painter.restore();

    painter.setFont(placed.legendFont);
    for (const Layout::Entry& entry : placed.legend) {
        if (!entry.sample.isNull()) {
            painter.setPen(QPen(curveColour(entry.curve), lineWidth * unit, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(entry.sample.topLeft(), entry.sample.topRight());
        }
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(entry.textAt, entry.text);
    }
    painter.restore();
}
