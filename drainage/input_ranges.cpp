// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/input_ranges.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"

#include <cmath>

namespace quarnel {

namespace {

// A metric value typed as the limit's text converts back to within a few units of the 16th
// digit of the US limit.
constexpr double MetricSlack = 1e-12;

[[noreturn]] void refuse(double usValue, double usLimit, const RangeCheck& check, UnitSystem units,
                         const char* size, const char* bound)
{
    const std::string enter =
        std::string(" to calculate with: enter ") + bound + " " + limitText(usLimit, check.shown, units);
    const std::string why = " (" + std::string(check.why) + ").";
    // Never shown as "inf": a box's text is never infinite, but a value may have been computed.
    if (!std::isfinite(usValue))
        throw CalculationError("\"" + std::string(check.caption) + "\" is too " + size + enter + why);
    throw CalculationError(std::string(check.subject) + " " + check.shown(usValue, units) + " is too " +
                           size + enter + " in \"" + std::string(check.caption) + "\"" + why);
}

} // namespace

std::string limitText(double usLimit, const ShownValue& shown, UnitSystem units)
{
    if (!shown.quantity)
        return inputText(usLimit) + std::string(shown.suffix);
    const double value = fromUs(*shown.quantity, units, usLimit);
    const std::string digits = inputText(value);
    const std::string_view unit = unitLabel(*shown.quantity, units);
    const std::string suffix = unit.empty() ? std::string() : std::string(" ").append(unit);
    if (digits.find('e') != std::string::npos)
        return digits + suffix;
    const std::size_t point = digits.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    return groupedText(value, decimals) + suffix;
}

std::string ShownValue::operator()(double usValue, UnitSystem units) const
{
    return quantity ? inputWithUnit(usValue, *quantity, units) : inputText(usValue) + std::string(suffix);
}

void refuseAbove(double usValue, double usLimit, const RangeCheck& check, UnitSystem units)
{
    const double slack = units == UnitSystem::Metric && check.shown.quantity ? MetricSlack : 0;
    if (!(usValue <= usLimit * (1 + slack)))
        refuse(usValue, usLimit, check, units, "large", "at most");
}

void refuseBelow(double usValue, double usLimit, const RangeCheck& check, UnitSystem units)
{
    const double slack = units == UnitSystem::Metric && check.shown.quantity ? MetricSlack : 0;
    if (!(usValue >= usLimit * (1 - slack)))
        refuse(usValue, usLimit, check, units, "small", "at least");
}

} // namespace quarnel
