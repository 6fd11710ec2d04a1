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
    // Equal ends would give a range of zero to divide into steps, so 5 to 5 becomes 4 to 6.
    if (!(low < high)) {
        low -= 1;
        high += 1;
    }
    const double step = niceStep(high - low, 5);
    // Both ends move outward to a multiple of the step: with a step of 0.5, values from 1.3 to 3.1
    // give an axis from 1.0 to 3.5.
    return {std::move(title), std::floor(low / step) * step, std::ceil(high / step) * step};
}

// Lengths in the legend, multiplied by the picture's unit where they are used, so they grow with
// the chart.
constexpr double sampleWidth = 18;
constexpr double sampleGap = 4;
constexpr double entryGap = 10;

} // namespace

// A chart without data still gets axes from 0 to 1, which leaves the scales a range to map.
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
            // Notes where a new piece starts, as an index into the kept points. With points 0 to 5
            // and point 2 missing, the curve has five points and one break at 2. Gaps before the
            // first or after the last kept point add no break, and several missing points in a row
            // add one.
            if (gap && !curve.isEmpty())
                breaks.append(curve.size());
            gap = false;
            curve.append(QPointF(data.x(k, e), data.y(k, e)));
        }
        // A curve without any points is added too, so the index k means the same curve in the
        // curves, breaks and labels.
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
    // Colours repeat after ten curves, so curve 12 has the colour of curve 2. The index must not
    // be negative; legend entries with -1 have no sample and do not ask for a colour.
    return colours[curve % int(std::size(colours))];
}

SweepChart::Layout SweepChart::layout(const QRectF& area, const QPaintDevice* device) const
{
    Layout result;
    result.area = area;
    const bool fixed = m_textPixels > 0;
    // With a fixed text size the unit is 1; otherwise it follows the shorter side, so an area of
    // 2100 by 1050 gives 2.8. The lower bound keeps tiny areas from shrinking lengths to nothing.
    result.unit = fixed ? 1.0 : std::max(std::min(area.width(), area.height()) / 375.0, 0.1);
    const double unit = result.unit;
    result.font = fixed ? pictureFont(1.0, m_textPixels) : pictureFont(unit, 11);
    result.legendFont = result.font;
    // Only the legend's font is raised to the least size, which is why the legend is measured with
    // metrics of its own from here on.
    if (!fixed && result.font.pixelSize() < m_leastLegendPixels)
        result.legendFont.setPixelSize(int(std::ceil(m_leastLegendPixels)));
    const QFontMetricsF metrics = device ? QFontMetricsF(result.font, device) : QFontMetricsF(result.font);
    const QFontMetricsF legend =
        device ? QFontMetricsF(result.legendFont, device) : QFontMetricsF(result.legendFont);
    const double rowHeight = legend.height() + 4 * unit;
    const double width = area.width() - 16 * unit;
    const double legendLeft = area.left() + 8 * unit;

    const QString heading =
        m_labels.isEmpty() || m_seriesTitle.isEmpty() ? QString() : m_seriesTitle + QLatin1Char(':');
    const double headingWidth = heading.isEmpty() ? 0 : legend.horizontalAdvance(heading) + entryGap * unit;
    QStringList texts;
    QList<double> widths; // of each entry: its line sample and its label
    double entriesWidth = 0;
    double widest = 0;
    for (const QString& label : m_labels) {
        texts << label.trimmed();
        widths << (sampleWidth + sampleGap) * unit + legend.horizontalAdvance(texts.back());
        // The gap counts between entries, not before the first: three entries 60 wide at unit 1
        // need 200. This total picks the legend's shape. With 384 available and a heading of 100,
        // entries of 200 share its row, 300 go under it, and 390 become a column.
        entriesWidth += widths.back() + (widths.size() > 1 ? entryGap * unit : 0);
        widest = std::max(widest, widths.back());
    }

    // The line of an entry's text, at a row's middle.
    const auto textBaseline = [&legend](double middle) {
        // Centres the text on the row: with ascent 10 and descent 3, a middle of 50 puts the
        // baseline at 53.5 and the text from 43.5 to 56.5.
        return middle + legend.ascent() / 2 - legend.descent() / 2;
    };
    const auto addEntry = [&](int curve, const QString& text, double left, double middle) {
        // Curve -1 marks plain text, such as the heading or the count of hidden entries, which
        // gets no line sample and starts right at `left`.
        Layout::Entry entry{curve, text, {}, {}};
        if (curve >= 0) {
            entry.sample = QRectF(left, middle, sampleWidth * unit, 0);
            left += (sampleWidth + sampleGap) * unit;
        }
        entry.textAt = QPointF(left, textBaseline(middle));
        result.legend.append(entry);
    };
    // Entries in one row from `left`, their rows' middle at `middle`.
    const auto addRow = [&](double left, double middle) {
        for (int k = 0; k < texts.size(); ++k) {
            addEntry(k, texts[k], left, middle);
            left += widths[k] + entryGap * unit;
        }
    };

    if (texts.isEmpty()) {
        result.plot = plotArea(area, metrics, unit);
        return result;
    }
    if (headingWidth + entriesWidth <= width) {
        // Heading and entries on one row under the plot.
        result.legendShape = Layout::Legend::Row;
        result.plot = plotArea(area.adjusted(0, 0, 0, -(rowHeight + 4 * unit)), metrics, unit);
        const double middle = area.bottom() - rowHeight / 2;
        if (!heading.isEmpty())
            addEntry(-1, heading, legendLeft, middle);
        addRow(legendLeft + headingWidth, middle);
        return result;
    }
    // Without a heading the test above is the same as the next one, so the headed row is reached
    // only with a heading; the column can come with or without one.
    const int headingRows = heading.isEmpty() ? 0 : 1;
    if (entriesWidth <= width) {
        // The heading on a row of its own, the entries on the row under it.
        result.legendShape = Layout::Legend::HeadedRow;
        result.plot =
            plotArea(area.adjusted(0, 0, 0, -((headingRows + 1) * rowHeight + 4 * unit)), metrics, unit);
        const double top = area.bottom() - (headingRows + 1) * rowHeight;
        if (headingRows)
            addEntry(-1, heading, legendLeft, top + rowHeight / 2);
        addRow(legendLeft, top + (headingRows + 0.5) * rowHeight);
        return result;
    }
    // One column right of the plot, under the heading (a row under the plot); what does not
    // fit its height is counted on its last line instead of shrinking the plot away.
    result.legendShape = Layout::Legend::Column;
    // Measured with the full number of curves, the largest count the line could show, so the
    // column is wide enough before it is known how many are hidden.
    const QString longestMore = QStringLiteral("+%1 more").arg(texts.size());
    const double columnWidth = std::max(widest, legend.horizontalAdvance(longestMore));
    result.plot = plotArea(area.adjusted(0, 0, 0, -(headingRows * rowHeight + (headingRows ? 4 * unit : 0))),
                           metrics, unit, columnWidth + entryGap * unit);
    if (headingRows)
        addEntry(-1, heading, legendLeft, area.bottom() - rowHeight / 2);
    const double columnLeft = area.right() - 8 * unit - columnWidth;
    const int room = std::max(1, int(std::floor(result.plot.height() / rowHeight)));
    // If not all entries fit, the last line is given to the count: 12 entries in room for 5 show 4
    // and "+8 more". With room for one line, only the count is shown.
    const int shown = int(texts.size()) <= room ? int(texts.size()) : room - 1;
    for (int k = 0; k < shown; ++k)
        addEntry(k, texts[k], columnLeft, result.plot.top() + (k + 0.5) * rowHeight);
    if (shown < texts.size())
        addEntry(-1, QStringLiteral("+%1 more").arg(texts.size() - shown), columnLeft,
                 result.plot.top() + (shown + 0.5) * rowHeight);
    return result;
}

