// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch.h"

#include "cli/arguments.h"
#include "cli/batch_layout.h"
#include "cli/batch_table.h"
#include "cli/design_options.h"
#include "cli/json.h"
#include "cli/layout_command.h"
#include "cli/soil_commands.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/csv.h"
#include "common/file_reading.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace quarnel::cli {

namespace {

// Far more rows than a farm holds, small enough that a wrong file cannot exhaust memory.
constexpr std::size_t maxInputBytes = std::size_t(256) << 20;

// Rows for each thread at the least: a design costs microseconds, a thread tens of them.
constexpr std::size_t rowsPerThread = 256;
// Rows a thread takes at a time.
constexpr std::size_t rowsPerBlock = 64;

const char* const threadsVariable = "QUARNEL_BATCH_THREADS";

std::string readStandardInput()
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw UsageError(std::string("cannot read standard input: ") + std::strerror(errno));
        if (n == 0)
            return bytes;
        // Too much to take is a wrong input, not a wrong call.
        if (bytes.size() + static_cast<std::size_t>(n) > maxInputBytes) {
            const std::string reason = "larger than " + std::to_string(maxInputBytes) + " bytes";
            throw FileTooLargeError("cannot read standard input: " + reason, reason);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// The most threads the rows may use: QUARNEL_BATCH_THREADS when set, so that tests can
// compare one thread with many; otherwise no limit beyond the cores.
std::size_t threadCap()
{
    const char* text = std::getenv(threadsVariable);
    if (!text)
        return SIZE_MAX;
    const std::string_view value(text);
    std::size_t cap = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), cap);
    if (error != std::errc() || end != value.data() + value.size() || cap == 0)
        throw UsageError(std::string(threadsVariable) + " is \"" + text + "\", not a whole number from 1");
    return cap;
}

// A row's design and its layout, or the message it was refused with.
struct RowOutcome {
    std::optional<DesignResult> design;
    std::string error;
    std::optional<LayoutDesign> layout = std::nullopt;
};

RowOutcome computeRow(const BatchTable& table, const BatchRow& row, SharedUserSoils& soils,
                      const PriceTable& prices)
{
    RowOutcome outcome;
    try {
        const auto [design, layout] = splitLayoutArguments(rowArguments(table, row));
        outcome.design = computeDesign(commandName(row.command), design, &soils);
        if (!layout.empty())
            outcome.layout = rowLayout(*outcome.design, design, layout, prices);
    } catch (const UsageError& error) {
        outcome.error = error.what();
    } catch (const CalculationError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// The result cells after the input's: what the design found, as its JSON writes them, and
// the message last.
constexpr std::size_t ResultCells = 7;
constexpr std::size_t ErrorCell = ResultCells - 1;

std::vector<std::string> resultCells(const RowOutcome& outcome)
{
    std::vector<std::string> cells(ResultCells);
    cells[ErrorCell] = outcome.error;
    if (!outcome.design)
        return cells;
    const DesignResult& design = *outcome.design;
    cells[0] = design.shown;
    const std::size_t valueCell = design.found == DesignResult::Found::Spacing               ? 1
                                  : design.found == DesignResult::Found::DrainageCoefficient ? 2
                                                                                             : 3;
    cells[valueCell] = foundJson(design);
    cells[4] = eqDepthJson(design);
    if (design.found == DesignResult::Found::Spacing)
        cells[5] = jsonNumber(std::int64_t(design.steps));
    return cells;
}

bool hasLayoutColumns(const BatchTable& table)
{
    return std::any_of(table.columns.begin(), table.columns.end(), isLayoutColumn);
}

std::string csvHeading(const BatchTable& table)
{
    std::vector<std::string> heading{"row"};
    heading.insert(heading.end(), table.columns.begin(), table.columns.end());
    heading.insert(heading.end(), {"shown", "spacing", "dcoeff", "time", "eqDepth", "steps", "error"});
    if (hasLayoutColumns(table))
        heading.insert(heading.end(), LayoutResultColumns.begin(), LayoutResultColumns.end());
    return csvTextRecord(heading, LineEnd::Lf);
}

// The row's line and the results are numbers the program wrote; the input cells as given and
// the message are texts, which a spreadsheet must not take for formulas.
std::string csvLine(const BatchTable& table, const BatchRow& row, const RowOutcome& outcome)
{
    std::string line = std::to_string(row.line);
    for (const std::string& cell : row.cells)
        line += ',' + csvCell(cell, CsvCell::Text);
    const std::vector<std::string> results = resultCells(outcome);
    for (std::size_t k = 0; k < results.size(); ++k)
        line += ',' + csvCell(results[k], k == ErrorCell ? CsvCell::Text : CsvCell::Number);
    if (hasLayoutColumns(table))
        for (const std::string& cell : layoutCells(outcome.layout))
            line += ',' + csvCell(cell, CsvCell::Number);
    return line + '\n';
}

std::string jsonLine(const BatchRow& row, const RowOutcome& outcome)
{
    JsonObject json;
    json.add("row", row.line);
    if (outcome.design)
        addDesignMembers(json, *outcome.design);
    if (outcome.layout)
        json.addRaw("layout", layoutMember(*outcome.layout));
    if (outcome.error.empty())
        json.addRaw("error", "null");
    else
        json.add("error", outcome.error);
    return json.text() + "\n";
}

// The output lines of a block of rows, and the rows of it that were refused.
struct BlockOutput {
    std::string text;
    std::size_t refused = 0;
    int firstRefused = 0; // the line of the first
};

// The rows computed and written on the cores, a block at a time to whichever thread is
// free (a design may take much longer than another, and the machine may be busy); joined
// in order, the blocks give the same text whatever the number of threads. The user's soil
// library is read once, when a row first names a soil the catalogue does not have.
std::vector<BlockOutput> computeRows(const BatchTable& table, bool json, const PriceTable& prices)
{
    SharedUserSoils soils(loadedCatalogue());
    const std::size_t rows = table.rows.size();
    std::vector<BlockOutput> blocks((rows + rowsPerBlock - 1) / rowsPerBlock);
    std::atomic<std::size_t> next = 0;
    const std::size_t threads = std::min(chunkCount(rows, rowsPerThread), threadCap());
    inChunks(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t block = next++; block < blocks.size(); block = next++) {
            BlockOutput& out = blocks[block];
            for (std::size_t k = block * rowsPerBlock; k < std::min(rows, (block + 1) * rowsPerBlock); ++k) {
                const BatchRow& row = table.rows[k];
                const RowOutcome outcome = computeRow(table, row, soils, prices);
                if (!outcome.error.empty() && out.refused++ == 0)
                    out.firstRefused = row.line;
                out.text += json ? jsonLine(row, outcome) : csvLine(table, row, outcome);
            }
        }
    });
    return blocks;
}

} // namespace

