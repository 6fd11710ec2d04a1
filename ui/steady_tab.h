// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Steady State Drainage tab: the mode options, the soil and design boxes, the range
// frame, the soil profile's and the drain radius's frames (shown in every mode), and the
// buttons of the tab, a view of the session's design. Its Calculate buttons
// call the session and show the result it wrote; everything else goes out as signals.
#pragma once

#include "drainage/steady.h"
#include "ui/design_tab.h"

#include <memory>

namespace quarnel {
class DesignSession;
struct SweepRecord;
} // namespace quarnel
class DesignPicture;
class DrainRadiusFrame;
class InputBoxes;
class OptionButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SteadyTab : public DesignTab {
    Q_OBJECT
  public:
    explicit SteadyTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    QString caption() const override;
    // With `withModes`, the design's mode is chosen too, its boxes then looking as choosing
    // that mode's option leaves them.
    void showDesign(bool withModes = false) override;
    void showUnits(quarnel::UnitSystem units) override;
    QList<QWidget*> tabOrder() const override;

  signals:
    // A sweep was computed whole and recorded in the session.
    void swept(std::shared_ptr<const quarnel::SweepRecord> sweep);
    void helpRequested();
    void guideRequested();
    void waterTableRequested();
    void reportRequested();
    void printRequested();

  private:
    void buildSingleFrame();
    void buildRangeFrame();
    // The soil profile's frame: the Two layers option and the conductivity below the drains.
    void buildLayersFrame();
    // The box of the layer below the drains, shown with two layers only.
    void showLayers(bool twoLayers);
    void describe(quarnel::UnitSystem units);
    quarnel::SteadyMode checkedMode() const;
    OptionButton* optionOf(quarnel::SteadyMode mode) const;
    // What a mode option does when it receives the focus from the user: which box is the
    // output, and the checked option's frame.
    void prepareMode(quarnel::SteadyMode mode);
    // The result box of the checked mode muted while its inputs changed since its Calculate.
    void showResultsCurrent();
    // The picture of the last steady design, or the hint while there is none.
    void showPicture();
    // Calculate and Return: the range sweep when Range is checked, else the single design.
    void calculateCheckedMode();
    void calculate();
    void calculateRange();
    // The drainage intensity of the last steady design, beside its coefficient, in `units`.
    void showIntensity(quarnel::UnitSystem units);

    quarnel::DesignSession& m_session;
    InputBoxes* m_boxes = nullptr;

    QGroupBox* m_modeFrame = nullptr;
    OptionButton* m_coefficientOption = nullptr;
    OptionButton* m_spacingOption = nullptr;
    OptionButton* m_rangeOption = nullptr;
    QPushButton* m_helpButton = nullptr;
    QGroupBox* m_soilFrame = nullptr;
    QGroupBox* m_singleFrame = nullptr;
    QPushButton* m_calculateButton = nullptr;
    QLabel* m_intensity = nullptr;
    QGroupBox* m_rangeFrame = nullptr;
    QGroupBox* m_seriesFrame = nullptr;
    QPushButton* m_calculateRangeButton = nullptr;
    QGroupBox* m_layersFrame = nullptr;
    QCheckBox* m_twoLayers = nullptr;
    DrainRadiusFrame* m_radiusFrame = nullptr;
    DesignPicture* m_picture = nullptr;
    QPushButton* m_waterTableButton = nullptr;
    QPushButton* m_reportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};
