// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Steady-state design with Hooghoudt's equation, L^2 = 4·K·m·(2·de + m)/q, or for two layers
// meeting at drain level L^2 = (8·Kb·de·m + 4·Kt·m^2)/q: the spacing a drainage coefficient
// needs, or the coefficient a spacing removes.
#pragma once

#include "common/units.h"
#include "drainage/design_values.h"
#include "drainage/drain_radius.h"

#include <string>

namespace quarnel {

enum class SteadyMode { DrainageCoefficient, Spacing, Range };

// The texts of the steady tab's boxes, as typed, and the units they are typed in (depths
// and the spacing in ft or m, K in ft/day or m/day, the coefficient in in/day or mm/day).
struct SteadyBoxes {
    std::string drainDepth;
    std::string impDepth;
    std::string midDepth;
    std::string hydCon;
    std::string dCoeff;
    std::string spacing;
    UnitSystem units = UnitSystem::Us;
    // Two layers meeting at drain level: hydCon is the layer above the drains, hydConBelow
    // (txtKBelow, read only then) the layer below them.
    bool twoLayers = false;
    std::string hydConBelow = {};
    RadiusBoxes radius = {};
};

struct SteadyResult {
    // The new text of the result box, in the boxes' units: txtSpacing in Spacing mode (whole
    // feet, or metres to one decimal), txtDCoeff in Drainage Coefficient mode (in/day to three
    // decimals, or mm/day to two); empty in Range mode, which changes no box.
    std::string text;
    int steps = 0;
    // What the calculation read and computed, in US units.
    DesignValues values;
    // Drainage Coefficient mode: the coefficient found, in/day, as its text shows it.
    float coefficientInPerDay = 0;
};

// The Calculate button of the steady tab: reads the boxes and computes. Metric boxes are
// converted to US units as they are read; the values are in US units whatever the boxes'
// units. Throws CalculationError, with the cause in the user's terms, for inputs that
// describe no field (a negative depth, the impermeable layer above the drains, a
// conductivity, coefficient or spacing of 0 or less, a spacing under 1 ft) and where the
// inputs lead the arithmetic into a limit; the result box is then to stay as it was.
SteadyResult steadyCalculate(SteadyMode mode, const SteadyBoxes& boxes);

// A coefficient found (in/day) as its result box shows it in `units`: in/day to three decimals,
// or mm/day to two.
std::string coefficientResultText(float inPerDay, UnitSystem units);

// The spacing iteration on one calculation's values as they stand (DrainToImp, WtHeight,
// HydCon, DCoeffFtPerDay, Spacing and SpacingChange set by the caller, and Radius and
// HydConBelow where the design gives them). Returns the number of
// steps made; refuses a spacing under 1 ft. Messages give the values in `units`.
int iterateSteadySpacing(DesignValues& w, UnitSystem units = UnitSystem::Us);
// The same with the first step's equivalent depth, effdpt2(DrainToImp, Spacing, DrainRadius) of
// the values as they start, given: a sweep computes it once for all the series values of a depth.
int iterateSteadySpacing(DesignValues& w, UnitSystem units, float firstEqDepth);

} // namespace quarnel
