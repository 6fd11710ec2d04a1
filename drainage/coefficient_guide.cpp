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

// Every range of the table, and the same in mm/day: each end times 25.4, to 0.1 mm/day (19.05
// rounds up to 19.1).
struct MetricRange {
    std::string_view us;
    std::string_view metric;
};
constexpr std::array<MetricRange, 8> MetricRanges{{
    {"0.375  to  0.5", "9.5  to  12.7"},
    {"0.5  to  0.75", "12.7  to  19.1"},
    {"0.75  to  1.5", "19.1  to  38.1"},
    {"0.75  to  1.0", "19.1  to  25.4"},
    {"1.5  to  2.0", "38.1  to  50.8"},
    {"0.5  to  1.0", "12.7  to  25.4"},
    {"1.0  to  1.5", "25.4  to  38.1"},
    {"2.0  to  4.0", "50.8  to  101.6"},
}};

} // namespace

std::string_view metricRange(std::string_view usRange)
{
    for (const MetricRange& range : MetricRanges)
        if (range.us == usRange)
            return range.metric;
    return usRange;
}

std::string rangeInBothUnits(std::string_view usRange, UnitSystem first)
{
    const std::string us = std::string(usRange) + " in/day";
    const std::string metric = std::string(metricRange(usRange)) + " mm/day";
    return first == UnitSystem::Metric ? metric + " (" + us + ")" : us + " (" + metric + ")";
}

std::optional<GuideRanges> guideRanges(std::string_view degreeText, Crop crop)
{
    for (std::size_t degree = 0; degree < DegreeNames.size(); ++degree) {
        if (degreeText == DegreeNames[degree])
            return crop == Crop::Field ? Table[degree].field : Table[degree].truck;
    }
    return std::nullopt;
}

} // namespace quarnel
