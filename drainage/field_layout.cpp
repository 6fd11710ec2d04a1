// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/field_layout.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/inputs.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

// Turns ft × ft into acres: a field of 1320 by 1320 ft is 1,742,400 / 43,560 = 40 acres.
constexpr double SquareFeetPerAcre = 43560;

// Quotes the caption exactly as LayoutCaptions holds it, and never returns, so code after a failed
// check can rely on the input being in range.
[[noreturn]] void refuse(std::string_view caption, const std::string& value, const std::string& reason)
{
    throw CalculationError(quoted(caption) + " is " + value + ": " + reason);
}

std::string percent(double grade)
{
    return inputText(grade) + " %";
}

// A width, length or spacing: above 0 and at most MaxFieldLength.
void checkLength(double feet, std::string_view caption, const char* what, UnitSystem units)
{
    const std::string shown = inputText(feet, Quantity::Length, units);
    // Negated comparisons make NaN fail here, and the upper bound below stops infinity.
    if (!(feet > 0))
        refuse(caption, shown, std::string("enter ") + what + " above 0.");
    if (!(feet <= MaxFieldLength))
        refuse(caption, shown,
               std::string("longer than any field. Enter ") + what + " of at most " +
                   inputWithUnit(MaxFieldLength, Quantity::Length, units) + ".");
}

// Shared by the lateral and main grades; `pipe` is a plural-sounding subject such as "laterals" or
// "main" that goes into the message.
void checkGrade(double grade, std::string_view caption, const char* pipe)
{
    if (!(grade > 0))
        refuse(caption, inputText(grade),
               std::string("the ") + pipe + " must fall towards the outlet. Enter a grade above 0.");
    if (!(grade <= MaxGrade))
        refuse(caption, inputText(grade), "enter a grade of at most " + percent(MaxGrade) + ".");
    // A grade above 0 can still become 0 once divided by 100 to a slope, if it is near the
    // smallest double, and a slope of 0 would carry no flow.
    if (!(grade / 100 > 0))
        refuse(caption, inputText(grade), "too small to calculate with. Enter a larger grade.");
}

std::string sizeText(double inches, UnitSystem units)
{
    return pipeSizeText(inches, units);
}

std::string velocityText(double feetPerSecond, UnitSystem units)
{
    return resultWithUnit(feetPerSecond, Quantity::Velocity, units, 4);
}

std::string flowText(double flow, UnitSystem units)
{
    return resultWithUnit(flow, Quantity::Flow, units, 4);
}

// The standard sizes a layout may use on one grade, from the smallest size up, with their
// n, capacity and velocity computed once.
struct SizeOnGrade {
    double size;
    double n;
    double capacity;
    double velocity;
};

// Keeps the order of StandardPipeSizes, which carrying() relies on to return the smallest size
// that fits. The table depends only on the grade and the inputs, so one serves every reach of the
// main.
std::vector<SizeOnGrade> sizesOnGrade(const FieldLayoutInputs& in, double grade)
{
    std::vector<SizeOnGrade> sizes;
    for (double size : StandardPipeSizes) {
        if (size < in.smallestSize)
            continue;
        // The roughness is looked up for each size because a material's n may differ between
        // sizes; capacity and velocity then use the same n.
        const double n = pipeRoughness(in.material, size, in.roughness);
        sizes.push_back({size, n, fullPipeCapacity(size, n, grade), fullPipeVelocity(size, n, grade)});
    }
    return sizes;
}

// The first size from `from` on whose capacity carries the flow; sizes.size() when none does.
std::size_t carrying(const std::vector<SizeOnGrade>& sizes, double flow, std::size_t from)
{
    // A capacity equal to the flow is enough. Callers must compare the result with sizes.size()
    // before using it as an index.
    for (std::size_t k = from; k < sizes.size(); ++k)
        if (sizes[k].capacity >= flow)
            return k;
    return sizes.size();
}

