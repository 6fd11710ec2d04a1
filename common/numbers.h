// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Number texts of the program: how a box's text is read, and how a value is shown.
// Independent of the system locale: the period is always the decimal separator.
#pragma once

#include "common/calculation_error.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

// Reads the numeric prefix of a box text. Blanks, tabs and line feeds are skipped
// anywhere; "4ft" reads 4, "abc" reads 0, "&H10" reads 16. Throws CalculationError
// when the value lies beyond the range of a double (for example "1E400"), and
// DecimalCommaError when a comma stands between the number's last digit and another
// digit ("0,375", "4,5"), which was meant as a decimal comma.
double ReadNumber(std::string_view text);

// Whether ReadNumber finds a number at the start of the text (after the characters it skips):
// false for "", "abc", ".", "-" and "&H", which ReadNumber reads as 0.
bool HasNumber(std::string_view text);

class DecimalCommaError : public CalculationError {
  public:
    using CalculationError::CalculationError;
};

// A box text as a message quotes it: without the blanks around it, shortened when long.
std::string QuotedText(std::string_view text);

// The display text of a single-precision value: a leading blank or minus sign,
// 7 significant digits, no zero before the point (" .5", " 87", " 1E+07").
std::string NumberText(float value);
// The display text of a 16-bit integer: " 80", "-5".
std::string NumberText(std::int16_t value);

// The plain digits of a 16-bit integer: "150", "-5".
std::string IntText(std::int16_t value);

// Rounds to the nearest integer, an exact half to the even neighbour. Throws
// CalculationError when the result does not fit 16 bits (or the value is not finite).
std::int16_t RoundInt(double value);

// Three decimals at most, at least one ("0.375", "2.0", "-0.0"): the exact value of
// the single rounded to three decimals, an exact half away from zero.
std::string ShortDecimal(float value);

// Exactly `decimals` decimals of a double, rounded as to_chars rounds its exact value ("4.00",
// "544.5", "21780"); "-" for a value too large to write so.
std::string FixedText(double value, int decimals);

} // namespace quarnel
