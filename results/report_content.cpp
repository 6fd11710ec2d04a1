// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_content.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/design_texts.h"
#include "drainage/input_table.h"
#include "results/report_notes.h"
#include "results/report_parts.h"
#include "soils/selection.h"

#include <cmath>
#include <ctime>

namespace quarnel {

using namespace reportparts;

namespace {

// The warnings of a design whose spacing is shown as `spacing` (in `units`); depths in ft.
std::vector<std::string> warningsOf(double spacing, float drainDepth, float impDepth, UnitSystem units)
{
    // `spacing` goes through unchanged because it already stands in `units`. The two depths are
    // held in feet and are converted here, so that designWarnings gets its three lengths in one
    // unit.
    return designWarnings(spacing, shownValue(drainDepth, Quantity::Length, units),
                          shownValue(impDepth, Quantity::Length, units), units);
}

} // namespace

// The title is set before the index is checked, so a soil outside the catalogue still carries its
// title while its other fields keep their defaults.
ReportSoil reportSoil(const SoilCatalogue& catalogue, int index, std::string title)
{
    ReportSoil soil;
    soil.title = std::move(title);
    // Valid soils run from 1 to SoilCount inclusive, and the arrays below are read at the index
    // itself, without subtracting one.
    if (index < 1 || index > SoilCount)
        return soil;
    const auto i = std::size_t(index);
    const SoilSelection selection = selectSoilByIndex(catalogue, index, "");
    soil.index = index;
    soil.name = catalogue.SoilName[i];
    soil.group = catalogue.SoilGroup[i];
    soil.number = IntText(catalogue.SoilNumber[i]);
    soil.hydCon = catalogue.SoilHydCon[i];
    soil.drainPor = catalogue.SoilDrainPor[i];
    soil.impDepth = catalogue.SoilImpDepth[i];
    soil.boxes = selection.boxes;
    return soil;
}

ReportStamp currentReportStamp()
{
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, so no static buffer is shared between callers. tm_mon
    // counts from 0 and indexes `months` directly, while tm_year counts from 1900: month 0, day 5,
    // year 126 gives "January 5, 2026".
    std::tm local{};
    localtime_r(&now, &local);
    ReportStamp stamp;
    stamp.date = std::string(months[local.tm_mon]) + " " + std::to_string(local.tm_mday) + ", " +
                 std::to_string(local.tm_year + 1900);
    stamp.version = QUARNEL_VERSION;
    return stamp;
}

std::string tileLengthNumber(double spacing, UnitSystem units)
{
    // An exact half rounded up, as the metric texts are (781.25 m to 781.3).
    if (units == UnitSystem::Metric) {
        const double metres = 10000.0 / spacing;
        // A spacing of 0 divides to infinity, which has no decimal text, so the metric result
        // becomes a dash.
        return std::isfinite(metres) ? DecimalText(metres, 1) : std::string("-");
    }
    return FixedText(43560.0 / spacing, 1);
}

std::string tileLengthText(double spacing)
{
    return groupedDigits(tileLengthNumber(spacing, UnitSystem::Us));
}

std::string tileLengthText(double spacing, UnitSystem units)
{
    return groupedDigits(tileLengthNumber(spacing, units));
}

namespace {

DesignLayout layoutAt(double spacing, float drainDepth, float impDepth, UnitSystem units)
{
    // A plain number, as a table of numbers (the batch's) takes it; the report groups its digits.
    return {spacing, tileLengthNumber(spacing, units), warningsOf(spacing, drainDepth, impDepth, units)};
}

} // namespace

DesignLayout designLayout(const SteadyDesign& design)
{
    const DesignValues& w = design.result.values;
    const UnitSystem u = design.boxes.units;
    // The flag tells shownSpacing whether the spacing is the result, with its text in
    // `result.text`, or was given, with its value in w.Spacing. The depths stay in feet because
    // layoutAt passes them on to warningsOf, which converts them.
    return layoutAt(shownSpacing(design.mode == SteadyMode::Spacing, design.result.text, w.Spacing, u),
                    w.DrainDepth, w.ImpDepth, u);
}

DesignLayout designLayout(const TransientDesign& design)
{
    const DesignValues& w = design.result.values;
    const UnitSystem u = design.boxes.units;
    // The transient depths are in fields of their own, TDrainDepth and TImpDepth; the steady
    // fields must not be used here.
    return layoutAt(shownSpacing(design.mode == TransientMode::Spacing, design.result.text, w.Spacing, u),
                    w.TDrainDepth, w.TImpDepth, u);
}

std::optional<DrainageIntensity> steadyIntensity(const SteadyDesign& design)
{
    if (design.mode == SteadyMode::Range)
        return std::nullopt;
    const DesignValues& w = design.result.values;
    const UnitSystem u = design.boxes.units;
    const bool spacingMode = design.mode == SteadyMode::Spacing;
    // Reading the result text is inside the try as well, so a CalculationError there also ends in
    // "no intensity" instead of stopping the report.
    try {
        IntensityInputs in;
        in.drainDepth = w.DrainDepth;
        in.impDepth = w.ImpDepth;
        in.hydCon = w.HydCon;
        // In spacing mode the shown text is read back and converted to feet, so the intensity
        // belongs to the rounded spacing the reader sees and not to the unrounded w.Spacing.
        in.spacing =
            spacingMode ? toUs(Quantity::Length, u, ReadNumber(design.result.text)) : double(w.Spacing);
        // The intensity takes its coefficient in inches per day: a design for 0.03125 ft/day
        // passes 0.03125 × 12 = 0.375. In the other mode the coefficient found is already in that
        // unit.
        in.dCoeff = spacingMode ? double(w.DCoeffFtPerDay) * 12.0 : double(design.result.coefficientInPerDay);
        in.units = u;
        in.radius = w.Radius;
        if (w.twoLayers())
            in.hydConBelow = w.HydConBelow;
        return drainageIntensity(in);
    } catch (const CalculationError&) {
        return std::nullopt;
    }
}

std::string intensityText(const DrainageIntensity& intensity, UnitSystem units)
{
    // The value is converted from inches per day before it is rounded to three significant digits.
    // The ratio has no unit, so it needs no conversion, and its phrase is left out when there is
    // none.
    std::string text = significantText(fromUs(Quantity::DrainageCoefficient, units, intensity.intensity), 3) +
                       " " + std::string(unitLabel(Quantity::DrainageCoefficient, units));
    if (intensity.ratio)
        text += ", " + significantText(*intensity.ratio, 3) + " times the drainage coefficient";
    return text;
}

} // namespace quarnel
