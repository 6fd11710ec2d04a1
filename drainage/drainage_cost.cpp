// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/drainage_cost.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/input_ranges.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"

#include <cmath>
#include <utility>

namespace quarnel {

namespace {

// An acre is a strip this many feet long and 1 ft wide, so dividing by the spacing in feet gives
// the feet of lateral per acre.
constexpr double SquareFeetPerAcre = 43560;

using Shown = ShownValue;

// How refusals write each kind of value. Percent and years have no Quantity, being the same in
// both unit systems, and so bring their own unit text.
const Shown lengthShown{Quantity::Length};
const Shown areaShown{Quantity::Area};
const Shown perLength{Quantity::PricePerLength};
const Shown perArea{Quantity::PricePerArea};
const Shown percentShown{std::nullopt, " %"};
const Shown yearsShown{std::nullopt, " years"};

// Written as a negated comparison so that NaN, which compares false with everything, is refused as
// well.
void requirePositive(double value, const char* what, const Shown& shown, UnitSystem units)
{
    if (!(value > 0))
        throw CalculationError(std::string("The ") + what + " is " + shown(value, units) +
                               ": it must be above 0.");
}

// An input not given passes, and so does 0. A plain double such as the lateral price converts to a
// filled optional, so required prices go through the same check.
void requireNotNegative(const std::optional<double>& value, const char* what, const Shown& shown,
                        UnitSystem units)
{
    if (value && !(*value >= 0))
        throw CalculationError(std::string("The ") + what + " is " + shown(*value, units) +
                               ": it cannot be negative. Enter 0 or more.");
}

// Two inputs that only mean something together.
void requirePair(const std::optional<double>& given, const char* givenWhat, const Shown& shown,
                 const std::optional<double>& other, const std::string& otherWhat, UnitSystem units)
{
    // Tests one direction only. checkInputs calls it twice for each pair with the roles swapped,
    // so the message names the input that was given and the one that is absent.
    if (given && !other)
        throw CalculationError(std::string("The ") + givenWhat + " is given (" + shown(*given, units) +
                               ") but not the " + otherWhat + ": enter both or neither.");
}

// Throws at the first input that fails, so the order decides which message the user sees. Once it
// returns, the main's length and price are either both present or both absent, and so are the
// interest and the life; drainageCost dereferences them relying on that.
void checkInputs(const CostInputs& inputs)
{
    const UnitSystem u = inputs.units;
    // Comes before the minimum spacing so that 0 or a negative number is told it must be above 0,
    // not that the drains are too close.
    requirePositive(inputs.spacing, "drain spacing", lengthShown, u);
    refuseBelow(inputs.spacing, ranges::MinSpacing,
                {"The drain spacing of", namedIn(input("txtPipeSpacing"), u), lengthShown,
                 "drains closer than that are no drain layout"},
                u);
    refuseAbove(
        inputs.spacing, ranges::MaxLength,
        {"The drain spacing of", namedIn(input("txtPipeSpacing"), u), lengthShown, "wider than any field"},
        u);
    requirePositive(inputs.area, "area", areaShown, u);
    refuseAbove(
        inputs.area, ranges::MaxArea,
        {"The area of", namedIn(input("txtFieldArea"), u), areaShown, "the largest field anyone drains"}, u);
    requireNotNegative(inputs.lateralCost, "price of the laterals", perLength, u);
    // The pairs are checked before the signs: a negative main length without a price is first
    // reported as lacking its price.
    requirePair(inputs.mainLength, "length of the main", lengthShown, inputs.mainCost,
                "price of the main " + std::string(unitLabel(Quantity::PricePerLength, u)), u);
    requirePair(inputs.mainCost, "price of the main", perLength, inputs.mainLength, "length of the main", u);
    requireNotNegative(inputs.mainLength, "length of the main", lengthShown, u);
    if (inputs.mainLength)
        refuseAbove(*inputs.mainLength, ranges::MaxLength,
                    {"The main length", namedIn(input("txtMainLength"), u), lengthShown,
                     "longer than any field's main"},
                    u);
    requireNotNegative(inputs.mainCost, "price of the main", perLength, u);
    requireNotNegative(inputs.otherCost, "other cost", perArea, u);
    requirePair(inputs.interest, "interest rate", percentShown, inputs.years, "life in years", u);
    requirePair(inputs.years, "life", yearsShown, inputs.interest, "interest rate", u);
    // A rate of 0 is allowed; capitalRecoveryFactor has a branch for it.
    requireNotNegative(inputs.interest, "interest rate", percentShown, u);
    if (inputs.interest)
        refuseAbove(*inputs.interest, ranges::MaxInterest,
                    {"The interest rate of", input("txtInterest").caption.us, percentShown,
                     "a rate that doubles the debt in a year"},
                    u);
    // The life divides in the recovery factor at a rate of 0, so it must not be 0; an absent life
    // passes.
    if (inputs.years && !(*inputs.years >= 1))
        throw CalculationError("The life of the system is " + inputText(*inputs.years) +
                               " years: enter a life of 1 year or more.");
    if (inputs.years)
        refuseAbove(*inputs.years, ranges::MaxLife,
                    {"The life of", input("txtYears").caption.us, yearsShown,
                     "longer than any drainage system lasts"},
                    u);
    // The return is the divisor of the payback, so 0 is refused here although the prices may be 0.
    if (inputs.returnPerAcre && !(*inputs.returnPerAcre > 0))
        throw CalculationError("The return is " + perArea(*inputs.returnPerAcre, u) +
                               " a year: the payback needs a return above 0.");
}

// Finite as held and as the chosen units show them (a cost per acre near the largest double is
// none per hectare).
bool allFinite(const CostResult& r, UnitSystem units)
{
    // Each value is paired with the quantity it is converted by. Results that were not computed
    // stay empty and are skipped in the loop, so leaving out the interest or the return does not
    // count as a failure.
    const std::pair<std::optional<double>, Quantity> values[] = {
        {r.lateralLengthPerAcre, Quantity::LengthPerArea},
        {r.lateralLength, Quantity::Length},
        {r.cost, Quantity::Number},
        {r.costPerAcre, Quantity::PricePerArea},
        {r.crf, Quantity::Number},
        {r.annualCostPerAcre, Quantity::PricePerArea},
        {r.simplePayback, Quantity::Number}};
    for (const auto& [value, quantity] : values)
        if (value && (!std::isfinite(*value) || !std::isfinite(fromUs(quantity, units, *value))))
            return false;
    return true;
}

// Lists the inputs for the refusal at the end of drainageCost, where no single box can be blamed.
// Optional inputs not given are left out.
std::string inputsText(const CostInputs& inputs)
{
    const UnitSystem u = inputs.units;
    std::string text = "spacing " + lengthShown(inputs.spacing, u) + ", area " + areaShown(inputs.area, u) +
                       ", lateral price " + perLength(inputs.lateralCost, u);
    const auto add = [&](const std::optional<double>& value, const char* what, const Shown& shown) {
        if (value)
            text += std::string(", ") + what + " " + shown(*value, u);
    };
    add(inputs.mainLength, "main length", lengthShown);
    add(inputs.mainCost, "main price", perLength);
    add(inputs.otherCost, "other costs", perArea);
    add(inputs.interest, "interest", percentShown);
    add(inputs.years, "life", yearsShown);
    // Written apart from `add` because the words "a year" follow the value.
    if (inputs.returnPerAcre)
        text += ", return " + perArea(*inputs.returnPerAcre, u) + " a year";
    return text;
}

// An absent text gives an absent input, not 0, which the pair checks depend on. Without a quantity
// the number is read with no unit conversion, as for percent and years.
std::optional<double> readOptional(const std::optional<std::string>& text, std::string_view caption,
                                   std::optional<Quantity> quantity, UnitSystem units)
{
    if (!text)
        return std::nullopt;
    return quantity ? readBoxDouble(*text, caption, *quantity, units) : readBoxDouble(*text, caption);
}

} // namespace

// In the form i / (1 − (1+i)^−n), with (1+i)^−n as exp(−n·log1p(i)): exact for small rates
// and free of overflow for long lives.
double capitalRecoveryFactor(double interestPercent, double years)
{
    const double i = interestPercent / 100;
    // The formula below would be 0 / 0 at a rate of 0. Its limit is equal yearly shares: a life of
    // 20 years gives 0.05.
    if (i == 0)
        return 1 / years;
    // expm1 gives (1+i)^−n − 1, which is negative for a positive rate, hence the minus sign. At 5
    // % over 20 years, (1+i)^−n is about 0.3769, and 0.05 / 0.6231 gives about 0.0802.
    return i / -std::expm1(-years * std::log1p(i));
}

// Reads in a fixed order, so the first unreadable box is the one reported, and checks the values
// against each other only after all are read. The units go along with the inputs because later
// refusals show values in them.
CostInputs readCostBoxes(const CostBoxes& boxes)
{
    const UnitSystem u = boxes.units;
    CostInputs inputs;
    inputs.units = u;
    inputs.spacing = readBoxDouble(boxes.spacing, namedIn(input("txtPipeSpacing"), u), Quantity::Length, u);
    inputs.area = readBoxDouble(boxes.area, namedIn(input("txtFieldArea"), u), Quantity::Area, u);
    inputs.lateralCost =
        readBoxDouble(boxes.lateralCost, namedIn(input("txtLateralCost"), u), Quantity::PricePerLength, u);
    inputs.mainLength =
        readOptional(boxes.mainLength, namedIn(input("txtMainLength"), u), Quantity::Length, u);
    inputs.mainCost =
        readOptional(boxes.mainCost, namedIn(input("txtMainCost"), u), Quantity::PricePerLength, u);
    inputs.otherCost =
        readOptional(boxes.otherCost, namedIn(input("txtOtherCost"), u), Quantity::PricePerArea, u);
    inputs.interest = readOptional(boxes.interest, namedIn(input("txtInterest"), u), std::nullopt, u);
    inputs.years = readOptional(boxes.years, namedIn(input("txtYears"), u), std::nullopt, u);
    inputs.returnPerAcre =
        readOptional(boxes.returnPerAcre, namedIn(input("txtReturn"), u), Quantity::PricePerArea, u);
    checkInputs(inputs);
    return inputs;
}

CostResult drainageCost(const CostInputs& inputs)
{
    // Checked again here because inputs can also arrive without passing through readCostBoxes; the
    // divisions and dereferences below need it.
    checkInputs(inputs);
    CostResult r;
    // A spacing of 60 ft gives 43560 / 60 = 726 ft per acre; over 40 acres that is 29,040 ft,
    // which at 1.50 per ft costs 43,560.
    r.lateralLengthPerAcre = SquareFeetPerAcre / inputs.spacing;
    if (!std::isfinite(r.lateralLengthPerAcre))
        throw CalculationError("The drain spacing of " + lengthShown(inputs.spacing, inputs.units) +
                               " is too small to calculate with.");
    r.lateralLength = r.lateralLengthPerAcre * inputs.area;
    r.cost = r.lateralLength * inputs.lateralCost;
    // Testing the length alone is enough, as checkInputs refuses a length without a price.
    if (inputs.mainLength)
        r.cost += *inputs.mainLength * *inputs.mainCost;
    // The other cost is a price per acre, so it is multiplied by the area before it joins the
    // total.
    if (inputs.otherCost)
        r.cost += *inputs.otherCost * inputs.area;
    // Spreads the main over the whole area too. The 43,560 above over 40 acres is 1,089 per acre.
    r.costPerAcre = r.cost / inputs.area;
    // The life is present whenever the interest is. With a factor of 0.0802, 1,089 per acre comes
    // to about 87 a year.
    if (inputs.interest) {
        r.crf = capitalRecoveryFactor(*inputs.interest, *inputs.years);
        r.annualCostPerAcre = r.costPerAcre * *r.crf;
    }
    // Years until the returns add up to the cost, with no interest counted: 1,089 / 100 is 10.89.
    // It does not depend on the interest or the life being given.
    if (inputs.returnPerAcre)
        r.simplePayback = r.costPerAcre / *inputs.returnPerAcre;
    // The prices have no upper limit in checkInputs, so a product can still overflow to infinity;
    // it is refused here instead of being returned.
    if (!allFinite(r, inputs.units))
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