// Copies the chosen size into a lateral or a reach and derives its checks. The caller must have
// set pipe.flow first, since the share is taken from it.
void fill(LayoutPipe& pipe, const SizeOnGrade& s, const FieldLayoutInputs& in)
{
    pipe.size = s.size;
    pipe.n = s.n;
    pipe.capacity = s.capacity;
    pipe.velocity = s.velocity;
    // At most 1 here, because callers pass a size whose capacity carries the flow: 0.39 of 0.4
    // ft³/s gives 0.975.
    pipe.share = pipe.flow / s.capacity;
    pipe.minVelocity = in.sediment ? MinVelocityWithSediment : MinVelocity;
    // Left empty for protected drains, which turns off the check against a maximum below.
    if (!in.protectedDrains)
        pipe.maxVelocity = maxVelocity(in.texture);
    // A velocity exactly on a limit gives no warning. The minimum is tested first, so a pipe
    // carries at most one warning.
    if (pipe.velocity < pipe.minVelocity)
        pipe.warning = VelocityWarning::BelowMinimum;
    else if (pipe.maxVelocity && pipe.velocity > *pipe.maxVelocity)
        pipe.warning = VelocityWarning::AboveMaximum;
}

// Explains a failed search by the diameter the flow would need. That diameter is worked out with
// the n of the largest standard size, and the message states this n so the figure can be
// reproduced.
std::string noSizeCarries(const std::string& pipe, double flow, double area, double grade,
                          const FieldLayoutInputs& in, const char* advice)
{
    const UnitSystem u = in.units;
    const double largest = StandardPipeSizes.back();
    const double n = pipeRoughness(in.material, largest, in.roughness);
    return "No standard pipe up to " + sizeText(largest, u) + " carries the flow of " + pipe + " (" +
           flowText(flow, u) + " from " + resultWithUnit(area, Quantity::Area, u, 4) + ") on a grade of " +
           percent(grade) + ": it needs " +
           resultWithUnit(requiredDiameter(flow, n, grade), Quantity::PipeDiameter, u) +
           " inside diameter (n " + inputText(n) + "). " + advice;
}

// Words one warning, either for the laterals or for a run of reaches. The layout must already hold
// its sized pipes, and the run's last reach must be final.
std::string warningText(const LayoutWarning& w, const FieldLayout& layout, const FieldLayoutInputs& in)
{
    const UnitSystem u = in.units;
    std::string subject;
    double lowest = 0;
    double highest = 0;
    double smallSize = 0;
    double largeSize = 0;
    // Stands for the whole run when the limits are quoted: fill() sets them from the inputs alone,
    // so they are equal in every reach.
    const LayoutPipe* first = nullptr;
    if (w.laterals) {
        first = &layout.laterals;
        lowest = highest = first->velocity;
        smallSize = largeSize = first->size;
        subject = "The laterals";
    } else {
        // Reach numbers start at 1 and the vector's index at 0, hence the subtraction.
        first = &layout.reaches[static_cast<std::size_t>(w.firstReach - 1)];
        lowest = highest = first->velocity;
        smallSize = largeSize = first->size;
        // Collects the extremes over the run, so that one sentence can give a range of sizes and
        // speeds where the reaches differ.
        for (int k = w.firstReach; k <= w.lastReach; ++k) {
            const MainReach& r = layout.reaches[static_cast<std::size_t>(k - 1)];
            lowest = std::min(lowest, r.velocity);
            highest = std::max(highest, r.velocity);
            smallSize = std::min(smallSize, r.size);
            largeSize = std::max(largeSize, r.size);
        }
        subject = w.firstReach == w.lastReach ? "Reach " + std::to_string(w.firstReach) + " of the main"
                                              : "Reaches " + std::to_string(w.firstReach) + " to " +
                                                    std::to_string(w.lastReach) + " of the main";
    }
    // Only a single main reach takes the singular; the laterals are always worded as a plural.
    const bool one = !w.laterals && w.firstReach == w.lastReach;
    const std::string sizes = smallSize == largeSize
                                  ? sizeText(smallSize, u)
                                  : sizeText(smallSize, u) + " to " + sizeText(largeSize, u);
    // In a range the unit follows the second speed only.
    const std::string speeds =
        lowest == highest ? velocityText(lowest, u)
                          : resultText(lowest, Quantity::Velocity, u, 4) + " to " + velocityText(highest, u);
    const std::string run = one ? " runs at " : " run at ";
    const char* const it = one ? "it" : "them";
    const char* const pipe = w.laterals ? "the laterals" : "the main";
    if (w.kind == VelocityWarning::BelowMinimum)
        return subject + " (" + sizes + ")" + run + speeds + " full, below the minimum of " +
               velocityText(first->minVelocity, u) +
               (in.sediment ? ", at which fine sand and silt settle in "
                            : ", at which sediment settles in ") +
               it + ": lay " + pipe + " on a steeper grade.";
    // Reached only for AboveMaximum, which fill() sets only when maxVelocity holds a value, so the
    // dereference below is valid.
    return subject + " (" + sizes + ")" + run + speeds + " full, above the " +
           velocityText(*first->maxVelocity, u) + " that " + std::string(soilTextureName(in.texture)) +
           " allows a drain without an envelope or filter: protect " + it +
           " with an envelope or filter, or lay " + pipe + " on a flatter grade.";
}

