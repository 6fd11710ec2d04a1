// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/numbers.h"

#include "common/calculation_error.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace quarnel {

namespace {

// Turns box texts into doubles and values into display texts, independently of the process locale.
// ReadNumber drops the skipped characters, sends a text starting with '&' to readRadix, and
// otherwise collects the decimal prefix itself; both ways end in strtodC, which does the rounding
// and refuses overflow. In the other direction the float and fixed-decimal texts start from
// std::to_chars, whose digits are then split, padded or stripped. The only lasting state is the C
// locale object that strtodC creates on its first call.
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
    // strtod_l sets errno on an error but does not clear it on success, so a stale ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    // ERANGE is also reported for underflow; testing for infinity lets a tiny number through as
    // zero or a denormal and refuses only overflow.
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
    // Zeros go in front so that the value stays the same: "17" gives 001111, padded to 00001111,
    // which becomes "0f".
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

// Reads a prefix, as the decimal path does: "&H1G" reads 1 and "&O18" reads 1. Another letter
// after '&', or no valid digit, gives 0. The value is unsigned, so "&HFFFF" reads 65535.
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

// The seven significant digits of a positive finite float, rounded on its exact binary value
// with a tie to the even digit, as 1,000,000..9,999,999, and the decimal exponent of the first.
// x·10^(6−e) is first taken in double, one correctly rounded operation on exact operands, so
// within a billionth of the exact value; only a value that close to a half or to the bounds
// of the digits is decided exactly, as x = m·2^k and x·10^(6−e) = A / B in 128-bit integers.
// False where those would not fit (far outside the values a design meets).
__extension__ typedef unsigned __int128 Wide;

constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr Wide widePowerOfTen(int n)
{
    Wide power = 1;
    for (int i = 0; i < n; ++i)
        power *= 10;
    return power;
}

bool exactSevenDigits(float x, int e, std::uint32_t& digits, int& exponent)
{
    int binary = 0;
    const double fraction = std::frexp(static_cast<double>(x), &binary);
    const auto m = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    const int k = binary - 24;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int p = 6 - e;
        // Bits of A and B with room for a factor of 10^7 in the checks below.
        const int bitsA = 24 + std::max(k, 0) + (p > 0 ? (p * 10 + 2) / 3 : 0);
        const int bitsB = std::max(-k, 0) + (p < 0 ? (-p * 10 + 2) / 3 : 0);
        if (bitsA > 100 || bitsB > 100)
            return false;
        Wide a = m;
        Wide b = 1;
        if (k >= 0)
            a <<= k;
        else
            b <<= -k;
        if (p > 0)
            a *= widePowerOfTen(p);
        else
            b *= widePowerOfTen(-p);
        if (a >= b * 10000000u) {
            ++e;
            continue;
        }
        if (a < b * 1000000u) {
            --e;
            continue;
        }
        Wide q = a / b;
        const Wide r = a % b;
        if (2 * r > b || (2 * r == b && (q & 1) != 0))
            ++q;
        if (q == 10000000u) {
            q = 1000000u;
            ++e;
        }
        digits = static_cast<std::uint32_t>(q);
        exponent = e;
        return true;
    }
    return false;
}

bool sevenDigits(float x, std::uint32_t& digits, int& exponent)
{
    const double value = static_cast<double>(x);
    const int e = static_cast<int>(std::floor(std::log10(value)));
    const int p = 6 - e;
    if (p >= -22 && p <= 22) {
        const double scaled = p >= 0 ? value * powersOfTen[p] : value / powersOfTen[-p];
        const double whole = std::floor(scaled);
        const double part = scaled - whole;
        // The exact value lies within 2^-53 of `scaled`, under 1.2e-9 for digits below 10^7.
        const double margin = 1e-8;
        if (scaled >= 1000000.0 + margin && scaled < 9999999.5 - margin && std::fabs(part - 0.5) > margin) {
            digits = static_cast<std::uint32_t>(whole) + (part > 0.5 ? 1u : 0u);
            exponent = e;
            return true;
        }
    }
    return exactSevenDigits(x, e, digits, exponent);
}

