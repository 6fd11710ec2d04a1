// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/transient.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/design_texts.h"
#include "drainage/equivalent_depth.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

// The captions as messages name them, in either units.
struct TransientCaptions {
    std::string drainDepth;
    std::string impDepth;
    std::string hydCon;
    std::string drainPor;
    std::string time;
    std::string spacing;
};

TransientCaptions transientCaptions(UnitSystem u)
{
    const auto named = [u](std::string_view box) { return namedIn(input(box), u); };
    return {named("txtTDrainDepth"), named("txtTImpDepth"), named("txtTHydCon"),
            named("txtTDrainPor"),   named("txtTime"),      named("txtTSpacing")};
}

const TransientCaptions& captionsIn(UnitSystem units)
{
    static const TransientCaptions us = transientCaptions(UnitSystem::Us);
    static const TransientCaptions metric = transientCaptions(UnitSystem::Metric);
    return units == UnitSystem::Metric ? metric : us;
}

std::string length(float feet, UnitSystem units)
{
    return valueText(feet, Quantity::Length, units);
}

std::string lengthWithUnit(float feet, UnitSystem units)
{
    return valueWithUnit(feet, Quantity::Length, units);
}

std::string is(std::string_view caption, const std::string& value)
{
    return quoted(caption) + " is " + value;
}

std::string isDepth(std::string_view caption, float depth, UnitSystem units)
{
    return is(caption, length(depth, units));
}

std::string finalAtDrains(const DesignValues& w, const WaterTableCaptions& captions, UnitSystem units)
{
    return isDepth(captions.final, w.TFMidDepth, units) +
           " and equals the drain depth: the water table would take for ever to fall to the drains' level. "
           "Enter a final depth less than the drain depth.";
}

std::string startBelowDrains(const DesignValues& w, const WaterTableCaptions& captions, UnitSystem units)
{
    return isDepth(captions.initial, w.TIMidDepth, units) + ", not less than the drain depth of " +
           lengthWithUnit(w.TDrainDepth, units) + ": the water table has to start above the drains.";
}

std::string endBelowDrains(const DesignValues& w, const WaterTableCaptions& captions, UnitSystem units)
{
    return isDepth(captions.final, w.TFMidDepth, units) + ", greater than the drain depth of " +
           lengthWithUnit(w.TDrainDepth, units) + ": the water table cannot fall below the drains.";
}

std::string bothDepths(const DesignValues& w, const WaterTableCaptions& captions, UnitSystem units)
{
    return isDepth(captions.initial, w.TIMidDepth, units) + " and " +
           isDepth(captions.final, w.TFMidDepth, units);
}

std::string mustFall(const DesignValues& w, const WaterTableCaptions& captions, UnitSystem units)
{
    return bothDepths(w, captions, units) +
           ": the water table must fall. Enter an initial depth less than the final depth.";
}

std::string impermeableAtDrains(const DesignValues& w, UnitSystem units)
{
    return isDepth(captionsIn(units).impDepth, w.TImpDepth, units) +
           ", at the drains' level: no water can flow to the drains from below. Enter a depth to the "
           "impermeable layer below the drain depth.";
}

std::string conductivityAndTime(const DesignValues& w, UnitSystem units)
{
    return "a conductivity of " + valueWithUnit(w.HydCon, Quantity::Conductivity, units) +
           ", a porosity of " + valueText(w.DrainPor) + " and a time of " + daysText(valueText(w.DrainTime));
}

// A spacing under 1 ft, or a step towards one that leaves the equations' range.
std::string closerThanAnyLayout(const DesignValues& w, UnitSystem units)
{
    const std::string spacing = w.Spacing > 0.0f ? " (" + lengthWithUnit(w.Spacing, units) + ")" : "";
    return std::string("The spacing comes out under ") + (units == UnitSystem::Metric ? "0.3048 m" : "1 ft") +
           spacing + ", closer than any drain layout, for " + conductivityAndTime(w, units) + ". Check " +
           quoted(captionsIn(units).hydCon) + " and the time.";
}

