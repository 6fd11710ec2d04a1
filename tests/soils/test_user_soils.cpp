// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's soil library: every refusal naming its field (and line), the file read and
// written as typed, each change saved whole or not at all, imports all or nothing, and an
// unreadable library kept aside under a dated name that never overwrites another.
#include "common/atomic_file.h"
#include "common/csv.h"
#include "common/utf8.h"
#include "soils/catalogue.h"
#include "soils/user_soils.h"
#include "support/file_size_limit.h"

#include <QtTest>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

std::string dataFile(const char* name)
{
    return std::string(QUARNEL_TEST_DATA_DIR) + "/soils/" + name;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// "3:name 5:hydCon": where each problem is.
QString places(const std::vector<SoilProblem>& problems)
{
    QStringList list;
    for (const SoilProblem& problem : problems)
        list << QString("%1:%2").arg(problem.line).arg(QString::fromStdString(problem.field));
    return list.join(' ');
}

std::vector<SoilProblem> problemsOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const UserSoilError& error) {
        return error.problems();
    }
    return {};
}

UserSoil soil(const std::string& name, const std::string& hydCon = "1.5",
              const std::string& drainPor = "0.05", const std::string& impDepth = "6")
{
    return {name, "2B1", hydCon, drainPor, impDepth, "a note"};
}

const std::string heading = std::string(UserSoilsHeading) + "\r\n";

// 2026-12-22 12:00 UTC.
const auto noonDecember22 = std::chrono::system_clock::from_time_t(1797940800);

} // namespace

