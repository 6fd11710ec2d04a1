// How the pipe and cost calculations write their numbers in messages, lines and the report:
// an input as the shortest text that reads back to it, a result to a few significant digits.
#pragma once

#include <string>

namespace quarnel {

std::string inputText(double value);
// `digits` significant digits, whole numbers from 10^digits up: "377", "0.0522", "5808".
std::string resultText(double value, int digits = 3);
// Two decimals with thousands separators: "12,345.67".
std::string moneyText(double value);

} // namespace quarnel
