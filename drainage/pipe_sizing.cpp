// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/pipe_sizing.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/input_ranges.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"
#include "drainage/words.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace quarnel {

namespace {

// Sizes a drain pipe from typed texts or from numbers. readPipeBoxes converts the texts to US
// units and checkInputs refuses values out of range; sizePipe then turns coefficient and area into
// a design flow and compares it with the full-flow capacity of standard sizes. The arithmetic
// stays in US units, and the unit system matters for reading boxes, wording messages and testing
// that shown values are finite. The Manning helpers do not check diameter or n themselves, so
// callers check first. The chart uses the same helpers, so its curves follow the same equation as
// the sizing.
constexpr double SquareFeetPerAcre = 43560;
constexpr double SecondsPerDay = 86400;
constexpr double ManningConstant = 1.486; // US units
// The standard sizes ascend, so the chart loop can stop at the first size above this one; 12 in
// itself is still drawn.
constexpr double LargestChartedSize = 12;
constexpr int ChartPoints = 20; // 0.05 % apart

// `shown` is the value with its unit, as the user gave it.
void requirePositive(double value, const std::string& shown, const char* what, const char* enter)
{
    // Written as !(value > 0) and not value <= 0, so that NaN is refused as well. Infinity passes
    // and is left to the later checks.
    if (!(value > 0))
        throw CalculationError(std::string("The ") + what + " is " + shown + ": enter " + enter +
                               " above 0.");
}

// The value must already be in US units; only the text for the message is put into the user's
// units.
void requirePositive(double usValue, Quantity quantity, UnitSystem units, const char* what, const char* enter)
{
    requirePositive(usValue, inputWithUnit(usValue, quantity, units), what, enter);
}

std::string percent(double grade)
{
    return inputText(grade) + " %";
}

void requireRoughness(double n)
{
    // Zero, negative and NaN get their own message with a typical n; the range checks below then
    // deal with positive values.
    if (!(n > 0))
        throw CalculationError("Manning's n is " + inputText(n) +
                               ": enter a roughness above 0 (0.015 for corrugated plastic pipe).");
    // n has no unit, so the shown value carries no quantity, and the US caption and unit system
    // serve metric users too.
    const ShownValue plain{};
    refuseBelow(n, ranges::MinRoughness,
                {"Manning's n", input("txtRoughness").caption.us, plain, "no drain pipe is smoother"},
                UnitSystem::Us);
    refuseAbove(n, ranges::MaxRoughness,
                {"Manning's n", input("txtRoughness").caption.us, plain, "no drain pipe is rougher"},
                UnitSystem::Us);
}

// The lateral's length and the spacing that give the area, each within its range.
void checkLateral(double length, double spacing, UnitSystem units)
{
    const ShownValue feet{Quantity::Length};
    refuseAbove(
        length, ranges::MaxLength,
        {"The lateral length of", namedIn(input("txtLateralLength"), units), feet, "longer than any field"},
        units);
    refuseBelow(spacing, ranges::MinSpacing,
                {"The drain spacing of", namedIn(input("txtPipeSpacing"), units), feet,
                 "drains closer than that are no drain layout"},
                units);
    refuseAbove(
        spacing, ranges::MaxLength,
        {"The drain spacing of", namedIn(input("txtPipeSpacing"), units), feet, "wider than any field"},
        units);
}

// Metric sizes are listed as whole millimetres, such as 76 for 3 in (76.2 mm), which
// standardSizeOfMillimetres accepts. A size copied from the message into the box therefore reads
// back.
std::string standardSizesText(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    std::string text;
    for (std::size_t i = 0; i < StandardPipeSizes.size(); ++i)
        text += (i == 0                              ? ""
                 : i + 1 == StandardPipeSizes.size() ? " or "
                                                     : ", ") +
                (metric ? inputText(std::round(StandardPipeSizes[i] * MillimetresPerInch))
                        : inputText(StandardPipeSizes[i]));
    return text + (metric ? " mm" : " in");
}

// Exact equality is enough because the standard sizes are whole inches, which a double holds
// exactly, and a metric size arrives as the table's own value.
bool isStandardSize(double size)
{
    for (double standard : StandardPipeSizes)
        if (size == standard)
            return true;
    return false;
}

// The grade as a slope in ft/ft; a grade so small that the slope is 0 cannot be calculated with.
double slope(double gradePercent)
{
    // A tiny grade such as 5e-324 % is above 0 and passes checkInputs, but underflows to 0 when
    // divided by 100. Without the test below, requiredDiameter would divide by 0.
    const double s = gradePercent / 100;
    if (!(s > 0))
        throw CalculationError("The grade " + inputText(gradePercent) +
                               " % is too small to calculate with: enter a grade above 0.");
    return s;
}

// Takes inches and gives square feet: 12 in becomes d = 1 ft and an area of π/4, about 0.785 ft².
double pipeArea(double diameter)
{
    const double d = diameter / 12;
    return std::numbers::pi * d * d / 4;
}

// Throws at the first bad input, so the order here decides which message appears. Inputs that come
// from boxes pass through twice, at the end of readPipeBoxes and at the start of sizePipe, because
// sizePipe also accepts numbers that never were boxes.
void checkInputs(const PipeInputs& inputs)
{
    const UnitSystem units = inputs.units;
    requirePositive(inputs.dCoeff, Quantity::DrainageCoefficient, units, "drainage coefficient",
                    "a drainage coefficient");
    refuseAbove(inputs.dCoeff, ranges::MaxDrainageCoefficient,
                {"The drainage coefficient of",
                 namedIn(input("txtPipeDCoeff"), units),
                 {Quantity::DrainageCoefficient},
                 "three times the most the coefficient guide recommends"},
                units);
    requirePositive(inputs.area, Quantity::Area, units, "area draining to the pipe", "an area");
    // requirePositive lets infinity through, so it is refused here before the area goes into any
    // range message.
    if (!std::isfinite(inputs.area))
        throw CalculationError("The area draining to the pipe is too large to calculate with.");
    // When the area came from a length and a spacing, a refusal has to name those two boxes and
    // not the area box. Each can be within its range while the product is not: 100,000 ft by
    // 100,000 ft is about 229,568 acres, above the 100,000 acre limit. The area is used as held
    // and not recomputed, so whoever fills PipeInputs must keep the three in step.
    if (inputs.lateralLength && inputs.spacing) {
        checkLateral(*inputs.lateralLength, *inputs.spacing, units);
        if (inputs.area > ranges::MaxArea)
            throw CalculationError(
                "The lateral length of " + inputWithUnit(*inputs.lateralLength, Quantity::Length, units) +
                " at a spacing of " + inputWithUnit(*inputs.spacing, Quantity::Length, units) + " drains " +
                resultWithUnit(inputs.area, Quantity::Area, units) +
                ", too large to calculate with: enter a shorter \"" +
                namedIn(input("txtLateralLength"), units) + "\" or a narrower \"" +
                namedIn(input("txtPipeSpacing"), units) + "\" (the largest field anyone drains is " +
                limitText(ranges::MaxArea, {Quantity::Area}, units) + ").");
    } else {
        refuseAbove(inputs.area, ranges::MaxArea,
                    {"The area of",
                     namedIn(input("txtPipeArea"), units),
                     {Quantity::Area},
                     "the largest field anyone drains; split a larger area between parallel mains"},
                    units);
    }
    // A grade is a percentage in both unit systems, so its text is made by percent and needs no
    // conversion.
    requirePositive(inputs.grade, percent(inputs.grade), "grade of the pipe", "a grade");
    refuseAbove(
        inputs.grade, ranges::MaxGrade,
        {"The grade of", input("txtGrade").caption.us, {std::nullopt, " %"}, "a fall as long as the pipe"},
        units);
    if (inputs.roughness)
        requireRoughness(*inputs.roughness);
    // The size is in inches by now, whatever the boxes' units; only the message turns it back into
    // millimetres.
    if (inputs.size && !isStandardSize(*inputs.size))
        throw CalculationError("The pipe size " + inputWithUnit(*inputs.size, Quantity::PipeDiameter, units) +
                               " is not a standard size: choose " + standardSizesText(units) + ".");
}

// n is passed separately because inputs.roughness may be empty; the text then shows the n that was
// really used.
std::string inputsText(const PipeInputs& inputs, double n)
{
    const UnitSystem units = inputs.units;
    return "drainage coefficient " + inputWithUnit(inputs.dCoeff, Quantity::DrainageCoefficient, units) +
           ", area " + inputWithUnit(inputs.area, Quantity::Area, units) + ", grade " +
           percent(inputs.grade) + ", n " + inputText(n);
}

// Finite as held and as the chosen units show them.
bool allFinite(const PipeSizing& s, UnitSystem units)
{
    const std::pair<double, Quantity> values[] = {
        {s.flow, Quantity::Flow},     {s.gpm, Quantity::FlowPerMinute}, {s.diameter, Quantity::PipeDiameter},
        {s.capacity, Quantity::Flow}, {s.velocity, Quantity::Velocity}, {s.maxArea, Quantity::Area}};
    // Both forms are tested because a finite US value near the top of a double's range can
    // overflow when converted to a smaller unit.
    for (const auto& [value, quantity] : values)
        if (!std::isfinite(value) || !std::isfinite(fromUs(quantity, units, value)))
            return false;
    return true;
}

} // namespace

