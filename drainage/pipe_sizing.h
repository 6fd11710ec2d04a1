// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drain pipe sizing with Manning's equation for a pipe flowing full: the design flow of a
// drainage coefficient over an area, the standard size that carries it, and the capacity chart.
#pragma once

#include "common/units.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

enum class PipeMaterial { Corrugated, Smooth, Tile };

// The texture classes that set how fast a drain without an envelope or filter may run.
enum class SoilTexture {
    NotGiven,
    SandOrSandyLoam,
    SiltOrSiltLoam,
    SiltyClayLoam,
    ClayOrClayLoam,
    CoarseSandOrGravel
};

// The highest full-flow velocity (ft/s) for a drain without an envelope or filter: sand and
// sandy loam 3.5, silt and silt loam 5.0, silty clay loam 6.0, clay and clay loam 7.0, coarse
// sand or gravel 9.0; none when the texture is not given.
std::optional<double> maxVelocity(SoilTexture texture);
// "sand or sandy loam", ...; empty when not given.
std::string_view soilTextureName(SoilTexture texture);

// Inside diameters (in) of the standard drain pipes.
inline constexpr std::array<double, 12> StandardPipeSizes{3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30, 36};

// 1 ft³/s in US gallons per minute.
inline constexpr double GallonsPerMinute = 448.831;
// The minimum full-flow velocities (ft/s): clean soil, and where fine sand or silt can enter.
inline constexpr double MinVelocity = 0.5;
inline constexpr double MinVelocityWithSediment = 1.4;

// The texts of the pipe inputs, as typed, in `units` (in metric: mm/day, ha, m, and a size
// in mm). The area draining to the pipe is `area`, or `lateralLength` × `spacing` / 43,560
// (in ft) when `areaFromLength` is set.
struct PipeBoxes {
    std::string dCoeff;        // in/day
    std::string area;          // acres
    std::string lateralLength; // ft
    std::string spacing;       // ft
    bool areaFromLength = false;
    std::string grade; // percent
    PipeMaterial material = PipeMaterial::Corrugated;
    std::optional<std::string> roughness; // Manning's n, in place of the material's
    std::optional<std::string> size;      // in: a standard size to check instead of choosing one
    bool sediment = false;                // fine sand or silt can enter the drains
    UnitSystem units = UnitSystem::Us;
    // The soil around the drain, for the highest velocity; an envelope or filter lifts it.
    SoilTexture texture = SoilTexture::NotGiven;
    bool protectedDrain = false;
};

// The pipe inputs as numbers, checked, in US units whatever the boxes' units; `units` is
// how messages and lines show them.
struct PipeInputs {
    double dCoeff = 0;                   // in/day
    double area = 0;                     // acres
    std::optional<double> lateralLength; // ft, with the spacing, where the area came from them
    std::optional<double> spacing;       // ft
    double grade = 0;                    // percent
    PipeMaterial material = PipeMaterial::Corrugated;
    std::optional<double> roughness;
    std::optional<double> size; // in
    bool sediment = false;
    UnitSystem units = UnitSystem::Us;
    SoilTexture texture = SoilTexture::NotGiven;
    bool protectedDrain = false;
};

struct PipeSizing {
    double flow = 0;     // design flow, ft³/s
    double gpm = 0;      // the same in US gallons per minute
    double diameter = 0; // required inside diameter (in): carries the flow exactly with diameterN
    // The n the diameter is found with: the size's, or where a typed size does not carry the
    // flow, that of the size that would (of the largest where none does).
    double diameterN = 0;
    double size = 0;     // the chosen (or checked) standard size, in
    double n = 0;        // Manning's n of that size
    double capacity = 0; // its full-flow capacity, ft³/s
    double velocity = 0; // its full-flow velocity, ft/s
    double minVelocity = 0;
    bool velocityOk = false; // a slower pipe is a warning, not a refusal
    bool carries = false;    // always true for a chosen size
    double maxArea = 0;      // acres the size drains at the drainage coefficient
    double share = 0;        // flow / capacity: 0.975 is 97.5 % of the capacity used
    // The texture's highest velocity, unless the drain is protected or no texture is given;
    // a faster pipe is a warning.
    std::optional<double> maxVelocity;
    bool velocityTooHigh = false;
};

// Reads the boxes with ReadNumber, converts metric ones to US units in double, and checks
// them. Throws CalculationError, naming the input and its value in the boxes' units, for a
// drainage coefficient, area, length, spacing, grade or n that is not positive, one outside its
// plausible range (input_ranges.h: a coefficient up to 12 in/day, an area up to 100,000 acres, a
// lateral length up to 100,000 ft, a spacing from 1 to 100,000 ft, a grade up to 100 %, n from
// 0.005 to 0.05; the message names the box by its caption), or a size that is not standard. A metric size is
// a standard size's millimetres, exact (101.6) or to the whole millimetre as pipeSizeText shows it (102).
PipeInputs readPipeBoxes(const PipeBoxes& boxes);

// The standard size (in) whose inside diameter is `millimetres`, exact or to the whole
// millimetre; nullopt for any other value.
std::optional<double> standardSizeOfMillimetres(double millimetres);

// Sizes the pipe. Throws CalculationError for inputs as above and for a flow that no
// standard size carries (the message gives the required diameter).
PipeSizing sizePipe(const PipeInputs& inputs);
PipeSizing sizePipe(const PipeBoxes& boxes);

// Design flow (ft³/s) of a drainage coefficient (in/day) over an area (acres).
double designFlow(double dCoeff, double acres);
// Full-flow capacity (ft³/s) and velocity (ft/s) of an inside diameter (in) on a grade (percent).
double fullPipeCapacity(double diameter, double n, double gradePercent);
double fullPipeVelocity(double diameter, double n, double gradePercent);
// The inside diameter (in) that carries `flow` (ft³/s) exactly.
double requiredDiameter(double flow, double n, double gradePercent);
// Manning's n of a material at an inside diameter (in), or the user's n where given.
double pipeRoughness(PipeMaterial material, double diameter, std::optional<double> roughness = std::nullopt);

const char* materialName(PipeMaterial material);

struct CapacityPoint {
    double grade; // percent
    double acres; // area the pipe drains at the drainage coefficient

    bool operator==(const CapacityPoint&) const = default;
};
struct CapacityCurve {
    double size; // in
    double n;
    std::vector<CapacityPoint> points;

    bool operator==(const CapacityCurve&) const = default;
};

// The capacity chart: area drained against grade, 0.05 % to 1 % in steps of 0.05 %, for each
// standard size from 3 to 12 in. Throws CalculationError for a drainage coefficient or n
// that is not positive.
std::vector<CapacityCurve> capacityChart(double dCoeff, PipeMaterial material,
                                         std::optional<double> roughness = std::nullopt);

} // namespace quarnel
