// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/bill_of_materials.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/drainage_cost.h"
#include "drainage/inputs.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

namespace {

[[noreturn]] void refuse(std::string_view caption, const std::string& value, const std::string& reason)
{
    throw CalculationError(quoted(caption) + " is " + value + ": " + reason);
}

// The match is exact, with no tolerance, so a size must equal an entry of StandardPipeSizes to the
// last bit. A size that comes out of a unit conversion slightly off its entry is not found.
bool isStandardSize(double size)
{
    return std::find(StandardPipeSizes.begin(), StandardPipeSizes.end(), size) != StandardPipeSizes.end();
}

// An enum can hold a value outside its enumerators, for example through a cast from an integer.
// billItemName returns an empty name for such a value, so checkPriceTable asks this first.
bool isBillItem(BillItem item)
{
    return std::find(BillItems.begin(), BillItems.end(), item) != BillItems.end();
}

std::string priceText(BillItem item, double price, UnitSystem units)
{
    return pricedPerLength(item) ? inputWithUnit(price, Quantity::PricePerLength, units)
                                 : inputText(price) + " each";
}

// Fittings of one kind counted by (size, branch size), in that order.
using FittingCounts = std::map<std::pair<double, double>, int>;

// The map iterates in ascending key order, by size and then by branch size, so the lines appended
// here are already in the order that BillOfMaterials promises within a kind.
void addFittings(BillOfMaterials& bill, BillItem item, const FittingCounts& counts)
{
    for (const auto& [sizes, count] : counts)
        bill.lines.push_back({item, sizes.first, sizes.second, static_cast<double>(count)});
}

int fittingCount(const FittingCounts& counts)
{
    int n = 0;
    for (const auto& entry : counts)
        n += entry.second;
    return n;
}

// Each limit is written as a negated comparison so that NaN, which compares false with everything,
// is refused too. Infinity passes the lower bounds here and is left to the finite check at the end
// of layoutCost.
void checkTerms(const CostTerms& t)
{
    const UnitSystem u = t.units;
    const BillCaptions& c = billCaptions(u);
    if (t.otherCostPerAcre && !(*t.otherCostPerAcre >= 0))
        refuse(c.otherCosts, inputText(*t.otherCostPerAcre, Quantity::PricePerArea, u),
               "it cannot be negative. Enter 0 or more.");
    // Both pairing checks come before the range checks. Once this function returns, interest and
    // years are either both set or both empty, and layoutCost relies on that when it dereferences
    // years after testing interest alone.
    if (t.interest && !t.years)
        refuse(c.interest, inputText(*t.interest), "given without the life in years. Enter both or neither.");
    if (t.years && !t.interest)
        refuse(c.years, inputText(*t.years), "given without the interest rate. Enter both or neither.");
    if (t.interest && !(*t.interest >= 0))
        refuse(c.interest, inputText(*t.interest), "it cannot be negative. Enter 0 or more.");
    if (t.years && !(*t.years >= 1))
        refuse(c.years, inputText(*t.years), "enter a life of 1 year or more.");
    if (t.returnPerAcre && !(*t.returnPerAcre > 0))
        refuse(c.returnPerAcre, inputText(*t.returnPerAcre, Quantity::PricePerArea, u),
               "the payback needs a return above 0.");
}

} // namespace

bool pricedPerLength(BillItem item)
{
    return item == BillItem::LateralPipe || item == BillItem::MainPipe || item == BillItem::OutletPipe;
}

// parseBillItem compares against these words, so they serve for both writing and reading. Changing
// one changes what is accepted as input, and two items must not share a word, or the earlier one
// in BillItems would be returned for both.
std::string_view billItemWord(BillItem item)
{
    switch (item) {
    case BillItem::LateralPipe:
        return "lateral";
    case BillItem::MainPipe:
        return "main";
    case BillItem::OutletPipe:
        return "outlet";
    case BillItem::Tee:
        return "tee";
    case BillItem::Reducer:
        return "reducer";
    case BillItem::EndCap:
        return "end-cap";
    }
    return "";
}

std::optional<BillItem> parseBillItem(std::string_view word)
{
    for (BillItem item : BillItems)
        if (word == billItemWord(item))
            return item;
    return std::nullopt;
}

