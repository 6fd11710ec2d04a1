// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/steady_tab.h"

#include "common/calculation_error.h"
#include "drainage/captions.h"
#include "drainage/start_values.h"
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
#include <QVBoxLayout>

using namespace quarnel;
using caption::MetricCaptions;
using caption::UsCaptions;

// Lays out the steady state form, wires it, and carries its texts to the session and back. The
// checked option decides which frame shows, which box holds the result and which calculation runs.
// Values stay in the boxes as text: a calculation gathers them with the session's units, the
// session works out the answer or throws, and the tab writes the answer back or shows the refusal.
// Saving, loading, unit conversion and change reports share the list from designBoxes. The
// constructor builds the frames before it places and connects them, since the layout and the
// connections use their widgets.
SteadyTab::SteadyTab(DesignSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("steadyTab"));
    useBlueTexts(this);
    auto* layout = new QGridLayout(this);

    Frame1 = makeFrame(QStringLiteral("Frame1"));
    optDC = makeOption(QStringLiteral("optDC"), QStringLiteral("Drainage Coefficient"));
    optSSpacing = makeOption(QStringLiteral("optSSpacing"), QStringLiteral("Spacing"));
    optSRange = makeOption(QStringLiteral("optSRange"), QStringLiteral("Range"));
    // Checked before the handlers are connected, so nothing reacts to it. The rest of the starting
    // state is therefore set by hand to match: buildSingleFrame marks txtSpacing as the output box
    // and buildRangeFrame hides Frame3.
    optSSpacing->setChecked(true);
    auto* modes = new QVBoxLayout(Frame1);
    modes->addWidget(optDC);
    modes->addWidget(optSSpacing);
    modes->addWidget(optSRange);

    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("What is Steady State Drainage?"));

    // Only the two soil texts are taken here; buildSingleFrame fetches the same start values again
    // for its own boxes.
    const SteadyBoxes start = steadyStartValues();
    fraSteady = makeFrame(QStringLiteral("fraSteady"));
    auto* soil = new QGridLayout(fraSteady);
    lblImpermeable =
        makeUnitLabel(QStringLiteral("lblImpermeable"), UsCaptions.ImpDepth, MetricCaptions.ImpDepth);
    txtImpDepth = makeBox(QStringLiteral("txtImpDepth"), qt(start.impDepth));
    lblHYdCon = makeUnitLabel(QStringLiteral("lblHYdCon"), UsCaptions.HydCon, MetricCaptions.HydCon);
    txtHydCon = makeBox(QStringLiteral("txtHydCon"), qt(start.hydCon));
    makeSoilBox(txtImpDepth);
    makeSoilBox(txtHydCon);
    addRow(soil, 0, lblImpermeable, txtImpDepth);
    addRow(soil, 1, lblHYdCon, txtHydCon);

    // Both builders must run before the layout calls and connections below, because until then the
    // frame, box and button pointers are null.
    buildSingleFrame();
    buildRangeFrame();

    cmdWaterTable = makeButton(QStringLiteral("cmdWaterTable"), QStringLiteral("Water Table..."));
    cmdReport = makeButton(QStringLiteral("cmdReport"), QStringLiteral("Save Report..."));
    cmdPrintReport = makeButton(QStringLiteral("cmdPrintReport"), QStringLiteral("Print Report..."));

    layout->addWidget(Frame1, 0, 0);
    layout->addWidget(fraSteady, 1, 0);
    layout->addWidget(Command2, 2, 0);
    // The range frame takes the single design's place when shown.
    layout->addWidget(Frame8, 0, 1, 3, 1);
    // Shares its cells with Frame8, column 1 of rows 0 to 2. Being added later it lies on top, and
    // its filled background covers what is beneath.
    layout->addWidget(Frame3, 0, 1, 3, 1);
    layout->addLayout(buttonRow({cmdWaterTable, cmdReport, cmdPrintReport}), 3, 0, 1, 2, Qt::AlignTop);
    // The button row takes the spare height, and its top alignment keeps the buttons close under
    // the frames when the window grows.
    layout->setRowStretch(3, 1);

    // The first argument is the box that receives the result, the second the one the user fills
    // in: Spacing mode works out txtSpacing from txtDCoeff, and Drainage Coefficient mode swaps
    // the two.
    connect(optSSpacing, &OptionButton::gotFocus, this, [this] { prepareMode(txtSpacing, txtDCoeff); });
    connect(optDC, &OptionButton::gotFocus, this, [this] { prepareMode(txtDCoeff, txtSpacing); });
    // A sweep has no result box in the single design frame, so neither box is named.
    connect(optSRange, &OptionButton::gotFocus, this, [this] { prepareMode(nullptr, nullptr); });
    connect(cmdCalculate, &QPushButton::clicked, this, &SteadyTab::calculate);
    // Goes through the check of the mode instead of straight to calculateRange, so the button
    // follows the checked option just as Return does.
    connect(cmdCalculateRange, &QPushButton::clicked, this, &SteadyTab::calculateCheckedMode);
    // The frame follows the checked option whatever checked it: a click in a window that has
    // not got the focus back runs no focus handler, and the program may check an option.
    for (OptionButton* option : {optSSpacing, optDC, optSRange})
        connect(option, &QAbstractButton::toggled, this, [this, option](bool checked) {
            // A change of mode toggles two options, one off and one on. Without this test,
            // unchecking Range would ask for the range frame just as the user leaves it.
            if (checked)
                showRangeFrame(Frame3, Frame8, option == optSRange);
        });
    connect(Command2, &QPushButton::clicked, this, &SteadyTab::helpRequested);
    connect(Command3, &QPushButton::clicked, this, &SteadyTab::guideRequested);
    connect(cmdWaterTable, &QPushButton::clicked, this, &SteadyTab::waterTableRequested);
    connect(cmdReport, &QPushButton::clicked, this, &SteadyTab::reportRequested);
    connect(cmdPrintReport, &QPushButton::clicked, this, &SteadyTab::printRequested);
    // Return in a box runs the Calculate of the checked option, which is the one shown.
    for (QLineEdit* box : {txtImpDepth, txtHydCon, txtDrainDepth, txtMidDepth, txtDCoeff, txtSpacing,
                           txtMidDepth2, txtDCLow, txtDCHigh, txtDCInc})
        connect(box, &QLineEdit::returnPressed, this, &SteadyTab::calculateCheckedMode);
    // textChanged also fires for text set by the program, so choosing a soil reports a changed
    // design just as typing does.
    for (QLineEdit* box : designBoxes())
        connect(box, &QLineEdit::textChanged, this, &SteadyTab::designChanged);
    // One change of mode can emit designChanged twice, for the option that goes off and the one
    // that goes on, so a receiver must cope with repeats.
    for (OptionButton* option : {optDC, optSSpacing, optSRange})
        connect(option, &OptionButton::toggled, this, &SteadyTab::designChanged);
    // Comes last because it reads the caption of Command3 and the title of Frame4 and sets
    // tooltips on widgets from both frames.
    describeInputs(m_session.units());
}

