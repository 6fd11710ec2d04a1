// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Drain Pipes and Cost tab: the pipe that carries a drainage coefficient's flow, the feet
// of laterals and the cost of the system, and the capacity chart of the standard sizes. Its
// coefficient and spacing follow the last steady design until the user types over them.
#pragma once

#include "drainage/box_sets.h"
#include "drainage/drainage_cost.h"
#include "drainage/pipe_sizing.h"
#include "ui/design_tab.h"

#include <optional>

namespace quarnel {
class DesignSession;
struct CostDesign;
struct PipeDesign;
} // namespace quarnel
class CapacityChartView;
class InputBoxes;
class OptionButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QLineEdit;
class QPushButton;

class PipeTab : public DesignTab {
    Q_OBJECT
  public:
    explicit PipeTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    QString caption() const override;
    // With `withModes`, the design's choices are shown too (the area given or from the length,
    // the material, the sediment check).
    void showDesign(bool withModes = false) override;
    // The captions and tooltips, and the results shown, in `units`.
    void showUnits(quarnel::UnitSystem units) override;
    QList<QWidget*> tabOrder() const override;

    // Shows the last steady design's coefficient and spacing in the boxes the user has not
    // typed in (an emptied box follows the design again).
    void followSteadyDesign();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildPipeFrame();
    void buildCostFrame();
    void buildResultFrames();
    // Names for the controls whose caption is not a label, and tooltips saying what each
    // result means in `units` (pipe_tab_descriptions.cpp).
    void describeInputs(quarnel::UnitSystem units);
    void describeResults(quarnel::UnitSystem units);
    void chooseAreaMode();
    quarnel::PipeChoices choices() const;
    void calculate();
    // The results muted while the pipe's or the cost's inputs changed since its Calculate.
    void showResultsCurrent();
    void showPipe(const quarnel::PipeDesign& design);
    void showCost(const std::optional<quarnel::CostDesign>& design);
    void showChart(const quarnel::PipeDesign& design);

    quarnel::DesignSession& m_session;
    InputBoxes* m_boxes = nullptr;

    QGroupBox* m_pipeFrame = nullptr;
    QTabWidget* m_groups = nullptr;
    QLabel* m_materialLabel = nullptr;
    QComboBox* m_material = nullptr;
    QCheckBox* m_sediment = nullptr;
    QLabel* m_textureLabel = nullptr;
    QComboBox* m_texture = nullptr;
    QCheckBox* m_protected = nullptr;
    QGroupBox* m_costFrame = nullptr;
    QPushButton* m_calculateButton = nullptr;

    QGroupBox* m_pipeResults = nullptr;
    QLineEdit* m_flow = nullptr;
    QLineEdit* m_flowPerMinute = nullptr;
    QLineEdit* m_diameter = nullptr;
    QLineEdit* m_chosenSize = nullptr;
    QLineEdit* m_sizeN = nullptr;
    QLineEdit* m_capacity = nullptr;
    QLineEdit* m_velocity = nullptr;
    QLineEdit* m_drainedArea = nullptr;
    QLineEdit* m_share = nullptr;
    QLabel* m_check = nullptr;

    QGroupBox* m_costResults = nullptr;
    QLineEdit* m_lateralsPerArea = nullptr;
    QLineEdit* m_lateralsTotal = nullptr;
    QLineEdit* m_totalCost = nullptr;
    QLineEdit* m_costPerArea = nullptr;
    QLineEdit* m_crf = nullptr;
    QLineEdit* m_annualCost = nullptr;
    QLineEdit* m_payback = nullptr;
    QLabel* m_costCheck = nullptr;

    CapacityChartView* m_chart = nullptr;
};
