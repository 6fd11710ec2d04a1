#include "drainage/sweeps.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/inputs.h"
#include "drainage/steady.h"

#include <cmath>
#include <string>
#include <vector>

namespace quarnel {

namespace {

// How the messages of one sweep name its series and the water table its depths start from.
struct SeriesWords {
    const char* values;     // "drainage coefficients"
    const char* value;      // "drainage coefficient"
    const char* unit;       // "in/day"
    const char* unitOfOne;  // the unit after a value of 1
    const char* waterTable; // "the steady state water table"
};

const SeriesWords steadyWords{"drainage coefficients", "drainage coefficient", "in/day", "in/day",
                              "the steady state water table"};
const SeriesWords transientWords{"times", "time", "days", "day",
                                 "the ending depth to the mid-drain water table"};

// A number as the program shows it, without the blank that stands for a plus sign.
std::string plain(float value)
{
    std::string text = NumberText(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string rangeText(float start, float end, float step)
{
    return "from " + plain(start) + " to " + plain(end) + " by " + plain(step);
}

std::int16_t seriesCount(float start, float end, float step, const SeriesWords& words)
{
    if (step == 0.0f)
        throw CalculationError(std::string("The step of the ") + words.values + " is 0, so the range from " +
                               plain(start) + " to " + plain(end) +
                               " would never end. Enter a step other than 0.");
    const double count = (double(end) - double(start)) / double(step) + 1.0;
    const double rounded = std::nearbyint(count);
    if (!(rounded >= 1.0))
        throw CalculationError(std::string("The ") + words.values + " " + rangeText(start, end, step) +
                               " hold no value: with a positive step \"To\" must not be less than \"From\", "
                               "with a negative step not greater. Check the range.");
    if (rounded > 32767.0)
        throw CalculationError(std::string("The ") + words.values + " " + rangeText(start, end, step) +
                               " are more than the 32,767 values a sweep can count. Enter a larger step "
                               "or a smaller range.");
    return RoundInt(count);
}

std::int16_t depthCount(float impDepth, float waterTable, const SeriesWords& words)
{
    const double count = (double(impDepth) - double(waterTable) - 0.5) / 0.25 + 1.0;
    const double rounded = std::nearbyint(count);
    if (!(rounded >= 1.0))
        throw CalculationError("The impermeable layer at " + plain(impDepth) +
                               " ft must lie more than 0.375 ft "
                               "below " +
                               words.waterTable + " at " + plain(waterTable) +
                               " ft, so that a drain depth fits between them. Enter a deeper impermeable "
                               "layer or a shallower water table.");
    if (rounded > 32767.0)
        throw CalculationError("The impermeable layer at " + plain(impDepth) + " ft lies so far below " +
                               words.waterTable + " at " + plain(waterTable) +
                               " ft that the drain depths between them, a quarter foot apart, are more "
                               "than 32,767. Check the two depths.");
    return RoundInt(count);
}

// The grid holds numY·numX + 1 rows and the chart 2·numY data columns, all 16-bit.
void checkSize(std::int16_t numY, std::int16_t numX, const SeriesWords& words)
{
    const long results = long(numY) * long(numX);
    if (results + 1 > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) + " " + words.values + " and " +
                               std::to_string(numX) + " drain depths, " + std::to_string(results) +
                               " results in all: more than the 32,766 results the grid can hold. Enter a "
                               "larger step or a smaller range.");
    if (2 * long(numY) > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) + " " + words.values +
                               ", more than the 16,383 curves the chart can draw. Enter a larger step or a "
                               "smaller range.");
}

std::string atPoint(const SeriesWords& words, float value, float depth)
{
    const std::string unit = value == 1.0f ? words.unitOfOne : words.unit;
    return std::string("At a ") + words.value + " of " + plain(value) + " " + unit +
           " and a drain depth of " + plain(depth) + " ft: ";
}

// The impermeable layer moved to the quarter-foot step nearest the typed depth.
float movedImpermeableLayer(std::int16_t numX, float waterTable)
{
    return toSingle(double(numX - 1) * 0.25 + double(waterTable) + 0.5, [] {
        return std::string("The depth to the impermeable layer is too large to calculate with.");
    });
}

float seriesValue(float start, float step, int k, const SeriesWords& words)
{
    return toSingle(double(start) + double(k) * double(step), [&] {
        return std::string("The ") + words.values + " of the range are too large to calculate with.";
    });
}

float drainDepth(float waterTable, int j)
{
    return toSingle(double(waterTable) + 0.25 * double(j + 1),
                    [] { return std::string("The drain depths are too large to calculate with."); });
}

float difference(float a, float b)
{
    return toSingle(double(a) - double(b),
                    [] { return std::string("The depths are too far apart to calculate with."); });
}

// What the last point leaves: the working variables and the text it would show.
struct LastPoint {
    WorkingVariables variables;
    std::string shown;
};

// Every point of a sweep, series-major. The points are independent of each other, so
// chunks of them run side by side, each on its own copy of the working variables as w
// holds them. `point` computes one point on a copy and returns the text it would show
// (calSpacing's spacing text).
template <typename Point>
LastPoint computePoints(SweepPoints& result, const WorkingVariables& w, float start, float step,
                        float waterTable, const SeriesWords& words, Point&& point)
{
    const int numX = result.numX;
    const std::size_t total = std::size_t(result.numY) * std::size_t(numX);
    result.points.resize(total);

    // Every block holds the same depths.
    std::vector<float> depths;
    for (int j = 0; j < numX; ++j)
        depths.push_back(drainDepth(waterTable, j));

    const std::size_t chunks = chunkCount(total, 2048);
    std::vector<LastPoint> lasts(chunks, LastPoint{w, {}});
    inChunks(total, chunks, [&](std::size_t chunk, std::size_t first, std::size_t last) {
        LastPoint& local = lasts[chunk];
        int block = -1;
        float v = 0;
        std::string valueText;
        for (std::size_t i = first; i < last; ++i) {
            const int k = int(i / std::size_t(numX));
            const std::size_t j = i % std::size_t(numX);
            if (k != block) {
                block = k;
                v = seriesValue(start, step, k, words);
                valueText = NumberText(v);
            }
            try {
                local.shown = point(local.variables, v, valueText, depths[j]);
            } catch (const CalculationError& error) {
                throw CalculationError(atPoint(words, v, depths[j]) + error.what());
            }
            result.points[i] = {v, depths[j], local.variables.Spacing};
        }
    });
    return lasts.back();
}

} // namespace

SweepPoints steadySweepPoints(WorkingVariables& w, const SteadyRangeBoxes& boxes)
{
    const SeriesWords& words = steadyWords;
    w.ImpDepth = readBox(boxes.impDepth, "Depth to Impermeable layer (ft)");
    w.MidDepth = readBox(boxes.midDepth, "Depth to steady state water table (ft)");
    w.HydCon = readBox(boxes.hydCon, "Hydraulic Conductivity (ft/day)");
    const float start = readBox(boxes.from, "Drainage Coefficient (in/day) From");
    const float end = readBox(boxes.to, "Drainage Coefficient (in/day) To");
    const float step = readBox(boxes.step, "Drainage Coefficient (in/day) Step");

    SweepPoints result;
    result.numY = seriesCount(start, end, step, words);
    result.numX = depthCount(w.ImpDepth, w.MidDepth, words);
    checkSize(result.numY, result.numX, words);
    w.ImpDepth = movedImpermeableLayer(result.numX, w.MidDepth);

    // By count rather than by accumulating the counters, so that every sized row is
    // written and none beyond.
    const LastPoint last = computePoints(result, w, start, step, w.MidDepth, words,
                                         [](WorkingVariables& p, float v, const std::string&, float depth) {
                                             p.DCoeff =
                                                 static_cast<float>(double(v) / 12.0); // in/day to ft/day
                                             p.DrainDepth = depth;
                                             p.WtHeight = difference(p.DrainDepth, p.MidDepth);
                                             p.SpacingChange = 20;
                                             p.DrainToImp = difference(p.ImpDepth, p.DrainDepth);
                                             p.Spacing = 100;
                                             iterateSteadySpacing(p);
                                             return std::string();
                                         });
    result.kind = SweepKind::Steady;
    result.lastVariables = last.variables;
    return result;
}

SweepPoints transientSweepPoints(WorkingVariables& w, WaterTableShape shape, const TransientRangeBoxes& boxes)
{
    const SeriesWords& words = transientWords;
    w.TImpDepth = readBox(boxes.impDepth, "Depth to Impermeable layer (ft)");
    w.TIMidDepth = readBox(boxes.startDepth, "Starting depth to mid-drain water table (ft)");
    w.TFMidDepth = readBox(boxes.endDepth, "Ending depth to mid-drain water table (ft)");
    w.HydCon = readBox(boxes.hydCon, "Hydraulic Conductivity (ft/day)");
    w.DrainPor = readBox(boxes.drainPor, "Drainable Porosity");
    const float start = readBox(boxes.from, "Time for Drawdown (days) From");
    const float end = readBox(boxes.to, "Time for Drawdown (days) To");
    const float step = readBox(boxes.step, "Time for Drawdown (days) Step");

    SweepPoints result;
    result.numY = seriesCount(start, end, step, words);
    result.numX = depthCount(w.TImpDepth, w.TFMidDepth, words);
    checkSize(result.numY, result.numX, words);
    w.TImpDepth = movedImpermeableLayer(result.numX, w.TFMidDepth);

    // The time reaches calSpacing as txtTime carries it: v to 7 significant digits.
    const LastPoint last =
        computePoints(result, w, start, step, w.TFMidDepth, words,
                      [shape](WorkingVariables& p, float, const std::string& timeText, float depth) {
                          p.TDrainDepth = depth;
                          p.WtHeight0 = difference(p.TDrainDepth, p.TIMidDepth);
                          p.WtHeight = difference(p.TDrainDepth, p.TFMidDepth);
                          p.DrainToImp = difference(p.TImpDepth, p.TDrainDepth);
                          return calSpacing(p, shape, timeText).text;
                      });
    result.kind = SweepKind::Transient;
    result.timeText = NumberText(result.points.back().value);
    result.spacingText = last.shown;
    result.lastVariables = last.variables;
    return result;
}

void leaveSweep(WorkingVariables& w, const SweepPoints& sweep)
{
    w = sweep.lastVariables;
    // As a stepped loop leaves its counter: one step beyond the last depth.
    if (sweep.kind == SweepKind::Steady)
        w.DrainDepth = drainDepth(w.MidDepth, sweep.numX);
    else
        w.TDrainDepth = drainDepth(w.TFMidDepth, sweep.numX);
}

} // namespace quarnel
