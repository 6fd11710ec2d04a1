// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/steady.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/equivalent_depth.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

// The captions as messages name them, in either units.
struct SteadyCaptions {
    // The field order is a contract: steadyCaptions fills the struct by position, so a field added
    // or moved here has to be added or moved there too.
    std::string drainDepth;
    std::string impDepth;
    std::string midDepth;
    std::string hydCon;
    std::string dCoeff;
    std::string spacing;
    std::string hydConBelow;
};

// Each caption is looked up by its box's name in the input table, so the messages use the table's
// wording and unit for that box.
SteadyCaptions steadyCaptions(UnitSystem u)
{
    const auto named = [u](std::string_view box) { return namedIn(input(box), u); };
    return {named("txtDrainDepth"), named("txtImpDepth"), named("txtMidDepth"), named("txtHydCon"),
            named("txtDCoeff"),     named("txtSpacing"),  named("txtKBelow")};
}

// Both sets are built on the first call and live until the program ends, so the returned reference
// stays valid. C++ initialises function statics once even when several threads arrive together,
// which matters because the sweeps run this iteration in parallel chunks.
const SteadyCaptions& captionsIn(UnitSystem units)
{
    static const SteadyCaptions us = steadyCaptions(UnitSystem::Us);
    static const SteadyCaptions metric = steadyCaptions(UnitSystem::Metric);
    return units == UnitSystem::Metric ? metric : us;
}

// Makes a std::string of the label so that it can be joined to the messages with +.
std::string unit(Quantity quantity, UnitSystem units)
{
    return std::string(unitLabel(quantity, units));
}

std::string length(float feet, UnitSystem units)
{
    return valueText(feet, Quantity::Length, units);
}

// The coefficient in the box's units, as the box and the sweep give it (the iteration holds ft/day).
std::string coefficientText(const DesignValues& w, UnitSystem units)
{
    // Multiplies in double and rounds to single once, undoing the division by 12 made on reading:
    // 0.03125 ft/day gives back 0.375 in/day.
    return valueText(static_cast<float>(double(w.DCoeffFtPerDay) * 12.0), Quantity::DrainageCoefficient,
                     units);
}

std::string conductivityAndCoefficient(const DesignValues& w, UnitSystem units)
{
    const SteadyCaptions& c = captionsIn(units);
    return quoted(c.hydCon) + " (" + valueText(w.HydCon, Quantity::Conductivity, units) + ") and " +
           quoted(c.dCoeff) + " (" + coefficientText(w, units) + ")";
}

// The smallest spacing a design accepts: 1 ft.
std::string oneFoot(UnitSystem units)
{
    return units == UnitSystem::Metric ? "0.3048 m" : "1 ft";
}

// A spacing under 1 ft, or a step towards one that leaves the equations' range.
std::string closerThanAnyLayout(const DesignValues& w, UnitSystem units)
{
    // The figure is added only for a spacing above 0; at exactly 0 the message says just that it
    // is under the limit.
    const std::string spacing =
        w.Spacing > 0.0f ? " (" + valueWithUnit(w.Spacing, Quantity::Length, units) + ")" : "";
    return "The spacing comes out under " + oneFoot(units) + spacing +
           ", closer than any drain layout: a drainage coefficient of " + coefficientText(w, units) + " " +
           unit(Quantity::DrainageCoefficient, units) + " is too large for a conductivity of " +
           valueWithUnit(w.HydCon, Quantity::Conductivity, units) + ". Check " +
           conductivityAndCoefficient(w, units) + ".";
}

std::string waterTableAtDrains(const DesignValues& w, UnitSystem units)
{
    return quoted(captionsIn(units).midDepth) + " is " + length(w.MidDepth, units) +
           " and equals the drain depth: a water table at the drains' level needs no drains. Enter a depth "
           "to "
           "the water table less than the drain depth.";
}

std::string waterTableBelowDrains(const DesignValues& w, UnitSystem units)
{
    return quoted(captionsIn(units).midDepth) + " is " + length(w.MidDepth, units) +
           ", greater than the drain depth of " + valueWithUnit(w.DrainDepth, Quantity::Length, units) +
           ": the water table must stand above the drains. Enter a depth to the water table less than "
           "the drain depth.";
}

