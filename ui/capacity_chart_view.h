// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipe tab's capacity chart: the one drawing of render/capacity_chart.h at the size the
// tab gives it.
#pragma once

#include "render/capacity_chart.h"

#include <QWidget>

class CapacityChartView : public QWidget {
    Q_OBJECT
  public:
    explicit CapacityChartView(QWidget* parent = nullptr);

    // The chart of a pipe design, or none (the chart then says how to get one).
    void setFigure(const quarnel::CapacityFigure& figure);
    // The tooltip in the units the chart is drawn in.
    void describe(quarnel::UnitSystem units);
    void clear();

    const CapacityChart& chart() const { return m_chart; }
    // Where a point in data units (grade %, acres) lies in the view, in pixels.
    QPointF pixelOf(const QPointF& value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF drawingArea() const;

    CapacityChart m_chart;
};
