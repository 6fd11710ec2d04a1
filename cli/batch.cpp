// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch.h"

#include "cli/arguments.h"
#include "cli/batch_input.h"
#include "cli/batch_layout.h"
#include "cli/batch_rows.h"
#include "cli/batch_table.h"
#include "cli/design_options.h"
#include "cli/layout_command.h"
#include "cli/soil_commands.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/csv.h"
#include "soils/catalogue.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace quarnel::cli {

namespace {

// Far more rows than a farm holds, small enough that a wrong file is soon found out.
constexpr std::size_t maxInputBytes = std::size_t(256) << 20;

// The table is read, computed and written a piece at a time: about this many bytes of it, so
// that memory stays that of a piece however long the table (more where one row is longer).
constexpr std::size_t pieceBytes = std::size_t(1) << 20;

// Rows for each thread at the least: a design costs microseconds, a thread tens of them.
constexpr std::size_t rowsPerThread = 256;
// Rows a thread takes at a time.
constexpr std::size_t rowsPerBlock = 64;

const char* const threadsVariable = "QUARNEL_BATCH_THREADS";

// The most threads the rows may use: QUARNEL_BATCH_THREADS when set, so that tests can
// compare one thread with many; otherwise no limit beyond the cores.
std::size_t threadCap()
{
    const char* text = std::getenv(threadsVariable);
    // The largest value leaves the std::min in computeRows to the other operand.
    if (!text)
        return SIZE_MAX;
    const std::string_view value(text);
    std::size_t cap = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), cap);
    // The whole text must be digits: "4x" stops before the end, "-1" and an empty value do not
    // parse, and a number too large sets the error. Zero is refused because no thread would be
    // left to take the rows.
    if (error != std::errc() || end != value.data() + value.size() || cap == 0)
        throw UsageError(std::string(threadsVariable) + " is \"" + text + "\", not a whole number from 1");
    return cap;
}

// The table's heading and rows as they are read, a piece at a time, each record checked as
// readBatchTable checks it.
class TableReader {
  public:
    explicit TableReader(BatchInput& input) : m_input(input) {}

    // The rows of the next piece, none at the end of the table. The heading is read first.
    std::vector<BatchRow> next()
    {
        std::vector<BatchRow> rows;
        while (rows.empty() && !m_done) {
            std::size_t want = m_want;
            while (!m_atEnd && want > 0) {
                const std::size_t n = m_input.read(m_buffer, want);
                m_atEnd = n == 0;
                want -= std::min(want, n);
            }
            std::vector<CsvRecord> records;
            const std::size_t taken = m_csv.read(m_buffer, m_atEnd, records);
            m_buffer.erase(0, taken);
            // A record longer than a piece: more is read at once until it ends.
            m_want = records.empty() ? m_want * 2 : pieceBytes;
            auto record = records.begin();
            if (!m_heading && record != records.end())
                m_heading = readBatchHeading(*record++);
            for (; record != records.end(); ++record)
                if (std::optional<BatchRow> row = readBatchRow(*m_heading, std::move(*record)))
                    rows.push_back(std::move(*row));
            if (m_atEnd) {
                m_done = true;
                if (!m_heading)
                    throw CsvError(1, "no heading line (the first line names the columns, \"command\" among "
                                      "them)");
            }
        }
        return rows;
    }

    // Once next() has been called.
    const BatchHeading& heading() const { return *m_heading; }

  private:
    BatchInput& m_input;
    CsvReader m_csv;
    std::string m_buffer;
    std::size_t m_want = pieceBytes;
    bool m_atEnd = false;
    bool m_done = false;
    std::optional<BatchHeading> m_heading;
};