// Acres become square feet, inches become feet and days become seconds: 1 in/day over 1 acre is
// 43,560 / 12 / 86,400, about 0.042 ft³/s. The result is proportional to the area, which lets
// sizePipe and capacityChart divide a capacity by the flow of one acre to get acres.
double designFlow(double dCoeff, double acres)
{
    return dCoeff * acres * SquareFeetPerAcre / 12 / SecondsPerDay;
}

double fullPipeCapacity(double diameter, double n, double gradePercent)
{
    // A full round pipe has a hydraulic radius of a quarter of its diameter, hence d / 4 in feet.
    // For 4 in, n 0.015 and 0.1 %, the area is 0.0873 ft², the radius 0.0833 ft and the slope
    // 0.001, giving about 0.052 ft³/s.
    const double d = diameter / 12;
    return ManningConstant / n * pipeArea(diameter) * std::pow(d / 4, 2.0 / 3.0) *
           std::sqrt(slope(gradePercent));
}

double fullPipeVelocity(double diameter, double n, double gradePercent)
{
    // This is the velocity of the pipe running full, not at the design flow; the 4 in pipe with n
    // 0.015 on 0.1 % gives about 0.60 ft/s.
    return fullPipeCapacity(diameter, n, gradePercent) / pipeArea(diameter);
}