QPointF SweepChart::toPlot(const Layout& layout, const QPointF& value) const
{
    const Scale x{m_depth.min, m_depth.max, layout.plot.left(), layout.plot.right()};
    // Bottom comes before top because device coordinates grow downward, while spacing grows
    // upward. paint() builds the same two scales, so a point placed here lies on the drawn curve.
    const Scale y{m_spacing.min, m_spacing.max, layout.plot.bottom(), layout.plot.top()};
    return {x(value.x()), y(value.y())};
}

void SweepChart::paint(QPainter& painter, const QRectF& area) const
{
    // Measuring for the painter's own device makes the legend fit at the resolution it is drawn
    // at, be it a screen or a PDF.
    const Layout placed = layout(area, painter.device());
    const double unit = placed.unit;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(placed.font);
    const Scale x{m_depth.min, m_depth.max, placed.plot.left(), placed.plot.right()};
    const Scale y{m_spacing.min, m_spacing.max, placed.plot.bottom(), placed.plot.top()};
    drawAxes(painter, placed.plot, x, y, m_depth.title, m_spacing.title, unit);

    // This inner save limits the clip and the curves' antialiasing setting to the plot; the legend
    // lies outside it and would be cut off without the matching restore.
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
        // One piece more than there are breaks: a break at 2 in five points gives 0 to 2 and 2 to
        // 5. A curve without points gives one empty piece, for which nothing is drawn.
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
        // A sample has a width but no height, so isNull() is the right test; isEmpty() would be
        // true for it and drop the lines.
        if (!entry.sample.isNull()) {
            painter.setPen(QPen(curveColour(entry.curve), lineWidth * unit, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(entry.sample.topLeft(), entry.sample.topRight());
        }
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(entry.textAt, entry.text);
    }
    painter.restore();
}
