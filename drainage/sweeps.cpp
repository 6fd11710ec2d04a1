// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/sweeps.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/design_texts.h"
#include "drainage/equivalent_depth.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"
#include "drainage/steady.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

namespace {

// How the messages of one sweep name its series and the water table its depths start from.
struct SeriesWords {
    std::string values;     // "drainage coefficients"
    std::string value;      // "drainage coefficient"
    std::string unit;       // "in/day"
    std::string unitOfOne;  // the unit after a value of 1
    std::string caption;    // the caption of the series' frame
    std::string waterTable; // the caption of the water-table depth the drain depths start from
    std::string impDepth;   // the caption of the impermeable layer's depth
    std::string hydCon;     // the caption of the conductivity
    UnitSystem units = UnitSystem::Us;
};

// The series frame is named as the boxes of its series are: "Drainage Coefficient (in/day)
// From" is the frame's title and the box's label.
std::string seriesCaption(std::string_view fromBox, UnitSystem u)
{
    std::string named = namedIn(input(fromBox), u);
    return named.substr(0, named.rfind(' '));
}

const SeriesWords& steadyWords(UnitSystem units)
{
    const auto words = [](UnitSystem u) {
        const std::string coefficient(unitLabel(Quantity::DrainageCoefficient, u));
        return SeriesWords{"drainage coefficients",
                           "drainage coefficient",
                           coefficient,
                           coefficient,
                           seriesCaption("txtDCLow", u),
                           namedIn(input("txtMidDepth2"), u),
                           namedIn(input("txtImpDepth"), u),
                           namedIn(input("txtHydCon"), u),
                           u};
    };
    static const SeriesWords us = words(UnitSystem::Us);
    static const SeriesWords metric = words(UnitSystem::Metric);
    return units == UnitSystem::Metric ? metric : us;
}

const SeriesWords& transientWords(UnitSystem units)
{
    const auto words = [](UnitSystem u) {
        return SeriesWords{"times",
                           "time",
                           "days",
                           "day",
                           seriesCaption("txtStartTime", u),
                           transientRangeCaptions(u).final,
                           namedIn(input("txtTImpDepth"), u),
                           namedIn(input("txtTHydCon"), u),
                           u};
    };
    static const SeriesWords us = words(UnitSystem::Us);
    static const SeriesWords metric = words(UnitSystem::Metric);
    return units == UnitSystem::Metric ? metric : us;
}

std::string depthText(float depth, UnitSystem units)
{
    return valueText(depth, Quantity::Length, units);
}

std::string depthUnit(UnitSystem units)
{
    return std::string(unitLabel(Quantity::Length, units));
}

std::string rangeText(float start, float end, float step)
{
    return "from " + valueText(start) + " to " + valueText(end) + " by " + valueText(step);
}

std::int16_t seriesCount(float start, float end, float step, const SeriesWords& words)
{
    if (step == 0.0f)
        throw CalculationError(quoted(words.caption + " Step") + " is 0: the " + words.values + " from " +
                               valueText(start) + " to " + valueText(end) +
                               " would never end. Enter a step other than 0.");
    const double count = (double(end) - double(start)) / double(step) + 1.0;
    const double rounded = std::nearbyint(count);
    if (!(rounded >= 1.0))
        throw CalculationError("The " + words.values + " " + rangeText(start, end, step) +
                               " hold no value: with a positive step \"To\" must not be less than \"From\", "
                               "with a negative step not greater. Check the range.");
    if (rounded > 32767.0)
        throw CalculationError("The " + words.values + " " + rangeText(start, end, step) +
                               " are more than the 32,767 values a sweep can count. Enter a larger step "
                               "or a smaller range.");
    return RoundInt(count);
}

// The first drain depth lies one step below the water table and the last one step above the
// impermeable layer, which is then moved to that step.
std::int16_t depthCount(float impDepth, float waterTable, const SeriesWords& words)
{
    const double step = sweepDepthStep(words.units);
    const double count = (double(impDepth) - double(waterTable) - 2.0 * step) / step + 1.0;
    const double rounded = std::nearbyint(count);
    const bool metric = words.units == UnitSystem::Metric;
    const std::string depths = quoted(words.impDepth) + " is " + depthText(impDepth, words.units) + " and " +
                               quoted(words.waterTable) + " is " + depthText(waterTable, words.units);
    if (!(rounded >= 1.0))
        throw CalculationError(depths + ": the impermeable layer must lie more than " +
                               (metric ? "0.15 m" : "0.375 ft") +
                               " below the water table, so "
                               "that a drain depth fits between them. Enter a deeper impermeable layer or a "
                               "shallower water table.");
    if (rounded > 32767.0)
        throw CalculationError(depths + ": the drain depths between them, " +
                               (metric ? "0.1 m" : "a quarter foot") +
                               " apart, are more than 32,767. "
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
    const std::string& unit = value == 1.0f ? words.unitOfOne : words.unit;
    return "At a " + words.value + " of " + valueText(value) + " " + unit + " and a drain depth of " +
           depthText(depth, words.units) + " " + depthUnit(words.units) + ": ";
}

// The impermeable layer moved to the step nearest the typed depth.
float movedImpermeableLayer(std::int16_t numX, float waterTable, const SeriesWords& words)
{
    const double step = sweepDepthStep(words.units);
    return toSingle(double(numX - 1) * step + double(waterTable) + 2.0 * step, [&] {
        return quoted(words.impDepth) + ", moved to the last " +
               (words.units == UnitSystem::Metric ? "tenth of a metre" : "quarter foot") +
               " below a water table at " + depthText(waterTable, words.units) + " " +
               depthUnit(words.units) + ", is too large to calculate with.";
    });
}

float seriesValue(float start, float step, int k, const SeriesWords& words)
{
    return toSingle(double(start) + double(k) * double(step), [&] {
        return "The " + words.values + " from " + valueText(start) + " by " + valueText(step) +
               " grow too large to calculate with.";
    });
}

// The series values of the range, in order; the rules accept a coefficient or a time above
// 0, and the values refused are left out, each with its block of drain depths.
struct SeriesValues {
    std::vector<float> accepted;
    std::vector<std::pair<int, float>> refused; // index in the range, value
    int count = 0;
};

SeriesValues seriesValues(float start, float end, float step, std::int16_t count, const SeriesWords& words)
{
    SeriesValues values;
    values.count = count;
    for (int k = 0; k < count; ++k) {
        const float v = seriesValue(start, step, k, words);
        if (v > 0.0f)
            values.accepted.push_back(v);
        else
            values.refused.emplace_back(k, v);
    }
    if (values.accepted.empty())
        throw CalculationError("The " + words.values + " " + rangeText(start, end, step) +
                               " hold no value above 0: the " + words.value +
                               " must be above 0. Check the range.");
    return values;
}

// Every spacing iteration starts here, ft.
constexpr float StartSpacing = 100;

float drainDepth(float waterTable, int j, UnitSystem units)
{
    return toSingle(double(waterTable) + sweepDepthStep(units) * double(j + 1), [&] {
        return "The drain depths below a water table at " + depthText(waterTable, units) + " " +
               depthUnit(units) + " are too large to calculate with.";
    });
}

float difference(float a, float b, UnitSystem units)
{
    return toSingle(double(a) - double(b), [&] {
        return "The depths " + depthText(a, units) + " and " + depthText(b, units) + " " + depthUnit(units) +
               " are too far apart to calculate with.";
    });
}

// What a point computes: its values and the text it would show.
struct PointResult {
    DesignValues values;
    std::string shown;
};

// What one chunk of points leaves: its last computed point and the points it left out.
struct ChunkResult {
    std::optional<PointResult> last;
    std::vector<LeftOutPoints> leftOut;
};

// Every point of a sweep, series-major over the accepted series values. Each point starts
// from the sweep's inputs alone, so chunks of them run side by side. `block` writes into the
// inputs what a series value gives all its points (from the value and its text NumberText(v)),
// and `point` computes one point from those inputs and its drain depth, returning its values
// and the text it would show (calSpacing's spacing text). Both run inside the point's
// refusal: a point either refuses is left out, and the values refused before are left out
// with their blocks. Every iteration starts from 100 ft, so its first step's equivalent depth
// depends on the depth alone: `drainToImp` gives its d, and `point` is given that depth's
// effdpt2(d, 100 ft) with the sweep's radius, computed once (none where it cannot be, for the
// point to meet the refusal itself). Returns the last computed point's; throws when none was
// computed.
template <typename DrainToImp, typename Block, typename Point>
PointResult computePoints(SweepPoints& result, const DesignValues& inputs, const SeriesValues& values,
                          float waterTable, const SeriesWords& words, DrainToImp&& drainToImp, Block&& block,
                          Point&& point)
{
    const int numX = result.numX;
    const std::size_t total = std::size_t(result.numY) * std::size_t(numX);
    std::vector<SweepPoint> all(total);
    std::vector<std::uint8_t> computed(total, 0);

    // Every block holds the same depths.
    result.depths.clear();
    std::vector<std::optional<float>> firstEqDepths;
    for (int j = 0; j < numX; ++j) {
        result.depths.push_back(drainDepth(waterTable, j, words.units));
        try {
            firstEqDepths.emplace_back(
                effdpt2(drainToImp(inputs, result.depths.back()), StartSpacing, inputs.Radius));
        } catch (const CalculationError&) {
            firstEqDepths.emplace_back();
        }
    }
    const std::vector<float>& depths = result.depths;

    // The range's index of each accepted value, for the places of what is left out.
    std::vector<int> rangeIndex;
    for (int k = 0, r = 0; k < values.count; ++k) {
        if (std::size_t(r) < values.refused.size() && values.refused[std::size_t(r)].first == k)
            ++r;
        else
            rangeIndex.push_back(k);
    }

    const std::size_t chunks = chunkCount(total, 2048);
    std::vector<ChunkResult> done(chunks);
    inChunks(total, chunks, [&](std::size_t chunk, std::size_t first, std::size_t last) {
        ChunkResult& local = done[chunk];
        int current = -1;
        bool ready = false;
        float v = 0;
        DesignValues blockInputs = inputs;
        for (std::size_t i = first; i < last; ++i) {
            const int k = int(i / std::size_t(numX));
            const std::size_t j = i % std::size_t(numX);
            if (k != current) {
                current = k;
                v = values.accepted[std::size_t(k)];
                ready = false;
            }
            try {
                if (!ready) {
                    blockInputs = inputs;
                    block(blockInputs, v, NumberText(v));
                    ready = true;
                }
                local.last = point(blockInputs, depths[j], firstEqDepths[j]);
            } catch (const CalculationError& error) {
                local.leftOut.push_back({atPoint(words, v, depths[j]) + error.what(), 1,
                                         std::int32_t(rangeIndex[std::size_t(k)] * numX + int(j)), false});
                continue;
            }
            all[i] = {v, depths[j], local.last->values.Spacing};
            computed[i] = 1;
        }
    });

    std::optional<PointResult> last;
    result.leftOut.clear();
    for (ChunkResult& chunk : done) {
        if (chunk.last)
            last = std::move(chunk.last);
        for (LeftOutPoints& left : chunk.leftOut)
            result.leftOut.push_back(std::move(left));
    }
    if (!last)
        throw CalculationError(result.leftOut.front().why +
                               " No other point of the range fared better: every one was refused, so "
                               "there is no result.");
    for (const auto& [k, v] : values.refused) {
        const std::string& unit = v == 1.0f ? words.unitOfOne : words.unit;
        result.leftOut.push_back({"The " + words.value + " " + valueText(v) + " " + unit +
                                      " is not above 0: it is left out with its " + std::to_string(numX) +
                                      (numX == 1 ? " drain depth." : " drain depths."),
                                  numX, std::int32_t(k * numX), true});
    }
    std::stable_sort(result.leftOut.begin(), result.leftOut.end(),
                     [](const LeftOutPoints& a, const LeftOutPoints& b) { return a.place < b.place; });

    result.total = std::int64_t(values.count) * numX;
    result.points.clear();
    result.places.clear();
    const bool gaps = std::find(computed.begin(), computed.end(), 0) != computed.end();
    result.points.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        if (!computed[i])
            continue;
        result.points.push_back(all[i]);
        if (gaps)
            result.places.push_back(std::int32_t(i));
    }
    return *last;
}

} // namespace

