// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/inputs.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/input_table.h"

#include <cmath>

namespace quarnel {

namespace {

std::string tooLarge(std::string_view text, std::string_view caption)
{
    return "The number \"" + QuotedText(text) + "\" in " + quoted(caption) +
           " is too large to calculate with.";
}

} // namespace

std::string quoted(std::string_view caption)
{
    return "\"" + std::string(caption) + "\"";
}

std::string valueText(float value)
{
    std::string text = NumberText(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string valueText(float usValue, Quantity quantity, UnitSystem units)
{
    std::string text = NumberTextIn(usValue, quantity, units);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string valueWithUnit(float usValue, Quantity quantity, UnitSystem units)
{
    const std::string_view unit = unitLabel(quantity, units);
    return valueText(usValue, quantity, units) + (unit.empty() ? "" : " " + std::string(unit));
}

std::string spacingResultText(float spacing, UnitSystem units)
{
    const std::string feet = NumberText(RoundInt(spacing));
    return units == UnitSystem::Metric ? MetricSpacingText(fromUs(Quantity::Length, spacing)) : feet;
}

double readBoxDouble(std::string_view text, std::string_view caption)
{
    try {
        return ReadNumber(text);
    } catch (const DecimalCommaError&) {
        throw CalculationError("The number \"" + QuotedText(text) + "\" in " + quoted(caption) +
                               " has a comma between digits: use a period as the decimal separator.");
    } catch (const CalculationError&) {
        throw CalculationError(tooLarge(text, caption));
    }
}

float readBox(std::string_view text, std::string_view caption)
{
    return toSingle(readBoxDouble(text, caption), [&] { return tooLarge(text, caption); });
}

double readBoxDouble(std::string_view text, std::string_view caption, Quantity quantity, UnitSystem units)
{
    const double value = toUs(quantity, units, readBoxDouble(text, caption));
    // 1e308 m is a finite number of metres but no finite number of feet.
    if (!std::isfinite(value))
        throw CalculationError(tooLarge(text, caption));
    return value;
}

BoxValue readBox(std::string_view text, std::string_view caption, Quantity quantity, UnitSystem units)
{
    const double typed = readBoxDouble(text, caption);
    BoxValue value;
    value.stored = toSingle(toUs(quantity, units, typed), [&] { return tooLarge(text, caption); });
    // Quoted only when refused, which a value beyond a Single never is.
    value.typed = static_cast<float>(typed);
    return value;
}

void refuseNegativeDepth(float depth, std::string_view caption)
{
    refuseNegativeDepth(BoxValue{depth, depth}, caption);
}

void refuseNegativeDepth(const BoxValue& depth, std::string_view caption)
{
    if (depth.stored < 0.0f)
        throw CalculationError(quoted(caption) + " is " + valueText(depth.typed) +
                               ": depths are measured down from the ground surface and cannot be negative. "
                               "Enter 0 or more.");
}

void refuseImpermeableAboveDrains(float impDepth, float drainDepth, std::string_view impCaption)
{
    refuseImpermeableAboveDrains(BoxValue{impDepth, impDepth}, BoxValue{drainDepth, drainDepth}, impCaption,
                                 UnitSystem::Us);
}

void refuseImpermeableAboveDrains(const BoxValue& impDepth, const BoxValue& drainDepth,
                                  std::string_view impCaption, UnitSystem units)
{
    if (impDepth.stored < drainDepth.stored)
        throw CalculationError(quoted(impCaption) + " is " + valueText(impDepth.typed) +
                               ", less than the drain depth of " + valueText(drainDepth.typed) + " " +
                               std::string(unitLabel(Quantity::Length, units)) +
                               ": the impermeable layer lies above the drains, so no water reaches them "
                               "from below. Enter a depth to the impermeable layer of at least the drain "
                               "depth.");
}

void refuseNotPositive(float value, std::string_view caption, std::string_view what, std::string_view reason)
{
    refuseNotPositive(BoxValue{value, value}, caption, what, reason);
}

void refuseNotPositive(const BoxValue& value, std::string_view caption, std::string_view what,
                       std::string_view reason)
{
    if (!(value.stored > 0.0f))
        throw CalculationError(quoted(caption) + " is " + valueText(value.typed) + ": " + std::string(what) +
                               " must be above 0" + (reason.empty() ? "" : ", " + std::string(reason)) + ".");
}

void refuseNegative(const BoxValue& value, std::string_view caption, std::string_view what,
                    std::string_view reason)
{
    if (!(value.stored >= 0.0f))
        throw CalculationError(quoted(caption) + " is " + valueText(value.typed) + ": " + std::string(what) +
                               " cannot be negative" + (reason.empty() ? "" : "; " + std::string(reason)) +
                               ". Enter 0 or more.");
}

void refusePorosityOutOfRange(float porosity, std::string_view caption)
{
    if (!(porosity > 0.0f && porosity < 1.0f))
        throw CalculationError(
            quoted(caption) + " is " + valueText(porosity) +
            ": the drainable porosity is the fraction of the soil's volume that drains, and "
            "must lie between 0 and 1, both excluded.");
}

void refuseOutsideLimits(const InputRow& row, const BoxValue& value, UnitSystem units)
{
    const std::string name = namedIn(row, units);
    switch (row.limit) {
    case InputLimit::Depth:
        refuseNegativeDepth(value, name);
        break;
    case InputLimit::Positive:
        refuseNotPositive(value, name, row.what, row.reason);
        break;
    case InputLimit::Porosity:
        refusePorosityOutOfRange(value.stored, name);
        break;
    case InputLimit::NotNegative:
        refuseNegative(value, name, row.what, row.reason);
        break;
    case InputLimit::None:
        break;
    }
}

} // namespace quarnel
