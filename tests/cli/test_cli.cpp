// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli run as a script runs it: the worked examples, the JSON forms, --soil with
// an override, the catalogue and guide commands, each exit status, and the results file.
#include "support/cases.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/file_size_limit.h"
#include "support/full_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a finished command left behind. The exit status means something only where crashed is
// false, since a program ended by a signal has returned none.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool crashed = false;
};

// How to start the command beyond its arguments.
struct Start {
    rlim_t fileSizeLimit = 0;           // > 0: no file may grow beyond it, as on a full disk
    bool fileSizeSignalDefault = false; // the limit with SIGXFSZ as a shell leaves it
    QString folder;                     // the working folder
    QString outputFile;                 // standard output into this file
    bool outputClosed = false;          // standard output closed (">&-")
};

// The function that the other run() and runJson() go through. It blocks until the command ends,
// and a command still running after 30 seconds ends the whole test program, since there is no
// result to judge.
Run run(const QStringList& args, const Start& start)
{
    QProcess process;
    // The callback captures this copy by value, so it holds no reference to the caller's object.
    const Start settings = start;
    // This runs in the child process after its standard streams are set up and before the program
    // replaces it. So the limit and the closed output touch the command only, not the test
    // program.
    process.setChildProcessModifier([settings] {
        if (settings.fileSizeLimit > 0) {
            if (settings.fileSizeSignalDefault)
                testsupport::limitFileSizeWithDefaultSignal(settings.fileSizeLimit);
            else
                testsupport::limitFileSize(settings.fileSizeLimit);
        }
        if (settings.outputClosed)
            close(STDOUT_FILENO);
    });
    if (!start.folder.isEmpty())
        process.setWorkingDirectory(start.folder);
    // With the output sent to a file there is nothing left to read from the process, and out in
    // the result is empty.
    if (!start.outputFile.isEmpty())
        process.setStandardOutputFile(start.outputFile, QIODevice::Append);
    process.start(QStringLiteral(QUARNEL_CLI), args);
    if (!process.waitForFinished(30000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() != QProcess::NormalExit};
}

// fileSizeLimit > 0: no file of the command may grow beyond it, so a write fails part-way
// as on a full disk.
Run run(const QStringList& args, rlim_t fileSizeLimit = 0)
{
    // The other settings keep their defaults: the test program's own folder, captured output, and
    // the limit set without the signal's default action.
    Start start;
    start.fileSizeLimit = fileSizeLimit;
    return run(args, start);
}

// Arguments as bytes (a name that is no UTF-8, which a QString cannot carry), through the shell.
Run runBytes(const QList<QByteArray>& args, const QString& folder)
{
    // Builds a shell line with each byte written as an octal escape for printf, so "soil" becomes
    // "$(printf '\163\157\151\154')". The program's path is $0, and exec puts the program in the
    // shell's place, so the status is its own. An argument must not end in a line feed, which the
    // shell strips from such a substitution, nor hold a null byte.
    QByteArray script = "exec \"$0\"";
    for (const QByteArray& arg : args) {
        script += " \"$(printf '";
        // The cast keeps bytes above 127 positive where char is signed: 0xff must become \377.
        // Escapes shorter than three digits need no padding, as a backslash or the closing quote
        // follows each one.
        for (const char c : arg)
            script += "\\" + QByteArray::number(static_cast<unsigned char>(c), 8);
        script += "')\"";
    }
    QProcess process;
    process.setWorkingDirectory(folder);
    // The script is plain ASCII by now, whatever bytes the arguments hold, so passing it through a
    // QString loses nothing.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QString::fromLatin1(script), QUARNEL_CLI});
    if (!process.waitForFinished(30000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() != QProcess::NormalExit};
}

// Every name in a folder, hidden ones too, as the bytes the system holds.
QList<QByteArray> namesIn(const QString& folder)
{
    QList<QByteArray> names;
    // A folder that cannot be opened gives an empty list, the same as an empty folder. The callers
    // here expect at least one name, so for them it shows as a failed comparison.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    closedir(dir);
    // The system returns names in no fixed order. Sorted by bytes, they can be compared with a
    // list written out in a test.
    std::sort(names.begin(), names.end());
    return names;
}

// For calls that must succeed and print a JSON object. A failed call or a text that does not parse
// ends the test program with the reason, while a JSON array would give an empty object, so the
// soil list is parsed without this function.
QJsonObject runJson(const QStringList& args)
{
    const Run result = run(args);
    if (result.status != 0)
        qFatal("quarnel-cli failed: %s", result.err.constData());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("not JSON: %s", result.out.constData());
    return document.object();
}

// A missing or unreadable file reads as empty, so a comparison between two results of this
// function could hold with neither file there. Callers need one side known not to be empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected results are read as bytes from the test data folder, so line ends count in the
// comparisons too.
QByteArray golden(const char* name)
{
    return readFile(QStringLiteral(QUARNEL_TEST_DATA_DIR "/cases/") + name);
}

// A JSON number written as the shortest float text reads back to exactly that float.
float asFloat(const QJsonValue& value)
{
    return static_cast<float>(value.toDouble());
}

} // namespace

// The tests share no state: each starts its own processes, and those that write files do so in a
// temporary folder of their own. They can run alone or in another order.
class TestCli : public QObject {
    Q_OBJECT

  private slots:
    // Inputs that a row does not give keep the program's start values, so a change to those
    // changes the expected texts. The blank before a spacing is part of the output. Giving a
    // coefficient or a time asks for the spacing, and giving a spacing asks for the other value.
    void printsWhatTheWindowShows_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("steady spacing") << QStringList{"steady", "--dc", "0.375"} << QByteArray(" 87\n");
        QTest::newRow("steady coefficient")
            << QStringList{"steady", "--spacing", "80"} << QByteArray("0.439\n");
        QTest::newRow("transient spacing") << QStringList{"transient", "--time", "1"} << QByteArray(" 86\n");
        QTest::newRow("transient spacing, parabolic")
            << QStringList{"transient", "--time", "1", "--parabolic"} << QByteArray(" 55\n");
        QTest::newRow("transient time")
            << QStringList{"transient", "--spacing", "80"} << QByteArray("0.872\n");
        QTest::newRow("transient time, parabolic")
            << QStringList{"transient", "--spacing=80", "--parabolic"} << QByteArray("2.027\n");
        // The time grows with the spacing, and the spacing for time 1 is shown rounded as 86. Fed
        // back, that rounded value gives 1.003 and not 1.
        QTest::newRow("the shown spacing fed back")
            << QStringList{"transient", "--spacing", "86"} << QByteArray("1.003\n");
        // The number is read from the front of "4ft", and the result is the same 87 as in the
        // first row, which leaves the drain depth out.
        QTest::newRow("a box text with a unit")
            << QStringList{"steady", "--drain-depth", "4ft", "--dc", "0.375"} << QByteArray(" 87\n");
        QTest::newRow("guide") << QStringList{"guide", "Surface inlets", "truck"}
                               << QByteArray("1.0  to  1.5\n2.0  to  4.0\n");
    }
    void printsWhatTheWindowShows()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        const Run result = run(args);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, out);
        QVERIFY(result.err.isEmpty());
    }

    void aValueMayStartWithAMinus()
    {
        // The value reaches the design, which refuses a negative depth by its box's name.
        const Run separate = run({"steady", "--mid-depth", "-1", "--dc", "0.375"});
        // Both ways of writing the option must end in the same message. Status 1 shows that "-1"
        // was read as a value and then refused, since an option the command does not know ends
        // with status 2.
        const Run joined = run({"steady", "--mid-depth=-1", "--dc", "0.375"});
        QCOMPARE(separate.status, 1);
        QCOMPARE(separate.err, joined.err);
        QVERIFY2(separate.err.contains("\"Depth to mid-drain water table (ft)\" is -1:"), separate.err);
    }

    void jsonCarriesTheValues()
    {
        const QJsonObject steady = runJson({"steady", "--dc", "0.375", "--json"});
        QCOMPARE(steady["shown"].toString(), QString(" 87"));
        QCOMPARE(steady["steps"].toInt(), 2);
        // The JSON holds the value before it is rounded for display: 86.758 here, shown as " 87".
        QVERIFY(std::fabs(asFloat(steady["spacing"]) - 86.758f) < 0.0005f);
        // de rises with L: between its values at 80 ft (1.7488) and 100 ft (1.7938).
        QVERIFY(asFloat(steady["eqDepth"]) > 1.7488f && asFloat(steady["eqDepth"]) < 1.7938f);

        const QJsonObject coefficient = runJson({"steady", "--spacing", "80", "--json"});
        QCOMPARE(coefficient["shown"].toString(), QString("0.439"));
        // The factor 12 turns feet per day into inches per day: 0.036549 × 12 = 0.438588, which is
        // shown as 0.439.
        QVERIFY(std::fabs(asFloat(coefficient["dcoeff"]) - 0.036549f * 12) < 0.00006f);
        QVERIFY(std::fabs(asFloat(coefficient["eqDepth"]) - 1.7488f) < 0.00005f);

        const QJsonObject time = runJson({"transient", "--spacing", "80", "--json"});
        QCOMPARE(time["shown"].toString(), QString("0.872"));
        QVERIFY(std::fabs(asFloat(time["time"]) - 0.87226f) < 0.00001f);
        // The step count comes with the spacing that is searched for. A time is worked out without
        // it, and the key is then absent rather than 0.
        QVERIFY(!time.contains("steps"));
    }

    // The JSON numbers are the shortest texts of the floats: they agree to the bit with
    // the independent cases.
    void jsonNumbersAreExact()
    {
        // Each case starts a process, so only the first 20 usable rows are run.
        const auto rows = testsupport::readCases("steady_spacing.tsv");
        int checked = 0;
        for (const auto& row : rows) {
            // Rows that expect an error or a refusal have to be passed over before the call,
            // because runJson() ends the whole test program on a status other than 0.
            if (row["shown_text"] == "ERROR" || checked == 20 ||
                testsupport::listedAsRefused("steady_spacing.tsv", row))
                continue;
            ++checked;
            // The inputs go to the program as the very texts of the case file. Turning them into
            // numbers and back here could change a last digit and with it the result.
            const QJsonObject json =
                runJson({"steady", "--drain-depth", QString::fromStdString(row["drain_depth"]), "--imp-depth",
                         QString::fromStdString(row["imp_depth"]), "--mid-depth",
                         QString::fromStdString(row["mid_depth"]), "--k", QString::fromStdString(row["k"]),
                         "--dc", QString::fromStdString(row["dc_in_per_day"]), "--json"});
            QCOMPARE(json["shown"].toString(), QString::fromStdString(row["shown_text"]));
            // QCOMPARE takes floats that are nearly equal as equal, which would hide a difference
            // in the last bits.
            QCOMPARE_EXACT(asFloat(json["spacing"]), testsupport::caseFloat(row["spacing_value"]));
            QCOMPARE_EXACT(asFloat(json["eqDepth"]), testsupport::caseFloat(row["eq_depth"]));
            QCOMPARE(json["steps"].toInt(), std::stoi(row["steps"]));
        }
    }

    void soilFillsItsValuesAndAnOptionOverrides()
    {
        // Drummer: conductivity 3.152 ft/day, impermeable layer at 4.986876 ft, porosity 0.076.
        const Run bySoil = run({"steady", "--soil", "Drummer", "--dc", "0.375"});
        // Each soil is checked against a second run with its values typed in, so the test depends
        // on the soil's numbers and not on a result written down here.
        const Run byValues = run({"steady", "--imp-depth", "4.986876", "--k", "3.152", "--dc", "0.375"});
        QCOMPARE(bySoil.status, 0);
        QCOMPARE(bySoil.out, byValues.out);
        // The typed conductivity of 3 replaces the soil's 3.152, while the impermeable layer still
        // comes from the soil.
        const Run overridden = run({"steady", "--soil", "Drummer", "--k", "3", "--dc", "0.375"});
        const Run overriddenValues = run({"steady", "--imp-depth", "4.986876", "--k", "3", "--dc", "0.375"});
        QCOMPARE(overridden.out, overriddenValues.out);
        // Shows that the override has an effect. Were 3 and 3.152 to give the same shown text, the
        // comparison above would hold even with the option ignored.
        QVERIFY(overridden.out != bySoil.out);
        // The transient design takes the soil's porosity as well, so three values have to be typed
        // in to match it.
        const Run transient = run({"transient", "--soil", "Drummer", "--time", "1"});
        const Run transientValues = run(
            {"transient", "--imp-depth", "4.986876", "--k", "3.152", "--porosity", "0.076", "--time", "1"});
        QCOMPARE(transient.out, transientValues.out);
    }

    // Status 1 is for a call that is well formed but whose values are refused, and status 2 for a
    // call that is itself wrong. The message column is a part of the error text, not the whole of
    // it.
    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("coefficient 0")
            << QStringList{"steady", "--dc", "0"} << 1 << "\"Drainage Coefficient (in/day)\" is 0:";
        QTest::newRow("conductivity 0") << QStringList{"transient", "--k", "0", "--time", "1"} << 1
                                        << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        // An empty text is still a value: it reaches the design and is refused there with status
        // 1. The option with nothing after it, further down, is a wrong call with status 2.
        QTest::newRow("conductivity empty") << QStringList{"transient", "--k", "", "--time", "1"} << 1
                                            << "\"Hydraulic Conductivity (ft/day)\" is empty:";
        QTest::newRow("rising water table, time")
            << QStringList{"transient", "--initial-depth", "2.5", "--spacing", "80"} << 1 << "must fall";
        // The two guide arguments are treated differently. A degree of drainage that matches no
        // entry gives status 1 and the guide's own message, while a misspelt crop is a wrong call
        // with status 2.
        QTest::newRow("guide text in another case")
            << QStringList{"guide", "blind inlets", "field"} << 1 << "Please pickDegree of surface drainage";
        QTest::newRow("no command") << QStringList{} << 2 << "--help";
        QTest::newRow("unknown command") << QStringList{"design"} << 2 << "unknown command";
        QTest::newRow("unknown option")
            << QStringList{"steady", "--dc", "1", "--depth", "4"} << 2 << "unknown option --depth";
        QTest::newRow("missing value") << QStringList{"steady", "--dc"} << 2 << "needs a value";
        QTest::newRow("neither mode") << QStringList{"steady"} << 2 << "either --dc or --spacing";
        QTest::newRow("both modes") << QStringList{"transient", "--time", "1", "--spacing", "80"} << 2
                                    << "either";
        // Soil names are matched with their case: "Drummer" is in the catalogue and "drummer" is
        // not found.
        QTest::newRow("unknown soil")
            << QStringList{"steady", "--soil", "drummer", "--dc", "1"} << 2 << "no soil named";
        QTest::newRow("soil without a name") << QStringList{"soil"} << 2 << "one soil name";
        QTest::newRow("crop misspelt")
            << QStringList{"guide", "Blind inlets", "Field"} << 2 << "field or truck";
        QTest::newRow("sweep of no kind")
            << QStringList{"sweep", "--k", "3"} << 2 << "sweep steady or sweep transient";
        // Each kind of sweep has its own set of options, and an option of the transient sweep is
        // unknown to the steady one.
        QTest::newRow("option of the other sweep")
            << QStringList{"sweep", "steady", "--porosity", "0.1"} << 2 << "unknown option --porosity";
        QTest::newRow("empty file name")
            << QStringList{"sweep", "steady", "-o", ""} << 2 << "-o needs a file name";
        QTest::newRow("sweep step 0") << QStringList{"sweep", "transient", "--step", "0"} << 1 << "step";
    }
    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run result = run(args);
        QCOMPARE(result.status, status);
        // A script that captures the output gets nothing at all from a failed call, rather than
        // part of a result.
        QVERIFY(result.out.isEmpty());
        const QString err = QString::fromUtf8(result.err);
        QVERIFY2(err.contains(message), qPrintable(err));
        // Exactly one line of error text for each failure, with its line end.
        QCOMPARE(err.count('\n'), 1);
        // Only wrong calls have to point to the help, since refused values are not mended by
        // reading the usage.
        if (status == 2)
            QVERIFY2(err.contains("--help"), qPrintable(err));
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.status, 0);
        // Both loops hold their own list of commands. A command is checked here only once it is
        // added to both.
        for (const char* command : {"steady", "transient", "sweep", "soils", "soil", "guide"})
            QVERIFY2(help.out.contains(command), command);
        for (const char* command : {"steady", "transient", "sweep", "soils", "soil", "guide"}) {
            const Run commandHelp = run({command, "--help"});
            QCOMPARE(commandHelp.status, 0);
            QVERIFY(commandHelp.out.startsWith("usage: quarnel-cli " + QByteArray(command)));
        }
        const Run version = run({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith("quarnel-cli "));
    }

    void soilsListsTheCatalogue()
    {
        const Run csv = run({"soils"});
        QCOMPARE(csv.status, 0);
        const QList<QByteArray> lines = csv.out.split('\n');
        QCOMPARE(lines.size(), 234); // heading, 232 soils, the empty text after the last line end
        QCOMPARE(lines[0], QByteArray("name,number,group,hydCon,drainPor,impDepth"));
        QCOMPARE(lines[1], QByteArray("Adrian muck,777,1A1,8.346457,0.0811,6.56168"));
        // A name that holds a comma is quoted in the CSV, or its row would have one column too
        // many.
        QVERIFY(csv.out.contains("\n\"Selma, bedrock substratum\",508,2A3,1.570866,0.076,4.986876\n"));
        // This form is an array, so it is parsed here and not by runJson(), which returns an
        // object.
        const QJsonArray json = QJsonDocument::fromJson(run({"soils", "--json"}).out).array();
        QCOMPARE(json.size(), 232);
        QCOMPARE(json[231].toObject()["name"].toString(), QString("Zwingle"));
        QCOMPARE(json[231].toObject()["number"].toInt(), 576);
        QCOMPARE(asFloat(json[22].toObject()["hydCon"]), 0.02952756f);
    }

    void sweepsWriteTheResultsFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("golden");
        QTest::newRow("steady start values")
            << QStringList{"sweep", "steady"} << golden("sweep_steady_start_values.csv");
        QTest::newRow("transient start values")
            << QStringList{"sweep", "transient"} << golden("sweep_transient_start_values.csv");
    }
    void sweepsWriteTheResultsFile()
    {
        QFETCH(QStringList, args);
        // This variable hides the function golden() for the rest of the test.
        QFETCH(QByteArray, golden);
        // A golden file that is missing reads as empty, and this makes it fail with that cause
        // rather than as a wrong sweep.
        QVERIFY(!golden.isEmpty());
        const Run result = run(args);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, golden);

        QTemporaryDir folder;
        const QString file = folder.filePath("sweep.csv");
        // The same sweep is run again into a file, which must hold the same bytes as standard
        // output did, while standard output now stays empty.
        const Run toFile = run(args + QStringList{"-o", file});
        QCOMPARE(toFile.status, 0);
        QVERIFY(toFile.out.isEmpty());
        QCOMPARE(readFile(file), golden);
        // Hidden names are listed too, so a temporary file left beside the results would be seen.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sweep.csv"});
    }

    void sweepWithASoilAndADownwardStep()
    {
        // The steps go down: 0.75, 0.625, 0.5, 0.375 and 0.25, which makes 5 coefficients with
        // both ends included. The soil name holds a comma and is passed as a single argument.
        const Run result = run({"sweep", "steady", "--soil", "Selma, bedrock substratum", "--from", "0.75",
                                "--to", "0.25", "--step", "-0.125"});
        QCOMPARE(result.status, 0);
        const QList<QByteArray> lines = result.out.split('\n');
        // The file's lines end in a carriage return and a line feed, so splitting at the line feed
        // leaves the carriage return on each line.
        QCOMPARE(lines[1], QByteArray("Selma, bedrock substratum ( 508 )\r"));
        QVERIFY(lines[3].startsWith(" .75, 1.25,"));
        // The impermeable layer of Selma, bedrock substratum at 4.986876 ft, the water table at 1 ft:
        // RoundInt(4·3.986876 − 1) = 15 depths for each of the 5 coefficients.
        QCOMPARE(lines.size(), 2 + 1 + 5 * 15 + 1);
    }

    // The case: Booker with the water table at 0.5 ft leaves out two points (the
    // shallowest drains at 0.375 and 0.5 in/day come under 1 ft apart). The results file keeps
    // its format, without their rows; standard error says what was left out.
    void aSweepLeavesOutThePointsItRefuses()
    {
        const Run result = run({"sweep", "steady", "--soil", "Booker", "--mid-depth", "0.5", "--from", "0.25",
                                "--to", "0.5", "--step", "0.125"});
        // Leaving out some of the points is no failure: the status stays 0 and the count goes to
        // standard error.
        QCOMPARE(result.status, 0);
        const QList<QByteArray> lines = result.out.split('\n');
        QCOMPARE(lines[2], QByteArray("D. Coeff.(in),Depth(ft),Spacing(ft)\r"));
        // 3 coefficients of 19 depths each make 57 points. With 3 lines above them, 2 points left
        // out and the empty text at the end, that gives 59.
        QCOMPARE(lines.size(), 3 + 3 * 19 - 2 + 1);
        QCOMPARE(lines[3], QByteArray(" .25, .75,2\r"));
        // The first coefficient keeps its 19 rows, at places 3 to 21, so place 22 is the first row
        // of .375. It starts at 1 ft because the point at .75 ft was refused.
        QCOMPARE(lines[3 + 19], QByteArray(" .375, 1,2\r"));
        // Takes the 55 data rows, without the 3 lines above them and the empty text at the end.
        // Two commas mean three columns, so no message has got into a row.
        for (const QByteArray& line : lines.mid(3, lines.size() - 4))
            QCOMPARE(line.count(','), 2);
        QVERIFY2(result.err.startsWith("2 of 57 points were left out, each with its row"),
                 result.err.constData());
        QVERIFY(result.err.contains("At a drainage coefficient of .5 in/day and a drain depth of .75 ft: "));

        // The tiny conductivity makes each point fail. A sweep with no row left is an error, with
        // status 1 and no output, not a file that holds only headings.
        const Run none = run({"sweep", "steady", "--soil", "Booker", "--mid-depth", "0.5", "--from", "0.5",
                              "--to", "0.5", "--step", "1", "--k", "0.00001"});
        QCOMPARE(none.status, 1);
        QVERIFY(none.out.isEmpty());
        QVERIFY2(none.err.contains("every one was refused"), none.err.constData());
    }

    void aRefusedSweepWritesNothing()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("kept.csv");
        {
            // The inner block closes the file, so its contents are on the disk before the program
            // is started.
            QFile existing(file);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("old results\r\n");
        }
        const Run zeroStep = run({"sweep", "steady", "--step", "0", "-o", file});
        QCOMPARE(zeroStep.status, 1);
        QVERIFY(zeroStep.out.isEmpty());
        QVERIFY(!zeroStep.err.isEmpty());
        // Having refused the step, the program must not have opened the file for writing, which
        // would already have emptied it.
        QCOMPARE(readFile(file), QByteArray("old results\r\n"));
        const Run noFolder = run({"sweep", "transient", "-o", folder.filePath("missing/out.csv")});
        QCOMPARE(noFolder.status, 1);
        QVERIFY2(noFolder.err.contains("missing/out.csv"), noFolder.err.constData());
        // A disk that fills part-way through the file.
        const Run full = run({"sweep", "steady", "-o", file}, 1000);
        QCOMPARE(full.status, 1);
        QVERIFY2(full.err.contains("kept.csv"), full.err.constData());
        QCOMPARE(readFile(file), QByteArray("old results\r\n"));
        // A path under a regular file cannot be created, whoever runs the test.
        const Run underAFile = run({"sweep", "steady", "-o", file + "/out.csv"});
        QCOMPARE(underAFile.status, 1);
        QCOMPARE(readFile(file), QByteArray("old results\r\n"));
        // After four failed runs the old file is alone in the folder, with no partial or temporary
        // file beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.csv"});
    }

    void soilGivesTitleValuesAndAddresses()
    {
        // The addresses are joined with backslashes whatever the system, as the run with "/d"
        // below shows too.
        const QJsonObject json = runJson({"soil", "La Hogue", "--data-path", "D:\\docs", "--json"});
        QCOMPARE(json["name"].toString(), QString("La Hogue"));
        QCOMPARE(json["number"].toInt(), 102);
        QCOMPARE(json["group"].toString(), QString("2B2"));
        QCOMPARE(json["title"].toString(), QString("La Hogue ( 102 )"));
        QCOMPARE(asFloat(json["hydCon"]), 1.228346f);
        QCOMPARE(asFloat(json["drainPor"]), 0.105f);
        QCOMPARE(asFloat(json["impDepth"]), 4.986876f);
        // The box texts begin with a blank and drop the zero before the point: 0.105 becomes "
        // .105". The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(json["boxes"].toArray().toVariantList(),
                 (QVariantList{" 4.986876", " 1.228346", " .105", " 4.986876", " 1.228346"}));
        QCOMPARE(json["caption"].toString(), QString("Distribution of La Hogue in Carvonia"));
        QCOMPARE(json["map"].toString(), QString("D:\\docs\\Soil Series\\La Hogue.gif"));
        QCOMPARE(json["recommendation"].toString(), QString("D:\\docs\\temp\\2B2.htm"));
        // In this address the name is in capitals with its blank turned into an underscore, while
        // the map's address above keeps the name as it is.
        QCOMPARE(json["description"].toString(), QString("D:\\docs\\soil series\\LA_HOGUE.html"));

        const Run plain = run({"soil", "Wallkill", "--data-path", "/d"});
        QCOMPARE(plain.status, 0);
        QVERIFY(plain.out.startsWith("Wallkill ( 292 )\n"));
        // Here the file name ends in the soil's number, 292, whereas the one for La Hogue is its
        // group alone.
        QVERIFY(plain.out.contains("recommendation: /d\\temp\\2a4292.htm\n"));
    }

    void helpAndVersionToAnOutputThatTakesNothingFail_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("closed");
        // Seven calls, each with both kinds of output, make 14 rows. The last call is a plain
        // design, so a result that is lost is checked along with help and version.
        const QList<QStringList> calls{
            {"--help"},         {"-h"},        {"steady", "--help"},       {"sweep", "steady", "-h"},
            {"soil", "--help"}, {"--version"}, {"steady", "--dc", "0.375"}};
        for (const QStringList& args : calls)
            for (const bool closed : {false, true})
                QTest::newRow(qPrintable(args.join(' ') + (closed ? " >&-" : " >/dev/full")))
                    << args << closed;
    }
    void helpAndVersionToAnOutputThatTakesNothingFail()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, closed);
        Start start;
        start.outputClosed = closed;
        // The two cases fail for different reasons. The device opens normally and then refuses
        // each write as if it were full, while a closed output has no descriptor to write to.
        if (!closed)
            start.outputFile = "/dev/full";
        const Run result = run(args, start);
        // Text that did not reach its output must not count as success, even where the call itself
        // was right.
        QCOMPARE(result.status, 1);
        const QByteArray reason = std::strerror(closed ? EBADF : ENOSPC);
        QCOMPARE(result.err, "quarnel-cli: standard output cannot be written: " + reason + "\n");
    }

    void anOptionTakesTheNextArgumentAsItsValue()
    {
        QTemporaryDir folder;
        // The file name in the next call is relative, so the command has to run in the temporary
        // folder or it would leave a file called "--help" in the tester's own.
        Start inFolder;
        inFolder.folder = folder.path();
        const Run named = run({"sweep", "steady", "-o", "--help"}, inFolder);
        QCOMPARE(named.status, 0);
        QVERIFY(named.out.isEmpty());
        // The file holds a full sweep, so "--help" was taken as the name for -o and did not also
        // act as the help option.
        QCOMPARE(readFile(folder.filePath("--help")), golden("sweep_steady_start_values.csv"));
        // "--json" is the conductivity, which holds no number, not the flag.
        const Run json = run({"steady", "--k", "--json", "--dc", "0.375"});
        QCOMPARE(json.status, 1);
        QVERIFY(json.out.isEmpty());
        QVERIFY2(json.err.contains("\"--json\" in \"Hydraulic Conductivity (ft/day)\" is not a number"),
                 json.err.constData());
        // Status 2 with the name in the message shows that "-h" was looked up as a soil and did
        // not print the help.
        const Run soil = run({"steady", "--soil", "-h", "--dc", "0.375"});
        QCOMPARE(soil.status, 2);
        QVERIFY2(soil.err.contains("no soil named \"-h\""), soil.err.constData());
        // A bare "--" ends the options, so what follows is a plain argument even though it begins
        // with dashes.
        const Run positional = run({"soil", "--", "--help"});
        QCOMPARE(positional.status, 2);
        QVERIFY2(positional.err.contains("no soil named \"--help\""), positional.err.constData());
    }

    void devicesPipesAndLinksKeepWhatTheyAre()
    {
        QTemporaryDir folder;
        const QByteArray results = golden("sweep_steady_start_values.csv");
        // Written in place, a full device fails with its own error and stays the device.
        QVERIFY(QDir(folder.path()).mkdir("devices"));
        // An empty path means that no such device could be had here, and then only this part of
        // the test is passed over.
        const std::string device =
            testsupport::fullDevice(QFile::encodeName(folder.filePath("devices")).toStdString());
        struct stat status {};
        if (!device.empty()) {
            const Run full = run({"sweep", "steady", "-o", QString::fromStdString(device)});
            QCOMPARE(full.status, 1);
            QCOMPARE(full.err, "quarnel-cli: cannot write \"" + QByteArray::fromStdString(device) +
                                   "\": " + QByteArray(std::strerror(ENOSPC)) + "\n");
            // Unlike stat, lstat looks at the path itself, so a link put in the device's place
            // would be noticed. A regular file renamed over it would fail the check on the next
            // line.
            QCOMPARE(lstat(device.c_str(), &status), 0);
            QVERIFY(S_ISCHR(status.st_mode));
        }

        const QByteArray pipe = QFile::encodeName(folder.filePath("pipe"));
        QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
        // The test holds the pipe open to read what quarnel-cli writes into it (far less than a
        // pipe holds), so neither side waits for the other.
        const int held = open(pipe.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(held >= 0);
        const Run toPipe = run({"sweep", "steady", "-o", folder.filePath("pipe")});
        QByteArray piped(65536, '\0');
        // The read has to come before the pipe is closed, since closing its last descriptor throws
        // away what it holds. A failed read returns -1, which becomes a length of 0 and then fails
        // the comparison.
        piped.resize(std::max<qsizetype>(0, read(held, piped.data(), piped.size())));
        close(held);
        QCOMPARE(toPipe.status, 0);
        QCOMPARE(piped, results);
        QCOMPARE(lstat(pipe.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));

        // A chain of links into another folder: the file at its end is replaced, its mode kept,
        // and the links stay links.
        QVERIFY(QDir(folder.path()).mkdir("real"));
        QFile old(folder.filePath("real/results.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old results\r\n");
        old.close();
        // Reading for others but not for the group is a mode that a newly made file would hardly
        // get by itself. So a replacement that does not copy the old mode is caught.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(QFile::link("real/results.csv", folder.filePath("second")));
        QVERIFY(QFile::link("second", folder.filePath("first")));
        // This link points at a file that does not exist yet. Writing through it must create
        // made.csv and not put a file in the link's place.
        QVERIFY(QFile::link("made.csv", folder.filePath("dangling")));
        QCOMPARE(run({"sweep", "steady", "-o", folder.filePath("first")}).status, 0);
        QCOMPARE(run({"sweep", "steady", "-o", folder.filePath("dangling")}).status, 0);
        QCOMPARE(readFile(folder.filePath("real/results.csv")), results);
        QCOMPARE(readFile(folder.filePath("made.csv")), results);
        // Qt reports the rights of the current user along with those of the owner. The test owns
        // the file, so the user flags come on top of the three that were set.
        QCOMPARE(QFile(folder.filePath("real/results.csv")).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadUser |
                     QFile::WriteUser);
        // The target is that of one link only, given as an absolute path, so each link of the
        // chain is checked by itself.
        QCOMPARE(QFileInfo(folder.filePath("first")).symLinkTarget(), folder.filePath("second"));
        QCOMPARE(QFileInfo(folder.filePath("second")).symLinkTarget(), folder.filePath("real/results.csv"));
        QCOMPARE(QFileInfo(folder.filePath("dangling")).symLinkTarget(), folder.filePath("made.csv"));
        QCOMPARE(namesIn(folder.path()),
                 (QList<QByteArray>{"dangling", "devices", "first", "made.csv", "pipe", "real", "second"}));
        // The replacement takes shape next to the real file if it is renamed into place, so this
        // folder too is checked for leftovers.
        QCOMPARE(namesIn(folder.filePath("real")), QList<QByteArray>{"results.csv"});
    }

    // The limit's signal as a shell leaves it: quarnel-cli ignores it, so the write fails with
    // its error instead of the signal ending the program and leaving the temporary file.
    void aFileSizeLimitEndsInAMessage()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("kept.csv");
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old results\r\n");
        existing.close();
        Start start;
        start.fileSizeLimit = 1000;
        // The other tests with a limit leave this false. Here the default action of SIGXFSZ, which
        // ends a process, is in force when the program starts.
        start.fileSizeSignalDefault = true;
        const Run result = run({"sweep", "steady", "-o", file}, start);
        QVERIFY(!result.crashed);
        QCOMPARE(result.status, 1);
        // The reason is the error for a file grown too large, not the one for a full disk that the
        // device test expects.
        QCOMPARE(result.err,
                 "quarnel-cli: cannot write \"" + file.toUtf8() + "\": " + std::strerror(EFBIG) + "\n");
        QCOMPARE(readFile(file), QByteArray("old results\r\n"));
        QCOMPARE(namesIn(folder.path()), QList<QByteArray>{"kept.csv"});
    }

    void namesAndPathsKeepTheirBytes()
    {
        QTemporaryDir folder;
        // The byte 0xff occurs in no valid UTF-8 text, yet it is allowed in a file name on Linux.
        const Run json = runBytes({"soil", "Drummer", "--json", "--data-path", "\xff"}, folder.path());
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // JSON has to be valid text, so the byte is shown as the replacement character U+FFFD. The
        // plain output below must keep it as it is, since a script may use that path.
        QCOMPARE(document.object()["map"].toString(), QString(QChar(0xFFFD)) + "\\Soil Series\\Drummer.gif");
        const Run plain = runBytes({"soil", "Drummer", "--data-path", "\xff"}, folder.path());
        QCOMPARE(plain.status, 0);
        QVERIFY(plain.out.contains("\nmap: \xff\\Soil Series\\Drummer.gif\n"));

        // A hex escape in C++ runs on for as long as hex digits follow. The full stop ends this
        // one, but a name such as "\xffa" would need to be split.
        const QByteArray name("r\xff.csv");
        const Run file = runBytes({"sweep", "steady", "-o", name}, folder.path());
        QCOMPARE(file.status, 0);
        QCOMPARE(namesIn(folder.path()), QList<QByteArray>{name});
        const QByteArray path = QFile::encodeName(folder.path()) + "/" + name;
        const int fd = open(path.constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // One read has to take in the whole file, so the buffer must stay larger than the golden
        // results.
        QByteArray written(4096, '\0');
        written.resize(read(fd, written.data(), written.size()));
        close(fd);
        QCOMPARE(written, golden("sweep_steady_start_values.csv"));
        unlink(path.constData()); // QTemporaryDir cannot name it to remove it
    }

    // A build without the windows has no report part: --report is a wrong call there.
    void withoutTheWindowsReportsAreRefused()
    {
#ifdef QUARNEL_CLI_WRITES_REPORTS
        QSKIP("this build writes reports: see test_cli_report");
#else
        QTemporaryDir folder;
        const QString pdf = folder.filePath("report.pdf");
        // Both a single design and a sweep are tried, since each command reads its own options.
        for (const QStringList& args : {QStringList{"steady", "--dc", "0.375", "--report", pdf},
                                        QStringList{"sweep", "transient", "--report", pdf}}) {
            const Run result = run(args);
            // The option counts as a wrong call and not as a refused value, hence 2, and no report
            // file may be left behind.
            QCOMPARE(result.status, 2);
            QVERIFY(result.out.isEmpty());
            QVERIFY2(result.err.contains("built without Qt GUI and writes no reports"),
                     result.err.constData());
            QVERIFY(!QFile::exists(pdf));
        }
#endif
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
