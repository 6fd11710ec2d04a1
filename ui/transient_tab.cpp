// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/transient_tab.h"

#include "common/calculation_error.h"
#include "drainage/captions.h"
#include "drainage/start_values.h"
#include "drainage/sweeps.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "ui/design_tab_parts.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace quarnel;
using caption::MetricCaptions;
using caption::UsCaptions;

// Builds the transient drainage form and moves its texts between the boxes, the session and a
// design. The mode option selects the frame, the result box and the calculation, while a second,
// separate pair of options holds the water table shape that goes with either kind of calculation.
// Results return as text into the boxes and are then announced by signals; refusals are shown to
// the user and announce nothing. The two frame builders have to run, single frame first, before
// the layout, the connections and the input descriptions that use their widgets.
TransientTab::TransientTab(DesignSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("transientTab"));
    useBlueTexts(this);
    auto* layout = new QGridLayout(this);

    frmCal = makeFrame(QStringLiteral("frmCal"));
    optTime = makeOption(QStringLiteral("optTime"), QStringLiteral("Time"));
    optSpacing = makeOption(QStringLiteral("optSpacing"), QStringLiteral("Spacing"));
    optRange = makeOption(QStringLiteral("optRange"), QStringLiteral("Range"));
    // No handler is connected yet, so the matching state is set up separately: txtTSpacing starts
    // as the output box and Frame5 starts hidden.
    optSpacing->setChecked(true);
    auto* modes = new QVBoxLayout(frmCal);
    modes->addWidget(optTime);
    modes->addWidget(optSpacing);
    modes->addWidget(optRange);

    fraShape = makeFrame(QStringLiteral("fraShape"));
    optElliptic = new QRadioButton(QStringLiteral("Elliptic"));
    optElliptic->setObjectName(QStringLiteral("optElliptic"));
    optParabolic = new QRadioButton(QStringLiteral("Parabolic"));
    optParabolic->setObjectName(QStringLiteral("optParabolic"));
    optElliptic->setChecked(true);
    // The shape options sit in a group box of their own. Radio buttons exclude each other among
    // those with the same parent, so choosing a shape leaves the mode option checked.
    auto* shapes = new QVBoxLayout(fraShape);
    shapes->addWidget(optElliptic);
    shapes->addWidget(optParabolic);
    // The tab never shows this frame again, yet its options still count: waterTableShape reads
    // them for each calculation, and setDesignTexts sets them from a design.
    fraShape->hide();

    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("What is Transient Drainage?"));

    const TransientBoxes start = transientStartValues();
    fraTransient = makeFrame(QStringLiteral("fraTransient"));
    auto* soil = new QGridLayout(fraTransient);
    Label5 = makeUnitLabel(QStringLiteral("Label5"), UsCaptions.ImpDepth, MetricCaptions.ImpDepth);
    txtTImpDepth = makeBox(QStringLiteral("txtTImpDepth"), qt(start.impDepth));
    Label3 = makeUnitLabel(QStringLiteral("Label3"), UsCaptions.HydCon, MetricCaptions.HydCon);
    txtTHydCon = makeBox(QStringLiteral("txtTHydCon"), qt(start.hydCon));
    // Drainable porosity is a fraction and reads the same in both unit systems, so this is a plain
    // label and not one with two captions.
    lblDrainP = makeLabel(QStringLiteral("lblDrainP"), qt(caption::DrainPor));
    txtTDrainPor = makeBox(QStringLiteral("txtTDrainPor"), qt(start.drainPor));
    // These are the three boxes that setSoilValues fills in.
    for (QLineEdit* box : {txtTImpDepth, txtTHydCon, txtTDrainPor})
        makeSoilBox(box);
    addRow(soil, 0, Label5, txtTImpDepth);
    addRow(soil, 1, Label3, txtTHydCon);
    addRow(soil, 2, lblDrainP, txtTDrainPor);

    // The single frame has to come first, since buildRangeFrame also handles Frame9; both must
    // exist before they go into the layout.
    buildSingleFrame();
    buildRangeFrame();

    cmdTWaterTable = makeButton(QStringLiteral("cmdTWaterTable"), QStringLiteral("Water Table..."));
    cmdTReport = makeButton(QStringLiteral("cmdTReport"), QStringLiteral("Save Report..."));
    cmdTPrintReport = makeButton(QStringLiteral("cmdTPrintReport"), QStringLiteral("Print Report..."));

    layout->addWidget(frmCal, 0, 0);
    layout->addWidget(fraShape, 1, 0);
    layout->addWidget(fraTransient, 2, 0);
    layout->addWidget(Command1, 3, 0);
    layout->addWidget(Frame9, 0, 1, 4, 1);
    // Placed in the same cells as Frame9 and added after it, so it lies on top when shown.
    layout->addWidget(Frame5, 0, 1, 4, 1);
    layout->addLayout(buttonRow({cmdTWaterTable, cmdTReport, cmdTPrintReport}), 4, 0, 1, 2, Qt::AlignTop);
    // Spare height goes to the button row, which is aligned to the top, so the frames above keep
    // their natural height.
    layout->setRowStretch(4, 1);

    // Names the result box first and the input second: Spacing mode finds txtTSpacing from
    // txtTime, and Time mode does the reverse.
    connect(optSpacing, &OptionButton::gotFocus, this, [this] { prepareMode(txtTSpacing, txtTime); });
    connect(optTime, &OptionButton::gotFocus, this, [this] { prepareMode(txtTime, txtTSpacing); });
    connect(optRange, &OptionButton::gotFocus, this, [this] { prepareMode(nullptr, nullptr); });
    connect(cmdTCal, &QPushButton::clicked, this, &TransientTab::calculate);
    // Connected to the method that looks at the checked option, so this button and Return in a box
    // take the same path.
    connect(cmdTRangeCalculate, &QPushButton::clicked, this, &TransientTab::calculateCheckedMode);
    // The frame follows the checked option whatever checked it: a click in a window that has
    // not got the focus back runs no focus handler, and the program may check an option.
    for (OptionButton* option : {optSpacing, optTime, optRange})
        connect(option, &QAbstractButton::toggled, this, [this, option](bool checked) {
            // The option being unchecked emits toggled as well, and acting on that signal would
            // bring up the range frame when Range is left.
            if (checked)
                showRangeFrame(Frame5, Frame9, option == optRange);
        });
    connect(Command1, &QPushButton::clicked, this, &TransientTab::helpRequested);
    connect(cmdTWaterTable, &QPushButton::clicked, this, &TransientTab::waterTableRequested);
    connect(cmdTReport, &QPushButton::clicked, this, &TransientTab::reportRequested);
    connect(cmdTPrintReport, &QPushButton::clicked, this, &TransientTab::printRequested);
    // Return in a box runs the Calculate of the checked option, which is the one shown.
    for (QLineEdit* box :
         {txtTImpDepth, txtTHydCon, txtTDrainPor, txtTDrainDepth, txtTIMidDepth, txtTFMidDepth, txtTime,
          txtTSpacing, txtDStart, txtDEnd, txtStartTime, txtEndTime, txtIncTime})
        connect(box, &QLineEdit::returnPressed, this, &TransientTab::calculateCheckedMode);
    // Text written by the program counts as a change too. A sweep that puts new texts into the
    // time and spacing boxes therefore emits designChanged before swept.
    for (QLineEdit* box : designBoxes())
        connect(box, &QLineEdit::textChanged, this, &TransientTab::designChanged);
    // A braced list in a range loop needs a single element type, so the mode options are cast to
    // the base class they share with the plain shape buttons. The shape is saved with the design,
    // so its changes are reported as well.
    for (QRadioButton* option : {static_cast<QRadioButton*>(optTime), static_cast<QRadioButton*>(optSpacing),
                                 static_cast<QRadioButton*>(optRange), optElliptic, optParabolic})
        connect(option, &QRadioButton::toggled, this, &TransientTab::designChanged);
    // Left until the end because the accessible names are put together from the titles and labels
    // of the range frame.
    describeInputs(m_session.units());
}

