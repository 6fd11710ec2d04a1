// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Steady State Drainage tab: the mode options, the soil and design boxes, the range
// frame, and the buttons of the tab. Its Calculate buttons read the boxes, call the
// session and write the result box; everything else goes out as signals.
#pragma once

#include "drainage/steady.h"
#include "drainage/sweeps.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace quarnel {
class DesignSession;
struct Design;
struct SoilBoxTexts;
struct SweepRecord;
} // namespace quarnel
class OptionButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SteadyTab : public QWidget {
    Q_OBJECT
  public:
    explicit SteadyTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    // What choosing a soil writes into the tab's soil boxes.
    void setSoilValues(const quarnel::SoilBoxTexts& values);

    // Converts the boxes' texts (results too) from one system to the other, so each keeps its
    // value, and shows the captions and tooltips in the new one. Calculations read the boxes
    // in the session's units.
    void switchUnits(quarnel::UnitSystem from, quarnel::UnitSystem to);

    // The tab's stops, in order.
    QList<QWidget*> tabOrder() const;

    // The tab's part of a design file: the text of each of its boxes by objectName, and its
    // mode.
    void addDesignTexts(quarnel::Design& design) const;
    // Writes the texts the design holds for the tab's boxes and sets its mode, the
    // boxes then looking as choosing that mode's option leaves them.
    void setDesignTexts(const quarnel::Design& design);

  signals:
    // A box's text or the mode changed.
    void designChanged();
    // A design was calculated and recorded in the session.
    void calculated();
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
    void describeInputs(quarnel::UnitSystem units);
    quarnel::SteadyMode mode() const;
    // What a mode option does when it receives the focus from the user: which box is the
    // output, and the checked option's frame.
    void prepareMode(QLineEdit* output, QLineEdit* input);
    // Calculate and Return: the range sweep when Range is checked, else the single design.
    void calculateCheckedMode();
    void applyMode(quarnel::SteadyMode mode);
    // The boxes a design file holds, in the order of DesignBoxNames.
    QList<QLineEdit*> designBoxes() const;
    void calculate();
    void calculateRange();

    quarnel::DesignSession& m_session;

    QGroupBox* Frame1 = nullptr;
    OptionButton* optDC = nullptr;
    OptionButton* optSSpacing = nullptr;
    OptionButton* optSRange = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* fraSteady = nullptr;
    QLabel* lblImpermeable = nullptr;
    QLineEdit* txtImpDepth = nullptr;
    QLabel* lblHYdCon = nullptr;
    QLineEdit* txtHydCon = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLabel* lblDrainDepth = nullptr;
    QLineEdit* txtDrainDepth = nullptr;
    QLabel* lblMidplane = nullptr;
    QLineEdit* txtMidDepth = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* txtDCoeff = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QLabel* lblSpacing = nullptr;
    QLineEdit* txtSpacing = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtMidDepth2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* txtDCLow = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* txtDCHigh = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* txtDCInc = nullptr;
    QPushButton* cmdCalculateRange = nullptr;
    QPushButton* cmdWaterTable = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdPrintReport = nullptr;
};