// Q = (1.486/n)·(π/4)·D^(8/3)/4^(2/3)·√S solved for D; each factor raised to 3/8 on its own,
// so that no product of extreme inputs overflows before the root brings it back.
double requiredDiameter(double flow, double n, double gradePercent)
{
    const double constant = 4 * std::pow(4.0, 2.0 / 3.0) / (ManningConstant * std::numbers::pi);
    // The slope stands under a square root in the equation, so its exponent is half of 3/8,
    // 0.1875.
    const double feet = std::pow(flow, 0.375) * std::pow(n, 0.375) * std::pow(constant, 0.375) /
                        std::pow(slope(gradePercent), 0.1875);
    return feet * 12;
}

double pipeRoughness(PipeMaterial material, double diameter, std::optional<double> roughness)
{
    // A given n replaces the material's at every diameter, so the steps by size below then play no
    // part.
    if (roughness)
        return *roughness;
    switch (material) {
    case PipeMaterial::Corrugated:
        // Corrugated pipe gets rougher in steps: 8 in has 0.015, 10 in 0.017 and 15 in 0.020. For
        // this reason callers must ask for n again for each size they try.
        return diameter <= 8 ? 0.015 : diameter <= 12 ? 0.017 : 0.020;
    case PipeMaterial::Smooth:
        return 0.011;
    case PipeMaterial::Tile:
        return 0.013;
    }
    // Reached only by a value outside the three enumerators; it gets the n of small corrugated
    // pipe.
    return 0.015;
}