// Puts the laterals' warning first, then merges neighbouring reaches with the same warning, so a
// long main doesn't produce one message per reach.
std::vector<LayoutWarning> warningsOf(const FieldLayout& layout, const FieldLayoutInputs& in)
{
    std::vector<LayoutWarning> warnings;
    if (layout.laterals.warning != VelocityWarning::None)
        warnings.push_back({layout.laterals.warning, true, 0, 0, {}});
    const int reaches = static_cast<int>(layout.reaches.size());
    for (int k = 1; k <= reaches; ++k) {
        const VelocityWarning kind = layout.reaches[static_cast<std::size_t>(k - 1)].warning;
        if (kind == VelocityWarning::None)
            continue;
        // Extends the last run only if it belongs to the main, is of the same kind and ends at the
        // reach just above. With reaches 1 to 3 and 5 too slow and 4 fine, the result is two runs,
        // 1 to 3 and 5 to 5.
        if (!warnings.empty() && !warnings.back().laterals && warnings.back().kind == kind &&
            warnings.back().lastReach == k - 1)
            warnings.back().lastReach = k;
        else
            warnings.push_back({kind, false, k, k, {}});
    }
    // Texts wait until all runs are complete, because they quote the last reach and the extremes
    // of the run.
    for (LayoutWarning& w : warnings)
        w.text = warningText(w, layout, in);
    return warnings;
}

} // namespace

// fmod is exact, so the remainder decides a half without rounding: twice it (exact too)
// against the spacing.
int lateralRows(double width, double spacing)
{
    // For 250 ft at 80 ft the remainder is 10 and the result is 3 rows. For 1000 ft it is 40,
    // exactly half, so the count stays at 12 and the last row lies at 920 ft, 80 ft above the
    // lower edge.
    const double remainder = std::fmod(width, spacing);
    // The quotient should be whole, but the subtraction and division can leave it slightly off;
    // rounding keeps the cast to int from dropping a row.
    const double whole = std::round((width - remainder) / spacing);
    int rows = std::max(1, static_cast<int>(whole) + (2 * remainder > spacing ? 1 : 0));
    // A width converted from metric can lie a hair over a half while the last row's station,
    // computed as the reaches compute it, lands on the lower edge: that row is one too many.
    while (rows > 1 && !((rows - 0.5) * spacing < width))
        --rows;
    return rows;
}

