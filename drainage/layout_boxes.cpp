// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/layout_boxes.h"

#include "drainage/input_table.h"
#include "drainage/inputs.h"

namespace quarnel {

namespace {

// Turns the typed texts of the boxes into numbers and copies the choices beside them. Each box's
// id finds its row in the input table, and that row gives both the caption for messages and the
// quantity for conversion. Required boxes pass through read and optional ones through readGiven,
// which uses read for a text that is present.
double read(const std::string& text, std::string_view box, UnitSystem units)
{
    const InputRow& row = input(box);
    return readBoxDouble(text, namedIn(row, units), row.quantity, units);
}

std::optional<double> readGiven(const std::optional<std::string>& text, std::string_view box,
                                UnitSystem units)
{
    // An absent text stays nullopt, so a box left blank remains distinct from a typed 0.
    if (!text)
        return std::nullopt;
    return read(*text, box, units);
}

} // namespace

LayoutInputs readLayoutBoxes(const LayoutBoxes& boxes)
{
    const UnitSystem u = boxes.units;
    const LayoutChoices& c = boxes.choices;
    LayoutInputs in;
    FieldLayoutInputs& f = in.field;
    // Boxes are read in the order of these statements, so of several bad boxes the first one here
    // is the one reported.
    f.width = read(boxes.width, "txtFieldWidth", u);
    f.length = read(boxes.length, "txtFieldLength", u);
    f.lateralGrade = read(boxes.lateralGrade, "txtLateralGrade", u);
    f.mainGrade = read(boxes.mainGrade, "txtMainGrade", u);
    f.dCoeff = read(boxes.dCoeff, "txtLayoutDCoeff", u);
    f.spacing = read(boxes.spacing, "txtLayoutSpacing", u);
    f.roughness = readGiven(boxes.roughness, "txtLayoutRoughness", u);
    f.pattern = c.pattern;
    f.material = c.material;
    f.texture = c.texture;
    f.protectedDrains = c.protectedDrains;
    f.smallestSize = c.smallestSize;
    f.sediment = c.sediment;
    f.units = u;
    in.bill.outletLength = read(boxes.outletLength, "txtOutletLength", u);
    in.bill.units = u;
    in.cost.otherCostPerAcre = readGiven(boxes.otherCost, "txtLayoutOtherCost", u);
    in.cost.interest = readGiven(boxes.interest, "txtLayoutInterest", u);
    in.cost.years = readGiven(boxes.years, "txtLayoutYears", u);
    in.cost.returnPerAcre = readGiven(boxes.returnPerAcre, "txtLayoutReturn", u);
    in.cost.units = u;
    return in;
}

} // namespace quarnel