// Fills Frame9 with the boxes of one design. The time and the spacing both get a box and a start
// text, because each is the input in one mode and the result in the other.
void TransientTab::buildSingleFrame()
{
    const TransientBoxes start = transientStartValues();
    Frame9 = makeFrame(QStringLiteral("Frame9"));
    auto* single = new QGridLayout(Frame9);
    Label6 = makeUnitLabel(QStringLiteral("Label6"), UsCaptions.DrainDepth, MetricCaptions.DrainDepth);
    txtTDrainDepth = makeBox(QStringLiteral("txtTDrainDepth"), qt(start.drainDepth));
    Label4 = makeUnitLabel(QStringLiteral("Label4"), UsCaptions.InitialDepth, MetricCaptions.InitialDepth);
    txtTIMidDepth = makeBox(QStringLiteral("txtTIMidDepth"), qt(start.initialDepth));
    Label7 = makeUnitLabel(QStringLiteral("Label7"), UsCaptions.FinalDepth, MetricCaptions.FinalDepth);
    txtTFMidDepth = makeBox(QStringLiteral("txtTFMidDepth"), qt(start.finalDepth));
    // Time is in days in either unit system, so its caption has no second version.
    Label2 = makeLabel(QStringLiteral("Label2"), qt(caption::Time));
    txtTime = makeBox(QStringLiteral("txtTime"), qt(start.time));
    Label1 = makeUnitLabel(QStringLiteral("Label1"), UsCaptions.Spacing, MetricCaptions.Spacing);
    txtTSpacing = makeBox(QStringLiteral("txtTSpacing"), qt(start.spacing));
    // Agrees with the Spacing option checked in the constructor; later changes of role go through
    // prepareMode.
    makeOutputBox(txtTSpacing);
    cmdTCal = makeButton(QStringLiteral("cmdTCal"), QStringLiteral("Calculate"));
    addRow(single, 0, Label6, txtTDrainDepth);
    addRow(single, 1, Label4, txtTIMidDepth);
    addRow(single, 2, Label7, txtTFMidDepth);
    addRow(single, 3, Label2, txtTime);
    single->addWidget(cmdTCal, 4, 0, 1, 2, Qt::AlignHCenter);
    addRow(single, 5, Label1, txtTSpacing);
}

