// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The results window's chart: the sweep's one drawing (render/sweep_chart.h) at the size
// the window gives it, with the depth and spacing of the point under the mouse.
#pragma once

#include "render/sweep_chart.h"

#include <QPixmap>
#include <QWidget>

class SweepChartView : public QWidget {
    Q_OBJECT
  public:
    explicit SweepChartView(QWidget* parent = nullptr);

    // Replaces the curves, the legend and the axis ranges; `units` are those of the data, in
    // which the axes and the point under the mouse are given.
    void setCurves(const quarnel::CurveData& data, const QString& seriesTitle,
                   quarnel::UnitSystem units = quarnel::UnitSystem::Us);

    const SweepChart& chart() const { return m_chart; }
    // What is drawn: each curve's points in data units and its label.
    const QList<QPolygonF>& curves() const { return m_chart.curves(); }
    QStringList legendLabels() const { return m_chart.labels(); }
    const SweepChart::Axis& depthAxis() const { return m_chart.depthAxis(); }
    const SweepChart::Axis& spacingAxis() const { return m_chart.spacingAxis(); }
    static constexpr double lineWidth = SweepChart::lineWidth;

    // The drawing as the view shows it, on white, at the view's size (for a vector copy).
    void paintDrawing(QPainter& painter) const;

    // Where a point in data units (depth, spacing) lies in the view, in pixels.
    QPointF pixelOf(const QPointF& value) const;

    // The point of a curve nearest to `position` (widget pixels) within `reach` pixels,
    // as a line of text ("Depth 4 ft, spacing 86.758 ft (.375)", in m in metric), or empty.
    QString pointTextAt(const QPoint& position, qreal reach = 8) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QRectF drawingArea() const;
    const SweepChart::Layout& currentLayout() const;

    SweepChart m_chart;
    quarnel::UnitSystem m_units = quarnel::UnitSystem::Us;
    // The drawing at the widget's size, made again only when the curves or the size change.
    mutable QPixmap m_drawn;
    mutable SweepChart::Layout m_layout;
    mutable bool m_laidOut = false;
};
