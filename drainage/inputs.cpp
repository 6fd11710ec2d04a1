// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/inputs.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"
#include "drainage/input_table.h"

#include <cmath>

#include <charconv>
#include <cmath>

namespace quarnel {

namespace {

// Shared by the readers for a number too large for a double, for a Single, or for a double once
// converted. It quotes the typed text, because in these cases there may be no finite value to
// print.
std::string tooLarge(std::string_view text, std::string_view caption)
{
    return "The number \"" + QuotedText(text) + "\" in " + quoted(caption) +
           " is too large to calculate with.";
}

// Seven digits of a Single below the smallest normal one (about 1.2E-38) show the precision it
// has lost: "1E-40" is stored as 9.999946E-41. A message quotes such a value by the fewest
// digits that give the same Single, as it was typed; every other value as NumberText shows it.
bool belowNormal(float value)
{
    // Zero is classed as FP_ZERO, not as subnormal, so 0 keeps going through NumberText.
    return std::fpclassify(value) == FP_SUBNORMAL;
}

// The digits of `written` (to_chars's scientific form of a magnitude, "1e-40", "2.50e-41") in
// NumberText's exponent form: "1E-40", "2.5E-41".
std::string exponentForm(std::string_view written, bool negative)
{
    // The scientific form has an exponent part even for exponent 0, so the search finds an 'e' and
    // the mantissa is what stands before it.
    const std::size_t e = written.find('e');
    std::string mantissa(written.substr(0, e));
    // Zeros are dropped only behind a decimal point: "2.50" becomes "2.5", and "2.00" becomes "2."
    // and then "2". The loop stops at the point at the latest, so the mantissa keeps its leading
    // digit.
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a '+' after the 'e' is stepped over;
    // otherwise the exponent would stay 0.
    std::from_chars(written.data() + e + 1 + (written[e + 1] == '+' ? 1 : 0), written.data() + written.size(),
                    exponent);
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    // Reading the exponent as an int loses its leading zero: "e-05" gives 5, which is padded back
    // to "05".
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return (negative ? "-" : "") + mantissa + (exponent < 0 ? "E-" : "E+") + digits;
}

std::string belowNormalText(float value)
{
    char buffer[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same value of
    // the argument's type. The argument must stay a float: widened to double, 1E-40 would come out
    // with the long tail of digits of its stored value.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return exponentForm(std::string_view(buffer, std::size_t(written.ptr - buffer)), value < 0.0f);
}

} // namespace

std::string quoted(std::string_view caption)
{
    // append is used because a std::string_view cannot be joined to a std::string with +.
    return std::string("\"").append(caption) + "\"";
}

std::string valueText(float value)
{
    if (belowNormal(value))
        return belowNormalText(value);
    std::string text = NumberText(value);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string valueText(float usValue, Quantity quantity, UnitSystem units)
{
    // The shown value equals the US one when no conversion applies, and the two subnormal cases
    // below are told apart by that. A value can also become subnormal only through conversion:
    // 2E-38 ft is a normal Single, but its 6.096E-39 m is not.
    const double shown = fromUs(quantity, units, usValue);
    if (shown == double(usValue) && belowNormal(usValue))
        return belowNormalText(usValue);
    // The fewest digits of the metric value that a metric box stores as this US value, as
    // NumberTextIn finds them, written as they are rather than through a Single.
    if (shown != double(usValue) && belowNormal(static_cast<float>(shown)))
        for (int digits = 1; digits <= 9; ++digits) {
            char buffer[40];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(shown),
                                               std::chars_format::scientific, digits - 1);
            // The rounded digits are read back and converted to US units, so the test asks whether
            // typing this text would store the same Single. The buffer holds a magnitude, so the
            // sign is put back before converting. If nine digits do not suffice, NumberTextIn
            // below decides.
            double candidate = 0;
            std::from_chars(buffer, written.ptr, candidate);
            if (static_cast<float>(toUs(quantity, shown < 0 ? -candidate : candidate)) == usValue)
                return exponentForm(std::string_view(buffer, std::size_t(written.ptr - buffer)), shown < 0);
        }
    std::string text = NumberTextIn(usValue, quantity, units);
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

std::string valueWithUnit(float usValue, Quantity quantity, UnitSystem units)
{
    const std::string_view unit = unitLabel(quantity, units);
    return valueText(usValue, quantity, units) + (unit.empty() ? "" : std::string(" ").append(unit));
}

std::string spacingResultText(float spacing, UnitSystem units)
{
    // Worked out for metric too, before the units are looked at, because the refusal of a spacing
    // too large for whole feet arises here. Moved into the US branch, it would no longer stop a
    // metric design.
    const std::string feet = NumberText(RoundInt(spacing));
    return units == UnitSystem::Metric ? MetricSpacingText(fromUs(Quantity::Length, spacing)) : feet;
}

double readBoxDouble(std::string_view text, std::string_view caption)
{
    // A box that holds no number is refused as itself, not read as 0 to be blamed on another.
    if (!HasNumber(text)) {
        // Empty text also gives npos here, so an empty box and one holding only blanks get the
        // same message.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            throw CalculationError(quoted(caption) + " is empty: enter its value.");
        throw CalculationError("\"" + QuotedText(text) + "\" in " + quoted(caption) +
                               " is not a number: enter its value with digits and a period.");
    }
    try {
        // The comma error is caught first so that its own advice is shown. Whatever other
        // CalculationError ReadNumber throws is reported as a number too large, which relies on
        // HasNumber having turned away text without a number.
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
    // For 1e308 m the division by 0.3048 gives about 3.28e308, past the largest double of about
    // 1.8e308, so the result is infinite and is refused below.
    const double value = toUs(quantity, units, readBoxDouble(text, caption));
    // 1e308 m is a finite number of metres but no finite number of feet.
    if (!std::isfinite(value))
        throw CalculationError(tooLarge(text, caption));
    return value;
}

BoxValue readBox(std::string_view text, std::string_view caption, Quantity quantity, UnitSystem units)
{
    // The unconverted value is kept so that a refusal can quote the box's own number, while the
    // conversion runs on the double and is rounded to a Single only afterwards.
    const double typed = readBoxDouble(text, caption);
    BoxValue value;
    value.stored = toSingle(toUs(quantity, units, typed), [&] { return tooLarge(text, caption); });
    // Quoted only when refused, which a value beyond a Single never is.
    value.typed = static_cast<float>(typed);
    return value;
}

void refuseNegativeDepth(float depth, std::string_view caption)
{
    // A bare float serves as both stored and typed value, so the message quotes it in the units it
    // was passed in.
    refuseNegativeDepth(BoxValue{depth, depth}, caption);
}

void refuseNegativeDepth(const BoxValue& depth, std::string_view caption)
{
    // The test uses the stored value and the message the typed one: -0.5 m is stored as about
    // -1.64 ft but quoted as -0.5. A depth of 0 passes.
    if (depth.stored < 0.0f)
        throw CalculationError(quoted(caption) + " is " + valueText(depth.typed) +
                               ": depths are measured down from the ground surface and cannot be negative. "
                               "Enter the depth below the surface.");
}

void refuseImpermeableAboveDrains(float impDepth, float drainDepth, std::string_view impCaption)
{
    // Bare depths are in feet, so the US label is passed to match the numbers quoted.
    refuseImpermeableAboveDrains(BoxValue{impDepth, impDepth}, BoxValue{drainDepth, drainDepth}, impCaption,
                                 UnitSystem::Us);
}

void refuseImpermeableAboveDrains(const BoxValue& impDepth, const BoxValue& drainDepth,
                                  std::string_view impCaption, UnitSystem units)
{
    // Both depths are compared in feet but quoted as typed under one unit label, so both must have
    // been read in the same `units`.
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
    // Written as a negated comparison so that a NaN, which fails every ordering test, is refused
    // along with 0 and negative values. A given reason follows a comma; an empty one leaves the
    // sentence ending after "above 0".
    if (!(value.stored > 0.0f))
        throw CalculationError(quoted(caption) + " is " + valueText(value.typed) + ": " + std::string(what) +
                               " must be above 0" + (reason.empty() ? "" : ", " + std::string(reason)) + ".");
}

void refuseNegative(const BoxValue& value, std::string_view caption, std::string_view what,
                    std::string_view reason)
{
    // Negated for NaN as in refuseNotPositive, but 0 passes here.
    if (!(value.stored >= 0.0f))
        throw CalculationError(quoted(caption) + " is " + valueText(value.typed) + ": " + std::string(what) +
                               " cannot be negative" + (reason.empty() ? "" : "; " + std::string(reason)) +
                               ". Enter 0 or more.");
}

void refusePorosityOutOfRange(float porosity, std::string_view caption)
{
    // The bounds are tested on the Single: 0.99999999 rounds to 1 when stored and is refused, as
    // is a percentage such as 5 entered for 0.05.
    if (!(porosity > 0.0f && porosity < 1.0f))
        throw CalculationError(
            quoted(caption) + " is " + valueText(porosity) +
            ": the drainable porosity is the fraction of the soil's volume that drains, and "
            "must lie between 0 and 1, both excluded.");
}

void refuseOutsideLimits(const InputRow& row, const BoxValue& value, UnitSystem units)
{
    // Only limits on a single box are applied here. The comparison of the impermeable layer with
    // the drain depth needs two boxes, so a calculation has to call refuseImpermeableAboveDrains
    // itself.
    const std::string name = namedIn(row, units);
    switch (row.limit) {
    case InputLimit::Depth:
        refuseNegativeDepth(value, name);
        break;
    case InputLimit::Positive:
        refuseNotPositive(value, name, row.what, row.reason);
        break;
    case InputLimit::Porosity:
        // The stored value is passed alone because a fraction has no unit, so the message needs no
        // separate typed number.
        refusePorosityOutOfRange(value.stored, name);
        break;
    case InputLimit::NotNegative:
        refuseNegative(value, name, row.what, row.reason);
        break;
    // Listed instead of a default label, so that a compiler can warn when InputLimit gains a value
    // without a case; such a value would pass through unchecked.
    case InputLimit::None:
        break;
    }
}

} // namespace quarnel
