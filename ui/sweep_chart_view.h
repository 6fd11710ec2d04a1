// The results chart: Qt Charts supplies the frame, axes and titles; one item paints all
// curves and another the legend, so a thousand curves draw nearly as quickly as five.
#pragma once

#include "results/curve_data.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QStringList>

class QValueAxis;
class CurvesItem;
class CurveLegendItem;

class SweepChartView : public QChartView {
    Q_OBJECT
  public:
    explicit SweepChartView(QWidget* parent = nullptr);

    // Replaces the curves, the legend and the axis ranges.
    void setCurves(const quarnel::CurveData& data);

    // What is drawn: each curve's points in data units, its label and its colour.
    const QList<QPolygonF>& curves() const;
    QStringList legendLabels() const;
    static QColor curveColour(int curve);
    static constexpr qreal lineWidth = 3.0;

    QValueAxis* depthAxis() const { return m_depthAxis; }
    QValueAxis* spacingAxis() const { return m_spacingAxis; }

    // Where a point in data units (depth, spacing) lies in the view, in pixels.
    QPointF pixelOf(const QPointF& value) const;

    // The point of a curve nearest to `position` (widget pixels) within `reach` pixels,
    // as a line of text ("Depth 4 ft, spacing 86.758 ft, .375"), or empty.
    QString pointTextAt(const QPoint& position, qreal reach = 8) const;

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void placeLegend();

    QValueAxis* m_depthAxis;
    QValueAxis* m_spacingAxis;
    CurvesItem* m_curves;
    CurveLegendItem* m_legend;
    QMargins m_margins;
};
