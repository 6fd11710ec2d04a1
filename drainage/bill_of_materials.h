// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bill of materials of a field layout (pipe by size and kind, fittings), priced from a
// table of installed prices, and its cost in all, per acre and per acre a year.
#pragma once

#include "common/units.h"
#include "drainage/field_layout.h"

#include <array>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// The kinds of a bill's lines. Pipe is priced per ft installed, fittings each.
enum class BillItem { LateralPipe, MainPipe, OutletPipe, Tee, Reducer, EndCap };
inline constexpr std::array<BillItem, 6> BillItems{BillItem::LateralPipe, BillItem::MainPipe,
                                                   BillItem::OutletPipe,  BillItem::Tee,
                                                   BillItem::Reducer,     BillItem::EndCap};

bool pricedPerLength(BillItem item);
// The word of the price file and the bill file: "lateral", "main", "outlet", "tee", "reducer", "end-cap".
std::string_view billItemWord(BillItem item);
// The item of a word exactly as billItemWord writes it; nullopt for any other text.
std::optional<BillItem> parseBillItem(std::string_view word);
// "perforated lateral pipe", "main pipe", "outlet pipe", "tee or wye", "reducer", "end cap".
std::string_view billItemName(BillItem item);

// The outlet pipe: non-perforated pipe of the main's last size from the field's edge to the
// ditch or the existing drain, 20 ft unless the user says otherwise.
inline constexpr double DefaultOutletLength = 20;

struct BillOptions {
    double outletLength = DefaultOutletLength; // ft; 0 leaves the outlet pipe out
    UnitSystem units = UnitSystem::Us;         // how messages show the values
};

// One line. A tee joins a lateral to the main: `size` is the main's below the junction, the
// size it is priced by, `branchSize` the lateral's. A reducer stands where the main grows:
// `size` is its larger (downstream) end, `branchSize` the smaller one. Pipe and end caps have
// no branch (0).
struct BillLine {
    BillItem item = BillItem::LateralPipe;
    double size = 0;       // in
    double branchSize = 0; // in
    double quantity = 0;   // ft of pipe, or the number of fittings

    bool operator==(const BillLine&) const = default;
};

// Lines in the order of BillItems, each kind by size from small to large.
struct BillOfMaterials {
    std::vector<BillLine> lines;
    double lateralFeet = 0;
    double mainFeet = 0;
    double outletFeet = 0;
    int tees = 0;
    int reducers = 0;
    int endCaps = 0;
};

// A tee where each lateral joins the main (two at a row in the middle pattern), a reducer at
// each change of the main's size, an end cap at each lateral's far end and one at the main's
// upper end, and the outlet pipe. Throws CalculationError for an outlet length that is
// negative or over 100,000 ft.
BillOfMaterials billOfMaterials(const FieldLayout& layout, const BillOptions& options = {});

struct PriceKey {
    BillItem item = BillItem::LateralPipe;
    double size = 0; // in, a standard size

    auto operator<=>(const PriceKey&) const = default;
};
// Installed prices in US units: per ft for pipe, each for fittings. An item that is not in the
// table has no price.
using PriceTable = std::map<PriceKey, double>;

// No price is higher, per ft, per m or each as the units show it: the cap keeps every total
// finite, and being a short decimal in either units, a price under it in one system stays under
// it when written in the other to 15 digits and read back.
inline constexpr double MaxPrice = 1e6;

// Throws CalculationError, naming the item and showing the price in `units`, for a size that
// is not standard and a price below 0 or above MaxPrice in `units` (per ft or per m, or each).
void checkPriceTable(const PriceTable& prices, UnitSystem units = UnitSystem::Us);

struct PricedLine {
    BillLine line;
    std::optional<double> price; // per ft or each, US units
    std::optional<double> cost;
};

struct PricedBill {
    std::vector<PricedLine> lines;
    double total = 0;     // of the priced lines
    bool complete = true; // every line has a price
    int unpriced = 0;     // lines without a price
};

// Throws CalculationError for a table checkPriceTable refuses.
PricedBill priceBill(const BillOfMaterials& bill, const PriceTable& prices,
                     UnitSystem units = UnitSystem::Us);

// The cost terms as the pipe tab takes them, in US units; an input not given is nullopt.
struct CostTerms {
    std::optional<double> otherCostPerAcre; // added over the field's area
    std::optional<double> interest;         // percent a year, with years
    std::optional<double> years;            // life of the system
    std::optional<double> returnPerAcre;    // per acre a year; asks for the payback
    UnitSystem units = UnitSystem::Us;
};

struct LayoutCost {
    double total = 0;          // the priced lines and the other costs
    bool complete = true;      // false when a line has no price: every figure then leaves it out
    double fieldArea = 0;      // acres
    double costPerAcre = 0;    // total / field area
    std::optional<double> crf; // with an interest rate and a life
    std::optional<double> annualCostPerAcre; // likewise
    std::optional<double> simplePayback;     // years, with a return
};

// The captions that the cost messages name the inputs by.
struct BillCaptions {
    std::string_view outletLength;
    std::string_view otherCosts;
    std::string_view interest;
    std::string_view years;
    std::string_view returnPerAcre;
};
inline constexpr BillCaptions UsBillCaptions{"Outlet pipe length (ft)", "Other costs (per acre)",
                                             "Interest rate (%)", "Life (years)", "Return (per acre a year)"};
inline constexpr BillCaptions MetricBillCaptions{"Outlet pipe length (m)", "Other costs (per ha)",
                                                 "Interest rate (%)", "Life (years)",
                                                 "Return (per ha a year)"};
inline constexpr const BillCaptions& billCaptions(UnitSystem units)
{
    return units == UnitSystem::Metric ? MetricBillCaptions : UsBillCaptions;
}

// The cost of the field (area W × L in acres) as the pipe tab computes a system's: in all, per
// acre, per acre a year with the capital recovery factor, and the simple payback. Throws
// CalculationError, naming the input, for a field area that is not positive, a negative other
// cost or interest rate, an interest rate without a life (or the reverse), a life under one
// year, a return that is not positive, and figures beyond what can be calculated with.
LayoutCost layoutCost(const PricedBill& bill, double fieldArea, const CostTerms& terms);

} // namespace quarnel