// Fills Frame5 with two groups, the water table depths and the drawdown times. There is no box for
// the drain depth, since the sweep starts its depths below the ending water table depth. The soil
// values come from the boxes shared with the single design.
void TransientTab::buildRangeFrame()
{
    const TransientRangeStart rangeStart;
    Frame5 = makeFrame(QStringLiteral("Frame5"));
    auto* range = new QVBoxLayout(Frame5);
    Frame7 = makeFrame(QStringLiteral("Frame7"), qt(caption::RangeDepths));
    // Only this title changes with the units. Frame6 holds times in days and keeps one title.
    setUnitCaption(Frame7, UsCaptions.RangeDepths, MetricCaptions.RangeDepths);
    auto* depths = new QGridLayout(Frame7);
    Label15 = makeLabel(QStringLiteral("Label15"), qt(caption::Starting));
    txtDStart = makeBox(QStringLiteral("txtDStart"), qt(rangeStart.initialDepth));
    Label16 = makeLabel(QStringLiteral("Label16"), qt(caption::Ending));
    txtDEnd = makeBox(QStringLiteral("txtDEnd"), qt(rangeStart.finalDepth));
    addRow(depths, 0, Label15, txtDStart);
    addRow(depths, 1, Label16, txtDEnd);
    Frame6 = makeFrame(QStringLiteral("Frame6"), qt(caption::DrawdownTimes));
    auto* times = new QGridLayout(Frame6);
    Label14 = makeLabel(QStringLiteral("Label14"), qt(caption::From));
    txtStartTime = makeBox(QStringLiteral("txtStartTime"), qt(rangeStart.from));
    Label13 = makeLabel(QStringLiteral("Label13"), qt(caption::To));
    txtEndTime = makeBox(QStringLiteral("txtEndTime"), qt(rangeStart.to));
    Label8 = makeLabel(QStringLiteral("Label8"), qt(caption::Step));
    txtIncTime = makeBox(QStringLiteral("txtIncTime"), qt(rangeStart.step));
    addRow(times, 0, Label14, txtStartTime);
    addRow(times, 1, Label13, txtEndTime);
    addRow(times, 2, Label8, txtIncTime);
    cmdTRangeCalculate = makeButton(QStringLiteral("cmdTRangeCalculate"), QStringLiteral("Calculate"));
    range->addWidget(Frame7);
    range->addWidget(Frame6);
    range->addWidget(cmdTRangeCalculate, 0, Qt::AlignHCenter);
    // Keeps the single frame, which fills the same cells, from showing through.
    Frame5->setAutoFillBackground(true);
    // Frame9 must have been built by now, or a null pointer would be passed here.
    keepRoomWhenHidden({Frame5, Frame9});
    // Hidden explicitly, so that showing the window does not bring it up while Spacing is the
    // checked mode.
    Frame5->hide();
}

