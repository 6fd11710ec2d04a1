// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/design_texts.h"

#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quarnel {

namespace {

std::string general(double value, int precision)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

// Beyond this a whole number would be a long run of digits that mean nothing.
constexpr double LongestWhole = 1e15;

} // namespace

std::string inputText(double value)
{
    // The shortest digits that read back give the number typed in a box; beyond 15 digits
    // they are the noise a unit conversion leaves ("0.375", not "0.37500000000000006"). An
    // exponent only where a printf "%g" would write one, so 100000 reads whole.
    char buffer[32];
    const char* const begin = buffer;
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    if (!std::isfinite(value))
        return std::string(begin, end);
    const char* const e = std::find(begin, end, 'e');
    const auto digits = std::count_if(begin, e, [](char c) { return c >= '0' && c <= '9'; });
    if (digits > 15)
        return general(value, 15);
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    if (exponent < -4 || exponent >= 15)
        return std::string(begin, end);
    return FixedText(value, std::max(0, static_cast<int>(digits) - 1 - exponent));
}

std::string resultText(double value, int digits)
{
    if (value == 0)
        return "0";
    const std::string text = general(value, digits);
    const double size = std::fabs(value);
    if (size >= 1 && size < LongestWhole && text.find('e') != std::string::npos)
        return groupedText(value, 0);
    return text;
}

std::string significantText(double value, int digits)
{
    if (value == 0 || !std::isfinite(value))
        return resultText(value, digits);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Rounding may carry into the next power of ten (0.9996 to 4 digits is 1.000).
    int decimals = std::max(0, digits - 1 - exponent);
    const std::string fixed = FixedText(value, decimals);
    double rounded = 0;
    std::from_chars(fixed.data(), fixed.data() + fixed.size(), rounded);
    if (rounded != 0 && static_cast<int>(std::floor(std::log10(std::fabs(rounded)))) > exponent)
        decimals = std::max(0, decimals - 1);
    return groupedText(value, decimals);
}

std::string inputText(double usValue, Quantity quantity, UnitSystem units)
{
    if (units == UnitSystem::Us)
        return inputText(usValue);
    const double metric = fromUs(quantity, usValue);
    return metric == 0 ? "0" : inputText(metric);
}

std::string resultText(double usValue, Quantity quantity, UnitSystem units, int digits)
{
    return resultText(fromUs(quantity, units, usValue), digits);
}

namespace {

std::string withUnit(std::string value, Quantity quantity, UnitSystem units)
{
    const std::string_view unit = unitLabel(quantity, units);
    return unit.empty() ? value : value + " " + std::string(unit);
}

} // namespace

std::string inputWithUnit(double usValue, Quantity quantity, UnitSystem units)
{
    return withUnit(inputText(usValue, quantity, units), quantity, units);
}

std::string resultWithUnit(double usValue, Quantity quantity, UnitSystem units, int digits)
{
    return withUnit(resultText(usValue, quantity, units, digits), quantity, units);
}

std::string daysText(std::string_view number)
{
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return std::string(number) + (number == "1" ? " day" : " days");
}

std::string groupedText(double value, int decimals)
{
    if (!(std::fabs(value) < LongestWhole))
        return general(value, 3);
    std::string digits = FixedText(value, decimals);
    const bool negative = digits.front() == '-';
    if (negative)
        digits.erase(0, 1);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string text;
    for (std::size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    text.append(digits, point, std::string::npos);
    // A negative amount that rounds to zero is shown as zero.
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? "-" + text : text;
}

} // namespace quarnel
