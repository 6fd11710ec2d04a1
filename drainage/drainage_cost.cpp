// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/drainage_cost.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/inputs.h"

#include <cmath>

namespace quarnel {

namespace {

constexpr double SquareFeetPerAcre = 43560;

void requirePositive(double value, const char* what, const char* unit)
{
    if (!(value > 0))
        throw CalculationError(std::string("The ") + what + " is " + inputText(value) + unit +
                               ": it must be above 0.");
}

void requireNotNegative(const std::optional<double>& value, const char* what, const char* unit)
{
    if (value && !(*value >= 0))
        throw CalculationError(std::string("The ") + what + " is " + inputText(*value) + unit +
                               ": it cannot be negative. Enter 0 or more.");
}

// Two inputs that only mean something together.
void requirePair(const std::optional<double>& given, const char* givenWhat, const char* givenUnit,
                 const std::optional<double>& other, const char* otherWhat)
{
    if (given && !other)
        throw CalculationError(std::string("The ") + givenWhat + " is given (" + inputText(*given) +
                               givenUnit + ") but not the " + otherWhat + ": enter both or neither.");
}

void checkInputs(const CostInputs& inputs)
{
    requirePositive(inputs.spacing, "drain spacing", " ft");
    requirePositive(inputs.area, "area", " acres");
    requireNotNegative(inputs.lateralCost, "price of the laterals", " per ft");
    requirePair(inputs.mainLength, "length of the main", " ft", inputs.mainCost, "price of the main per ft");
    requirePair(inputs.mainCost, "price of the main", " per ft", inputs.mainLength, "length of the main");
    requireNotNegative(inputs.mainLength, "length of the main", " ft");
    requireNotNegative(inputs.mainCost, "price of the main", " per ft");
    requireNotNegative(inputs.otherCost, "other cost", " per acre");
    requirePair(inputs.interest, "interest rate", " %", inputs.years, "life in years");
    requirePair(inputs.years, "life", " years", inputs.interest, "interest rate");
    requireNotNegative(inputs.interest, "interest rate", " %");
    if (inputs.years && !(*inputs.years >= 1))
        throw CalculationError("The life of the system is " + inputText(*inputs.years) +
                               " years: enter a life of 1 year or more.");
    if (inputs.returnPerAcre && !(*inputs.returnPerAcre > 0))
        throw CalculationError("The return is " + inputText(*inputs.returnPerAcre) +
                               " per acre a year: the payback needs a return above 0.");
}

bool allFinite(const CostResult& r)
{
    for (double v : {r.lateralLengthPerAcre, r.lateralLength, r.cost, r.costPerAcre})
        if (!std::isfinite(v))
            return false;
    for (const auto& v : {r.crf, r.annualCostPerAcre, r.simplePayback})
        if (v && !std::isfinite(*v))
            return false;
    return true;
}

std::string inputsText(const CostInputs& inputs)
{
    std::string text = "spacing " + inputText(inputs.spacing) + " ft, area " + inputText(inputs.area) +
                       " acres, lateral price " + inputText(inputs.lateralCost) + " per ft";
    const auto add = [&](const std::optional<double>& value, const char* what, const char* unit) {
        if (value)
            text += std::string(", ") + what + " " + inputText(*value) + unit;
    };
    add(inputs.mainLength, "main length", " ft");
    add(inputs.mainCost, "main price", " per ft");
    add(inputs.otherCost, "other costs", " per acre");
    add(inputs.interest, "interest", " %");
    add(inputs.years, "life", " years");
    add(inputs.returnPerAcre, "return", " per acre a year");
    return text;
}

std::optional<double> readOptional(const std::optional<std::string>& text, const char* caption)
{
    if (!text)
        return std::nullopt;
    return readBoxDouble(*text, caption);
}

} // namespace

// In the form i / (1 − (1+i)^−n), with (1+i)^−n as exp(−n·log1p(i)): exact for small rates
// and free of overflow for long lives.
double capitalRecoveryFactor(double interestPercent, double years)
{
    const double i = interestPercent / 100;
    if (i == 0)
        return 1 / years;
    return i / -std::expm1(-years * std::log1p(i));
}

CostInputs readCostBoxes(const CostBoxes& boxes)
{
    CostInputs inputs;
    inputs.spacing = readBoxDouble(boxes.spacing, "Drain spacing (ft)");
    inputs.area = readBoxDouble(boxes.area, "Area (acres)");
    inputs.lateralCost = readBoxDouble(boxes.lateralCost, "Lateral price (per ft)");
    inputs.mainLength = readOptional(boxes.mainLength, "Main length (ft)");
    inputs.mainCost = readOptional(boxes.mainCost, "Main price (per ft)");
    inputs.otherCost = readOptional(boxes.otherCost, "Other costs (per acre)");
    inputs.interest = readOptional(boxes.interest, "Interest rate (%)");
    inputs.years = readOptional(boxes.years, "Life (years)");
    inputs.returnPerAcre = readOptional(boxes.returnPerAcre, "Return (per acre a year)");
    checkInputs(inputs);
    return inputs;
}

CostResult drainageCost(const CostInputs& inputs)
{
    checkInputs(inputs);
    CostResult r;
    r.lateralLengthPerAcre = SquareFeetPerAcre / inputs.spacing;
    if (!std::isfinite(r.lateralLengthPerAcre))
        throw CalculationError("The drain spacing of " + inputText(inputs.spacing) +
                               " ft is too small to calculate with.");
    r.lateralLength = r.lateralLengthPerAcre * inputs.area;
    r.cost = r.lateralLength * inputs.lateralCost;
    if (inputs.mainLength)
        r.cost += *inputs.mainLength * *inputs.mainCost;
    if (inputs.otherCost)
        r.cost += *inputs.otherCost * inputs.area;
    r.costPerAcre = r.cost / inputs.area;
    if (inputs.interest) {
        r.crf = capitalRecoveryFactor(*inputs.interest, *inputs.years);
        r.annualCostPerAcre = r.costPerAcre * *r.crf;
    }
    if (inputs.returnPerAcre)
        r.simplePayback = r.costPerAcre / *inputs.returnPerAcre;
    if (!allFinite(r))
        throw CalculationError("The cost cannot be calculated for these values, which lie beyond what can be "
                               "calculated with: " +
                               inputsText(inputs) + ".");
    return r;
}

CostResult drainageCost(const CostBoxes& boxes)
{
    return drainageCost(readCostBoxes(boxes));
}

} // namespace quarnel
