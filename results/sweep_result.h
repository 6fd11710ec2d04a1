// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A range sweep as the results window shows it: the points, the grid texts after GetGrid,
// ResultTable and the curves, all made before any window is touched.
#pragma once

#include "drainage/sweeps.h"
#include "results/curve_data.h"
#include "results/grid_texts.h"
#include "results/result_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

struct SweepResult {
    SweepKind kind = SweepKind::Steady;
    UnitSystem units = UnitSystem::Us; // of the grid, the table and the curves
    std::int16_t numY = 0;             // series values
    std::int16_t numX = 0;             // drain depths
    std::string heading;               // "D. Coeff.(in)", "D. Coeff.(mm)" or "Time(day)"
    std::vector<SweepPoint> points;    // the computed ones, series-major: point i is grid row i + 1
    std::vector<std::int32_t> places;  // of each point in the complete grid; empty when none is left out
    std::vector<LeftOutPoints> leftOut;
    std::int64_t total = 0;  // points of the whole range, left out or not
    GridTexts grid;          // a row per computed point after GetGrid, headings in row 0
    ResultTable table;       // as GetGrid leaves it: in the sweep's units
    CurveData curves;        // what the chart draws, in the sweep's units
    float impDepth = 0;      // ft: the impermeable layer as the depth grid moved it
    std::string timeText;    // transient: the text txtTime is left with
    std::string spacingText; // transient: the text txtTSpacing is left with
};

// The grid heading of the series column ("D. Coeff.(in)", "D. Coeff.(mm)"), and what the
// chart's curves are labelled by, with its unit ("Drainage coefficient (in/day)").
std::string seriesHeading(SweepKind kind, UnitSystem units = UnitSystem::Us);
std::string seriesTitle(SweepKind kind, UnitSystem units = UnitSystem::Us);
// The headings of the depth and spacing columns: "Depth(ft)" and "Spacing(ft)", or in m.
std::string depthHeading(UnitSystem units = UnitSystem::Us);
std::string spacingHeading(UnitSystem units = UnitSystem::Us);

// Which impermeable layer the sweep computed with, against the depth typed (the text of
// the range frame's box, in the sweep's units): "Impermeable layer as the sweep used it:
// 5.00 ft (typed 4.99 ft), moved to its quarter-foot grid of drain depths."
std::string sweepLayerText(const SweepResult& sweep, const std::string& typedImpDepth);

// The whole sweep: the points, then the grid, GetGrid and the curves. Throws
// CalculationError as the points do, and for a spacing too large to show.
SweepResult steadySweep(const SteadyRangeBoxes& boxes);
SweepResult transientSweep(WaterTableShape shape, const TransientRangeBoxes& boxes);

// The grid, table and curves of computed points, in the points' units: a
// metric grid holds the depths and spacings in m (NumberText of the metric value as a Single)
// and GetGrid shows its spacings to the tenth of a metre.
SweepResult sweepResult(SweepPoints&& points);

} // namespace quarnel
