// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/box_sets.h"

#include "drainage/design_texts.h"
#include "drainage/input_table.h"

namespace quarnel {

namespace {

// A blank box is an input not given.
std::optional<std::string> given(const BoxTextOf& text, std::string_view name)
{
    // The text is returned as the box holds it, surrounding spaces included. Whitespace is used
    // only to decide whether the box counts as blank.
    std::string value = text(name);
    if (value.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        return std::nullopt;
    return value;
}

// The choice decides which boxes are read. Text left in the boxes of a choice that is not selected
// is not carried along, and a choice other than the two tested here leaves all the radius texts at
// their defaults.
RadiusBoxes radiusBoxesOf(const BoxTextOf& text, RadiusChoice choice, InputTab tab)
{
    const RadiusBoxNames names = radiusBoxNames(tab);
    RadiusBoxes boxes;
    boxes.choice = choice;
    if (choice == RadiusChoice::Typed) {
        boxes.radius = text(names.radius);
    } else if (choice == RadiusChoice::FromDrain) {
        boxes.drainSize = text(names.drainSize);
        boxes.envelope = text(names.envelope);
    }
    return boxes;
}

} // namespace

// The text source is a callable from box name to text, so the same mapping serves live boxes and,
// through startText, the start values. The texts are copied without parsing or checking, and a
// blank one stays in the set as it is.
SteadyBoxes steadyBoxesOf(const BoxTextOf& text, UnitSystem units, const ProfileChoices& profile)
{
    SteadyBoxes boxes;
    boxes.drainDepth = text("txtDrainDepth");
    boxes.impDepth = text("txtImpDepth");
    boxes.midDepth = text("txtMidDepth");
    boxes.hydCon = text("txtHydCon");
    boxes.dCoeff = text("txtDCoeff");
    boxes.spacing = text("txtSpacing");
    boxes.units = units;
    boxes.twoLayers = profile.twoLayers;
    // The lower layer's conductivity is read only for a two-layer profile, so text left in that
    // box has no effect on a single-layer calculation.
    if (profile.twoLayers)
        boxes.hydConBelow = text("txtKBelow");
    boxes.radius = radiusBoxesOf(text, profile.steadyRadius, InputTab::Steady);
    return boxes;
}

// The transient boxes have their own names, and the radius follows transientRadius, so nothing
// here depends on the steady radius choice. The two-layer choice of the profile is not used.
TransientBoxes transientBoxesOf(const BoxTextOf& text, UnitSystem units, const ProfileChoices& profile)
{
    TransientBoxes boxes;
    boxes.drainDepth = text("txtTDrainDepth");
    boxes.impDepth = text("txtTImpDepth");
    boxes.initialDepth = text("txtTIMidDepth");
    boxes.finalDepth = text("txtTFMidDepth");
    boxes.hydCon = text("txtTHydCon");
    boxes.drainPor = text("txtTDrainPor");
    boxes.time = text("txtTime");
    boxes.spacing = text("txtTSpacing");
    boxes.units = units;
    boxes.radius = radiusBoxesOf(text, profile.transientRadius, InputTab::Transient);
    return boxes;
}

// The impermeable depth, conductivity, lower-layer conductivity and radius come from the same
// boxes as in steadyBoxesOf, so a change there affects both sets. The midpoint depth has a box of
// its own here, and the range replaces the single coefficient.
SteadyRangeBoxes steadyRangeBoxesOf(const BoxTextOf& text, UnitSystem units, const ProfileChoices& profile)
{
    SteadyRangeBoxes boxes;
    boxes.impDepth = text("txtImpDepth");
    boxes.midDepth = text("txtMidDepth2");
    boxes.hydCon = text("txtHydCon");
    boxes.from = text("txtDCLow");
    boxes.to = text("txtDCHigh");
    boxes.step = text("txtDCInc");
    boxes.units = units;
    boxes.twoLayers = profile.twoLayers;
    if (profile.twoLayers)
        boxes.hydConBelow = text("txtKBelow");
    boxes.radius = radiusBoxesOf(text, profile.steadyRadius, InputTab::Steady);
    return boxes;
}

// The impermeable depth, conductivity, drainable porosity and radius are shared with
// transientBoxesOf. The start and end depths are read from separate boxes, not from the initial
// and final depths of that set.
TransientRangeBoxes transientRangeBoxesOf(const BoxTextOf& text, UnitSystem units,
                                          const ProfileChoices& profile)
{
    TransientRangeBoxes boxes;
    boxes.impDepth = text("txtTImpDepth");
    boxes.startDepth = text("txtDStart");
    boxes.endDepth = text("txtDEnd");
    boxes.hydCon = text("txtTHydCon");
    boxes.drainPor = text("txtTDrainPor");
    boxes.from = text("txtStartTime");
    boxes.to = text("txtEndTime");
    boxes.step = text("txtIncTime");
    boxes.units = units;
    boxes.radius = radiusBoxesOf(text, profile.transientRadius, InputTab::Transient);
    return boxes;
}

// Roughness and size go through given, so a blank box becomes nullopt, which is distinct from an
// empty text. The other texts stay plain strings even when blank, and the selections are copied
// from choices.
PipeBoxes pipeBoxesOf(const BoxTextOf& text, const PipeChoices& choices, UnitSystem units)
{
    PipeBoxes boxes;
    boxes.dCoeff = text("txtPipeDCoeff");
    boxes.area = text("txtPipeArea");
    boxes.lateralLength = text("txtLateralLength");
    boxes.spacing = text("txtPipeSpacing");
    boxes.areaFromLength = choices.areaFromLength;
    boxes.grade = text("txtGrade");
    boxes.material = choices.material;
    boxes.roughness = given(text, "txtRoughness");
    boxes.size = given(text, "txtPipeSize");
    boxes.sediment = choices.sediment;
    boxes.texture = choices.texture;
    boxes.protectedDrain = choices.protectedDrain;
    boxes.units = units;
    return boxes;
}

// The input table decides which boxes count, so an optional cost row added there is covered
// without a change here. Rows that are not optional are passed over, so text in one of them does
// not by itself make this true.
bool anyCostGiven(const BoxTextOf& text)
{
    for (const InputRow& row : inputTable())
        if (usedBy(row, UseCost) && row.optional && given(text, row.name))
            return true;
    return false;
}

// Spacing and units are taken from the pipe set instead of being read again, so pipeBoxesOf must
// run first and both sets describe the same system in the same units.
CostBoxes costBoxesOf(const BoxTextOf& text, const PipeBoxes& pipe)
{
    CostBoxes boxes;
    boxes.spacing = pipe.spacing;
    // The cost is spread over the field's own area, whatever the area draining to the pipe.
    boxes.area = text("txtFieldArea");
    boxes.lateralCost = text("txtLateralCost");
    boxes.mainLength = given(text, "txtMainLength");
    boxes.mainCost = given(text, "txtMainCost");
    boxes.otherCost = given(text, "txtOtherCost");
    boxes.interest = given(text, "txtInterest");
    boxes.years = given(text, "txtYears");
    boxes.returnPerAcre = given(text, "txtReturn");
    boxes.units = pipe.units;
    return boxes;
}

// The outlet length is read as plain text, so a blank box reaches the set as it is, while blank
// roughness and cost boxes become nullopt.
LayoutBoxes layoutBoxesOf(const BoxTextOf& text, const LayoutChoices& choices, UnitSystem units)
{
    LayoutBoxes boxes;
    boxes.width = text("txtFieldWidth");
    boxes.length = text("txtFieldLength");
    boxes.lateralGrade = text("txtLateralGrade");
    boxes.mainGrade = text("txtMainGrade");
    boxes.dCoeff = text("txtLayoutDCoeff");
    boxes.spacing = text("txtLayoutSpacing");
    boxes.roughness = given(text, "txtLayoutRoughness");
    boxes.outletLength = text("txtOutletLength");
    boxes.otherCost = given(text, "txtLayoutOtherCost");
    boxes.interest = given(text, "txtLayoutInterest");
    boxes.years = given(text, "txtLayoutYears");
    boxes.returnPerAcre = given(text, "txtLayoutReturn");
    boxes.choices = choices;
    boxes.units = units;
    return boxes;
}

// This has the shape of a BoxTextOf, which lets the functions below pass it in place of real
// boxes. The start text is copied into a string of its own.
std::string startText(std::string_view name)
{
    return std::string(input(name).start);
}

// Running the start texts through the same mapping as typed input keeps the two in step: a box
// added to steadyBoxesOf gets its start value here too. The start texts are taken as US units, and
// the profile choices are the defaults.
SteadyBoxes steadyStartValues()
{
    return steadyBoxesOf(startText, UnitSystem::Us);
}

TransientBoxes transientStartValues()
{
    return transientBoxesOf(startText, UnitSystem::Us);
}

SteadyRangeBoxes steadyRangeStartValues()
{
    return steadyRangeBoxesOf(startText, UnitSystem::Us);
}

TransientRangeBoxes transientRangeStartValues()
{
    return transientRangeBoxesOf(startText, UnitSystem::Us);
}

// Default choices stand in for the user's selections, and an optional box whose start text is
// blank comes out as nullopt, just as when a user leaves it empty.
PipeBoxes pipeStartValues()
{
    return pipeBoxesOf(startText, PipeChoices{}, UnitSystem::Us);
}

LayoutBoxes layoutStartValues()
{
    return layoutBoxesOf(startText, LayoutChoices{}, UnitSystem::Us);
}

} // namespace quarnel
