// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The guide window: recommended drainage-coefficient ranges for the degree of surface
// drainage and the crop the user picks, for mineral and for organic soil.
#pragma once

#include "common/units.h"
#include "drainage/coefficient_guide.h"

#include <QWidget>

#include <optional>
#include <string>
#include <utility>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class GuideWindow : public QWidget {
    Q_OBJECT
  public:
    // A top-level window of its own: it stays open when the window that opened it closes.
    // The boxes give the ranges in `units`, the line under them in the other units.
    explicit GuideWindow(quarnel::UnitSystem units = quarnel::UnitSystem::Us);

    // Shows the two ranges for the degree named in the combo and the selected crop, or
    // warns when the combo's text names no degree (the boxes then keep their texts).
    void dcDisplay();

    // The ranges shown, and the caption over them, in `units` (the other units' line too).
    void setUnits(quarnel::UnitSystem units);

    // The combo's text until the user picks a degree.
    static QString initialDegreeText();

  signals:
    // Exit was clicked: the whole program is to end at once.
    void exitRequested();

  private:
    // The window's Load handler: the degrees in the combo, the invitation in its field.
    void Load();
    void showRanges();

    quarnel::UnitSystem m_units;
    // The degree and crop whose ranges are shown, once a degree has been shown.
    std::optional<std::pair<std::string, quarnel::Crop>> m_shown;

  public:
    // Controls, by the names the program gives them.
    QGroupBox* m_cropFrame = nullptr;
    QRadioButton* optField = nullptr;
    QRadioButton* optTruck = nullptr;
    QComboBox* comDegDrain = nullptr;
    QGroupBox* m_rangesFrame = nullptr;
    QLabel* m_mineralLabel = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* m_organicLabel = nullptr;
    QLineEdit* txtMineral = nullptr;
    QLineEdit* txtOrganic = nullptr;
    QLabel* lblMineralOther = nullptr;
    QLabel* lblOrganicOther = nullptr;
    QPushButton* cmdExit = nullptr;
};
