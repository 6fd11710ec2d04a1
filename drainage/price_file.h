// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The price file, installed prices by kind and size as CSV, and the priced bill of materials
// as CSV.
#pragma once

#include "common/calculation_error.h"
#include "common/units.h"
#include "drainage/bill_of_materials.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// A price file is UTF-8 CSV with this heading, then one price a row:
//   kind,size,price
//   lateral,4,0.9
//   tee,8,12.5
// `kind` is a word of billItemWord. In US units the size is the inside diameter in inches
// and a pipe's price is per ft; in metric the size is in mm (a standard size's whole
// millimetres, 102, or exact, 101.6) and a pipe's price per m. Fittings are priced each in
// both. Numbers are plain decimals (blanks around them allowed; no thousands separators or
// currency signs). Blank lines are skipped.
inline constexpr std::string_view PriceFileHeading = "kind,size,price";

// The largest price file the program reads: a table of every kind and size is 2 KB.
inline constexpr std::size_t MaxPriceFileBytes = 1024 * 1024;

struct PriceFileProblem {
    int line = 0;
    std::string message;

    std::string text() const; // "Line 4: ..."
};

// A price file that is refused whole; what() lists the problems, one a line.
class PriceFileError : public CalculationError {
  public:
    explicit PriceFileError(std::vector<PriceFileProblem> problems);
    const std::vector<PriceFileProblem>& problems() const { return m_problems; }

  private:
    std::vector<PriceFileProblem> m_problems;
};

// The prices of a price file in `units`, converted to US units. Throws PriceFileError listing
// every problem by its line: text that is not CSV, a missing or other heading, a row without
// three fields, an unknown kind, a size that is not a number or not standard, a price that is
// missing, not a number, below 0 or above MaxPrice (per ft, per m or each, as the file gives
// it), and an item priced twice.
PriceTable readPriceFile(std::string_view text, UnitSystem units = UnitSystem::Us);

// The price file of a table in `units`, CR LF line ends, the rows in the order of BillItems
// and sizes. A US price reads back to the bit; a metric pipe price is its 15 significant
// digits. Throws CalculationError for a table that checkPriceTable refuses.
std::string priceFileText(const PriceTable& prices, UnitSystem units = UnitSystem::Us);

// A priced bill as CSV in `units`: this heading, a row a line (size and branch as the price
// file writes sizes, the branch empty where there is none; the quantity in ft or m, or a count
// with the unit "each"; the price as the price file writes it and the cost to the cent, both
// empty without a price), and a last row "total" with the total, "total (incomplete)" when a
// line has no price.
inline constexpr std::string_view BillFileHeading = "kind,size,branch,quantity,unit,price,cost";
std::string billFileText(const PricedBill& bill, UnitSystem units = UnitSystem::Us);

} // namespace quarnel
