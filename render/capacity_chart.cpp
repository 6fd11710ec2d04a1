// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/capacity_chart.h"

#include "drainage/design_texts.h"
#include "render/picture_kit.h"
#include "render/sweep_chart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace picturekit;

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// Relative slack for the comparisons against steps and axis ends, so that the rounding in
// `std::log10` and `std::pow` does not push a value lying on a step to the next one or drop the
// tick at an axis end.
constexpr double Tolerance = 1e-9;
// A chart whose design lies decades away from the curves keeps one label per decade.
constexpr double CrowdedDecades = 6;

// The steps 1, 2 and 5 times a power of ten, at or below and at or above a value above 0.
double stepBelow(double value)
{
    // The power of ten at or below the value: 0.3 has a logarithm of about -0.52, so the power is
    // 0.1. The largest multiple is tried first, 0.5 is too big and 0.2 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {5.0, 2.0, 1.0})
        if (m * power <= value * (1 + Tolerance))
            return m * power;
    // 1 times the power already fits a positive value, so this is reached only when no comparison
    // holds, as with NaN.
    return power;
}

// Tries the multiples from the smallest: 30 has the power 10, passes over 10 and 20 and gives 50.
double stepAbove(double value)
{
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= value * (1 - Tolerance))
            return m * power;
    // Above 5 times the power the next step belongs to the following decade: 70 gives 100.
    return 10 * power;
}

// Widens the range outwards to whole steps, so grades from 0.07 to 0.8 get an axis from 0.05 to 1.
// Both values must be above 0, as their logarithms are taken.
CapacityChart::Axis logAxis(QString title, double low, double high)
{
    return {std::move(title), stepBelow(low), stepAbove(high)};
}

// Interpolates linearly between the logarithms: on an axis from 0.1 to 10 the value 1 lies
// halfway. `pixelFrom` belongs to the axis minimum and may be the larger coordinate, which is how
// the area axis grows upwards. Values beyond the axis are not clamped. The axis ends must be
// positive and differ, since `span` is the divisor.
double logScale(const CapacityChart::Axis& axis, double value, double pixelFrom, double pixelTo)
{
    const double span = std::log(axis.max) - std::log(axis.min);
    return pixelFrom + (std::log(value) - std::log(axis.min)) / span * (pixelTo - pixelFrom);
}

struct Tick {
    double value;
    bool labelled;
};

// A grid line at every whole multiple of each power of ten, a label at 1, 2 and 5 times it.
std::vector<Tick> logTicks(const CapacityChart::Axis& axis)
{
    // Whole decades that enclose the axis: 0.05 to 2 runs from -2 to 1. The multiples outside the
    // axis are dropped one by one below.
    const int first = int(std::floor(std::log10(axis.min)));
    const int last = int(std::ceil(std::log10(axis.max)));
    const bool crowded = last - first > CrowdedDecades;
    std::vector<Tick> ticks;
    // The cap keeps an extreme axis from filling the list. It is tested once per decade, so a
    // decade that has been started is still finished.
    for (int k = first; k <= last && ticks.size() < 600; ++k)
        for (int m = 1; m <= 9; ++m) {
            const double value = m * std::pow(10.0, k);
            if (value < axis.min * (1 - Tolerance) || value > axis.max * (1 + Tolerance))
                continue;
            // On a crowded axis the lines between the decades go as well as their labels, leaving
            // one labelled line per power of ten.
            if (crowded && m != 1)
                continue;
            ticks.push_back({value, m == 1 || (!crowded && (m == 2 || m == 5))});
        }
    return ticks;
}

// Below 1 a fixed format without decimals would show 0.05 as "0", while two significant digits
// would turn 1000 into "1e+03"; hence one format for each side. Labelled ticks are 1, 2 or 5 times
// a power of ten, so neither format loses a digit of them.
QString tickText(double value)
{
    return value >= 1 ? QString::number(value, 'f', 0) : QString::number(value, 'g', 2);
}

// Compares measured widths rather than character counts. `plotArea` reserves the left margin with
// it and `paintAxes` places the rotated title with it, so both have to pass metrics of the same
// font and device.
QString widestText(const std::vector<Tick>& ticks, const QFontMetricsF& metrics)
{
    QString widest;
    for (const Tick& tick : ticks)
        if (tick.labelled &&
            metrics.horizontalAdvance(tickText(tick.value)) > metrics.horizontalAdvance(widest))
            widest = tickText(tick.value);
    return widest;
}

} // namespace

