// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/units_option.h"

#include "cli/json.h"
#include "common/numbers.h"

namespace quarnel::cli {

std::optional<UnitSystem> unitsOption(const Arguments& arguments)
{
    const auto name = arguments.value(UnitsOption);
    // An absent option and an unknown name stay apart: only the first gives nullopt, so callUnits
    // falls back to US for a missing option and never for a misspelt one.
    if (!name)
        return std::nullopt;
    if (const auto units = parseUnitSystem(*name))
        return units;
    throw UsageError("the units are us or metric, not \"" + *name + "\"");
}

UnitSystem callUnits(const Arguments& arguments)
{
    return unitsOption(arguments).value_or(UnitSystem::Us);
}

std::string startValueIn(std::string_view usText, Quantity quantity, UnitSystem units)
{
    return convertBoxText(usText, quantity, UnitSystem::Us, units);
}

std::string jsonIn(float usValue, Quantity quantity, UnitSystem units)
{
    // The comparison is exact. If conversion leaves the value unchanged, the float overload of
    // jsonNumber gets the Single itself; any difference selects the double overload, so no digits
    // of the converted value are cut to float.
    const double value = fromUs(quantity, units, usValue);
    return value == double(usValue) ? jsonNumber(usValue) : jsonNumber(value);
}

std::string jsonIn(double usValue, Quantity quantity, UnitSystem units)
{
    return jsonNumber(fromUs(quantity, units, usValue));
}

std::string metricValueText(float usValue, Quantity quantity)
{
    // The number is written as metric text and read back before shortestText sees it, so the
    // result reflects what reading that text yields, not the raw conversion.
    return shortestText(ReadNumber(NumberTextIn(usValue, quantity, UnitSystem::Metric)));
}

} // namespace quarnel::cli
