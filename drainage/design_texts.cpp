#include "drainage/design_texts.h"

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

std::string fixed(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Beyond this a whole number would be a long run of digits that mean nothing.
constexpr double LongestWhole = 1e15;

} // namespace

std::string inputText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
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

std::string groupedText(double value, int decimals)
{
    if (!(std::fabs(value) < LongestWhole))
        return general(value, 3);
    std::string text = fixed(value, decimals);
    const std::size_t start = text.front() == '-' ? 1 : 0;
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        point = text.size();
    for (; point > start + 3; point -= 3)
        text.insert(point - 3, ",");
    if (text.front() == '-' && text.find_first_not_of("-0.,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace quarnel
