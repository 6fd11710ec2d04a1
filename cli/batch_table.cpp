// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch_table.h"

#include "cli/arguments.h"
#include "common/csv.h"
#include "common/units.h"
#include "drainage/input_table.h"

#include <algorithm>
#include <vector>

namespace quarnel::cli {

namespace {

// A column of any text that names the field of a row, carried through to the output.
constexpr std::string_view FieldColumn = "field";

// The option columns and the commands that take them: the boxes' batch columns from the
// table of inputs, the soil, the layout's choices, the shape and the units.
struct OptionColumn {
    // Without dashes, as the heading has it; rowArguments puts them in front.
    std::string name;
    // A filled cell on a row whose command has false here is refused by rowArguments.
    bool steady;
    bool transient;
};

// Built once, at the first call, and constant from then on, so the pointers optionColumn gives
// into it stay good.
const std::vector<OptionColumn>& optionColumns()
{
    static const std::vector<OptionColumn> columns = [] {
        std::vector<OptionColumn> all{{"soil", true, true}};
        for (const InputRow& row : inputTable()) {
            if (row.batchColumn.empty())
                continue;
            const std::string name(row.batchColumn);
            // Several inputs may share one batch column. They become one entry with their flags
            // joined: one input used by steady and another by transient make a column both
            // commands take.
            auto found = std::find_if(all.begin(), all.end(),
                                      [&](const OptionColumn& column) { return column.name == name; });
            // The insertion may move the vector's storage, so `found` is taken anew from what
            // insert returns.
            if (found == all.end())
                found = all.insert(all.end(), {name, false, false});
            // A layout column lays out a steady row's design.
            found->steady = found->steady || usedBy(row, UseSteady) || usedBy(row, UseLayout);
            found->transient = found->transient || usedBy(row, UseTransient);
        }
        // The same names as layoutChoiceColumns. One missing here would be refused as unknown; one
        // missing there would go to the design's arguments.
        for (const char* choice : {"pattern", "material", "texture"})
            all.push_back({choice, true, false});
        all.push_back({"parabolic", false, true});
        all.push_back({"units", true, true});
        return all;
    }();
    return columns;
}

// Null for a name that is no option. rowArguments relies on it to pass over "command" and "field".
const OptionColumn* optionColumn(std::string_view name)
{
    const auto& columns = optionColumns();
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const OptionColumn& column) { return column.name == name; });
    return found == columns.end() ? nullptr : &*found;
}

