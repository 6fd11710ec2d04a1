// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command "layout" of quarnel-cli: a rectangular field's laterals and main, each reach
// sized, the bill of materials priced and the cost, as the Field Layout tab calculates them;
// and the pieces the batch takes for its layout columns.
#pragma once

#include "cli/arguments.h"
#include "cli/commands.h"
#include "results/layout_report.h"

#include <set>
#include <string>
#include <vector>

namespace quarnel::cli {

Output layoutCommand(const std::vector<std::string>& args);
std::string layoutHelp();

// The options layout takes with a value, those it takes as flags, and the one it takes again
// and again (--price).
std::set<std::string> layoutValueOptions();
std::set<std::string> layoutFlags();
inline const std::string PriceOption = "--price";

// The prices of a call: those of the price file --prices names, then each --price
// (SIZE=PRICE for the lateral, main and outlet pipe of a size; KIND:SIZE=PRICE for one kind,
// which wins over SIZE=PRICE), in `units`. Throws UsageError for a --price that is not of
// those forms or prices an item twice, CalculationError for a price the bill refuses (below 0,
// above the cap, a size that is not standard) naming the option, and FileError or
// CalculationError for a price file that cannot be read.
PriceTable callPrices(const Arguments& arguments, UnitSystem units);

// The layout of a call's options, in `units` (the choices checked: UsageError for a pattern,
// material, texture or smallest size that is not one of its words).
LayoutDesign computeLayout(const Arguments& arguments, UnitSystem units, const PriceTable& prices);

// The layout as --json prints it: laterals, main, reaches, bill, total, complete, the cost
// and the warnings, in the layout's units.
std::string layoutJson(const LayoutDesign& design);

} // namespace quarnel::cli