std::string sweepPointText(SweepKind kind, UnitSystem units, float value, float depth)
{
    return atPoint(kind == SweepKind::Steady ? steadyWords(units) : transientWords(units), value, depth);
}

std::int64_t leftOutCount(const std::vector<LeftOutPoints>& leftOut)
{
    std::int64_t count = 0;
    for (const LeftOutPoints& left : leftOut)
        count += left.count;
    return count;
}

std::string leftOutText(const std::vector<LeftOutPoints>& leftOut, std::int64_t total, std::size_t listed)
{
    const std::int64_t count = leftOutCount(leftOut);
    if (count == 0)
        return {};
    std::string text = groupedText(double(count), 0) + " of " + groupedText(double(total), 0) +
                       (count == 1 ? " point was" : " points were") +
                       " left out, each with its row, and the others computed:";
    const std::size_t shown = std::min(listed, leftOut.size());
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + leftOut[i].why;
    if (leftOut.size() > shown) {
        const std::int64_t more =
            count - leftOutCount({leftOut.begin(), leftOut.begin() + std::ptrdiff_t(shown)});
        text += "\n…and " + groupedText(double(more), 0) + (more == 1 ? " more point." : " more points.");
    }
    return text;
}

double sweepDepthStep(UnitSystem units)
{
    return units == UnitSystem::Metric ? toUs(Quantity::Length, 0.1) : 0.25;
}