// Names for the boxes whose caption is not a label, and tooltips saying what each input means
// in the units of the boxes.
void TransientTab::describeInputs(UnitSystem units)
{
    // Several of these labels are single words that say little when read alone, so each box is
    // named by its frame title followed by its label. The title of Frame7 depends on the units,
    // which is why the names are made again after a switch.
    for (auto [box, frame, label] : {std::tuple{txtDStart, Frame7, Label15},
                                     {txtDEnd, Frame7, Label16},
                                     {txtStartTime, Frame6, Label14},
                                     {txtEndTime, Frame6, Label13},
                                     {txtIncTime, Frame6, Label8}})
        box->setAccessibleName(frame->title() + QLatin1Char(' ') + label->text());

    const QString length = qt(unitLabel(Quantity::Length, units));
    const QString conductivity = qt(unitLabel(Quantity::Conductivity, units));
    // Goes through fromUs so that the number agrees with the length unit printed beside it.
    const QString depthStep = qt(DecimalText(fromUs(Quantity::Length, units, sweepDepthStep(units)), 2));
    const QString fromSoil = tr("; filled in when you choose a soil");
    txtTImpDepth->setToolTip(
        tr("Depth from the ground surface down to the impermeable layer, %1").arg(length) + fromSoil);
    txtTHydCon->setToolTip(tr("Saturated hydraulic conductivity K of the soil, %1").arg(conductivity) +
                           fromSoil);
    txtTDrainPor->setToolTip(tr("Drainable porosity f of the soil, the fraction of its volume that drains "
                                "(0.03 is 3 %)") +
                             fromSoil);
    txtTDrainDepth->setToolTip(tr("Depth of the drains below the ground surface, %1").arg(length));
    txtTIMidDepth->setToolTip(
        tr("Depth below the surface of the mid-drain water table when drainage starts, %1").arg(length));
    txtTFMidDepth->setToolTip(
        tr("Depth below the surface the mid-drain water table must fall to, %1").arg(length));
    txtTime->setToolTip(tr("Time for the water table to fall from the initial to the final depth, days: an "
                           "input in Spacing mode, the result in Time mode"));
    txtTSpacing->setToolTip(
        tr("Drain spacing L, %1: the result in Spacing mode, an input in Time mode").arg(length));
    txtDStart->setToolTip(
        tr("Depth below the surface of the mid-drain water table when drainage starts, %1").arg(length));
    // The unit appears twice in the text and the step once; one arg call with both values fills
    // all three places.
    txtDEnd->setToolTip(tr("Depth below the surface the mid-drain water table must fall to, %1; the drain "
                           "depths start %2 %1 below it")
                            .arg(length, depthStep));
    txtStartTime->setToolTip(tr("First drawdown time of the range, days"));
    txtEndTime->setToolTip(tr("Last drawdown time of the range, days"));
    txtIncTime->setToolTip(tr("Step between the drawdown times of the range, days (negative to count down)"));
    cmdTWaterTable->setToolTip(
        tr("Show how the mid-drain water table falls for the last transient calculation"));
    cmdTWaterTable->setAccessibleName(tr("Water table of the last transient design"));
    cmdTReport->setToolTip(tr("Save a PDF report of the last transient calculation: the soil, the inputs, "
                              "the method, the result, the tile length and the falling water table"));
    cmdTReport->setAccessibleName(tr("Save report of the last transient design"));
    cmdTPrintReport->setToolTip(
        tr("Print the report of the last transient calculation: the pages Save Report writes"));
    cmdTPrintReport->setAccessibleName(tr("Print report of the last transient design"));
}

