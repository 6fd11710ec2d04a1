// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Transient Drainage tab: the mode options, the hidden shape options, the soil and
// design boxes, the range frame, and the buttons of the tab. Its Calculate buttons read
// the boxes, call the session and write the result boxes; everything else goes out as signals.
#pragma once

#include "drainage/transient.h"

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
class QRadioButton;

class TransientTab : public QWidget {
    Q_OBJECT
  public:
    explicit TransientTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    // What choosing a soil writes into the tab's soil boxes.
    void setSoilValues(const quarnel::SoilBoxTexts& values);

    // The water-table shape of the transient equations (its frame is never shown).
    quarnel::WaterTableShape waterTableShape() const;

    // Converts the boxes' texts (results too) from one system to the other, so each keeps its
    // value, and shows the captions and tooltips in the new one. Calculations read the boxes
    // in the session's units.
    void switchUnits(quarnel::UnitSystem from, quarnel::UnitSystem to);

    // The tab's stops, in order.
    QList<QWidget*> tabOrder() const;

    // The tab's part of a design file: the text of each of its boxes by objectName, and its
    // mode and water-table shape.
    void addDesignTexts(quarnel::Design& design) const;
    // Writes the texts the design holds for the tab's boxes and sets its mode and shape, the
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
    void waterTableRequested();
    void reportRequested();
    void printRequested();

  private:
    void buildSingleFrame();
    void buildRangeFrame();
    void describeInputs(quarnel::UnitSystem units);
    quarnel::TransientMode mode() const;
    // What a mode option does when it receives the focus from the user: which box is the
    // output, and the checked option's frame.
    void prepareMode(QLineEdit* output, QLineEdit* input);
    // Calculate and Return: the range sweep when Range is checked, else the single design.
    void calculateCheckedMode();
    void applyMode(quarnel::TransientMode mode);
    // The boxes a design file holds, in the order of DesignBoxNames.
    QList<QLineEdit*> designBoxes() const;
    void calculate();
    void calculateRange();

    quarnel::DesignSession& m_session;

    QGroupBox* frmCal = nullptr;
    OptionButton* optTime = nullptr;
    OptionButton* optSpacing = nullptr;
    OptionButton* optRange = nullptr;
    QGroupBox* fraShape = nullptr;
    QRadioButton* optElliptic = nullptr;
    QRadioButton* optParabolic = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* fraTransient = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtTImpDepth = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtTHydCon = nullptr;
    QLabel* lblDrainP = nullptr;
    QLineEdit* txtTDrainPor = nullptr;
    QGroupBox* Frame9 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtTDrainDepth = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtTIMidDepth = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtTFMidDepth = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTime = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTSpacing = nullptr;
    QPushButton* cmdTCal = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* txtDStart = nullptr;
    QLabel* Label16 = nullptr;
    QLineEdit* txtDEnd = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* txtStartTime = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* txtEndTime = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtIncTime = nullptr;
    QPushButton* cmdTRangeCalculate = nullptr;
    QPushButton* cmdTWaterTable = nullptr;
    QPushButton* cmdTReport = nullptr;
    QPushButton* cmdTPrintReport = nullptr;
};
