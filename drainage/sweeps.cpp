/*
 * Computes the spacing for a grid of points: each accepted coefficient or time is combined with
 * drain depths a quarter foot apart between the water table and the impermeable layer. Each entry
 * function reads and checks its boxes, counts both directions, checks the size and moves the
 * impermeable layer before computePoints runs a small function for each point. The points work on
 * copies of the working variables, so the caller's w receives only the inputs during the sweep.
 * The state after the last point travels in the result until leaveSweep puts it into w.
 */
#include "drainage/sweeps.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/captions.h"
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
    const char* caption;    // the caption of the series' frame
    const char* waterTable; // the caption of the water-table depth the drain depths start from
};

const std::string kImpDepth = caption::inText(caption::ImpDepth);
const std::string kHydCon = caption::inText(caption::HydCon);
const std::string kSteadyWaterTable = caption::inText(caption::SteadyWaterTable);

// Holds a pointer into kSteadyWaterTable, so that string must be defined above this line, to be
// initialised first, and must stay unchanged.
const SeriesWords steadyWords{"drainage coefficients",         "drainage coefficient",   "in/day", "in/day",
                              "Drainage Coefficient (in/day)", kSteadyWaterTable.c_str()};
const SeriesWords transientWords{
    "times", "time", "days", "day", "Time for Drawdown (days)", TransientRangeCaptions.final};

std::string rangeText(float start, float end, float step)
{
    return "from " + valueText(start) + " to " + valueText(end) + " by " + valueText(step);
}

std::int16_t seriesCount(float start, float end, float step, const SeriesWords& words)
{
    // Tested first because the count divides by the step.
    if (step == 0.0f)
        throw CalculationError(quoted(std::string(words.caption) + " Step") + " is 0: the " + words.values +
                               " from " + valueText(start) + " to " + valueText(end) +
                               " would never end. Enter a step other than 0.");
    // 0.25 to 0.75 by 0.125 gives 0.5/0.125 + 1 = 5 values. When the step does not divide the
    // range, the count goes to the nearest whole number, so the last value can stop short of "To"
    // or pass it: 1 to 2 by 0.6 gives 2.67, thus 3 values ending at 2.2.
    const double count = (double(end) - double(start)) / double(step) + 1.0;
    const double rounded = std::nearbyint(count);
    // Written as a negation so that a NaN count is refused too.
    if (!(rounded >= 1.0))
        throw CalculationError(std::string("The ") + words.values + " " + rangeText(start, end, step) +
                               " hold no value: with a positive step \"To\" must not be less than \"From\", "
                               "with a negative step not greater. Check the range.");
    if (rounded > 32767.0)
        throw CalculationError(std::string("The ") + words.values + " " + rangeText(start, end, step) +
                               " are more than the 32,767 values a sweep can count. Enter a larger step "
                               "or a smaller range.");
    // The limits are tested on nearbyint's value but RoundInt makes the result, so the two must
    // round halves the same way.
    return RoundInt(count);
}

std::int16_t depthCount(float impDepth, float waterTable, const SeriesWords& words)
{
    // The first drain depth lies 0.25 ft below the water table and the last 0.25 ft above the
    // impermeable layer, which together take the 0.5. A layer at 6 ft and a water table at 1 ft
    // give 4.5/0.25 + 1 = 19 depths, from 1.25 to 5.75.
    const double count = (double(impDepth) - double(waterTable) - 0.5) / 0.25 + 1.0;
    const double rounded = std::nearbyint(count);
    const std::string depths = quoted(kImpDepth) + " is " + valueText(impDepth) + " and " +
                               quoted(words.waterTable) + " is " + valueText(waterTable);
    // The 0.375 in the message follows from the rounding: at exactly that distance the count is
    // 0.5, which nearbyint takes to the even 0 in the default rounding mode, while anything more
    // becomes 1.
    if (!(rounded >= 1.0))
        throw CalculationError(
            depths + ": the impermeable layer must lie more than 0.375 ft below the water table, so "
                     "that a drain depth fits between them. Enter a deeper impermeable layer or a "
                     "shallower water table.");
    if (rounded > 32767.0)
        throw CalculationError(depths +
                               ": the drain depths between them, a quarter foot apart, are more than 32,767. "
                               "Check the two depths.");
    return RoundInt(count);
}

