#include "drainage/transient.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/equivalent_depth.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

const char* const kFinalAtDrains =
    "The final depth to the mid-drain water table equals the drain depth: the water table would take "
    "for ever to fall to the drains' level. Enter a final depth less than the drain depth.";
const char* const kImpermeableAtDrains =
    "The impermeable layer lies at the drains' level: no water can flow to the drains from below. "
    "Enter a depth to the impermeable layer below the drain depth.";
const char* const kImpermeableTooHigh =
    "The impermeable layer lies too far above the drains for water to reach them. Enter a depth to "
    "the impermeable layer below the drain depth.";
const char* const kMustFall =
    "The water table must fall: enter an initial depth to the mid-drain water table less than the "
    "final depth.";

// ln of the water-table ratio of the chosen shape, kept in double.
double drawdownLog(const WorkingVariables& w, WaterTableShape shape)
{
    const double m0 = w.WtHeight0;
    const double m = w.WtHeight;
    const double de = w.EqDepth;
    double ratio = 0;
    if (shape == WaterTableShape::Elliptic) {
        const double denominator = m * (2.0 * de + m0);
        if (denominator == 0.0)
            throw CalculationError(m == 0.0 ? kFinalAtDrains : kImpermeableTooHigh);
        ratio = m0 * (2.0 * de + m) / denominator;
    } else {
        if (m == 0.0)
            throw CalculationError(kFinalAtDrains);
        ratio = 1.16 * m0 / m;
    }
    if (!(ratio > 0.0)) {
        if (m0 <= 0.0)
            throw CalculationError(
                "The initial depth to the mid-drain water table must be less than the drain "
                "depth: the water table has to start above the drains.");
        if (m < 0.0)
            throw CalculationError("The final depth to the mid-drain water table must be less than the drain "
                                   "depth: the water table cannot fall below the drains.");
        throw CalculationError(kImpermeableTooHigh);
    }
    return std::log(ratio);
}

const char* zeroLogCause(const WorkingVariables& w, WaterTableShape shape)
{
    if (w.EqDepth == 0.0f)
        return kImpermeableAtDrains;
    if (shape == WaterTableShape::Elliptic && w.WtHeight0 == w.WtHeight)
        return "The initial and the final depth to the mid-drain water table are the same: there is no "
               "drawdown to design for. Enter an initial depth less than the final depth.";
    return "The water table does not fall between the initial and the final depth for this shape: enter an "
           "initial depth less than the final depth.";
}

// Which input makes a product of K, de, t, f and G negative.
const char* negativeCause(const WorkingVariables& w, double G, bool withTime)
{
    if (G < 0.0)
        return kMustFall;
    if (w.EqDepth < 0.0f)
        return kImpermeableTooHigh;
    if (w.HydCon < 0.0f)
        return "The hydraulic conductivity is negative. Enter a conductivity above 0.";
    if (w.DrainPor < 0.0f)
        return "The drainable porosity is negative. Enter a porosity above 0.";
    if (withTime && w.DrainTime < 0.0f)
        return "The time is negative. Enter a time above 0.";
    return kMustFall;
}

