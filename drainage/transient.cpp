/*
 * Solves the transient drainage equation both ways: for the spacing, which needs an iteration
 * because the equivalent depth depends on the spacing, and for the time, which follows directly.
 * transientCalculate reads the boxes into WorkingVariables, refuses unusable inputs and hands over
 * to calSpacing or calTime. Both take HydCon, DrainPor, WtHeight0, WtHeight and DrainToImp from
 * that shared object, so these have to be set before either is called. Failures are thrown as
 * CalculationError, and the helpers at the top choose the input that the message blames.
 */
#include "drainage/transient.h"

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
const std::string kHydCon = caption::inText(caption::HydCon);
const std::string kDrainPor = caption::inText(caption::DrainPor);
const std::string kTime = caption::inText(caption::Time);
const std::string kSpacing = caption::inText(caption::Spacing);

std::string is(std::string_view caption, float value)
{
    return quoted(caption) + " is " + valueText(value);
}

std::string finalAtDrains(const WorkingVariables& w, const WaterTableCaptions& captions)
{
    return is(captions.final, w.TFMidDepth) +
           " and equals the drain depth: the water table would take for ever to fall to the drains' level. "
           "Enter a final depth less than the drain depth.";
}

std::string startBelowDrains(const WorkingVariables& w, const WaterTableCaptions& captions)
{
    return is(captions.initial, w.TIMidDepth) + ", not less than the drain depth of " +
           valueText(w.TDrainDepth) + " ft: the water table has to start above the drains.";
}

std::string endBelowDrains(const WorkingVariables& w, const WaterTableCaptions& captions)
{
    return is(captions.final, w.TFMidDepth) + ", greater than the drain depth of " +
           valueText(w.TDrainDepth) + " ft: the water table cannot fall below the drains.";
}

std::string mustFall(const WorkingVariables& w, const WaterTableCaptions& captions)
{
    return is(captions.initial, w.TIMidDepth) + " and " + is(captions.final, w.TFMidDepth) +
           ": the water table must fall. Enter an initial depth less than the final depth.";
}

std::string impermeableAtDrains(const WorkingVariables& w)
{
    return is(kImpDepth, w.TImpDepth) +
           ", at the drains' level: no water can flow to the drains from below. Enter a depth to the "
           "impermeable layer below the drain depth.";
}

std::string conductivityAndTime(const WorkingVariables& w)
{
    return "a conductivity of " + valueText(w.HydCon) + " ft/day, a porosity of " + valueText(w.DrainPor) +
           " and a time of " + valueText(w.DrainTime) + " days";
}

// A spacing under 1 ft, or a step towards one that leaves the equations' range.
std::string closerThanAnyLayout(const WorkingVariables& w)
{
    const std::string spacing = w.Spacing > 0.0f ? " (" + valueText(w.Spacing) + " ft)" : "";
    return "The spacing comes out under 1 ft" + spacing + ", closer than any drain layout, for " +
           conductivityAndTime(w) + ". Check " + quoted(kHydCon) + " and the time.";
}

// The equivalent depth turns negative only for a spacing under about 0.21 ft.
std::string spacingTooSmall(const WorkingVariables& w)
{
    return is(kSpacing, w.Spacing) + ": for drains this close the equivalent depth comes out negative (" +
           valueText(w.EqDepth) + " ft), closer than any drain layout. Enter a larger spacing.";
}

// Which input makes the drawdown ratio or its logarithm unusable: the water-table depths
// first, then an equivalent depth turned negative by a spacing far under 1 ft.
std::string drawdownCause(const WorkingVariables& w, const WaterTableCaptions& captions, bool spacingGiven)
{
    // WtHeight0 and WtHeight are the drain depth less a water-table depth, so the sign of each
    // points to one box. With drains at 4 ft and a start at 5 ft, WtHeight0 is -1 and the start is
    // blamed.
    if (w.WtHeight0 <= 0.0f)
        return startBelowDrains(w, captions);
    if (w.WtHeight < 0.0f)
        return endBelowDrains(w, captions);
    if (w.EqDepth < 0.0f)
        return spacingGiven ? spacingTooSmall(w) : closerThanAnyLayout(w);
    return mustFall(w, captions);
}

