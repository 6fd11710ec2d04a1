// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/pipe_sizing.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/inputs.h"

#include <cmath>
#include <numbers>

namespace quarnel {

namespace {

constexpr double SquareFeetPerAcre = 43560;
constexpr double SecondsPerDay = 86400;
constexpr double ManningConstant = 1.486; // US units
constexpr double LargestChartedSize = 12;
constexpr int ChartPoints = 20; // 0.05 % apart

void requirePositive(double value, const char* what, const char* unit, const char* enter)
{
    if (!(value > 0))
        throw CalculationError(std::string("The ") + what + " is " + inputText(value) + unit + ": enter " +
                               enter + " above 0.");
}

void requireRoughness(double n)
{
    if (!(n > 0))
        throw CalculationError("Manning's n is " + inputText(n) +
                               ": enter a roughness above 0 (0.015 for corrugated plastic pipe).");
}

std::string standardSizesText()
{
    std::string text;
    for (std::size_t i = 0; i < StandardPipeSizes.size(); ++i)
        text += (i == 0                              ? ""
                 : i + 1 == StandardPipeSizes.size() ? " or "
                                                     : ", ") +
                inputText(StandardPipeSizes[i]);
    return text + " in";
}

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
    const double s = gradePercent / 100;
    if (!(s > 0))
        throw CalculationError("The grade " + inputText(gradePercent) +
                               " % is too small to calculate with: enter a grade above 0.");
    return s;
}

double pipeArea(double diameter)
{
    const double d = diameter / 12;
    return std::numbers::pi * d * d / 4;
}

void checkInputs(const PipeInputs& inputs)
{
    requirePositive(inputs.dCoeff, "drainage coefficient", " in/day", "a drainage coefficient");
    requirePositive(inputs.area, "area draining to the pipe", " acres", "an area");
    requirePositive(inputs.grade, "grade of the pipe", " %", "a grade");
    if (inputs.roughness)
        requireRoughness(*inputs.roughness);
    if (inputs.size && !isStandardSize(*inputs.size))
        throw CalculationError("The pipe size " + inputText(*inputs.size) +
                               " in is not a standard size: choose " + standardSizesText() + ".");
    if (!std::isfinite(inputs.area))
        throw CalculationError("The area draining to the pipe is too large to calculate with.");
}

std::string inputsText(const PipeInputs& inputs, double n)
{
    return "drainage coefficient " + inputText(inputs.dCoeff) + " in/day, area " + inputText(inputs.area) +
           " acres, grade " + inputText(inputs.grade) + " %, n " + inputText(n);
}

bool allFinite(const PipeSizing& s)
{
    for (double v : {s.flow, s.gpm, s.diameter, s.capacity, s.velocity, s.maxArea})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

double designFlow(double dCoeff, double acres)
{
    return dCoeff * acres * SquareFeetPerAcre / 12 / SecondsPerDay;
}

double fullPipeCapacity(double diameter, double n, double gradePercent)
{
    const double d = diameter / 12;
    return ManningConstant / n * pipeArea(diameter) * std::pow(d / 4, 2.0 / 3.0) *
           std::sqrt(slope(gradePercent));
}

double fullPipeVelocity(double diameter, double n, double gradePercent)
{
    return fullPipeCapacity(diameter, n, gradePercent) / pipeArea(diameter);
}

// Q = (1.486/n)·(π/4)·D^(8/3)/4^(2/3)·√S solved for D; each factor raised to 3/8 on its own,
// so that no product of extreme inputs overflows before the root brings it back.
double requiredDiameter(double flow, double n, double gradePercent)
{
    const double constant = 4 * std::pow(4.0, 2.0 / 3.0) / (ManningConstant * std::numbers::pi);
    const double feet = std::pow(flow, 0.375) * std::pow(n, 0.375) * std::pow(constant, 0.375) /
                        std::pow(slope(gradePercent), 0.1875);
    return feet * 12;
}

double pipeRoughness(PipeMaterial material, double diameter, std::optional<double> roughness)
{
    if (roughness)
        return *roughness;
    switch (material) {
    case PipeMaterial::Corrugated:
        return diameter <= 8 ? 0.015 : diameter <= 12 ? 0.017 : 0.020;
    case PipeMaterial::Smooth:
        return 0.011;
    case PipeMaterial::Tile:
        return 0.013;
    }
    return 0.015;
}

const char* materialName(PipeMaterial material)
{
    switch (material) {
    case PipeMaterial::Corrugated:
        return "corrugated plastic";
    case PipeMaterial::Smooth:
        return "smooth-wall plastic";
    case PipeMaterial::Tile:
        return "clay or concrete tile";
    }
    return "";
}

PipeInputs readPipeBoxes(const PipeBoxes& boxes)
{
    PipeInputs inputs;
    inputs.dCoeff = readBoxDouble(boxes.dCoeff, "Drainage coefficient (in/day)");
    requirePositive(inputs.dCoeff, "drainage coefficient", " in/day", "a drainage coefficient");
    if (boxes.areaFromLength) {
        const double length = readBoxDouble(boxes.lateralLength, "Lateral length (ft)");
        requirePositive(length, "lateral length", " ft", "a length");
        const double spacing = readBoxDouble(boxes.spacing, "Drain spacing (ft)");
        requirePositive(spacing, "drain spacing", " ft", "a spacing");
        inputs.area = length * spacing / SquareFeetPerAcre;
        inputs.lateralLength = length;
        inputs.spacing = spacing;
        if (!std::isfinite(inputs.area))
            throw CalculationError("The lateral length of " + inputText(length) + " ft at a spacing of " +
                                   inputText(spacing) + " ft drains an area too large to calculate with.");
    } else {
        inputs.area = readBoxDouble(boxes.area, "Area (acres)");
    }
    inputs.grade = readBoxDouble(boxes.grade, "Grade (%)");
    inputs.material = boxes.material;
    if (boxes.roughness)
        inputs.roughness = readBoxDouble(*boxes.roughness, "Manning's n");
    if (boxes.size)
        inputs.size = readBoxDouble(*boxes.size, "Pipe size (in)");
    inputs.sediment = boxes.sediment;
    checkInputs(inputs);
    return inputs;
}

PipeSizing sizePipe(const PipeInputs& inputs)
{
    checkInputs(inputs);
    PipeSizing s;
    s.flow = designFlow(inputs.dCoeff, inputs.area);
    if (!std::isfinite(s.flow))
        throw CalculationError("The design flow of " + inputText(inputs.dCoeff) + " in/day over " +
                               inputText(inputs.area) + " acres is too large to calculate with.");
    s.gpm = s.flow * GallonsPerMinute;
    s.minVelocity = inputs.sediment ? MinVelocityWithSediment : MinVelocity;
    if (inputs.size) {
        s.size = *inputs.size;
        s.n = pipeRoughness(inputs.material, s.size, inputs.roughness);
        s.capacity = fullPipeCapacity(s.size, s.n, inputs.grade);
        s.carries = s.capacity >= s.flow;
    } else {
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
            const double n = pipeRoughness(inputs.material, largest, inputs.roughness);
            throw CalculationError("No standard pipe up to " + inputText(largest) +
                                   " in carries the design flow of " + resultText(s.flow) +
                                   " ft³/s on a grade of " + inputText(inputs.grade) + " %: it needs " +
                                   resultText(requiredDiameter(s.flow, n, inputs.grade)) +
                                   " in inside diameter (n " + inputText(n) +
                                   "). Lay the main on a steeper grade, or split the area between "
                                   "parallel mains.");
        }
    }
    s.diameter = requiredDiameter(s.flow, s.n, inputs.grade);
    s.velocity = s.capacity / pipeArea(s.size);
    s.velocityOk = s.velocity >= s.minVelocity;
    s.maxArea = s.capacity / designFlow(inputs.dCoeff, 1);
    if (!allFinite(s))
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
    requirePositive(dCoeff, "drainage coefficient", " in/day", "a drainage coefficient");
    if (roughness)
        requireRoughness(*roughness);
    const double perAcre = designFlow(dCoeff, 1);
    std::vector<CapacityCurve> curves;
    for (double size : StandardPipeSizes) {
        if (size > LargestChartedSize)
            break;
        CapacityCurve curve{size, pipeRoughness(material, size, roughness), {}};
        for (int k = 1; k <= ChartPoints; ++k) {
            const double grade = k * 5 / 100.0;
            const double acres = fullPipeCapacity(size, curve.n, grade) / perAcre;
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
