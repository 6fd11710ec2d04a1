// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the pipe and cost calculations write their numbers in messages, lines and the report:
// an input as the shortest text that reads back to it, a result to a few significant digits.
#pragma once

#include <string>

namespace quarnel {

std::string inputText(double value);
// `digits` significant digits, whole numbers from 10^digits up: "377", "0.0522", "5,808".
std::string resultText(double value, int digits = 3);
// A fixed number of decimals with thousands separators: "21,780", "12,345.67".
std::string groupedText(double value, int decimals);
inline std::string moneyText(double value)
{
    return groupedText(value, 2);
}

} // namespace quarnel
