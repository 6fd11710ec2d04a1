#include "render/water_table_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// One unit of line width and spacing, so that a picture scales as a whole with its area.
double unitOf(const QRectF& area)
{
    return std::max(std::min(area.width() / 1.6, area.height()) / 300.0, 0.1);
}

QFont pictureFont(double unit, double size = 9.0, bool bold = false)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(size * unit))));
    font.setBold(bold);
    return font;
}

QString num(double value)
{
    return QString::number(value, 'g', 4);
}

QString feet(double value)
{
    return num(value) + QStringLiteral(" ft");
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `count` parts.
double niceStep(double span, int count)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    const double factor = normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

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

// Values of the ticks inside [from, to] (either order).
std::vector<double> ticks(double from, double to, int count)
{
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    const double step = niceStep(hi - lo, count);
    std::vector<double> values;
    for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9 && values.size() < 100; v += step)
        values.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

void drawRotatedTitle(QPainter& painter, const QString& text, QPointF centre)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(-90);
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QPointF(-metrics.horizontalAdvance(text) / 2, metrics.ascent() / 2), text);
    painter.restore();
}

// Text with a pale backing, so that it reads over a filled area.
void drawLabel(QPainter& painter, const QString& text, QPointF at, Qt::Alignment align, double unit)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    QRectF box(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(text) + 4 * unit, metrics.height() + unit));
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
    head << tip << QPointF(tip.x() - direction * size, tip.y() - size / 2)
         << QPointF(tip.x() - direction * size, tip.y() + size / 2);
    painter.save();
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head);
    painter.restore();
}

// Axes with ticks, grid lines and their titles around `plot`.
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

QRectF plotArea(const QRectF& area, const QFontMetricsF& metrics, double unit, double extraRight = 0)
{
    const double left =
        10 * unit + metrics.horizontalAdvance(QStringLiteral("0000.0")) + metrics.height() * 1.5;
    const double bottom = 8 * unit + metrics.height() * 2.4;
    return area.adjusted(left, metrics.height(), -(8 * unit + extraRight), -bottom);
}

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

void paintSweepChart(QPainter& painter, const QRectF& area, const quarnel::CurveData& curves,
                     const QString& seriesTitle)
{
    static const QColor colours[] = {{31, 119, 180},  {214, 39, 40},  {44, 160, 44}, {148, 103, 189},
                                     {255, 127, 14},  {23, 190, 207}, {140, 86, 75}, {227, 119, 194},
                                     {127, 127, 127}, {188, 189, 34}};
    constexpr int shownLabels = 24;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = unitOf(area);
    painter.setFont(pictureFont(unit));
    const QFontMetricsF metrics(painter.font(), painter.device());
    double legendWidth = metrics.horizontalAdvance(seriesTitle);
    for (int k = 0; k < std::min(curves.curves(), shownLabels); ++k)
        legendWidth = std::max(
            legendWidth,
            metrics.horizontalAdvance(QString::fromStdString(curves.labels[std::size_t(k)])) + 16 * unit);
    legendWidth += 8 * unit;
    const QRectF plot = plotArea(area, metrics, unit, legendWidth);

    double low = std::min(0.0, double(curves.minSpacing));
    double high = curves.maxSpacing > low ? double(curves.maxSpacing) * 1.05 : low + 1;
    double left = curves.minDepth;
    double right = curves.maxDepth > curves.minDepth ? double(curves.maxDepth) : left + 1;
    const Scale x{left, right, plot.left(), plot.right()};
    const Scale y{low, high, plot.bottom(), plot.top()};
    drawAxes(painter, plot, x, y, QStringLiteral("Depth (ft)"), QStringLiteral("Spacing (ft)"), unit);

    painter.setClipRect(plot);
    for (int k = 0; k < curves.curves(); ++k) {
        QPolygonF line;
        for (int e = 0; e < curves.points; ++e)
            line << QPointF(x(curves.x(k, e)), y(curves.y(k, e)));
        painter.setPen(QPen(colours[k % 10], 1.6 * unit));
        painter.drawPolyline(line);
    }
    painter.setClipping(false);

    const double legendLeft = plot.right() + 8 * unit;
    double lineY = plot.top() + metrics.ascent();
    painter.setPen(Qt::black);
    painter.drawText(QPointF(legendLeft, lineY), seriesTitle);
    for (int k = 0; k < std::min(curves.curves(), shownLabels); ++k) {
        lineY += metrics.height() * 1.1;
        painter.setPen(QPen(colours[k % 10], 2 * unit));
        painter.drawLine(QPointF(legendLeft, lineY - metrics.ascent() / 3),
                         QPointF(legendLeft + 12 * unit, lineY - metrics.ascent() / 3));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendLeft + 16 * unit, lineY),
                         QString::fromStdString(curves.labels[std::size_t(k)]).trimmed());
    }
    if (curves.curves() > shownLabels)
        painter.drawText(QPointF(legendLeft, lineY + metrics.height() * 1.1),
                         QStringLiteral("and %1 more").arg(curves.curves() - shownLabels));
    painter.restore();
}
