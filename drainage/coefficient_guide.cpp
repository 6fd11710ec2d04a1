// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/coefficient_guide.h"

#include <cstddef>

namespace quarnel {

namespace {

struct DegreeRanges {
    GuideRanges field;
    GuideRanges truck;
};

// By position in DegreeNames. Every range runs from the lower to the higher value;
// blind inlets with field crops on mineral soil lie between the other two degrees.
constexpr std::array<DegreeRanges, DegreeNames.size()> Table{{
    {{"0.375  to  0.5", "0.5  to  0.75"}, {"0.5  to  0.75", "0.75  to  1.5"}},
    {{"0.5  to  0.75", "0.75  to  1.0"}, {"0.75  to  1.0", "1.5  to  2.0"}},
    {{"0.5  to  1.0", "1.0  to  1.5"}, {"1.0  to  1.5", "2.0  to  4.0"}},
}};

} // namespace

std::optional<GuideRanges> guideRanges(std::string_view degreeText, Crop crop)
{
    for (std::size_t degree = 0; degree < DegreeNames.size(); ++degree) {
        if (degreeText == DegreeNames[degree])
            return crop == Crop::Field ? Table[degree].field : Table[degree].truck;
    }
    return std::nullopt;
}

} // namespace quarnel
