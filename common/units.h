// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two unit systems a design is given in, and the conversions between them: the engine
// computes in US units, a metric box is converted on reading and a result on showing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

enum class UnitSystem { Us, Metric };

// "us" and "metric", as the design file and the command line name them.
std::string_view unitSystemName(UnitSystem units);
// The system of a name exactly as unitSystemName writes it; nullopt for any other text.
std::optional<UnitSystem> parseUnitSystem(std::string_view name);

// What a box or a result measures. Its US unit comes first, its metric unit second.
enum class Quantity {
    Length,              // ft, m: depths, spacings, lateral and main lengths
    Conductivity,        // ft/day, m/day
    DrainageCoefficient, // in/day, mm/day
    Time,                // days in both
    Porosity,            // a fraction in both
    Area,                // acres, ha
    PipeDiameter,        // in, mm
    Flow,                // ft³/s, L/s
    FlowPerMinute,       // gpm, L/min
    Velocity,            // ft/s, m/s
    PricePerLength,      // per ft, per m
    PricePerArea,        // per acre, per ha
    LengthPerArea,       // ft/acre, m/ha
    Number,              // the same number in both: a grade in %, Manning's n, a rate, years
};

// The defining constants: exact by definition of the US units.
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double HectaresPerAcre = 0.40468564224;
inline constexpr double LitresPerGallon = 3.785411784;
// 0.3048³ m³ in litres.
inline constexpr double LitresPerCubicFoot = 28.316846592;

// A metric value as the US quantity, and back, in double.
double toUs(Quantity quantity, double metricValue);
double fromUs(Quantity quantity, double usValue);
// The same for a value given in `units`: a US value is returned as it is.
double toUs(Quantity quantity, UnitSystem units, double value);
double fromUs(Quantity quantity, UnitSystem units, double usValue);

// "ft", "m", "in/day", "mm/day", ...; empty for a porosity.
std::string_view unitLabel(Quantity quantity, UnitSystem units);

// A standard pipe size as the chosen units name it: "4 in", or "4 in (102 mm)" with the
// inside diameter to the whole millimetre.
std::string pipeSizeText(double inches, UnitSystem units);

// NumberText of a value held in US units (as a box of the quantity stores it) in `units`. In
// metric: of the shortest number of at most 7 significant digits that a metric box would
// store as this very Single, so that a metric input reads as it was typed and the text, typed
// into a box, stores the same value again; failing that, of the metric value as a Single.
std::string NumberTextIn(float usValue, Quantity quantity, UnitSystem units);

// The text a box holds after a switch of units, for the value the box stores: to metric,
// NumberTextIn of the US box's Single (the metric box stores that very Single where a number
// of 7 digits can say it); to US, NumberText of the US Single the metric box stores. A text
// the switch cannot convert stays as it is: one without a digit (empty, "abc", "-"), one
// ReadNumber refuses, or one whose value is beyond a Single in either system.
std::string convertBoxText(std::string_view text, Quantity quantity, UnitSystem from, UnitSystem to);

// A value rounded to `decimals` decimals on its exact binary value, an exact half away from
// zero, with at most `decimals` and at least one ("9.53", "9.5", "10.0", "-0.0").
std::string DecimalText(double value, int decimals);

// A spacing in metres as a result box shows it: one decimal and the leading blank of a
// non-negative number, like NumberText (" 23.4", " 0.3").
std::string MetricSpacingText(double metres);

// A drainage coefficient in mm/day as a result box shows it: two decimals at most
// ("9.53", "7.0"), as ShortDecimal shows in/day.
std::string MetricCoefficientText(double millimetresPerDay);

} // namespace quarnel
