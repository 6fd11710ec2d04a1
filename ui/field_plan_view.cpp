// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/field_plan_view.h"

#include <QPainter>

// Keeps one FieldPlan and paints it at whatever size the widget has. setPlan, clear and a real
// change in setFaded only store the new state and ask for a repaint; paintEvent then draws white,
// the plan and, when faded, the veil. geometry() uses the same rectangle, 4 pixels in from each
// edge, as the painting does.
FieldPlanView::FieldPlanView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent has to cover the whole widget itself; its
    // white fill does that before the plan is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Plan of the field: laterals, the main coloured by size, the outlet"));
    setToolTip(tr("The field to scale, its laterals, the main drawn reach by reach in the colour of its size "
                  "(the key names them), the outlet and a scale bar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FieldPlanView::setPlan(const quarnel::LayoutPlan& plan)
{
    m_plan = FieldPlan(plan);
    update();
}

void FieldPlanView::clear()
{
    m_plan = FieldPlan();
    update();
}

void FieldPlanView::setFaded(bool faded)
{
    if (faded == m_faded)
        return;
    m_faded = faded;
    update();
}

QRectF FieldPlanView::drawingArea() const
{
    return QRectF(rect()).adjusted(4, 4, -4, -4);
}

FieldPlan::Geometry FieldPlanView::geometry() const
{
    return m_plan.geometry(drawingArea(), this);
}

QSize FieldPlanView::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 16};
}

QSize FieldPlanView::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 11};
}

void FieldPlanView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    m_plan.paint(painter, drawingArea());
    // Out of date: the plan shows through a veil.
    if (m_faded)
        painter.fillRect(rect(), QColor(255, 255, 255, 150));
}
