// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What quarnel-cli batch writes for its rows: the CSV heading and a line per row, or a JSON
// object per row, each from the row as given and what it gave.
#pragma once

#include "cli/batch_table.h"
#include "cli/design_result.h"
#include "results/layout_report.h"

#include <optional>
#include <string>

namespace quarnel::cli {

// A row's design, or the message it was refused with.
struct RowOutcome {
    std::optional<DesignResult> design;
    std::string error;
    std::optional<LayoutDesign> layout = std::nullopt;
};

// The heading: "row", the input columns as given, then the results, each named "result." and
// its key in the JSON (units, shown, spacing, dcoeff, time, eqDepth, steps, tileLength,
// warnings; with layout columns lateralSize, mainBySize, layoutCost and billComplete), so that
// no name is an input's, and "error" last.
std::string batchCsvHeading(const BatchHeading& heading);
// The row's line and the results are numbers the program wrote; the input cells as given, the
// units, the warnings and the message are texts, which a spreadsheet must not take for formulas.
std::string batchCsvLine(const BatchHeading& heading, const BatchRow& row, const RowOutcome& outcome);

// {"row":LINE,"inputs":{COLUMN:CELL,...},"units":...}: the single command's members after the
// units, then tileLength and warnings (an array), and error, null for a computed row; a refused
// row has its units and error only.
std::string batchJsonLine(const BatchHeading& heading, const BatchRow& row, const RowOutcome& outcome);

} // namespace quarnel::cli
