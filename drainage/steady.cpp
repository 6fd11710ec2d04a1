#include "drainage/steady.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/equivalent_depth.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

const char* zeroSpacingCause(const WorkingVariables& w)
{
    if (w.HydCon == 0.0f)
        return "The hydraulic conductivity is 0: water cannot move through the soil, so no spacing "
               "can be computed. Enter a conductivity above 0.";
    if (w.WtHeight == 0.0f)
        return "The depth to the mid-drain water table equals the drain depth: a water table at the "
               "drains' level needs no drains. Enter a depth to the water table less than the drain depth.";
    return "The spacing comes out as 0 ft: with the impermeable layer this far above the drains no "
           "water can reach them. Check the drain depth and the depth to the impermeable layer.";
}

const char* negativeSquareCause(const WorkingVariables& w, float eqDepth)
{
    if (w.WtHeight < 0.0f)
        return "The depth to the mid-drain water table is greater than the drain depth: the water table "
               "must stand above the drains. Enter a depth to the water table less than the drain depth.";
    if (2.0 * double(eqDepth) + double(w.WtHeight) < 0.0)
        return "The impermeable layer lies too far above the drains for water to reach them. Enter a "
               "depth to the impermeable layer below the drain depth.";
    if (w.HydCon < 0.0f)
        return "The hydraulic conductivity is negative. Enter a conductivity above 0.";
    return "The drainage coefficient is negative. Enter a drainage coefficient above 0.";
}

std::string spacingTooLarge()
{
    return "The required spacing is too large to compute: check the hydraulic conductivity and the "
           "drainage coefficient.";
}

std::string shownSpacing(float spacing)
{
    try {
        return NumberText(RoundInt(spacing));
    } catch (const CalculationError&) {
        throw CalculationError(
            "The required spacing is 32,768 ft or more, too large to show. Check the inputs.");
    }
}

} // namespace

int iterateSteadySpacing(WorkingVariables& w)
{
    int steps = 0;
    while (w.SpacingChange > 1.0f) {
        if (steps == MaxIterationSteps)
            throw CalculationError("The spacing did not settle within 1000 steps: these inputs are outside "
                                   "what the equation can handle. Check the depths and the soil values.");
        if (w.Spacing == 0.0f)
            throw CalculationError(zeroSpacingCause(w));
        w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
        if (w.DCoeff == 0.0f)
            throw CalculationError("The drainage coefficient is 0: no spacing can remove it. Enter a "
                                   "drainage coefficient above 0.");
        const float square = toSingle(double(w.HydCon) * 4.0 * double(w.WtHeight) *
                                          (2.0 * double(w.EqDepth) + double(w.WtHeight)) / double(w.DCoeff),
                                      spacingTooLarge);
        if (square < 0.0f)
            throw CalculationError(negativeSquareCause(w, w.EqDepth));
        const float next = static_cast<float>(std::sqrt(double(square)));
        w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
        w.Spacing = next;
        ++steps;
    }
    return steps;
}

SteadyResult steadyCalculate(WorkingVariables& w, SteadyMode mode, const SteadyBoxes& boxes)
{
    w.DrainDepth = readBox(boxes.drainDepth, "Drain Depth (ft)");
    w.ImpDepth = readBox(boxes.impDepth, "Depth to Impermeable layer (ft)");
    w.MidDepth = readBox(boxes.midDepth, "Depth to mid-drain water table (ft)");
    w.HydCon = readBox(boxes.hydCon, "Hydraulic Conductivity (ft/day)");

    w.Spacing = 100;
    w.SpacingChange = 20;
    w.WtHeight = toSingle(double(w.DrainDepth) - double(w.MidDepth), [] {
        return std::string("The drain depth and the depth to the mid-drain water table are too far apart "
                           "to calculate with.");
    });
    w.DrainToImp = toSingle(double(w.ImpDepth) - double(w.DrainDepth), [] {
        return std::string("The drain depth and the depth to the impermeable layer are too far apart "
                           "to calculate with.");
    });

    SteadyResult result;
    if (mode == SteadyMode::Spacing) {
        // The box's in/day become ft/day in one rounding.
        w.DCoeff = toSingle(readBoxDouble(boxes.dCoeff, "Drainage Coefficient (in/day)") / 12.0, [] {
            return std::string(
                "The number in \"Drainage Coefficient (in/day)\" is too large to calculate with.");
        });
        result.steps = iterateSteadySpacing(w);
        result.text = shownSpacing(w.Spacing);
    } else if (mode == SteadyMode::DrainageCoefficient) {
        w.Spacing = readBox(boxes.spacing, "Required Spacing (ft)");
        if (w.Spacing == 0.0f)
            throw CalculationError("The spacing is 0 ft: enter a drain spacing above 0.");
        w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
        const auto tooLarge = [] {
            return std::string("The drainage coefficient comes out too large to compute: check the depths, "
                               "the conductivity and the spacing.");
        };
        w.DCoeff =
            toSingle(double(w.HydCon) * 4.0 * double(w.WtHeight) *
                         (2.0 * double(w.EqDepth) + double(w.WtHeight)) / std::pow(double(w.Spacing), 2.0),
                     tooLarge);
        w.DCoeff = toSingle(double(w.DCoeff) * 12.0, tooLarge);
        result.text = ShortDecimal(w.DCoeff);
    }
    return result;
}

} // namespace quarnel
