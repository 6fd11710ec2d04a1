// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drainage intensity of a steady design: what its spacing removes with the water table at
// the surface midway between the drains, beside the drainage coefficient it was designed for.
#pragma once

#include "common/units.h"

#include <optional>

namespace quarnel {

// The steady design's values in US units. They are stored as Singles, as the steady design
// stores its boxes, so that the equivalent depth is the design's own.
struct IntensityInputs {
    double drainDepth = 0;        // ft below the surface
    double impDepth = 0;          // ft below the surface
    double hydCon = 0;            // ft/day
    double spacing = 0;           // ft
    std::optional<double> dCoeff; // in/day, the design's: for the ratio
    UnitSystem units = UnitSystem::Us;
    // The design's effective drain radius (ft), and for two layers meeting at drain level the
    // conductivity below the drains (ft/day; hydCon is then the layer above).
    double radius = 2.0 / 30.0;
    std::optional<double> hydConBelow = {};
};

struct DrainageIntensity {
    double intensity = 0;        // in/day
    double eqDepth = 0;          // ft: effdpt2 of the depth below the drains and the spacing
    std::optional<double> ratio; // intensity / drainage coefficient
};

// Hooghoudt's equation for the outflow, q = 4·K·h·(2·de + h) / L², with h the drain depth
// (the water table at the surface midway) and de = effdpt2(d, L, r), d the depth from the
// drains to the impermeable layer and r the radius (2/30 ft unless given); for two layers
// q = (8·Kb·de·h + 4·Kt·h²) / L², as the steady design takes them; q in ft/day times 12, in
// double. Throws
// CalculationError, naming the steady tab's box and its value in `units`, for drains at or
// above the surface, an impermeable layer above the drains, a conductivity of 0 or less, a
// spacing under 1 ft, a coefficient of 0 or less, and values beyond a Single.
DrainageIntensity drainageIntensity(const IntensityInputs& inputs);

} // namespace quarnel
