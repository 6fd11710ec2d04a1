// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a design report says of the design's basis and limits, for a reviewer: values written
// as an engineer writes them, the assumptions, the warnings of an unusual design, the
// references, the disclaimer, and the header with its signature and approval block.
#pragma once

#include "drainage/drain_radius.h"
#include "results/report_types.h"

#include <string>
#include <vector>

namespace quarnel {

// A depth or height to 0.01 ft (or 0.01 m), without its unit: "4.00", "0.25".
std::string depthText(double feet);
// Three significant digits: "3.00", "0.0300", "12.5", "1230".
std::string significantText(double value);
// A drainable porosity to three decimals ("0.076", "0.030"); one under 0.01, which three
// decimals would all but lose, to three significant digits ("0.00500").
std::string porosityText(double value);
// A decimal text with its whole part grouped in thousands: "43560.0" to "43,560.0".
std::string groupedDigits(std::string text);

// A length held in ft as the report writes it in `units`, with its unit: "4.00 ft", "1.22 m".
std::string lengthText(double feet, UnitSystem units);
// A conductivity held in ft/day to three significant digits, with its unit: "3.00 ft/day",
// "0.914 m/day".
std::string conductivityText(double feetPerDay, UnitSystem units);
// A value a box of `units` stores as this US Single, as the box shows it: in metric the
// shortest metric number that stores it (what the user typed), in US units the value itself.
double shownValue(float usValue, Quantity quantity, UnitSystem units);

// The depth to the impermeable layer the catalogue gives a soil whose survey description
// ends at 152 cm (4.99 ft) without naming a barrier.
inline constexpr double SurveyDescriptionDepth = 152.0 / 30.48;
bool isSurveyDescriptionDepth(double impDepth);

// What the assumptions and warnings of one design depend on. Depths in ft below the surface;
// `units` those the report is written in.
struct DesignBasis {
    bool transient = false;
    WaterTableShape shape = WaterTableShape::Elliptic;
    double impDepth = 0;
    UnitSystem units = UnitSystem::Us;
    bool twoLayers = false;    // a steady design's two layers meeting at drain level
    DrainRadiusValue radius{}; // the standard radius unless the design gives another
};

// The effective drain radius as the report writes it: to three significant digits with its
// unit ("0.250 ft", "0.0762 m"); and where it came from ("typed", "half the 4 in drain plus
// its 3 in envelope").
std::string radiusText(float feet, UnitSystem units);
std::string radiusSource(const DrainRadiusValue& radius, UnitSystem units);

std::vector<std::string> designAssumptions(const DesignBasis& basis);

// Warnings below these limits (a drain depth within NearLayer ft above the layer).
inline constexpr double NarrowSpacing = 20.0;
inline constexpr double ShallowDrains = 2.5;
inline constexpr double NearLayer = 0.5;
// The same as a metric engineer states them: 20 ft is 6.1 m, 2.5 ft 0.76 m, 0.5 ft 0.15 m.
inline constexpr double NarrowSpacingMetres = 6.0;
inline constexpr double ShallowDrainsMetres = 0.75;
inline constexpr double NearLayerMetres = 0.15;

// The warnings of one design, every value in `units` (ft or m) as the design shows it: the
// spacing as shown, the depths as their boxes show them.
std::vector<std::string> designWarnings(double spacing, double drainDepth, double impDepth,
                                        UnitSystem units = UnitSystem::Us);

// The warnings of a range: how many of its designs fall under each limit.
struct RangeDesign {
    double spacing = 0; // as shown, ft or m; 0 where the grid shows none
    double drainDepth = 0;
};
std::vector<std::string> rangeWarnings(const std::vector<RangeDesign>& designs, double impDepth,
                                       UnitSystem units = UnitSystem::Us);

std::vector<std::string> designReferences(bool transient);

extern const char* const ReportDisclaimer;

// The header's rows: the field or site, the landowner (a line to fill in), the designer and
// the date; a value left empty is a line to fill in.
std::vector<ReportRow> headerRows(const DesignNotes& notes, const std::string& date);
// The signature and approval block: who signs, each on a line with a signature and a date,
// the designer's name printed on the first where the design names one.
struct ApprovalLine {
    std::string role;
    std::string name;
};
std::vector<ApprovalLine> approvalLines(const DesignNotes& notes);

} // namespace quarnel
