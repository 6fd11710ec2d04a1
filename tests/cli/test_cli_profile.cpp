// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli with two layers and the drain radius: --k-below, --radius, --drain-size and
// --envelope-thickness in the designs, the sweeps and the batch, the wrong calls, the design
// files they save and open, My Soils' second conductivity, and the report's lines (pdftotext).
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one finished call left behind. The two streams are kept apart because the tests check them
// separately: a refused call must have its message in `err` and nothing in `out`.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// In a folder of its own, with a home of its own so that no library of the user's is read.
Run run(const QStringList& args, const QString& folder, const QByteArray& input = {})
{
    // Starts from the caller's environment so that PATH and the library paths still work, then
    // changes three variables. XDG_DATA_HOME is set beside HOME because an inherited value would
    // take precedence over the folder below HOME.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("DISPLAY"));
    variables.insert(QStringLiteral("HOME"), folder);
    variables.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    QProcess process;
    process.setProcessEnvironment(variables);
    process.setWorkingDirectory(folder);
    // QUARNEL_CLI has to be a string literal defined by the build, as QStringLiteral takes nothing
    // else. The arguments go as a list with no shell between, so blanks, commas and empty strings
    // arrive unchanged.
    process.start(QStringLiteral(QUARNEL_CLI), args);
    // Null and empty differ here: the default argument is null and leaves the input channel alone,
    // while an empty literal would still be sent as an input of no bytes. Closing the channel
    // gives the end of file; without it a program reading to the end would wait until the time
    // limit below.
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // False also when the program could not be started. The run is aborted with qFatal because
    // QVERIFY leaves by a plain `return`, which a function returning a value cannot use.
    if (!process.waitForFinished(60000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file. A
// check that something is absent from the bytes therefore needs a second check that something is
// present.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY returns from this helper only; the failure is recorded, but the calling test
// goes on. The file is closed when `file` goes out of scope, so the bytes are on disk before the
// caller starts the program.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The example of the help page: Kt 1.5, Kb 0.5 ft/day, drains at 4 ft, the layer at 8 ft.
const QStringList TwoLayers{"steady",      "--k", "1.5",         "--k-below", "0.5",  "--drain-depth", "4",
                            "--imp-depth", "8",   "--mid-depth", "1",         "--dc", "0.375"};
// The radius example: K 1.5 ft/day, the layer at 12 ft.
const QStringList DeepLayer{"steady", "--k",         "1.5", "--drain-depth", "4",    "--imp-depth",
                            "12",     "--mid-depth", "1",   "--dc",          "0.375"};

} // namespace

// Each test runs the real program and judges it by exit status and text: 0 for a result, 1 for
// values that are refused or a batch with failing rows, 2 for options that do not go together.
// Table tests come in pairs, where `name_data` fills the rows and `name` runs once for each of
// them. One temporary folder serves the whole run, so files outlive the test that wrote them and a
// new test needs file names of its own.
class TestCliProfile : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // The shared folder is working folder and home at once, so a relative file name and a default
    // library would both end up inside it.
    Run cli(const QStringList& args, const QByteArray& input = {})
    {
        return run(args, m_folder.path(), input);
    }
    QString inFolder(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

  private slots:
    // When initTestCase fails, Qt Test runs none of the other tests, so no call is made with an
    // unusable folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // The worked examples (derived by hand in test_layers_and_radius): 52 ft for two layers,
    // 76, 81 and 88 ft for r = 0.02, 2/30 and 0.25 ft; a 4 in drain in 1 in of gravel is
    // r = 0.25 ft. In metric 15.6 m for two layers, 27.6 m for r = 0.1 m, 28.0 m for a
    // 100 mm drain in 75 mm of gravel.
    void designsTakeTheOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("shown");
        // By hand: m = 4 − 1 = 3 ft and q = 0.375/12 = 0.03125 ft/day. The flow above the drains
        // alone gives L² = 4·1.5·9/0.03125 = 1728, about 41.6 ft; the term 8·Kb·de·m for the lower
        // layer brings it to 52. The blank before the number belongs to the output and is compared
        // too.
        QTest::newRow("two layers") << TwoLayers << QByteArray(" 52\n");
        QTest::newRow("r 0.02 ft") << DeepLayer + QStringList{"--radius", "0.02"} << QByteArray(" 76\n");
        // No radius option at all, so this row holds the default of 2/30 ft. It has to lie between
        // its neighbours, since the spacing grows with the radius.
        QTest::newRow("the standard radius") << DeepLayer << QByteArray(" 81\n");
        QTest::newRow("r 0.25 ft") << DeepLayer + QStringList{"--radius", "0.25"} << QByteArray(" 88\n");
        // Half the drain plus the envelope, from inches to feet: (4/2 + 1)/12 = 0.25 ft. The
        // result must equal the row above, which gives that radius directly.
        QTest::newRow("a 4 in drain in 1 in of gravel")
            << DeepLayer + QStringList{"--drain-size", "4", "--envelope-thickness", "1"}
            << QByteArray(" 88\n");
        QTest::newRow("two layers, metric")
            << QStringList{"steady",      "--units",   "metric",      "--drain-depth", "1.2",
                           "--imp-depth", "2.4",       "--mid-depth", "0.3",           "--k",
                           "0.5",         "--k-below", "0.15",        "--dc",          "10"}
            << QByteArray(" 15.6\n");
        const QStringList metricDeep{"steady",      "--units", "metric",      "--drain-depth", "1.2",
                                     "--imp-depth", "3.6",     "--mid-depth", "0.3",           "--k",
                                     "0.5",         "--dc",    "10"};
        QTest::newRow("r 0.1 m") << metricDeep + QStringList{"--radius", "0.1"} << QByteArray(" 27.6\n");
        // In metric the drain and its envelope are in millimetres while --radius is in metres:
        // 100/2 + 75 = 125 mm = 0.125 m. That is a little more than the 0.1 m of the row above,
        // hence the slightly wider spacing.
        QTest::newRow("a 100 mm drain in 75 mm of gravel")
            << metricDeep + QStringList{"--drain-size", "100", "--envelope-thickness", "75"}
            << QByteArray(" 28.0\n");
        // The transient start design: 86 ft with the standard radius, 88 ft with 0.25 ft.
        QTest::newRow("transient, r 0.25 ft")
            << QStringList{"transient", "--time", "1", "--radius", "0.25"} << QByteArray(" 88\n");
    }
    void designsTakeTheOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, shown);
        const Run result = cli(args);
        // The status is checked before the text and carries the error stream as its message, so a
        // refused design shows its reason and not merely a differing output.
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(result.out, shown);
    }

    void wrongCallsAreStatusTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("radius and drain size")
            << QStringList{"steady", "--dc", "0.375", "--radius", "0.1", "--drain-size", "4"}
            << QByteArray("give either --radius or --drain-size");
        QTest::newRow("an envelope without a drain")
            << QStringList{"steady", "--dc", "0.375", "--envelope-thickness", "3"}
            << QByteArray("--envelope-thickness goes with --drain-size");
        // The message is the same as in the row above: what counts is that --drain-size is
        // missing, and a typed radius does not stand in for it.
        QTest::newRow("an envelope with a typed radius")
            << QStringList{"transient", "--time", "1", "--radius", "0.1", "--envelope-thickness", "3"}
            << QByteArray("--envelope-thickness goes with --drain-size");
        QTest::newRow("two layers in a transient design")
            << QStringList{"transient", "--time", "1", "--k-below", "1"} << QByteArray("--k-below");
        QTest::newRow("a sweep given both")
            << QStringList{"sweep", "steady", "--radius", "0.1", "--drain-size", "4"}
            << QByteArray("give either --radius or --drain-size");
    }
    void wrongCallsAreStatusTwo()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const Run result = cli(args);
        // Status 2 separates a call whose options contradict each other from one whose values are
        // refused, which is 1 in refusalsAreStatusOne.
        QCOMPARE(result.status, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), result.err.constData());
    }

    void refusalsAreStatusOne_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("Kb 0") << QStringList{"steady", "--dc", "0.375", "--k-below", "0"}
                              << QByteArray("\"Hydraulic Conductivity below the drains (ft/day)\" is 0:");
        QTest::newRow("r 0") << QStringList{"steady", "--dc", "0.375", "--radius", "0"}
                             << QByteArray("\"Effective radius (ft)\" is 0:");
        // The bound itself is refused: 4 ft is exactly the start value of the drain depth, and the
        // radius must be less.
        QTest::newRow("r at the drains' depth") << QStringList{"steady", "--dc", "0.375", "--radius", "4"}
                                                << QByteArray("must be less than the drain depth of 4 ft");
        // Again exactly on the bound. The start values put the layer at 6 ft and the drains at 4
        // ft, so 2 ft remain and a radius of 2 ft is too much.
        QTest::newRow("r reaching the layer") << QStringList{"transient", "--time", "1", "--radius", "2"}
                                              << QByteArray("less than the 2 ft from the drains down");
        // The envelope is judged by itself, not by the radius it leads to: 4/2 − 1 = 1 in would
        // still be a positive radius.
        QTest::newRow("a negative envelope")
            << QStringList{"steady", "--dc", "0.375", "--drain-size", "4", "--envelope-thickness", "-1"}
            << QByteArray("\"Envelope thickness (in)\" is -1:");
        // Every depth of a one-depth range too shallow for the radius: nothing left to compute.
        QTest::newRow("a sweep's only drains")
            << QStringList{"sweep", "steady", "--radius", "0.25", "--imp-depth", "1.5"}
            << QByteArray("drain depth of 1.25 ft: \"Effective radius (ft)\" is .25:");
    }
    // A radius too wide for the deepest drains of a range leaves them out; the rest are written.
    void aSweepLeavesOutTheDrainsTooDeepForTheRadius()
    {
        // The start range has 19 depths, 1.25 to 5.75 ft, and 5 coefficients, which makes 95
        // points. At 5.75 ft only 0.25 ft is left above the layer at 6 ft, no more than the
        // radius, so that depth drops out for its 5 coefficients. At 5.5 ft 0.5 ft is left, and
        // the depth stays.
        const Run result = cli({"sweep", "steady", "--radius", "0.25"});
        QCOMPARE(result.status, 0);
        QVERIFY(!result.out.contains(" 5.75,"));
        QVERIFY(result.out.contains(" .25, 5.5,"));
        QVERIFY2(result.err.startsWith("5 of 95 points were left out"), result.err.constData());
        QVERIFY(result.err.contains("drain depth of 5.75 ft: \"Effective radius (ft)\" is .25:"));
    }

    // Belongs to refusalsAreStatusOne_data above the previous test; Qt Test pairs the two by name,
    // so the test between them does no harm.
    void refusalsAreStatusOne()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const Run result = cli(args);
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(message), result.err.constData());
    }

    // The options are a design file's version 2; a call without them saves version 1. The
    // design opened again computes the same, and an option given overrides its choice.
    void designFilesKeepTheChoices()
    {
        const QString plain = inFolder("plain.quarnel");
        QCOMPARE(cli({"steady", "--dc", "0.375", "--save-design", plain}).status, 0);
        QVERIFY(readFile(plain).contains("\"version\": 1,"));
        // An unreadable file would pass this line as well; the check for the version just before
        // it shows that there was something to read.
        QVERIFY(!readFile(plain).contains("layers"));

        const QString two = inFolder("two.quarnel");
        const Run saved = cli(
            TwoLayers + QStringList{"--drain-size", "4", "--envelope-thickness", "3", "--save-design", two});
        QCOMPARE(saved.status, 0);
        const QByteArray text = readFile(two);
        // The values are looked for as quoted text, in the form they were typed, not as JSON
        // numbers.
        for (const char* part : {"\"version\": 2,", "\"layers\": \"two\"", "\"radius\": \"drain\"",
                                 "\"txtKBelow\": \"0.5\"", "\"txtEnvelope\": \"3\""})
            QVERIFY2(text.contains(part), part);
        // Nothing but the file is given, so the conductivities, depths, coefficient and drain must
        // all come out of it for the result to match.
        const Run again = cli({"steady", "--design", two});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, saved.out);
        // By hand as in the report: r = (4/2 + 3)/12 = 0.4167 ft gives 55 ft at this field.
        QCOMPARE(again.out, QByteArray(" 55\n"));
        // The radius typed here replaces the drain size stored in the file and does not count as
        // giving both. As it is the standard 2/30 ft, the result returns to the 52 ft of the first
        // example.
        QCOMPARE(cli({"steady", "--design", two, "--radius", "0.0666667"}).out, QByteArray(" 52\n"));
        // Without a drain size on the command line this would be a wrong call, but the design file
        // supplies the 4 in drain. The thickness equals the stored one, so the result stays 55 ft.
        QCOMPARE(cli({"steady", "--design", two, "--envelope-thickness", "3"}).out, QByteArray(" 55\n"));
    }

    // A user soil with a conductivity below the drains designs two layers; the listing shows it.
    void mySoilsGiveTheSecondConductivity()
    {
        const QString soils = inFolder("team.csv");
        // Two soils that differ in the last column alone. An empty hydConBelow means one
        // conductivity throughout, so 1.5 ft/day also holds below the drains and the spacing grows
        // from 52 to 70 ft.
        writeFile(soils, "name,group,hydCon,drainPor,impDepth,note,hydConBelow\r\n"
                         "Wet corner,,1.5,0.06,8,,0.5\r\nPlain field,,1.5,0.06,8,,\r\n");
        QCOMPARE(cli({"steady", "--soils-file", soils, "--soil", "Wet corner", "--dc", "0.375"}).out,
                 QByteArray(" 52\n"));
        QCOMPARE(cli({"steady", "--soils-file", soils, "--soil", "Plain field", "--dc", "0.375"}).out,
                 QByteArray(" 70\n"));
        // The listing repeats the columns of the file, with plain line feeds in place of the CR LF
        // pairs written above.
        const Run listing = cli({"soils", "--mine", "--soils-file", soils});
        QCOMPARE(listing.out, QByteArray("name,group,hydCon,drainPor,impDepth,note,hydConBelow\n"
                                         "Wet corner,,1.5,0.06,8,,0.5\nPlain field,,1.5,0.06,8,,\n"));
        const Run json = cli({"soils", "--mine", "--soils-file", soils, "--json"});
        QVERIFY2(json.out.contains("\"hydConBelow\":\"0.5\""), json.out.constData());
        // Once for two soils: the key is left out for the soil without a second conductivity, not
        // written with an empty value.
        QCOMPARE(json.out.count("hydConBelow"), 1);
    }

    void theBatchTakesTheColumns()
    {
        // An empty cell counts as an option not given, so one heading serves both commands and
        // both ways to state the radius. The first four rows can be computed; the last two repeat
        // wrong calls from above.
        const Run result =
            cli({"batch"}, "command,k,k-below,radius,drain-size,envelope-thickness,imp-depth,dc,time\n"
                           "steady,1.5,0.5,,,,8,0.375,\n"
                           "steady,1.5,,0.25,,,12,0.375,\n"
                           "steady,1.5,,,4,1,12,0.375,\n"
                           "transient,,,0.25,,,,,1\n"
                           "steady,1.5,,0.25,4,,12,0.375,\n"
                           "transient,,0.5,,,,,,1\n");
        // Two failing rows make the status 1, yet the other rows still have their results, as the
        // lines below show.
        QCOMPARE(result.status, 1);
        // Index 0 is the heading. Each result begins with the line number of its input, also
        // counted from the heading, so lines[1] begins with "2,".
        const QList<QByteArray> lines = result.out.split('\n');
        // The inputs as given, then the results: result.units first.
        QVERIFY(lines[1].startsWith("2,steady,1.5,0.5,,,,8,0.375,,us, 52,"));
        QVERIFY(lines[2].startsWith("3,steady,1.5,,0.25,,,12,0.375,,us, 88,"));
        QVERIFY(lines[3].startsWith("4,steady,1.5,,,4,1,12,0.375,,us, 88,"));
        QVERIFY(lines[4].startsWith("5,transient,,,0.25,,,,,1,us, 88,"));
        // A failing row keeps its place in the output and has the message as its last cell.
        QVERIFY2(
            lines[5].endsWith("give either --radius or --drain-size: both give the drain's effective radius"),
            lines[5].constData());
        QVERIFY2(lines[6].contains("transient takes no k-below"), lines[6].constData());
    }

    void theHelpListsTheOptions()
    {
        const QByteArray steady = cli({"steady", "--help"}).out;
        for (const char* option : {"--k-below T", "--radius T", "--drain-size T", "--envelope-thickness T"})
            QVERIFY2(steady.contains(option), option);
        const QByteArray transient = cli({"transient", "--help"}).out;
        QVERIFY(transient.contains("--radius T"));
        // The counterpart of the wrong call above: a transient design takes no second
        // conductivity, so its help must not offer one.
        QVERIFY(!transient.contains("--k-below"));
        QVERIFY(cli({"sweep", "--help"}).out.contains("[--k-below T]"));
    }

