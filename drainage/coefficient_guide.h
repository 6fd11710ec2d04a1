// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drainage-coefficient guide table: recommended ranges by degree of surface
// drainage and crop, for mineral and organic soil. Shared by the window and the command line.
#pragma once

#include "common/units.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The degrees of surface drainage, in the order the guide lists them.
inline constexpr std::array<std::string_view, 3> DegreeNames{"Good surface drainage", "Blind inlets",
                                                             "Surface inlets"};

enum class Crop { Field, Truck };

// Range texts as the guide shows them, e.g. "0.375  to  0.5" (inches of water per day).
struct GuideRanges {
    std::string_view mineral;
    std::string_view organic;
};

// The ranges for a degree named exactly (case and blanks included) as one of DegreeNames;
// no value for any other text.
std::optional<GuideRanges> guideRanges(std::string_view degreeText, Crop crop);

// A range of the table in mm/day, each end to 0.1 mm/day: "9.5  to  12.7" for "0.375  to  0.5";
// any other text is returned as it is.
std::string_view metricRange(std::string_view usRange);

// A range in both units, the chosen units first: "0.375  to  0.5 in/day (9.5  to  12.7 mm/day)",
// or in metric "9.5  to  12.7 mm/day (0.375  to  0.5 in/day)".
std::string rangeInBothUnits(std::string_view usRange, UnitSystem first);

// Shown when the degree text names no degree.
inline constexpr std::string_view GuideWarning = "Please pickDegree of surface drainage";

} // namespace quarnel
