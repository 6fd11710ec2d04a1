// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout columns of quarnel-cli batch: a steady row that fills one of them is laid out as
// quarnel-cli layout lays a field out, at the spacing and coefficient of the row's design,
// priced from the batch's price file; its results follow the row's other results.
#pragma once

#include "cli/design_result.h"
#include "results/layout_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel::cli {

class JsonObject;

// The columns of the layout's choices, beside those of its boxes (the table of inputs' layout
// rows): pattern, material, texture.
const std::vector<std::string>& layoutChoiceColumns();
// Whether a table's column is one of the layout's.
bool isLayoutColumn(std::string_view column);

// A row's arguments split: those of its design, and those of its layout (none when it fills
// no layout column).
std::pair<std::vector<std::string>, std::vector<std::string>>
splitLayoutArguments(const std::vector<std::string>& args);

// The layout of a steady row: its layout arguments with the spacing and the drainage
// coefficient of the design (the one given, and the one found), in the row's units. Throws
// UsageError and CalculationError as quarnel-cli layout does.
LayoutDesign rowLayout(const DesignResult& design, const std::vector<std::string>& designArgs,
                       const std::vector<std::string>& layoutArgs, const PriceTable& prices);

// The result columns a table with layout columns ends with, and a row's cells under them:
// the laterals' size, the main's length by size ("4:77;5:77", sizes in in or mm, lengths in ft
// or m), the cost (empty without a price) and whether every line of the bill has a price.
inline const std::vector<std::string> LayoutResultColumns{"lateralSize", "mainBySize", "layoutCost",
                                                          "billComplete"};
std::vector<std::string> layoutCells(const std::optional<LayoutDesign>& layout);
// The same as the JSON line's "layout" member.
std::string layoutMember(const LayoutDesign& layout);

} // namespace quarnel::cli