std::string_view billItemName(BillItem item)
{
    switch (item) {
    case BillItem::LateralPipe:
        return "perforated lateral pipe";
    case BillItem::MainPipe:
        return "main pipe";
    case BillItem::OutletPipe:
        return "outlet pipe";
    case BillItem::Tee:
        return "tee or wye";
    case BillItem::Reducer:
        return "reducer";
    case BillItem::EndCap:
        return "end cap";
    }
    return "";
}

// Pipe lines go straight into the bill, while fittings are first counted in maps so that equal
// ones merge into one line. The reaches are taken to run from the main's upper end to its outlet:
// the front one gets the end cap and the back one sets the outlet pipe's size.
BillOfMaterials billOfMaterials(const FieldLayout& layout, const BillOptions& options)
{
    const std::string_view caption = billCaptions(options.units).outletLength;
    const std::string outlet = inputText(options.outletLength, Quantity::Length, options.units);
    // NaN fails this test as well, and infinity fails the next one, so the length used below is
    // finite and between 0 and MaxFieldLength.
    if (!(options.outletLength >= 0))
        refuse(caption, outlet, "it cannot be negative. Enter 0 (no outlet pipe) or more.");
    if (!(options.outletLength <= MaxFieldLength))
        refuse(caption, outlet,
               "enter a length of at most " + inputWithUnit(MaxFieldLength, Quantity::Length, options.units) +
                   ".");

    const LayoutLaterals& laterals = layout.laterals;
    const std::vector<MainReach>& reaches = layout.reaches;
    BillOfMaterials bill;
    bill.lateralFeet = laterals.totalLength;
    bill.mainFeet = layout.mainLength;
    bill.lines.push_back({BillItem::LateralPipe, laterals.size, 0, laterals.totalLength});
    for (const MainLength& m : layout.mainBySize)
        bill.lines.push_back({BillItem::MainPipe, m.size, 0, m.length});
    // back() needs at least one reach, so a layout without a main gets no outlet line, and
    // outletFeet stays 0 even if a length was given.
    if (options.outletLength > 0 && !reaches.empty()) {
        bill.outletFeet = options.outletLength;
        bill.lines.push_back({BillItem::OutletPipe, reaches.back().size, 0, options.outletLength});
    }

    // Laterals that join the main at one junction. With 40 laterals in 20 rows this is 2, and with
    // 20 in 20 rows it is 1. The test avoids a division by zero for a layout without rows.
    const int perRow = laterals.rows > 0 ? laterals.count / laterals.rows : 0;
    FittingCounts tees;
    FittingCounts reducers;
    for (std::size_t k = 0; k < reaches.size(); ++k) {
        // Each reach adds the tees of one junction, keyed by its own size. With 4 in laterals, one
        // per row, and reaches of 4, 4 and 5 in, this gives two 4 x 4 tees and one 5 x 4 tee, and
        // the step from 4 to 5 adds one 5 x 4 reducer.
        tees[{reaches[k].size, laterals.size}] += perRow;
        if (k > 0 && reaches[k].size != reaches[k - 1].size)
            ++reducers[{reaches[k].size, reaches[k - 1].size}];
    }
    FittingCounts caps;
    // When the main starts at the lateral size, its cap falls under the same key and the two
    // merge: 40 laterals of 4 in and a main starting at 4 in give one line of 41 caps.
    caps[{laterals.size, 0}] += laterals.count;
    if (!reaches.empty())
        ++caps[{reaches.front().size, 0}];
    // These calls follow the pipe lines and keep the order tee, reducer, end cap, which is the
    // order of BillItems that the bill's lines must have.
    addFittings(bill, BillItem::Tee, tees);
    addFittings(bill, BillItem::Reducer, reducers);
    addFittings(bill, BillItem::EndCap, caps);
    bill.tees = fittingCount(tees);
    bill.reducers = fittingCount(reducers);
    bill.endCaps = fittingCount(caps);
    return bill;
}