// True for a record of no fields as well.
bool allEmpty(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Where the heading names `name`, or columns.size().
std::size_t columnIndex(const std::vector<std::string>& columns, std::string_view name)
{
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

std::vector<std::string> checkedHeading(const CsvRecord& heading)
{
    // Comes before the loop, which would otherwise report a blank heading as an unknown column "".
    if (allEmpty(heading.fields))
        throw CsvError(heading.line,
                       "the heading line is empty (it names the columns, \"command\" among them)");
    for (std::size_t k = 0; k < heading.fields.size(); ++k) {
        const std::string& name = heading.fields[k];
        if (name != "command" && name != FieldColumn && !optionColumn(name))
            throw CsvError(heading.line, "unknown column " + quoted(name) +
                                             " (the columns are command, field and the options without "
                                             "their dashes, e.g. drain-depth)");
        // columnIndex gives the first place of a name, so a name at 1 and again at 3 gives 1 when
        // k is 3.
        if (columnIndex(heading.fields, name) != k)
            throw CsvError(heading.line, "the column " + quoted(name) + " is named twice");
    }
    if (columnIndex(heading.fields, "command") == heading.fields.size())
        throw CsvError(heading.line, "no column \"command\" (steady or transient on each row)");
    return heading.fields;
}

} // namespace

// parabolic and units are columns.size() where the heading lacks them, so they must be compared
// with it before use as an index. command is always a real index, as checkedHeading insists on
// that column.
BatchHeading readBatchHeading(const CsvRecord& record)
{
    BatchHeading heading;
    heading.columns = checkedHeading(record);
    heading.command = columnIndex(heading.columns, "command");
    heading.parabolic = columnIndex(heading.columns, "parabolic");
    heading.units = columnIndex(heading.columns, "units");
    return heading;
}

std::optional<BatchRow> readBatchRow(const BatchHeading& heading, CsvRecord&& record)
{
    // Before the width check, so that an empty record is passed over whatever its number of cells.
    if (allEmpty(record.fields))
        return std::nullopt;
    const std::vector<std::string>& columns = heading.columns;
    if (record.fields.size() != columns.size())
        throw CsvError(record.line, std::to_string(record.fields.size()) + " cells where the heading has " +
                                        std::to_string(columns.size()));
    BatchRow row;
    row.line = record.line;
    const std::string& name = record.fields[heading.command];
    if (name == "steady")
        row.command = BatchCommand::Steady;
    else if (name == "transient")
        row.command = BatchCommand::Transient;
    else
        throw CsvError(record.line, "the command is " + quoted(name) + ", not steady or transient");
    if (heading.parabolic < columns.size()) {
        const std::string& shape = record.fields[heading.parabolic];
        // Checks the word only; whether the row's command takes a shape at all is left to
        // rowArguments.
        if (!shape.empty() && shape != "yes")
            throw CsvError(record.line, "parabolic is " + quoted(shape) + ", not yes or empty");
    }
    if (heading.units < columns.size()) {
        const std::string& system = record.fields[heading.units];
        if (!system.empty() && !parseUnitSystem(system))
            throw CsvError(record.line, "units is " + quoted(system) + ", not us, metric or empty");
    }
    // Moved last, as the checks above read the cells through the record.
    row.cells = std::move(record.fields);
    return row;
}

// Takes the whole text at once. The first row that is refused throws, so a table comes back
// complete or not at all.
BatchTable readBatchTable(std::string_view text)
{
    std::vector<CsvRecord> records = readCsv(text);
    if (records.empty())
        throw CsvError(1, "no heading line (the first line names the columns, \"command\" among them)");
    const BatchHeading heading = readBatchHeading(records.front());
    BatchTable table;
    table.columns = heading.columns;
    for (auto record = records.begin() + 1; record != records.end(); ++record)
        if (std::optional<BatchRow> row = readBatchRow(heading, std::move(*record)))
            table.rows.push_back(std::move(*row));
    return table;
}

UnitSystem rowUnits(const BatchHeading& heading, const BatchRow& row)
{
    if (heading.units >= heading.columns.size())
        return UnitSystem::Us;
    // readBatchRow has refused any other text that names no system, so the fallback can only meet
    // an empty cell.
    return parseUnitSystem(row.cells[heading.units]).value_or(UnitSystem::Us);
}

// Turns the filled cells into the arguments of the single command, in the heading's order. A
// steady row with "North" under field and "metric" under units gives --units metric.
std::vector<std::string> rowArguments(const std::vector<std::string>& columns, const BatchRow& row)
{
    std::vector<std::string> args;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::string& cell = row.cells[k];
        const OptionColumn* column = optionColumn(columns[k]);
        if (!column || cell.empty())
            continue;
        const bool takes = row.command == BatchCommand::Steady ? column->steady : column->transient;
        // Refused rather than dropped, so no filled cell is silently without effect: "yes" under
        // parabolic on a steady row ends here.
        if (!takes)
            throw UsageError(std::string(commandName(row.command)) + " takes no " + column->name + " (" +
                             quoted(cell) + " under it): leave the cell empty on its rows");
        args.push_back("--" + column->name);
        // parabolic is a flag, so its "yes" is not passed on as a value.
        if (column->name != "parabolic")
            args.push_back(cell);
    }
    return args;
}

// The same words readBatchRow accepts, so messages name a command as the table does.
const char* commandName(BatchCommand command)
{
    return command == BatchCommand::Steady ? "steady" : "transient";
}

} // namespace quarnel::cli