// Without curves `isEmpty` holds and `paint` shows the hint instead of a plot; the axes still get
// valid positive ranges for callers that read them.
CapacityChart::CapacityChart()
    : m_grade{QStringLiteral("Grade (%)"), 0.05, 1}, m_area{QStringLiteral("Area drained (acres)"), 1, 100}
{
}

// Converts the figure once into data units and finished texts; pixels come in only when painting,
// so one chart can be drawn into areas of different sizes.
CapacityChart::CapacityChart(const quarnel::CapacityFigure& figure)
{
    using quarnel::Quantity;
    const quarnel::UnitSystem units = figure.units;
    const bool metric = units == quarnel::UnitSystem::Metric;
    // Areas in acres, or in metric in hectares; the grades are the same in both.
    const auto area = [units](double acres) { return quarnel::fromUs(Quantity::Area, units, acres); };
    // The ranges start at the design and grow with the curves, so the design's mark lies within
    // the axes even where no curve reaches it.
    double lowGrade = figure.grade;
    double highGrade = figure.grade;
    double lowArea = area(figure.area);
    double highArea = lowArea;
    for (const quarnel::CapacityCurve& curve : figure.curves) {
        QPolygonF line;
        for (const quarnel::CapacityPoint& point : curve.points) {
            line << QPointF(point.grade, area(point.acres));
            lowGrade = std::min(lowGrade, point.grade);
            highGrade = std::max(highGrade, point.grade);
            lowArea = std::min(lowArea, area(point.acres));
            highArea = std::max(highArea, area(point.acres));
        }
        // Tested before the append, when the size of `m_curves` is still the index this curve is
        // about to get. If no size matches, the index stays -1 and no curve is emphasised.
        if (curve.size == figure.size)
            m_designCurve = int(m_curves.size());
        // Curve and label are appended in the same pass, because painting looks up both with one
        // index.
        m_curves.append(std::move(line));
        m_labels.append(
            qt(metric ? quarnel::pipeSizeText(curve.size, units) : quarnel::inputText(curve.size) + " in"));
    }
    m_grade = logAxis(QStringLiteral("Grade (%)"), lowGrade, highGrade);
    m_area = logAxis(metric ? QStringLiteral("Area drained (ha)") : QStringLiteral("Area drained (acres)"),
                     lowArea, highArea);
    // The area goes through the same conversion as the curve points; otherwise the mark would be
    // off the curves in metric.
    m_design = QPointF(figure.grade, area(figure.area));
    // A roughness given in the figure takes the place of the material's name in the title.
    const std::string pipe = figure.roughness ? "pipe with n " + quarnel::inputText(*figure.roughness)
                                              : std::string(quarnel::materialName(figure.material)) + " pipe";
    if (metric) {
        m_designText =
            qt(quarnel::resultWithUnit(figure.area, Quantity::Area, units) + " on " +
               quarnel::inputText(figure.grade) + " %: " + quarnel::pipeSizeText(figure.size, units));
        m_title = qt("Hectares drained at " +
                     quarnel::inputWithUnit(figure.dCoeff, Quantity::DrainageCoefficient, units) + " by " +
                     pipe + " flowing full");
        // The texts that follow are the ones in acres and inches and would overwrite the metric
        // ones.
        return;
    }
    m_designText = qt(quarnel::resultText(figure.area) + " acres on " + quarnel::inputText(figure.grade) +
                      " %: " + quarnel::inputText(figure.size) + " in");
    m_title =
        qt("Acres drained at " + quarnel::inputText(figure.dCoeff) + " in/day by " + pipe + " flowing full");
}

QColor CapacityChart::curveColour(int curve)
{
    return SweepChart::curveColour(curve);
}

// Has to switch on the same condition as `font`, so that margins and texts either both stay fixed
// or both scale with the area.
double CapacityChart::unitIn(const QRectF& area) const
{
    return m_textPixels > 0 ? 1.0 : unitOf(area);
}

QFont CapacityChart::font(const QRectF& area) const
{
    return m_textPixels > 0 ? pictureFont(1.0, m_textPixels) : pictureFont(unitOf(area), 10);
}

// The very tall rectangle leaves the width as the only limit, so the result is the height of all
// the wrapped lines.
double CapacityChart::titleHeight(const QRectF& area, const QFontMetricsF& metrics) const
{
    return metrics.boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, m_title)
        .height();
}