std::string notSettled(const DesignValues& w, UnitSystem units)
{
    return "The spacing did not settle within 1000 steps (it reached " +
           valueWithUnit(w.Spacing, Quantity::Length, units) + "): the impermeable layer " +
           valueWithUnit(w.DrainToImp, Quantity::Length, units) + " below the drains and " +
           conductivityAndCoefficient(w, units) +
           " are outside what the equation can handle. Check the depths and the soil values.";
}

std::string shownSpacing(const DesignValues& w, UnitSystem units)
{
    // Any CalculationError from spacingResultText is replaced by one that gives the computed
    // spacing and names the two inputs that drive it.
    try {
        return spacingResultText(w.Spacing, units);
    } catch (const CalculationError&) {
        throw CalculationError("The required spacing comes out at " +
                               valueWithUnit(w.Spacing, Quantity::Length, units) + ", " +
                               (units == UnitSystem::Metric ? "more than 9,987 m" : "32,768 ft or more") +
                               ", too large to show. Check " + conductivityAndCoefficient(w, units) + ".");
    }
}

// What the drains remove times L²: 4·K·m·(2·de + m), or for two layers 8·Kb·de·m + 4·Kt·m²
// (the same for Kb = Kt, which the one-layer form keeps to the bit).
double flowTimesSquare(const DesignValues& w)
{
    // The singles are widened first, so the whole product is formed in double. With K = 3, m = 3
    // and de = 1 it is 3·4·3·(2 + 3) = 180; two layers of K = 3 give 72 + 108, the same.
    const double m = w.WtHeight;
    if (!w.twoLayers())
        return double(w.HydCon) * 4.0 * m * (2.0 * double(w.EqDepth) + m);
    return 8.0 * double(w.HydConBelow) * double(w.EqDepth) * m + 4.0 * double(w.HydCon) * m * m;
}

// One step of the iteration: de for the spacing as it stands, then the next spacing.
// `eqDepth`, when given, is effdpt2 of the values as they stand.
void steadyStep(DesignValues& w, UnitSystem units, const float* eqDepth)
{
    // de depends on the spacing and the spacing on de, which is why the equation is solved by
    // repeated steps. This must read w.Spacing before the end of the function overwrites it.
    w.EqDepth = eqDepth ? *eqDepth : effdpt2(w.DrainToImp, w.Spacing, w.Radius);
    // A coefficient above 0 can still round to 0 as a single once it is in ft/day. This has to
    // stand before the division below.
    if (w.DCoeffFtPerDay == 0.0f)
        throw CalculationError(std::string("The drainage coefficient is too small to calculate with: ") +
                               (units == UnitSystem::Metric ? "converted to ft/day" : "stored in ft/day") +
                               " it is 0. Enter a larger drainage coefficient.");
    // The two-layer form stays positive for a water table far below the drains.
    if (w.twoLayers() && w.WtHeight < 0.0f)
        throw CalculationError(waterTableBelowDrains(w, units));
    // Divides by the coefficient to get L². For a flow term of 180 and 0.03125 ft/day that is
    // 5760, so the next spacing is about 75.9 ft.
    const float square = toSingle(flowTimesSquare(w) / double(w.DCoeffFtPerDay), [&] {
        return "The required spacing is too large to compute: check " + conductivityAndCoefficient(w, units) +
               ".";
    });
    if (square < 0.0f) {
        // With the inputs checked, only a water table below the drains or a step to a
        // spacing so small that the equivalent depth turns negative lead here.
        if (w.WtHeight < 0.0f)
            throw CalculationError(waterTableBelowDrains(w, units));
        throw CalculationError(closerThanAnyLayout(w, units));
    }
    // The change is taken before the old spacing is overwritten. Every refusal above leaves
    // w.Spacing at the value the step started from, and the handler in iterate relies on that.
    const float next = static_cast<float>(std::sqrt(double(square)));
    w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
    w.Spacing = next;
}