SweepPoints steadySweepPoints(const SteadyRangeBoxes& boxes)
{
    const UnitSystem units = boxes.units;
    const SeriesWords& words = steadyWords(units);
    const BoxValue impDepth = readBox(boxes.impDepth, words.impDepth, Quantity::Length, units);
    const BoxValue midDepth = readBox(boxes.midDepth, words.waterTable, Quantity::Length, units);
    const BoxValue hydCon = readBox(boxes.hydCon, words.hydCon, Quantity::Conductivity, units);
    DesignValues w;
    w.ImpDepth = impDepth.stored;
    w.MidDepth = midDepth.stored;
    w.HydCon = hydCon.stored;
    // The series stays in the boxes' units; each point converts its value.
    const float start = readBox(boxes.from, words.caption + " From");
    const float end = readBox(boxes.to, words.caption + " To");
    const float step = readBox(boxes.step, words.caption + " Step");
    refuseOutsideLimits(input("txtImpDepth"), impDepth, units);
    refuseOutsideLimits(input("txtMidDepth2"), midDepth, units);
    refuseOutsideLimits(input("txtHydCon"), hydCon, units);
    if (boxes.twoLayers) {
        const InputRow& row = input("txtKBelow");
        const BoxValue below = readBox(boxes.hydConBelow, namedIn(row, units), Quantity::Conductivity, units);
        refuseOutsideLimits(row, below, units);
        w.HydConBelow = below.stored;
    }
    const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Steady, units);
    w.Radius = radius.radius;

    SweepPoints result;
    const SeriesValues values = seriesValues(start, end, step, seriesCount(start, end, step, words), words);
    result.numY = std::int16_t(values.accepted.size());
    result.numX = depthCount(w.ImpDepth, w.MidDepth, words);
    checkSize(result.numY, result.numX, words);
    w.ImpDepth = movedImpermeableLayer(result.numX, w.MidDepth, words);
    result.impDepth = w.ImpDepth;

    // By count rather than by accumulating the counters, so that every sized row is
    // written and none beyond.
    const PointResult last = computePoints(
        result, w, values, w.MidDepth, words,
        [units](const DesignValues& p, float depth) { return difference(p.ImpDepth, depth, units); },
        [units](DesignValues& p, float v, const std::string&) {
            // in/day (mm/day converted to in/day in double) to ft/day, rounded once
            p.DCoeffFtPerDay =
                static_cast<float>(toUs(Quantity::DrainageCoefficient, units, double(v)) / 12.0);
        },
        [units, radius](const DesignValues& inputs, float depth, std::optional<float> firstEqDepth) {
            PointResult point{inputs, {}};
            DesignValues& p = point.values;
            p.DrainDepth = depth;
            p.WtHeight = difference(p.DrainDepth, p.MidDepth, units);
            p.SpacingChange = 20;
            p.DrainToImp = difference(p.ImpDepth, p.DrainDepth, units);
            refuseRadiusOutsideProfile(radius, p.DrainDepth, p.DrainToImp, InputTab::Steady, units);
            p.Spacing = StartSpacing;
            if (firstEqDepth)
                iterateSteadySpacing(p, units, *firstEqDepth);
            else
                iterateSteadySpacing(p, units);
            return point;
        });
    result.kind = SweepKind::Steady;
    result.lastValues = last.values;
    result.units = units;
    return result;
}

