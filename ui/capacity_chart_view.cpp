// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/capacity_chart_view.h"

#include <QFontInfo>
#include <QPainter>

// Shows a CapacityChart in a widget. setFigure and clear replace the whole chart, so each gives
// the new one the fixed text size again, as the constructor does for the first. paintEvent and
// pixelOf work from the same drawingArea, which keeps a mapped point in step with the drawing.
CapacityChartView::CapacityChartView(QWidget* parent) : QWidget(parent)
{
    // Qt then no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Capacity chart: area drained against grade"));
    describe(quarnel::UnitSystem::Us);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_chart.setFixedText(QFontInfo(font()).pixelSize());
}

void CapacityChartView::describe(quarnel::UnitSystem units)
{
    const bool metric = units == quarnel::UnitSystem::Metric;
    setToolTip(
        tr("%1 each standard pipe size from %2 drains flowing full, against the grade, at the drainage "
           "coefficient and material of the last calculation; both scales are logarithmic, and the "
           "point marks the design")
            .arg(metric ? tr("Hectares") : tr("Acres"),
                 metric ? tr("3 to 12 in (76 to 305 mm)") : tr("3 to 12 in")));
}

void CapacityChartView::setFigure(const quarnel::CapacityFigure& figure)
{
    m_chart = CapacityChart(figure);
    // The window's own text size, however large the tab is made.
    m_chart.setFixedText(QFontInfo(font()).pixelSize());
    describe(figure.units);
    update();
}

void CapacityChartView::clear()
{
    // The tooltip is left alone and keeps the units of the last figure.
    m_chart = CapacityChart();
    m_chart.setFixedText(QFontInfo(font()).pixelSize());
    update();
}

QRectF CapacityChartView::drawingArea() const
{
    return QRectF(rect()).adjusted(4, 4, -4, -4);
}

QPointF CapacityChartView::pixelOf(const QPointF& value) const
{
    return m_chart.toPlot(m_chart.plotArea(drawingArea(), this), value);
}

QSize CapacityChartView::sizeHint() const
{
    // Measured in characters and lines, so the preferred size grows with the font.
    return {fontMetrics().averageCharWidth() * 70, fontMetrics().height() * 22};
}

QSize CapacityChartView::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 45, fontMetrics().height() * 15};
}

void CapacityChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    m_chart.paint(painter, drawingArea());
}
