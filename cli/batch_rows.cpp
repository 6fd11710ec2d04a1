// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch_rows.h"

#include "cli/batch_layout.h"
#include "cli/json.h"
#include "cli/units_option.h"
#include "common/csv.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quarnel::cli {

namespace {

// The result cells after the input's, each with its key, what the design found written as its
// JSON writes it, and the message last.
enum ResultCell { Units, Shown, Spacing, DCoeff, Time, EqDepth, Steps, TileLength, Warnings, Error, Cells };

// Indexed by ResultCell, so the order must be the enum's. Error stays last: the loops that stop
// before it leave room for the layout's columns ahead of the message.
const char* const resultKeys[Cells] = {"units",   "shown", "spacing",    "dcoeff",   "time",
                                       "eqDepth", "steps", "tileLength", "warnings", "error"};

std::string joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : " ") + text;
    return all;
}

// Starts from empty cells and fills those the outcome has, so a refused row shows its units and
// its message and nothing between.
std::vector<std::string> resultCells(UnitSystem units, const RowOutcome& outcome)
{
    std::vector<std::string> cells(Cells);
    cells[Units] = unitSystemName(units);
    cells[Error] = outcome.error;
    if (!outcome.design)
        return cells;
    const DesignResult& design = *outcome.design;
    cells[Shown] = design.shown;
    // One of three quantities is found, and the cells of the other two stay empty: a found
    // coefficient fills DCoeff and leaves Spacing and Time blank.
    const ResultCell found = design.found == DesignResult::Found::Spacing               ? Spacing
                             : design.found == DesignResult::Found::DrainageCoefficient ? DCoeff
                                                                                        : Time;
    cells[found] = foundJson(design);
    cells[EqDepth] = eqDepthJson(design);
    if (design.found == DesignResult::Found::Spacing)
        cells[Steps] = jsonNumber(std::int64_t(design.steps));
    cells[TileLength] = design.tileLength;
    cells[Warnings] = joined(design.warnings);
    return cells;
}

// A new result that holds free text must be added here, or batchCsvLine writes it as a number,
// without what CsvCell::Text does for texts.
bool isText(std::size_t cell)
{
    return cell == Units || cell == Warnings || cell == Error;
}

// Asks the heading and not the row, so that every line has the layout's cells or none has.
bool hasLayoutColumns(const BatchHeading& heading)
{
    return std::any_of(heading.columns.begin(), heading.columns.end(), isLayoutColumn);
}

} // namespace

// The order must match batchCsvLine's cell for cell. Two input columns give 1 + 2 + 9 + 1 = 13
// names, and 17 when one of them is a layout column.
std::string batchCsvHeading(const BatchHeading& heading)
{
    std::vector<std::string> names{"row"};
    names.insert(names.end(), heading.columns.begin(), heading.columns.end());
    for (std::size_t k = 0; k < Error; ++k)
        names.push_back("result." + std::string(resultKeys[k]));
    if (hasLayoutColumns(heading))
        for (const std::string& column : LayoutResultColumns)
            names.push_back("result." + column);
    names.push_back(resultKeys[Error]);
    return csvTextRecord(names, LineEnd::Lf);
}

std::string batchCsvLine(const BatchHeading& heading, const BatchRow& row, const RowOutcome& outcome)
{
    std::string line = std::to_string(row.line);
    for (const std::string& cell : row.cells)
        line += ',' + csvCell(cell, CsvCell::Text);
    // The units come from the row, as a refused row has no design to ask.
    const std::vector<std::string> results = resultCells(rowUnits(heading, row), outcome);
    for (std::size_t k = 0; k < Error; ++k)
        line += ',' + csvCell(results[k], isText(k) ? CsvCell::Text : CsvCell::Number);
    if (hasLayoutColumns(heading))
        for (const std::string& cell : layoutCells(outcome.layout))
            line += ',' + csvCell(cell, CsvCell::Number);
    line += ',' + csvCell(results[Error], CsvCell::Text);
    return line + '\n';
}

std::string batchJsonLine(const BatchHeading& heading, const BatchRow& row, const RowOutcome& outcome)
{
    JsonObject inputs;
    // Pairs cells with columns by position, which holds because readBatchRow refuses a row of
    // another width.
    for (std::size_t k = 0; k < heading.columns.size(); ++k)
        inputs.add(heading.columns[k], row.cells[k]);
    JsonObject json;
    json.add("row", row.line)
        .addRaw("inputs", inputs.text())
        .add("units", unitSystemName(rowUnits(heading, row)));
    if (!outcome.design)
        return json.add("error", outcome.error).text() + "\n";
    const DesignResult& design = *outcome.design;
    addDesignValues(json, design);
    // A dash is no JSON value, so it becomes null here, while the CSV keeps it.
    json.addRaw("tileLength", design.tileLength == "-" ? "null" : design.tileLength);
    std::vector<std::string> warnings;
    // jsonArray gets texts that are JSON already, so each warning is quoted first.
    for (const std::string& warning : design.warnings)
        warnings.push_back(jsonString(warning));
    json.addRaw("warnings", jsonArray(warnings));
    // Without a layout the member is absent, not null.
    if (outcome.layout)
        json.addRaw("layout", layoutMember(*outcome.layout));
    // A row whose layout is refused keeps its design's results, with the layout's message.
    if (outcome.error.empty())
        json.addRaw("error", "null");
    else
        json.add("error", outcome.error);
    return json.text() + "\n";
}

} // namespace quarnel::cli