SweepPoints transientSweepPoints(WaterTableShape shape, const TransientRangeBoxes& boxes)
{
    const UnitSystem units = boxes.units;
    const SeriesWords& words = transientWords(units);
    const WaterTableCaptions& captions = transientRangeCaptions(units);
    const BoxValue impDepth = readBox(boxes.impDepth, words.impDepth, Quantity::Length, units);
    const BoxValue startDepth = readBox(boxes.startDepth, captions.initial, Quantity::Length, units);
    const BoxValue endDepth = readBox(boxes.endDepth, captions.final, Quantity::Length, units);
    const BoxValue hydCon = readBox(boxes.hydCon, words.hydCon, Quantity::Conductivity, units);
    DesignValues w;
    w.TImpDepth = impDepth.stored;
    w.TIMidDepth = startDepth.stored;
    w.TFMidDepth = endDepth.stored;
    w.HydCon = hydCon.stored;
    const BoxValue drainPor =
        readBox(boxes.drainPor, namedIn(input("txtTDrainPor"), units), Quantity::Porosity, units);
    w.DrainPor = drainPor.stored;
    const float start = readBox(boxes.from, words.caption + " From");
    const float end = readBox(boxes.to, words.caption + " To");
    const float step = readBox(boxes.step, words.caption + " Step");
    refuseOutsideLimits(input("txtTImpDepth"), impDepth, units);
    refuseOutsideLimits(input("txtDStart"), startDepth, units);
    refuseOutsideLimits(input("txtDEnd"), endDepth, units);
    refuseOutsideLimits(input("txtTHydCon"), hydCon, units);
    refuseOutsideLimits(input("txtTDrainPor"), drainPor, units);
    const DrainRadiusValue radius = readDrainRadius(boxes.radius, InputTab::Transient, units);
    w.Radius = radius.radius;
    // The drains lie below the ending depth, so only the two depths can describe no drawdown.
    refuseNoDrawdown(w, captions, false, units);

    SweepPoints result;
    const SeriesValues values = seriesValues(start, end, step, seriesCount(start, end, step, words), words);
    result.numY = std::int16_t(values.accepted.size());
    result.numX = depthCount(w.TImpDepth, w.TFMidDepth, words);
    checkSize(result.numY, result.numX, words);
    w.TImpDepth = movedImpermeableLayer(result.numX, w.TFMidDepth, words);
    result.impDepth = w.TImpDepth;

    // The time reaches calSpacing as txtTime carries it: v to 7 significant digits, read once
    // for all the depths of v.
    const PointResult last = computePoints(
        result, w, values, w.TFMidDepth, words,
        [units](const DesignValues& p, float depth) { return difference(p.TImpDepth, depth, units); },
        [units](DesignValues& p, float, const std::string& timeText) {
            p.DrainTime = calSpacingTime(timeText, units);
        },
        [shape, units, radius, &captions](const DesignValues& inputs, float depth,
                                          std::optional<float> firstEqDepth) {
            DesignValues p = inputs;
            p.TDrainDepth = depth;
            p.WtHeight0 = difference(p.TDrainDepth, p.TIMidDepth, units);
            p.WtHeight = difference(p.TDrainDepth, p.TFMidDepth, units);
            p.DrainToImp = difference(p.TImpDepth, p.TDrainDepth, units);
            refuseRadiusOutsideProfile(radius, p.TDrainDepth, p.DrainToImp, InputTab::Transient, units);
            CalSpacingResult spacing = calSpacingAtTime(p, shape, captions, units, firstEqDepth);
            return PointResult{spacing.values, std::move(spacing.text)};
        });
    result.kind = SweepKind::Transient;
    result.timeText = NumberText(result.points.back().value);
    result.spacingText = last.shown;
    result.lastValues = last.values;
    result.units = units;
    return result;
}

} // namespace quarnel
