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

class CurveChart : public QChartView {
    Q_OBJECT
  public:
    explicit CurveChart(QWidget* parent = nullptr);

    // Replaces the curves, the legend and the axis ranges.
    void setCurves(const quarnel::CurveData& data);

    // What is drawn: each curve's points in data units, its label and its colour.
    const QList<QPolygonF>& curves() const;
    QStringList legendLabels() const;
    static QColor curveColour(int curve);
    static constexpr qreal lineWidth = 3.0;

    QValueAxis* depthAxis() const { return m_depthAxis; }
    QValueAxis* spacingAxis() const { return m_spacingAxis; }

  private:
    void placeLegend();

    QValueAxis* m_depthAxis;
    QValueAxis* m_spacingAxis;
    CurvesItem* m_curves;
    CurveLegendItem* m_legend;
    QMargins m_margins;
};