// Each input is checked alone before it is compared with another, and the first failure is the one
// reported. lateralRows() and the sizing below count on these bounds.
void checkFieldLayoutInputs(const FieldLayoutInputs& in)
{
    const UnitSystem u = in.units;
    const LayoutCaptions& c = layoutCaptions(u);
    checkLength(in.width, c.width, "a width", u);
    checkLength(in.length, c.length, "a length", u);
    checkLength(in.spacing, c.spacing, "a spacing", u);
    // Together with the greatest width, this limits a layout to 100,000 rows, which fits an int.
    if (!(in.spacing >= MinLayoutSpacing))
        refuse(c.spacing, inputText(in.spacing, Quantity::Length, u),
               "closer than any drain layout. Enter a spacing of at least " +
                   inputWithUnit(MinLayoutSpacing, Quantity::Length, u) + ".");
    // With at least one spacing of width, the first row, half a spacing in, always leaves a last
    // reach longer than 0.
    if (!(in.width >= in.spacing))
        refuse(c.width, inputText(in.width, Quantity::Length, u),
               "the field is narrower than one drain spacing (" +
                   inputWithUnit(in.spacing, Quantity::Length, u) +
                   "), the strip of a single lateral. Enter a width of at least the spacing.");
    checkGrade(in.lateralGrade, c.lateralGrade, "laterals");
    checkGrade(in.mainGrade, c.mainGrade, "main");
    const std::string coefficient = inputText(in.dCoeff, Quantity::DrainageCoefficient, u);
    if (!(in.dCoeff > 0))
        refuse(c.dCoeff, coefficient, "enter a drainage coefficient above 0.");
    if (!(in.dCoeff <= MaxLayoutCoefficient))
        refuse(c.dCoeff, coefficient,
               "more than any drains are designed to remove. Enter a drainage coefficient of at most " +
                   inputWithUnit(MaxLayoutCoefficient, Quantity::DrainageCoefficient, u) + ".");
    if (in.roughness && !(*in.roughness >= MinRoughness && *in.roughness <= MaxRoughness))
        refuse(c.roughness, inputText(*in.roughness),
               "enter a roughness from " + inputText(MinRoughness) + " to " + inputText(MaxRoughness) +
                   " (0.015 for corrugated plastic pipe).");
    // Exact comparison works because 3 and 4 are whole inches, without rounding in a double. The
    // size is held in inches even for metric users, whose message offers the millimetre names.
    if (in.smallestSize != 3 && in.smallestSize != 4)
        refuse(c.smallestSize, inputText(in.smallestSize, Quantity::PipeDiameter, u),
               u == UnitSystem::Metric ? "choose 76 or 102." : "choose 3 or 4.");
}

