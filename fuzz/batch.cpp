// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The batch reader on arbitrary bytes: a table of designs or a CsvError naming a line of
// the text; every row of a table has the heading's cells, a command and units that are us,
// metric or none, its options read back from its command line as the single command takes
// them (its field is none of them), and the table written again as CSV reads back the same.
#include "cli/arguments.h"
#include "cli/batch_table.h"
#include "common/csv.h"
#include "drainage/input_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using quarnel::cli::BatchCommand;
using quarnel::cli::BatchTable;

// The options each single command takes from a batch column: the boxes' batch columns of the
// table of inputs (a steady row also takes the layout's), the soil, the layout's choices and
// the units.
std::set<std::string> columnOptions(bool steady)
{
    std::set<std::string> options{"--soil", "--units"};
    if (steady)
        options.insert({"--pattern", "--material", "--texture"});
    for (const quarnel::InputRow& row : quarnel::inputTable())
        if (!row.batchColumn.empty() &&
            (steady ? usedBy(row, quarnel::UseSteady) || usedBy(row, quarnel::UseLayout)
                    : usedBy(row, quarnel::UseTransient)))
            options.insert("--" + std::string(row.batchColumn));
    return options;
}
const std::set<std::string> steadyValues = columnOptions(true);
const std::set<std::string> transientValues = columnOptions(false);

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkRowArguments(const BatchTable& table, const quarnel::cli::BatchRow& row)
{
    std::vector<std::string> args;
    try {
        args = quarnel::cli::rowArguments(table, row);
    } catch (const quarnel::cli::UsageError& error) {
        check(*error.what() != '\0');
        return;
    }
    const bool steady = row.command == BatchCommand::Steady;
    const quarnel::cli::Arguments arguments(args, steady ? steadyValues : transientValues,
                                            steady ? std::set<std::string>{}
                                                   : std::set<std::string>{"--parabolic"});
    check(arguments.positional().empty());
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        const std::string& column = table.columns[k];
        const std::string& cell = row.cells[k];
        // The command is the call's, the field the output's: neither is an option.
        if (column == "command" || column == "field") {
            check(!arguments.value("--" + column));
            continue;
        }
        if (column == "units")
            check(cell.empty() || cell == "us" || cell == "metric");
        if (column == "parabolic")
            check(arguments.flag("--parabolic") == (cell == "yes"));
        else
            check(arguments.value("--" + column) == (cell.empty() ? std::nullopt : std::optional(cell)));
    }
}

void checkTable(const BatchTable& table, const std::string& text)
{
    const auto command = std::find(table.columns.begin(), table.columns.end(), "command");
    check(command != table.columns.end());
    const std::size_t commandColumn = static_cast<std::size_t>(command - table.columns.begin());
    int previousLine = 1;
    for (const quarnel::cli::BatchRow& row : table.rows) {
        check(row.line > previousLine);
        previousLine = row.line;
        check(row.cells.size() == table.columns.size());
        check(row.cells[commandColumn] == quarnel::cli::commandName(row.command));
        checkRowArguments(table, row);
    }
    check(previousLine <= 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));

    std::string written = quarnel::csvRecord(table.columns, quarnel::LineEnd::CrLf);
    for (const quarnel::cli::BatchRow& row : table.rows)
        written += quarnel::csvRecord(row.cells, quarnel::LineEnd::Lf);
    const BatchTable again = quarnel::cli::readBatchTable(written);
    check(again.columns == table.columns && again.rows.size() == table.rows.size());
    for (std::size_t k = 0; k < table.rows.size(); ++k)
        check(again.rows[k].cells == table.rows[k].cells && again.rows[k].command == table.rows[k].command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    BatchTable table;
    try {
        table = quarnel::cli::readBatchTable(text);
    } catch (const quarnel::CsvError& error) {
        check(error.line() >= 1 && !error.reason().empty());
        check(error.line() <= 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
        return 0;
    }
    checkTable(table, text);
    return 0;
}