// The grid holds numY·numX + 1 rows and the chart 2·numY data columns, all 16-bit.
void checkSize(std::int16_t numY, std::int16_t numX, const SeriesWords& words)
{
    // Multiplied as long: two counts of 32,767 give about 1.07 billion, far beyond 16 bits.
    const long results = long(numY) * long(numX);
    if (results + 1 > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) + " " + words.values + " and " +
                               std::to_string(numX) + " drain depths, " + std::to_string(results) +
                               " results in all: more than the 32,766 results the grid can hold. Enter a "
                               "larger step or a smaller range.");
    // Reached only with a single drain depth, since two depths with this many values already
    // exceed the grid's limit.
    if (2 * long(numY) > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) + " " + words.values +
                               ", more than the 16,383 curves the chart can draw. Enter a larger step or a "
                               "smaller range.");
}

std::string atPoint(const SeriesWords& words, float value, float depth)
{
    // Only a value of exactly 1 takes the singular, as in "1 day".
    const std::string unit = value == 1.0f ? words.unitOfOne : words.unit;
    return std::string("At a ") + words.value + " of " + valueText(value) + " " + unit +
           " and a drain depth of " + valueText(depth) + " ft: ";
}

// The impermeable layer moved to the quarter-foot step nearest the typed depth.
float movedImpermeableLayer(std::int16_t numX, float waterTable)
{
    // The inverse of depthCount, which keeps the deepest drain 0.25 ft above the layer. With the
    // water table at 1 ft, a typed 6.1 gives a count of 19.4, rounded to 19, and the layer moves
    // to 18·0.25 + 1 + 0.5 = 6 ft.
    return toSingle(double(numX - 1) * 0.25 + double(waterTable) + 0.5, [&] {
        return quoted(kImpDepth) + ", moved to the last quarter foot below a water table at " +
               valueText(waterTable) + " ft, is too large to calculate with.";
    });
}

float seriesValue(float start, float step, int k, const SeriesWords& words)
{
    // Each value is computed from the start rather than from its neighbour, so rounding errors do
    // not build up along the series.
    return toSingle(double(start) + double(k) * double(step), [&] {
        return std::string("The ") + words.values + " from " + valueText(start) + " by " + valueText(step) +
               " grow too large to calculate with.";
    });
}

// The series values the rules accept, in order: a coefficient or a time must be above 0.
// The values refused are left out, each with its block of drain depths.
std::vector<float> acceptedValues(float start, float end, float step, std::int16_t count,
                                  const SeriesWords& words)
{
    std::vector<float> values;
    for (int k = 0; k < count; ++k) {
        // From -1 to 2 by 1 counts four values but keeps only 1 and 2. The size of this vector,
        // not the count, therefore sets the number of blocks.
        const float v = seriesValue(start, step, k, words);
        if (v > 0.0f)
            values.push_back(v);
    }
    if (values.empty())
        throw CalculationError(std::string("The ") + words.values + " " + rangeText(start, end, step) +
                               " hold no value above 0: the " + words.value +
                               " must be above 0. Check the range.");
    return values;
}

float drainDepth(float waterTable, int j)
{
    // j counts from 0, so j = 0 is already a quarter foot below the water table. leaveSweep passes
    // numX to get the depth after the last.
    return toSingle(double(waterTable) + 0.25 * double(j + 1), [&] {
        return "The drain depths below a water table at " + valueText(waterTable) +
               " ft are too large to calculate with.";
    });
}

float difference(float a, float b)
{
    // Subtracted in double and rounded once to single.
    return toSingle(double(a) - double(b), [&] {
        return "The depths " + valueText(a) + " and " + valueText(b) +
               " ft are too far apart to calculate with.";
    });
}

// What the last point leaves: the working variables and the text it would show.
struct LastPoint {
    WorkingVariables variables;
    std::string shown;
};

