/*
 * Solves the steady-state drainage equation for either unknown. The equivalent depth depends on
 * the spacing, so a spacing is found by repeated steps from a first guess, while a coefficient
 * follows from the typed spacing in one pass. steadyCalculate fills the working variables from the
 * boxes, derives the two heights and takes the branch of its mode. The iteration works on those
 * variables alone and tests the spacing and the water table itself, because the steady sweep calls
 * it directly. Arithmetic runs in double and is stored in single precision.
 */
#include "drainage/steady.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/captions.h"
#include "drainage/equivalent_depth.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

const std::string kDrainDepth = caption::inText(caption::DrainDepth);
const std::string kImpDepth = caption::inText(caption::ImpDepth);
const std::string kMidDepth = caption::inText(caption::MidDepth);
const std::string kHydCon = caption::inText(caption::HydCon);
const std::string kDCoeff = caption::inText(caption::DCoeff);
const std::string kSpacing = caption::inText(caption::Spacing);

// The coefficient in in/day, as the box and the sweep give it (the iteration holds ft/day).
std::string coefficientText(const WorkingVariables& w)
{
    // Valid only while w.DCoeff is in ft/day: 0.03125 comes back as 0.375 in/day.
    return valueText(static_cast<float>(double(w.DCoeff) * 12.0));
}

std::string conductivityAndCoefficient(const WorkingVariables& w)
{
    return quoted(kHydCon) + " (" + valueText(w.HydCon) + ") and " + quoted(kDCoeff) + " (" +
           coefficientText(w) + ")";
}

// A spacing under 1 ft, or a step towards one that leaves the equations' range.
std::string closerThanAnyLayout(const WorkingVariables& w)
{
    // The number is given only when it is positive, since a step can land on exactly 0.
    const std::string spacing = w.Spacing > 0.0f ? " (" + valueText(w.Spacing) + " ft)" : "";
    return "The spacing comes out under 1 ft" + spacing +
           ", closer than any drain layout: a drainage coefficient of " + coefficientText(w) +
           " in/day is too large for a conductivity of " + valueText(w.HydCon) + " ft/day. Check " +
           conductivityAndCoefficient(w) + ".";
}

std::string waterTableAtDrains(const WorkingVariables& w)
{
    return quoted(kMidDepth) + " is " + valueText(w.MidDepth) +
           " and equals the drain depth: a water table at the drains' level needs no drains. Enter a depth "
           "to "
           "the water table less than the drain depth.";
}

std::string waterTableBelowDrains(const WorkingVariables& w)
{
    return quoted(kMidDepth) + " is " + valueText(w.MidDepth) + ", greater than the drain depth of " +
           valueText(w.DrainDepth) +
           " ft: the water table must stand above the drains. Enter a depth to the water table less than "
           "the drain depth.";
}

std::string notSettled(const WorkingVariables& w)
{
    // The 1000 is written out here while the loop compares with MaxIterationSteps, so the two must
    // be changed together.
    return "The spacing did not settle within 1000 steps (it reached " + valueText(w.Spacing) +
           " ft): the impermeable layer " + valueText(w.DrainToImp) + " ft below the drains and " +
           conductivityAndCoefficient(w) +
           " are outside what the equation can handle. Check the depths and the soil values.";
}

std::string shownSpacing(const WorkingVariables& w)
{
    try {
        // w.Spacing keeps its fraction; only the text is rounded to whole feet. RoundInt's own
        // refusal is replaced by one that names the inputs to change.
        return NumberText(RoundInt(w.Spacing));
    } catch (const CalculationError&) {
        throw CalculationError("The required spacing comes out at " + valueText(w.Spacing) +
                               " ft, 32,768 ft or more, too large to show. Check " +
                               conductivityAndCoefficient(w) + ".");
    }
}