const char* zeroSpacingCause(const WorkingVariables& w)
{
    if (w.HydCon == 0.0f)
        return "The hydraulic conductivity is 0: water cannot move through the soil, so no spacing can be "
               "computed. Enter a conductivity above 0.";
    if (w.DrainTime == 0.0f)
        return "The time is 0: no spacing lowers the water table at once. Enter a time above 0.";
    if (w.EqDepth == 0.0f)
        return kImpermeableAtDrains;
    return "The spacing comes out as 0 ft: check the depths and the soil values.";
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

CalSpacingResult calSpacing(WorkingVariables& w, WaterTableShape shape, std::string_view timeText)
{
    w.DrainTime = readBox(timeText, "Time (day)");
    w.Spacing = 100;
    w.SpacingChange = 20;
    CalSpacingResult result;
    while (w.SpacingChange > 1.0f) {
        if (result.steps == MaxIterationSteps)
            throw CalculationError("The spacing did not settle within 1000 steps: these inputs are outside "
                                   "what the equation can handle. Check the depths and the soil values.");
        if (w.Spacing == 0.0f)
            throw CalculationError(zeroSpacingCause(w));
        w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
        const double G = drawdownLog(w, shape);
        if (w.DrainPor == 0.0f)
            throw CalculationError("The drainable porosity is 0: the soil would release no water. Enter a "
                                   "porosity above 0.");
        if (G == 0.0)
            throw CalculationError(zeroLogCause(w, shape));
        const float square = toSingle(
            double(w.HydCon) * 10.0 * double(w.EqDepth) * double(w.DrainTime) / double(w.DrainPor) / G, [] {
                return std::string(
                    "The required spacing is too large to compute: check the time and the soil "
                    "values.");
            });
        if (square < 0.0f)
            throw CalculationError(negativeCause(w, G, true));
        const float next = static_cast<float>(std::sqrt(double(square)));
        w.SpacingChange = static_cast<float>(std::fabs(double(next) - double(w.Spacing)));
        w.Spacing = next;
        ++result.steps;
    }
    result.text = shownSpacing(w.Spacing);
    return result;
}

std::string calTime(WorkingVariables& w, WaterTableShape shape, std::string_view spacingText)
{
    w.Spacing = readBox(spacingText, "Required Spacing (ft)");
    if (w.Spacing == 0.0f)
        throw CalculationError("The spacing is 0 ft: enter a drain spacing above 0.");
    w.EqDepth = effdpt2(w.DrainToImp, w.Spacing, DrainRadius);
    const double divisor = double(w.HydCon) * 10.0 * double(w.EqDepth);
    if (divisor == 0.0)
        throw CalculationError(w.HydCon == 0.0f
                                   ? "The hydraulic conductivity is 0: the water table would never fall. "
                                     "Enter a conductivity above 0."
                                   : kImpermeableAtDrains);
    const double share = std::pow(double(w.Spacing), 2.0) * double(w.DrainPor) / divisor;
    const double G = drawdownLog(w, shape);
    const float time = toSingle(share * G, [] {
        return std::string("The time comes out too large to compute: check the spacing and the soil values.");
    });
    if (time < 0.0f)
        throw CalculationError(negativeCause(w, G, false));
    w.DrainTime = time;
    return ShortDecimal(w.DrainTime);
}

void readTransientInputs(WorkingVariables& w, const TransientBoxes& boxes)
{
    w.TDrainDepth = readBox(boxes.drainDepth, "Drain Depth (ft)");
    w.TImpDepth = readBox(boxes.impDepth, "Depth to Impermeable layer (ft)");
    w.TIMidDepth = readBox(boxes.initialDepth, "Initial Depth to mid-drain water table (ft)");
    w.TFMidDepth = readBox(boxes.finalDepth, "Final depth to mid-drain water table (ft)");
    w.HydCon = readBox(boxes.hydCon, "Hydraulic Conductivity (ft/day)");
    w.DrainPor = readBox(boxes.drainPor, "Drainable Porosity");
    const auto apart = [] {
        return std::string("The depths on the transient tab are too far apart to calculate with.");
    };
    w.WtHeight0 = toSingle(double(w.TDrainDepth) - double(w.TIMidDepth), apart);
    w.WtHeight = toSingle(double(w.TDrainDepth) - double(w.TFMidDepth), apart);
    w.DrainToImp = toSingle(double(w.TImpDepth) - double(w.TDrainDepth), apart);
}

TransientResult transientCalculate(WorkingVariables& w, TransientMode mode, WaterTableShape shape,
                                   const TransientBoxes& boxes)
{
    readTransientInputs(w, boxes);
    TransientResult result;
    if (mode == TransientMode::Spacing) {
        const CalSpacingResult spacing = calSpacing(w, shape, boxes.time);
        result.text = spacing.text;
        result.steps = spacing.steps;
    } else if (mode == TransientMode::Time) {
        result.text = calTime(w, shape, boxes.spacing);
    }
    return result;
}

} // namespace quarnel
