// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Quantities and cost of a drainage system: feet of laterals for a spacing, the installed
// cost in total, per acre and per acre per year, and the simple payback.
#pragma once

#include "common/units.h"

#include <optional>
#include <string>

namespace quarnel {

// The texts of the cost inputs, as typed, in `units` (in metric: m, ha, per m and per ha);
// an input not given is std::nullopt.
struct CostBoxes {
    std::string spacing;                      // ft
    std::string area;                         // acres
    std::string lateralCost;                  // per ft installed
    std::optional<std::string> mainLength;    // ft, with mainCost
    std::optional<std::string> mainCost;      // per ft installed
    std::optional<std::string> otherCost;     // per acre
    std::optional<std::string> interest;      // percent a year, with years
    std::optional<std::string> years;         // life of the system
    std::optional<std::string> returnPerAcre; // per acre a year; asks for the payback
    UnitSystem units = UnitSystem::Us;
};

// The cost inputs as numbers, checked, in US units whatever the boxes' units; `units` is how
// messages and lines show them.
struct CostInputs {
    double spacing = 0;
    double area = 0;
    double lateralCost = 0;
    std::optional<double> mainLength;
    std::optional<double> mainCost;
    std::optional<double> otherCost;
    std::optional<double> interest;
    std::optional<double> years;
    std::optional<double> returnPerAcre;
    UnitSystem units = UnitSystem::Us;
};

struct CostResult {
    double lateralLengthPerAcre = 0; // ft
    double lateralLength = 0;        // ft over the whole area
    double cost = 0;
    double costPerAcre = 0;
    std::optional<double> crf;               // with an interest rate and a life
    std::optional<double> annualCostPerAcre; // likewise
    std::optional<double> simplePayback;     // years, with a return
};

// Reads the boxes with ReadNumber, converts metric ones to US units in double, and checks
// them (messages give the values in the boxes' units). Throws CalculationError, naming the input
// and its value, for a spacing or area that is not positive, a negative price, length, other
// cost or interest rate, a life under one year, a main length without its price (or the
// reverse), an interest rate without a life (or the reverse), or a return that is not positive;
// and, naming the box by its caption, for a value outside its plausible range (input_ranges.h:
// a spacing from 1 to 100,000 ft, an area up to 100,000 acres, a main up to 100,000 ft, an
// interest rate up to 100 % and a life up to 100 years).
CostInputs readCostBoxes(const CostBoxes& boxes);

// Throws CalculationError for inputs as above, and for values whose cost cannot be calculated.
CostResult drainageCost(const CostInputs& inputs);
CostResult drainageCost(const CostBoxes& boxes);

// i·(1+i)^n / ((1+i)^n − 1) with i = interestPercent / 100; 1/n without interest.
double capitalRecoveryFactor(double interestPercent, double years);

} // namespace quarnel