const char* materialName(PipeMaterial material)
{
    // The pointer returned is to the table entry's own characters, so names in MaterialWords must
    // end in a null character. A material without an entry gives an empty string.
    const Word<PipeMaterial>* entry = wordEntry(MaterialWords, material);
    return entry ? entry->name.data() : "";
}

std::optional<double> maxVelocity(SoilTexture texture)
{
    switch (texture) {
    case SoilTexture::SandOrSandyLoam:
        return 3.5;
    case SoilTexture::SiltOrSiltLoam:
        return 5.0;
    case SoilTexture::SiltyClayLoam:
        return 6.0;
    case SoilTexture::ClayOrClayLoam:
        return 7.0;
    case SoilTexture::CoarseSandOrGravel:
        return 9.0;
    // No texture means no upper limit at all, which nullopt keeps apart from a limit of 0.
    case SoilTexture::NotGiven:
        break;
    }
    return std::nullopt;
}

std::string_view soilTextureName(SoilTexture texture)
{
    switch (texture) {
    case SoilTexture::SandOrSandyLoam:
        return "sand or sandy loam";
    case SoilTexture::SiltOrSiltLoam:
        return "silt or silt loam";
    case SoilTexture::SiltyClayLoam:
        return "silty clay loam";
    case SoilTexture::ClayOrClayLoam:
        return "clay or clay loam";
    case SoilTexture::CoarseSandOrGravel:
        return "coarse sand or gravel";
    case SoilTexture::NotGiven:
        break;
    }
    return "";
}

std::optional<double> standardSizeOfMillimetres(double millimetres)
{
    for (double size : StandardPipeSizes) {
        const double exact = size * MillimetresPerInch;
        // The first test takes the whole millimetre, 102 for 4 in. The second takes the exact
        // 101.6 with a tiny relative tolerance, since the typed number and the product can differ
        // in their last bits. 101.7 meets neither and is refused.
        if (millimetres == std::round(exact) || std::fabs(millimetres - exact) <= 1e-12 * exact)
            return size;
    }
    return std::nullopt;
}

