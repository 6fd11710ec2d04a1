// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/sweep_result.h"

#include "common/chunks.h"
#include "common/numbers.h"
#include "drainage/inputs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarnel {

std::string seriesHeading(SweepKind kind, UnitSystem units)
{
    if (kind == SweepKind::Transient)
        return "Time(day)";
    return units == UnitSystem::Metric ? "D. Coeff.(mm)" : "D. Coeff.(in)";
}

std::string seriesTitle(SweepKind kind, UnitSystem units)
{
    if (kind == SweepKind::Transient)
        return "Drawdown time (days)";
    return units == UnitSystem::Metric ? "Drainage coefficient (mm/day)" : "Drainage coefficient (in/day)";
}

std::string depthHeading(UnitSystem units)
{
    return units == UnitSystem::Metric ? "Depth(m)" : "Depth(ft)";
}

std::string spacingHeading(UnitSystem units)
{
    return units == UnitSystem::Metric ? "Spacing(m)" : "Spacing(ft)";
}

namespace {

// A spacing as a grid cell shows it in `units`: NumberText of the metric value as a Single.
std::string spacingCell(float feet, UnitSystem units)
{
    return NumberText(units == UnitSystem::Metric ? static_cast<float>(fromUs(Quantity::Length, feet))
                                                  : feet);
}

// A depth as a grid cell shows it: in metric the shortest text that reads back to the
// point's depth, so that 0.94 m shows "0.94" even where the metric Single would show 0.9400001.
std::string depthCell(float feet, UnitSystem units)
{
    return NumberTextIn(feet, Quantity::Length, units);
}

} // namespace

SweepResult sweepResult(SweepPoints&& points)
{
    SweepResult result;
    result.kind = points.kind;
    result.units = points.units;
    result.numY = points.numY;
    result.numX = points.numX;
    result.heading = seriesHeading(points.kind, points.units);
    result.points = std::move(points.points);
    result.timeText = std::move(points.timeText);
    result.spacingText = std::move(points.spacingText);
    result.impDepth = points.impDepth;

    const std::size_t total = result.points.size();
    GridTexts& grid = result.grid;
    grid.columns = 3;
    grid.cells.resize((total + 1) * 3);
    grid.at(0, 0) = result.heading;
    grid.at(0, 1) = depthHeading(result.units);
    grid.at(0, 2) = spacingHeading(result.units);
    // Every block of numX points holds the same depths, and a series value stands in a whole
    // block: their texts are made once and copied.
    const std::size_t numX = std::min<std::size_t>(std::size_t(std::max<int>(result.numX, 1)), total);
    std::vector<std::string> depthTexts(numX);
    for (std::size_t j = 0; j < numX; ++j)
        depthTexts[j] = depthCell(result.points[j].depth, result.units);
    // Each chunk of rows is written and read back by GetGrid's rules at once, side by side
    // with the others: GetGrid of the whole grid, with its first refusal in row order.
    result.table = ResultTable(int(total));
    inChunks(total, chunkCount(total, 4096), [&](std::size_t, std::size_t first, std::size_t last) {
        std::string valueText;
        float value = 0;
        for (std::size_t i = first; i < last; ++i) {
            const SweepPoint& point = result.points[i];
            if (i == first || !(point.value == value) || std::signbit(point.value) != std::signbit(value)) {
                value = point.value;
                valueText = NumberText(value);
            }
            grid.at(int(i) + 1, 0) = valueText;
            const std::size_t j = i % numX;
            const bool sameDepth = point.depth == result.points[j].depth &&
                                   std::signbit(point.depth) == std::signbit(result.points[j].depth);
            grid.at(int(i) + 1, 1) = sameDepth ? depthTexts[j] : depthCell(point.depth, result.units);
            grid.at(int(i) + 1, 2) = spacingCell(point.spacing, result.units);
        }
        if (last > first)
            GetGridRows(grid, result.table, int(first) + 1, int(last), result.units);
    });
    result.curves = curveData(result.table, result.numX, result.numY);
    return result;
}

SweepResult steadySweep(const SteadyRangeBoxes& boxes)
{
    return sweepResult(steadySweepPoints(boxes));
}

SweepResult transientSweep(WaterTableShape shape, const TransientRangeBoxes& boxes)
{
    return sweepResult(transientSweepPoints(shape, boxes));
}

} // namespace quarnel