// ln of the water-table ratio of the chosen shape, kept in double.
double drawdownLog(const WorkingVariables& w, WaterTableShape shape, const WaterTableCaptions& captions,
                   bool spacingGiven)
{
    const double m0 = w.WtHeight0;
    const double m = w.WtHeight;
    const double de = w.EqDepth;
    double ratio = 0;
    if (shape == WaterTableShape::Elliptic) {
        // For de = 5, m0 = 3 and m = 2 the ratio is 3·12 / (2·13) = 1.385 and its logarithm 0.325.
        // The denominator is 0 for m = 0, or for a negative de of exactly -m0/2, so the message
        // depends on which it was.
        const double denominator = m * (2.0 * de + m0);
        if (denominator == 0.0)
            throw CalculationError(m == 0.0 ? finalAtDrains(w, captions)
                                            : drawdownCause(w, captions, spacingGiven));
        ratio = m0 * (2.0 * de + m) / denominator;
    } else {
        if (m == 0.0)
            throw CalculationError(finalAtDrains(w, captions));
        ratio = 1.16 * m0 / m;
    }
    // Written as a negation so that NaN is refused too, along with 0 and negative ratios, which
    // have no finite logarithm.
    if (!(ratio > 0.0))
        throw CalculationError(drawdownCause(w, captions, spacingGiven));
    return std::log(ratio);
}

std::string zeroLogCause(const WorkingVariables& w, WaterTableShape shape, const WaterTableCaptions& captions)
{
    // Tested before the depths because de = 0 reduces the elliptic ratio to m0·m / (m·m0) = 1,
    // whatever the heights are.
    if (w.EqDepth == 0.0f)
        return impermeableAtDrains(w);
    if (shape == WaterTableShape::Elliptic && w.WtHeight0 == w.WtHeight)
        return is(captions.initial, w.TIMidDepth) + " and " + is(captions.final, w.TFMidDepth) +
               ": the initial and the final depth are the same, so there is no drawdown to design for. Enter "
               "an initial depth less than the final depth.";
    return is(captions.initial, w.TIMidDepth) + " and " + is(captions.final, w.TFMidDepth) +
           ": for the parabolic shape the water table does not fall between them. Enter an initial depth "
           "less than the final depth.";
}

// Which input makes a product of K, de, t, f and G negative; the inputs are checked, so
// only the water-table depths or a negative equivalent depth remain.
std::string negativeCause(const WorkingVariables& w, double G, const WaterTableCaptions& captions,
                          bool spacingGiven)
{
    if (w.WtHeight0 <= 0.0f)
        return startBelowDrains(w, captions);
    if (w.WtHeight < 0.0f)
        return endBelowDrains(w, captions);
    // Heights above the drains that rise give a negative logarithm: m0 = 2, m = 3 and de = 5 make
    // the elliptic ratio 26/36 = 0.72 and G about -0.33.
    if (G < 0.0)
        return mustFall(w, captions);
    if (w.EqDepth < 0.0f)
        return spacingGiven ? spacingTooSmall(w) : closerThanAnyLayout(w);
    return mustFall(w, captions);
}

std::string shownSpacing(const WorkingVariables& w)
{
    try {
        return NumberText(RoundInt(w.Spacing));
    } catch (const CalculationError&) {
        throw CalculationError("The required spacing comes out at " + valueText(w.Spacing) +
                               " ft, 32,768 ft or more, too large to show, for " + conductivityAndTime(w) +
                               ". Check " + quoted(kHydCon) + " and the time.");
    }
}

// One step of the spacing iteration: de for the spacing as it stands, then the next spacing.
void transientStep(WorkingVariables& w, WaterTableShape shape, const WaterTableCaptions& captions)
{
    w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
    const double G = drawdownLog(w, shape, captions, false);
    if (w.DrainPor == 0.0f)
        throw CalculationError(is(kDrainPor, w.DrainPor) + ": the soil would release no water. Enter a "
                                                           "porosity above 0.");
    if (G == 0.0)
        throw CalculationError(zeroLogCause(w, shape, captions));
    // The square of the spacing, 10·K·de·t / (f·G), which is why f and G are tested for 0 first.
    // With K = 2, de = 5, t = 3, f = 0.1 and G = 0.3254 it is about 9219, a spacing of 96.0 ft.
    const float square = toSingle(
        double(w.HydCon) * 10.0 * double(w.EqDepth) * double(w.DrainTime) / double(w.DrainPor) / G, [&] {
            return "The required spacing is too large to compute for " + conductivityAndTime(w) + ". Check " +
                   quoted(kHydCon) + " and the time.";
        });
    // A negative square would turn into NaN in the root, and the loop in calSpacing would end on
    // it, because NaN > 1 is false.
    if (square < 0.0f)
        throw CalculationError(negativeCause(w, G, captions, false));
    const float next = static_cast<float>(std::sqrt(double(square)));
    // The change has to be taken before Spacing is overwritten. EqDepth stays the value this
    // spacing was computed from, so the two satisfy the equation together when the loop ends.
    w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
    w.Spacing = next;
}

} // namespace

