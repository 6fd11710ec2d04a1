// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a design report says, as plain data shared by the window and the command line: the
// header, the soil, the inputs, the method, the result as shown, tile length, conductivity's
// weight, picture, warnings, assumptions and references.
#pragma once

#include "drainage/pipe_sizing.h"
#include "drainage/water_table.h"
#include "results/curve_data.h"
#include "results/grid_texts.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"
#include "soils/user_soils.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// The literal a soil value carries when its box no longer holds what the chosen soil wrote.
inline constexpr const char* TypedByUser = "values typed by the user";

// The soil a design was made for.
struct ReportSoil {
    std::string title; // the soil title as the window shows it
    int index = 0;     // catalogue index; 0 before any soil is chosen
    std::string name;
    std::string group;
    std::string number;
    float hydCon = 0;
    float drainPor = 0;
    float impDepth = 0;
    SoilBoxTexts boxes;    // what choosing the soil wrote
    bool userSoil = false; // one of the user's own soils (index 0), with its note
    std::string note;
};

// `index` 0 (no soil chosen, or a name the catalogue lacks) leaves the catalogue values empty.
ReportSoil reportSoil(const SoilCatalogue& catalogue, int index, std::string title);
// One of the user's soils: titled by its name, its values as the user typed them; its boxes
// are the texts choosing it writes into boxes of `units`.
ReportSoil reportSoil(const UserSoil& soil, UnitSystem units = UnitSystem::Us);

// The texts choosing a user soil writes into the five soil boxes of `units`.
SoilBoxTexts userSoilBoxTexts(const UserSoil& soil, UnitSystem units = UnitSystem::Us);

// The date and the program version for the footer.
struct ReportStamp {
    std::string date;
    std::string version;
};
ReportStamp currentReportStamp();

struct ReportRow {
    std::string label;
    std::string value; // with its unit
    std::string note;

    bool operator==(const ReportRow&) const = default;
};

struct ReportSection {
    std::string heading;
    std::vector<std::string> paragraphs;
    std::vector<ReportRow> rows;

    bool operator==(const ReportSection&) const = default;
};

struct ReportTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const ReportTable&) const = default;
};

// What the user says of the design, for the report's header: the field or site, the
// designer, and a note.
struct DesignNotes {
    std::string field;
    std::string designer;
    std::string note;

    bool operator==(const DesignNotes&) const = default;
};

// The capacity chart of a drain pipe design: area drained against grade for each charted
// size at the design's drainage coefficient and material, with the design marked. The values
// are held in US units; `units` are those the chart is drawn in.
struct CapacityFigure {
    UnitSystem units = UnitSystem::Us;
    double dCoeff = 0; // in/day
    PipeMaterial material = PipeMaterial::Corrugated;
    std::optional<double> roughness; // Manning's n given in place of the material's
    std::vector<CapacityCurve> curves;
    double grade = 0; // the design: its grade (%), the area draining to it (acres) and its size (in)
    double area = 0;
    double size = 0;

    bool operator==(const CapacityFigure&) const = default;
};

struct ReportContent {
    // The units its texts are written in, and its pictures drawn in (their data are in US units).
    UnitSystem units = UnitSystem::Us;
    DesignNotes notes;
    std::string date; // the header's date
    std::string title;
    std::string subtitle;
    // Where the design is unusual; shown under the header.
    std::vector<std::string> warnings;
    std::vector<ReportSection> sections;
    // The picture follows the first `pictureAfter` sections (all of them when there are fewer).
    std::size_t pictureAfter = 0;
    std::string pictureHeading;
    std::string pictureCaption;
    // At most one picture: the steady profile, the drawdown, or a sweep's curves.
    std::optional<SteadyProfile> profile;
    std::optional<Drawdown> drawdown;
    std::optional<CurveData> chart;
    std::string chartSeries; // what the curves of the chart are labelled by
    // A drain pipe design's chart, after every section.
    std::optional<CapacityFigure> capacity;
    std::string capacityHeading;
    std::string capacityCaption;
    std::string tableHeading;
    ReportTable table;
    // After everything else: the design's basis, its sources and a one-line disclaimer.
    std::vector<std::string> assumptions;
    std::vector<std::string> references;
    std::string disclaimer;
    std::string footer;

    bool operator==(const ReportContent&) const = default;
};

// The range inputs a sweep was computed from.
struct SweepDesign {
    SweepKind kind = SweepKind::Steady;
    SteadyRangeBoxes steadyBoxes;       // steady sweeps
    TransientRangeBoxes transientBoxes; // transient sweeps
    WaterTableShape shape = WaterTableShape::Elliptic;
};

ReportContent steadyReport(const ReportSoil& soil, const SteadyDesign& design, const ReportStamp& stamp);
ReportContent transientReport(const ReportSoil& soil, const TransientDesign& design,
                              const ReportStamp& stamp);
// `sweep` as the results window shows it: its grid after GetGrid, headings in row 0.
ReportContent sweepReport(const ReportSoil& soil, const SweepDesign& design, const SweepResult& sweep,
                          const ReportStamp& stamp);

// Feet of drain per acre for parallel drains `spacing` ft apart (the spacing as shown):
// 43,560 / L, to 0.1 ft; in metric metres per hectare for a spacing in m, 10,000 / L to 0.1 m
// (an exact half rounded up).
std::string tileLengthText(double spacing);
std::string tileLengthText(double spacing, UnitSystem units);

} // namespace quarnel
