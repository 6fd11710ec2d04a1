// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli batch as a script runs it: every row gives what its single command gives
// with the same options, refused rows stop nothing, a file that is no table of designs
// writes nothing, and the output is the same on one thread as on many.
#include "common/csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// What one finished process left behind. The initial -1 cannot be mistaken for an exit code of the
// program, which lies between 0 and 255; runLimited returns the same value for a process ended by
// a signal.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program once with `input` on its standard input and returns when it has ended. An empty
// `threads`, null or "", leaves the environment as the test inherited it, so the program chooses
// its number of threads; any other text is passed on unchecked, which lets a test hand over a
// wrong value.
Run run(const QStringList& args, const QByteArray& input = {}, const QString& threads = {})
{
    QProcess process;
    if (!threads.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUARNEL_BATCH_THREADS", threads);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(QUARNEL_CLI), args);
    process.write(input);
    // The end of input is sent once the buffered bytes are written. Without it a batch that reads
    // standard input would wait for more rows until the time limit.
    process.closeWriteChannel();
    // Waiting also pumps the pipes: it writes the rest of the input and collects both outputs, so
    // a large table does not block on a full pipe. A program that did not start, took over a
    // minute or died by a signal ends the whole test run here, since its exit code would mean
    // nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// AddressSanitizer maps terabytes for its shadow memory: no address-space limit leaves it room.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test stands in an #if of its own because a preprocessor without __has_feature could
// not parse the call, even behind a defined() check in the same condition.
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

// A run whose address space (virtual memory) is limited to `bytes`, with QUARNEL_BATCH_THREADS
// at `threads`. An abort, or any other signal, is a failure of its own.
Run runLimited(const QStringList& args, rlim_t bytes, const QString& threads = "2")
{
    // The steps of run, but without input, with twice the time, and with the thread count set on
    // every call, so that the memory needed does not vary with the number of processors.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUARNEL_BATCH_THREADS", threads);
    process.setProcessEnvironment(environment);
    // The modifier runs in the child between fork and exec: the limit binds the program under test
    // and leaves the test's own process alone. `bytes` is captured by value because the call is
    // made later, from start().
    process.setChildProcessModifier([bytes] {
        // The soft and the hard limit are the same, so an unprivileged child cannot raise its
        // limit again.
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(QUARNEL_CLI), args);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        qFatal("quarnel-cli did not finish");
    // Unlike run, a death by signal is returned as status -1 with whatever was printed, so that
    // the caller's comparison of the status fails and names the test, where qFatal would end the
    // whole run.
    if (process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that cannot be opened reads as empty, the same as an empty file. A test that must tell
// the two apart compares with bytes that are not empty, or lists the folder.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The destructor flushes and closes it on return, so a program
// started afterwards sees all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The result columns after the inputs' ("result." and the JSON key, then error): the output
// table gives them by their keys.
const std::vector<std::string> resultColumns{
    "result.units",   "result.shown", "result.spacing",    "result.dcoeff",   "result.time",
    "result.eqDepth", "result.steps", "result.tileLength", "result.warnings", "error"};

// The output table by heading name: the inputs by their own, the results by their keys.
struct OutputRow {
    // Holds "row" as well, the line number the program puts before the table's own columns. The
    // map loses the order of the columns, so tests that care about the order compare the raw
    // heading.
    std::map<std::string, std::string> inputs;
    // The keys are those of the JSON output: "result.shown" is kept as "shown", while "error" has
    // no prefix to lose.
    std::map<std::string, std::string> results;
};

// Parses the CSV output with the project's own reader, which takes off the quoting. An apostrophe
// that marks a cell as text stays in the value; csvCellText takes that off where a test asks for
// it.
std::vector<OutputRow> outputRows(const QByteArray& out)
{
    const std::vector<quarnel::CsvRecord> records = quarnel::readCsv(out.toStdString());
    std::vector<OutputRow> rows;
    if (records.empty())
        return rows;
    const std::vector<std::string>& heading = records.front().fields;
    // The split is counted from the end, because the number of input columns follows the table
    // given. For row, command, soil and dc followed by the ten result columns the heading has 14
    // names and the results start at index 4.
    const std::size_t firstResult = heading.size() - resultColumns.size();
    if (!std::equal(resultColumns.begin(), resultColumns.end(), heading.begin() + long(firstResult)))
        qFatal("the heading ends in other result columns");
    for (std::size_t r = 1; r < records.size(); ++r) {
        OutputRow row;
        for (std::size_t k = 0; k < heading.size(); ++k) {
            // The prefix is cut only from the result columns, so an input's name is kept whole.
            // at() throws when a row has fewer cells than the heading, which ends the test instead
            // of shifting values between columns.
            std::string name = heading[k];
            if (k >= firstResult && name.starts_with("result."))
                name.erase(0, std::strlen("result."));
            (k < firstResult ? row.inputs : row.results)[name] = records[r].fields.at(k);
        }
        rows.push_back(row);
    }
    return rows;
}

// A design given as cells under the batch columns; the single command takes the same as options.
struct Case {
    // Printed when a refused row has a result cell that should be empty, to tell which design it
    // was.
    const char* name;
    // "command" must be present, since singleArguments asks for it with at(). The other keys are
    // option names without their dashes, and each must also be in `columns`: table() would drop
    // any other key while the single command would still get it, and the two would no longer be
    // the same design.
    std::map<std::string, std::string> cells; // "command" and the filled options
};

// The heading of the tables that table() writes, in this order. An option that a case uses has to
// be listed here first.
const std::vector<std::string> columns{"command",  "soil", "drain-depth", "imp-depth",     "mid-depth",
                                       "k",        "dc",   "spacing",     "initial-depth", "final-depth",
                                       "porosity", "time", "parabolic"};

// The order matters: theWorkedExamples takes the first four entries, and the long tables repeat
// the list by index modulo its size. New cases belong after the first four, and must raise no
// warnings if they are computed, because rowsGiveWhatTheSingleCommandsGive expects none.
const std::vector<Case>& cases()
{
    // Built once and returned by reference, so that begin() and end() taken from two calls of
    // cases() belong to the same vector and references into it stay valid.
    static const std::vector<Case> table{
        {"steady Drummer", {{"command", "steady"}, {"soil", "Drummer"}, {"dc", "0.375"}}},
        {"transient Drummer", {{"command", "transient"}, {"soil", "Drummer"}, {"time", "1"}}},
        {"steady start values", {{"command", "steady"}, {"dc", "0.375"}}},
        {"transient start values", {{"command", "transient"}, {"time", "1"}}},
        {"steady coefficient", {{"command", "steady"}, {"spacing", "80"}}},
        {"transient time", {{"command", "transient"}, {"spacing", "80"}}},
        {"transient spacing parabolic", {{"command", "transient"}, {"time", "1"}, {"parabolic", "yes"}}},
        {"transient time parabolic", {{"command", "transient"}, {"spacing", "80"}, {"parabolic", "yes"}}},
        {"soil overridden",
         {{"command", "transient"}, {"soil", "Selma, bedrock substratum"}, {"k", "3"}, {"time", "2"}}},
        {"every steady box",
         {{"command", "steady"},
          {"drain-depth", "4.5"},
          {"imp-depth", "9.25"},
          {"mid-depth", "0.5"},
          {"k", "1.2"},
          {"dc", "0.5"}}},
        {"every transient box",
         {{"command", "transient"},
          {"drain-depth", "3.5"},
          {"imp-depth", "8"},
          {"initial-depth", "0.5"},
          {"final-depth", "1.5"},
          {"k", "0.8"},
          {"porosity", "0.05"},
          {"spacing", "60"}}},
        {"a unit in the box", {{"command", "steady"}, {"drain-depth", "4ft"}, {"dc", "0.375"}}},
        {"a value with a minus", {{"command", "steady"}, {"mid-depth", "-1"}, {"dc", "0.375"}}},
        {"a value with a comma", {{"command", "steady"}, {"dc", "0,375"}}},
        {"refused: coefficient 0", {{"command", "steady"}, {"dc", "0"}}},
        {"refused: water table below the drains",
         {{"command", "steady"}, {"mid-depth", "5"}, {"dc", "0.375"}}},
        {"refused: rising water table",
         {{"command", "transient"}, {"initial-depth", "2.5"}, {"spacing", "80"}}},
        {"refused: conductivity 0", {{"command", "transient"}, {"k", " "}, {"time", "1"}}},
        {"refused: unknown soil", {{"command", "steady"}, {"soil", "drummer"}, {"dc", "1"}}},
        {"refused: both modes", {{"command", "transient"}, {"time", "1"}, {"spacing", "80"}}},
        {"refused: neither mode", {{"command", "steady"}, {"k", "3"}}},
    };
    return table;
}

// Turns a case into the command line of its single command: the command first, then the options in
// the alphabetical order of the map. The case "transient time parabolic" becomes transient
// --parabolic --spacing 80.
QStringList singleArguments(const Case& design)
{
    QStringList args{QString::fromStdString(design.cells.at("command"))};
    for (const auto& [column, cell] : design.cells) {
        if (column == "command")
            continue;
        args << QString::fromStdString("--" + column);
        // parabolic is a switch on the command line, so its cell "yes" has no counterpart there.
        // Passed on, it would be a stray argument.
        if (column != "parabolic")
            args << QString::fromStdString(cell);
    }
    return args;
}

// Writes the designs as a table with LF line ends, one line for the heading and one for each
// design. Design k is therefore on line k + 2, as long as no cell holds a line break.
QByteArray table(const std::vector<Case>& designs)
{
    QByteArray text = QByteArray::fromStdString(quarnel::csvRecord(columns, quarnel::LineEnd::Lf));
    for (const Case& design : designs) {
        std::vector<std::string> cells;
        for (const std::string& column : columns) {
            const auto found = design.cells.find(column);
            // An option the case leaves out becomes an empty cell. "steady start values" gives
            // steady, five empty cells, 0.375 under dc and six more empty cells, 13 in all.
            cells.push_back(found == design.cells.end() ? std::string() : found->second);
        }
        text += QByteArray::fromStdString(quarnel::csvRecord(cells, quarnel::LineEnd::Lf));
    }
    return text;
}

// The message of a single command's refusal without the program's name and hint around it.
std::string refusal(const Run& single)
{
    // Takes off the line end. The caller must pass a run that printed something, because
    // chopped(1) needs at least one byte.
    QByteArray message = single.err.chopped(1);
    // Only a wrong call, status 2, is wrapped: "quarnel-cli: X; see quarnel-cli --help" becomes X.
    // With any other status the message is returned as printed. The two ends are cut by length
    // without a look at the text, so a change in the program's wording shows up as a failed
    // comparison in the caller.
    if (single.status == 2) {
        message.remove(0, int(strlen("quarnel-cli: ")));
        message.chop(int(strlen("; see quarnel-cli --help")));
    }
    return message.toStdString();
}

// The text of a member's value in a JSON object of numbers and plain strings ("" when absent).
QByteArray member(const QByteArray& json, const char* key)
{
    // The quotes and the colon are part of what is searched for, so a key is not found inside a
    // longer one or as a bare word in a value.
    const QByteArray name = "\"" + QByteArray(key) + "\":";
    const qsizetype at = json.indexOf(name);
    if (at < 0)
        return {};
    const qsizetype from = at + name.size();
    qsizetype to = from;
    // The value ends at the next comma or closing brace, which is why a string with a comma would
    // be cut short. The characters are returned as they stand, without a conversion to a number,
    // so that a difference in the last digit is seen.
    while (to < json.size() && json[to] != ',' && json[to] != '}')
        ++to;
    return json.mid(from, to - from);
}

} // namespace

// QtTest calls the private slots one by one; a slot ending in _data supplies the rows for the slot
// of the same name without the ending, which reads them with QFETCH. The tests share no state
// beyond the constant cases: each starts the program anew, and those that need files make a
// temporary folder of their own.
class TestCliBatch : public QObject {
    Q_OBJECT

  private slots:
    // Each case through batch and through its single command, plainly and with --json:
    // the same text, the same numbers to the character, the same message for a refusal.
    void rowsGiveWhatTheSingleCommandsGive()
    {
        const Run batch = run({"batch"}, table(cases()));
        // Status 1 says that some rows were refused, although the whole output was written. Status
        // 0 is for a table without refused rows, and 2 for a call or a file that is wrong as a
        // whole.
        QCOMPARE(batch.status, 1);
        const std::vector<OutputRow> rows = outputRows(batch.out);
        QCOMPARE(rows.size(), cases().size());
        // Splitting at the line ends leaves an empty piece after the last one, hence one piece
        // more than there are cases. That the last piece is empty shows that the final line is
        // ended too.
        const QList<QByteArray> jsonLines = run({"batch", "--json"}, table(cases())).out.split('\n');
        QCOMPARE(jsonLines.size(), qsizetype(cases().size() + 1));
        QVERIFY(jsonLines.back().isEmpty());
        int computed = 0;
        int refused = 0;
        for (std::size_t k = 0; k < cases().size(); ++k) {
            const Case& design = cases()[k];
            const OutputRow& row = rows[k];
            const QByteArray line = QByteArray::number(qlonglong(k + 2));
            QCOMPARE(row.inputs.at("row"), line.toStdString());
            for (const std::string& column : columns) {
                const auto given = design.cells.find(column);
                QCOMPARE(row.inputs.at(column), given == design.cells.end() ? std::string() : given->second);
            }
            // The single commands supply the expected values. Their exit status also decides which
            // half of the loop applies, so the table of cases need not say which designs are
            // refused.
            const Run single = run(singleArguments(design));
            const Run singleJson = run(singleArguments(design) << "--json");
            const QJsonObject json = QJsonDocument::fromJson(jsonLines[int(k)]).object();
            QCOMPARE(json["row"].toInt(), int(k + 2));
            // Every input as given, an empty cell too; the units of the row's values.
            QJsonObject inputs;
            for (const std::string& column : columns)
                inputs[QString::fromStdString(column)] = QString::fromStdString(row.inputs.at(column));
            // QJsonObject compares without regard to the order of the keys; the order in the text
            // is checked in theFieldIsCarriedThrough.
            QCOMPARE(json["inputs"].toObject(), inputs);
            QCOMPARE(json["units"].toString(), QString("us"));
            QCOMPARE(row.results.at("units"), std::string("us"));
            if (single.status != 0) {
                ++refused;
                QCOMPARE(row.results.at("error"), refusal(single));
                for (const char* result :
                     {"shown", "spacing", "dcoeff", "time", "eqDepth", "steps", "tileLength", "warnings"})
                    QVERIFY2(row.results.at(result).empty(), design.name);
                // keys() comes sorted, so this is the complete list of a refused row's keys. There
                // must be no empty results beside the error.
                QCOMPARE(json.keys(), (QStringList{"error", "inputs", "row", "units"}));
                QCOMPARE(json["error"].toString().toStdString(), refusal(single));
                continue;
            }
            ++computed;
            QCOMPARE(row.results.at("error"), std::string());
            // The shown text keeps its leading blank, as in " 77"; the single command prints the
            // same text and a line end.
            QCOMPARE(QByteArray::fromStdString(row.results.at("shown")) + "\n", single.out);
            // Drain per acre at the spacing as shown, or as given: 43,560 ft² / L to 0.1 ft.
            const bool spacingFound = json.contains("steps");
            // A "steps" key is there when the spacing was computed, and then the single command's
            // output is the spacing to lay out. Otherwise the design gave the spacing itself. For
            // 87 ft the division gives 500.69, written 500.7; for 80 ft it gives 544.5.
            const double laidOut = spacingFound
                                       ? single.out.trimmed().toDouble()
                                       : QString::fromStdString(design.cells.at("spacing")).toDouble();
            const QByteArray tile = QByteArray::number(43560.0 / laidOut, 'f', 1);
            QCOMPARE(QByteArray::fromStdString(row.results.at("tileLength")), tile);
            // None of these designs is unusual.
            QCOMPARE(row.results.at("warnings"), std::string());
            // The single command's JSON after row, inputs and units; then the layout, error last.
            const QByteArray members = singleJson.out.mid(1).chopped(2);
            // `members` is the single command's JSON without its opening brace and without its
            // closing brace and line end, so that it can be set in the middle of the batch's
            // object.
            const QByteArray& got = jsonLines[int(k)];
            // Finds the brace that closes the inputs. The comparison below starts right after it,
            // at the comma before "units", and so covers the rest of the line byte for byte, the
            // order of the keys included.
            const qsizetype afterInputs = got.indexOf("},\"units\":");
            QVERIFY(got.startsWith("{\"row\":" + line + ",\"inputs\":{") && afterInputs > 0);
            QCOMPARE(got.mid(afterInputs + 1), ",\"units\":\"us\"," + members + ",\"tileLength\":" + tile +
                                                   ",\"warnings\":[],\"error\":null}");
            // Which of these keys exist depends on what was computed. member() gives "" for an
            // absent key, and the cell in the table must then be empty as well, so one loop serves
            // both directions of the calculation.
            for (const char* result : {"spacing", "dcoeff", "time", "eqDepth", "steps"})
                QCOMPARE(QByteArray::fromStdString(row.results.at(result)), member(singleJson.out, result));
        }
        // Keeps the loop from passing with one of its halves hardly run, for instance if the
        // program came to refuse nearly everything, in batch and alone alike.
        QVERIFY(computed >= 10 && refused >= 5);
    }

    // Values from the worked examples, whatever the single commands print.
    void theWorkedExamples()
    {
        // The first four cases: steady and transient with the soil Drummer, then both with the
        // start values. None is refused, so the status is 0 and nothing is printed as an error.
        const std::vector<Case> examples(cases().begin(), cases().begin() + 4);
        const Run batch = run({"batch"}, table(examples));
        QCOMPARE(batch.status, 0);
        QVERIFY(batch.err.isEmpty());
        const std::vector<OutputRow> rows = outputRows(batch.out);
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[0].results.at("shown"), std::string(" 77"));
        QCOMPARE(rows[1].results.at("shown"), std::string(" 47"));
        // The full value beside the shown one: 46.732307 ft is shown as 47.
        QCOMPARE(rows[1].results.at("spacing"), std::string("46.732307"));
        QCOMPARE(rows[2].results.at("shown"), std::string(" 87"));
        QCOMPARE(rows[3].results.at("shown"), std::string(" 86"));
        QVERIFY(
            batch.out.startsWith("row,command,soil,drain-depth,imp-depth,mid-depth,k,dc,spacing,"
                                 "initial-depth,final-depth,porosity,time,parabolic,"
                                 "result.units,result.shown,result.spacing,result.dcoeff,result.time,"
                                 "result.eqDepth,result.steps,result.tileLength,result.warnings,error\n"));
    }

    void aRefusedRowStopsNoOther()
    {
        const QByteArray text = "command,dc,time,mid-depth\n"
                                "steady,0.375,,\n"
                                "transient,0.5,1,\n"
                                "steady,0.375,,5\n"
                                "transient,,1,1\n"
                                "transient,,1,\n";
        const Run batch = run({"batch"}, text);
        QCOMPARE(batch.status, 1);
        QVERIFY2(batch.err.contains("3 of 5 rows refused, the first on line 3"), batch.err.constData());
        const std::vector<OutputRow> rows = outputRows(batch.out);
        QCOMPARE(rows.size(), std::size_t(5));
        QCOMPARE(rows[0].results.at("shown"), std::string(" 87"));
        QCOMPARE(rows[4].results.at("shown"), std::string(" 86"));
        // A cell under the other command's option refuses its row, naming the option and the value.
        QCOMPARE(rows[1].results.at("error"),
                 std::string("transient takes no dc (\"0.5\" under it): leave the cell empty on its rows"));
        QCOMPARE(
            rows[3].results.at("error"),
            std::string("transient takes no mid-depth (\"1\" under it): leave the cell empty on its rows"));
        QVERIFY(rows[2].results.at("error").find("water table") != std::string::npos);
        for (int k : {1, 2, 3})
            QVERIFY(rows[k].results.at("shown").empty());
    }

    void malformedFilesWriteNothing_data()
    {
        // Each row gives a table, the line the message must name and a part of the message. Lines
        // are counted as a text editor counts them, so skipped lines and line breaks within quotes
        // count too.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QByteArray() << 1 << "no heading line";
        QTest::newRow("a byte order mark only") << QByteArray("\xEF\xBB\xBF") << 1 << "no heading line";
        QTest::newRow("an empty heading") << QByteArray("\nsteady,1\n") << 1 << "the heading line is empty";
        QTest::newRow("no command column") << QByteArray("dc,k\n0.375,3\n") << 1 << "no column \"command\"";
        QTest::newRow("unknown column")
            << QByteArray("command,dc,unit\nsteady,1,US\n") << 1 << "unknown column \"unit\"";
        QTest::newRow("units misspelt") << QByteArray("command,dc,units\nsteady,1,metric\nsteady,1,US\n") << 3
                                        << "units is \"US\", not us, metric or empty";
        QTest::newRow("an option with its dashes")
            << QByteArray("command,--dc\nsteady,1\n") << 1 << "unknown column \"--dc\"";
        QTest::newRow("column named twice")
            << QByteArray("command,k,dc,k\nsteady,1,1,2\n") << 1 << "the column \"k\" is named twice";
        QTest::newRow("a cell too many")
            << QByteArray("command,dc\nsteady,1\nsteady,1,2\n") << 3 << "3 cells where the heading has 2";
        QTest::newRow("a cell too few") << QByteArray("command,dc,k\r\nsteady,1,3\r\nsteady,1\r\n") << 3
                                        << "2 cells where the heading has 3";
        QTest::newRow("command misspelt")
            << QByteArray("command,dc\nsteady,1\nSteady,1\n") << 3 << "the command is \"Steady\"";
        QTest::newRow("command empty") << QByteArray("command,dc\nsteady,1\n,1\n") << 3
                                       << "the command is \"\", not steady or transient";
        QTest::newRow("a sweep") << QByteArray("command,k\nsweep steady,1\n") << 2
                                 << "not steady or transient";
        QTest::newRow("parabolic other than yes")
            << QByteArray("command,time,parabolic\ntransient,1,yes\ntransient,1,no\n") << 3
            << "parabolic is \"no\", not yes or empty";
        QTest::newRow("parabolic in capitals")
            << QByteArray("command,time,parabolic\ntransient,1,Yes\n") << 2 << "parabolic is \"Yes\"";
        // The byte FC cannot occur in UTF-8. The "m" after it is no hexadecimal digit, so it ends
        // the escape.
        QTest::newRow("not UTF-8") << QByteArray("command,soil,dc\nsteady,,1\nsteady,Dr\xFCmmer,1\n") << 3
                                   << "not UTF-8";
        QTest::newRow("a quote never closed")
            << QByteArray("command,soil,dc\nsteady,\"Drummer,1\nsteady,,1\n") << 2 << "never closed";
        QTest::newRow("the line after a quoted line break")
            << QByteArray("command,soil,dc\nsteady,\"Drum\nmer\",1\nstedy,,1\n") << 4 << "\"stedy\"";
        QTest::newRow("after skipped lines")
            << QByteArray("command,dc\n\nsteady,1\n,\n\nsteady\n") << 6 << "1 cells where the heading has 2";
    }
    void malformedFilesWriteNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        writeFile(input, text);
        const QString kept = folder.filePath("kept.csv");
        // Output of an earlier run. It must survive a refused table, so the program may not
        // truncate its output file before the whole input has been accepted.
        writeFile(kept, "old output\n");
        const QString absent = folder.filePath("absent.csv");
        for (const QStringList& args :
             {QStringList{"batch", input}, QStringList{"batch", input, "--json"},
              QStringList{"batch", input, "-o", kept}, QStringList{"batch", input, "-o", absent}}) {
            const Run batch = run(args);
            QCOMPARE(batch.status, 2);
            QVERIFY(batch.out.isEmpty());
            const QString err = QString::fromUtf8(batch.err);
            // The path, the line and the colons are compared from the first character, so a wrong
            // line number fails even where the message itself is right.
            QVERIFY2(err.startsWith("quarnel-cli: " + input + ": line " + QString::number(line) + ": "),
                     qPrintable(err));
            QVERIFY2(err.contains(message), qPrintable(err));
            QCOMPARE(err.count('\n'), 1);
        }
        QCOMPARE(readFile(kept), QByteArray("old output\n"));
        // The listing includes hidden files and comes sorted by name, so a temporary file left
        // behind or an absent.csv created after all would make it longer.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"farm.csv", "kept.csv"}));
        // The same table through a pipe, where the message must say "standard input" in place of
        // the path.
        const Run fromInput = run({"batch"}, text);
        QCOMPARE(fromInput.status, 2);
        QVERIFY(fromInput.out.isEmpty());
        QVERIFY2(
            fromInput.err.startsWith("quarnel-cli: standard input: line " + QByteArray::number(line) + ": "),
            fromInput.err.constData());
    }

    void aFileThatCannotBeReadIsAWrongCall()
    {
        QTemporaryDir folder;
        const Run missing = run({"batch", folder.filePath("missing.csv")});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains("missing.csv") && missing.err.contains("No such file"),
                 missing.err.constData());
        const Run twoFiles = run({"batch", "a.csv", "b.csv"});
        QCOMPARE(twoFiles.status, 2);
        QVERIFY(twoFiles.out.isEmpty());
        const Run noName = run({"batch", "-o", ""}, "command,dc\nsteady,1\n");
        QCOMPARE(noName.status, 2);
        QVERIFY(noName.err.contains("-o needs a file name"));
        // Zero, a word, a number with a letter after it and a negative number are all refused with
        // the value quoted. An empty value is not in the list because run() would leave the
        // variable unset for it.
        for (const char* threads : {"0", "two", "4x", "-1"}) {
            const Run capped = run({"batch"}, "command,dc\nsteady,1\n", threads);
            QCOMPARE(capped.status, 2);
            QVERIFY2(capped.err.contains("QUARNEL_BATCH_THREADS is \"" + QByteArray(threads) + "\""),
                     capped.err.constData());
            QVERIFY(capped.out.isEmpty());
        }
    }

    // Empty lines, and rows of empty cells as a spreadsheet leaves them, are no designs;
    // the rows keep the numbers of their own lines.
    void emptyLinesAreSkipped()
    {
        const Run batch =
            run({"batch"}, "\xEF\xBB\xBF"
                           "command,dc\r\n\r\nsteady,0.375\r\n,\r\n,,,\r\n\r\nsteady,\"0.5\"\r\n\r\n");
        QCOMPARE(batch.status, 0);
        const std::vector<OutputRow> rows = outputRows(batch.out);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].inputs.at("row"), std::string("3"));
        QCOMPARE(rows[0].results.at("shown"), std::string(" 87"));
        QCOMPARE(rows[1].inputs.at("row"), std::string("7"));
        QCOMPARE(rows[1].inputs.at("dc"), std::string("0.5"));
        QCOMPARE(QByteArray::fromStdString(rows[1].results.at("shown")) + "\n",
                 run({"steady", "--dc", "0.5"}).out);

        // A table without designs is no fault: the CSV output is its heading alone, with status 0.
        // In JSON, where there is no heading, nothing at all is printed.
        const Run headingOnly = run({"batch"}, "command,soil,dc\n\n");
        QCOMPARE(headingOnly.status, 0);
        QCOMPARE(
            headingOnly.out,
            QByteArray("row,command,soil,dc,result.units,result.shown,result.spacing,result.dcoeff,"
                       "result.time,result.eqDepth,result.steps,result.tileLength,result.warnings,error\n"));
        QCOMPARE(run({"batch", "--json"}, "command\n").out, QByteArray());
    }

    void inputCellsComeBackAsGiven()
    {
        // The input columns come back in the order of the table, soil before command here. What is
        // kept is the value and not its quoting: " 0.375 " returns with its blanks but without
        // quotes, as it needs none.
        const Run batch = run({"batch"}, "soil,command,dc\n\"Selma, bedrock substratum\",steady,\" 0.375 \"\n"
                                         "\"say \"\"hi\"\"\",steady,1\n");
        QCOMPARE(batch.status, 1);
        const QList<QByteArray> lines = batch.out.split('\n');
        QCOMPARE(lines[0],
                 QByteArray("row,soil,command,dc,result.units,result.shown,result.spacing,result.dcoeff,"
                            "result.time,result.eqDepth,result.steps,result.tileLength,result.warnings,"
                            "error"));
        QVERIFY2(lines[1].startsWith("2,\"Selma, bedrock substratum\",steady, 0.375 ,us,"),
                 lines[1].constData());
        // After the units stand eight empty cells, from result.shown to result.warnings, and then
        // the message, whose own quotes are doubled.
        QVERIFY2(lines[2].startsWith("3,\"say \"\"hi\"\"\",steady,1,us,,,,,,,,,\"no soil named \"\"say "),
                 lines[2].constData());
    }

    void standardInputAndOutputFile()
    {
        const QByteArray text = table(cases());
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        writeFile(input, text);
        const Run fromFile = run({"batch", input});
        QCOMPARE(fromFile.status, 1);
        QVERIFY(!fromFile.out.isEmpty());
        // "-" and no file name at all both mean standard input, and must give the bytes that the
        // file gives.
        QCOMPARE(run({"batch", "-"}, text).out, fromFile.out);
        QCOMPARE(run({"batch"}, text).out, fromFile.out);

        const QString output = folder.filePath("designs.csv");
        const Run toFile = run({"batch", input, "-o", output});
        // With -o the status and the summary stay the same; only the table moves from standard
        // output to the file.
        QCOMPARE(toFile.status, 1);
        QVERIFY(toFile.out.isEmpty());
        QVERIFY(toFile.err.contains("rows refused"));
        QCOMPARE(readFile(output), fromFile.out);
        // designs.csv still holds the CSV from the run above, so this also shows that -o replaces
        // an existing file completely.
        const Run jsonToFile = run({"batch", "--json", "-o", output, "-"}, text);
        QCOMPARE(readFile(output), run({"batch", "--json", input}).out);
        QVERIFY(jsonToFile.out.isEmpty());
        // An output over the input would lose the input: a wrong call, the input kept.
        const QString same = folder.filePath("same.csv");
        writeFile(same, "command,dc\nsteady,0.375\n");
        QCOMPARE(run({"batch", same, "-o", same}).status, 2);
        QCOMPARE(readFile(same), QByteArray("command,dc\nsteady,0.375\n"));
    }

    // Enough rows for many threads; the output is the same to the byte on one.
    void oneThreadOrMany()
    {
        // The cases repeated to 4000 rows. In blocks of 64 that makes 63 blocks, the last with 32
        // rows. The number of cases does not divide 64, so the blocks start at different cases and
        // a block put in the wrong place changes the output.
        std::vector<Case> many;
        for (int k = 0; k < 4000; ++k)
            many.push_back(cases()[std::size_t(k) % cases().size()]);
        const QByteArray text = table(many);
        // One thread is the reference. It is first checked against a short table, so that the
        // comparisons below are not between two outputs that are wrong in the same way.
        const Run one = run({"batch"}, text, "1");
        QCOMPARE(one.status, 1);
        // Each row in its place, with what the row gives in a table of its own.
        const std::vector<OutputRow> rows = outputRows(one.out);
        const std::vector<OutputRow> alone = outputRows(run({"batch"}, table(cases())).out);
        QCOMPARE(int(rows.size()), 4000);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            QCOMPARE(rows[k].inputs.at("row"), std::to_string(k + 2));
            QCOMPARE(rows[k].results, alone[k % alone.size()].results);
        }
        // The summary too, whose first refused line comes from whichever block holds it.
        QVERIFY2(one.err.startsWith("quarnel-cli: "), one.err.constData());
        // The null string leaves the number of threads to the program; "3" fixes a small one
        // whatever the machine has.
        for (const QString& threads : {QString(), QString("3")}) {
            const Run parallel = run({"batch"}, text, threads);
            QCOMPARE(parallel.out, one.out);
            QCOMPARE(parallel.err, one.err);
            QCOMPARE(parallel.status, one.status);
        }
        const Run oneJson = run({"batch", "--json"}, text, "1");
        const Run manyJson = run({"batch", "--json"}, text);
        QCOMPARE(manyJson.out, oneJson.out);
        QCOMPARE(manyJson.err, oneJson.err);
        QCOMPARE(manyJson.status, oneJson.status);
    }

    // Rows go to the threads 64 at a time: the summary counts the refused rows of every block and
    // names the first in input order, on one thread and on many.
    void theFirstRefusedRowIsNamedWhateverTheBlock_data()
    {
        QTest::addColumn<QList<int>>("refused"); // indexes of the refused rows; line = index + 2
        QTest::addColumn<QByteArray>("summary");
        // Rows 40 and 50 share block 0 (0 to 63), row 300 is in block 4 and row 650 in block 10.
        // The first line is 40 + 2 = 42.
        QTest::newRow("two in the first block, others later")
            << QList<int>{40, 50, 300, 650} << QByteArray("4 of 700 rows refused, the first on line 42");
        // The first refusals, rows 200 and 201, are in block 3 (192 to 255), after three blocks
        // without any. A block that refused nothing must not lend its place to the summary.
        QTest::newRow("none in the first block")
            << QList<int>{200, 201, 500} << QByteArray("3 of 700 rows refused, the first on line 202");
        QTest::newRow("the very first and the very last")
            << QList<int>{0, 699} << QByteArray("2 of 700 rows refused, the first on line 2");
    }
    void theFirstRefusedRowIsNamedWhateverTheBlock()
    {
        QFETCH(QList<int>, refused);
        QFETCH(QByteArray, summary);
        QByteArray text = "command,dc\n";
        // A drainage coefficient of 0 is refused and 0.375 is computed, so the list alone decides
        // which rows fail.
        for (int k = 0; k < 700; ++k)
            text += refused.contains(k) ? "steady,0\n" : "steady,0.375\n";
        // The empty text leaves the variable unset, so the last round runs with the program's own
        // number of threads.
        for (const char* threads : {"1", "2", "3", ""}) {
            const Run batch = run({"batch"}, text, threads);
            QCOMPARE(batch.status, 1);
            QCOMPARE(batch.err, "quarnel-cli: " + summary + " (its message is in the error column)\n");
            const Run json = run({"batch", "--json"}, text, threads);
            QCOMPARE(json.err, "quarnel-cli: " + summary + " (its message is in the error key)\n");
        }
    }

    // A text cell that a spreadsheet would run as a formula comes back marked as text (an
    // apostrophe in the quoted cell); numbers, negative ones too, come back as given.
    void textCellsAreWrittenForASpreadsheet()
    {
        // The first two soils begin with characters that start a formula. "+0.375", "-1", "-0.375"
        // and " -1 " begin with a sign or a blank but are numbers and stay bare; "-5 in" begins
        // with a minus and is no number, so it is marked.
        const Run batch = run({"batch"}, "command,soil,dc,mid-depth\n"
                                         "steady,\"=cmd|' /C calc'!A0\",0.375,\n"
                                         "steady,@SUM(A1),+0.375,-1\n"
                                         "steady,,-0.375, -1 \n"
                                         "steady,,-5 in,\n");
        QCOMPARE(batch.status, 1);
        const QList<QByteArray> lines = batch.out.split('\n');
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0],
                 QByteArray("row,command,soil,dc,mid-depth,result.units,result.shown,result.spacing,"
                            "result.dcoeff,result.time,result.eqDepth,result.steps,result.tileLength,"
                            "result.warnings,error"));
        // The apostrophe is only in the input cell. The message in the error column quotes the
        // soil as it was given.
        QVERIFY2(lines[1].startsWith(
                     "2,steady,\"'=cmd|' /C calc'!A0\",0.375,,us,,,,,,,,,\"no soil named \"\"=cmd|"),
                 lines[1].constData());
        QVERIFY2(lines[2].startsWith("3,steady,\"'@SUM(A1)\",+0.375,-1,us,,"), lines[2].constData());
        QVERIFY2(lines[3].startsWith("4,steady,,-0.375, -1 ,us,,"), lines[3].constData());
        QVERIFY2(lines[4].startsWith("5,steady,,\"'-5 in\",,us,,"), lines[4].constData());
        // Read as a spreadsheet's text cells, the inputs are what was given.
        const std::vector<OutputRow> rows = outputRows(batch.out);
        // csvCellText undoes the mark, so an output table can be read back without a change to its
        // inputs.
        QCOMPARE(quarnel::csvCellText(rows[0].inputs.at("soil")), std::string("=cmd|' /C calc'!A0"));
        QCOMPARE(quarnel::csvCellText(rows[1].inputs.at("soil")), std::string("@SUM(A1)"));
        QCOMPARE(quarnel::csvCellText(rows[3].inputs.at("dc")), std::string("-5 in"));
    }

    // A table of several pieces (the batch reads about a megabyte at a time), with a field of
    // text on every row and a quoted line break, quote and comma in every fifth: every row in
    // its place with what it gives alone, the summary counted over every piece, on one thread
    // and on many, from a file, a pipe or to a file alike.
    void aLongTableIsComputedPieceByPiece()
    {
        // The field goes before the other columns, so the cells of each row below start with it.
        std::vector<std::string> withField{"field"};
        withField.insert(withField.end(), columns.begin(), columns.end());
        QByteArray text = QByteArray::fromStdString(quarnel::csvRecord(withField, quarnel::LineEnd::Lf));
        constexpr int count = 40000;
        std::vector<int> lines; // each row's line
        std::vector<std::string> fields;
        int line = 2;
        for (int k = 0; k < count; ++k) {
            const Case& design = cases()[std::size_t(k) % cases().size()];
            const std::string field = k % 5
                                          ? "Field " + std::to_string(k) + " of the home farm, tiled in 1990"
                                          : "North \"40\",\nrow " + std::to_string(k);
            std::vector<std::string> cells{field};
            for (const std::string& column : columns) {
                const auto found = design.cells.find(column);
                cells.push_back(found == design.cells.end() ? std::string() : found->second);
            }
            // CRLF and LF alternate from row to row, so both kinds of line end occur all through
            // the table, wherever a piece happens to end.
            text += QByteArray::fromStdString(
                quarnel::csvRecord(cells, k % 2 ? quarnel::LineEnd::Lf : quarnel::LineEnd::CrLf));
            lines.push_back(line);
            fields.push_back(field);
            line += k % 5 ? 1 : 2;
        }
        // Guards the purpose of the test: a shorter table might fit into one or two pieces.
        QVERIFY(text.size() > 2 * (1 << 20));
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        writeFile(input, text);

        const std::vector<OutputRow> alone = outputRows(run({"batch"}, table(cases())).out);
        // The summary is worked out from the short table's results. The count goes up only for a
        // refused row, as && stops at a row without an error, and the count of 0 before the first
        // one picks that row's line.
        std::size_t refused = 0;
        int firstRefused = 0;
        for (int k = 0; k < count; ++k)
            if (!alone[std::size_t(k) % alone.size()].results.at("error").empty() && refused++ == 0)
                firstRefused = lines[std::size_t(k)];
        // Over a tenth of the rows must be refused, and the first refusal must not be the first
        // row; otherwise the summary would prove little about counts added up over several pieces.
        QVERIFY(refused > count / 10 && firstRefused > 2);

        const Run one = run({"batch", input}, {}, "1");
        QCOMPARE(one.status, 1);
        QCOMPARE(one.err, "quarnel-cli: " + QByteArray::number(qulonglong(refused)) + " of " +
                              QByteArray::number(count) + " rows refused, the first on line " +
                              QByteArray::number(firstRefused) + " (its message is in the error column)\n");
        const std::vector<OutputRow> rows = outputRows(one.out);
        QCOMPARE(int(rows.size()), count);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            QCOMPARE(rows[k].inputs.at("row"), std::to_string(lines[k]));
            QCOMPARE(rows[k].inputs.at("field"), fields[k]);
            QCOMPARE(rows[k].results, alone[k % alone.size()].results);
        }
        // The file with the program's own number of threads, the pipe likewise, and the pipe named
        // "-" with three threads.
        for (const Run& again :
             {run({"batch", input}), run({"batch"}, text), run({"batch", "-"}, text, "3")}) {
            QCOMPARE(again.out, one.out);
            QCOMPARE(again.err, one.err);
            QCOMPARE(again.status, one.status);
        }
        const QString output = folder.filePath("designs.csv");
        const Run toFile = run({"batch", input, "-o", output});
        QCOMPARE(toFile.err, one.err);
        QVERIFY(toFile.out.isEmpty());
        QCOMPARE(readFile(output), one.out);

        const Run oneJson = run({"batch", "--json", input}, {}, "1");
        const Run manyJson = run({"batch", "--json"}, text);
        QCOMPARE(manyJson.out, oneJson.out);
        QCOMPARE(manyJson.err, oneJson.err);
        // One line for each row, although every fifth field holds a line break: in JSON it is
        // written as an escape.
        QCOMPARE(oneJson.out.count('\n'), count);
        // Row 5 is one of the fields with quotes, a comma and a line break. Reading it back shows
        // that the escapes give the same text.
        QCOMPARE(QJsonDocument::fromJson(oneJson.out.split('\n')[5])
                     .object()["inputs"]
                     .toObject()["field"]
                     .toString(),
                 QString::fromStdString(fields[5]));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"designs.csv", "farm.csv"}));
    }

    // A fault on the last line of a long table, read long after the first rows: nothing is
    // written, to standard output or to a file, whether the table comes from a file or a pipe.
    void aFaultFoundLateWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("a cell too many") << QByteArray("steady,1,2\n") << "3 cells where the heading has 2";
        QTest::newRow("a command misspelt") << QByteArray("stedy,1\n") << "the command is \"stedy\"";
        QTest::newRow("a quote never closed") << QByteArray("steady,\"0.375\n") << "never closed";
        QTest::newRow("not UTF-8") << QByteArray("steady,0.3\xFF\n") << "not UTF-8";
    }
    void aFaultFoundLateWritesNothing()
    {
        QFETCH(QByteArray, last);
        QFETCH(QString, message);
        // Four pieces, each with rows: the first is written before the last is read where
        // nothing holds it back. Most lines are of empty cells only, which are no rows.
        constexpr int count = 4000;
        // One line in 40 is a design, 100 in all; the other 3,900 hold a thousand commas each.
        // That makes the text about 3.9 MB with little to compute. Those lines have far more cells
        // than the heading, but a line of empty cells is skipped before its cells are counted.
        QByteArray text = "command,dc\n";
        for (int k = 0; k < count; ++k)
            text += k % 40 ? QByteArray(1000, ',') + "\n"
                           : QByteArray(k % 80 ? "steady,0.375\n" : "steady,0.5\r\n");
        text += last;
        // The shift binds more tightly than the comparison: the text must be longer than 3 MiB, so
        // that the fault lies beyond the first three pieces.
        QVERIFY(text.size() > 3 << 20);
        const QString where = ": line " + QString::number(count + 2) + ": ";
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        writeFile(input, text);
        const QString kept = folder.filePath("kept.csv");
        writeFile(kept, "old output\n");
        const QString absent = folder.filePath("absent.csv");
        // The flag says whether the table goes through standard input; the message then names that
        // instead of the path. Between them the calls cover both sources, both formats, an
        // existing output file and one that must not appear.
        const QList<std::pair<QStringList, bool>> calls{{{"batch", input}, false},
                                                        {{"batch", input, "--json"}, false},
                                                        {{"batch", input, "-o", kept}, false},
                                                        {{"batch", input, "-o", absent}, false},
                                                        {{"batch"}, true},
                                                        {{"batch", "--json", "-o", kept}, true}};
        for (const auto& [args, piped] : calls) {
            const Run batch = run(args, piped ? text : QByteArray());
            QCOMPARE(batch.status, 2);
            QVERIFY(batch.out.isEmpty());
            const QString err = QString::fromUtf8(batch.err);
            QVERIFY2(err.startsWith("quarnel-cli: " + (piped ? QString("standard input") : input) + where),
                     qPrintable(err));
            QVERIFY2(err.contains(message), qPrintable(err));
        }
        QCOMPARE(readFile(kept), QByteArray("old output\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"farm.csv", "kept.csv"}));
    }

    // Memory is that of a piece, not of the table: 128 MiB of rows in an address space of
    // 256 MiB, the program and its libraries included. The designs are the worked examples of
    // the start values: 87 ft for 0.375 in/day, 86 ft for a day.
    void aLargeTableFitsInLittleMemory()
    {
        if (addressSanitizer)
            QSKIP("AddressSanitizer cannot run in a limited address space");
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        const QString output = folder.filePath("designs.csv");
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("field,command,dc,time\n");
            // Rows of 64 KiB written one at a time, so the test does not hold the table in memory
            // either. Even rows are transient with a time of 1, odd rows steady with 0.375, and
            // the letter of the field changes with each row, so a row out of place is noticed.
            for (int k = 0; k < 2100; ++k)
                file.write(QByteArray(65536, char('a' + k % 26)) +
                           (k % 2 ? ",steady,0.375,\n" : ",transient,,1\n"));
        }
        // 2100 times 65,536 bytes are 137,625,600, just above the 134,217,728 of 128 MiB. The
        // block above has closed the file by now, so its size on disk is final.
        QVERIFY(QFileInfo(input).size() > 128 << 20);
        const Run batch = runLimited({"batch", input, "-o", output}, rlim_t(256) << 20);
        QCOMPARE(batch.status, 0);
        QVERIFY2(batch.err.isEmpty(), batch.err.constData());
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readLine().startsWith("row,field,command,dc,time,result.units,"));
        int rows = 0;
        // readLine gives an empty array only at the end of the file, since a blank line would
        // still have its line end. The counter goes up after the next line is read, so inside the
        // loop it is the index of the current row.
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine(), ++rows) {
            const QByteArray start = QByteArray::number(rows + 2) + "," +
                                     QByteArray(65536, char('a' + rows % 26)) +
                                     (rows % 2 ? ",steady,0.375,,us, 87," : ",transient,,1,us, 86,");
            // On a failure only the first 80 bytes are printed, because the whole line is over 64
            // KiB long.
            QVERIFY2(line.startsWith(start), line.left(80).constData());
            // The last column is the error, so a line that ends in a comma is a row without one.
            QVERIFY(line.endsWith(",\n"));
        }
        // The loop compares only the rows it finds; the count shows that none is missing at the
        // end.
        QCOMPARE(rows, 2100);
    }

    // An allocation the system refuses ends the call with a message and status 1, never an
    // abort; nothing is written: here a row of 120 MiB in an address space of 192 MiB.
    void anAllocationRefusedIsAMessage()
    {
        if (addressSanitizer)
            QSKIP("AddressSanitizer cannot run in a limited address space");
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        {
            QFile file(input);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("field,command,dc\n");
            // A single cell of 120 MiB, which reading by pieces cannot make smaller. The address
            // space would not hold it twice: 240 MiB against 192.
            file.write(QByteArray(120 << 20, 'f') + ",steady,0.375\n");
        }
        const QString kept = folder.filePath("kept.csv");
        writeFile(kept, "old output\n");
        for (const QStringList& args : {QStringList{"batch", input}, QStringList{"batch", input, "-o", kept},
                                        QStringList{"batch", input, "--json"}}) {
            const Run batch = runLimited(args, rlim_t(192) << 20);
            // Status 1 comes from the program itself. An abort would arrive here as -1 from
            // runLimited.
            QCOMPARE(batch.status, 1);
            QVERIFY(batch.out.isEmpty());
            QCOMPARE(batch.err, QByteArray("quarnel-cli: out of memory: the system would give no more\n"));
        }
        QCOMPARE(readFile(kept), QByteArray("old output\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"farm.csv", "kept.csv"}));
    }

    // The field is any text, carried to the output as the other inputs are and given to no
    // design: the rows give what they give without it.
    void theFieldIsCarriedThrough()
    {
        // The same two designs twice, without and with a field; the second is refused, so the
        // comparison covers a result and an error.
        const QByteArray plain = "command,dc\nsteady,0.375\nsteady,0\n";
        const QByteArray named =
            "command,field,dc\nsteady,\"North 40, \"\"west\"\"\nhalf\",0.375\nsteady,=SUM(A1),0\n";
        const std::vector<OutputRow> without = outputRows(run({"batch"}, plain).out);
        const Run batch = run({"batch"}, named);
        QCOMPARE(batch.status, 1);
        const std::vector<OutputRow> with = outputRows(batch.out);
        QCOMPARE(with.size(), std::size_t(2));
        QCOMPARE(with[0].inputs.at("field"), std::string("North 40, \"west\"\nhalf"));
        QCOMPARE(with[1].inputs.at("field"), std::string("'=SUM(A1)"));
        QCOMPARE(with[1].inputs.at("row"), std::string("4"));
        for (std::size_t k = 0; k < 2; ++k)
            QCOMPARE(with[k].results, without[k].results);
        const QList<QByteArray> json = run({"batch", "--json"}, named).out.split('\n');
        QVERIFY2(
            json[0].startsWith("{\"row\":2,\"inputs\":{\"command\":\"steady\",\"field\":\"North 40, "
                               "\\\"west\\\"\\nhalf\",\"dc\":\"0.375\"},\"units\":\"us\",\"shown\":\" 87\","),
            json[0].constData());
        // JSON carries the field without the apostrophe that the CSV output gives it. The expected
        // error is encoded by Qt, which writes only arrays and objects, so the text is put in an
        // array and the two brackets are cut off again.
        QCOMPARE(json[1],
                 QByteArray("{\"row\":4,\"inputs\":{\"command\":\"steady\",\"field\":\"=SUM(A1)\",\"dc\":"
                            "\"0\"},\"units\":\"us\",\"error\":" +
                            QJsonDocument(QJsonArray{QString::fromStdString(with[1].results.at("error"))})
                                .toJson(QJsonDocument::Compact)
                                .mid(1)
                                .chopped(1) +
                            "}"));
    }

    // The report's warnings and the drain per area of each row, in its units. The spacing is
    // given, so every number is known: 43,560 ft² / 15 ft = 2,904.0 ft per acre and 10,000 m² /
    // 5 m = 2,000.0 m per hectare; the depths as their boxes show them.
    void rowsCarryTheirWarningsAndTileLength_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("tile");
        QTest::addColumn<QStringList>("warnings");
        const QString narrow =
            "The spacing, 15 ft, is under 20 ft: consider surface drainage, or check the conductivity.";
        const QString shallow =
            "The drains lie 2.00 ft deep, less than 2.5 ft: check that the cover above them is "
            "enough for field traffic.";
        const QString layer =
            "The drains lie 0.30 ft above the impermeable layer, within 0.5 ft of it: the flow "
            "to them is nearly horizontal and the spacing depends strongly on the layer's depth: "
            "check that depth in the field.";
        // Drains at 2 ft with the layer at 2.3 ft leave 0.30 ft between them. With a spacing of 15
        // ft all three limits, 20, 2.5 and 0.5 ft, are undercut at once, and the warnings come in
        // the order of this list.
        QTest::newRow("steady, all three") << QByteArray("steady,2,2.3,15,,,,") << QByteArray("2904.0")
                                           << QStringList{narrow, shallow, layer};
        QTest::newRow("transient, all three") << QByteArray("transient,2,2.3,15,0.5,1.5,,")
                                              << QByteArray("2904.0") << QStringList{narrow, shallow, layer};
        // Drains 4 ft deep, 2 ft above the layer and 80 ft apart stay clear of all three limits;
        // 43,560 / 80 = 544.5.
        QTest::newRow("steady, none")
            << QByteArray("steady,4,6,80,,,,") << QByteArray("544.5") << QStringList{};
        // Metric rows have limits of their own, 6 m, 0.75 m and 0.15 m, not converted from feet:
        // 0.8 - 0.7 leaves 0.10 m above the layer.
        QTest::newRow("metric, all three")
            << QByteArray("steady,0.7,0.8,5,,,,metric") << QByteArray("2000.0")
            << QStringList{
                   "The spacing, 5.0 m, is under 6 m: consider surface drainage, or check the conductivity.",
                   "The drains lie 0.70 m deep, less than 0.75 m: check that the cover above them is "
                   "enough for field traffic.",
                   "The drains lie 0.10 m above the impermeable layer, within 0.15 m of it: the flow to "
                   "them is nearly horizontal and the spacing depends strongly on the layer's depth: check "
                   "that depth in the field."};
        QTest::newRow("a spacing found: 43,560 / 87")
            << QByteArray("steady,,,,,,0.375,") << QByteArray("500.7") << QStringList{};
    }
    void rowsCarryTheirWarningsAndTileLength()
    {
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, tile);
        QFETCH(QStringList, warnings);
        const QByteArray text =
            "command,drain-depth,imp-depth,spacing,initial-depth,final-depth,dc,units\n" + row + "\n";
        const Run batch = run({"batch"}, text);
        QCOMPARE(batch.status, 0);
        const std::vector<OutputRow> rows = outputRows(batch.out);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(QByteArray::fromStdString(rows[0].results.at("tileLength")), tile);
        // A CSV cell has room for one text only, so the warnings stand in it one after another
        // with a blank between them. The JSON keeps them apart in an array.
        QCOMPARE(QString::fromStdString(rows[0].results.at("warnings")), warnings.join(' '));
        QCOMPARE(rows[0].results.at("units"), std::string(row.endsWith("metric") ? "metric" : "us"));
        // The whole output can be parsed as one document only because the table has a single row;
        // with more, each line would be a document of its own.
        const QJsonObject json = QJsonDocument::fromJson(run({"batch", "--json"}, text).out).object();
        QCOMPARE(json["tileLength"].toDouble(), tile.toDouble());
        QCOMPARE(json["warnings"].toArray(), QJsonArray::fromStringList(warnings));
        QCOMPARE(json["units"].toString(), QString(row.endsWith("metric") ? "metric" : "us"));
    }

    void help()
    {
        const Run help = run({"batch", "--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(
            help.out.startsWith("usage: quarnel-cli batch [FILE | -] [--json] [-o FILE] [--prices FILE]\n"));
        QVERIFY(run({"--help"}).out.contains("\n  batch "));
        // -o takes the next argument as its file, whatever it looks like.
        QTemporaryDir folder;
        const QString input = folder.filePath("farm.csv");
        writeFile(input, "command,time\ntransient,1\n");
        // Started by hand because run() cannot set a working directory: the file named "--help" is
        // relative and has to land in the temporary folder, which is removed with everything in
        // it.
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(QUARNEL_CLI), {"batch", input, "-o", "--help"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // Had "--help" been taken as the option, the status would be 0 as well but the file would
        // not exist, and readFile would give nothing.
        QVERIFY(readFile(folder.filePath("--help")).startsWith("row,command,time,"));
    }
};

// A main function with a QCoreApplication, so the tests run without a display. The include after
// it brings in the meta-object code of the class, which is needed here because a class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCliBatch)
#include "test_cli_batch.moc"