// Converts the texts first and then the captions, and describes the inputs last because the
// accessible names copy the title of Frame7. Boxes in both frames are converted, including the
// frame that is hidden, so a later change of mode finds them in the right units.
void TransientTab::switchUnits(UnitSystem from, UnitSystem to)
{
    convertBoxTexts(designBoxes(), from, to);
    showUnitCaptions(this, to);
    describeInputs(to);
}

// Holds the stops of both frames in one fixed order; Tab skips the widgets of whichever frame is
// hidden. The shape options are not among the stops.
QList<QWidget*> TransientTab::tabOrder() const
{
    return {optTime,        optSpacing,     optRange,      txtTImpDepth,   txtTHydCon,  txtTDrainPor,
            txtTDrainDepth, txtTIMidDepth,  txtTFMidDepth, txtTime,        txtTSpacing, cmdTCal,
            txtDStart,      txtDEnd,        txtStartTime,  txtEndTime,     txtIncTime,  cmdTRangeCalculate,
            Command1,       cmdTWaterTable, cmdTReport,    cmdTPrintReport};
}

// Each text that differs from the old one emits designChanged, so a single choice of soil can
// report up to three changes. The tab does not calculate again by itself.
void TransientTab::setSoilValues(const SoilBoxTexts& values)
{
    txtTImpDepth->setText(qt(values.transientImpDepth));
    txtTHydCon->setText(qt(values.transientHydCon));
    txtTDrainPor->setText(qt(values.transientDrainPor));
}

// Elliptic is the answer unless Parabolic is checked, which matches the starting choice.
WaterTableShape TransientTab::waterTableShape() const
{
    return optParabolic->isChecked() ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
}

// Change reports, unit conversion, saving and loading work from this list, so a new input box has
// to be added here to take part in them. The shape and the mode are not boxes and are handled
// separately.
QList<QLineEdit*> TransientTab::designBoxes() const
{
    return {txtTDrainDepth, txtTImpDepth, txtTIMidDepth, txtTFMidDepth, txtTHydCon, txtTDrainPor, txtTime,
            txtTSpacing,    txtDStart,    txtDEnd,       txtStartTime,  txtEndTime, txtIncTime};
}

// Stores the texts as they stand in the boxes, the last result among them, so a design can be
// saved before its inputs make sense.
void TransientTab::addDesignTexts(Design& design) const
{
    addBoxTexts(design, designBoxes());
    design.transientMode = mode();
    design.shape = waterTableShape();
}

// The mode comes last, so the boxes take on their input and output roles after their texts are in
// place. No calculation runs; a saved result comes back as the text it was.
void TransientTab::setDesignTexts(const Design& design)
{
    setBoxTexts(design, designBoxes());
    (design.shape == WaterTableShape::Parabolic ? optParabolic : optElliptic)->setChecked(true);
    applyMode(design.transientMode);
}

