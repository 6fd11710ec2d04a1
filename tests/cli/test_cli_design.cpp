// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli with the user's soils and design files: --soil finding one of My Soils (in the
// user's own library or in --soils-file), soils --mine, --design with options over it,
// --save-design read back by --design, and refusals that write nothing and print nothing.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The status starts at -1, so a Run that was never filled in cannot pass for a success. Output and
// errors are kept apart because the tests demand that a refusal leaves standard output empty and
// speaks on standard error alone.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// A file that cannot be opened reads as an empty array, the same as an empty file, so callers
// compare the result with contents that are not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes exactly as given, with no text mode, so the \r\n line ends of the libraries
// reach the disk unchanged. An existing file is replaced in place. The file is closed on return,
// so a process started afterwards sees all of it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile makes no folders, and data/Quarnel does not exist in a new test folder, so the path is
    // made before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A soil whose layer lies at the drains' level (d = 0, so de = 0): Hooghoudt's equation is
// then q = 4·K·m² / L², here with K = 2 ft/day, m = 4 − 1 = 3 ft. At L = 60 ft
// q = 4·2·9 / 3600 = 0.02 ft/day = 0.24 in/day, and q = 0.24 in/day needs L = 60 ft.
const QByteArray TileTestLibrary = "name,group,hydCon,drainPor,impDepth,note\r\n"
                                   "Tile test,2B1,2,0.05,4,\"layer at the drains, K measured\"\r\n"
                                   "Lower field,,0.8,0.04,6.5,\r\n";

// The first two transient rows of the independent cases (Adrian muck's values), elliptic,
// 3 ft drains from 0.5 to 1.5 ft in 1 day: 87 ft; parabolic, 4.5 ft drains from 1.5 to 3 ft
// in 1.5 days: 56 ft.
QByteArray transientDesign()
{
    // The steady mode is "range" so that the same text also serves the test where a plain steady
    // command has no single mode to take. Spacing is what the transient mode computes, so the 80
    // in txtTSpacing must not show up in the answer of 87. Some numbers begin with a space, which
    // reading must accept.
    return R"({
  "format": "quarnel-design",
  "version": 1,
  "modes": {"steady": "range", "transient": "spacing", "shape": "elliptic"},
  "boxes": {"txtTDrainDepth": "3", "txtTImpDepth": " 6.56168", "txtTIMidDepth": "0.5",
            "txtTFMidDepth": "1.5", "txtTHydCon": " 8.346457", "txtTDrainPor": " .0811",
            "txtTime": "1", "txtTSpacing": "80"},
  "soil": null
}
)";
}

// The tile-test soil's steady design in Drainage Coefficient mode at 60 ft.
QByteArray steadyDesign(const char* soil = "null")
{
    // The soil is pasted in as raw JSON between the two pieces, so callers pass null or a whole
    // object, not a bare name. In the "dc" mode the coefficient is the result: the txtDCoeff of
    // 0.375 is left aside, and 60 ft gives 0.24.
    return QByteArray(R"({
  "format": "quarnel-design",
  "version": 1,
  "modes": {"steady": "dc"},
  "boxes": {"txtDrainDepth": "4", "txtImpDepth": "4", "txtMidDepth": "1", "txtHydCon": "2",
            "txtDCoeff": "0.375", "txtSpacing": "60"},
  "soil": )") +
           soil + ",\n  \"field\": \"Home farm\"\n}\n";
}

} // namespace