// The equivalent depth turns negative only for a spacing under about 0.21 ft.
std::string spacingTooSmall(const DesignValues& w, UnitSystem units)
{
    return isDepth(captionsIn(units).spacing, w.Spacing, units) +
           ": for drains this close the equivalent depth comes out negative (" +
           lengthWithUnit(w.EqDepth, units) + "), closer than any drain layout. Enter a larger spacing.";
}

// How one calculation names its inputs: the water-table captions and the units.
struct Naming {
    const WaterTableCaptions& captions;
    UnitSystem units;
};

// Which input makes the drawdown ratio or its logarithm unusable: the water-table depths
// first, then an equivalent depth turned negative by a spacing far under 1 ft.
std::string drawdownCause(const DesignValues& w, const Naming& n, bool spacingGiven)
{
    if (w.WtHeight0 <= 0.0f)
        return startBelowDrains(w, n.captions, n.units);
    if (w.WtHeight < 0.0f)
        return endBelowDrains(w, n.captions, n.units);
    if (w.EqDepth < 0.0f)
        return spacingGiven ? spacingTooSmall(w, n.units) : closerThanAnyLayout(w, n.units);
    return mustFall(w, n.captions, n.units);
}

// ln of the water-table ratio of the chosen shape, kept in double.
double drawdownLog(const DesignValues& w, WaterTableShape shape, const Naming& n, bool spacingGiven)
{
    const double m0 = w.WtHeight0;
    const double m = w.WtHeight;
    const double de = w.EqDepth;
    double ratio = 0;
    if (shape == WaterTableShape::Elliptic) {
        const double denominator = m * (2.0 * de + m0);
        if (denominator == 0.0)
            throw CalculationError(m == 0.0 ? finalAtDrains(w, n.captions, n.units)
                                            : drawdownCause(w, n, spacingGiven));
        ratio = m0 * (2.0 * de + m) / denominator;
    } else {
        if (m == 0.0)
            throw CalculationError(finalAtDrains(w, n.captions, n.units));
        ratio = 1.16 * m0 / m;
    }
    if (!(ratio > 0.0))
        throw CalculationError(drawdownCause(w, n, spacingGiven));
    return std::log(ratio);
}

std::string zeroLogCause(const DesignValues& w, WaterTableShape shape, const Naming& n)
{
    if (w.EqDepth == 0.0f)
        return impermeableAtDrains(w, n.units);
    if (shape == WaterTableShape::Elliptic && w.WtHeight0 == w.WtHeight)
        return bothDepths(w, n.captions, n.units) +
               ": the initial and the final depth are the same, so there is no drawdown to design for. Enter "
               "an initial depth less than the final depth.";
    return bothDepths(w, n.captions, n.units) +
           ": for the parabolic shape the water table does not fall between them. Enter an initial depth "
           "less than the final depth.";
}

// Which input makes a product of K, de, t, f and G negative; the inputs are checked, so
// only the water-table depths or a negative equivalent depth remain.
std::string negativeCause(const DesignValues& w, double G, const Naming& n, bool spacingGiven)
{
    if (w.WtHeight0 <= 0.0f)
        return startBelowDrains(w, n.captions, n.units);
    if (w.WtHeight < 0.0f)
        return endBelowDrains(w, n.captions, n.units);
    if (G < 0.0)
        return mustFall(w, n.captions, n.units);
    if (w.EqDepth < 0.0f)
        return spacingGiven ? spacingTooSmall(w, n.units) : closerThanAnyLayout(w, n.units);
    return mustFall(w, n.captions, n.units);
}

std::string shownSpacing(const DesignValues& w, UnitSystem units)
{
    try {
        return spacingResultText(w.Spacing, units);
    } catch (const CalculationError&) {
        throw CalculationError("The required spacing comes out at " + lengthWithUnit(w.Spacing, units) +
                               ", " +
                               (units == UnitSystem::Metric ? "more than 9,987 m" : "32,768 ft or more") +
                               ", too large to show, for " + conductivityAndTime(w, units) + ". Check " +
                               quoted(captionsIn(units).hydCon) + " and the time.");
    }
}