// Repeats steadyStep until two successive spacings differ by 1 ft or less. The caller must set
// SpacingChange above 1, otherwise no step is made and the starting spacing is taken as the
// answer. `firstEqDepth` may be null.
int iterate(DesignValues& w, UnitSystem units, const float* firstEqDepth)
{
    int steps = 0;
    while (w.SpacingChange > 1.0f) {
        // Tested before a step, so the full MaxIterationSteps are allowed and a spacing that
        // settles on the last one is still accepted.
        if (steps == MaxIterationSteps)
            throw CalculationError(notSettled(w, units));
        // A water table level with the drains makes m = 0, so the first step takes 100 ft to 0
        // with a change of 100 and the loop comes round to this test. With m above 0, a spacing of
        // 0 means the layout is too close.
        if (w.Spacing == 0.0f)
            throw CalculationError(w.WtHeight == 0.0f ? waterTableAtDrains(w, units)
                                                      : closerThanAnyLayout(w, units));
        try {
            steadyStep(w, units, steps == 0 ? firstEqDepth : nullptr);
        } catch (const CalculationError&) {
            // A spacing under 1 ft is refused whatever the equations then meet.
            if (w.Spacing < 1.0f && w.WtHeight > 0.0f)
                throw CalculationError(closerThanAnyLayout(w, units));
            // Passes on the original error, including the one for a water table below the drains,
            // which the test above leaves alone by asking for a height above 0.
            throw;
        }
        ++steps;
    }
    // The loop can also settle below the limit: a step from 1.5 ft to 0.7 ft changes by only 0.8
    // and ends it.
    if (w.Spacing < 1.0f)
        throw CalculationError(closerThanAnyLayout(w, units));
    return steps;
}

} // namespace

// The argument is in in/day for either unit system; the metric branch converts it before
// formatting.
std::string coefficientResultText(float inPerDay, UnitSystem units)
{
    return units == UnitSystem::Metric
               ? MetricCoefficientText(fromUs(Quantity::DrainageCoefficient, inPerDay))
               : ShortDecimal(inPerDay);
}

int iterateSteadySpacing(DesignValues& w, UnitSystem units)
{
    return iterate(w, units, nullptr);
}

// Only the first step uses `firstEqDepth`, so it must belong to the Spacing that `w` holds on
// entry. Later steps compute their own.
int iterateSteadySpacing(DesignValues& w, UnitSystem units, float firstEqDepth)
{
    return iterate(w, units, &firstEqDepth);
}

