// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/sweep_result.h"

#include "common/chunks.h"
#include "common/numbers.h"

namespace quarnel {

std::string seriesHeading(SweepKind kind)
{
    return kind == SweepKind::Steady ? "D. Coeff.(in)" : "Time(day)";
}

std::string seriesTitle(SweepKind kind)
{
    return kind == SweepKind::Steady ? "Drainage coefficient (in/day)" : "Drawdown time (days)";
}

SweepResult sweepResult(SweepPoints&& points)
{
    SweepResult result;
    result.kind = points.kind;
    result.numY = points.numY;
    result.numX = points.numX;
    result.heading = seriesHeading(points.kind);
    result.points = std::move(points.points);
    result.timeText = std::move(points.timeText);
    result.spacingText = std::move(points.spacingText);

    const std::size_t total = result.points.size();
    GridTexts& grid = result.grid;
    grid.columns = 3;
    grid.cells.resize((total + 1) * 3);
    grid.at(0, 0) = result.heading;
    grid.at(0, 1) = "Depth(ft)";
    grid.at(0, 2) = "Spacing(ft)";
    inChunks(total, chunkCount(total, 4096), [&](std::size_t, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const SweepPoint& point = result.points[i];
            grid.at(int(i) + 1, 0) = NumberText(point.value);
            grid.at(int(i) + 1, 1) = NumberText(point.depth);
            grid.at(int(i) + 1, 2) = NumberText(point.spacing);
        }
    });
    result.table = GetGrid(result.grid);
    result.curves = curveData(result.table, result.numX, result.numY);
    return result;
}

SweepResult steadySweep(WorkingVariables& w, const SteadyRangeBoxes& boxes)
{
    SweepPoints points = steadySweepPoints(w, boxes);
    const SweepPoints leaves{points.kind, points.numY, points.numX, {}, {}, {}, points.lastVariables};
    SweepResult result = sweepResult(std::move(points));
    leaveSweep(w, leaves);
    return result;
}

SweepResult transientSweep(WorkingVariables& w, WaterTableShape shape, const TransientRangeBoxes& boxes)
{
    SweepPoints points = transientSweepPoints(w, shape, boxes);
    const SweepPoints leaves{points.kind, points.numY, points.numX, {}, {}, {}, points.lastVariables};
    SweepResult result = sweepResult(std::move(points));
    leaveSweep(w, leaves);
    return result;
}

} // namespace quarnel