// One step of the spacing iteration: de for the spacing as it stands, then the next spacing.
// `eqDepth`, when given, is effdpt2 of the values as they stand.
void transientStep(DesignValues& w, WaterTableShape shape, const Naming& n, const float* eqDepth)
{
    const TransientCaptions& c = captionsIn(n.units);
    w.EqDepth = eqDepth ? *eqDepth : effdpt2(w.DrainToImp, w.Spacing, w.Radius);
    const double G = drawdownLog(w, shape, n, false);
    if (w.DrainPor == 0.0f)
        throw CalculationError(is(c.drainPor, valueText(w.DrainPor)) +
                               ": the soil would release no water. Enter a porosity above 0.");
    if (G == 0.0)
        throw CalculationError(zeroLogCause(w, shape, n));
    const float square = toSingle(
        double(w.HydCon) * 10.0 * double(w.EqDepth) * double(w.DrainTime) / double(w.DrainPor) / G, [&] {
            return "The required spacing is too large to compute for " + conductivityAndTime(w, n.units) +
                   ". Check " + quoted(c.hydCon) + " and the time.";
        });
    if (square < 0.0f)
        throw CalculationError(negativeCause(w, G, n, false));
    const float next = static_cast<float>(std::sqrt(double(square)));
    w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
    w.Spacing = next;
}

} // namespace

const WaterTableCaptions& transientTabCaptions(UnitSystem units)
{
    static const WaterTableCaptions us{namedIn(input("txtTIMidDepth"), UnitSystem::Us),
                                       namedIn(input("txtTFMidDepth"), UnitSystem::Us)};
    static const WaterTableCaptions metric{namedIn(input("txtTIMidDepth"), UnitSystem::Metric),
                                           namedIn(input("txtTFMidDepth"), UnitSystem::Metric)};
    return units == UnitSystem::Metric ? metric : us;
}

const WaterTableCaptions& transientRangeCaptions(UnitSystem units)
{
    static const WaterTableCaptions us{namedIn(input("txtDStart"), UnitSystem::Us),
                                       namedIn(input("txtDEnd"), UnitSystem::Us)};
    static const WaterTableCaptions metric{namedIn(input("txtDStart"), UnitSystem::Metric),
                                           namedIn(input("txtDEnd"), UnitSystem::Metric)};
    return units == UnitSystem::Metric ? metric : us;
}

float calSpacingTime(std::string_view timeText, UnitSystem units)
{
    const float time = readBox(timeText, captionsIn(units).time);
    refuseOutsideLimits(input("txtTime"), BoxValue{time, time}, units);
    return time;
}

CalSpacingResult calSpacingAtTime(const DesignValues& inputs, WaterTableShape shape,
                                  const WaterTableCaptions& captions, UnitSystem units,
                                  std::optional<float> firstEqDepth)
{
    const Naming n{captions, units};
    CalSpacingResult result;
    result.values = inputs;
    DesignValues& w = result.values;
    w.Spacing = 100;
    w.SpacingChange = 20;
    while (w.SpacingChange > 1.0f) {
        if (result.steps == MaxIterationSteps)
            throw CalculationError(
                "The spacing did not settle within 1000 steps (it reached " +
                lengthWithUnit(w.Spacing, units) + ") for " + conductivityAndTime(w, units) +
                ": these inputs are outside what the equation can handle. Check the depths "
                "and the soil values.");
        if (w.Spacing == 0.0f)
            throw CalculationError(w.EqDepth == 0.0f ? impermeableAtDrains(w, units)
                                                     : closerThanAnyLayout(w, units));
        try {
            transientStep(w, shape, n, result.steps == 0 && firstEqDepth ? &*firstEqDepth : nullptr);
        } catch (const CalculationError&) {
            // A spacing under 1 ft is refused whatever the equations then meet; a cause in
            // the water-table depths is named as it is.
            if (w.Spacing < 1.0f && w.WtHeight0 > 0.0f && w.WtHeight > 0.0f && w.EqDepth != 0.0f)
                throw CalculationError(closerThanAnyLayout(w, units));
            throw;
        }
        ++result.steps;
    }
    if (w.Spacing < 1.0f)
        throw CalculationError(closerThanAnyLayout(w, units));
    result.text = shownSpacing(w, units);
    return result;
}