PipeInputs readPipeBoxes(const PipeBoxes& boxes)
{
    const UnitSystem units = boxes.units;
    PipeInputs inputs;
    inputs.units = units;
    inputs.dCoeff = readBoxDouble(boxes.dCoeff, namedIn(input("txtPipeDCoeff"), units),
                                  Quantity::DrainageCoefficient, units);
    // checkInputs tests this again later; testing it here reports a bad coefficient before any
    // problem in the boxes that follow.
    requirePositive(inputs.dCoeff, Quantity::DrainageCoefficient, units, "drainage coefficient",
                    "a drainage coefficient");
    if (boxes.areaFromLength) {
        const double length = readBoxDouble(boxes.lateralLength, namedIn(input("txtLateralLength"), units),
                                            Quantity::Length, units);
        requirePositive(length, Quantity::Length, units, "lateral length", "a length");
        const double spacing =
            readBoxDouble(boxes.spacing, namedIn(input("txtPipeSpacing"), units), Quantity::Length, units);
        requirePositive(spacing, Quantity::Length, units, "drain spacing", "a spacing");
        // The ranges are checked before the product is formed, so the user hears about the length
        // or spacing typed and not about an area derived from them.
        checkLateral(length, spacing, units);
        // 1,000 ft of lateral at a spacing of 43.56 ft drains 43,560 ft², which is 1 acre.
        inputs.area = length * spacing / SquareFeetPerAcre;
        // Kept beside the area so that checkInputs can tell where the area came from and name the
        // right boxes.
        inputs.lateralLength = length;
        inputs.spacing = spacing;
    } else {
        inputs.area = readBoxDouble(boxes.area, namedIn(input("txtPipeArea"), units), Quantity::Area, units);
    }
    inputs.grade = readBoxDouble(boxes.grade, "Grade (%)");
    inputs.material = boxes.material;
    if (boxes.roughness)
        inputs.roughness = readBoxDouble(*boxes.roughness, "Manning's n");
    if (boxes.size && units == UnitSystem::Metric) {
        // Read without a quantity, so the number stays in millimetres. Converting first would turn
        // 102 mm into about 4.016 in, which equals no standard size.
        const double millimetres = readBoxDouble(*boxes.size, namedIn(input("txtPipeSize"), units));
        inputs.size = standardSizeOfMillimetres(millimetres);
        // This must be refused here: an empty size means that sizePipe is to choose one, so the
        // typed size would otherwise be dropped without a word.
        if (!inputs.size)
            throw CalculationError("The pipe size " + inputText(millimetres) +
                                   " mm is not a standard size: choose " + standardSizesText(units) + ".");
    } else if (boxes.size) {
        // A size in inches is stored as typed; checkInputs below refuses it if it is not standard.
        inputs.size = readBoxDouble(*boxes.size, namedIn(input("txtPipeSize"), units));
    }
    inputs.sediment = boxes.sediment;
    inputs.texture = boxes.texture;
    inputs.protectedDrain = boxes.protectedDrain;
    checkInputs(inputs);
    return inputs;
}