// The checks build on each other: the item is verified before its name is used in a message, and
// the size before the price is looked at. The first bad entry in key order throws, so one call
// reports one problem.
void checkPriceTable(const PriceTable& prices, UnitSystem units)
{
    for (const auto& [key, price] : prices) {
        if (!isBillItem(key.item))
            throw CalculationError("A price is given for an item that is not on a bill of materials.");
        const std::string item = std::string(billItemName(key.item));
        if (!isStandardSize(key.size))
            throw CalculationError("The price of " + item + " of " +
                                   inputWithUnit(key.size, Quantity::PipeDiameter, units) +
                                   " is for a size that is not standard: price the standard sizes only.");
        const std::string what = "The price of " + item + " " + pipeSizeText(key.size, units) + " is " +
                                 priceText(key.item, price, units);
        if (!(price >= 0))
            throw CalculationError(what + ": it cannot be negative. Enter 0 or more, or leave it out.");
        // The cap applies to the price as the user sees it, so a price per ft is converted before
        // the comparison. For example, 400,000 per ft passes in US units, but in metric it is
        // about 1,312,000 per m and is refused. Fitting prices have no length unit and are
        // compared as they are.
        const double shown =
            pricedPerLength(key.item) ? fromUs(Quantity::PricePerLength, units, price) : price;
        if (!(shown <= MaxPrice))
            throw CalculationError(
                what + ": more than any drain costs. Enter at most " + inputText(MaxPrice) +
                (pricedPerLength(key.item) ? " " + std::string(unitLabel(Quantity::PricePerLength, units))
                                           : std::string(" each")) +
                ".");
    }
}

// The table is checked before any line is priced, so a bad entry throws even if no line of the
// bill uses it. A line without a price is kept with empty price and cost, and it is counted as
// unpriced instead of entering the total as 0.
PricedBill priceBill(const BillOfMaterials& bill, const PriceTable& prices, UnitSystem units)
{
    checkPriceTable(prices, units);
    PricedBill priced;
    for (const BillLine& line : bill.lines) {
        PricedLine p{line, std::nullopt, std::nullopt};
        // The branch size is not part of the key, so a 5 x 4 tee and a 5 x 5 tee both take the
        // price of a 5 in tee. A price of 0 counts as found and leaves the bill complete.
        const auto found = prices.find({line.item, line.size});
        if (found != prices.end()) {
            p.price = found->second;
            p.cost = line.quantity * found->second;
            priced.total += *p.cost;
        } else {
            priced.complete = false;
            ++priced.unpriced;
        }
        priced.lines.push_back(p);
    }
    if (!std::isfinite(priced.total))
        throw CalculationError("The bill's total is too large to calculate with.");
    return priced;
}

// The bill's total plus the other costs over the area gives the cost, and the later figures derive
// from the cost per acre. A bill of 60,000 on 40 acres with other costs of 100 per acre comes to
// 64,000, or 1,600 per acre, and a return of 400 per acre pays it back in 4 years.
LayoutCost layoutCost(const PricedBill& bill, double fieldArea, const CostTerms& terms)
{
    checkTerms(terms);
    // The area is the divisor of the cost per acre, so zero, negative, NaN and infinite areas are
    // refused before any figure is calculated.
    if (!(fieldArea > 0) || !std::isfinite(fieldArea))
        throw CalculationError("The field's area is " +
                               inputWithUnit(fieldArea, Quantity::Area, terms.units) + ": the cost per " +
                               std::string(terms.units == UnitSystem::Metric ? "ha" : "acre") +
                               " needs an area above 0.");
    LayoutCost cost;
    cost.fieldArea = fieldArea;
    cost.complete = bill.complete;
    cost.total = bill.total;
    if (terms.otherCostPerAcre)
        cost.total += *terms.otherCostPerAcre * fieldArea;
    cost.costPerAcre = cost.total / fieldArea;
    if (terms.interest) {
        cost.crf = capitalRecoveryFactor(*terms.interest, *terms.years);
        cost.annualCostPerAcre = cost.costPerAcre * *cost.crf;
    }
    if (terms.returnPerAcre)
        cost.simplePayback = cost.costPerAcre / *terms.returnPerAcre;
    bool finite = std::isfinite(cost.total) && std::isfinite(cost.costPerAcre);
    // Figures that were not asked for are empty and are skipped. The others can overflow even from
    // inputs that passed their own checks, such as a large total divided by a tiny area.
    for (const auto& v : {cost.crf, cost.annualCostPerAcre, cost.simplePayback})
        finite = finite && (!v || std::isfinite(*v));
    if (!finite)
        throw CalculationError("The cost cannot be calculated for these values, which lie beyond what can be "
                               "calculated with: a total of " +
                               moneyText(bill.total) + " over " +
                               inputWithUnit(fieldArea, Quantity::Area, terms.units) + ".");
    return cost;
}

} // namespace quarnel