// Derives the margins from the measured texts. `paint` passes its own device, so a caller that
// wants the same rectangle must name that device too.
QRectF CapacityChart::plotArea(const QRectF& area, const QPaintDevice* device) const
{
    const double unit = unitIn(area);
    const QFont textFont = font(area);
    const QFontMetricsF metrics = device ? QFontMetricsF(textFont, device) : QFontMetricsF(textFont);
    const QString widestArea = widestText(logTicks(m_area), metrics);
    QString widestLabel;
    for (const QString& label : m_labels)
        if (metrics.horizontalAdvance(label) > metrics.horizontalAdvance(widestLabel))
            widestLabel = label;
    // From the plot outwards: tick marks and gaps, the widest area label, then the rotated axis
    // title in the one and a half line heights.
    const double left = 10 * unit + metrics.horizontalAdvance(widestArea) + metrics.height() * 1.5;
    // The title, wrapped where the chart is narrow, over the plot.
    const double top = titleHeight(area, metrics) + metrics.height() * 0.8;
    const double right = 8 * unit + metrics.horizontalAdvance(widestLabel);
    // Takes two rows of text under the plot, the tick labels and the axis title, plus the gaps
    // `paintAxes` puts before them.
    const double bottom = 8 * unit + metrics.height() * 2.4;
    return area.adjusted(left, top, -right, -bottom);
}

// Vertically the axis minimum is mapped to the bottom edge, since pixel coordinates grow
// downwards. `paintCurves` relies on its clip for whatever falls outside.
QPointF CapacityChart::toPlot(const QRectF& plot, const QPointF& value) const
{
    return {logScale(m_grade, value.x(), plot.left(), plot.right()),
            logScale(m_area, value.y(), plot.bottom(), plot.top())};
}

void CapacityChart::paint(QPainter& painter, const QRectF& area) const
{
    const double unit = unitIn(area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the helpers run: they take their metrics from the painter's font, and `plotArea`
    // measures with this same font.
    painter.setFont(font(area));
    if (isEmpty()) {
        paintEmpty(painter, area, unit);
        painter.restore();
        return;
    }
    const QRectF plot = plotArea(area, painter.device());
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), plot.top() - area.top()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_title);
    // Painted from back to front: the grid, the curves over it, and the design's mark on top.
    paintAxes(painter, plot, unit);
    paintCurves(painter, plot, unit);
    paintDesign(painter, plot, unit);
    painter.restore();
}

void CapacityChart::paintEmpty(QPainter& painter, const QRectF& area, double unit) const
{
    painter.setPen(QPen(QColor(180, 180, 180), unit));
    painter.setBrush(Qt::NoBrush);
    // Drawn one unit inside the area so that the frame's line is not cut off at the edge.
    painter.drawRect(area.adjusted(unit, unit, -unit, -unit));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Calculate draws the capacity chart of the standard sizes at the "
                                    "drainage coefficient and material, with the design marked."));
}

void CapacityChart::paintAxes(QPainter& painter, const QRectF& plot, double unit) const
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QPen minor(QColor(236, 236, 236), 0.5 * unit);
    const QPen major(QColor(205, 205, 205), 0.7 * unit);
    const QPen axis(QColor(60, 60, 60), 0.8 * unit);
    // Labelled ticks get the stronger grid line, a short mark outside the plot and a text; the
    // others only a faint line.
    for (const Tick& tick : logTicks(m_grade)) {
        const double x = logScale(m_grade, tick.value, plot.left(), plot.right());
        painter.setPen(tick.labelled ? major : minor);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (!tick.labelled)
            continue;
        painter.setPen(axis);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3 * unit));
        const QString text = tickText(tick.value);
        // The point given to `drawText` is the baseline, hence the ascent on top of the gap below
        // the plot.
        painter.drawText(
            QPointF(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + 4 * unit + metrics.ascent()),
            text);
    }
    for (const Tick& tick : logTicks(m_area)) {
        const double y = logScale(m_area, tick.value, plot.bottom(), plot.top());
        painter.setPen(tick.labelled ? major : minor);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!tick.labelled)
            continue;
        painter.setPen(axis);
        painter.drawLine(QPointF(plot.left() - 3 * unit, y), QPointF(plot.left(), y));
        const QString text = tickText(tick.value);
        painter.drawText(
            QPointF(plot.left() - 5 * unit - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.5),
            text);
    }
    // The frame follows the grid so that it covers the grid lines falling on the plot's edges.
    painter.setPen(axis);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(m_grade.title) / 2,
                             plot.bottom() + 6 * unit + metrics.height() + metrics.ascent()),
                     m_grade.title);
    // Repeats the measurement of `plotArea`, which puts the title just beyond the widest label and
    // inside the reserved left margin.
    const double labels = metrics.horizontalAdvance(widestText(logTicks(m_area), metrics));
    drawRotatedTitle(painter, m_area.title,
                     QPointF(plot.left() - 8 * unit - labels - metrics.height() / 2, plot.center().y()));
}

