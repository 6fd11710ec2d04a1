// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values one design calculation reads and computes, in US units, under the names the
// equations give them. Each calculation starts from its own and returns it with its result,
// so that no calculation sees what another one left.
#pragma once

namespace quarnel {

// Effective drain radius, 2/30 ft, as every caller of the equivalent depth passes it unless
// the design gives another.
inline const float DrainRadius = static_cast<float>(2.0 / 30.0);

struct DesignValues {
    float DrainDepth = 0;       // ft below the surface, steady design
    float ImpDepth = 0;         // ft, surface to the impermeable layer, steady design
    float MidDepth = 0;         // ft, surface to the mid-drain water table, steady design
    float HydCon = 0;           // K, ft/day
    float DCoeffFtPerDay = 0;   // q, as the spacing equation takes it
    float WtHeight = 0;         // m, ft above drain level (steady; transient: the final height)
    float DrainToImp = 0;       // d, ft from drain level down to the impermeable layer
    float Spacing = 0;          // L, ft
    float SpacingChange = 0;    // ft, change of the last iteration step
    float EqDepth = 0;          // de, ft
    float DrainTime = 0;        // t, days
    float TDrainDepth = 0;      // ft, transient design
    float TImpDepth = 0;        // ft, transient design
    float TIMidDepth = 0;       // ft, initial depth to the mid-drain water table
    float TFMidDepth = 0;       // ft, final depth to the mid-drain water table
    float DrainPor = 0;         // f, drainable porosity
    float WtHeight0 = 0;        // m0, ft, initial height above drain level
    float Radius = DrainRadius; // r, ft, the effective drain radius the equivalent depth takes
    // Kb, ft/day: a steady design of two layers meeting at drain level has HydCon above the
    // drains and HydConBelow (above 0) from them down to the impermeable layer; 0 for one layer.
    float HydConBelow = 0;

    bool twoLayers() const { return HydConBelow > 0.0f; }
};

// A design iteration that has not settled after this many steps has met inputs it
// cannot handle; stopping it keeps the window responsive.
constexpr int MaxIterationSteps = 1000;

} // namespace quarnel