PipeSizing sizePipe(const PipeInputs& inputs)
{
    checkInputs(inputs);
    PipeSizing s;
    s.flow = designFlow(inputs.dCoeff, inputs.area);
    const UnitSystem units = inputs.units;
    if (!std::isfinite(s.flow))
        throw CalculationError("The design flow of " +
                               inputWithUnit(inputs.dCoeff, Quantity::DrainageCoefficient, units) + " over " +
                               inputWithUnit(inputs.area, Quantity::Area, units) +
                               " is too large to calculate with.");
    s.gpm = s.flow * GallonsPerMinute;
    s.minVelocity = inputs.sediment ? MinVelocityWithSediment : MinVelocity;
    // A typed size is only checked. If it is too small, carries stays false and the result is
    // still returned, whereas the choosing branch throws when nothing fits.
    if (inputs.size) {
        s.size = *inputs.size;
        s.n = pipeRoughness(inputs.material, s.size, inputs.roughness);
        s.capacity = fullPipeCapacity(s.size, s.n, inputs.grade);
        s.carries = s.capacity >= s.flow;
    } else {
        // The sizes ascend, so the first that carries the flow is the smallest. n is looked up
        // afresh for each, as corrugated pipe changes it with diameter.
        for (double size : StandardPipeSizes) {
            const double n = pipeRoughness(inputs.material, size, inputs.roughness);
            const double capacity = fullPipeCapacity(size, n, inputs.grade);
            if (capacity >= s.flow) {
                s.size = size;
                s.n = n;
                s.capacity = capacity;
                s.carries = true;
                break;
            }
        }
        if (!s.carries) {
            const double largest = StandardPipeSizes.back();
            // The diameter in the message is worked out with the n of the largest size, the
            // closest one to a pipe beyond the table.
            const double n = pipeRoughness(inputs.material, largest, inputs.roughness);
            throw CalculationError(
                "No standard pipe up to " + pipeSizeText(largest, units) + " carries the design flow of " +
                resultWithUnit(s.flow, Quantity::Flow, units) + " on a grade of " + percent(inputs.grade) +
                ": it needs " +
                resultWithUnit(requiredDiameter(s.flow, n, inputs.grade), Quantity::PipeDiameter, units) +
                " inside diameter (n " + inputText(n) +
                "). Lay the main on a steeper grade, or split the area between parallel mains.");
        }
    }
    s.diameterN = s.n;
    // Only a typed size can get here without carrying the flow. If 8 in corrugated pipe is too
    // small and 10 in would do, the required diameter is found with 0.017, the n of the 10 in
    // pipe, and not with 0.015. The largest size's n is set first and remains if no size is
    // enough.
    if (!s.carries) {
        s.diameterN = pipeRoughness(inputs.material, StandardPipeSizes.back(), inputs.roughness);
        for (double size : StandardPipeSizes) {
            const double n = pipeRoughness(inputs.material, size, inputs.roughness);
            if (fullPipeCapacity(size, n, inputs.grade) >= s.flow) {
                s.diameterN = n;
                break;
            }
        }
    }
    s.diameter = requiredDiameter(s.flow, s.diameterN, inputs.grade);
    s.velocity = s.capacity / pipeArea(s.size);
    s.velocityOk = s.velocity >= s.minVelocity;
    // Capacity divided by the flow of one acre: 0.0522 ft³/s at 0.375 in/day, where an acre gives
    // 0.01576 ft³/s, serves about 3.3 acres.
    s.maxArea = s.capacity / designFlow(inputs.dCoeff, 1);
    s.share = s.flow / s.capacity;
    // A protected drain keeps maxVelocity empty, so the next test cannot report it as too fast.
    if (!inputs.protectedDrain)
        s.maxVelocity = maxVelocity(inputs.texture);
    // The optional is tested before it is dereferenced; a velocity exactly at the limit is still
    // accepted.
    s.velocityTooHigh = s.maxVelocity && s.velocity > *s.maxVelocity;
    // Comes last, once each value it tests has been set, so that no infinite or NaN flow,
    // diameter, velocity or area is returned.
    if (!allFinite(s, units))
        throw CalculationError("The pipe cannot be sized for these values, which lie beyond what can be "
                               "calculated with: " +
                               inputsText(inputs, s.n) + ".");
    return s;
}

PipeSizing sizePipe(const PipeBoxes& boxes)
{
    return sizePipe(readPipeBoxes(boxes));
}

std::vector<CapacityCurve> capacityChart(double dCoeff, PipeMaterial material,
                                         std::optional<double> roughness)
{
    // The chart takes no unit system: the coefficient is in in/day and messages are in US units.
    // Only a coefficient above 0 is required here, without the upper limit that checkInputs
    // applies.
    requirePositive(dCoeff, Quantity::DrainageCoefficient, UnitSystem::Us, "drainage coefficient",
                    "a drainage coefficient");
    if (roughness)
        requireRoughness(*roughness);
    const double perAcre = designFlow(dCoeff, 1);
    std::vector<CapacityCurve> curves;
    for (double size : StandardPipeSizes) {
        if (size > LargestChartedSize)
            break;
        CapacityCurve curve{size, pipeRoughness(material, size, roughness), {}};
        for (int k = 1; k <= ChartPoints; ++k) {
            // Multiplying whole numbers first and dividing once gives the double closest to each
            // grade: k = 3 gives 0.15, where 3 * 0.05 would give 0.15000000000000002.
            const double grade = k * 5 / 100.0;
            const double acres = fullPipeCapacity(size, curve.n, grade) / perAcre;
            // A very small coefficient makes perAcre tiny or even 0, and the quotient can then
            // overflow to infinity.
            if (!std::isfinite(acres))
                throw CalculationError("The capacity chart cannot be drawn for a drainage coefficient of " +
                                       inputText(dCoeff) + " in/day and n " + inputText(curve.n) +
                                       ": the areas lie beyond what can be calculated with.");
            curve.points.push_back({grade, acres});
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

} // namespace quarnel
