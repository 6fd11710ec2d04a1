// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/sweep_chart_view.h"

#include "common/numbers.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// Shows a sweep's curves as a chart and names the point under the mouse in a tooltip. The drawing
// is cached as a pixmap by paintEvent, and the layout that turns data values into pixels is cached
// by currentLayout. setCurves and resizeEvent drop both together, so the picture and the hover
// text stay in step. paintDrawing bypasses the pixmap and draws straight to the painter it is
// given.
SweepChartView::SweepChartView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Spacing against drain depth"));
    // Hovering a point shows its depth and spacing.
    setMouseTracking(true);
    m_chart.setFixedText(QFontInfo(font()).pixelSize());
}

void SweepChartView::setCurves(const quarnel::CurveData& curves, const QString& seriesTitle,
                               quarnel::UnitSystem units)
{
    m_chart = SweepChart(curves, seriesTitle, units);
    // The window's own text size, however large the window is made.
    m_chart.setFixedText(QFontInfo(font()).pixelSize());
    m_units = units;
    m_drawn = QPixmap();
    m_laidOut = false;
    update();
}

QRectF SweepChartView::drawingArea() const
{
    return QRectF(rect()).adjusted(4, 4, -4, -4);
}

const SweepChart::Layout& SweepChartView::currentLayout() const
{
    if (!m_laidOut) {
        m_layout = m_chart.layout(drawingArea(), this);
        m_laidOut = true;
    }
    return m_layout;
}

void SweepChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_drawn = QPixmap();
    m_laidOut = false;
}

void SweepChartView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // A dropped pixmap measures 0 by 0 and so is made again here, as is one made for another pixel
    // ratio, which can change without a resize. At ratio 1.5 a view of 400 by 300 needs 600 by 450
    // device pixels.
    if (m_drawn.size() != size() * ratio) {
        m_drawn = QPixmap(size() * ratio);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawn.fill(Qt::white);
        QPainter picture(&m_drawn);
        m_chart.paint(picture, drawingArea());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawn);
}

void SweepChartView::paintDrawing(QPainter& painter) const
{
    painter.fillRect(rect(), Qt::white);
    m_chart.paint(painter, drawingArea());
}

QPointF SweepChartView::pixelOf(const QPointF& value) const
{
    return m_chart.toPlot(currentLayout(), value);
}

QString SweepChartView::pointTextAt(const QPoint& position, qreal reach) const
{
    const SweepChart::Layout& layout = currentLayout();
    if (layout.plot.isEmpty())
        return {};
    // Compared in pixels from one mapping of the axes, however many points.
    const QPointF origin = m_chart.toPlot(layout, {m_chart.depthAxis().min, m_chart.spacingAxis().min});
    const QPointF corner = m_chart.toPlot(layout, {m_chart.depthAxis().max, m_chart.spacingAxis().max});
    // Two opposite corners give the scales: depths 0 to 10 drawn from pixel 50 to 450 make 40
    // pixels a unit, so depth 4 lies at 210. This needs linear axes with a span above zero.
    const qreal xScale = (corner.x() - origin.x()) / (m_chart.depthAxis().max - m_chart.depthAxis().min);
    const qreal yScale = (corner.y() - origin.y()) / (m_chart.spacingAxis().max - m_chart.spacingAxis().min);
    qreal best = reach * reach;
    int bestCurve = -1;
    QPointF bestPoint;
    const QList<QPolygonF>& all = m_chart.curves();
    for (int k = 0; k < all.size(); ++k)
        for (const QPointF& point : all[k]) {
            const qreal dx = origin.x() + (point.x() - m_chart.depthAxis().min) * xScale - position.x();
            const qreal dy = origin.y() + (point.y() - m_chart.spacingAxis().min) * yScale - position.y();
            const qreal distance = dx * dx + dy * dy;
            // Distances stay squared, so no root is needed: a reach of 8 starts best at 64, and a
            // point 3 across and 4 down scores 25. With <=, a point exactly at the reach counts
            // and a tie goes to the later one.
            if (distance <= best) {
                best = distance;
                bestCurve = k;
                bestPoint = point;
            }
        }
    if (bestCurve < 0)
        return {};
    const auto shown = [](qreal value) {
        return QString::fromStdString(quarnel::NumberText(float(value))).trimmed();
    };
    const std::string_view length = quarnel::unitLabel(quarnel::Quantity::Length, m_units);
    const QString unit = QString::fromUtf8(length.data(), qsizetype(length.size()));
    // The single arg call fills the places in one pass, so a percent sign in a label is not taken
    // for a place.
    return tr("Depth %1 %4, spacing %2 %4 (%3)")
        .arg(shown(bestPoint.x()), shown(bestPoint.y()), m_chart.labels().value(bestCurve).trimmed(), unit);
}

void SweepChartView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QString text = pointTextAt(event->position().toPoint());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}
