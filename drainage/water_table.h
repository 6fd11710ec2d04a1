// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The water table a design leaves: its height across one spacing in steady flow, and the
// fall of the mid-drain water table over the drawdown time, as points to draw and report.
#pragma once

#include "drainage/design_values.h"
#include "drainage/steady.h"
#include "drainage/transient.h"

#include <vector>

namespace quarnel {

// One successful steady calculation: the box texts it read, its mode, and its result with
// the values it computed.
struct SteadyDesign {
    SteadyBoxes boxes;
    SteadyMode mode = SteadyMode::Spacing;
    SteadyResult result;
};

// One successful transient calculation, likewise.
struct TransientDesign {
    TransientBoxes boxes;
    TransientMode mode = TransientMode::Spacing;
    WaterTableShape shape = WaterTableShape::Elliptic;
    TransientResult result;
};

struct WaterTablePoint {
    double x = 0;
    double y = 0;

    bool operator==(const WaterTablePoint&) const = default;
};

// Height of the water table above drain level at x ft from a drain, in Hooghoudt's flow
// with the equivalent depth: y(x) = −de + √(de² + q·x·(L − x)/K), q and K in ft/day.
double profileHeight(double x, double spacing, double eqDepth, double dCoeff, double hydCon);
// The same for two layers meeting at drain level, Kt above and Kb below, from
// Kt·y² + 2·Kb·de·y = q·x·(L − x): y(x) = (−Kb·de + √((Kb·de)² + Kt·q·x·(L − x))) / Kt.
double twoLayerProfileHeight(double x, double spacing, double eqDepth, double dCoeff, double hydConAbove,
                             double hydConBelow);

// The steady water table across one spacing, from drain (x = 0) to drain (x = L).
struct SteadyProfile {
    double spacing = 0; // L, ft
    double eqDepth = 0; // de, ft: the one the calculation's last step used
    double dCoeff = 0;  // q, ft/day
    double hydCon = 0;  // K, ft/day; with two layers Kt, the layer above the drains
    bool twoLayers = false;
    double hydConBelow = 0; // Kb, ft/day, the layer below the drains (two layers)
    double midHeight = 0;   // m, ft above drain level
    double drainDepth = 0;  // ft below the surface
    double midDepth = 0;    // ft below the surface
    double impDepth = 0;    // ft below the surface
    // x in ft from the first drain, y in ft above drain level.
    std::vector<WaterTablePoint> points;

    bool operator==(const SteadyProfile&) const = default;
};

// `intervals` + 1 points, evenly spaced; for an even count the middle one lies at L/2.
// Throws CalculationError where the design has no water table to draw (a conductivity
// of 0, which the coefficient mode accepts).
SteadyProfile steadyProfile(const SteadyDesign& design, int intervals = 64);

// Mid-drain height above drain level at t days after the water table stood at m0, from the
// transient equation solved for m, with A = exp(10·K·de·t / (f·L²)):
// elliptic m(t) = 2·de·m0 / (A·(2·de + m0) − m0); parabolic m(t) = 1.16·m0 / A.
double drawdownHeight(WaterTableShape shape, double t, double initialHeight, double eqDepth, double hydCon,
                      double drainPor, double spacing);

// When the drawn curve starts: 0 for the elliptic shape; for the parabolic one the time at
// which 1.16·m0 / A has fallen to m0, f·L²·ln(1.16) / (10·K·de).
double drawdownStart(WaterTableShape shape, double eqDepth, double hydCon, double drainPor, double spacing);

// The mid-drain water table of a transient design, from its start down to the design time.
struct Drawdown {
    WaterTableShape shape = WaterTableShape::Elliptic;
    double time = 0;          // t, the design's drawdown time, days
    double startTime = 0;     // days; see drawdownStart
    double initialHeight = 0; // m0, ft above drain level
    double finalHeight = 0;   // m, ft
    double eqDepth = 0;       // de, ft
    double hydCon = 0;        // K, ft/day
    double drainPor = 0;      // f
    double spacing = 0;       // L, ft
    double drainDepth = 0;    // ft below the surface
    double initialDepth = 0;  // ft below the surface
    double finalDepth = 0;    // ft below the surface
    // x the time in days, y the height in ft above drain level.
    std::vector<WaterTablePoint> points;

    bool operator==(const Drawdown&) const = default;
};

// `intervals` + 1 points from startTime to time. Throws CalculationError where the curve
// would not be a number: a porosity of 0 (which the time mode accepts), or a water table
// that starts and ends on opposite sides of the drains.
Drawdown transientDrawdown(const TransientDesign& design, int intervals = 64);

} // namespace quarnel