RowOutcome computeRow(const BatchHeading& heading, const BatchRow& row, SharedUserSoils& soils,
                      const PriceTable& prices)
{
    RowOutcome outcome;
    try {
        // A row that fills a layout column is laid out too, at its design's spacing.
        const auto [design, layout] = splitLayoutArguments(rowArguments(heading.columns, row));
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

// The output of a piece of rows, and the rows of it that were refused.
struct PieceOutput {
    std::string text;
    std::size_t rows = 0;
    std::size_t refused = 0;
    int firstRefused = 0; // the line of the first
};

// The rows computed and written on the cores, a block at a time to whichever thread is
// free (a design may take much longer than another, and the machine may be busy); joined
// in order, the blocks give the same text whatever the number of threads.
PieceOutput computePiece(const BatchHeading& heading, const std::vector<BatchRow>& rows, bool json,
                         SharedUserSoils& soils, const PriceTable& prices, std::size_t cap)
{
    std::vector<PieceOutput> blocks((rows.size() + rowsPerBlock - 1) / rowsPerBlock);
    std::atomic<std::size_t> next = 0;
    const std::size_t threads = std::min(chunkCount(rows.size(), rowsPerThread), cap);
    inChunks(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t block = next++; block < blocks.size(); block = next++) {
            PieceOutput& out = blocks[block];
            for (std::size_t k = block * rowsPerBlock; k < std::min(rows.size(), (block + 1) * rowsPerBlock);
                 ++k) {
                const BatchRow& row = rows[k];
                const RowOutcome outcome = computeRow(heading, row, soils, prices);
                // A row whose layout is refused keeps its design's results, and is refused.
                if (!outcome.error.empty() && out.refused++ == 0)
                    out.firstRefused = row.line;
                out.text += json ? batchJsonLine(heading, row, outcome) : batchCsvLine(heading, row, outcome);
            }
        }
    });
    PieceOutput piece;
    piece.rows = rows.size();
    for (PieceOutput& block : blocks) {
        piece.text += block.text;
        if (block.refused > 0 && piece.refused == 0)
            piece.firstRefused = block.firstRefused;
        piece.refused += block.refused;
        std::string().swap(block.text);
    }
    return piece;
}

// Where the output goes as it is made: standard output, the file -o names, or nowhere (a
// trial that only finds out whether the rows can be computed).
class Sink {
  public:
    enum class To { Output, File, Nowhere };
    Sink(To to, const std::optional<std::string>& file) : m_nowhere(to == To::Nowhere)
    {
        if (to == To::File)
            m_file.emplace(*file);
    }

    void write(std::string_view bytes)
    {
        if (m_nowhere)
            return;
        if (m_file) {
            m_file->write(bytes);
            return;
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const std::string reason = n < 0 ? std::strerror(errno) : "the output was refused";
                throw FileError("standard output cannot be written: " + reason, reason);
            }
            written += std::size_t(n);
        }
    }

    void finish()
    {
        if (m_file)
            m_file->commit();
    }

  private:
    bool m_nowhere;
    std::optional<StreamedFile> m_file;
};

// The rows computed piece by piece and written in order: while the cores compute a piece, the
// next is read and the one before written. The user's soil library is read once, when a row
// first names a soil the catalogue does not have.
struct Tally {
    std::size_t rows = 0;
    std::size_t refused = 0;
    int firstRefused = 0;
};

Tally computeTable(TableReader& table, Sink& sink, bool json, std::size_t cap, SharedUserSoils& soils,
                   const PriceTable& prices)
{
    std::vector<BatchRow> rows = table.next();
    const BatchHeading& heading = table.heading();
    // Written with the first piece's rows, so that a call that fails on them writes nothing.
    std::string pending = json ? std::string() : batchCsvHeading(heading);
    const auto start = [&](std::vector<BatchRow> piece) {
        const auto work = [&heading, &soils, &prices, json, cap](std::vector<BatchRow> mine) {
            return computePiece(heading, mine, json, soils, prices, cap);
        };
        try {
            return std::async(std::launch::async, work, std::move(piece));
        } catch (const std::system_error&) {
            // No thread to be had: the piece is computed here, before the next is read.
            return std::async(std::launch::deferred, work, std::move(piece));
        }
    };
    Tally tally;
    std::future<PieceOutput> computing;
    if (!rows.empty())
        computing = start(std::move(rows));
    while (computing.valid()) {
        std::vector<BatchRow> following = table.next();
        PieceOutput piece = computing.get();
        if (!following.empty())
            computing = start(std::move(following));
        sink.write(pending.empty() ? piece.text : pending + piece.text);
        pending.clear();
        if (piece.refused > 0 && tally.refused == 0)
            tally.firstRefused = piece.firstRefused;
        tally.refused += piece.refused;
        tally.rows += piece.rows;
    }
    sink.write(pending);
    return tally;
}

