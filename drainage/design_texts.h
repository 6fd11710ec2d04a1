// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the pipe and cost calculations write their numbers in messages, lines and the report:
// an input as typed (its shortest digits, 15 at most), a result to a few significant digits.
#pragma once

#include "common/units.h"

#include <string>

namespace quarnel {

std::string inputText(double value);
// `digits` significant digits, whole numbers from 10^digits up: "377", "0.0522", "5,808".
std::string resultText(double value, int digits = 3);

// `digits` significant digits with the zeros that end them: "0.600", "21.0", "0.3309", "1,282".
std::string significantText(double value, int digits);

// An input held in US units as the chosen units show it, by inputText: converting a metric
// number typed there and back moves it by no more than a unit or two in the 17th digit.
std::string inputText(double usValue, Quantity quantity, UnitSystem units);
// A result held in US units as resultText shows it in the chosen units.
std::string resultText(double usValue, Quantity quantity, UnitSystem units, int digits = 3);
// The same followed by the unit: "0.84 ft³/s", "23.8 L/s".
std::string inputWithUnit(double usValue, Quantity quantity, UnitSystem units);
std::string resultWithUnit(double usValue, Quantity quantity, UnitSystem units, int digits = 3);
// A number of days as a text says it: "1 day", "1.5 days" (a leading blank is dropped).
std::string daysText(std::string_view number);

// A fixed number of decimals with thousands separators: "21,780", "12,345.67".
std::string groupedText(double value, int decimals);
inline std::string moneyText(double value)
{
    return groupedText(value, 2);
}

} // namespace quarnel