// The same digits from the correctly rounded scientific text of seven digits.
void sevenDigitsByText(float x, std::uint32_t& digits, int& exponent)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(x),
                                      std::chars_format::scientific, 6);
    digits = 0;
    for (const char* c = buffer; c != result.ptr && *c != 'e'; ++c)
        if (*c != '.')
            digits = digits * 10 + std::uint32_t(*c - '0');
    const char* e = std::find(buffer, result.ptr, 'e');
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
}

} // namespace

// The prefix is scanned here and not left to strtod, which would also accept "inf", "nan" and
// "0x10"; here these read 0. The sign is kept apart from the digits and applied at the end.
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
    // Digits may stand on either side of the point, so "5." and ".5" are numbers, while "." alone
    // has no digit and reads 0.
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            number += s[i++];
            anyDigit = true;
        }
    }
    // Past this return at least one character has been consumed, which the s[i - 1] of the comma
    // check below relies on.
    if (!anyDigit)
        return 0.0;
    // D is accepted as an exponent letter too and rewritten as "e", the form strtod understands:
    // "1D3" reads 1000.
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
    // A value that underflowed ends here as well: "-1E-400" reads plain 0.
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
    // The limit includes the dots: a text of 41 bytes keeps its first 37 and gets "...", 40 in
    // all.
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
    std::uint32_t digits = 0;
    int exponent = 0;
    if (!sevenDigits(std::fabs(value), digits, exponent))
        sevenDigitsByText(std::fabs(value), digits, exponent);
    char digit[7];
    for (int i = 6; i >= 0; --i) {
        digit[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    char out[24];
    std::size_t n = 0;
    out[n++] = value < 0.0f ? '-' : ' ';
    int last = 6; // the last digit that is not a trailing zero
    while (last > 0 && digit[last] == '0')
        --last;
    if (exponent < -4 || exponent >= 7) {
        out[n++] = digit[0];
        if (last > 0) {
            out[n++] = '.';
            for (int i = 1; i <= last; ++i)
                out[n++] = digit[i];
        }
        const int magnitude = exponent < 0 ? -exponent : exponent;
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        if (magnitude >= 10) {
            out[n++] = static_cast<char>('0' + magnitude / 10);
            out[n++] = static_cast<char>('0' + magnitude % 10);
        } else {
            out[n++] = '0';
            out[n++] = static_cast<char>('0' + magnitude);
        }
        return std::string(out, n);
    }
    if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            out[n++] = digit[i];
        if (last > exponent) {
            out[n++] = '.';
            for (int i = exponent + 1; i <= last; ++i)
                out[n++] = digit[i];
        }
    } else {
        out[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            out[n++] = '0';
        for (int i = 0; i <= last; ++i)
            out[n++] = digit[i];
    }
    return std::string(out, n);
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
    // The range is checked after rounding and before the cast, whose result would be undefined out
    // of range. 32767.4 rounds to 32767 and fits; 32767.5 goes to the even 32768 and is refused.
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
    // Large enough for the largest float times 1000, which has 42 digits.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, thousandths, std::chars_format::fixed, 0);
    std::string digits(buffer, result.ptr);
    // Four digits leave at least one before the point: .005 gives "5", padded to "0005" and shown
    // as "0.005".
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    const std::string whole = digits.substr(0, digits.size() - 3);
    std::string fraction = digits.substr(digits.size() - 3);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    // The sign comes from the value before rounding, so -0.0001 shows as "-0.0".
    return (value < 0.0f ? "-" : "") + whole + "." + fraction;
}

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars reports an error when the text does not fit the buffer, as for 1E70, and the dash
    // stands in for it.
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("-");
}

} // namespace quarnel