void CapacityChart::paintCurves(QPainter& painter, const QRectF& plot, double unit) const
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.save();
    // Keeps the wide strokes inside the plot. The restore after the loop lifts the clip again, as
    // the size labels stand to the right of it.
    painter.setClipRect(plot);
    for (qsizetype k = 0; k < m_curves.size(); ++k) {
        QPolygonF line(m_curves[k].size());
        for (qsizetype e = 0; e < line.size(); ++e)
            line[e] = toPlot(plot, m_curves[k][e]);
        // The design's curve is 2.4 * 1.6 = 3.84 units wide, the others 1.6.
        const double width = (k == m_designCurve ? 2.4 : 1.0) * lineWidth * unit;
        painter.setPen(QPen(curveColour(int(k)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
    painter.restore();

    // Each size named at the right end of its line, pushed apart where two ends lie close.
    struct End {
        // Sorting changes the order, so each end carries the index of its curve for colour, label
        // and emphasis.
        int curve;
        double y;
    };
    std::vector<End> ends;
    for (qsizetype k = 0; k < m_curves.size(); ++k)
        if (!m_curves[k].isEmpty())
            ends.push_back({int(k), toPlot(plot, m_curves[k].back()).y()});
    // From the lowest end on the page to the highest; both passes below depend on this order.
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.y > b.y; });
    const double gap = metrics.height() * 0.85;
    // The lowest label keeps its place and the others move up as needed: with a gap of 10, ends at
    // 100, 96 and 80 become 100, 90 and 80.
    for (std::size_t i = 1; i < ends.size(); ++i)
        ends[i].y = std::min(ends[i].y, ends[i - 1].y - gap);
    // Pushed above the plot, the column comes down again from its top.
    if (!ends.empty() && ends.back().y < plot.top() + metrics.ascent() / 2) {
        // With the limit at 5 and a gap of 10, ends at 20, 10 and 0 become 25, 15 and 5: the
        // topmost is set to the limit and the rest move down only as far as the gap demands.
        ends.back().y = plot.top() + metrics.ascent() / 2;
        for (std::size_t i = ends.size() - 1; i > 0; --i)
            ends[i - 1].y = std::max(ends[i - 1].y, ends[i].y + gap);
    }
    for (const End& end : ends) {
        QFont font = painter.font();
        // Set for each label, on or off, so that bold does not carry over to the next one.
        font.setBold(end.curve == m_designCurve);
        painter.setFont(font);
        painter.setPen(curveColour(end.curve));
        painter.drawText(QPointF(plot.right() + 4 * unit, end.y + metrics.ascent() / 2.5),
                         m_labels[end.curve]);
    }
    // `paintDesign` goes on with this painter's font, so the bold of the last label must not
    // remain.
    QFont font = painter.font();
    font.setBold(false);
    painter.setFont(font);
}

void CapacityChart::paintDesign(QPainter& painter, const QRectF& plot, double unit) const
{
    if (!m_design)
        return;
    const QPointF at = toPlot(plot, *m_design);
    // Dashed lines lead from both axes to the design, so its grade and area can be read off the
    // scales.
    painter.setPen(QPen(QColor(70, 70, 70), 0.8 * unit, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), at.y()), at);
    painter.drawLine(QPointF(at.x(), plot.bottom()), at);
    painter.setPen(QPen(Qt::white, unit));
    painter.setBrush(markColour());
    painter.drawEllipse(at, 4 * unit, 4 * unit);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(markColour());
    // In the right half the label goes to the left of the mark, so the text runs towards the
    // middle of the plot and not over its edge.
    const bool leftOfMark = at.x() > plot.center().x();
    drawLabel(painter, m_designText, QPointF(at.x() + (leftOfMark ? -7 : 7) * unit, at.y() - 6 * unit),
              (leftOfMark ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom, unit);
}
