// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a switch of units does to the window's controls: a caption that names a unit holds
// it in both systems and keeps the room the wider one needs, so that the switch relabels it
// and moves no control; a box's text is converted to the same value in the other system.
#pragma once

#include "common/units.h"

#include "ui/caption_label.h"

#include <QLabel>
#include <QList>
#include <QString>

#include <string_view>

class QAbstractButton;
class QGroupBox;
class QLineEdit;

// A label with a caption in each system. It asks for the room of the larger of the two,
// whichever it shows, at any width it wraps to.
class UnitLabel : public CaptionLabel {
    Q_OBJECT
  public:
    UnitLabel(const QString& us, const QString& metric, QWidget* parent = nullptr);

    void showUnits(quarnel::UnitSystem units);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

  private:
    // The caption not shown is measured wrapped as the one shown.
    void matchOther() const;

    QString m_us;
    QString m_metric;
    // Never shown: the caption not shown, measured with the label's font and settings.
    QLabel* m_other = nullptr;
};

// A word-wrapped label named like makeLabel's, showing `us` until showUnitCaptions.
UnitLabel* makeUnitLabel(const QString& objectName, std::string_view us, std::string_view metric);

// A button's or a frame's caption in both systems; it is kept at least as wide as the wider
// caption needs.
void setUnitCaption(QAbstractButton* button, std::string_view us, std::string_view metric);
void setUnitCaption(QGroupBox* frame, std::string_view us, std::string_view metric);

// Shows every unit caption of `root` and the controls in it in `units`.
void showUnitCaptions(QWidget* root, quarnel::UnitSystem units);