// One step of the iteration: de for the spacing as it stands, then the next spacing.
void steadyStep(WorkingVariables& w)
{
    // With the boxes at 4, 6, 1, 3 and 0.375, WtHeight is 3, DrainToImp 2 and DCoeff 0.03125. If
    // de came out at 1.5, the square would be 3·4·3·(2·1.5 + 3)/0.03125 = 6912 and the next
    // spacing about 83.1 ft, a change of 16.9 from the first guess of 100.
    w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
    // A tiny coefficient can be above 0 in in/day and still round to 0 once divided by 12, so the
    // caller's check does not cover this divisor.
    if (w.DCoeff == 0.0f)
        throw CalculationError("The drainage coefficient is too small to calculate with: stored in ft/day it "
                               "is 0. Enter a larger drainage coefficient.");
    const float square = toSingle(double(w.HydCon) * 4.0 * double(w.WtHeight) *
                                      (2.0 * double(w.EqDepth) + double(w.WtHeight)) / double(w.DCoeff),
                                  [&] {
                                      return "The required spacing is too large to compute: check " +
                                             conductivityAndCoefficient(w) + ".";
                                  });
    // The root of a negative number would be NaN. Both the loop test and the 1 ft test compare
    // false with NaN, so it would be returned as a settled spacing.
    if (square < 0.0f) {
        // With the inputs checked, only a water table below the drains or a step to a
        // spacing so small that the equivalent depth turns negative lead here.
        if (w.WtHeight < 0.0f)
            throw CalculationError(waterTableBelowDrains(w));
        throw CalculationError(closerThanAnyLayout(w));
    }
    const float next = static_cast<float>(std::sqrt(double(square)));
    // The change has to be taken before w.Spacing is overwritten. Until then w.Spacing is the
    // spacing this step started from, and the caller's catch relies on that when a step throws.
    w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
    w.Spacing = next;
}

} // namespace

// Repeats steadyStep until two successive spacings differ by 1 ft or less. SpacingChange must be
// above 1 on entry, otherwise no step is made and the caller's guess is returned as the answer.
int iterateSteadySpacing(WorkingVariables& w)
{
    int steps = 0;
    while (w.SpacingChange > 1.0f) {
        // Tested before the step, so exactly MaxIterationSteps steps are allowed.
        if (steps == MaxIterationSteps)
            throw CalculationError(notSettled(w));
        // A water table level with the drains makes the first square 0. The spacing drops from 100
        // to 0, the change of 100 keeps the loop going, and the second pass ends here before the
        // equivalent depth is asked for a spacing of 0.
        if (w.Spacing == 0.0f)
            throw CalculationError(w.WtHeight == 0.0f ? waterTableAtDrains(w) : closerThanAnyLayout(w));
        try {
            steadyStep(w);
        } catch (const CalculationError&) {
            // A spacing under 1 ft is refused whatever the equations then meet.
            if (w.Spacing < 1.0f && w.WtHeight > 0.0f)
                throw CalculationError(closerThanAnyLayout(w));
            throw;
        }
        ++steps;
    }
    // A settled spacing can still be too small: a step from 1.5 to 0.8 ft changes it by only 0.7
    // and ends the loop.
    if (w.Spacing < 1.0f)
        throw CalculationError(closerThanAnyLayout(w));
    return steps;
}

