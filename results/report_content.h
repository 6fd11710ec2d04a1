// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reports of a design as it was calculated: the steady, transient and sweep reports
// built from their designs, and the soil and stamp they carry.
#pragma once

#include "drainage/drainage_intensity.h"
#include "results/report_types.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"
#include "soils/user_soils.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// `index` 0 (no soil chosen, or a name the catalogue lacks) leaves the catalogue values empty.
ReportSoil reportSoil(const SoilCatalogue& catalogue, int index, std::string title);
// One of the user's soils: titled by its name, its values as the user typed them; its boxes
// are the texts choosing it writes into boxes of `units`.
ReportSoil reportSoil(const UserSoil& soil, UnitSystem units = UnitSystem::Us);

// The texts choosing a user soil writes into the five soil boxes of `units`.
SoilBoxTexts userSoilBoxTexts(const UserSoil& soil, UnitSystem units = UnitSystem::Us);

ReportStamp currentReportStamp();

// The range inputs a sweep was computed from.
struct SweepDesign {
    SweepKind kind = SweepKind::Steady;
    SteadyRangeBoxes steadyBoxes;       // steady sweeps
    TransientRangeBoxes transientBoxes; // transient sweeps
    WaterTableShape shape = WaterTableShape::Elliptic;
};

ReportContent steadyReport(const ReportSoil& soil, const SteadyDesign& design, const ReportStamp& stamp);

// The drainage intensity of a steady design: the outflow of its spacing as shown (the spacing
// found, or the one given) with the water table at the surface midway, with its own radius and
// layers, against the coefficient it was designed for or found; none where it cannot be
// calculated (a range, or values the intensity refuses).
std::optional<DrainageIntensity> steadyIntensity(const SteadyDesign& design);
// "0.600 in/day, 1.60 times the drainage coefficient", in `units`.
std::string intensityText(const DrainageIntensity& intensity, UnitSystem units);
ReportContent transientReport(const ReportSoil& soil, const TransientDesign& design,
                              const ReportStamp& stamp);
// `sweep` as the results window shows it: its grid after GetGrid, headings in row 0.
ReportContent sweepReport(const ReportSoil& soil, const SweepDesign& design, const SweepResult& sweep,
                          const ReportStamp& stamp);

// What a report says of the layout of a design beside its result, in the design's units: the
// spacing it is laid out at (the result as shown, or the spacing given as its box shows it), the
// drain per area at that spacing (tileLengthText: ft per acre, or m per hectare) and the warnings
// of an unusual design (designWarnings).
struct DesignLayout {
    double spacing = 0;
    std::string tileLength;
    std::vector<std::string> warnings;
};
DesignLayout designLayout(const SteadyDesign& design);
DesignLayout designLayout(const TransientDesign& design);

// Feet of drain per acre for parallel drains `spacing` ft apart (the spacing as shown):
// 43,560 / L, to 0.1 ft; in metric metres per hectare for a spacing in m, 10,000 / L to 0.1 m
// (an exact half rounded up).
std::string tileLengthText(double spacing);
// The same without the thousands separators, for a table of numbers: "2904.0".
std::string tileLengthNumber(double spacing, UnitSystem units);
std::string tileLengthText(double spacing, UnitSystem units);

} // namespace quarnel