// Calls prepareMode itself because checking an option here does not count as the user giving it
// the focus. If the option was checked already no toggled signal follows, and this call alone sets
// the boxes and the frame.
void TransientTab::applyMode(TransientMode mode)
{
    switch (mode) {
    case TransientMode::Time:
        optTime->setChecked(true);
        prepareMode(txtTime, txtTSpacing);
        break;
    case TransientMode::Spacing:
        optSpacing->setChecked(true);
        prepareMode(txtTSpacing, txtTime);
        break;
    case TransientMode::Range:
        optRange->setChecked(true);
        prepareMode(nullptr, nullptr);
        break;
    }
}

// Tests two options and takes Range for granted otherwise, which holds as long as one of the three
// is checked.
TransientMode TransientTab::mode() const
{
    return optSpacing->isChecked() ? TransientMode::Spacing
           : optTime->isChecked()  ? TransientMode::Time
                                   : TransientMode::Range;
}

// Takes the result box and the input box of the single design, or null for both when the mode is
// Range.
void TransientTab::prepareMode(QLineEdit* output, QLineEdit* input)
{
    showModeBoxes(output, input);
    // The checked option's frame: a press gives an option the focus before it is checked
    // (and a press dragged off checks nothing); the check then shows its own frame.
    showRangeFrame(Frame5, Frame9, optRange->isChecked());
}

// Only Range needs telling apart here; calculate asks mode() which of the two single designs is
// wanted.
void TransientTab::calculateCheckedMode()
{
    if (optRange->isChecked())
        calculateRange();
    else
        calculate();
}

// Sends both the time and the spacing text and leaves it to the mode to say which one is to be
// found. If the session throws, the result box is not written and calculated is not emitted.
void TransientTab::calculate()
{
    const TransientMode mode = this->mode();
    try {
        // The members are filled by position, so this order must match TransientBoxes. The three
        // water table and drain depths are easy to swap without the compiler noticing.
        const TransientBoxes boxes{textOf(txtTDrainDepth), textOf(txtTImpDepth), textOf(txtTIMidDepth),
                                   textOf(txtTFMidDepth),  textOf(txtTHydCon),   textOf(txtTDrainPor),
                                   textOf(txtTime),        textOf(txtTSpacing),  m_session.units()};
        const TransientResult result = m_session.calculateTransient(mode, waterTableShape(), boxes);
        // Keeps a range from reaching the choice below, where anything other than Spacing would
        // write into txtTime.
        if (mode == TransientMode::Range)
            return;
        showResult(mode == TransientMode::Spacing ? txtTSpacing : txtTime, qt(result.text));
        emit calculated();
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
    }
}

// Runs a sweep from the soil boxes and the boxes of Frame5, with the shape that is checked. On a
// refusal it returns before touching the time and spacing boxes, so they keep their texts and no
// signal goes out.
void TransientTab::calculateRange()
{
    const TransientRangeBoxes boxes{textOf(txtTImpDepth), textOf(txtDStart),    textOf(txtDEnd),
                                    textOf(txtTHydCon),   textOf(txtTDrainPor), textOf(txtStartTime),
                                    textOf(txtEndTime),   textOf(txtIncTime),   m_session.units()};
    // Lives outside the try block so that the box updates and the signal come after it; only
    // errors from the sweep itself are reported as refusals.
    std::shared_ptr<const SweepRecord> sweep;
    try {
        sweep = m_session.sweepTransient(waterTableShape(), boxes);
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
        return;
    }
    // What calSpacing leaves in the boxes at the sweep's last point.
    txtTime->setText(qt(sweep->result.timeText));
    // Both boxes belong to the single design frame, which is hidden in Range mode, so these values
    // come into view when the user goes back to Time or Spacing.
    showResult(txtTSpacing, qt(sweep->result.spacingText));
    // Must stay last: the move hands the record over and leaves this pointer empty, so the result
    // texts have to be read before it.
    emit swept(std::move(sweep));
}