// Every point of a sweep, series-major over the accepted series values. The points are
// independent of each other, so chunks of them run side by side, each on its own copy of
// the working variables as w holds them. `point` computes one point on a copy and returns
// the text it would show (calSpacing's spacing text).
template <typename Point>
LastPoint computePoints(SweepPoints& result, const WorkingVariables& w, const std::vector<float>& values,
                        float waterTable, const SeriesWords& words, Point&& point)
{
    const int numX = result.numX;
    const std::size_t total = std::size_t(result.numY) * std::size_t(numX);
    // Sized before the chunks start, so that each writes to its own elements without a lock. The
    // vector must not grow while they run.
    result.points.resize(total);

    // Every block holds the same depths.
    std::vector<float> depths;
    for (int j = 0; j < numX; ++j)
        depths.push_back(drainDepth(waterTable, j));

    const std::size_t chunks = chunkCount(total, 2048);
    // One slot for each chunk, starting as a copy of w. Both counts are at least 1, so there is
    // work for at least one chunk and the back() below has an element.
    std::vector<LastPoint> lasts(chunks, LastPoint{w, {}});
    inChunks(total, chunks, [&](std::size_t chunk, std::size_t first, std::size_t last) {
        LastPoint& local = lasts[chunk];
        // No block has this number, so a chunk that begins in the middle of a block still loads
        // its value at its first point.
        int block = -1;
        float v = 0;
        std::string shownValue;
        for (std::size_t i = first; i < last; ++i) {
            // With 19 depths, point 40 is block 2 and depth index 2: the third value at the third
            // depth.
            const int k = int(i / std::size_t(numX));
            const std::size_t j = i % std::size_t(numX);
            if (k != block) {
                block = k;
                v = values[std::size_t(k)];
                // Formatted once for the block, as all its depths share the value.
                shownValue = NumberText(v);
            }
            try {
                local.shown = point(local.variables, v, shownValue, depths[j]);
            } catch (const CalculationError& error) {
                // Only here are the value and depth known, so the message from deep in the
                // equations gets them as a prefix.
                throw CalculationError(atPoint(words, v, depths[j]) + error.what());
            }
            // The spacing is taken from the working variables, not from the shown text, so it is
            // not rounded for display.
            result.points[i] = {v, depths[j], local.variables.Spacing};
        }
    });
    // The last chunk ends at the last point of the grid, so the outcome matches a plain loop over
    // all points however the work was divided.
    return lasts.back();
}

} // namespace

// All boxes are read before any is checked, so text that is not a number is reported ahead of a
// value out of range. w keeps what was read even when a later check throws.
SweepPoints steadySweepPoints(WorkingVariables& w, const SteadyRangeBoxes& boxes)
{
    const SeriesWords& words = steadyWords;
    w.ImpDepth = readBox(boxes.impDepth, kImpDepth);
    w.MidDepth = readBox(boxes.midDepth, kSteadyWaterTable);
    w.HydCon = readBox(boxes.hydCon, kHydCon);
    const float start = readBox(boxes.from, "Drainage Coefficient (in/day) From");
    const float end = readBox(boxes.to, "Drainage Coefficient (in/day) To");
    const float step = readBox(boxes.step, "Drainage Coefficient (in/day) Step");
    refuseNegativeDepth(w.ImpDepth, kImpDepth);
    refuseNegativeDepth(w.MidDepth, kSteadyWaterTable);
    refuseNotPositive(w.HydCon, kHydCon, "the hydraulic conductivity",
                      "or no water moves through the soil to the drains");

    SweepPoints result;
    const std::vector<float> values =
        acceptedValues(start, end, step, seriesCount(start, end, step, words), words);
    // Fits in 16 bits because seriesCount has already limited the count to 32,767.
    result.numY = std::int16_t(values.size());
    result.numX = depthCount(w.ImpDepth, w.MidDepth, words);
    // Comes before computePoints, which allocates one element for each result.
    checkSize(result.numY, result.numX, words);
    // Has to precede computePoints, whose chunks copy w: otherwise DrainToImp would be measured to
    // the typed layer.
    w.ImpDepth = movedImpermeableLayer(result.numX, w.MidDepth);

    // By count rather than by accumulating the counters, so that every sized row is
    // written and none beyond.
    const LastPoint last = computePoints(result, w, values, w.MidDepth, words,
                                         [](WorkingVariables& p, float v, const std::string&, float depth) {
                                             p.DCoeff =
                                                 static_cast<float>(double(v) / 12.0); // in/day to ft/day
                                             p.DrainDepth = depth;
                                             p.WtHeight = difference(p.DrainDepth, p.MidDepth);
                                             // Within a chunk the same copy serves one point after
                                             // another. A settled point leaves SpacingChange at 1
                                             // or less, so without this reset the next one would
                                             // make no step and repeat the old spacing. Resetting
                                             // Spacing as well keeps a result independent of where
                                             // the chunk began.
                                             p.SpacingChange = 20;
                                             p.DrainToImp = difference(p.ImpDepth, p.DrainDepth);
                                             p.Spacing = 100;
                                             iterateSteadySpacing(p);
                                             // The steady sweep shows no spacing text.
                                             return std::string();
                                         });
    result.kind = SweepKind::Steady;
    result.lastVariables = last.variables;
    return result;
}