CalSpacingResult calSpacing(const DesignValues& inputs, WaterTableShape shape, std::string_view timeText,
                            const WaterTableCaptions& captions, UnitSystem units)
{
    DesignValues w = inputs;
    w.DrainTime = calSpacingTime(timeText, units);
    return calSpacingAtTime(w, shape, captions, units);
}

CalTimeResult calTime(const DesignValues& inputs, WaterTableShape shape, std::string_view spacingText,
                      UnitSystem units)
{
    CalTimeResult result;
    result.values = inputs;
    DesignValues& w = result.values;
    const TransientCaptions& c = captionsIn(units);
    const Naming n{transientTabCaptions(units), units};
    const BoxValue spacing = readBox(spacingText, c.spacing, Quantity::Length, units);
    w.Spacing = spacing.stored;
    refuseOutsideLimits(input("txtTSpacing"), spacing, units);
    w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, w.Radius);
    const double divisor = double(w.HydCon) * 10.0 * double(w.EqDepth);
    if (divisor == 0.0)
        throw CalculationError(w.HydCon == 0.0f
                                   ? is(c.hydCon, valueText(w.HydCon, Quantity::Conductivity, units)) +
                                         ": the water table would never fall. Enter a conductivity above 0."
                                   : impermeableAtDrains(w, units));
    const double share = std::pow(double(w.Spacing), 2.0) * double(w.DrainPor) / divisor;
    const double G = drawdownLog(w, shape, n, true);
    const float time = toSingle(share * G, [&] {
        return "The time comes out too large to compute for " + isDepth(c.spacing, w.Spacing, units) +
               ", a conductivity of " + valueWithUnit(w.HydCon, Quantity::Conductivity, units) +
               " and a porosity of " + valueText(w.DrainPor) + ". Check the spacing and the soil values.";
    });
    if (time < 0.0f)
        throw CalculationError(negativeCause(w, G, n, true));
    w.DrainTime = time;
    result.text = ShortDecimal(w.DrainTime);
    return result;
}

TransientOutflow transientOutflow(const DesignValues& w)
{
    const double spacing = w.Spacing;
    const auto flux = [&](double height) {
        return 4.0 * double(w.HydCon) * height * (2.0 * double(w.EqDepth) + height) / (spacing * spacing) *
               12.0;
    };
    return {double(w.DrainPor) * (double(w.WtHeight0) - double(w.WtHeight)) / double(w.DrainTime) * 12.0,
            flux(w.WtHeight0), flux(w.WtHeight)};
}

std::string outflowRateText(double inPerDay, UnitSystem units)
{
    // Three significant digits, zeros kept, so that the three rates read alike: 0.912, 1.00, 0.530.
    const double value = fromUs(Quantity::DrainageCoefficient, units, inPerDay);
    const int magnitude = value > 0 ? int(std::floor(std::log10(value))) : 0;
    return FixedText(value, std::max(0, 2 - magnitude));
}

std::string outflowText(const TransientOutflow& outflow, UnitSystem units)
{
    const auto rate = [units](double inPerDay) { return outflowRateText(inPerDay, units); };
    return "Outflow " + rate(outflow.average) + " " +
           std::string(unitLabel(Quantity::DrainageCoefficient, units)) +
           " on average: " + rate(outflow.start) + " at the start, " + rate(outflow.end) + " at the end";
}

