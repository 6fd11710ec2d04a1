// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a report holds, as plain data shared by the window and the command line: the header,
// the soil, the sections of rows, the pictures' data, the assumptions and references. The
// builders of results/report_content.h fill it; the PDF part and the report bytes read it.
#pragma once

#include "drainage/field_layout.h"
#include "drainage/pipe_sizing.h"
#include "drainage/water_table.h"
#include "results/curve_data.h"
#include "soils/selection.h"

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
    float hydConBelow = 0; // one of the user's soils with a conductivity below the drains; else 0
};

// The date and the program version for the footer.
struct ReportStamp {
    std::string date;
    std::string version;
};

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

// The box at the top of page 1: what the design computed, written large, and the values a
// reader looks for first (drain depth, coefficient, tile length; the pipe and its cost when
// they were calculated).
struct ReportSummary {
    std::string heading;
    ReportRow result; // the design's result: "Required spacing", "87 ft"
    std::vector<ReportRow> rows;

    bool operator==(const ReportSummary&) const = default;
    bool empty() const { return result.value.empty() && rows.empty(); }
};

// One result by two inputs: a row per value of the first (the drain depth), a column per
// value of the second (a coefficient or a time). A cell holds a number, or NoValue where
// nothing was computed.
struct ReportMatrix {
    std::string heading;
    std::vector<std::string> paragraphs;
    std::string rowTitle;    // over the row labels: "Drain depth (ft)"
    std::string columnTitle; // over the columns: "Spacing (ft) for a drainage coefficient (in/day) of"
    std::vector<std::string> rowLabels;
    std::vector<std::string> columnLabels;
    std::vector<std::vector<std::string>> cells; // a row of cells, one per column, per row label

    bool operator==(const ReportMatrix&) const = default;
};

// A matrix's cell where the sweep left its point out.
inline constexpr const char* NoValue = "–";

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

// A field layout's plan: the outline, the laterals, the main reach by reach with its sizes,
// the outlet. The values are held in US units (ft, in); `units` are those it is drawn in.
struct PlanReach {
    double from = 0; // ft along the main from the field's upper edge
    double to = 0;
    double size = 0; // in

    bool operator==(const PlanReach&) const = default;
};
struct LayoutPlan {
    UnitSystem units = UnitSystem::Us;
    LayoutPattern pattern = LayoutPattern::Edge;
    double width = 0;   // ft, along the main
    double length = 0;  // ft, along the laterals
    double spacing = 0; // ft
    int rows = 0;       // stations where laterals join the main
    double lateralSize = 0;
    std::vector<PlanReach> reaches;

    bool operator==(const LayoutPlan&) const = default;
};

// A table with its title, drawn across the page.
struct TitledTable {
    std::string title;
    ReportTable table;

    bool operator==(const TitledTable&) const = default;
};

// The drainage system of a field layout: its words and rows, the plan and the tables of the
// reaches and the bill, after every section and the pipe's chart.
struct ReportLayout {
    std::string heading;
    std::vector<std::string> paragraphs;
    std::vector<ReportRow> rows;
    LayoutPlan plan;
    std::string planCaption;
    std::vector<TitledTable> tables;
    std::vector<ReportRow> costRows;
    // The plan before the words: in a report of the layout alone it is page 1's picture.
    bool planFirst = false;

    bool operator==(const ReportLayout&) const = default;
};

struct ReportContent {
    // The units its texts are written in, and its pictures drawn in (their data are in US units).
    UnitSystem units = UnitSystem::Us;
    DesignNotes notes;
    std::string date; // the header's date
    std::string title;
    std::string subtitle;
    // Where the design is unusual; shown under the header and the summary.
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
    // A field layout's drainage system, after the capacity chart.
    std::optional<ReportLayout> layout;
    std::string tableHeading;
    ReportTable table;
    // After everything else: the design's basis, its sources and a one-line disclaimer.
    std::vector<std::string> assumptions;
    std::vector<std::string> references;
    std::string disclaimer;
    std::string footer;
    // Added since: the summary on page 1 (drawn under the header, the picture after it), a
    // sweep's designs as matrices (after the table), and the appendix after the references.
    ReportSummary summary;
    std::vector<ReportMatrix> matrices;
    std::vector<ReportSection> appendix;

    bool operator==(const ReportContent&) const = default;
};

} // namespace quarnel
