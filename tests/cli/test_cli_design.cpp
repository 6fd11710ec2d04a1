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

#include <memory>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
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

class TestCliDesign : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString& name) const { return folder->filePath(name); }
    // The user's own library, where the window keeps it for this test's private data folder.
    QString ownLibrary() const { return path("data/Quarnel/my_soils.csv"); }
    QStringList files() const { return QDir(folder->path()).entryList(QDir::Files); }

    // With a data folder and home of the test's own, as the user's own library is found there.
    Run run(const QStringList& args) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", path("home"));
        environment.insert("XDG_DATA_HOME", path("data"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder->path());
        process.start(QStringLiteral(QUARNEL_CLI), args);
        if (!process.waitForFinished(60000))
            qFatal("quarnel-cli did not finish");
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

  private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(writeFile(path("team.csv"), TileTestLibrary));
    }
    void cleanup() { folder.reset(); }

    void soilFindsTheUsersSoil_data()
    {
        QTest::addColumn<bool>("ownLibrary");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("named file, coefficient")
            << false
            << QStringList{"steady", "--soils-file", "team.csv", "--soil", "Tile test", "--spacing", "60"}
            << QByteArray("0.24\n");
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
        if (ownLibrary)
            QVERIFY(writeFile(this->ownLibrary(), TileTestLibrary));
        const Run result = run(args);
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(result.out, out);
        QVERIFY(result.err.isEmpty());
    }

    // The catalogue is looked in first: a catalogue soil needs no library, even a damaged
    // one, which the command line never moves or changes.
    void aCatalogueSoilNeedsNoLibrary()
    {
        const Run plain = run({"steady", "--soil", "Drummer", "--dc", "0.375"});
        QCOMPARE(plain.status, 0);
        const QByteArray damaged = "name,hydCon\r\nbroken\r\n";
        QVERIFY(writeFile(ownLibrary(), damaged));
        const Run again = run({"steady", "--soil", "Drummer", "--dc", "0.375"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, plain.out);

        const Run mine = run({"steady", "--soil", "Tile test", "--dc", "0.375"});
        QCOMPARE(mine.status, 1);
        QVERIFY(mine.out.isEmpty());
        QVERIFY2(mine.err.contains(QFile::encodeName(ownLibrary())), mine.err.constData());
        QVERIFY2(mine.err.contains("Line 1"), mine.err.constData());
        QCOMPARE(readFile(ownLibrary()), damaged);
        QCOMPARE(QDir(path("data/Quarnel")).entryList(QDir::Files), QStringList{"my_soils.csv"});
    }

    void anUnknownNameIsAUsageError()
    {
        const Run result = run({"steady", "--soil", "Nowhere loam", "--dc", "0.375"});
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("no soil named \"Nowhere loam\" in the catalogue or My Soils"));
        QVERIFY(result.out.isEmpty());
    }

    void soilsMineListsTheLibrary()
    {
        const Run csv = run({"soils", "--mine", "--soils-file", "team.csv"});
        QCOMPARE(csv.status, 0);
        QCOMPARE(csv.out, QByteArray(TileTestLibrary).replace("\r\n", "\n"));

        QVERIFY(writeFile(ownLibrary(), TileTestLibrary));
        const Run json = run({"soils", "--mine", "--json"});
        QCOMPARE(json.status, 0);
        const QJsonArray soils = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(soils.size(), 2);
        const QJsonObject first = soils[0].toObject();
        QCOMPARE(first["name"].toString(), QString("Tile test"));
        QCOMPARE(first["group"].toString(), QString("2B1"));
        QCOMPARE(first["hydCon"].toString(), QString("2"));
        QCOMPARE(first["drainPor"].toString(), QString("0.05"));
        QCOMPARE(first["impDepth"].toString(), QString("4"));
        QCOMPARE(first["note"].toString(), QString("layer at the drains, K measured"));
        QCOMPARE(soils[1].toObject()["group"].toString(), QString());
    }

    void noLibraryYetListsNone()
    {
        const Run result = run({"soils", "--mine"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray("name,group,hydCon,drainPor,impDepth,note\n"));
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
        QTest::newRow("steady, a box overridden")
            << steadyDesign() << QStringList{"steady", "--k", "8"} << QByteArray("0.96\n");
        // q = 0.96 in/day = 0.08 ft/day with K = 2: L² = 4·2·9 / 0.08 = 900.
        QTest::newRow("steady, the other mode")
            << steadyDesign() << QStringList{"steady", "--dc", "0.96"} << QByteArray(" 30\n");
        QTest::newRow("transient, the design's mode")
            << transientDesign() << QStringList{"transient"} << QByteArray(" 87\n");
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
        const Run result = run(args + QStringList{"--design", "field.quarnel"});
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(result.out, out);
    }

    void aRangeDesignNeedsAMode()
    {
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
        QTest::newRow("steady") << "steady" << QStringList{"--dc", "--spacing"} << QStringList{"0.375", "60"};
        QTest::newRow("transient") << "transient" << QStringList{"--time", "--spacing"}
                                   << QStringList{"1", "60"};
    }
    void aRangeDesignSaysWhatWorks()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, mode);
        QFETCH(QStringList, values);
        QVERIFY(writeFile(path("range.quarnel"),
                          R"({"format": "quarnel-design", "version": 1,
                              "modes": {"steady": "range", "transient": "range"}})"));
        const Run refused = run({command, "--design", "range.quarnel"});
        QCOMPARE(refused.status, 2);
        const QString said = QString::fromUtf8(refused.err);
        QVERIFY2(said.contains("give " + mode[0] + " or " + mode[1]), qPrintable(said));
        for (int k = 0; k < 2; ++k) {
            const Run given = run({command, "--design", "range.quarnel", mode[k], values[k]});
            QVERIFY2(given.status == 0, given.err.constData());
        }
        const QStringList sweep{"sweep", command, "--from", "1", "--to", "2", "--step", "1"};
        QVERIFY2(said.contains("quarnel-cli " + sweep.mid(0, 2).join(' ')) &&
                     said.contains("--from, --to, --step") && said.contains("no --design"),
                 qPrintable(said));
        const Run swept = run(sweep);
        QVERIFY2(swept.status == 0, swept.err.constData());
        QCOMPARE(run(sweep + QStringList{"--design", "range.quarnel"}).status, 2);
    }

    // A design saved with the inputs as given opens again, without the library, to the same
    // output; the file holds the texts as typed, the user's soil and the notes.
    void aSavedDesignGivesTheSameOutput_data()
    {
        QTest::addColumn<QStringList>("args");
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
        QCOMPARE(files(), (QStringList{"saved.quarnel", "team.csv"}));
        const QJsonObject saved = QJsonDocument::fromJson(readFile(path("saved.quarnel"))).object();
        QCOMPARE(saved["format"].toString(), QString("quarnel-design"));
        QCOMPARE(saved["version"].toInt(), 1);
        QCOMPARE(saved["field"].toString(), QString("Home farm, north"));
        QCOMPARE(saved["designer"].toString(), QString("Ann Lee"));
        QCOMPARE(saved["note"].toString(), QString("wet spring"));
        const QJsonObject soil = saved["soil"].toObject();
        QCOMPARE(soil["source"].toString(), QString("user"));
        const QJsonObject boxes = saved["boxes"].toObject();
        QCOMPARE(boxes.size(), 37); // the design tabs' 23 and the pipe tab's 14
        const QJsonObject modes = saved["modes"].toObject();
        if (args.first() == "steady") {
            QCOMPARE(soil["name"].toString(), QString("Tile test"));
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

        QVERIFY(QFile::remove(path("team.csv")));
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
        QTest::newRow("a newer version") << QByteArray(R"({"format": "quarnel-design", "version": 2})")
                                         << QByteArray("made by a newer Quarnel");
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
        const Run result = run({"steady", "--design", "field.quarnel", "--dc", "0.375", "--save-design",
                                "out.quarnel", "--json"});
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains("field.quarnel") && result.err.contains(said), result.err.constData());
        QCOMPARE(files(), (QStringList{"field.quarnel", "team.csv"}));
    }

    void aDesignThatCannotBeComputedIsNotSaved()
    {
        const Run result = run({"steady", "--k", "0", "--dc", "0.375", "--save-design", "out.quarnel"});
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(files(), QStringList{"team.csv"});
    }

    void theSavedDesignNeedsItsOwnFile()
    {
        const Run same = run({"steady", "--dc", "0.375", "--save-design", "out", "--report", "./out"});
        QCOMPARE(same.status, 2);
        QVERIFY(same.err.contains("--report and --save-design name the same file"));
        const Run empty = run({"steady", "--dc", "0.375", "--save-design="});
        QCOMPARE(empty.status, 2);
        QVERIFY(empty.err.contains("--save-design needs a file name"));
        QCOMPARE(files(), QStringList{"team.csv"});
    }

    void helpNamesTheNewOptions()
    {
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

QTEST_GUILESS_MAIN(TestCliDesign)
#include "test_cli_design.moc"
