// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A field layout as calculated (the layout, its bill of materials priced, its cost) and what it
// gives in words: the command line's summary, the tables of the reaches and the bill, and the
// report's "Drainage system" section with the plan.
#pragma once

#include "drainage/bill_of_materials.h"
#include "drainage/field_layout.h"
#include "drainage/layout_boxes.h"
#include "results/report_types.h"

#include <string>
#include <vector>

namespace quarnel {

struct LayoutDesign {
    LayoutInputs inputs;
    FieldLayout layout;
    BillOfMaterials bill;
    PricedBill priced;
    LayoutCost cost;
};

// Lays the field out, draws up its bill, prices it and costs it. Throws CalculationError as
// the engine does, for the inputs and for a price table checkPriceTable refuses.
LayoutDesign designLayout(const LayoutInputs& inputs, const PriceTable& prices);
LayoutDesign designLayout(const LayoutBoxes& boxes, const PriceTable& prices);

// Whether the design has a cost to give: a line of its bill has a price, or other costs are
// given.
bool hasCost(const LayoutDesign& design);

// A length as the layout's texts give it, grouped, to 0.1 ft or 0.1 m without a trailing
// ".0": "1,281.5 ft", "22,440 ft", "402.3 m".
std::string layoutLengthText(double feet, UnitSystem units);
// A price of an item as the bill gives it: "$0.90 per ft", "$2.95 per m", "$12.50 each".
std::string billPriceText(BillItem item, double usPrice, UnitSystem units);
// An item of the bill with its sizes: "main pipe", "tee or wye" with "8 in × 4 in" (main ×
// lateral), "reducer" with "8 in × 6 in"; and its quantity ("22,440 ft", "17").
std::string billSizeText(const BillLine& line, UnitSystem units);
std::string billQuantityText(const BillLine& line, UnitSystem units);
// Where a reach starts and ends: "lateral 1" ("pair 1" in the middle), "outlet".
std::string reachFromText(const MainReach& reach, LayoutPattern pattern);
std::string reachToText(const MainReach& reach, LayoutPattern pattern);
// The main's feet by size: "4 in 77 ft, 5 in 77 ft, ...".
std::string mainSizesText(const FieldLayout& layout, UnitSystem units);

// The tables of the window and the report, their texts in `units`: the laterals and the main
// reach by reach (from, to, length, area, flow, size, capacity, velocity, share of the
// capacity), and the bill (item, size, quantity, price, cost) with its total.
ReportTable reachTable(const LayoutDesign& design, UnitSystem units);
ReportTable billTable(const LayoutDesign& design, UnitSystem units);
// The cost of the field: in all, per acre, per acre a year, the payback; "incomplete" where a
// line of the bill has no price.
std::vector<ReportRow> layoutCostRows(const LayoutDesign& design, UnitSystem units);
// "Total $x" or "Total $x, incomplete: 2 lines have no price".
std::string billTotalText(const PricedBill& bill);

// What quarnel-cli layout prints: the laterals, the main by size, the bill's total and the
// cost, then the warnings, a line each, in the inputs' units.
std::string layoutSummary(const LayoutDesign& design);

// The plan of the layout, to be drawn in `units`.
LayoutPlan layoutPlan(const LayoutDesign& design, UnitSystem units);

// The report's "Drainage system": the inputs, the plan, the reaches, the bill and the cost.
ReportLayout drainageSystem(const LayoutDesign& design, UnitSystem units);
// Adds it, and the layout's velocity warnings, to a report in the report's units.
void addDrainageSystem(ReportContent& report, const LayoutDesign& design);
// Page 1's summary of a layout: its cost in all where a line of the bill has a price (or
// other costs are given), else the feet of pipe in all; the field, the spacing and the
// coefficient, the laterals and the main, in `units`.
ReportSummary layoutReportSummary(const LayoutDesign& design, UnitSystem units);
// A report of the layout alone, with the notes and the stamp: the summary and the plan on
// page 1.
ReportContent layoutReport(const LayoutDesign& design, const DesignNotes& notes, const ReportStamp& stamp);

} // namespace quarnel
