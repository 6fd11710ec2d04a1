// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/numbers.h"

#include "common/calculation_error.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace quarnel {

namespace {

bool isSkipped(char c)
{
    // Carriage return is not skipped: a pasted CR ends the number.
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// strtod in the C locale whatever the process locale (Qt sets the user's locale at
// start-up, and a comma locale would otherwise change how "2.5" reads).
double strtodC(const std::string& text)
{
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    if (errno == ERANGE && std::isinf(value))
        throw CalculationError("The number \"" + text + "\" is too large to calculate with.");
    return value;
}

// Octal digits as the equivalent hexadecimal text, so that strtod rounds a long
// octal number correctly too.
std::string octalAsHex(const std::string& octal)
{
    std::string bits;
    for (char c : octal) {
        const int d = c - '0';
        bits += (d & 4) ? '1' : '0';
        bits += (d & 2) ? '1' : '0';
        bits += (d & 1) ? '1' : '0';
    }
    while (bits.size() % 4 != 0)
        bits.insert(bits.begin(), '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int nibble =
            (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
        hex += "0123456789abcdef"[nibble];
    }
    return hex;
}

double readRadix(const std::string& s)
{
    // s starts with '&'.
    if (s.size() < 2)
        return 0.0;
    const char kind = s[1];
    std::string digits;
    if (kind == 'H' || kind == 'h') {
        for (std::size_t i = 2; i < s.size() && isHexDigit(s[i]); ++i)
            digits += s[i];
    } else if (kind == 'O' || kind == 'o') {
        for (std::size_t i = 2; i < s.size() && isOctalDigit(s[i]); ++i)
            digits += s[i];
        digits = digits.empty() ? digits : octalAsHex(digits);
    } else {
        return 0.0;
    }
    if (digits.empty())
        return 0.0;
    return strtodC("0x" + digits);
}

std::string exponentText(int exponent)
{
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return std::string(exponent < 0 ? "E-" : "E+") + digits;
}

} // namespace

double ReadNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isSkipped(c))
            s += c;

    if (!s.empty() && s[0] == '&')
        return readRadix(s);

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string number;
    bool anyDigit = false;
    while (i < s.size() && isDigit(s[i])) {
        number += s[i++];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            number += s[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool exponentDigit = false;
        while (j < s.size() && isDigit(s[j])) {
            exponent += s[j++];
            exponentDigit = true;
        }
        // An exponent letter without digits ("1E+", "52410e") ends the number before it.
        if (exponentDigit) {
            number += exponent;
            i = j;
        }
    }
    // "0,375" would read 0 and "4,5" 4: a comma between digits is a decimal comma.
    if (i + 1 < s.size() && s[i] == ',' && isDigit(s[i - 1]) && isDigit(s[i + 1]))
        throw DecimalCommaError("\"" + QuotedText(text) +
                                "\" has a comma between digits: use a period as the decimal separator.");
    const double magnitude = strtodC(number);
    if (magnitude == 0.0)
        return 0.0; // never -0
    return negative ? -magnitude : magnitude;
}

bool HasNumber(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (!isSkipped(c))
            s += c;
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = s[1];
        if (s.size() < 3)
            return false;
        if (kind == 'H' || kind == 'h')
            return isHexDigit(s[2]);
        if (kind == 'O' || kind == 'o')
            return isOctalDigit(s[2]);
        return false;
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i < s.size() && isDigit(s[i]))
        return true;
    return i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1]);
}

std::string QuotedText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\n\r");
    std::string quoted(text.substr(first, last - first + 1));
    const std::size_t longest = 40;
    if (quoted.size() > longest)
        quoted = quoted.substr(0, longest - 3) + "...";
    return quoted;
}

std::string NumberText(float value)
{
    if (!std::isfinite(value))
        throw CalculationError("The result is not a finite number.");
    if (value == 0.0f)
        return " 0";
    const std::string sign = value < 0.0f ? "-" : " ";
    char buffer[32];
    // Seven significant digits, rounded on the exact binary value, ties to even.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                      std::chars_format::scientific, 6);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));

    if (exponent < -4 || exponent >= 7) {
        std::string fraction = digits.substr(1);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        std::string mantissa = digits.substr(0, 1);
        if (!fraction.empty())
            mantissa += "." + fraction;
        return sign + mantissa + exponentText(exponent);
    }
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string NumberText(std::int16_t value)
{
    return std::string(value < 0 ? "" : " ") + std::to_string(value);
}

std::string IntText(std::int16_t value)
{
    return std::to_string(value);
}

std::int16_t RoundInt(double value)
{
    if (!std::isfinite(value))
        throw CalculationError("The value is not a finite number.");
    // The default rounding mode rounds an exact half to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        throw CalculationError("The value is outside the whole numbers that can be shown (-32768 to 32767).");
    return static_cast<std::int16_t>(rounded);
}

std::string ShortDecimal(float value)
{
    if (!std::isfinite(value))
        throw CalculationError("The result is not a finite number.");
    // A float times 1000 is exact in a double (24 + 10 bits), so the rounding below sees
    // the exact value and std::round takes an exact half away from zero.
    const double thousandths = std::round(std::fabs(static_cast<double>(value)) * 1000.0);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, thousandths, std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    const std::string whole = digits.substr(0, digits.size() - 3);
    std::string fraction = digits.substr(digits.size() - 3);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    return (value < 0.0f ? "-" : "") + whole + "." + fraction;
}

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("-");
}

} // namespace quarnel