SteadyResult steadyCalculate(WorkingVariables& w, SteadyMode mode, const SteadyBoxes& boxes)
{
    // w is filled as the boxes are read, so a refusal further down leaves it partly updated.
    w.DrainDepth = readBox(boxes.drainDepth, kDrainDepth);
    w.ImpDepth = readBox(boxes.impDepth, kImpDepth);
    w.MidDepth = readBox(boxes.midDepth, kMidDepth);
    w.HydCon = readBox(boxes.hydCon, kHydCon);
    // Range mode skips these checks and returns an empty result; the sweep applies its own to its
    // own boxes.
    if (mode != SteadyMode::Range) {
        refuseNegativeDepth(w.DrainDepth, kDrainDepth);
        refuseNegativeDepth(w.ImpDepth, kImpDepth);
        refuseNegativeDepth(w.MidDepth, kMidDepth);
        refuseImpermeableAboveDrains(w.ImpDepth, w.DrainDepth, kImpDepth);
        refuseNotPositive(w.HydCon, kHydCon, "the hydraulic conductivity",
                          "or no water moves through the soil to the drains");
    }

    // The iteration's first guess. The 20 only has to exceed the 1 ft tolerance so that the loop
    // starts.
    w.Spacing = 100;
    w.SpacingChange = 20;
    // May be 0 or negative here. Spacing mode leaves that to the iteration, the coefficient branch
    // refuses it itself.
    w.WtHeight = toSingle(double(w.DrainDepth) - double(w.MidDepth), [&] {
        return quoted(kDrainDepth) + " (" + valueText(w.DrainDepth) + ") and " + quoted(kMidDepth) + " (" +
               valueText(w.MidDepth) + ") are too far apart to calculate with.";
    });
    w.DrainToImp = toSingle(double(w.ImpDepth) - double(w.DrainDepth), [&] {
        return quoted(kDrainDepth) + " (" + valueText(w.DrainDepth) + ") and " + quoted(kImpDepth) + " (" +
               valueText(w.ImpDepth) + ") are too far apart to calculate with.";
    });

    SteadyResult result;
    if (mode == SteadyMode::Spacing) {
        // The box's in/day become ft/day in one rounding.
        const double coefficient = readBoxDouble(boxes.dCoeff, kDCoeff);
        w.DCoeff = toSingle(coefficient / 12.0, [&] {
            return "The number \"" + QuotedText(boxes.dCoeff) + "\" in " + quoted(kDCoeff) +
                   " is too large to calculate with.";
        });
        // Tested in in/day, the unit of the box, not on the converted value.
        refuseNotPositive(static_cast<float>(coefficient), kDCoeff, "the drainage coefficient",
                          "the depth of water the drains are to remove in a day");
        result.steps = iterateSteadySpacing(w);
        result.text = shownSpacing(w);
    } else if (mode == SteadyMode::DrainageCoefficient) {
        // Replaces the guess of 100. Being above 0, it can be squared and divided by below.
        w.Spacing = readBox(boxes.spacing, kSpacing);
        refuseNotPositive(w.Spacing, kSpacing, "the drain spacing");
        // A water table at or below the drains would give no coefficient or a negative one.
        if (w.WtHeight == 0.0f)
            throw CalculationError(waterTableAtDrains(w));
        if (w.WtHeight < 0.0f)
            throw CalculationError(waterTableBelowDrains(w));
        w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
        const auto tooLarge = [&] {
            return "The drainage coefficient comes out too large to compute: check " + quoted(kHydCon) +
                   " (" + valueText(w.HydCon) + "), " + quoted(kMidDepth) + " (" + valueText(w.MidDepth) +
                   ") with " + quoted(kDrainDepth) + " (" + valueText(w.DrainDepth) + ") and " +
                   quoted(kSpacing) + " (" + valueText(w.Spacing) + ").";
        };
        // With a conductivity of 3, a height of 3, a spacing of 80 and de at 1.5 this is 216/6400
        // = 0.03375 ft/day, shown as 0.405 in/day.
        w.DCoeff =
            toSingle(double(w.HydCon) * 4.0 * double(w.WtHeight) *
                         (2.0 * double(w.EqDepth) + double(w.WtHeight)) / std::pow(double(w.Spacing), 2.0),
                     tooLarge);
        // w.DCoeff is left in in/day by this mode but in ft/day by Spacing mode, so code that
        // reads it afterwards has to know which one ran.
        w.DCoeff = toSingle(double(w.DCoeff) * 12.0, tooLarge);
        result.text = ShortDecimal(w.DCoeff);
    }
    return result;
}

} // namespace quarnel