TransientInputs readTransientInputs(const TransientBoxes& boxes)
{
    const UnitSystem units = boxes.units;
    const TransientCaptions& c = captionsIn(units);
    const WaterTableCaptions& captions = transientTabCaptions(units);
    TransientInputs in;
    DesignValues& w = in.values;
    in.drainDepth = readBox(boxes.drainDepth, c.drainDepth, Quantity::Length, units);
    in.impDepth = readBox(boxes.impDepth, c.impDepth, Quantity::Length, units);
    in.initialDepth = readBox(boxes.initialDepth, captions.initial, Quantity::Length, units);
    in.finalDepth = readBox(boxes.finalDepth, captions.final, Quantity::Length, units);
    in.hydCon = readBox(boxes.hydCon, c.hydCon, Quantity::Conductivity, units);
    in.drainPor = readBox(boxes.drainPor, c.drainPor, Quantity::Porosity, units);
    w.TDrainDepth = in.drainDepth.stored;
    w.TImpDepth = in.impDepth.stored;
    w.TIMidDepth = in.initialDepth.stored;
    w.TFMidDepth = in.finalDepth.stored;
    w.HydCon = in.hydCon.stored;
    w.DrainPor = in.drainPor.stored;
    const auto apart = [&] {
        return "The depths on the transient tab (" + quoted(c.drainDepth) + " " +
               length(w.TDrainDepth, units) + ", " + quoted(c.impDepth) + " " + length(w.TImpDepth, units) +
               ", " + quoted(captions.initial) + " " + length(w.TIMidDepth, units) + ", " +
               quoted(captions.final) + " " + length(w.TFMidDepth, units) +
               ") are too far apart to calculate with.";
    };
    w.WtHeight0 = toSingle(double(w.TDrainDepth) - double(w.TIMidDepth), apart);
    w.WtHeight = toSingle(double(w.TDrainDepth) - double(w.TFMidDepth), apart);
    w.DrainToImp = toSingle(double(w.TImpDepth) - double(w.TDrainDepth), apart);
    return in;
}

void refuseNoDrawdown(const DesignValues& w, const WaterTableCaptions& captions, bool withDrains,
                      UnitSystem units)
{
    if (withDrains) {
        if (w.TIMidDepth >= w.TDrainDepth)
            throw CalculationError(startBelowDrains(w, captions, units));
        if (w.TFMidDepth == w.TDrainDepth)
            throw CalculationError(finalAtDrains(w, captions, units));
        if (w.TFMidDepth > w.TDrainDepth)
            throw CalculationError(endBelowDrains(w, captions, units));
    }
    if (w.TIMidDepth == w.TFMidDepth)
        throw CalculationError(bothDepths(w, captions, units) +
                               ": the initial and the final depth are the same, so there is no drawdown to "
                               "design for. Enter an initial depth less than the final depth.");
    if (w.TIMidDepth > w.TFMidDepth)
        throw CalculationError(mustFall(w, captions, units));
}

TransientResult transientCalculate(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes)
{
    const TransientInputs in = readTransientInputs(boxes);
    DesignValues w = in.values;
    TransientResult result;
    result.values = w;
    if (mode == TransientMode::Range)
        return result;
    const UnitSystem units = boxes.units;
    const TransientCaptions& c = captionsIn(units);
    const WaterTableCaptions& captions = transientTabCaptions(units);
    refuseOutsideLimits(input("txtTDrainDepth"), in.drainDepth, units);
    refuseOutsideLimits(input("txtTImpDepth"), in.impDepth, units);
    refuseOutsideLimits(input("txtTIMidDepth"), in.initialDepth, units);
    refuseOutsideLimits(input("txtTFMidDepth"), in.finalDepth, units);
    refuseImpermeableAboveDrains(in.impDepth, in.drainDepth, c.impDepth, units);
    refuseOutsideLimits(input("txtTHydCon"), in.hydCon, units);
    refuseOutsideLimits(input("txtTDrainPor"), in.drainPor, units);
    refuseNoDrawdown(w, captions, true, units);
    const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Transient, units);
    refuseRadiusOutsideProfile(radius, w.TDrainDepth, w.DrainToImp, InputTab::Transient, units);
    w.Radius = radius.radius;
    if (mode == TransientMode::Spacing) {
        CalSpacingResult spacing = calSpacing(w, shape, boxes.time, captions, units);
        result.text = std::move(spacing.text);
        result.steps = spacing.steps;
        result.values = spacing.values;
    } else {
        CalTimeResult time = calTime(w, shape, boxes.spacing, units);
        result.text = std::move(time.text);
        result.values = time.values;
    }
    return result;
}

} // namespace quarnel
