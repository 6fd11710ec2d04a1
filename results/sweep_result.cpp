// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/sweep_result.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "drainage/inputs.h"
#include "results/report_notes.h"

#include <algorithm>
#include <cmath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarnel {

// Turns the computed points of a range sweep into what the results window shows. The data goes one
// way: points become grid texts, GetGrid reads those back into the table and rounds the spacings
// shown, and the curves are drawn from the table. steadySweep and transientSweep wrap this between
// computing the points and leaveSweep, which comes last so that a failure on the way hands w
// nothing of the last point.
std::string seriesHeading(SweepKind kind, UnitSystem units)
{
    if (kind == SweepKind::Transient)
        return "Time(day)";
    return units == UnitSystem::Metric ? "D. Coeff.(mm)" : "D. Coeff.(in)";
}

std::string seriesTitle(SweepKind kind, UnitSystem units)
{
    // Days are the same in both unit systems, so the units matter to the steady kind only.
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

// Leaves out the points whose spacing is too large for the grid to show, as the design's
// rules leave out the points they refuse. Only spacings near the grid's limit are looked at.
void leaveOutUnshownSpacings(SweepPoints& points)
{
    const bool metric = points.units == UnitSystem::Metric;
    const auto shown = [&](float feet) {
        if (feet < 32000.0f)
            return true;
        try {
            const std::string cell = spacingCell(feet, points.units);
            metric ? tenthsOfMetreText(cell) : wholeFeetText(cell);
            return true;
        } catch (const CalculationError&) {
            return false;
        }
    };
    std::vector<std::size_t> unshown;
    for (std::size_t i = 0; i < points.points.size(); ++i)
        if (!shown(points.points[i].spacing))
            unshown.push_back(i);
    if (unshown.empty())
        return;
    if (points.places.empty())
        for (std::size_t i = 0; i < points.points.size(); ++i)
            points.places.push_back(std::int32_t(i));
    // The places so far count the accepted values only; the left-out list counts the whole
    // range, so a place is mapped through the blocks of values refused before it.
    const std::int32_t numX = points.numX;
    std::vector<std::int32_t> refusedBlocks;
    for (const LeftOutPoints& left : points.leftOut)
        if (left.byValue)
            refusedBlocks.push_back(left.place / numX);
    const auto rangePlace = [&](std::int32_t place) {
        std::int32_t block = place / numX;
        for (std::int32_t refused : refusedBlocks)
            if (refused <= block)
                ++block;
        return block * numX + place % numX;
    };
    const std::string limit =
        metric ? "tenths of a metre (9,987.3 m at most)" : "whole feet (32,767 ft at most)";
    for (std::size_t i : unshown) {
        const SweepPoint& p = points.points[i];
        std::string spacing = spacingCell(p.spacing, points.units);
        spacing.erase(0, spacing.find_first_not_of(' '));
        LeftOutPoints left;
        left.why = sweepPointText(points.kind, points.units, p.value, p.depth) + "The spacing comes out at " +
                   spacing + (metric ? " m" : " ft") + ", too large to show in " + limit + ".";
        left.place = rangePlace(points.places[i]);
        points.leftOut.push_back(std::move(left));
    }
    std::stable_sort(points.leftOut.begin(), points.leftOut.end(),
                     [](const LeftOutPoints& a, const LeftOutPoints& b) { return a.place < b.place; });
    if (unshown.size() == points.points.size()) {
        const auto first = std::find_if(points.leftOut.begin(), points.leftOut.end(),
                                        [](const LeftOutPoints& left) { return !left.byValue; });
        throw CalculationError(first->why + " No other point of the range fared better: every one was "
                                            "refused, so there is no result.");
    }
    std::size_t kept = 0;
    for (std::size_t i = 0, u = 0; i < points.points.size(); ++i) {
        if (u < unshown.size() && unshown[u] == i) {
            ++u;
            continue;
        }
        points.points[kept] = points.points[i];
        points.places[kept] = points.places[i];
        ++kept;
    }
    points.points.resize(kept);
    points.places.resize(kept);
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
    leaveOutUnshownSpacings(points);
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
    result.places = std::move(points.places);
    result.leftOut = std::move(points.leftOut);
    result.total = points.total;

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
    // The depths as the grid's cells read back, for depths where no point was computed.
    std::vector<float> depths;
    for (float depth : points.depths)
        depths.push_back(static_cast<float>(ReadNumber(NumberTextIn(depth, Quantity::Length, result.units))));
    result.curves = curveData(result.table, result.numX, result.numY, result.places, depths);
    return result;
}

std::string sweepLayerText(const SweepResult& sweep, const std::string& typedImpDepth)
{
    const UnitSystem u = sweep.units;
    const std::string used = lengthText(sweep.impDepth, u);
    const std::string typed = lengthText(toUs(Quantity::Length, u, ReadNumber(typedImpDepth)), u);
    std::string text = "Impermeable layer as the sweep used it: " + used;
    if (std::fabs(double(sweep.impDepth) - toUs(Quantity::Length, u, ReadNumber(typedImpDepth))) < 1e-4)
        return text + ", as typed.";
    return text + " (typed " + typed + "), moved to its " +
           (u == UnitSystem::Metric ? "0.1 m" : "quarter-foot") + " grid of drain depths.";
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