// The whole table read and checked, nothing computed: a table refused late writes nothing
// where what was written cannot be taken back. Whether a row names a soil the catalogue does
// not have, for which the user's library is read.
bool checkTable(BatchInput& input)
{
    TableReader table(input);
    bool userSoils = false;
    std::string known; // the last soil found in the catalogue: rows mostly repeat it
    for (std::vector<BatchRow> rows = table.next(); !rows.empty(); rows = table.next()) {
        const std::vector<std::string>& columns = table.heading().columns;
        const std::size_t soil =
            std::size_t(std::find(columns.begin(), columns.end(), "soil") - columns.begin());
        for (std::size_t k = 0; k < rows.size() && !userSoils && soil < columns.size(); ++k) {
            const std::string& name = rows[k].cells[soil];
            if (name.empty() || name == known)
                continue;
            userSoils = findSoilByName(loadedCatalogue(), name) == 0;
            known = name;
        }
    }
    return userSoils;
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
    refuseOutputsOverInputs({{"-o", file}}, {{"FILE", source == "-" ? std::nullopt : std::optional(source)},
                                             {"--prices", arguments.value("--prices")}});
    // The layout columns' prices, in US units, read before any row is computed.
    const PriceTable prices = callPrices(arguments, UnitSystem::Us);
    const std::size_t cap = threadCap();
    const bool json = arguments.flag("--json");
    BatchInput input(source, maxInputBytes);
    const auto refused = [&](const CsvError& error) {
        return UsageError(input.name() + ": " + error.what());
    };

    // A file -o names is written beside itself and put in place at the end, so a table refused
    // on its last line still writes nothing. Standard output, or a device or pipe -o names,
    // takes the bytes as they come: the table is read and checked whole first.
    std::optional<FileError> unwritable;
    bool checkFirst = !file;
    if (file) {
        try {
            checkFirst = writtenInPlace(*file);
        } catch (const FileError& error) {
            // A table that is no table of designs is said first, as when nothing is streamed.
            unwritable = error;
            checkFirst = true;
        }
    }
    SharedUserSoils soils(loadedCatalogue());
    if (checkFirst) {
        input.keepForSecondReading();
        bool userSoils = false;
        try {
            userSoils = checkTable(input);
        } catch (const CsvError& error) {
            throw refused(error);
        }
        if (unwritable)
            throw *unwritable;
        // A library that cannot be read ends the call at the first row that needs it, which may
        // be the last: the rows are computed once without being written, to find out.
        bool libraryRefused = false;
        try {
            if (userSoils)
                soils.library();
        } catch (...) {
            libraryRefused = true;
        }
        if (libraryRefused) {
            input.rewind();
            Sink nowhere(Sink::To::Nowhere, file);
            TableReader table(input);
            computeTable(table, nowhere, json, cap, soils, prices);
        }
        input.rewind();
    }
    Tally tally;
    try {
        Sink sink(file ? Sink::To::File : Sink::To::Output, file);
        TableReader table(input);
        tally = computeTable(table, sink, json, cap, soils, prices);
        sink.finish();
    } catch (const CsvError& error) {
        throw refused(error);
    }
    Output output;
    if (tally.refused > 0) {
        output.status = 1;
        output.message = "quarnel-cli: " + std::to_string(tally.refused) + " of " +
                         std::to_string(tally.rows) + " rows refused, the first on line " +
                         std::to_string(tally.firstRefused) + " (its message is in the error " +
                         (json ? "key" : "column") + ")\n";
    }
    return output;
}

