// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/drain_radius.h"

#include "common/calculation_error.h"
#include "common/single.h"
#include "drainage/inputs.h"

namespace quarnel {

namespace {

// Looks up the box's row in the input table, reads the text under the caption of the chosen units
// and applies the row's limits before returning. Callers therefore take `stored` without a check
// of their own.
BoxValue readRow(std::string_view name, const std::string& text, UnitSystem units)
{
    const InputRow& row = input(name);
    const BoxValue value = readBox(text, namedIn(row, units), row.quantity, units);
    refuseOutsideLimits(row, value, units);
    return value;
}

// How a refusal names the radius: its box and value, or the drain and envelope it came from.
std::string radiusWords(const DrainRadiusValue& r, InputTab tab, UnitSystem units)
{
    const RadiusBoxNames names = radiusBoxNames(tab);
    // The text below this branch serves FromDrain, the one choice that fills in drainSize and
    // envelope. Standard must not get here: it would be described as a drain of size 0, so
    // refuseRadiusOutsideProfile returns before asking for the words.
    if (r.choice == RadiusChoice::Typed)
        return quoted(namedIn(input(names.radius), units)) + " is " +
               valueText(r.radius, Quantity::Length, units);
    return "The effective radius of a " + valueWithUnit(r.drainSize, Quantity::PipeDiameter, units) +
           " drain with an envelope " + valueWithUnit(r.envelope, Quantity::PipeDiameter, units) +
           " thick (" + quoted(namedIn(input(names.drainSize), units)) + " and " +
           quoted(namedIn(input(names.envelope), units)) + ") is " +
           valueWithUnit(r.radius, Quantity::Length, units);
}

// Ends without a full stop, since one refusal closes the sentence here and the other goes on with
// "or check the depths".
std::string smaller(const DrainRadiusValue& r)
{
    return r.choice == RadiusChoice::Typed ? "Enter a smaller radius" : "Enter a smaller drain or envelope";
}

} // namespace

// The names must be those of rows in the input table, because readRow and radiusWords look the
// rows up by them. Any tab other than Transient gets the steady names.
RadiusBoxNames radiusBoxNames(InputTab tab)
{
    if (tab == InputTab::Transient)
        return {"txtTRadius", "txtTDrainSize", "txtTEnvelope"};
    return {"txtRadius", "txtDrainSize", "txtEnvelope"};
}

double radiusOfDrain(double sizeInches, double envelopeInches)
{
    // A 4 in drain in 3 in of gravel gives (2 + 3) / 12, about 0.417 ft.
    return (sizeInches / 2.0 + envelopeInches) / 12.0;
}

DrainRadiusValue readDrainRadius(const RadiusBoxes& boxes, InputTab tab, UnitSystem units)
{
    DrainRadiusValue value;
    // Kept with the value because the later check against the profile, and its wording, depend on
    // where the radius came from.
    value.choice = boxes.choice;
    const RadiusBoxNames names = radiusBoxNames(tab);
    switch (boxes.choice) {
    // No box is read, so whatever the radius boxes hold cannot cause a refusal; the radius stays
    // at its default.
    case RadiusChoice::Standard:
        break;
    case RadiusChoice::Typed:
        value.radius = readRow(names.radius, boxes.radius, units).stored;
        break;
    case RadiusChoice::FromDrain: {
        value.drainSize = readRow(names.drainSize, boxes.drainSize, units).stored;
        value.envelope = readRow(names.envelope, boxes.envelope, units).stored;
        // Worked out in double and narrowed once to the float the design holds. The lambda builds
        // the message from both captions, since neither box alone gives the radius.
        value.radius = toSingle(radiusOfDrain(value.drainSize, value.envelope), [&] {
            return "The effective radius of the drain and its envelope is too large to calculate with: "
                   "check " +
                   quoted(namedIn(input(names.drainSize), units)) + " and " +
                   quoted(namedIn(input(names.envelope), units)) + ".";
        });
        break;
    }
    }
    return value;
}

void refuseRadiusOutsideProfile(const DrainRadiusValue& radius, float drainDepth, float drainToImp,
                                InputTab tab, UnitSystem units)
{
    if (radius.choice == RadiusChoice::Standard)
        return;
    // Equality is refused too: a radius equal to the depth already touches the surface.
    if (radius.radius >= drainDepth)
        throw CalculationError(radiusWords(radius, tab, units) +
                               ": the effective drain radius must be less than the drain depth of " +
                               valueWithUnit(drainDepth, Quantity::Length, units) +
                               ", or the drain would reach the ground surface. " + smaller(radius) + ".");
    // A radius of 0.417 ft under a drain depth of 4 ft passes the check above, but is refused here
    // if the layer lies 0.4 ft below the drains.
    if (drainToImp > 0.0f && radius.radius >= drainToImp)
        throw CalculationError(radiusWords(radius, tab, units) +
                               ": the effective drain radius must be less than the " +
                               valueWithUnit(drainToImp, Quantity::Length, units) +
                               " from the drains down to the impermeable layer, or the drain would reach the "
                               "layer. " +
                               smaller(radius) + ", or check the depths.");
}

} // namespace quarnel
