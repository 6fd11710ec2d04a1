// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Transient design for a falling water table, elliptic or parabolic shape: the spacing
// that lowers the mid-drain water table from m0 to m in a time t, or the time a spacing needs.
#pragma once

#include "common/units.h"
#include "drainage/design_values.h"
#include "drainage/drain_radius.h"
#include "drainage/inputs.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

enum class TransientMode { Time, Spacing, Range };
enum class WaterTableShape { Elliptic, Parabolic };

// The texts of the transient tab's boxes, as typed, and the units they are typed in (depths
// and the spacing in ft or m, K in ft/day or m/day; the porosity and the time have one unit).
struct TransientBoxes {
    std::string drainDepth;   // txtTDrainDepth
    std::string impDepth;     // txtTImpDepth
    std::string initialDepth; // txtTIMidDepth
    std::string finalDepth;   // txtTFMidDepth
    std::string hydCon;       // txtTHydCon
    std::string drainPor;     // txtTDrainPor
    std::string time;         // txtTime
    std::string spacing;      // txtTSpacing
    UnitSystem units = UnitSystem::Us;
    RadiusBoxes radius = {}; // the drain's effective radius: txtTRadius, txtTDrainSize, txtTEnvelope
};

struct TransientResult {
    // The new text of txtTSpacing (Spacing mode: whole feet, or metres to one decimal) or
    // txtTime (Time mode); empty in Range mode, which changes no box.
    std::string text;
    int steps = 0;
    // What the calculation read and computed, in US units.
    DesignValues values;
};

// The captions the messages give the two water-table depths: the tab's boxes, or the
// range frame's, in either units.
struct WaterTableCaptions {
    std::string initial;
    std::string final;
};
const WaterTableCaptions& transientTabCaptions(UnitSystem units = UnitSystem::Us);
const WaterTableCaptions& transientRangeCaptions(UnitSystem units = UnitSystem::Us);

// The spacing that lowers the water table in the time read from timeText (the text of
// txtTime), from HydCon, DrainPor, WtHeight0, WtHeight, DrainToImp and Radius of `inputs`. Returns
// the text for txtTSpacing in `units`, and the values with Spacing, EqDepth, DrainTime and
// SpacingChange as the iteration left them. The sweep calls it once per grid point. A time
// of 0 or less and a spacing under 1 ft are refused; messages give the values in `units`.
struct CalSpacingResult {
    std::string text;
    int steps = 0;
    DesignValues values;
};
CalSpacingResult calSpacing(const DesignValues& inputs, WaterTableShape shape, std::string_view timeText,
                            const WaterTableCaptions& captions = transientTabCaptions(),
                            UnitSystem units = UnitSystem::Us);
// calSpacing in two parts, for the sweep that reads each time's text once for all its depths:
// the time read from the text and refused as calSpacing refuses it, and the iteration from
// inputs that hold that time in DrainTime; with the first step's equivalent depth given
// (effdpt2(DrainToImp, 100, DrainRadius)), which the sweep computes once for each depth.
float calSpacingTime(std::string_view timeText, UnitSystem units = UnitSystem::Us);
CalSpacingResult calSpacingAtTime(const DesignValues& inputs, WaterTableShape shape,
                                  const WaterTableCaptions& captions = transientTabCaptions(),
                                  UnitSystem units = UnitSystem::Us,
                                  std::optional<float> firstEqDepth = std::nullopt);

// The time the spacing read from spacingText (the text of txtTSpacing, in `units`) needs:
// the text for txtTime, and the values with DrainTime. A spacing of 0 or less, and a
// negative time (a water table that would have to rise), are refused.
struct CalTimeResult {
    std::string text;
    DesignValues values;
};
CalTimeResult calTime(const DesignValues& inputs, WaterTableShape shape, std::string_view spacingText,
                      UnitSystem units = UnitSystem::Us);

// A water table that does not fall from above the drains to a lower depth above them
// describes no drawdown: refused, naming the two depths (initial and final as `captions`
// name them) and the drain depth. The sweep checks the depths alone (`drainDepth` none).
void refuseNoDrawdown(const DesignValues& w, const WaterTableCaptions& captions, bool withDrains = true,
                      UnitSystem units = UnitSystem::Us);

// The water the drains take out during a drawdown, in/day: on average the drainable porosity
// times the fall of the mid-drain water table over the time, f·(m0 − m)/t; at the start and at
// the end the steady flux of Hooghoudt's equation at that height, 4·K·m·(2·de + m)/L², with
// the design's spacing and equivalent depth.
struct TransientOutflow {
    double average = 0;
    double start = 0;
    double end = 0;
};
TransientOutflow transientOutflow(const DesignValues& values);
// A rate of outflow in `units` to three significant digits, zeros kept: "0.912", "1.00".
std::string outflowRateText(double inPerDay, UnitSystem units);
// "Outflow 0.912 in/day on average: 1.00 at the start, 0.530 at the end", in `units`.
std::string outflowText(const TransientOutflow& outflow, UnitSystem units);

// The transient tab's inputs: the six boxes read in order (converted to US units), and m0,
// m and d derived, as values; and the six as stored and as typed, for the refusals.
struct TransientInputs {
    BoxValue drainDepth;
    BoxValue impDepth;
    BoxValue initialDepth;
    BoxValue finalDepth;
    BoxValue hydCon;
    BoxValue drainPor;
    DesignValues values;
};
TransientInputs readTransientInputs(const TransientBoxes& boxes);

// The Calculate button of the transient tab. Throws CalculationError for inputs that
// describe no field (a negative depth, the impermeable layer above the drains, a
// conductivity of 0 or less, a porosity outside 0 to 1) and where the inputs lead the
// arithmetic into a limit; the result box is then to stay as it was.
TransientResult transientCalculate(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes);

} // namespace quarnel