std::string batchHelp()
{
    return "usage: quarnel-cli batch [FILE | -] [--json] [-o FILE] [--prices FILE]\n"
           "\n"
           "Many steady and transient designs in one call, each row computed as its single command\n"
           "computes it with the same options. FILE (standard input when it is - or not given) is CSV\n"
           "in UTF-8 with one heading line naming its columns:\n"
           "  command                                  steady or transient, on every row\n"
           "  soil drain-depth imp-depth k spacing     options of both commands\n"
           "  mid-depth dc                             options of steady only\n"
           "  initial-depth final-depth porosity time  options of transient only\n"
           "  parabolic                                transient only: yes, or empty (elliptic)\n"
           "  k-below                                  steady only: the conductivity below the drains\n"
           "  radius drain-size envelope-thickness     the drain's radius, of both commands\n"
           "  width length pattern lateral-grade       steady only: the field laid out as layout lays\n"
           "  main-grade material texture              it out, at the row's spacing and coefficient\n"
           "  units                                    us or metric (or empty: us), the units of the\n"
           "                                           row's values and results\n"
           "  field                                    any text naming the row's field, carried\n"
           "                                           through to the output\n"
           "Any option column may be left out; an empty cell is an option not given. A row with a\n"
           "cell filled under the other command's option is refused. A line with nothing on it, or\n"
           "only empty cells, is skipped.\n"
           "\n"
           "The output is CSV with a heading line and a line per row, in input order: row (the line\n"
           "the row starts on), the input columns as given, then the results, each named after its\n"
           "--json key with result. before it: result.units (us or metric: the units the row's\n"
           "values and results are in), result.shown, result.spacing, result.dcoeff, result.time,\n"
           "result.eqDepth, result.steps (numbers written as --json writes them), result.tileLength\n"
           "(feet of drain per acre at the spacing as shown or given, 43,560 / L; in metric metres\n"
           "per hectare, 10,000 / L), result.warnings (those of the design's report: a spacing under\n"
           "20 ft, drains less than 2.5 ft deep or within 0.5 ft of the impermeable layer; 6 m,\n"
           "0.75 m and 0.15 m in metric), and error. A table with layout columns gives before error\n"
           "result.lateralSize, result.mainBySize (4:77;5:77;... in or mm and ft or m),\n"
           "result.layoutCost (empty without a price) and result.billComplete. A refused row has its\n"
           "message under error and its results empty but its units; the other rows are computed all\n"
           "the same.\n"
           "  --json   one JSON object per line instead: row, inputs (each column's cell as given),\n"
           "           units, the single command's keys, tileLength, warnings (an array) and error\n"
           "           (null when the row was computed)\n"
           "  -o FILE  write FILE, replacing it only once the whole file is written\n"
           "  --prices FILE  the prices of the layout columns' bills, a price file as for layout, in\n"
           "           US units; a JSON line gains layout\n"
           "\n"
           "Exit status: 0 every row computed, 1 a row refused, 2 a file that cannot be read as a\n"
           "table of designs (no heading, an unknown or doubled column, a row with the wrong number\n"
           "of cells, a command other than steady or transient, parabolic other than yes, units\n"
           "other than us or metric, text that is not UTF-8 or CSV), named with its line; then\n"
           "nothing is written.\n"
           "The table is read, computed and written a piece at a time, so memory stays small however\n"
           "long it is: -o FILE is written beside itself and put in place at the end, and standard\n"
           "output is written only once the whole table has been read and checked (standard input\n"
           "kept meanwhile in a temporary file in $TMPDIR, or /tmp). A call the system gives no\n"
           "more memory ends with a message and status 1.\n"
           "A large table is computed on all cores, with the same output; the environment variable\n"
           "QUARNEL_BATCH_THREADS=N caps the threads at N (for tests).\n";
}

} // namespace quarnel::cli
