// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The capacity chart of drain pipes: acres (in metric hectares) drained against grade for each
// standard size from 3 to 12 in, with the design marked. Both scales are logarithmic, as on the
// sizing charts designers use: Manning's curves are then straight parallel lines. One drawing
// for the pipe tab and the PDF report.
#pragma once

#include "results/report_types.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

#include <optional>

class QFontMetricsF;
class QPainter;
class QPaintDevice;

class CapacityChart {
  public:
    // A logarithmic axis from `min` to `max`, both above 0.
    struct Axis {
        QString title;
        double min = 1;
        double max = 10;
    };

    // No design yet: the chart says how to get one.
    CapacityChart();
    // Drawn in the figure's units: areas in ha and sizes "8 in (203 mm)" in metric.
    explicit CapacityChart(const quarnel::CapacityFigure& figure);

    bool isEmpty() const { return m_curves.isEmpty(); }
    // Each curve's points in data units (grade %, acres or ha) and its label ("8 in").
    const QList<QPolygonF>& curves() const { return m_curves; }
    const QStringList& labels() const { return m_labels; }
    // The curve of the design's size, drawn heavier; -1 when that size is not charted.
    int designCurve() const { return m_designCurve; }
    // The design in data units (grade %, acres or ha).
    std::optional<QPointF> design() const { return m_design; }
    const Axis& gradeAxis() const { return m_grade; }
    const Axis& areaAxis() const { return m_area; }
    // What the chart is for: the drainage coefficient and the pipe.
    const QString& title() const { return m_title; }

    static QColor curveColour(int curve);
    static QColor markColour() { return QColor(0, 0, 0); }
    static constexpr double lineWidth = 1.6;

    // Texts of `pixels` and lines and margins of one pixel whatever the area, as a window
    // draws the chart; without it (or with 0) all of them grow with the area, as on a page.
    void setFixedText(double pixels) { m_textPixels = pixels; }
    // The font of the chart's texts in `area`.
    QFont font(const QRectF& area) const;

    // Where the plot lies in `area`, fonts measured for `device` (the screen when none).
    QRectF plotArea(const QRectF& area, const QPaintDevice* device = nullptr) const;
    // Where a point in data units lies in a plot.
    QPointF toPlot(const QRectF& plot, const QPointF& value) const;
    void paint(QPainter& painter, const QRectF& area) const;

  private:
    // The unit the lines and margins scale with in `area`.
    double unitIn(const QRectF& area) const;
    // The height of the title over the plot, wrapped to the width of `area`.
    double titleHeight(const QRectF& area, const QFontMetricsF& metrics) const;
    void paintEmpty(QPainter& painter, const QRectF& area, double unit) const;
    void paintAxes(QPainter& painter, const QRectF& plot, double unit) const;
    void paintCurves(QPainter& painter, const QRectF& plot, double unit) const;
    void paintDesign(QPainter& painter, const QRectF& plot, double unit) const;

    QList<QPolygonF> m_curves;
    QStringList m_labels;
    int m_designCurve = -1;
    std::optional<QPointF> m_design;
    QString m_designText;
    Axis m_grade;
    Axis m_area;
    QString m_title;
    double m_textPixels = 0;
};
