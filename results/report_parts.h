// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pieces the design reports and the sweep report are built of, in either unit system: how
// a value is written, the soil section, the methods' words, and the basis at the report's end.
#pragma once

#include "results/report_notes.h"
#include "results/report_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarnel::reportparts {

// NumberText without its leading blank, and with a zero before a bare point (".5" reads
// oddly in a document).
std::string number(float value);
// The same of a value held in US units as a box of `units` shows it (NumberTextIn).
std::string numberIn(float usValue, Quantity quantity, UnitSystem units);
std::string withUnit(const std::string& value, std::string_view unit);
// A shown text without the leading blank a number text carries (" 87" to "87"), so that a
// value starts where its column does.
std::string shown(const std::string& text);
std::string unitOf(Quantity quantity, UnitSystem units);

// How a box's value is written: as the program shows it, to 0.01 (a depth), to three
// significant digits (a conductivity), or as a porosity (porosityText).
enum class Written { AsShown, Depth, Significant, Porosity };
// The value a box's text reads as (in the box's units), written with the unit of `quantity`
// in `units`; the text itself where it cannot be stored.
std::string boxValue(const std::string& text, std::string_view caption, Quantity quantity, UnitSystem units,
                     Written written = Written::AsShown);

// Where a soil box's text came from: the catalogue, My Soils, or the user.
std::string sourceOf(const ReportSoil& soil, const std::string& boxText, std::string SoilBoxTexts::*box);

std::string shapeName(WaterTableShape shape);

// The report's title, soil section and footer, in `units`.
ReportContent baseReport(const ReportSoil& soil, const ReportStamp& stamp, UnitSystem units);

// What the method's words say of the soil and the drain: two layers (steady designs only)
// and a radius other than the standard.
struct MethodProfile {
    bool twoLayers = false;
    DrainRadiusValue radius{};
};

// The words of the method sections; in metric with a last paragraph on the conversions.
std::vector<std::string> steadyMethod(SteadyMode mode, UnitSystem units, const MethodProfile& profile = {});
std::vector<std::string> transientMethod(WaterTableShape shape, bool iterated, UnitSystem units,
                                         const MethodProfile& profile = {});

// The spacing a design is laid out at, in its units: the result as shown, or the spacing it
// was given as its box shows it; and that spacing's text.
double shownSpacing(bool spacingMode, const std::string& resultText, float spacing, UnitSystem units);
std::string shownSpacingText(bool spacingMode, const std::string& resultText, float spacing,
                             UnitSystem units);

// The summary on page 1: the result written large, and the rows under it.
ReportSummary summaryOf(ReportRow result, std::vector<ReportRow> rows);
// A tile length as a summary gives it, "500.7 ft/acre" or "378.8 m/ha", for the spacing as
// shown; and that unit alone.
std::string tilePerArea(double shownSpacing, UnitSystem units);
std::string perAreaUnit(UnitSystem units);

// How the result was reached, at the report's end: a reviewer who repeats the calculation
// looks for it there, a reader of the design does not need it. `steps` the iteration's, or
// "none"; and what the iteration does, in `units`.
ReportSection calculationAppendix(const std::string& steps, const std::string& note);
std::string iterationNote(UnitSystem units);

// The parts that state the design's basis: its warnings, assumptions and references.
void addBasis(ReportContent& report, const DesignBasis& basis, std::vector<std::string> warnings);

} // namespace quarnel::reportparts