CalSpacingResult calSpacing(WorkingVariables& w, WaterTableShape shape, std::string_view timeText,
                            const WaterTableCaptions& captions)
{
    w.DrainTime = readBox(timeText, kTime);
    refuseNotPositive(w.DrainTime, kTime, "the time", "the days the water table takes to fall");
    // Every call starts from 100 ft, so a grid point's result does not depend on the point before
    // it. The 20 only has to exceed 1 to let the loop run its first step.
    w.Spacing = 100;
    w.SpacingChange = 20;
    CalSpacingResult result;
    // Settled means that a step moved the spacing by 1 ft or less: 100 to 96 goes on, 96 to 95.6
    // ends. A spacing that settles on the last allowed step is still accepted, since the limit is
    // tested only when another step is due.
    while (w.SpacingChange > 1.0f) {
        if (result.steps == MaxIterationSteps)
            throw CalculationError(
                "The spacing did not settle within 1000 steps (it reached " + valueText(w.Spacing) +
                " ft) for " + conductivityAndTime(w) +
                ": these inputs are outside what the equation can handle. Check the depths "
                "and the soil values.");
        // A step can yield 0, as the parabolic shape does for de = 0, where its logarithm need not
        // be 0. From 100 ft the change is then 100, so the loop comes round again and stops here
        // before effdpt2 is given a spacing of 0.
        if (w.Spacing == 0.0f)
            throw CalculationError(w.EqDepth == 0.0f ? impermeableAtDrains(w) : closerThanAnyLayout(w));
        // transientStep assigns Spacing last, so after a failure Spacing is still the value the
        // step started from, while EqDepth may already be the new one.
        try {
            transientStep(w, shape, captions);
        } catch (const CalculationError&) {
            // A spacing under 1 ft is refused whatever the equations then meet; a cause in
            // the water-table depths is named as it is.
            if (w.Spacing < 1.0f && w.WtHeight0 > 0.0f && w.WtHeight > 0.0f && w.EqDepth != 0.0f)
                throw CalculationError(closerThanAnyLayout(w));
            throw;
        }
        ++result.steps;
    }
    // The loop can end below 1 ft without meeting the test for 0, for instance on a step from 0.9
    // to 0.5 ft.
    if (w.Spacing < 1.0f)
        throw CalculationError(closerThanAnyLayout(w));
    result.text = shownSpacing(w);
    return result;
}

std::string calTime(WorkingVariables& w, WaterTableShape shape, std::string_view spacingText)
{
    const WaterTableCaptions& captions = TransientTabCaptions;
    w.Spacing = readBox(spacingText, kSpacing);
    refuseNotPositive(w.Spacing, kSpacing, "the drain spacing");
    w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
    const double divisor = double(w.HydCon) * 10.0 * double(w.EqDepth);
    // Tested before the division: for de = 0 the quotient below would be infinite and the elliptic
    // G 0, and their product NaN.
    if (divisor == 0.0)
        throw CalculationError(w.HydCon == 0.0f
                                   ? is(kHydCon, w.HydCon) + ": the water table would never fall. Enter a "
                                                             "conductivity above 0."
                                   : impermeableAtDrains(w));
    // The equation solved for the time: L²·f / (10·K·de), then times G. For L = 96, f = 0.1, K =
    // 2, de = 5 and G = 0.3254 that is 9.216 · 0.3254, about 3 days.
    const double share = std::pow(double(w.Spacing), 2.0) * double(w.DrainPor) / divisor;
    const double G = drawdownLog(w, shape, captions, true);
    const float time = toSingle(share * G, [&] {
        return "The time comes out too large to compute for " + is(kSpacing, w.Spacing) +
               ", a conductivity of " + valueText(w.HydCon) + " ft/day and a porosity of " +
               valueText(w.DrainPor) + ". Check the spacing and the soil values.";
    });
    // DrainTime is written only after this test, so a refused time leaves the earlier DrainTime in
    // place, though Spacing and EqDepth have already changed.
    if (time < 0.0f)
        throw CalculationError(negativeCause(w, G, captions, true));
    w.DrainTime = time;
    return ShortDecimal(w.DrainTime);
}