SweepPoints transientSweepPoints(WorkingVariables& w, WaterTableShape shape, const TransientRangeBoxes& boxes)
{
    const SeriesWords& words = transientWords;
    const WaterTableCaptions& captions = TransientRangeCaptions;
    w.TImpDepth = readBox(boxes.impDepth, kImpDepth);
    w.TIMidDepth = readBox(boxes.startDepth, captions.initial);
    w.TFMidDepth = readBox(boxes.endDepth, captions.final);
    w.HydCon = readBox(boxes.hydCon, kHydCon);
    w.DrainPor = readBox(boxes.drainPor, "Drainable Porosity");
    const float start = readBox(boxes.from, "Time for Drawdown (days) From");
    const float end = readBox(boxes.to, "Time for Drawdown (days) To");
    const float step = readBox(boxes.step, "Time for Drawdown (days) Step");
    refuseNegativeDepth(w.TImpDepth, kImpDepth);
    refuseNegativeDepth(w.TIMidDepth, captions.initial);
    refuseNegativeDepth(w.TFMidDepth, captions.final);
    refuseNotPositive(w.HydCon, kHydCon, "the hydraulic conductivity",
                      "or no water moves through the soil to the drains");
    refusePorosityOutOfRange(w.DrainPor, "Drainable Porosity");
    // The drains lie below the ending depth, so only the two depths can describe no drawdown.
    refuseNoDrawdown(w, captions, false);

    SweepPoints result;
    const std::vector<float> values =
        acceptedValues(start, end, step, seriesCount(start, end, step, words), words);
    result.numY = std::int16_t(values.size());
    // The depths start from the ending water table, so each drain lies below the level the water
    // has to fall to.
    result.numX = depthCount(w.TImpDepth, w.TFMidDepth, words);
    checkSize(result.numY, result.numX, words);
    w.TImpDepth = movedImpermeableLayer(result.numX, w.TFMidDepth);

    // The time reaches calSpacing as txtTime carries it: v to 7 significant digits.
    const LastPoint last =
        computePoints(result, w, values, w.TFMidDepth, words,
                      [shape](WorkingVariables& p, float, const std::string& timeText, float depth) {
                          p.TDrainDepth = depth;
                          // Two heights above the same drain: WtHeight0 from the starting depth
                          // and WtHeight from the ending one.
                          p.WtHeight0 = difference(p.TDrainDepth, p.TIMidDepth);
                          p.WtHeight = difference(p.TDrainDepth, p.TFMidDepth);
                          p.DrainToImp = difference(p.TImpDepth, p.TDrainDepth);
                          // A text result is kept from each point, but only the last one of the
                          // grid reaches spacingText.
                          return calSpacing(p, shape, timeText, TransientRangeCaptions).text;
                      });
    result.kind = SweepKind::Transient;
    result.timeText = NumberText(result.points.back().value);
    result.spacingText = last.shown;
    result.lastVariables = last.variables;
    return result;
}

// Call it with the w the sweep was computed from or any other: the whole of w is replaced.
void leaveSweep(WorkingVariables& w, const SweepPoints& sweep)
{
    // Must come first, because the depth below is worked out from the water table just copied in.
    // With 19 depths under a water table at 1 ft the drain depth becomes 1 + 0.25·20 = 6 ft, while
    // the heights and the spacing still belong to the last point at 5.75 ft.
    w = sweep.lastVariables;
    // As a stepped loop leaves its counter: one step beyond the last depth.
    if (sweep.kind == SweepKind::Steady)
        w.DrainDepth = drainDepth(w.MidDepth, sweep.numX);
    else
        w.TDrainDepth = drainDepth(w.TFMidDepth, sweep.numX);
}

} // namespace quarnel
