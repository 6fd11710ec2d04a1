// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Field Layout tab's plan: the one drawing of render/field_plan.h at the size the tab
// gives it, faded while the layout's inputs changed since it was calculated.
#pragma once

#include "render/field_plan.h"

#include <QWidget>

class FieldPlanView : public QWidget {
    Q_OBJECT
  public:
    explicit FieldPlanView(QWidget* parent = nullptr);

    // The plan of a layout, or none (the plan then says how to get one).
    void setPlan(const quarnel::LayoutPlan& plan);
    void clear();
    void setFaded(bool faded);
    bool isFaded() const { return m_faded; }

    const FieldPlan& plan() const { return m_plan; }
    // The parts of the drawing in the view, in pixels.
    FieldPlan::Geometry geometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF drawingArea() const;

    FieldPlan m_plan;
    bool m_faded = false;
};
