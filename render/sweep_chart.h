// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chart of a sweep: one curve of spacing against drain depth per series value, with
// its axes and a legend headed by what the curves are labelled by. One drawing for the
// results window, its bitmap and the PDF report, so the three never differ. The legend's
// entries stand on one row under the plot, or in one column beside it, never a few of them
// left alone on a row of their own.
#pragma once

#include "common/units.h"
#include "results/curve_data.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>

class QPainter;
class QPaintDevice;

class SweepChart {
  public:
    struct Axis {
        QString title;
        double min = 0;
        double max = 1;
    };

    // Where the chart lies in an area: the plot, the legend's entries, the unit its lines and
    // margins scale with and the font of its texts.
    struct Layout {
        QRectF area;
        QRectF plot;
        double unit = 1;
        QFont font;
        QFont legendFont; // the legend's: the font, or larger where a least size asks it
        // How the entries stand: all on one row (the heading first, or on a row of its own
        // above them), or in a column right of the plot under the heading.
        enum class Legend { None, Row, HeadedRow, Column } legendShape = Legend::None;
        struct Entry {
            int curve = -1; // -1 for the heading and for the count of the curves left out
            QString text;
            QRectF sample; // the line's place; empty for the heading and the count
            QPointF textAt;
        };
        QList<Entry> legend;
    };

    SweepChart();
    // `seriesTitle` heads the legend ("Drainage coefficient (in/day)", seriesTitle of the sweep's
    // kind and units); the axes are titled in `units`, the units the curves' data are in.
    SweepChart(const quarnel::CurveData& data, const QString& seriesTitle,
               quarnel::UnitSystem units = quarnel::UnitSystem::Us);

    const Axis& depthAxis() const { return m_depth; }
    const Axis& spacingAxis() const { return m_spacing; }
    // Each curve's points in data units (depth, spacing) and its label; a point left out of
    // the sweep is not among them, and the line breaks where it would lie.
    const QList<QPolygonF>& curves() const { return m_curves; }
    const QStringList& labels() const { return m_labels; }
    const QString& seriesTitle() const { return m_seriesTitle; }

    static QColor curveColour(int curve);
    // The width of a curve at one unit (the results window's designed size).
    static constexpr double lineWidth = 3.0;

    // Texts of `pixels` and lines and margins of one pixel whatever the area, as a window
    // draws the chart; without it (or with 0) all of them grow with the area, as on a page.
    void setFixedText(double pixels) { m_textPixels = pixels; }
    double fixedText() const { return m_textPixels; }
    // The legend's text at least `pixels` high (8 pt of a report's page), whatever the size
    // of the chart; 0, as it starts, lets it scale with the chart like the rest.
    void setLeastLegendPixels(double pixels) { m_leastLegendPixels = pixels; }

    // Fonts are measured for `device` (the screen when none).
    Layout layout(const QRectF& area, const QPaintDevice* device = nullptr) const;
    // Where a point in data units lies in a layout's plot.
    QPointF toPlot(const Layout& layout, const QPointF& value) const;
    void paint(QPainter& painter, const QRectF& area) const;

  private:
    QList<QPolygonF> m_curves;
    // Per curve, the indices into its points where a new piece of line starts after a gap.
    QList<QList<qsizetype>> m_breaks;
    QStringList m_labels;
    QString m_seriesTitle;
    Axis m_depth;
    Axis m_spacing;
    double m_textPixels = 0;
    double m_leastLegendPixels = 0;
};