// Sizes the laterals first, since the reaches take their area from the lateral length, then walks
// down the main from the top row to the outlet. Totals and warnings come last because they read
// the finished reaches.
FieldLayout layOutField(const FieldLayoutInputs& in)
{
    checkFieldLayoutInputs(in);
    const int rows = lateralRows(in.width, in.spacing);
    const int perRow = in.pattern == LayoutPattern::Middle ? 2 : 1;

    FieldLayout layout;
    layout.pattern = in.pattern;
    // The whole field, which can differ from drainedArea: 3 rows at 80 ft drain a strip of 240 ft
    // in a field 250 ft wide.
    layout.fieldArea = in.width * in.length / SquareFeetPerAcre;

    LayoutLaterals& laterals = layout.laterals;
    laterals.rows = rows;
    laterals.count = rows * perRow;
    // A main through the middle halves each lateral, while the row's total length stays the same.
    laterals.length = in.length / perRow;
    laterals.totalLength = laterals.count * laterals.length;
    // A lateral drains a strip one spacing wide: 1320 ft at 80 ft is about 2.42 acres, or 1.21
    // acres for each half with the main in the middle.
    laterals.area = laterals.length * in.spacing / SquareFeetPerAcre;
    laterals.flow = designFlow(in.dCoeff, laterals.area);
    const std::vector<SizeOnGrade> lateralSizes = sizesOnGrade(in, in.lateralGrade);
    const std::size_t lateralSize = carrying(lateralSizes, laterals.flow, 0);
    // Only the edge pattern is offered the move to the middle, since the middle pattern has
    // already halved the laterals.
    if (lateralSize == lateralSizes.size())
        throw CalculationError(noSizeCarries("a lateral", laterals.flow, laterals.area, in.lateralGrade, in,
                                             in.pattern == LayoutPattern::Edge
                                                 ? "Lay the laterals on a steeper grade, or put the main "
                                                   "through the middle to halve their length."
                                                 : "Lay the laterals on a steeper grade."));
    fill(laterals, lateralSizes[lateralSize], in);

    // The main needs its own table because its grade differs from the laterals', though the
    // material and smallest size are shared.
    const std::vector<SizeOnGrade> mainSizes = sizesOnGrade(in, in.mainGrade);
    layout.reaches.reserve(static_cast<std::size_t>(rows));
    std::size_t size = 0;
    for (int k = 1; k <= rows; ++k) {
        MainReach reach;
        reach.fromLateral = k;
        if (k < rows)
            reach.toLateral = k + 1;
        // For 250 ft at 80 ft the rows lie at 40, 120 and 200 ft, so the reaches are 80, 80 and 50
        // ft long, the last ending at the field's edge.
        reach.stationFrom = (k - 0.5) * in.spacing;
        reach.stationTo = k < rows ? (k + 0.5) * in.spacing : in.width;
        reach.length = k < rows ? in.spacing : in.width - reach.stationFrom;
        // Computed afresh from k rather than added up reach by reach, so rounding errors don't
        // build up along the main.
        reach.area = static_cast<double>(k) * perRow * laterals.length * in.spacing / SquareFeetPerAcre;
        reach.flow = designFlow(in.dCoeff, reach.area);
        // The search starts at the size above: a running maximum, so no reach is smaller than the one above.
        size = carrying(mainSizes, reach.flow, size);
        // Must come before the index into mainSizes below, as the search returns one past the end
        // on failure.
        if (size == mainSizes.size())
            throw CalculationError(noSizeCarries("reach " + std::to_string(k) + " of the main", reach.flow,
                                                 reach.area, in.mainGrade, in,
                                                 "Lay the main on a steeper grade, or split the field "
                                                 "between parallel mains."));
        fill(reach, mainSizes[size], in);
        layout.reaches.push_back(std::move(reach));
    }
    // The last reach carries every row, so its area is the drained total. There is always a last
    // reach because lateralRows() returns at least 1.
    layout.drainedArea = layout.reaches.back().area;

    // The feet of each size as one product (the full reaches) and the last reach, not a long sum.
    int fullReaches = 0;
    for (std::size_t k = 0; k < layout.reaches.size(); ++k) {
        const MainReach& reach = layout.reaches[k];
        const bool last = k + 1 == layout.reaches.size();
        if (!last)
            ++fullReaches;
        // Sizes never decrease down the main, so each size forms one unbroken run and gets one
        // entry.
        const bool sizeEnds = last || layout.reaches[k + 1].size != reach.size;
        if (!sizeEnds)
            continue;
        // With reaches of 80, 80 and 50 ft in sizes 4, 4 and 5, this gives 160 ft of 4 in and then
        // 0 + 50 ft of 5 in.
        double feet = fullReaches * in.spacing;
        if (last)
            feet += reach.length;
        layout.mainBySize.push_back({reach.size, feet});
        fullReaches = 0;
    }
    for (const MainLength& m : layout.mainBySize)
        layout.mainLength += m.length;
    layout.warnings = warningsOf(layout, in);
    return layout;
}

} // namespace quarnel