class TestUserSoils : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    std::string inFolder(const std::string& name) const
    {
        return m_folder.filePath(name.c_str()).toStdString();
    }

  private slots:
    void init()
    {
        QVERIFY(m_folder.isValid());
        for (const auto& entry : fs::directory_iterator(m_folder.path().toStdString()))
            fs::remove_all(entry.path());
        setenv("TZ", "UTC", 1);
        tzset();
    }

    void refusesABadSoilNamingTheField_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("hydCon");
        QTest::addColumn<QByteArray>("drainPor");
        QTest::addColumn<QByteArray>("impDepth");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        auto row = [](const char* title, const char* name, const char* k, const char* p, const char* d,
                      const char* field, const char* message) {
            QTest::newRow(title) << QByteArray(name) << QByteArray(k) << QByteArray(p) << QByteArray(d)
                                 << QString(field) << QString::fromUtf8(message);
        };
        row("empty name", "", "1", "0.05", "6", "name", "The name is empty.");
        row("blank name", " \t ", "1", "0.05", "6", "name", "The name is empty.");
        row("catalogue name", "Adrian muck", "1", "0.05", "6", "name",
            "The name \"Adrian muck\" is a catalogue soil's name.");
        row("catalogue name with blanks around", " Selma, bedrock substratum ", "1", "0.05", "6", "name",
            "The name \" Selma, bedrock substratum \" is a catalogue soil's name.");
        row("name on two lines", "North\nfield", "1", "0.05", "6", "name",
            "The name \"North\nfield\" must be on one line.");
        row("conductivity not a number", "A", "abc", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"abc\".");
        row("conductivity empty", "A", "", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"\".");
        row("conductivity zero", "A", "0", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"0\".");
        row("conductivity negative", "A", "-1.5", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"-1.5\".");
        row("conductivity beyond a double", "A", "1E400", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"1E400\".");
        row("conductivity smaller than any double", "A", "1E-400", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"1E-400\".");
        row("porosity of one", "A", "1", "1", "6", "drainPor",
            "The drainable porosity must be a fraction below 1, not \"1\".");
        row("porosity above one", "A", "1", "1.2", "6", "drainPor",
            "The drainable porosity must be a fraction below 1, not \"1.2\".");
        row("porosity zero", "A", "1", ".0", "6", "drainPor",
            "The drainable porosity must be a positive number, not \".0\".");
        row("depth zero", "A", "1", "0.05", "0", "impDepth",
            "The depth to the impermeable layer (ft) must be a positive number, not \"0\".");
        row("depth a word", "A", "1", "0.05", "deep", "impDepth",
            "The depth to the impermeable layer (ft) must be a positive number, not \"deep\".");
        row("name not UTF-8", "M\xFCller", "1", "0.05", "6", "name", "The name is not UTF-8 text.");
        row("value not UTF-8", "A", "1\xFF", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) is not UTF-8 text.");
    }

    void refusesABadSoilNamingTheField()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, hydCon);
        QFETCH(QByteArray, drainPor);
        QFETCH(QByteArray, impDepth);
        QFETCH(QString, field);
        QFETCH(QString, message);
        const UserSoil typed =
            soil(name.toStdString(), hydCon.toStdString(), drainPor.toStdString(), impDepth.toStdString());
        const std::vector<SoilProblem> problems = userSoilProblems(typed, catalogue());
        QCOMPARE(problems.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(problems[0].field), field);
        QCOMPARE(QString::fromStdString(problems[0].text()), message);

        // The same soil as a row of a file names its line too, and in the library a
        // refused soil changes neither the library nor its file.
        const std::string row =
            csvRecord({typed.name, typed.group, typed.hydCon, typed.drainPor, typed.impDepth, typed.note},
                      LineEnd::CrLf);
        const std::vector<SoilProblem> inFile =
            problemsOf([&] { readUserSoilsCsv(heading + "Good,,1,0.05,6,\r\n" + row, catalogue()); });
        if (isValidUtf8(row)) {
            QCOMPARE(places(inFile), QString("3:%1").arg(field));
            QVERIFY(inFile[0].text().starts_with("Line 3, " + field.toStdString() + ": the "));
        } else {
            // Such a file is not CSV text at all.
            QCOMPARE(places(inFile), QString("3:"));
        }

        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("Kept"));
        const std::string before = bytesOf(library.path());
        QCOMPARE(places(problemsOf([&] { library.add(typed); })), QString("0:%1").arg(field));
        QCOMPARE(places(problemsOf([&] { library.edit("Kept", typed); })), QString("0:%1").arg(field));
        QCOMPARE(library.soils().size(), std::size_t(1));
        QCOMPARE(bytesOf(library.path()), before);
    }

    void acceptsValuesAsReadNumberReadsThem_data()
    {
        QTest::addColumn<QByteArray>("hydCon");
        QTest::addColumn<QByteArray>("drainPor");
        QTest::addColumn<QByteArray>("impDepth");
        QTest::newRow("plain") << QByteArray("1.5") << QByteArray("0.05") << QByteArray("6");
        QTest::newRow("no zero before the point") << QByteArray(".8") << QByteArray(".04") << QByteArray("5");
        QTest::newRow("unit after the number")
            << QByteArray("2ft/day") << QByteArray("0.05") << QByteArray("8ft");
        QTest::newRow("blanks around") << QByteArray(" 2.25 ") << QByteArray(" .031") << QByteArray("6 ");
        QTest::newRow("hexadecimal") << QByteArray("&H10") << QByteArray("0.05") << QByteArray("6");
        QTest::newRow("porosity just below one")
            << QByteArray("1") << QByteArray("0.9999999") << QByteArray("6");
        QTest::newRow("exponents") << QByteArray("1E-3") << QByteArray("5E-2") << QByteArray("1.2E1");
    }

    void acceptsValuesAsReadNumberReadsThem()
    {
        QFETCH(QByteArray, hydCon);
        QFETCH(QByteArray, drainPor);
        QFETCH(QByteArray, impDepth);
        const UserSoil typed =
            soil("Field 7", hydCon.toStdString(), drainPor.toStdString(), impDepth.toStdString());
        QCOMPARE(places(userSoilProblems(typed, catalogue())), QString());
    }

    void namesDifferingInCaseAreDifferentSoils()
    {
        QVERIFY(userSoilProblems(soil("adrian muck"), catalogue()).empty());
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("North"));
        library.add(soil("north"));
        QCOMPARE(library.soils().size(), std::size_t(2));
        QVERIFY(library.find("north") == &library.soils()[1]);
        QVERIFY(library.find("North ") == nullptr);
    }

    void listsEveryProblemOfOneSoil()
    {
        const UserSoil typed{"", "", "x", "2", "-3", ""};
        QCOMPARE(places(userSoilProblems(typed, catalogue(), 7)),
                 QString("7:name 7:hydCon 7:drainPor 7:impDepth"));
    }

    void givesTheSoilBoxesTheTextsAsTyped()
    {
        const UserSoil typed{"Field", "", " 2.25 ", ".031", "8ft", ""};
        const std::array<std::string, 5> expected{"8ft", " 2.25 ", ".031", "8ft", " 2.25 "};
        QCOMPARE(userSoilBoxes(typed), expected);
    }

    // 8 ft is 2.4384 m and 2.25 ft/day .6858 m/day; the porosity stays as typed.
    void givesTheSoilBoxesMetricTexts()
    {
        const UserSoil typed{"Field", "", " 2.25 ", ".031", "8ft", ""};
        const std::array<std::string, 5> expected{" 2.4384", " .6858", ".031", " 2.4384", " .6858"};
        QCOMPARE(userSoilBoxes(typed, UnitSystem::Metric), expected);
    }

    void readsAFileAsTyped()
    {
        const std::vector<UserSoil> soils = readUserSoilsCsv(bytesOf(dataFile("good.csv")), catalogue());
        const std::vector<UserSoil> expected{
            {"North field", "2B1", "1.5", "0.06", "6.5", "Measured in 2025"},
            {"Low ground, east", "", "0.8", ".04", "5", "Wet in spring; \"perched\" water"},
            {"M\xC3\xBCller's clay", "4A2", "  2.25 ", "0.031", "8ft", "Two lines:\r\nsecond line"},
            {"Adrian muck (mine)", "1A1", "&H10", "0.08", "6.5", ""},
        };
        QCOMPARE(soils, expected);
    }

    void listsEveryBadRowOfAFile()
    {
        const std::vector<SoilProblem> problems =
            problemsOf([] { readUserSoilsCsv(bytesOf(dataFile("bad_rows.csv")), catalogue()); });
        QCOMPARE(places(problems),
                 QString("3:name 4:name 5:hydCon 5:drainPor 5:impDepth 8:name 9: 10:hydCon 10:name"));
        QCOMPARE(problems[5].text(), std::string("Line 8, name: the name \"Good one \" is also on line 2."));
        QCOMPARE(problems[6].text(), std::string("Line 9: the row has 4 fields, not the 6 of the heading."));
        QCOMPARE(problems[8].text(), std::string("Line 10, name: the name \"Spread\" is also on line 6."));
    }

    void refusesAFileThatIsNotASoilFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        const QString wrongHeading =
            "Line %1: the first line must be the heading name,group,hydCon,drainPor,impDepth,note.";
        QTest::newRow("empty")
            << QByteArray("")
            << "Line 1: the file has no heading line name,group,hydCon,drainPor,impDepth,note.";
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n")
                                          << "Line 1: the file has no heading line "
                                             "name,group,hydCon,drainPor,impDepth,note.";
        QTest::newRow("no heading") << QByteArray("North,,1,0.05,6,\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading in another order")
            << QByteArray("name,group,drainPor,hydCon,impDepth,note\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading in capitals")
            << QByteArray("Name,Group,HydCon,DrainPor,ImpDepth,Note\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading with a blank")
            << QByteArray("name, group,hydCon,drainPor,impDepth,note\n") << wrongHeading.arg(1);
        QTest::newRow("heading after a blank line")
            << QByteArray("\nname,group,hydCon,drainPor\n") << wrongHeading.arg(2);
        QTest::newRow("a quote never closed")
            << QByteArray("name,group,hydCon,drainPor,impDepth,note\nA,,1,0.05,6,\"open\nB,,1,0.05,6,\n")
            << "Line 2: a quoted field is never closed.";
        QTest::newRow("not UTF-8") << QByteArray(
                                          "name,group,hydCon,drainPor,impDepth,note\nM\xFCller,,1,.05,6,\n")
                                   << "Line 2: the text is not UTF-8.";
    }

    void refusesAFileThatIsNotASoilFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        const std::vector<SoilProblem> problems =
            problemsOf([&] { readUserSoilsCsv(text.toStdString(), catalogue()); });
        QCOMPARE(problems.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(problems[0].text()), problem);
    }

    void acceptsAHeadingAloneWithEitherLineEnd()
    {
        QVERIFY(readUserSoilsCsv("name,group,hydCon,drainPor,impDepth,note", catalogue()).empty());
        QVERIFY(
            readUserSoilsCsv("\xEF\xBB\xBFname,group,hydCon,drainPor,impDepth,note\n", catalogue()).empty());
        QCOMPARE(
            readUserSoilsCsv("name,group,hydCon,drainPor,impDepth,note\nA,,1,.05,6,\n\n", catalogue()).size(),
            std::size_t(1));
    }

    void savesEveryChangeAndReadsItBack()
    {
        const std::string path = inFolder("data/Quarnel/my_soils.csv");
        UserSoilLibrary library(path, catalogue());
        QCOMPARE(library.load(noonDecember22).message, std::string());
        QVERIFY(library.soils().empty());
        QVERIFY(!fs::exists(path));

        const UserSoil awkward{"Low ground, \"east\"",       "", " 2.25 ", ".031", "8ft",
                               "line one\r\nline two\nthree"};
        library.add(soil("North"));
        library.add(awkward);
        library.add(soil("South", "&H10"));
        QCOMPARE(bytesOf(path), userSoilsCsv(library.soils()));
        QVERIFY(bytesOf(path).starts_with(heading));

        library.edit("North", soil("North field", "0.5", "0.9", "7"));
        library.remove("South");
        const std::vector<UserSoil> expected{soil("North field", "0.5", "0.9", "7"), awkward};
        QCOMPARE(library.soils(), expected);

        UserSoilLibrary reopened(path, catalogue());
        QCOMPARE(reopened.load(noonDecember22).message, std::string());
        QCOMPARE(reopened.soils(), expected);
        reopened.loadExisting();
        QCOMPARE(reopened.soils(), expected);
    }

    void editKeepsTheSoilsPlaceAndMayKeepItsName()
    {
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("A"));
        library.add(soil("B"));
        library.add(soil("C"));
        library.edit("B", soil("B", "9"));
        library.edit("B", soil(" B ", "9"));
        QCOMPARE(library.soils()[1], soil(" B ", "9"));
        QCOMPARE(library.soils()[2].name, std::string("C"));
    }

    void refusesChangesThatBreakTheLibrary_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("add a name it has") << 0 << "The name \"North\" is already one of My Soils.";
        QTest::newRow("add a name it has, with blanks")
            << 1 << "The name \" North\t\" is already one of My Soils.";
        QTest::newRow("rename to another soil's name")
            << 2 << "The name \"South \" is already one of My Soils.";
        QTest::newRow("edit a soil it does not have") << 3 << "There is no soil named \"north\" in My Soils.";
        QTest::newRow("remove a soil it does not have")
            << 4 << "There is no soil named \"West\" in My Soils.";
        QTest::newRow("add a catalogue soil") << 5 << "The name \"Drummer\" is a catalogue soil's name.";
    }

    void refusesChangesThatBreakTheLibrary()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("North"));
        library.add(soil("South"));
        const std::vector<UserSoil> before = library.soils();
        const std::string file = bytesOf(library.path());
        try {
            switch (change) {
            case 0:
                library.add(soil("North"));
                break;
            case 1:
                library.add(soil(" North\t"));
                break;
            case 2:
                library.edit("North", soil("South "));
                break;
            case 3:
                library.edit("north", soil("North"));
                break;
            case 4:
                library.remove("West");
                break;
            case 5:
                library.add(soil("Drummer"));
                break;
            }
            QFAIL("the change was made");
        } catch (const UserSoilError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(library.soils(), before);
        QCOMPARE(bytesOf(library.path()), file);
    }

    void aChangeThatCannotBeSavedIsNotMade()
    {
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("North"));
        const std::string file = bytesOf(library.path());
        {
            const testsupport::FileSizeLimit limit(file.size() + 10);
            QVERIFY_THROWS_EXCEPTION(FileError, library.add(soil("A soil with a long name")));
            QVERIFY_THROWS_EXCEPTION(FileError, library.edit("North", soil("North, renamed at length")));
        }
        QCOMPARE(library.soils(), std::vector<UserSoil>{soil("North")});
        QCOMPARE(bytesOf(library.path()), file);

        write(inFolder("a file"), "x");
        UserSoilLibrary underAFile(inFolder("a file/my_soils.csv"), catalogue());
        QVERIFY_THROWS_EXCEPTION(FileError, underAFile.add(soil("North")));
        QVERIFY(underAFile.soils().empty());
    }

    void importsAllOrNothing()
    {
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("Fine"));
        const std::string before = bytesOf(library.path());
        try {
            library.importFile(dataFile("bad_rows.csv"));
            QFAIL("a file with bad rows was imported");
        } catch (const UserSoilError& error) {
            QCOMPARE(
                places(error.problems()),
                QString("3:name 4:name 5:hydCon 5:drainPor 5:impDepth 8:name 9: 10:hydCon 10:name 11:name"));
            const std::string what = error.what();
            QVERIFY(what.starts_with("Nothing was imported from \"" + dataFile("bad_rows.csv") +
                                     "\":\nLine 3, name: "));
            QVERIFY(what.ends_with("\nLine 11, name: the name \"Fine\" is already one of My Soils."));
        }
        QCOMPARE(library.soils().size(), std::size_t(1));
        QCOMPARE(bytesOf(library.path()), before);

        QCOMPARE(library.importFile(dataFile("good.csv")), std::size_t(4));
        QCOMPARE(library.soils().size(), std::size_t(5));
        QCOMPARE(library.soils()[1].name, std::string("North field"));
        // A second import of the same file repeats every name.
        QCOMPARE(places(problemsOf([&] { library.importFile(dataFile("good.csv")); })),
                 QString("2:name 3:name 4:name 6:name"));
        QCOMPARE(library.soils().size(), std::size_t(5));
        QVERIFY_THROWS_EXCEPTION(FileError, library.importFile(inFolder("no such file.csv")));

        UserSoilLibrary reopened(library.path(), catalogue());
        reopened.loadExisting();
        QCOMPARE(reopened.soils(), library.soils());
    }

    void exportsWhatAnotherLibraryImports()
    {
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.importFile(dataFile("good.csv"));
        const std::string exported = inFolder("shared.csv");
        library.exportFile(exported);
        QCOMPARE(bytesOf(exported), bytesOf(library.path()));
        UserSoilLibrary other(inFolder("other.csv"), catalogue());
        QCOMPARE(other.importFile(exported), std::size_t(4));
        QCOMPARE(other.soils(), library.soils());
    }

    // Texts that a spreadsheet would run as formulas are marked as text in the file (an
    // apostrophe in the quoted cell), numbers are not; the library, an import and another
    // library read the very soils back, a name typed with an apostrophe of its own included.
    void textsASpreadsheetWouldRunReadBackAsTyped()
    {
        const std::vector<UserSoil> soils{
            {"=HYPERLINK(\"http://x.example\",\"x\")", "+2B1", "+1.5", "0.05", "6", "@home"},
            {"'=HYPERLINK(\"http://x.example\",\"x\")", "-", " 2 ", ".04", "6 ft", "\tindented"},
            {"-North", "", "0.8", "0.04", "6.5", "-1"}};
        const std::string file =
            heading +
            "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"x\"\")\",\"'+2B1\",+1.5,0.05,6,\"'@home\"\r\n"
            "\"''=HYPERLINK(\"\"http://x.example\"\",\"\"x\"\")\",\"'-\", 2 ,.04,6 ft,\"'\tindented\"\r\n"
            "\"'-North\",,0.8,0.04,6.5,-1\r\n";
        QCOMPARE(userSoilsCsv(soils), file);
        QCOMPARE(readUserSoilsCsv(file, catalogue()), soils);

        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        for (const UserSoil& typed : soils)
            library.add(typed);
        QCOMPARE(bytesOf(library.path()), file);
        const std::string exported = inFolder("shared.csv");
        library.exportFile(exported);
        UserSoilLibrary other(inFolder("other.csv"), catalogue());
        QCOMPARE(other.importFile(exported), soils.size());
        QCOMPARE(other.soils(), soils);
        UserSoilLibrary reopened(library.path(), catalogue());
        QCOMPARE(reopened.load(noonDecember22).message, std::string());
        QCOMPARE(reopened.soils(), soils);
        QVERIFY(reopened.find("=HYPERLINK(\"http://x.example\",\"x\")"));
    }

    void keepsAnUnreadableLibraryAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a bad row")
            << QByteArray(heading.c_str()) + "North,,abc,0.05,6,\r\n"
            << "Line 2, hydCon: the hydraulic conductivity (ft/day) must be a positive "
               "number, not \"abc\".";
        QTest::newRow("two soils of one name")
            << QByteArray(heading.c_str()) + "A,,1,.05,6,\r\nA,,2,.05,6,\r\n"
            << "Line 3, name: the name \"A\" is also on line 2.";
        QTest::newRow("no heading") << QByteArray("A,,1,.05,6,\r\n")
                                    << "Line 1: the first line must be the heading";
        QTest::newRow("not UTF-8") << QByteArray(heading.c_str()) + "\xC0\xAF,,1,.05,6,\r\n"
                                   << "Line 2: the text is not UTF-8.";
        QTest::newRow("a quote never closed") << QByteArray(heading.c_str()) + "\"A,,1,.05,6,\r\n"
                                              << "Line 2: a quoted field is never closed.";
        QTest::newRow("a folder in its place") << QByteArray() << "Is a directory.";
    }

    void keepsAnUnreadableLibraryAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const std::string path = inFolder("my_soils.csv");
        UserSoilLibrary library(path, catalogue());
        library.add(soil("Earlier"));
        if (bytes.isEmpty()) {
            fs::remove(path);
            fs::create_directory(path);
        } else {
            write(path, bytes.toStdString());
        }
        const LibraryOpening opening = library.load(noonDecember22);
        const std::string kept = path + ".damaged-2026-12-22";
        QCOMPARE(opening.keptAsidePath, kept);
        QVERIFY(library.soils().empty());
        QVERIFY2(QString::fromStdString(opening.message).contains(reason), opening.message.c_str());
        QVERIFY(opening.message.starts_with("My Soils could not be read from \"" + path + "\":\n"));
        QVERIFY(
            opening.message.ends_with("\nThe file is kept as \"" + kept + "\" and My Soils starts empty."));
        QVERIFY(!fs::exists(path));
        if (bytes.isEmpty())
            QVERIFY(fs::is_directory(kept));
        else
            QCOMPARE(bytesOf(kept), bytes.toStdString());

        // The library works on, in a new file.
        library.add(soil("North"));
        QCOMPARE(bytesOf(path), userSoilsCsv({soil("North")}));
    }

    void neverOverwritesAFileKeptAside()
    {
        const std::string path = inFolder("my_soils.csv");
        const std::string stem = path + ".damaged-2026-12-22";
        UserSoilLibrary library(path, catalogue());
        for (int k = 0; k < 4; ++k) {
            write(path, "damaged " + std::to_string(k));
            QCOMPARE(library.load(noonDecember22).keptAsidePath,
                     k == 0 ? stem : stem + "-" + std::to_string(k));
        }
        QCOMPARE(bytesOf(stem), std::string("damaged 0"));
        QCOMPARE(bytesOf(stem + "-1"), std::string("damaged 1"));
        QCOMPARE(bytesOf(stem + "-3"), std::string("damaged 3"));
        // A name taken by something else is passed over too.
        fs::create_directory(stem + "-4");
        write(path, "damaged 5");
        QCOMPARE(library.load(noonDecember22).keptAsidePath, stem + "-5");
    }

    void datesTheKeptFileWithTheLocalDate()
    {
        setenv("TZ", "EAST-14", 1);
        tzset();
        const std::string path = inFolder("my_soils.csv");
        write(path, "damaged");
        UserSoilLibrary library(path, catalogue());
        QCOMPARE(library.load(noonDecember22).keptAsidePath, path + ".damaged-2026-12-23");
    }

    void keepsAsideALibraryTooLargeToRead()
    {
        const std::string path = inFolder("my_soils.csv");
        write(path, heading);
        fs::resize_file(path, MaxUserSoilsFileBytes + 1);
        UserSoilLibrary library(path, catalogue());
        const LibraryOpening opening = library.load(noonDecember22);
        QCOMPARE(opening.keptAsidePath, path + ".damaged-2026-12-22");
        QVERIFY2(opening.message.find("larger than 16777216 bytes") != std::string::npos,
                 opening.message.c_str());
    }

    void startsEmptyWithoutMovingAnEmptyFile()
    {
        const std::string path = inFolder("my_soils.csv");
        write(path, "");
        UserSoilLibrary library(path, catalogue());
        QCOMPARE(library.load(noonDecember22).message, std::string());
        QVERIFY(fs::exists(path));
        QVERIFY(!fs::exists(path + ".damaged-2026-12-22"));
    }

    void aLibraryNamedForOneCallIsNeverMoved()
    {
        const std::string path = inFolder("shared.csv");
        UserSoilLibrary library(path, catalogue());
        QVERIFY_THROWS_EXCEPTION(FileError, library.loadExisting());
        write(path, heading + "Drummer,,1,.05,6,\r\n");
        try {
            library.loadExisting();
            QFAIL("a bad library was read");
        } catch (const UserSoilError& error) {
            QCOMPARE(
                std::string(error.what()),
                "The soil library \"" + path +
                    "\" cannot be read:\nLine 2, name: the name \"Drummer\" is a catalogue soil's name.");
        }
        QVERIFY(library.soils().empty());
        QCOMPARE(bytesOf(path), heading + "Drummer,,1,.05,6,\r\n");
        QCOMPARE(
            std::distance(fs::directory_iterator(m_folder.path().toStdString()), fs::directory_iterator()),
            1);
    }
};

QTEST_APPLESS_MAIN(TestUserSoils)
#include "test_user_soils.moc"
