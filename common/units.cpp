// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/units.h"

#include "common/calculation_error.h"
#include "common/numbers.h"

#include <charconv>
#include <cmath>

namespace quarnel {

namespace {

// Converts quantities between US and metric units and writes them as text. One table of factors
// serves both directions, toUs and fromUs; a length per area combines two factors, so each of them
// handles it before looking in the table. The text functions build on these conversions:
// NumberTextIn searches for a short metric number that converts back to the same stored Single,
// and convertBoxText reads a box, goes through that US Single and writes it in the other system.
// Nothing is kept between calls, so their order is free.
struct Conversion {
    double factor; // metric units per US unit
    bool inverse;  // a price per unit: the metric value is the US value divided by the factor
};

// A factor of exactly 1 marks a quantity with the same number in both systems; toUs and fromUs
// test for it and return the value untouched. A quantity without a case of its own ends at the
// last return and so passes unconverted.
Conversion conversionOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Length:
    case Quantity::Conductivity:
    case Quantity::Velocity:
        return {MetresPerFoot, false};
    case Quantity::DrainageCoefficient:
    case Quantity::PipeDiameter:
        return {MillimetresPerInch, false};
    case Quantity::Time:
    case Quantity::Porosity:
    case Quantity::Number:
        return {1, false};
    case Quantity::Area:
        return {HectaresPerAcre, false};
    case Quantity::Flow:
        return {LitresPerCubicFoot, false};
    case Quantity::FlowPerMinute:
        return {LitresPerGallon, false};
    // A price runs against its unit: 1 per ft is 1 / 0.3048, about 3.28 per m, hence the same
    // factor as a length but inverse.
    case Quantity::PricePerLength:
        return {MetresPerFoot, true};
    case Quantity::PricePerArea:
        return {HectaresPerAcre, true};
    // Never asked for by toUs and fromUs, which return before they call this function for a length
    // per area.
    case Quantity::LengthPerArea:
        break;
    }
    return {1, false};
}

// Both views point at string literals, so unitLabel can return one after the Labels object is
// gone.
struct Labels {
    std::string_view us;
    std::string_view metric;
};

Labels labelsOf(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Length:
        return {"ft", "m"};
    case Quantity::Conductivity:
        return {"ft/day", "m/day"};
    case Quantity::DrainageCoefficient:
        return {"in/day", "mm/day"};
    case Quantity::Time:
        return {"days", "days"};
    case Quantity::Porosity:
    case Quantity::Number:
        return {"", ""};
    case Quantity::Area:
        return {"acres", "ha"};
    case Quantity::PipeDiameter:
        return {"in", "mm"};
    case Quantity::Flow:
        return {"ft³/s", "L/s"};
    case Quantity::FlowPerMinute:
        return {"gpm", "L/min"};
    case Quantity::Velocity:
        return {"ft/s", "m/s"};
    case Quantity::PricePerLength:
        return {"per ft", "per m"};
    case Quantity::PricePerArea:
        return {"per acre", "per ha"};
    case Quantity::LengthPerArea:
        return {"ft/acre", "m/ha"};
    }
    return {"", ""};
}

