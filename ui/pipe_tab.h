// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Drain Pipes and Cost tab: the pipe that carries a drainage coefficient's flow, the feet
// of laterals and the cost of the system, and the capacity chart of the standard sizes. Its
// coefficient and spacing follow the last steady design until the user types over them.
#pragma once

#include "drainage/drainage_cost.h"
#include "drainage/pipe_sizing.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quarnel {
struct Design;
class DesignSession;
struct CostDesign;
struct PipeDesign;
} // namespace quarnel
class CapacityChartView;
class OptionButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PipeTab : public QWidget {
    Q_OBJECT
  public:
    explicit PipeTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    // Writes the last steady design's coefficient and spacing into the boxes the user has
    // not typed in (an emptied box follows the design again).
    void followSteadyDesign();

    // Converts the boxes' texts from one system to the other, so each keeps its value, shows
    // the captions, tooltips and the results shown in the new one; the session is in it already.
    void switchUnits(quarnel::UnitSystem from, quarnel::UnitSystem to);

    // The tab's stops, in order.
    QList<QWidget*> tabOrder() const;

    // The tab's part of a design file: its input boxes by objectName and its choices.
    void addDesignTexts(quarnel::Design& design) const;
    // A box the design does not name keeps its text. The coefficient and spacing a design
    // gives stay as given: they no longer follow the steady design.
    void setDesignTexts(const quarnel::Design& design);

  signals:
    // A box or a choice that a design file holds changed.
    void designChanged();
    // A pipe (and, where asked, the cost) was calculated and recorded in the session.
    void calculated();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildPipeFrame();
    void buildCostFrame();
    void buildResultFrames();
    // Names for the controls whose caption is not a label, and tooltips saying what each
    // input and result means in `units` (pipe_tab_descriptions.cpp).
    void describeInputs(quarnel::UnitSystem units);
    void describeResults(quarnel::UnitSystem units);
    void chooseAreaMode();
    QList<QLineEdit*> designBoxes() const;
    quarnel::PipeBoxes pipeBoxes() const;
    std::optional<quarnel::CostBoxes> costBoxes(const quarnel::PipeBoxes& pipe) const;
    void calculate();
    void showPipe(const quarnel::PipeDesign& design);
    void showCost(const std::optional<quarnel::CostDesign>& design);
    void showChart(const quarnel::PipeDesign& design);

    quarnel::DesignSession& m_session;
    bool m_dCoeffTyped = false;
    bool m_spacingTyped = false;

    QGroupBox* fraPipe = nullptr;
    QLineEdit* txtPipeDCoeff = nullptr;
    QLineEdit* txtPipeSpacing = nullptr;
    OptionButton* optAreaGiven = nullptr;
    QLineEdit* txtPipeArea = nullptr;
    OptionButton* optAreaFromLength = nullptr;
    QLineEdit* txtLateralLength = nullptr;
    QLineEdit* txtGrade = nullptr;
    QLabel* lblMaterial = nullptr;
    QComboBox* cboMaterial = nullptr;
    QLineEdit* txtRoughness = nullptr;
    QLineEdit* txtPipeSize = nullptr;
    QCheckBox* chkSediment = nullptr;

    QGroupBox* fraCost = nullptr;
    QLineEdit* txtLateralCost = nullptr;
    QLineEdit* txtMainLength = nullptr;
    QLineEdit* txtMainCost = nullptr;
    QLineEdit* txtOtherCost = nullptr;
    QLineEdit* txtInterest = nullptr;
    QLineEdit* txtYears = nullptr;
    QLineEdit* txtReturn = nullptr;
    QPushButton* cmdPipeCalculate = nullptr;

    QGroupBox* fraPipeResults = nullptr;
    QLineEdit* txtFlow = nullptr;
    QLineEdit* txtFlowGpm = nullptr;
    QLineEdit* txtDiameter = nullptr;
    QLineEdit* txtChosenSize = nullptr;
    QLineEdit* txtPipeN = nullptr;
    QLineEdit* txtCapacity = nullptr;
    QLineEdit* txtVelocity = nullptr;
    QLineEdit* txtDrainedArea = nullptr;
    QLabel* lblPipeCheck = nullptr;

    QGroupBox* fraCostResults = nullptr;
    QLineEdit* txtLateralsPerAcre = nullptr;
    QLineEdit* txtLateralsTotal = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtCostPerAcre = nullptr;
    QLineEdit* txtCrf = nullptr;
    QLineEdit* txtAnnualCost = nullptr;
    QLineEdit* txtPayback = nullptr;

    CapacityChartView* picCapacityChart = nullptr;
};