Output batchCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {"-o", "--prices"}, {"--json"});
    if (arguments.positional().size() > 1)
        throw UsageError("give one file to read, or - for standard input");
    const auto file = arguments.value("-o");
    if (file && file->empty())
        throw UsageError("-o needs a file name");
    const std::string source = arguments.positional().empty() ? "-" : arguments.positional().front();
    const bool fromInput = source == "-";
    refuseOutputsOverInputs({{"-o", file}}, {{"FILE", fromInput ? std::nullopt : std::optional(source)},
                                             {"--prices", arguments.value("--prices")}});
    // The layout columns' prices, in US units, read before any row is computed.
    const PriceTable prices = callPrices(arguments, UnitSystem::Us);
    std::string text;
    if (fromInput) {
        text = readStandardInput();
    } else {
        try {
            text = readWholeFile(source, maxInputBytes);
        } catch (const FileTooLargeError&) {
            throw;
        } catch (const FileError& error) {
            throw UsageError(error.what());
        }
    }
    BatchTable table;
    try {
        table = readBatchTable(text);
    } catch (const CsvError& error) {
        throw UsageError((fromInput ? std::string("standard input") : source) + ": " + error.what());
    }
    const bool json = arguments.flag("--json");
    const std::vector<BlockOutput> blocks = computeRows(table, json, prices);

    std::string results = json ? std::string() : csvHeading(table);
    std::size_t refused = 0;
    int firstRefused = 0;
    for (const BlockOutput& block : blocks) {
        results += block.text;
        if (block.refused > 0 && refused == 0)
            firstRefused = block.firstRefused;
        refused += block.refused;
    }
    Output output;
    if (file)
        output.files.emplace_back(*file, std::move(results));
    else
        output.text = std::move(results);
    if (refused > 0) {
        output.status = 1;
        output.message = "quarnel-cli: " + std::to_string(refused) + " of " +
                         std::to_string(table.rows.size()) + " rows refused, the first on line " +
                         std::to_string(firstRefused) + " (its message is in the error " +
                         (json ? "key" : "column") + ")\n";
    }
    return output;
}

std::string batchHelp()
{
    return "usage: quarnel-cli batch [FILE | -] [--json] [-o FILE]\n"
           "                         [--prices FILE]\n"
           "\n"
           "Many steady and transient designs in one call, each row computed as its single command\n"
           "computes it with the same options. FILE (standard input when it is - or not given) is CSV\n"
           "in UTF-8 with one heading line naming its columns:\n"
           "  command                                  steady or transient, on every row\n"
           "  soil drain-depth imp-depth k spacing     options of both commands\n"
           "  mid-depth dc                             options of steady only\n"
           "  initial-depth final-depth porosity time  options of transient only\n"
           "  parabolic                                transient only: yes, or empty (elliptic)\n"
           "  units                                    us or metric (or empty: us), the units of the\n"
           "                                           row's values and results\n"
           "Any option column may be left out; an empty cell is an option not given. A row with a\n"
           "cell filled under the other command's option is refused. A line with nothing on it, or\n"
           "only empty cells, is skipped.\n"
           "\n"
           "The output is CSV with a heading line and a line per row, in input order: row (the line\n"
           "the row starts on), the input columns as given, then shown, spacing, dcoeff, time,\n"
           "eqDepth, steps and error (the last seven columns are the results, numbers written as\n"
           "--json writes them, in the row's units). A refused row has its message under error and\n"
           "its results empty; the other rows are computed all the same.\n"
           "  --json   one JSON object per line instead: row, the single command's keys, and error\n"
           "           (null when the row was computed)\n"
           "  -o FILE  write FILE, replacing it only once the whole file is written\n"
           "  --prices FILE  the prices of the layout columns, a price file as for layout, in US\n"
           "           units: the columns width length pattern lateral-grade main-grade material\n"
           "           texture (steady rows) lay the row's design out as layout does, at its\n"
           "           spacing and coefficient; the output then ends with lateralSize, mainBySize\n"
           "           (4:77;5:77;...), layoutCost and billComplete, and a JSON line gains layout\n"
           "\n"
           "Exit status: 0 every row computed, 1 a row refused, 2 a file that cannot be read as a\n"
           "table of designs (no heading, an unknown or doubled column, a row with the wrong number\n"
           "of cells, a command other than steady or transient, parabolic other than yes, units\n"
           "other than us or metric, text that is not UTF-8 or CSV), named with its line; then\n"
           "nothing is written.\n"
           "A large table is computed on all cores, with the same output; the environment variable\n"
           "QUARNEL_BATCH_THREADS=N caps the threads at N (for tests).\n";
}

} // namespace quarnel::cli