// `value` rounded to `digits` significant digits.
double significant(double value, int digits)
{
    char buffer[40];
    // The scientific form has one digit before the point, so digits - 1 decimals make `digits`
    // significant digits: 30.48 with 2 digits is written "3.0e+01" and reads back as 30.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// Lets convertBoxText tell a text such as "abc" from a real zero: ReadNumber reads both as 0, and
// only the second may be rewritten as a number.
bool hasDigit(std::string_view text)
{
    for (char c : text)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

} // namespace

std::string_view unitSystemName(UnitSystem units)
{
    return units == UnitSystem::Metric ? "metric" : "us";
}

std::optional<UnitSystem> parseUnitSystem(std::string_view name)
{
    if (name == "us")
        return UnitSystem::Us;
    if (name == "metric")
        return UnitSystem::Metric;
    return std::nullopt;
}

double toUs(Quantity quantity, double metricValue)
{
    // Feet of drain per acre: the length and the area each in one step.
    if (quantity == Quantity::LengthPerArea)
        return metricValue / MetresPerFoot * HectaresPerAcre;
    const Conversion c = conversionOf(quantity);
    if (c.factor == 1)
        return metricValue;
    return c.inverse ? metricValue * c.factor : metricValue / c.factor;
}

double fromUs(Quantity quantity, double usValue)
{
    // Mirrors toUs: 100 ft/acre are 30.48 m on 0.40468564224 ha, about 75.3 m/ha.
    if (quantity == Quantity::LengthPerArea)
        return usValue * MetresPerFoot / HectaresPerAcre;
    const Conversion c = conversionOf(quantity);
    if (c.factor == 1)
        return usValue;
    return c.inverse ? usValue / c.factor : usValue * c.factor;
}

double toUs(Quantity quantity, UnitSystem units, double value)
{
    return units == UnitSystem::Metric ? toUs(quantity, value) : value;
}

double fromUs(Quantity quantity, UnitSystem units, double usValue)
{
    return units == UnitSystem::Metric ? fromUs(quantity, usValue) : usValue;
}

std::string_view unitLabel(Quantity quantity, UnitSystem units)
{
    const Labels labels = labelsOf(quantity);
    return units == UnitSystem::Metric ? labels.metric : labels.us;
}

std::string pipeSizeText(double inches, UnitSystem units)
{
    char buffer[32];
    // Without a precision to_chars writes the shortest text that gives the value back, so 4.0
    // becomes "4".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, inches);
    std::string text = std::string(buffer, result.ptr) + " in";
    // 4 in are 101.6 mm, rounded to 102; with 0 decimals DecimalText writes no point.
    if (units == UnitSystem::Metric)
        text += " (" + DecimalText(std::round(inches * MillimetresPerInch), 0) + " mm)";
    return text;
}

std::string NumberTextIn(float usValue, Quantity quantity, UnitSystem units)
{
    const double metric = fromUs(quantity, units, usValue);
    // The second test catches zero and the quantities whose number is the same in both systems;
    // neither needs a search.
    if (units == UnitSystem::Us || metric == double(usValue))
        return NumberText(usValue);
    // Fewest digits first, so the first hit is the shortest. A box of 10 m is stored as the Single
    // nearest 32.8084 ft, which converts back to almost 10; rounded to one digit it is 10, and 10
    // m gives that Single again, so " 10" is shown.
    for (int digits = 1; digits <= 7; ++digits) {
        const double candidate = significant(metric, digits);
        if (static_cast<float>(toUs(quantity, candidate)) == usValue)
            return NumberText(static_cast<float>(candidate));
    }
    // Singles can lie closer together than 7 digits can tell apart, so the search may find
    // nothing.
    const float single = static_cast<float>(metric);
    if (std::isfinite(single))
        return NumberText(single);
    // Beyond a Single in metric (a coefficient near the largest Single in in/day): 7 digits of the double.
    char buffer[40];
    // The sign is written by hand, with a blank for a non-negative value as in NumberText, so only
    // the magnitude is formatted; 6 decimals make 7 digits.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(metric), std::chars_format::scientific, 6);
    return std::string(metric < 0 ? "-" : " ").append(buffer, written.ptr);
}

std::string convertBoxText(std::string_view text, Quantity quantity, UnitSystem from, UnitSystem to)
{
    if (from == to || !hasDigit(text))
        return std::string(text);
    double value = 0;
    // DecimalCommaError derives from CalculationError, so a text with a decimal comma is kept
    // unchanged here too.
    try {
        value = ReadNumber(text);
    } catch (const CalculationError&) {
        return std::string(text);
    }
    // Rounded to a Single even when the box is already in US units, because the new text must
    // stand for what the box stores and not for the digits typed.
    const float stored = static_cast<float>(toUs(quantity, from, value));
    // Both systems must be able to hold the value: 1E38 in/day fits a Single, but its 2.54E39
    // mm/day does not, so that text stays.
    if (!std::isfinite(stored) || !std::isfinite(static_cast<float>(fromUs(quantity, to, stored))))
        return std::string(text);
    return NumberTextIn(stored, quantity, to);
}

std::string DecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        throw CalculationError("The result is not a finite number.");
    double magnitude = std::fabs(value);
    // An exact half is magnitude·2^(decimals+1) odd (and whole): only there does to_chars,
    // which rounds an exact half to even, differ; the value is moved just above the half.
    const double halves = std::ldexp(magnitude, decimals + 1);
    // 0.25 with one decimal gives halves = 1, which is odd, so it is nudged up and prints "0.3"
    // where to_chars would print "0.2". If halves overflows to infinity, fmod yields NaN and the
    // test fails, leaving the value alone.
    if (halves == std::floor(halves) && std::fmod(halves, 2.0) == 1.0)
        magnitude = std::nextafter(magnitude, INFINITY);
    // The largest double has 309 digits before the point, which leaves room for about 90 decimals.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    std::string digits(buffer, result.ptr);
    // Stops at the digit after the point, so "10.00" becomes "10.0". With no decimals there is no
    // point to stop at, and the zeros of "100" must stay.
    if (decimals > 0)
        while (digits.back() == '0' && digits[digits.size() - 2] != '.')
            digits.pop_back();
    // The sign comes from the value, not from the rounded digits: -0.04 with one decimal reads
    // "-0.0".
    return (value < 0 ? "-" : "") + digits;
}

std::string MetricSpacingText(double metres)
{
    const std::string text = DecimalText(metres, 1);
    return text.front() == '-' ? text : " " + text;
}

std::string MetricCoefficientText(double millimetresPerDay)
{
    return DecimalText(millimetresPerDay, 2);
}

} // namespace quarnel
