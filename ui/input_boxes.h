// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The boxes of one design tab, made from the table of inputs: each box with its objectName,
// start text, caption (a label, a button or an option) in both unit systems, tooltip and
// accessible name, kept as a view of the session's design: typing writes the design, and
// showing the design writes the boxes.
#pragma once

#include "drainage/input_table.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quarnel {
class DesignSession;
}
class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QWidget;

class InputBoxes : public QObject {
    Q_OBJECT
  public:
    // The boxes of the rows of `tab`, in the table's order; nothing is laid out yet.
    InputBoxes(quarnel::DesignSession& session, quarnel::InputTab tab, QObject* parent = nullptr);

    // The rows of a placement, in the table's order.
    QList<const quarnel::InputRow*> rows(quarnel::Placement placement) const;
    QLineEdit* box(std::string_view name) const;
    // The label, button or option that names the box.
    QWidget* caption(std::string_view name) const;
    QAbstractButton* captionButton(std::string_view name) const;
    // Every box, in the table's order.
    QList<QLineEdit*> boxes() const;

    // Lays the rows of a placement out in `grid` from row `first` on, each caption beside its
    // box; returns the next free row.
    int addRows(QGridLayout* grid, quarnel::Placement placement, int first = 0);
    // The tab stops of a placement: each box, a button caption just before its box.
    QList<QWidget*> tabStops(quarnel::Placement placement) const;

    // Shows every box's text as the session's design holds it.
    void showDesign();
    // Names and tooltips in `units` (the captions follow showUnitCaptions of their tab).
    void describe(quarnel::UnitSystem units);

    // After a refusal: gives the focus, its text selected, to the first box the message names
    // in quotes (as messages name boxes); true when there was one.
    bool focusBoxNamedIn(const QString& message);
    // A calculation's refusal: its message over `parent`, then the focus on the box it names.
    void refuse(QWidget* parent, const char* message);
    // What shows a box that lies on a page not shown (a group of a tab), before it takes
    // the focus.
    void setRevealer(std::function<void(QWidget*)> reveal) { m_reveal = std::move(reveal); }

  signals:
    // Return was pressed in a box.
    void returnPressed();
    // The user or the program changed a box's text.
    void textChanged();
    // The user typed in a box (not the program's writing).
    void edited(const std::string& name, const QString& text);

  private:
    quarnel::DesignSession& m_session;
    std::map<std::string, QLineEdit*, std::less<>> m_boxes;
    std::map<std::string, QWidget*, std::less<>> m_captions;
    QList<const quarnel::InputRow*> m_rows;
    bool m_showing = false;
    std::function<void(QWidget*)> m_reveal;
};
