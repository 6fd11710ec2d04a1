/*
 * Turns the text of a box into a number and refuses values that a design cannot have, by throwing
 * a CalculationError that quotes the caption. readBoxDouble parses and rewords the parser's
 * errors, and readBox builds on it to narrow the number to float. The refuse functions are
 * separate from reading: each returns silently when the value is acceptable, so a caller reads
 * first and then applies the checks that suit the quantity.
 */
#include "drainage/inputs.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"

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

double readBoxDouble(std::string_view text, std::string_view caption)
{
    // A comma gets its own advice; any other CalculationError from ReadNumber is reported as a
    // number too large.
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
    // Some numbers fit a double but not a float, 1e39 for example; they get the same message as
    // those ReadNumber refuses.
    return toSingle(readBoxDouble(text, caption), [&] { return tooLarge(text, caption); });
}

void refuseNegativeDepth(float depth, std::string_view caption)
{
    if (depth < 0.0f)
        throw CalculationError(quoted(caption) + " is " + valueText(depth) +
                               ": depths are measured down from the ground surface and cannot be negative. "
                               "Enter 0 or more.");
}

// The message states both depths in feet, so both must be passed in feet.
void refuseImpermeableAboveDrains(float impDepth, float drainDepth, std::string_view impCaption)
{
    if (impDepth < drainDepth)
        throw CalculationError(quoted(impCaption) + " is " + valueText(impDepth) +
                               ", less than the drain depth of " + valueText(drainDepth) +
                               " ft: the impermeable layer lies above the drains, so no water reaches them "
                               "from below. Enter a depth to the impermeable layer of at least the drain "
                               "depth.");
}

void refuseNotPositive(float value, std::string_view caption, std::string_view what, std::string_view reason)
{
    // Negated so that a NaN is refused as well. An empty reason ends the sentence right after the
    // 0.
    if (!(value > 0.0f))
        throw CalculationError(quoted(caption) + " is " + valueText(value) + ": " + std::string(what) +
                               " must be above 0" + (reason.empty() ? "" : ", " + std::string(reason)) + ".");
}

void refusePorosityOutOfRange(float porosity, std::string_view caption)
{
    // A porosity entered as a percentage, such as 5, is refused; 0.05 passes.
    if (!(porosity > 0.0f && porosity < 1.0f))
        throw CalculationError(
            quoted(caption) + " is " + valueText(porosity) +
            ": the drainable porosity is the fraction of the soil's volume that drains, and "
            "must lie between 0 and 1, both excluded.");
}

} // namespace quarnel