// Reads the inputs shared by the modes, derives the two heights, then solves for the spacing or
// the coefficient. Range mode stops after the shared part, without limit checks, radius or result
// text. A refusal is thrown, so no partly filled result is returned.
SteadyResult steadyCalculate(SteadyMode mode, const SteadyBoxes& boxes)
{
    SteadyResult result;
    DesignValues& w = result.values;
    const UnitSystem units = boxes.units;
    const SteadyCaptions& c = captionsIn(units);
    // All four boxes are read before any limit is tested, so a text that readBox refuses is
    // reported ahead of a number outside its limits.
    const BoxValue drainDepth = readBox(boxes.drainDepth, c.drainDepth, Quantity::Length, units);
    const BoxValue impDepth = readBox(boxes.impDepth, c.impDepth, Quantity::Length, units);
    const BoxValue midDepth = readBox(boxes.midDepth, c.midDepth, Quantity::Length, units);
    const BoxValue hydCon = readBox(boxes.hydCon, c.hydCon, Quantity::Conductivity, units);
    w.DrainDepth = drainDepth.stored;
    w.ImpDepth = impDepth.stored;
    w.MidDepth = midDepth.stored;
    w.HydCon = hydCon.stored;
    if (mode != SteadyMode::Range) {
        refuseOutsideLimits(input("txtDrainDepth"), drainDepth, units);
        refuseOutsideLimits(input("txtImpDepth"), impDepth, units);
        refuseOutsideLimits(input("txtMidDepth"), midDepth, units);
        refuseImpermeableAboveDrains(impDepth, drainDepth, c.impDepth, units);
        refuseOutsideLimits(input("txtHydCon"), hydCon, units);
    }
    // The lower layer's box is read only for a two-layer design, so whatever it holds cannot stop
    // a one-layer calculation.
    if (boxes.twoLayers) {
        const BoxValue below = readBox(boxes.hydConBelow, c.hydConBelow, Quantity::Conductivity, units);
        w.HydConBelow = below.stored;
        if (mode != SteadyMode::Range)
            refuseOutsideLimits(input("txtKBelow"), below, units);
    }

    // The iteration's starting state: 100 ft is the first guess, and 20 merely exceeds the 1 ft
    // tolerance so that the first step runs. Coefficient mode replaces the spacing with the typed
    // one.
    w.Spacing = 100;
    w.SpacingChange = 20;
    // The height of the water table above the drains, m in the equation: depths of 4 and 1 give 3.
    // It is 0 or negative when the water table is at or below the drains, which each mode refuses
    // later with its own message.
    w.WtHeight = toSingle(double(w.DrainDepth) - double(w.MidDepth), [&] {
        return quoted(c.drainDepth) + " (" + length(w.DrainDepth, units) + ") and " + quoted(c.midDepth) +
               " (" + length(w.MidDepth, units) + ") are too far apart to calculate with.";
    });
    w.DrainToImp = toSingle(double(w.ImpDepth) - double(w.DrainDepth), [&] {
        return quoted(c.drainDepth) + " (" + length(w.DrainDepth, units) + ") and " + quoted(c.impDepth) +
               " (" + length(w.ImpDepth, units) + ") are too far apart to calculate with.";
    });

    // Comes after the two differences because the radius is checked against DrainToImp.
    if (mode != SteadyMode::Range) {
        const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Steady, units);
        refuseRadiusOutsideProfile(radius, w.DrainDepth, w.DrainToImp, InputTab::Steady, units);
        w.Radius = radius.radius;
    }

    if (mode == SteadyMode::Spacing) {
        // The box's in/day (or mm/day, converted to in/day in double) become ft/day in one rounding.
        const double typed = readBoxDouble(boxes.dCoeff, c.dCoeff);
        const double coefficient = toUs(Quantity::DrainageCoefficient, units, typed);
        w.DCoeffFtPerDay = toSingle(coefficient / 12.0, [&] {
            return "The number \"" + QuotedText(boxes.dCoeff) + "\" in " + quoted(c.dCoeff) +
                   " is too large to calculate with.";
        });
        // The limits are tested on the coefficient in in/day and as typed, not on the ft/day
        // value, and before any step is made.
        refuseOutsideLimits(input("txtDCoeff"),
                            BoxValue{static_cast<float>(coefficient), static_cast<float>(typed)}, units);
        result.steps = iterateSteadySpacing(w, units);
        result.text = shownSpacing(w, units);
    } else if (mode == SteadyMode::DrainageCoefficient) {
        const BoxValue spacing = readBox(boxes.spacing, c.spacing, Quantity::Length, units);
        w.Spacing = spacing.stored;
        refuseOutsideLimits(input("txtSpacing"), spacing, units);
        // A water table at or below the drains would give no coefficient or a negative one.
        if (w.WtHeight == 0.0f)
            throw CalculationError(waterTableAtDrains(w, units));
        if (w.WtHeight < 0.0f)
            throw CalculationError(waterTableBelowDrains(w, units));
        // The spacing is known here, so one evaluation of de is enough; nothing is iterated and
        // result.steps stays 0.
        w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, w.Radius);
        // Shared by both conversions below, since a coefficient that fits a single in ft/day may
        // no longer fit after multiplying by 12.
        const auto tooLarge = [&] {
            return "The drainage coefficient comes out too large to compute: check " + quoted(c.hydCon) +
                   " (" + valueText(w.HydCon, Quantity::Conductivity, units) + "), " + quoted(c.midDepth) +
                   " (" + length(w.MidDepth, units) + ") with " + quoted(c.drainDepth) + " (" +
                   length(w.DrainDepth, units) + ") and " + quoted(c.spacing) + " (" +
                   length(w.Spacing, units) + ").";
        };
        // Solves the same equation for q, dividing by L². A flow term of 180 at 80 ft gives 180 /
        // 6400 = 0.028125 ft/day, which the next line turns into 0.3375 in/day.
        w.DCoeffFtPerDay = toSingle(flowTimesSquare(w) / std::pow(double(w.Spacing), 2.0), tooLarge);
        const float found = toSingle(double(w.DCoeffFtPerDay) * 12.0, tooLarge);
        result.coefficientInPerDay = found;
        result.text = coefficientResultText(found, units);
    }
    return result;
}

} // namespace quarnel
