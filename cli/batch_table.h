// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table quarnel-cli batch reads: CSV with a heading of the design options' names and a
// steady or transient design on each row, turned into the command line each row stands for.
#pragma once

#include "common/csv.h"
#include "common/units.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::cli {

enum class BatchCommand { Steady, Transient };

struct BatchRow {
    int line = 0; // the line of the text the row starts on, from 1
    BatchCommand command = BatchCommand::Steady;
    std::vector<std::string> cells; // as given, one per column
};

struct BatchTable {
    std::vector<std::string> columns; // the heading as given
    std::vector<BatchRow> rows;       // in input order
};

// The table in `text` (UTF-8, RFC 4180). The heading names the column "command", any of
// the option columns and "field" (any text, carried through), each once; every row has as
// many cells as the heading, a command "steady" or "transient", "yes" or nothing under
// "parabolic", and "us", "metric" or nothing under "units". A line with nothing on
// it, or only empty cells, is no row and is left out. Throws CsvError with the line for
// anything else.
BatchTable readBatchTable(std::string_view text);

// The same, a record at a time, for a table read in pieces: the heading's columns checked,
// then each record after it checked against them and made a row (none for a record of only
// empty cells). Both throw CsvError as readBatchTable does.
struct BatchHeading {
    std::vector<std::string> columns; // as given
    std::size_t command = 0;          // where "command" stands
    std::size_t parabolic = 0;        // where "parabolic" stands, or columns.size()
    std::size_t units = 0;            // where "units" stands, or columns.size()
};
BatchHeading readBatchHeading(const CsvRecord& heading);
std::optional<BatchRow> readBatchRow(const BatchHeading& heading, CsvRecord&& record);

// The options of a row as its single command takes them: "--NAME" and the cell for each
// filled option cell, "--parabolic" for yes. Throws UsageError for a filled cell in a
// column of the other command only.
std::vector<std::string> rowArguments(const std::vector<std::string>& columns, const BatchRow& row);
inline std::vector<std::string> rowArguments(const BatchTable& table, const BatchRow& row)
{
    return rowArguments(table.columns, row);
}

// The units a row's values are in: those under its "units" cell, or US units.
UnitSystem rowUnits(const BatchHeading& heading, const BatchRow& row);

const char* commandName(BatchCommand command);

} // namespace quarnel::cli
