// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/drainage_intensity.h"

#include "common/calculation_error.h"
#include "common/single.h"
#include "drainage/captions.h"
#include "drainage/design_texts.h"
#include "drainage/design_values.h"
#include "drainage/equivalent_depth.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"

#include <cmath>
#include <string>

namespace quarnel {

namespace {

// Ends the calculation with one sentence built from the box's caption, the value as the user sees
// it and the reason. Being noreturn, it lets each check below fall through to the next without an
// else.
[[noreturn]] void refuse(std::string_view caption, const std::string& value, const std::string& reason)
{
    throw CalculationError(quoted(caption::inText(caption)) + " is " + value + ": " + reason);
}

// Narrows a US-unit value to a Single and names the box if it does not fit. The message is passed
// as a callable, so its text isn't put together up front.
float stored(double value, std::string_view caption, Quantity quantity, UnitSystem units)
{
    return toSingle(value, [&] {
        return quoted(caption::inText(caption)) + " (" + inputText(value, quantity, units) +
               ") is too large to calculate with.";
    });
}

} // namespace

DrainageIntensity drainageIntensity(const IntensityInputs& in)
{
    const UnitSystem u = in.units;
    // Finds a steady box's caption by its key, in the user's units, so that messages name the box
    // on screen.
    const auto caption = [u](std::string_view box) { return input(box).caption.in(u); };
    // Narrowing comes before the range checks, so these test the very numbers the equation uses,
    // while messages show the double that was given.
    const float drain = stored(in.drainDepth, caption("txtDrainDepth"), Quantity::Length, u);
    const float imp = stored(in.impDepth, caption("txtImpDepth"), Quantity::Length, u);
    const float k = stored(in.hydCon, caption("txtHydCon"), Quantity::Conductivity, u);
    const float spacing = stored(in.spacing, caption("txtSpacing"), Quantity::Length, u);
    // The condition is negated rather than written as drain <= 0 so that NaN is refused too; the
    // checks below do the same.
    if (!(drain > 0.0f))
        refuse(caption("txtDrainDepth"), inputText(in.drainDepth, Quantity::Length, u),
               "a water table at the surface stands above the drains only when they lie below it. Enter a "
               "drain depth above 0.");
    // Equal depths pass, so d below can be 0 but not negative.
    if (!(imp >= drain))
        refuse(
            caption("txtImpDepth"), inputText(in.impDepth, Quantity::Length, u),
            "less than the drain depth of " + inputWithUnit(in.drainDepth, Quantity::Length, u) +
                ": the impermeable layer lies above the drains. Enter a depth of at least the drain depth.");
    if (!(k > 0.0f))
        refuse(caption("txtHydCon"), inputText(in.hydCon, Quantity::Conductivity, u),
               "the hydraulic conductivity must be above 0, or no water moves through the soil to the "
               "drains.");
    // This lower bound also keeps the division by the squared spacing away from 0.
    if (!(spacing >= 1.0f))
        refuse(caption("txtSpacing"), inputText(in.spacing, Quantity::Length, u),
               "closer than any drain layout. Enter a spacing of at least " +
                   inputWithUnit(1, Quantity::Length, u) + ".");
    // The coefficient stays a double: it takes no part in the equation and only divides the
    // result.
    if (in.dCoeff && !(*in.dCoeff > 0))
        refuse(caption("txtDCoeff"), inputText(*in.dCoeff, Quantity::DrainageCoefficient, u),
               "the drainage coefficient must be above 0.");

    // Both Singles are exact as doubles, so the difference is rounded only once, on its way back
    // to a Single.
    const float d = toSingle(double(imp) - double(drain), [&] {
        return quoted(caption::inText(caption("txtDrainDepth"))) + " and " +
               quoted(caption::inText(caption("txtImpDepth"))) + " are too far apart to calculate with.";
    });
    const float radius = stored(in.radius, caption("txtRadius"), Quantity::Length, u);
    // The 0 only fills the variable for a single layer; the formula tests hydConBelow itself and
    // then doesn't read it.
    const float below =
        in.hydConBelow ? stored(*in.hydConBelow, caption("txtKBelow"), Quantity::Conductivity, u) : 0.0f;
    if (in.hydConBelow && !(below > 0.0f))
        refuse(caption("txtKBelow"), inputText(*in.hydConBelow, Quantity::Conductivity, u),
               "the hydraulic conductivity below the drains must be above 0, or no water moves through the "
               "layer below them.");
    if (!(radius > 0.0f))
        refuse(caption("txtRadius"), inputText(in.radius, Quantity::Length, u),
               "enter an effective drain radius above 0.");
    DrainageIntensity result;
    result.eqDepth = effdpt2(d, spacing, radius);
    const double h = drain;
    const double square = double(spacing) * double(spacing);
    // With K = 2, h = 4, de = 3 and L = 80, one layer gives 4·2·4·(6 + 4) / 6400 = 0.05 ft/day.
    // The two-layer form with the same K in both layers agrees: (192 + 128) / 6400.
    const double feetPerDay =
        in.hydConBelow ? (8.0 * double(below) * result.eqDepth * h + 4.0 * double(k) * h * h) / square
                       : 4.0 * double(k) * h * (2.0 * result.eqDepth + h) / square;
    // Continuing that example, 0.05 ft/day becomes 0.6 in/day, and a coefficient of 0.5 in/day
    // gives a ratio of 1.2.
    result.intensity = feetPerDay * 12.0;
    if (in.dCoeff)
        result.ratio = result.intensity / *in.dCoeff;
    // The ratio is tested separately because dividing by a tiny coefficient can overflow even when
    // the intensity is finite.
    if (!std::isfinite(result.intensity) || (result.ratio && !std::isfinite(*result.ratio)))
        throw CalculationError("The drainage intensity comes out too large to calculate with: check " +
                               quoted(caption::inText(caption("txtHydCon"))) + " (" +
                               inputText(in.hydCon, Quantity::Conductivity, u) + ") and " +
                               quoted(caption::inText(caption("txtDrainDepth"))) + " (" +
                               inputText(in.drainDepth, Quantity::Length, u) + ").");
    return result;
}

} // namespace quarnel