// Fills Frame8 with the inputs and result of one design. It creates both txtDCoeff and txtSpacing
// whatever the mode, since the modes only swap their roles.
void SteadyTab::buildSingleFrame()
{
    const SteadyBoxes start = steadyStartValues();
    Frame8 = makeFrame(QStringLiteral("Frame8"));
    auto* single = new QGridLayout(Frame8);
    lblDrainDepth =
        makeUnitLabel(QStringLiteral("lblDrainDepth"), UsCaptions.DrainDepth, MetricCaptions.DrainDepth);
    txtDrainDepth = makeBox(QStringLiteral("txtDrainDepth"), qt(start.drainDepth));
    lblMidplane = makeUnitLabel(QStringLiteral("lblMidplane"), UsCaptions.MidDepth, MetricCaptions.MidDepth);
    txtMidDepth = makeBox(QStringLiteral("txtMidDepth"), qt(start.midDepth));
    // A button stands where the other rows have a label: it names the box beside it and opens the
    // guide when clicked. That is why describeInputs has to give txtDCoeff its accessible name.
    Command3 = makeButton(QStringLiteral("Command3"), qt(caption::DCoeff));
    setUnitCaption(Command3, UsCaptions.DCoeff, MetricCaptions.DCoeff);
    txtDCoeff = makeBox(QStringLiteral("txtDCoeff"), qt(start.dCoeff));
    cmdCalculate = makeButton(QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    lblSpacing = makeUnitLabel(QStringLiteral("lblSpacing"), UsCaptions.Spacing, MetricCaptions.Spacing);
    txtSpacing = makeBox(QStringLiteral("txtSpacing"), qt(start.spacing));
    // Matches the Spacing option that the constructor has already checked; prepareMode changes the
    // roles later.
    makeOutputBox(txtSpacing);
    addRow(single, 0, lblDrainDepth, txtDrainDepth);
    addRow(single, 1, lblMidplane, txtMidDepth);
    single->addWidget(Command3, 2, 0);
    single->addWidget(txtDCoeff, 2, 1);
    single->addWidget(cmdCalculate, 3, 0, 1, 2, Qt::AlignHCenter);
    addRow(single, 4, lblSpacing, txtSpacing);
}

// Fills Frame3 with the inputs of a sweep. It has no box for the drain depth, because the sweep
// takes its depths from the water table depth given here, and the soil boxes are shared with the
// single design. Needs Frame8 to exist already.
void SteadyTab::buildRangeFrame()
{
    const SteadyRangeStart rangeStart;
    Frame3 = makeFrame(QStringLiteral("Frame3"));
    auto* range = new QGridLayout(Frame3);
    Label9 =
        makeUnitLabel(QStringLiteral("Label9"), UsCaptions.SteadyWaterTable, MetricCaptions.SteadyWaterTable);
    txtMidDepth2 = makeBox(QStringLiteral("txtMidDepth2"), qt(rangeStart.midDepth));
    addRow(range, 0, Label9, txtMidDepth2);
    Frame4 = makeFrame(QStringLiteral("Frame4"), qt(caption::DCoeff));
    // The unit is part of the frame title, so the From, To and Step labels inside carry none and
    // need no change when the units switch.
    setUnitCaption(Frame4, UsCaptions.DCoeff, MetricCaptions.DCoeff);
    auto* from = new QGridLayout(Frame4);
    Label10 = makeLabel(QStringLiteral("Label10"), qt(caption::From));
    txtDCLow = makeBox(QStringLiteral("txtDCLow"), qt(rangeStart.from));
    Label11 = makeLabel(QStringLiteral("Label11"), qt(caption::To));
    txtDCHigh = makeBox(QStringLiteral("txtDCHigh"), qt(rangeStart.to));
    Label12 = makeLabel(QStringLiteral("Label12"), qt(caption::Step));
    txtDCInc = makeBox(QStringLiteral("txtDCInc"), qt(rangeStart.step));
    addRow(from, 0, Label10, txtDCLow);
    addRow(from, 1, Label11, txtDCHigh);
    addRow(from, 2, Label12, txtDCInc);
    range->addWidget(Frame4, 1, 0, 1, 2);
    cmdCalculateRange = makeButton(QStringLiteral("cmdCalculateRange"), QStringLiteral("Calculate"));
    range->addWidget(cmdCalculateRange, 2, 0, 1, 2, Qt::AlignHCenter);
    // Frame8 occupies the same cells, and without a filled background it could show through this
    // frame.
    Frame3->setAutoFillBackground(true);
    // Takes Frame8 as well, which is only set once buildSingleFrame has run; calling the builders
    // the other way round would pass a null pointer.
    keepRoomWhenHidden({Frame3, Frame8});
    // An explicit hide lasts when the parent window is shown, so the tab opens on the single
    // design that fits the checked Spacing option.
    Frame3->hide();
}

// Names for the boxes whose caption is not a label, and tooltips saying what each input means
// in the units of the boxes.
void SteadyTab::describeInputs(UnitSystem units)
{
    // The button beside it is the coefficient box's caption; the button itself opens the guide.
    txtDCoeff->setAccessibleName(Command3->text());
    // Built from the button's text, which stays unchanged, and not from its earlier accessible
    // name. Calling this again after a unit switch therefore does not add the word twice.
    Command3->setAccessibleName(Command3->text() + tr(" guide"));
    Command3->setToolTip(
        tr("Recommended drainage coefficients by degree of surface drainage, crop and soil"));
    // The label alone would not say what is being stepped, so the frame title goes in front of it.
    // The first pair spells out its type so that the braces after it can be read as pairs too.
    for (auto [box, label] : {std::pair{txtDCLow, Label10}, {txtDCHigh, Label11}, {txtDCInc, Label12}})
        box->setAccessibleName(Frame4->title() + QLatin1Char(' ') + label->text());

    const QString length = qt(unitLabel(Quantity::Length, units));
    const QString conductivity = qt(unitLabel(Quantity::Conductivity, units));
    const QString coefficient = qt(unitLabel(Quantity::DrainageCoefficient, units));
    // The step passes through fromUs so that the tooltip quotes it in the same units as the boxes.
    const QString depthStep = qt(DecimalText(fromUs(Quantity::Length, units, sweepDepthStep(units)), 2));
    const QString fromSoil = tr("; filled in when you choose a soil");
    txtImpDepth->setToolTip(
        tr("Depth from the ground surface down to the impermeable layer, %1").arg(length) + fromSoil);
    txtHydCon->setToolTip(tr("Saturated hydraulic conductivity K of the soil, %1").arg(conductivity) +
                          fromSoil);
    txtDrainDepth->setToolTip(tr("Depth of the drains below the ground surface, %1").arg(length));
    txtMidDepth->setToolTip(tr("Depth below the surface at which the water table is to stand midway between "
                               "the drains, %1")
                                .arg(length));
    txtDCoeff->setToolTip(tr("Drainage coefficient q, the water the drains remove, %1: an input in Spacing "
                             "mode, the result in Drainage Coefficient mode. The button beside it shows "
                             "recommended values")
                              .arg(coefficient));
    txtSpacing->setToolTip(tr("Drain spacing L, %1: the result in Spacing mode, an input in Drainage "
                              "Coefficient mode")
                               .arg(length));
    // Both values go in with one arg call, which fills the two places of %1 with the unit and %2
    // with the step.
    txtMidDepth2->setToolTip(
        tr("Depth below the surface of the steady mid-drain water table for the range, %1; "
           "the drain depths start %2 %1 below it")
            .arg(length, depthStep));
    txtDCLow->setToolTip(tr("First drainage coefficient of the range, %1").arg(coefficient));
    txtDCHigh->setToolTip(tr("Last drainage coefficient of the range, %1").arg(coefficient));
    txtDCInc->setToolTip(
        tr("Step between the drainage coefficients of the range, %1 (negative to count down)")
            .arg(coefficient));
    cmdWaterTable->setToolTip(
        tr("Show the water table between two drains for the last steady-state calculation"));
    cmdWaterTable->setAccessibleName(tr("Water table of the last steady-state design"));
    cmdReport->setToolTip(tr("Save a PDF report of the last steady-state calculation: the soil, the inputs, "
                             "the method, the result, the tile length and the water table"));
    cmdReport->setAccessibleName(tr("Save report of the last steady-state design"));
    cmdPrintReport->setToolTip(
        tr("Print the report of the last steady-state calculation: the pages Save Report writes"));
    cmdPrintReport->setAccessibleName(tr("Print report of the last steady-state design"));
}

// The captions must change before describeInputs runs, because it copies the caption of Command3
// and the title of Frame4 into accessible names. The session has to be on the new units before the
// next calculation, or the converted numbers would be read in the old ones.
void SteadyTab::switchUnits(UnitSystem from, UnitSystem to)
{
    convertBoxTexts(designBoxes(), from, to);
    showUnitCaptions(this, to);
    describeInputs(to);
}

// Lists the stops of both frames. Only one frame shows at a time, and Qt passes over hidden
// widgets when Tab is pressed, so the order needs no change with the mode.
QList<QWidget*> SteadyTab::tabOrder() const
{
    return {optDC,    optSSpacing,       optSRange,  txtImpDepth,   txtHydCon,    txtDrainDepth, txtMidDepth,
            Command3, txtDCoeff,         txtSpacing, cmdCalculate,  txtMidDepth2, txtDCLow,      txtDCHigh,
            txtDCInc, cmdCalculateRange, Command2,   cmdWaterTable, cmdReport,    cmdPrintReport};
}

// Replaces only the two soil texts and calculates nothing, so a result already shown still belongs
// to the earlier soil until the user calculates again.
void SteadyTab::setSoilValues(const SoilBoxTexts& values)
{
    txtImpDepth->setText(qt(values.steadyImpDepth));
    txtHydCon->setText(qt(values.steadyHydCon));
}

// The one list behind change reports, unit conversion, saving and loading. A box left out would
// keep its old number under a new unit caption and be missing from saved designs. Result boxes
// belong here too.
QList<QLineEdit*> SteadyTab::designBoxes() const
{
    return {txtDrainDepth, txtImpDepth,  txtMidDepth, txtHydCon, txtDCoeff,
            txtSpacing,    txtMidDepth2, txtDCLow,    txtDCHigh, txtDCInc};
}

// Texts are stored under the boxes' object names, so renaming a box changes what a saved design
// must contain.
void SteadyTab::addDesignTexts(Design& design) const
{
    addBoxTexts(design, designBoxes());
    design.steadyMode = mode();
}

// Restores the saved result as text along with the inputs; nothing is calculated here.
void SteadyTab::setDesignTexts(const Design& design)
{
    setBoxTexts(design, designBoxes());
    applyMode(design.steadyMode);
}

// Checking an option from the program need not give it the focus, so the work of the focus handler
// is done here by calling prepareMode. That call also matters when the option is already checked,
// since setChecked then emits nothing.
void SteadyTab::applyMode(SteadyMode mode)
{
    switch (mode) {
    case SteadyMode::DrainageCoefficient:
        optDC->setChecked(true);
        prepareMode(txtDCoeff, txtSpacing);
        break;
    case SteadyMode::Spacing:
        optSSpacing->setChecked(true);
        prepareMode(txtSpacing, txtDCoeff);
        break;
    case SteadyMode::Range:
        optSRange->setChecked(true);
        prepareMode(nullptr, nullptr);
        break;
    }
}

// Range is the answer whenever neither of the other two is checked, so this relies on one option
// of the group being checked at all times.
SteadyMode SteadyTab::mode() const
{
    return optSSpacing->isChecked() ? SteadyMode::Spacing
           : optDC->isChecked()     ? SteadyMode::DrainageCoefficient
                                    : SteadyMode::Range;
}

// Both pointers are null for Range. Otherwise they are txtSpacing and txtDCoeff, in the order that
// the mode gives them.
void SteadyTab::prepareMode(QLineEdit* output, QLineEdit* input)
{
    showModeBoxes(output, input);
    // The checked option's frame: a press gives an option the focus before it is checked
    // (and a press dragged off checks nothing); the check then shows its own frame.
    showRangeFrame(Frame3, Frame8, optSRange->isChecked());
}

void SteadyTab::calculateCheckedMode()
{
    if (optSRange->isChecked())
        calculateRange();
    else
        calculate();
}

// Hands over the texts of both txtDCoeff and txtSpacing and lets the mode tell the session which
// one to work out. A refusal arrives as an exception, which skips both the writing of the result
// and the calculated signal.
void SteadyTab::calculate()
{
    const SteadyMode mode = this->mode();
    try {
        // The braces fill the members by position, so the order here must follow SteadyBoxes. Two
        // depths swapped by mistake would still compile.
        const SteadyBoxes boxes{textOf(txtDrainDepth), textOf(txtImpDepth), textOf(txtMidDepth),
                                textOf(txtHydCon),     textOf(txtDCoeff),   textOf(txtSpacing),
                                m_session.units()};
        const SteadyResult result = m_session.calculateSteady(mode, boxes);
        // A range has no single result to show. Without this return the choice below would treat
        // it as Drainage Coefficient mode and overwrite txtDCoeff.
        if (mode == SteadyMode::Range)
            return;
        // The box is written before the signal goes out, so a receiver that reads the tab finds
        // the new result in place.
        showResult(mode == SteadyMode::Spacing ? txtSpacing : txtDCoeff, qt(result.text));
        emit calculated();
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
    }
}

// Uses the soil boxes together with the boxes of Frame3; the drain depth and water table depth of
// the single design play no part. Unlike the transient sweep, it writes nothing back into the
// boxes.
void SteadyTab::calculateRange()
{
    const SteadyRangeBoxes boxes{textOf(txtImpDepth), textOf(txtMidDepth2), textOf(txtHydCon),
                                 textOf(txtDCLow),    textOf(txtDCHigh),    textOf(txtDCInc),
                                 m_session.units()};
    // Declared outside the try block so that the signal can be emitted after it. An error raised
    // by a receiver is then not mistaken for a refused calculation.
    std::shared_ptr<const SweepRecord> sweep;
    try {
        sweep = m_session.sweepSteady(boxes);
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
        return;
    }
    // Receivers share ownership of the record and can keep it after this call, but cannot alter
    // it, as it is const.
    emit swept(std::move(sweep));
}
