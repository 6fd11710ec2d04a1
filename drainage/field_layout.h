// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drains of a rectangular field: parallel laterals at the design spacing joined to one
// main along the field's edge or through its middle, each lateral and each reach of the main
// sized by Manning's equation as the pipe tab sizes a pipe, with the velocity checks.
#pragma once

#include "common/units.h"
#include "drainage/pipe_sizing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// Edge: the main along one edge, laterals the field's length long on one side of it, the
// outlet at the lower corner. Middle: the main along the middle, laterals half the field's
// length on both sides, in pairs that join it at one station, the outlet at the middle of the
// lower edge.
enum class LayoutPattern { Edge, Middle };

// The plausible bounds of the inputs, in US units: a field, its lateral and its spacing at most
// 100,000 ft; a spacing at least 1 ft, as the steady design refuses a closer one; a grade at
// most 100 %; a drainage coefficient at most 12 in/day, three times the highest the guide
// recommends; a user's Manning's n from 0.005, half the smoothest drain pipe's, to 0.1, several
// times the roughest's.
inline constexpr double MaxFieldLength = 100000;
inline constexpr double MinLayoutSpacing = 1;
inline constexpr double MaxGrade = 100;
inline constexpr double MaxLayoutCoefficient = 12;
inline constexpr double MinRoughness = 0.005;
inline constexpr double MaxRoughness = 0.1;

// The inputs in US units whatever the window's; `units` is how messages show them.
struct FieldLayoutInputs {
    double width = 0;  // ft, along the main
    double length = 0; // ft, along the laterals
    LayoutPattern pattern = LayoutPattern::Edge;
    double lateralGrade = 0; // percent
    double mainGrade = 0;    // percent
    PipeMaterial material = PipeMaterial::Corrugated;
    std::optional<double> roughness; // Manning's n for every size, in place of the material's
    double spacing = 0;              // ft
    double dCoeff = 0;               // in/day
    SoilTexture texture = SoilTexture::NotGiven;
    bool protectedDrains = false; // an envelope or filter: no maximum velocity
    double smallestSize = 4;      // in, 3 or 4: for laterals and main alike
    bool sediment = false;        // fine sand or silt can enter: the higher minimum velocity
    UnitSystem units = UnitSystem::Us;
};

// The captions that messages name the inputs by.
struct LayoutCaptions {
    std::string_view width;
    std::string_view length;
    std::string_view lateralGrade;
    std::string_view mainGrade;
    std::string_view spacing;
    std::string_view dCoeff;
    std::string_view roughness;
    std::string_view smallestSize;
};
inline constexpr LayoutCaptions UsLayoutCaptions{"Field width (ft)",   "Field length (ft)",
                                                 "Lateral grade (%)",  "Main grade (%)",
                                                 "Drain spacing (ft)", "Drainage coefficient (in/day)",
                                                 "Manning's n",        "Smallest pipe size (in)"};
inline constexpr LayoutCaptions MetricLayoutCaptions{"Field width (m)",   "Field length (m)",
                                                     "Lateral grade (%)", "Main grade (%)",
                                                     "Drain spacing (m)", "Drainage coefficient (mm/day)",
                                                     "Manning's n",       "Smallest pipe size (mm)"};
inline constexpr const LayoutCaptions& layoutCaptions(UnitSystem units)
{
    return units == UnitSystem::Metric ? MetricLayoutCaptions : UsLayoutCaptions;
}

enum class VelocityWarning { None, BelowMinimum, AboveMaximum };

// One pipe sized for the area draining to it, at its grade.
struct LayoutPipe {
    double area = 0;     // acres draining to the pipe
    double flow = 0;     // design flow, ft³/s
    double size = 0;     // standard size, in
    double n = 0;        // Manning's n of that size
    double capacity = 0; // full-flow capacity, ft³/s
    double velocity = 0; // full-flow velocity, ft/s
    double share = 0;    // flow / capacity: 0.975 is 97.5 % of the capacity used
    double minVelocity = 0;
    std::optional<double> maxVelocity; // none when the texture is not given or the drains are protected
    VelocityWarning warning = VelocityWarning::None;
};

// Every lateral is alike: the values are one lateral's.
struct LayoutLaterals : LayoutPipe {
    int rows = 0;           // stations where laterals join the main
    int count = 0;          // laterals in all: one a row on the edge, two in the middle
    double length = 0;      // ft, each
    double totalLength = 0; // ft
};

// The main between two stations; `area` is the strips of the laterals joined above its lower end.
struct MainReach : LayoutPipe {
    int fromLateral = 0;          // the row joined at the upper end, from 1 (a pair in the middle)
    std::optional<int> toLateral; // the next row, or none for the outlet
    double stationFrom = 0;       // ft along the main from the field's upper edge
    double stationTo = 0;         // ft; the outlet is at the field's width
    double length = 0;            // ft
};

struct MainLength {
    double size = 0;   // in
    double length = 0; // ft

    bool operator==(const MainLength&) const = default;
};

// A velocity warning of the laterals, or of a run of consecutive reaches with the same warning.
struct LayoutWarning {
    VelocityWarning kind = VelocityWarning::None;
    bool laterals = false;
    int firstReach = 0; // from 1; 0 for the laterals
    int lastReach = 0;
    std::string text;
};

struct FieldLayout {
    LayoutPattern pattern = LayoutPattern::Edge;
    double fieldArea = 0;   // acres, width × length
    double drainedArea = 0; // acres, the laterals' strips (length × spacing each)
    LayoutLaterals laterals;
    std::vector<MainReach> reaches;     // from the upper end to the outlet
    std::vector<MainLength> mainBySize; // the sizes in the order the main meets them
    double mainLength = 0;              // ft
    std::vector<LayoutWarning> warnings;
};

// The rows of laterals a width holds: the whole number nearest width / spacing, an exact half
// rounded down, so that the last row never lies on the field's lower edge (the last reach would
// be 0 ft long). At least 1 for a width of at least the spacing.
int lateralRows(double width, double spacing);

// Throws CalculationError, naming the input by its caption and showing its value in `units`,
// for a width, length or spacing that is not positive or over 100,000 ft, a spacing under
// 1 ft, a field narrower than one spacing, a grade of 0 or less or over 100 %, a drainage
// coefficient of 0 or less or over 12 in/day, a Manning's n under 0.005 or over 0.1, and a
// smallest size other than 3 or 4 in.
void checkFieldLayoutInputs(const FieldLayoutInputs& inputs);

// Lays out and sizes the drains. Rows of laterals at the spacing, the first half a spacing
// from the upper edge; the main runs from the first row to the outlet at the lower edge, its
// reach below row k carrying rows 1 to k. Each pipe is the smallest standard size, from the
// smallest size up, whose full-flow capacity carries its flow; a reach is never smaller than
// the one above it. Throws CalculationError for inputs as above, and for a flow that no
// standard size carries (naming the pipe and the diameter it needs).
FieldLayout layOutField(const FieldLayoutInputs& inputs);

} // namespace quarnel