// Each test runs the real quarnel-cli as a separate process and judges it by exit status, output,
// errors and the files left behind. Qt Test calls init and cleanup around each test, and around
// each row of a _data table, so no file passes from one case to the next. The statuses follow a
// pattern: 0 for a result, 2 for a call that is wrong in itself, 1 for input or files that cannot
// be used.
class TestCliDesign : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Valid only between init and cleanup, while the temporary folder exists.
    QString path(const QString& name) const { return folder->filePath(name); }
    // The user's own library, where the window keeps it for this test's private data folder.
    QString ownLibrary() const { return path("data/Quarnel/my_soils.csv"); }
    // Lists the top folder only, sorted by name, so expected lists are written in that order. The
    // data and home folders, and so the user's own library, do not appear in it.
    QStringList files() const { return QDir(folder->path()).entryList(QDir::Files); }

    // With a data folder and home of the test's own, as the user's own library is found there.
    void start(QProcess& process, const QStringList& args, const QByteArray& input = {}) const
    {
        // The system's environment is the base, so that the program still finds what it needs to
        // run; only the two variables that lead to the user's files are replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", path("home"));
        environment.insert("XDG_DATA_HOME", path("data"));
        process.setProcessEnvironment(environment);
        // Relative names such as team.csv or saved.quarnel in the arguments are then found and
        // written in the test's folder.
        process.setWorkingDirectory(folder->path());
        process.start(QStringLiteral(QUARNEL_CLI), args);
        process.write(input);
        // Ends the input once the pending bytes are written. A batch reads its rows from standard
        // input and would otherwise wait for more until the time limit.
        process.closeWriteChannel();
    }
    Run run(const QStringList& args, const QByteArray& input = {}) const
    {
        QProcess process;
        start(process, args, input);
        // QVERIFY cannot be used here, as it returns without a value and this method must return a
        // Run. A program that does not start or hangs for 60 seconds therefore ends the whole test
        // run.
        if (!process.waitForFinished(60000))
            qFatal("quarnel-cli did not finish");
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

  private slots:
    void init()
    {
        // Assigning a new folder for each case keeps the libraries and designs of an earlier case
        // out of the file lists checked later.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(writeFile(path("team.csv"), TileTestLibrary));
    }
    // Destroying the QTemporaryDir also deletes the folder and all that the command wrote in it.
    void cleanup() { folder.reset(); }

    void soilFindsTheUsersSoil_data()
    {
        QTest::addColumn<bool>("ownLibrary");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        // No depth is given, so the answer depends on the command's start depths giving m = 3 ft
        // with this soil's layer: 4·2·9 / 3600 = 0.02 ft/day, times 12 is 0.24 in/day.
        QTest::newRow("named file, coefficient")
            << false
            << QStringList{"steady", "--soils-file", "team.csv", "--soil", "Tile test", "--spacing", "60"}
            << QByteArray("0.24\n");
        // The same case solved the other way, with the option and its file name joined by an
        // equals sign. The space in " 60" is part of the printed text, and the comparison is
        // exact.
        QTest::newRow("named file, spacing")
            << false << QStringList{"steady", "--soils-file=team.csv", "--soil", "Tile test", "--dc", "0.24"}
            << QByteArray(" 60\n");
        // 4·8·9 / 3600 = 0.08 ft/day.
        QTest::newRow("its conductivity overridden")
            << false << QStringList{"steady", "--soils-file", "team.csv", "--soil", "Tile test", "--k",
                                    "8",      "--spacing",    "60"}
            << QByteArray("0.96\n");
        QTest::newRow("the user's own library")
            << true << QStringList{"steady", "--soil", "Tile test", "--spacing", "60"}
            << QByteArray("0.24\n");
    }
    void soilFindsTheUsersSoil()
    {
        QFETCH(bool, ownLibrary);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        // The fetched bool hides the method of the same name, hence this->. The library must be in
        // place before the command starts.
        if (ownLibrary)
            QVERIFY(writeFile(this->ownLibrary(), TileTestLibrary));
        const Run result = run(args);
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(result.out, out);
        // Success must also be silent on standard error, so not even a warning about the library
        // is accepted.
        QVERIFY(result.err.isEmpty());
    }

    // The catalogue is looked in first: a catalogue soil needs no library, even a damaged
    // one, which the command line never moves or changes.
    void aCatalogueSoilNeedsNoLibrary()
    {
        // Run while no library exists yet, as the measure for the second run beside a damaged one.
        const Run plain = run({"steady", "--soil", "Drummer", "--dc", "0.375"});
        QCOMPARE(plain.status, 0);
        const QByteArray damaged = "name,hydCon\r\nbroken\r\n";
        QVERIFY(writeFile(ownLibrary(), damaged));
        const Run again = run({"steady", "--soil", "Drummer", "--dc", "0.375"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, plain.out);

        // This name is not in the catalogue, so the search goes on to the library and meets the
        // damage. That is status 1, a file that cannot be used, and not the status 2 of an unknown
        // name.
        const Run mine = run({"steady", "--soil", "Tile test", "--dc", "0.375"});
        QCOMPARE(mine.status, 1);
        QVERIFY(mine.out.isEmpty());
        QVERIFY2(mine.err.contains(QFile::encodeName(ownLibrary())), mine.err.constData());
        QVERIFY2(mine.err.contains("Line 1"), mine.err.constData());
        QCOMPARE(readFile(ownLibrary()), damaged);
        // Nothing may be left beside the library either, such as a lock file or a copy set aside.
        QCOMPARE(QDir(path("data/Quarnel")).entryList(QDir::Files), QStringList{"my_soils.csv"});
    }

    void anUnknownNameIsAUsageError()
    {
        // The user has no library here. Its absence counts as a library without soils, so the
        // answer is the usage error for an unknown name and not a complaint about a missing file.
        const Run result = run({"steady", "--soil", "Nowhere loam", "--dc", "0.375"});
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("no soil named \"Nowhere loam\" in the catalogue or My Soils"));
        QVERIFY(result.out.isEmpty());
    }

    void soilsMineListsTheLibrary()
    {
        const Run csv = run({"soils", "--mine", "--soils-file", "team.csv"});
        QCOMPARE(csv.status, 0);
        // The listing ends its lines with \n where the file has \r\n; otherwise the two are equal
        // byte for byte, quotes included. The copy is needed because replace changes the array it
        // is called on.
        QCOMPARE(csv.out, QByteArray(TileTestLibrary).replace("\r\n", "\n"));

        // The JSON listing is asked for without --soils-file, so it covers the user's own library
        // while the CSV listing above covers a named file.
        QVERIFY(writeFile(ownLibrary(), TileTestLibrary));
        const Run json = run({"soils", "--mine", "--json"});
        QCOMPARE(json.status, 0);
        const QJsonArray soils = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(soils.size(), 2);
        const QJsonObject first = soils[0].toObject();
        QCOMPARE(first["name"].toString(), QString("Tile test"));
        QCOMPARE(first["group"].toString(), QString("2B1"));
        // Numbers stay the texts of the file, so "2" is a JSON string and no rounding or
        // reformatting can creep in.
        QCOMPARE(first["hydCon"].toString(), QString("2"));
        QCOMPARE(first["drainPor"].toString(), QString("0.05"));
        QCOMPARE(first["impDepth"].toString(), QString("4"));
        QCOMPARE(first["note"].toString(), QString("layer at the drains, K measured"));
        QCOMPARE(soils[1].toObject()["group"].toString(), QString());
    }

    // A soil named like a formula: listed as a spreadsheet's text cell, found by its name, and the
    // results file of its sweep titled with that cell.
    void aSoilNamedLikeAFormula()
    {
        // In the file an apostrophe stands before = and - so that a spreadsheet takes the cell as
        // text. The apostrophe belongs to the CSV form alone: the CSV listing keeps it, while JSON
        // and --soil use the bare name "=Tile test".
        const QByteArray library = "name,group,hydCon,drainPor,impDepth,note\r\n"
                                   "\"'=Tile test\",2B1,2,0.05,4,\"'-wet\"\r\n";
        QVERIFY(writeFile(ownLibrary(), library));
        const Run csv = run({"soils", "--mine"});
        QCOMPARE(csv.out, QByteArray(library).replace("\r\n", "\n"));
        const QJsonObject soil =
            QJsonDocument::fromJson(run({"soils", "--mine", "--json"}).out).array()[0].toObject();
        QCOMPARE(soil["name"].toString(), QString("=Tile test"));
        QCOMPARE(soil["note"].toString(), QString("-wet"));
        // The tile-test soil: 0.24 in/day at 60 ft.
        QCOMPARE(run({"steady", "--soil", "=Tile test", "--spacing", "60"}).out, QByteArray("0.24\n"));
        const Run sweep = run({"sweep", "steady", "--soil", "=Tile test", "-o", "sweep.csv"});
        QVERIFY2(sweep.status == 0, sweep.err.constData());
        // The results file opens with an empty line, then the quoted title, then the column heads.
        // Only this start is compared, so the computed rows may change without breaking the test.
        QVERIFY(readFile(path("sweep.csv"))
                    .startsWith("\r\n\"'=Tile test\"\r\nD. Coeff.(in),Depth(ft),Spacing(ft)\r\n"));
    }

    void noLibraryYetListsNone()
    {
        const Run result = run({"soils", "--mine"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray("name,group,hydCon,drainPor,impDepth,note\n"));
        // Listing must not create the library as a side effect.
        QVERIFY(!QFile::exists(ownLibrary()));
    }

    void aLibraryFileThatCannotBeReadIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("contents"); // of bad.csv; empty: no such file
        QTest::addColumn<QByteArrayList>("said");
        const QByteArray bad = "name,group,hydCon,drainPor,impDepth,note\r\n"
                               "Wet corner,,1.5,1.2,5,\r\n"
                               "Drummer,,abc,0.05,5,\r\n";
        QTest::newRow("missing, listing") << QStringList{"soils", "--mine", "--soils-file", "bad.csv"}
                                          << QByteArray() << QByteArrayList{"bad.csv", "No such file"};
        // Drummer is a catalogue soil, yet the call is refused: a file named with --soils-file
        // must be readable even when the soil could be found without it. The user's own library is
        // not treated so strictly.
        QTest::newRow("missing, design")
            << QStringList{"steady", "--soils-file", "bad.csv", "--soil", "Drummer", "--dc", "0.375"}
            << QByteArray() << QByteArrayList{"bad.csv"};
        QTest::newRow("bad rows, listing")
            << QStringList{"soils", "--mine", "--soils-file", "bad.csv"} << bad
            << QByteArrayList{"Line 2, drainPor", "Line 3, name", "Line 3, hydCon", "catalogue soil's name"};
        QTest::newRow("bad rows, design")
            << QStringList{"transient", "--soils-file", "bad.csv", "--soil", "Wet corner", "--time", "1"}
            << bad << QByteArrayList{"Line 2, drainPor", "Line 3, hydCon"};
    }
    void aLibraryFileThatCannotBeReadIsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, contents);
        QFETCH(QByteArrayList, said);
        // With empty contents the file is not written at all, which gives the "missing" rows their
        // case; an empty file would be a different one.
        if (!contents.isEmpty())
            QVERIFY(writeFile(path("bad.csv"), contents));
        const Run result = run(args);
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        for (const QByteArray& part : said)
            QVERIFY2(result.err.contains(part), result.err.constData());
    }

    void soilsFileBelongsToMine()
    {
        // team.csv exists and is sound, so the refusal can come only from the missing --mine. The
        // message has to name that option.
        const Run result = run({"soils", "--soils-file", "team.csv"});
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("--mine"));
    }

    void designGivesItsInputs_data()
    {
        QTest::addColumn<QByteArray>("design");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("steady, the design's mode")
            << steadyDesign() << QStringList{"steady"} << QByteArray("0.24\n");
        // Only K changes and the design's other boxes stay: 4·8·9 / 3600 = 0.08 ft/day, or 0.96
        // in/day.
        QTest::newRow("steady, a box overridden")
            << steadyDesign() << QStringList{"steady", "--k", "8"} << QByteArray("0.96\n");
        // q = 0.96 in/day = 0.08 ft/day with K = 2: L² = 4·2·9 / 0.08 = 900.
        QTest::newRow("steady, the other mode")
            << steadyDesign() << QStringList{"steady", "--dc", "0.96"} << QByteArray(" 30\n");
        QTest::newRow("transient, the design's mode")
            << transientDesign() << QStringList{"transient"} << QByteArray(" 87\n");
        // The shape, the depths and the time come from the options, while the conductivity,
        // porosity and layer depth still come from the design. The 56 ft is right only if both
        // sources are combined.
        QTest::newRow("transient, overridden to the next case")
            << transientDesign()
            << QStringList{"transient",     "--parabolic", "--drain-depth", "4.5", "--initial-depth", "1.5",
                           "--final-depth", "3",           "--time",        "1.5"}
            << QByteArray(" 56\n");
        // The soil boxes the design lacks come from the design's soil: the first transient case.
        QTest::newRow("transient, a design with a user soil and no transient boxes")
            << steadyDesign(R"({"source": "user", "name": "Adrian like", "hydCon": " 8.346457",
                               "drainPor": " .0811", "impDepth": " 6.56168"})")
            << QStringList{"transient", "--drain-depth", "3", "--initial-depth", "0.5", "--final-depth",
                           "1.5",       "--time",        "1"}
            << QByteArray(" 87\n");
    }
    void designGivesItsInputs()
    {
        QFETCH(QByteArray, design);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        QVERIFY(writeFile(path("field.quarnel"), design));
        // The design is put after the options that override it, so an option must win by being
        // given and not by its place on the command line.
        const Run result = run(args + QStringList{"--design", "field.quarnel"});
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(result.out, out);
    }

    void aRangeDesignNeedsAMode()
    {
        // The transient part of this design has a usable mode, but the steady part is "range", and
        // each command looks at its own mode.
        QVERIFY(writeFile(path("field.quarnel"), transientDesign()));
        const Run result = run({"steady", "--design", "field.quarnel"});
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("Range"));
        QVERIFY(result.out.isEmpty());
    }

    // What the refusal of a Range design says to do works: the mode's own options, or the
    // sweep with the range as options, since a sweep refuses --design.
    void aRangeDesignSaysWhatWorks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("mode");
        QTest::addColumn<QStringList>("values");
        // The two lists run in parallel: values[0] belongs to mode[0] and values[1] to mode[1].
        QTest::newRow("steady") << "steady" << QStringList{"--dc", "--spacing"} << QStringList{"0.375", "60"};
        QTest::newRow("transient") << "transient" << QStringList{"--time", "--spacing"}
                                   << QStringList{"1", "60"};
    }
    void aRangeDesignSaysWhatWorks()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, mode);
        QFETCH(QStringList, values);
        // Without boxes or a soil the design leaves the inputs at their start values, so one added
        // mode option is enough for a result.
        QVERIFY(writeFile(path("range.quarnel"),
                          R"({"format": "quarnel-design", "version": 1,
                              "modes": {"steady": "range", "transient": "range"}})"));
        const Run refused = run({command, "--design", "range.quarnel"});
        QCOMPARE(refused.status, 2);
        const QString said = QString::fromUtf8(refused.err);
        QVERIFY2(said.contains("give " + mode[0] + " or " + mode[1]), qPrintable(said));
        // Each option is tried alone, since the message offers them as alternatives.
        for (int k = 0; k < 2; ++k) {
            const Run given = run({command, "--design", "range.quarnel", mode[k], values[k]});
            QVERIFY2(given.status == 0, given.err.constData());
        }
        // The first two words are also used to check the command quoted in the message, so the
        // advice that is printed and the sweep that is run cannot drift apart.
        const QStringList sweep{"sweep", command, "--from", "1", "--to", "2", "--step", "1"};
        QVERIFY2(said.contains("quarnel-cli " + sweep.mid(0, 2).join(' ')) &&
                     said.contains("--from, --to, --step") && said.contains("no --design"),
                 qPrintable(said));
        const Run swept = run(sweep);
        QVERIFY2(swept.status == 0, swept.err.constData());
        // The same sweep succeeded just above, so status 2 here is due to --design alone.
        QCOMPARE(run(sweep + QStringList{"--design", "range.quarnel"}).status, 2);
    }

    // A design saved with the inputs as given opens again, without the library, to the same
    // output; the file holds the texts as typed, the user's soil and the notes.
    void aSavedDesignGivesTheSameOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        // Both rows ask for --json, so the later comparison covers the full set of results and not
        // just one rounded figure.
        QTest::newRow("steady") << QStringList{"steady",    "--soils-file", "team.csv", "--soil",
                                               "Tile test", "--spacing",    "60",       "--json"};
        QTest::newRow("transient") << QStringList{"transient", "--soils-file", "team.csv",
                                                  "--soil",    "Lower field",  "--time",
                                                  "2",         "--parabolic",  "--json"};
    }
    void aSavedDesignGivesTheSameOutput()
    {
        QFETCH(QStringList, args);
        const Run first =
            run(args + QStringList{"--save-design", "saved.quarnel", "--field", "Home farm, north",
                                   "--designer", "Ann Lee", "--note", "wet spring"});
        QVERIFY2(first.status == 0, first.err.constData());
        // The exact list also shows that saving leaves no temporary file behind.
        QCOMPARE(files(), (QStringList{"saved.quarnel", "team.csv"}));
        const QJsonObject saved = QJsonDocument::fromJson(readFile(path("saved.quarnel"))).object();
        QCOMPARE(saved["format"].toString(), QString("quarnel-design"));
        // Nothing of version 2 in use: written as version 1, for an older Quarnel to open.
        QCOMPARE(saved["version"].toInt(), 1);
        QCOMPARE(saved["field"].toString(), QString("Home farm, north"));
        QCOMPARE(saved["designer"].toString(), QString("Ann Lee"));
        QCOMPARE(saved["note"].toString(), QString("wet spring"));
        const QJsonObject soil = saved["soil"].toObject();
        QCOMPARE(soil["source"].toString(), QString("user"));
        const QJsonObject boxes = saved["boxes"].toObject();
        // The design holds the boxes of both design tabs and the pipe tab, whichever command saved
        // it, so this count changes whenever a box is added to the file.
        QCOMPARE(boxes.size(), 37); // the design tabs' 23 and the pipe tab's 14; no box of version 2 in use
        const QJsonObject modes = saved["modes"].toObject();
        if (args.first() == "steady") {
            QCOMPARE(soil["name"].toString(), QString("Tile test"));
            // The mode names the quantity computed, not the one given: --spacing leads to "dc",
            // and --time in the other case leads to "spacing".
            QCOMPARE(modes["steady"].toString(), QString("dc"));
            QCOMPARE(boxes["txtSpacing"].toString(), QString("60"));
            QCOMPARE(boxes["txtHydCon"].toString(), QString("2"));
            QCOMPARE(boxes["txtImpDepth"].toString(), QString("4"));
        } else {
            QCOMPARE(soil["name"].toString(), QString("Lower field"));
            QCOMPARE(modes["transient"].toString(), QString("spacing"));
            QCOMPARE(modes["shape"].toString(), QString("parabolic"));
            QCOMPARE(boxes["txtTime"].toString(), QString("2"));
            QCOMPARE(boxes["txtTHydCon"].toString(), QString("0.8"));
            QCOMPARE(boxes["txtTDrainPor"].toString(), QString("0.04"));
        }
        // The steady boxes of a transient call, and the other way round, are the start values.
        QCOMPARE(boxes["txtDCLow"].toString(), QString("0.25"));
        QCOMPARE(boxes["txtIncTime"].toString(), QString("0.25"));

        // With the library gone, the soil's values can come only from the design itself.
        QVERIFY(QFile::remove(path("team.csv")));
        // Only the command and --json are repeated. The soil, the mode, the shape and the numbers
        // must all return from the file for the output to match byte for byte.
        const Run again = run({args.first(), "--design", "saved.quarnel", "--json"});
        QVERIFY2(again.status == 0, again.err.constData());
        QCOMPARE(again.out, first.out);
    }

    void refusedDesignsPrintAndWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("design");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("not JSON") << QByteArray("name,group\n") << QByteArray("it is not JSON text");
        QTest::newRow("another format") << QByteArray(R"({"format": "sketch", "version": 1})")
                                        << QByteArray("its \"format\" is \"sketch\"");
        QTest::newRow("a newer version") << QByteArray(R"({"format": "quarnel-design", "version": 3})")
                                         << QByteArray("made by a newer Quarnel");
        // Drummer is a catalogue soil, but not under number 1. Name and number must agree, so the
        // design is refused instead of falling back to the name.
        QTest::newRow("a soil the catalogue lacks")
            << QByteArray(R"({"format": "quarnel-design", "version": 1,
                              "soil": {"source": "catalogue", "name": "Drummer", "number": 1}})")
            << QByteArray("The catalogue has no soil \"Drummer\" numbered 1");
        QTest::newRow("a box that is no text")
            << QByteArray(R"({"format": "quarnel-design", "version": 1, "boxes": {"txtHydCon": 2}})")
            << QByteArray("The box txtHydCon holds 2, not a text in quotes");
    }
    void refusedDesignsPrintAndWriteNothing()
    {
        QFETCH(QByteArray, design);
        QFETCH(QByteArray, said);
        QVERIFY(writeFile(path("field.quarnel"), design));
        // Apart from the design the call is complete: --dc gives a mode and --save-design a
        // target. A command that went on with start values after the bad design would print a
        // result and write out.quarnel, and both are checked.
        const Run result = run({"steady", "--design", "field.quarnel", "--dc", "0.375", "--save-design",
                                "out.quarnel", "--json"});
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains("field.quarnel") && result.err.contains(said), result.err.constData());
        // The refused design is still there and no third file has appeared.
        QCOMPARE(files(), (QStringList{"field.quarnel", "team.csv"}));
    }

    void aDesignThatCannotBeComputedIsNotSaved()
    {
        // The options are well formed, so this is status 1 from the calculation and not a usage
        // error. The design may be written only once the result is known.
        const Run result = run({"steady", "--k", "0", "--dc", "0.375", "--save-design", "out.quarnel"});
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(files(), QStringList{"team.csv"});
    }

    void theSavedDesignNeedsItsOwnFile()
    {
        // The two names differ as text but lead to the same file, so they have to be compared as
        // paths. Otherwise one output would overwrite the other.
        const Run same = run({"steady", "--dc", "0.375", "--save-design", "out", "--report", "./out"});
        QCOMPARE(same.status, 2);
        QVERIFY(same.err.contains("--report and --save-design name the same file"));
        // An empty value after the equals sign counts as no file name, and is refused before
        // anything is computed or written.
        const Run empty = run({"steady", "--dc", "0.375", "--save-design="});
        QCOMPARE(empty.status, 2);
        QVERIFY(empty.err.contains("--save-design needs a file name"));
        QCOMPARE(files(), QStringList{"team.csv"});
    }

    // A batch reads the user's library once, however many rows name its soils (the file is
    // opened once), and every row gives what its single command gives.
    void aBatchReadsTheLibraryOnce()
    {
        QVERIFY(writeFile(ownLibrary(), TileTestLibrary));
        // Without IN_NONBLOCK the reading loop below would hang once the queue is empty; with it,
        // read returns -1 and the loop ends. The watch is added after the library is written, so
        // the test's own opening is not counted.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // Closes too: inotify merges an event into the one before it when they are the same.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(ownLibrary()).constData(), IN_OPEN | IN_CLOSE) >=
                0);
        // The rows go round in threes: Tile test by coefficient, Lower field by spacing with its
        // dc cell left empty, and Drummer from the catalogue. User soils and catalogue soils thus
        // alternate through the whole batch.
        QByteArray input = "command,soil,dc,spacing\n";
        constexpr int rows = 600;
        for (int k = 0; k < rows; ++k)
            input += k % 3 == 2 ? "steady,Drummer,0.375,\n"
                     : k % 3    ? "steady,Lower field,,80\n"
                                : "steady,Tile test,0.24,\n";
        const Run batch = run({"batch", "--json"}, input);
        int opened = 0;
        alignas(inotify_event) char events[4096];
        // One read can return several events, and each is its fixed part plus len bytes of name.
        // Stepping by both lands on the next event. The buffer is aligned because the events are
        // read in place.
        for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
            for (char* at = events; at < events + n;
                 at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                opened += (reinterpret_cast<inotify_event*>(at)->mask & IN_OPEN) != 0;
        // The events are collected before the single commands below, which open the library again
        // and would raise the count.
        close(watch);
        QCOMPARE(batch.status, 0);
        QCOMPARE(opened, 1);
        const QList<QByteArray> lines = batch.out.split('\n');
        // The output ends in a line feed, so the split gives one empty piece after the last row.
        QCOMPARE(lines.size(), rows + 1);
        const QByteArray tile = run({"steady", "--soil", "Tile test", "--dc", "0.24", "--json"}).out;
        const QByteArray lower = run({"steady", "--soil", "Lower field", "--spacing", "80", "--json"}).out;
        // {"row":2,"inputs":{...},"units":"us","shown":" 60",...,"tileLength":...}: the single
        // command's object after the row, its inputs and its units, before the layout.
        const auto inBatch = [](const QByteArray& line, int row) {
            const QByteArray units = ",\"units\":\"us\",";
            const qsizetype from = line.indexOf(units) + units.size();
            // If the units are not found, indexOf gives -1 and from falls below the length of the
            // text searched for. The empty array returned then fails the comparison with the
            // single command's output.
            if (!line.startsWith("{\"row\":" + QByteArray::number(row) + ",\"inputs\":{") ||
                from < units.size())
                return QByteArray();
            return "{" + line.mid(from, line.indexOf(",\"tileLength\":") - from) + "}\n";
        };
        // Row numbers count the header as row 1, so lines[0] is row 2 and lines[1] is row 3.
        for (int k = 0; k < rows; k += 3) {
            QCOMPARE(inBatch(lines[k], k + 2), tile);
            QCOMPARE(inBatch(lines[k + 1], k + 3), lower);
            QVERIFY(lines[k].endsWith(",\"error\":null}"));
        }
        // Shows that the single command really produced a result. Two empty arrays would also
        // compare equal above.
        QVERIFY(tile.contains("\"shown\":\" 60\""));
    }

    // A damaged library is refused to the batch that needs it, as to a single design, and
    // left as it is; a batch that needs none does not read it.
    void aBatchRefusesADamagedLibraryItNeeds()
    {
        const QByteArray damaged = "name,hydCon\r\nbroken\r\n";
        QVERIFY(writeFile(ownLibrary(), damaged));
        const Run mine = run({"batch"}, "command,soil,dc\nsteady,Drummer,0.375\nsteady,Tile test,0.24\n");
        QCOMPARE(mine.status, 1);
        QVERIFY(mine.out.isEmpty());
        // The batch must use the very words of the single command, so a user sees one message for
        // one fault.
        QCOMPARE(mine.err, run({"steady", "--soil", "Tile test", "--dc", "0.24"}).err);
        QVERIFY2(mine.err.contains("Line 1"), mine.err.constData());
        // Needed on the last row only, pieces after the first rows could have been written.
        QByteArray late = "command,soil,dc\n";
        // The shift binds before the comparison, so this fills up to 4 MiB. At 21 bytes a row that
        // is about 199,700 rows, far more than an output buffer would be likely to hold back, so
        // early writing would show in the output.
        while (late.size() < 4 << 20)
            late += "steady,Drummer,0.375\n";
        late += "steady,Tile test,0.24\n";
        for (const QStringList& args : {QStringList{"batch"}, QStringList{"batch", "--json"}}) {
            const Run last = run(args, late);
            QCOMPARE(last.status, 1);
            QVERIFY(last.out.isEmpty());
            QCOMPARE(last.err, mine.err);
        }
        // With catalogue soils alone the same damaged library does no harm, as it is not needed.
        const Run catalogue = run({"batch"}, "command,soil,dc\nsteady,Drummer,0.375\n");
        QCOMPARE(catalogue.status, 0);
        QCOMPARE(readFile(ownLibrary()), damaged);
        QCOMPARE(QDir(path("data/Quarnel")).entryList(QDir::Files), QStringList{"my_soils.csv"});
    }

    // The command line reads under the library's lock, shared: while a window's change holds
    // it, the listing waits, then lists the library as the change left it.
    void theCommandLineWaitsForAChange()
    {
        QVERIFY(writeFile(ownLibrary(), TileTestLibrary));
        const QByteArray lockFile = QFile::encodeName(ownLibrary() + ".lock");
        // O_CLOEXEC matters here: a flock lasts as long as any copy of the descriptor is open. If
        // the listing inherited one, closing it in the test would not release the lock and the
        // command would wait for itself.
        const int lock = open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        QVERIFY(lock >= 0);
        QCOMPARE(flock(lock, LOCK_EX), 0);
        QProcess listing;
        start(listing, {"soils", "--mine"});
        // Half a second without an end is taken as waiting for the lock. The process must not have
        // finished, or it would have read the library before the change.
        QVERIFY(!listing.waitForFinished(500));
        // The change is written while the lock is still held. After the release it would race with
        // the listing.
        QVERIFY(writeFile(ownLibrary(), QByteArray(TileTestLibrary) + "Changed,,1,0.05,6,\r\n"));
        // Closing the only descriptor releases the lock and lets the listing go on.
        close(lock);
        QVERIFY(listing.waitForFinished(30000));
        QCOMPARE(listing.exitCode(), 0);
        QByteArray listed = QByteArray(TileTestLibrary) + "Changed,,1,0.05,6,\r\n";
        QCOMPARE(listing.readAllStandardOutput(), listed.replace("\r\n", "\n"));
    }

    // No control character of a soil name or note reaches a terminal: each is written out as
    // \u{XXXX}, and an invisible character in a name given is shown so.
    void namesReachATerminalAsText_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("an escape sequence in --soil")
            << QStringList{"steady", "--soil", "Drum\x1b[2Jmer", "--dc", "0.375"} << 2
            << QByteArray("no soil named \"Drum\\u{001B}[2Jmer\"");
        // The name looks like Drummer but is not matched to it: the invisible character is neither
        // trimmed nor ignored, and the message makes it visible.
        QTest::newRow("an invisible character in --soil")
            << QStringList{"steady", "--soil", QString::fromUtf8("Drummer\u200b"), "--dc", "0.375"} << 2
            << QByteArray("no soil named \"Drummer\\u{200B}\"");
        QTest::newRow("a C1 control in soil") << QStringList{"soil", QString::fromUtf8("Drummer\u009b31m")}
                                              << 2 << QByteArray("no soil named \"Drummer\\u{009B}31m\"");
        // A control character in a name makes the library unusable, status 1, whereas the next
        // row's note with such characters is accepted and only shown differently.
        QTest::newRow("a control character in a library's name")
            << QStringList{"soils", "--mine", "--soils-file", "escape.csv"} << 1
            << QByteArray("Line 2, name: the name \"North\\u{001B}[2J\" holds U+001B, a control character.");
        // The line feed inside the note is kept as it is, within the quotes; the escape and the C1
        // control are written out.
        QTest::newRow("a note with an escape sequence")
            << QStringList{"soils", "--mine", "--soils-file", "note.csv"} << 0
            << QByteArray("North,,1,0.05,6,\"wet\\u{001B}[2J\\u{009B}0m\nsecond line\"\n");
    }
    void namesReachATerminalAsText()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, said);
        QVERIFY(writeFile(path("escape.csv"),
                          "name,group,hydCon,drainPor,impDepth,note\r\nNorth\x1b[2J,,1,0.05,6,\r\n"));
        // C2 9B is U+009B in UTF-8. The 0 after it is written as \x30 because a plain 0 would be
        // taken as a further digit of the \x9B escape.
        QVERIFY(writeFile(path("note.csv"), "name,group,hydCon,drainPor,impDepth,note\r\n"
                                            "North,,1,0.05,6,\"wet\x1b[2J\xC2\x9B\x30m\nsecond line\"\r\n"));
        const Run result = run(args);
        QCOMPARE(result.status, status);
        // Some rows speak on standard error and the note's on standard output. Joining them lets
        // one set of checks cover both, including that no raw control byte gets through on either.
        const QByteArray shown = result.out + result.err;
        QVERIFY2(shown.contains(said), shown.constData());
        QVERIFY(!shown.contains('\x1b'));
        QVERIFY(!shown.contains("\xC2\x9B"));
    }

    void helpNamesTheNewOptions()
    {
        // Both design commands share these options, so an option added to only one of them fails
        // here. The message of a failure is the option's name.
        for (const char* command : {"steady", "transient"}) {
            const Run help = run({command, "--help"});
            QCOMPARE(help.status, 0);
            for (const char* option :
                 {"--design", "--save-design", "--soils-file", "--field", "--designer", "--note"})
                QVERIFY2(help.out.contains(option), option);
        }
        const Run soils = run({"soils", "--help"});
        QVERIFY(soils.out.contains("--mine") && soils.out.contains("--soils-file"));
    }
};

// No window is opened, so the test needs only a core application and runs without a display.
QTEST_GUILESS_MAIN(TestCliDesign)
#include "test_cli_design.moc"