void readTransientInputs(WorkingVariables& w, const TransientBoxes& boxes)
{
    const WaterTableCaptions& captions = TransientTabCaptions;
    w.TDrainDepth = readBox(boxes.drainDepth, kDrainDepth);
    w.TImpDepth = readBox(boxes.impDepth, kImpDepth);
    w.TIMidDepth = readBox(boxes.initialDepth, captions.initial);
    w.TFMidDepth = readBox(boxes.finalDepth, captions.final);
    w.HydCon = readBox(boxes.hydCon, kHydCon);
    w.DrainPor = readBox(boxes.drainPor, kDrainPor);
    const auto apart = [&] {
        return "The depths on the transient tab (" + quoted(kDrainDepth) + " " + valueText(w.TDrainDepth) +
               ", " + quoted(kImpDepth) + " " + valueText(w.TImpDepth) + ", " + quoted(captions.initial) +
               " " + valueText(w.TIMidDepth) + ", " + quoted(captions.final) + " " + valueText(w.TFMidDepth) +
               ") are too far apart to calculate with.";
    };
    // Depths count down from the surface, heights up from the drains. Drains at 4 ft, an initial
    // depth of 1, a final depth of 2 and the impermeable layer at 14 give m0 = 3, m = 2 and d =
    // 10.
    w.WtHeight0 = toSingle(double(w.TDrainDepth) - double(w.TIMidDepth), apart);
    w.WtHeight = toSingle(double(w.TDrainDepth) - double(w.TFMidDepth), apart);
    w.DrainToImp = toSingle(double(w.TImpDepth) - double(w.TDrainDepth), apart);
}

void refuseNoDrawdown(const WorkingVariables& w, const WaterTableCaptions& captions, bool withDrains)
{
    if (withDrains) {
        if (w.TIMidDepth >= w.TDrainDepth)
            throw CalculationError(startBelowDrains(w, captions));
        if (w.TFMidDepth == w.TDrainDepth)
            throw CalculationError(finalAtDrains(w, captions));
        if (w.TFMidDepth > w.TDrainDepth)
            throw CalculationError(endBelowDrains(w, captions));
    }
    // The parabolic equation would accept equal depths, since ln 1.16 = 0.148 is above 0, so they
    // have to be caught here.
    if (w.TIMidDepth == w.TFMidDepth)
        throw CalculationError(is(captions.initial, w.TIMidDepth) + " and " +
                               is(captions.final, w.TFMidDepth) +
                               ": the initial and the final depth are the same, so there is no drawdown to "
                               "design for. Enter an initial depth less than the final depth.");
    if (w.TIMidDepth > w.TFMidDepth)
        throw CalculationError(mustFall(w, captions));
}

TransientResult transientCalculate(WorkingVariables& w, TransientMode mode, WaterTableShape shape,
                                   const TransientBoxes& boxes)
{
    readTransientInputs(w, boxes);
    TransientResult result;
    // Range mode ends here with w filled but none of the checks below made, and with an empty
    // text.
    if (mode == TransientMode::Range)
        return result;
    const WaterTableCaptions& captions = TransientTabCaptions;
    refuseNegativeDepth(w.TDrainDepth, kDrainDepth);
    refuseNegativeDepth(w.TImpDepth, kImpDepth);
    refuseNegativeDepth(w.TIMidDepth, captions.initial);
    refuseNegativeDepth(w.TFMidDepth, captions.final);
    refuseImpermeableAboveDrains(w.TImpDepth, w.TDrainDepth, kImpDepth);
    refuseNotPositive(w.HydCon, kHydCon, "the hydraulic conductivity",
                      "or no water moves through the soil to the drains");
    refusePorosityOutOfRange(w.DrainPor, kDrainPor);
    // Past this check the initial depth is less than the final one and both are less than the
    // drain depth. Apart from rounding that gives m0 > m > 0, which keeps the ratio in drawdownLog
    // above 1 for a positive de.
    refuseNoDrawdown(w, captions);
    if (mode == TransientMode::Spacing) {
        const CalSpacingResult spacing = calSpacing(w, shape, boxes.time);
        result.text = spacing.text;
        result.steps = spacing.steps;
    } else {
        result.text = calTime(w, shape, boxes.spacing);
    }
    return result;
}

} // namespace quarnel
