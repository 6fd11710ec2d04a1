// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A design tab's frame of the drain's effective radius: the standard 2/30 ft, a radius typed,
// or one from the drain's size and envelope, with the boxes of the choice shown and the others
// hidden; a view of the session's design like the tab's boxes.
#pragma once

#include "drainage/drain_radius.h"

#include <QGroupBox>
#include <QList>

namespace quarnel {
class DesignSession;
}
class InputBoxes;
class OptionButton;
class QStackedWidget;

class DrainRadiusFrame : public QGroupBox {
    Q_OBJECT
  public:
    // The frame of `tab`'s radius, laying out the boxes of the Drain placement of `boxes`.
    DrainRadiusFrame(quarnel::DesignSession& session, InputBoxes& boxes, quarnel::InputTab tab,
                     QWidget* parent = nullptr);

    // Checks the option of the design's choice and shows its boxes.
    void showDesign();
    // The options' accessible names and tooltips in `units`.
    void describe(quarnel::UnitSystem units);
    // The options, then the boxes, in order; Tab enters the options at the checked one.
    QList<QWidget*> tabStops() const;

  signals:
    // The user or the program chose another radius.
    void choiceChanged();

  private:
    OptionButton* optionOf(quarnel::RadiusChoice choice) const;
    void showBoxesOf(quarnel::RadiusChoice choice);

    quarnel::DesignSession& m_session;
    InputBoxes& m_boxes;
    quarnel::InputTab m_tab;
    OptionButton* m_standard = nullptr;
    OptionButton* m_typed = nullptr;
    OptionButton* m_fromDrain = nullptr;
    // One page a choice: none for the standard radius, the radius box, the drain's two boxes.
    QStackedWidget* m_pages = nullptr;
};
