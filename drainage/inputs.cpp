#include "drainage/inputs.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/single.h"

#include <string>

namespace quarnel {

namespace {

std::string tooLarge(std::string_view caption)
{
    return "The number in \"" + std::string(caption) + "\" is too large to calculate with.";
}

} // namespace

double readBoxDouble(std::string_view text, std::string_view caption)
{
    try {
        return ReadNumber(text);
    } catch (const CalculationError&) {
        throw CalculationError(tooLarge(caption));
    }
}

float readBox(std::string_view text, std::string_view caption)
{
    return toSingle(readBoxDouble(text, caption), [&] { return tooLarge(caption); });
}

} // namespace quarnel
