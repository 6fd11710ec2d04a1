// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plan of a field layout: the field's outline to scale, the laterals, the main drawn reach
// by reach in the colour of its size, the outlet marked, a key of the sizes and a scale bar.
// One drawing for the Field Layout tab and the PDF report.
#pragma once

#include "results/report_types.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QPaintDevice;

class FieldPlan {
  public:
    // One size the plan uses, as its key lists it: the colour and "4 in" ("4 in (102 mm)" in
    // metric), with what it is used for ("laterals", "main", "laterals and main").
    struct KeyEntry {
        double size = 0;
        QColor colour;
        QString label;
    };

    // No layout yet: the plan says how to get one.
    FieldPlan();
    explicit FieldPlan(const quarnel::LayoutPlan& plan);

    bool isEmpty() const { return !m_plan; }
    const std::optional<quarnel::LayoutPlan>& plan() const { return m_plan; }
    // The sizes from the smallest up, each once.
    const QList<KeyEntry>& key() const { return m_key; }
    static QColor sizeColour(double size);
    static QColor outlineColour() { return QColor(60, 60, 60); }
    static QColor outletColour() { return QColor(200, 0, 0); }

    // The parts of the drawing in `area`, fonts measured for `device` (the screen when none):
    // the field to scale, each key entry's swatch, and the scale bar with its length (ft or m).
    struct Geometry {
        QRectF field;
        QList<QRectF> swatches;
        QRectF scaleBar;
        double scaleLength = 0; // in the plan's length unit
        QPointF outlet;
    };
    Geometry geometry(const QRectF& area, const QPaintDevice* device = nullptr) const;
    // Where a point of the field lies: `along` the laterals and `down` the main from the upper
    // edge, both in ft.
    QPointF toPlan(const QRectF& field, double along, double down) const;

    void paint(QPainter& painter, const QRectF& area) const;

  private:
    std::optional<quarnel::LayoutPlan> m_plan;
    QList<KeyEntry> m_key;
};