#ifdef QUARNEL_CLI_WRITES_REPORTS
    // The report's profile table, equation and radius lines as pdftotext reads them.
    void theReportPrintsTheProfileAndTheRadius()
    {
        const QString pdf = inFolder("two.pdf");
        const Run result =
            cli(TwoLayers + QStringList{"--drain-size", "4", "--envelope-thickness", "3", "--report", pdf});
        QVERIFY2(result.status == 0, result.err.constData());
        QProcess process;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!program.isEmpty(), "pdftotext is not installed (poppler-utils)");
        process.start(program, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        // simplified() turns line breaks and runs of blanks into single blanks, so a sentence is
        // found wherever the page wraps it. The parts below must therefore be written with single
        // blanks.
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        for (const QString& part : QStringList{
                 "Soil profile", "Above the drains, 0.00 to 4.00 ft", "Kt = 1.50 ft/day",
                 "Below the drains, 4.00 to 8.00 ft", "Kb = 0.500 ft/day", "from 8.00 ft",
                 "no water passes through it",
                 "L² = (8·Kb·de·m + 4·Kt·m²) / q (Hooghoudt 1940; Ritzema 1994)", "Effective drain radius r",
                 "0.417 ft", "half the 4.00 in drain plus its 3.00 in envelope",
                 "How much the drain radius matters",
                 "With the standard radius of 2/30 ft the required spacing is 52 ft: the radius given "
                 "changes it by 5.4 %.",
                 "The soil has two layers that meet at drain level", "Layer below the drains"})
            QVERIFY2(text.contains(part), qPrintable(part));
    }
#endif
};

// No application object is made. QProcess works without one here because the tests block in
// waitForFinished and need no event loop.
QTEST_APPLESS_MAIN(TestCliProfile)
#include "test_cli_profile.moc"
