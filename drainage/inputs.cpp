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

} // namespace quarnel
