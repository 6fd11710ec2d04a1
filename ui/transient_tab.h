// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Transient Drainage tab: the mode options, the hidden shape options, the soil and
// design boxes, the range frame, the drain radius's frame (shown in every mode), and the
// buttons of the tab, a view of the session's design. Its soil has one layer: two layers
// are a steady-state design's.
// Its Calculate buttons call the session and show what it wrote; everything else goes out
// as signals.
#pragma once

#include "drainage/transient.h"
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
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TransientTab : public DesignTab {
    Q_OBJECT
  public:
    explicit TransientTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    QString caption() const override;
    // With `withModes`, the design's mode and shape are chosen too, its boxes then looking as
    // choosing that mode's option leaves them.
    void showDesign(bool withModes = false) override;
    void showUnits(quarnel::UnitSystem units) override;
    QList<QWidget*> tabOrder() const override;

  signals:
    // A sweep was computed whole and recorded in the session.
    void swept(std::shared_ptr<const quarnel::SweepRecord> sweep);
    void helpRequested();
    void waterTableRequested();
    void reportRequested();
    void printRequested();

  private:
    void buildSingleFrame();
    void buildRangeFrame();
    void describe(quarnel::UnitSystem units);
    quarnel::TransientMode checkedMode() const;
    OptionButton* optionOf(quarnel::TransientMode mode) const;
    // What a mode option does when it receives the focus from the user: which box is the
    // output, and the checked option's frame.
    void prepareMode(quarnel::TransientMode mode);
    // The result box of the checked mode, and the outflow, muted while their inputs changed
    // since their Calculate.
    void showResultsCurrent();
    // The picture of the last transient design, or the hint while there is none.
    void showPicture();
    // Calculate and Return: the range sweep when Range is checked, else the single design.
    void calculateCheckedMode();
    void calculate();
    void calculateRange();
    // The last design's outflow under its result, in the session's units.
    void showOutflow();

    quarnel::DesignSession& m_session;
    InputBoxes* m_boxes = nullptr;

    QGroupBox* m_modeFrame = nullptr;
    OptionButton* m_timeOption = nullptr;
    OptionButton* m_spacingOption = nullptr;
    OptionButton* m_rangeOption = nullptr;
    QGroupBox* m_shapeFrame = nullptr;
    QRadioButton* m_ellipticOption = nullptr;
    QRadioButton* m_parabolicOption = nullptr;
    QPushButton* m_helpButton = nullptr;
    QGroupBox* m_soilFrame = nullptr;
    QGroupBox* m_singleFrame = nullptr;
    QPushButton* m_calculateButton = nullptr;
    QLabel* m_outflow = nullptr;
    QGroupBox* m_rangeFrame = nullptr;
    QGroupBox* m_depthsFrame = nullptr;
    QGroupBox* m_seriesFrame = nullptr;
    QPushButton* m_calculateRangeButton = nullptr;
    DrainRadiusFrame* m_radiusFrame = nullptr;
    DesignPicture* m_picture = nullptr;
    QPushButton* m_waterTableButton = nullptr;
    QPushButton* m_reportButton = nullptr;
    QPushButton* m_printButton = nullptr;
};
