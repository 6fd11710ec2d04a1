// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The range sweeps of both design tabs: a spacing for every series value and drain depth,
// computed whole before anything is shown.
#pragma once

#include "common/units.h"
#include "drainage/design_values.h"
#include "drainage/transient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

// The texts of the steady range frame's boxes, as typed, and their units: in metric the
// depths in m, K in m/day and the coefficients in mm/day.
struct SteadyRangeBoxes {
    std::string impDepth; // txtImpDepth
    std::string midDepth; // txtMidDepth2
    std::string hydCon;   // txtHydCon
    std::string from;     // txtDCLow, in/day
    std::string to;       // txtDCHigh
    std::string step;     // txtDCInc
    UnitSystem units = UnitSystem::Us;
    // Two layers meeting at drain level, as the steady design has them.
    bool twoLayers = false;
    std::string hydConBelow = {}; // txtKBelow
    RadiusBoxes radius = {};
};

// The texts of the transient range frame's boxes, as typed, and their units: in metric the
// depths in m and K in m/day; the times are days in both.
struct TransientRangeBoxes {
    std::string impDepth;   // txtTImpDepth
    std::string startDepth; // txtDStart, initial depth to the mid-drain water table
    std::string endDepth;   // txtDEnd, final depth
    std::string hydCon;     // txtTHydCon
    std::string drainPor;   // txtTDrainPor
    std::string from;       // txtStartTime, days
    std::string to;         // txtEndTime
    std::string step;       // txtIncTime
    UnitSystem units = UnitSystem::Us;
    RadiusBoxes radius = {};
};

// The drain depths of a sweep lie one step apart below the water table: 0.25 ft, or in
// metric 0.1 m (as ft, in double).
double sweepDepthStep(UnitSystem units);

// One computed case, as stored: the series value in its boxes' units (in/day or mm/day,
// days), the drain depth and the spacing in ft as the working variables hold them.
struct SweepPoint {
    float value = 0;
    float depth = 0;
    float spacing = 0;
};

enum class SweepKind { Steady, Transient };

// Points of the range that were not computed, with why: one point refused by the design's
// rules, or a series value of 0 or less with its whole block of drain depths.
struct LeftOutPoints {
    std::string why;        // "At a drainage coefficient of 1 in/day and a drain depth of 1.25 ft: …"
    std::int32_t count = 1; // points
    std::int32_t place = 0; // of the first, in the whole range: series index · numX + depth index
    bool byValue = false;   // a series value of 0 or less

    bool operator==(const LeftOutPoints&) const = default;
};

// How a message names a point of a sweep: "At a drainage coefficient of 1 in/day and a drain
// depth of 1.25 ft: ".
std::string sweepPointText(SweepKind kind, UnitSystem units, float value, float depth);

// "2 of 76 points were left out: …", naming the first `listed` causes; empty when none was.
std::string leftOutText(const std::vector<LeftOutPoints>& leftOut, std::int64_t total,
                        std::size_t listed = 3);
std::int64_t leftOutCount(const std::vector<LeftOutPoints>& leftOut);

struct SweepPoints {
    SweepKind kind = SweepKind::Steady;
    std::int16_t numY = 0;          // series values accepted (each above 0)
    std::int16_t numX = 0;          // drain depths
    std::vector<SweepPoint> points; // the computed ones, series-major: point i is grid row i + 1
    // Where each computed point lies in the complete grid (k·numX + j), when some were left out;
    // empty when every point of the accepted values was computed.
    std::vector<std::int32_t> places;
    std::vector<float> depths; // ft: every drain depth of the grid, shallowest first
    std::vector<LeftOutPoints> leftOut;
    std::int64_t total = 0;            // points of the whole range, left out or not
    float impDepth = 0;                // ft: the impermeable layer as the sweep moved it to its grid
    std::string timeText;              // transient: the text txtTime is left with
    std::string spacingText;           // transient: the text txtTSpacing is left with
    DesignValues lastValues;           // what the last point computed
    UnitSystem units = UnitSystem::Us; // of the range boxes; spacingText is in them
};

// The steady sweep's points from the range frame's texts, in their units: a metric sweep
// reads its depths and K as US values, steps the drain depth by 0.1 m and keeps the series
// in mm/day, each converted to ft/day for its point. The impermeable layer is moved to the
// last step of the depth grid. A series value of 0 or less is left out with its block of
// drain depths, and a point the design's rules refuse (outside the equation's range, a
// spacing under 1 ft, a radius given that does not fit between the surface and the layer at
// its drain depth) is left out alone; both are listed in `leftOut`. Throws
// CalculationError, naming the cause, for a negative depth or a conductivity of 0 or less, a
// step of 0, counts of 0 or less or beyond 16 bits, a range without a value above 0, or a
// range whose every point is refused (naming the first in order).
SweepPoints steadySweepPoints(const SteadyRangeBoxes& boxes);

// The transient sweep: calSpacing at every point with the time handed over as the text
// NumberText(v), as txtTime carries it. Refuses as the steady sweep does, and a porosity
// outside 0 to 1.
SweepPoints transientSweepPoints(WaterTableShape shape, const TransientRangeBoxes& boxes);

} // namespace quarnel
