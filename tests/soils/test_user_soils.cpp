// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's soil library: every refusal naming its field (and line), the file read and
// written as typed, each change saved whole or not at all, imports all or nothing, and an
// unreadable library kept aside under a dated name that never overwrites another.
#include "common/atomic_file.h"
#include "common/csv.h"
#include "common/file_lock.h"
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
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

// The catalogue is loaded on the first call, and that one const object is handed to every test. No
// test can alter what the next one checks names against, and the reference stays valid for as long
// as the tests run.
const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

// QUARNEL_TEST_DATA_DIR has to be a string from the build. The path does not depend on the folder
// the tests are started in.
std::string dataFile(const char* name)
{
    return std::string(QUARNEL_TEST_DATA_DIR) + "/soils/" + name;
}

// Read in binary, so that "\r\n" and a byte order mark are compared as they stand in the file. A
// file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, in binary so that line ends are not translated. The stream is a
// temporary, so the file is flushed and closed before the next statement reads it. The folder must
// exist already.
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

// Gives an empty list when the action throws nothing, so comparing the result with the expected
// places also fails when a bad soil is accepted. An exception that is not a UserSoilError, such as
// a failed write, passes through to the test.
std::vector<SoilProblem> problemsOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const UserSoilError& error) {
        return error.problems();
    }
    return {};
}

// The defaults make a soil that is accepted under any free name, so a test states just the field
// it is about. The braces follow the column order of the file: name, group, hydCon, drainPor,
// impDepth, note.
UserSoil soil(const std::string& name, const std::string& hydCon = "1.5",
              const std::string& drainPor = "0.05", const std::string& impDepth = "6")
{
    return {name, "2B1", hydCon, drainPor, impDepth, "a note"};
}

const std::string heading = std::string(UserSoilsHeading) + "\r\n";

// 2026-12-22 12:00 UTC.
const auto noonDecember22 = std::chrono::system_clock::from_time_t(1797940800);

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name with "_data"
// supplies rows. The tests share one temporary folder and the process's time zone, and init()
// resets both before each run, so the tests do not depend on their order.
class TestUserSoils : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Only builds the path: nothing is created, so a test can name a file or folder that does not
    // exist yet.
    std::string inFolder(const std::string& name) const
    {
        return m_folder.filePath(name.c_str()).toStdString();
    }

  private slots:
    // QtTest calls this before every test function, and again before each data row of one.
    void init()
    {
        QVERIFY(m_folder.isValid());
        // The folder itself lasts as long as the test object, so files left by the previous run,
        // kept-aside and lock files included, have to go. Otherwise a library would start with old
        // soils, or a kept-aside name would be taken already.
        for (const auto& entry : fs::directory_iterator(m_folder.path().toStdString()))
            fs::remove_all(entry.path());
        // The kept-aside name holds the local date, so the zone is fixed for the expected
        // 2026-12-22 to hold on any machine. It is set again for each run because one test changes
        // it, and tzset() makes the C library take it up.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // The texts are QByteArray columns, not QString, because two rows hold bytes that are not
    // UTF-8 and have to reach the check unchanged.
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
        // Blanks around a name do not make it another name, yet the message quotes the name as it
        // was typed, blanks included.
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
        // The text has the form of a number but no double can hold it, so it gets the message for
        // something that is not a number. The message about being too large is for values that a
        // double holds and a Single does not, such as 1e308 below.
        row("conductivity beyond a double", "A", "1E400", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"1E400\".");
        row("conductivity smaller than any double", "A", "1E-400", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) must be a positive number, not \"1E-400\".");
        // The limit itself is refused: a porosity has to stay below 1, not merely reach it.
        row("porosity of one", "A", "1", "1", "6", "drainPor",
            "The drainable porosity must be a fraction below 1, not \"1\".");
        row("porosity above one", "A", "1", "1.2", "6", "drainPor",
            "The drainable porosity must be a fraction below 1, not \"1.2\".");
        // Zero breaks the rule for positive numbers, so it is told as such and not as a fraction
        // out of range.
        row("porosity zero", "A", "1", ".0", "6", "drainPor",
            "The drainable porosity must be a positive number, not \".0\".");
        row("depth zero", "A", "1", "0.05", "0", "impDepth",
            "The depth to the impermeable layer (ft) must be a positive number, not \"0\".");
        row("depth a word", "A", "1", "0.05", "deep", "impDepth",
            "The depth to the impermeable layer (ft) must be a positive number, not \"deep\".");
        // A value is checked as its box stores it, a Single: floats below 1 are 2^-24 apart,
        // so 0.99999999, within 2^-25 of 1, is stored as 1; the largest Single is about
        // 3.4028235E38; the smallest is 2^-149 (about 1.4E-45), and what is below half of it
        // is stored as 0 - in metric too, where 1E-45 ft/day (stored as 2^-149) is
        // 2^-149 * 0.3048, about 4.3E-46 m/day.
        row("porosity stored as one", "A", "1", "0.99999999", "6", "drainPor",
            "The drainable porosity must be a fraction below 1, not \"0.99999999\", which is stored as 1.");
        row("depth too large for a Single", "A", "1", "0.05", "1e308", "impDepth",
            "The depth to the impermeable layer (ft) \"1e308\" is too large to calculate with.");
        row("depth just beyond a Single", "A", "1", "0.05", "3.5E38", "impDepth",
            "The depth to the impermeable layer (ft) \"3.5E38\" is too large to calculate with.");
        // 1e-46 is below half of 2^-149 (about 7.0E-46), so it rounds to 0 in feet already and the
        // message does not speak of metric units.
        row("conductivity stored as zero", "A", "1e-46", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) \"1e-46\" is too small to calculate with: it is stored as "
            "0.");
        row("conductivity stored as zero in metric", "A", "1e-45", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) \"1e-45\" is too small to calculate with: in metric units "
            "it "
            "is stored as 0.");
        // The name is not quoted here, unlike in the other name messages, since its bytes are not
        // text.
        row("name not UTF-8", "M\xFCller", "1", "0.05", "6", "name", "The name is not UTF-8 text.");
        row("value not UTF-8", "A", "1\xFF", "0.05", "6", "hydCon",
            "The hydraulic conductivity (ft/day) is not UTF-8 text.");
    }

    // Each bad soil goes through three routes that have to agree on the field: the check alone, a
    // row of a file, and a change to a library.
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
        // Every row breaks one rule and has to give one problem, not a chain of them. A failed
        // QCOMPARE also leaves the test here, so problems[0] is read only when it exists.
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
        // With bytes that are not UTF-8 the file is refused as text before its fields are looked
        // at, so the problem has a line but no field.
        if (isValidUtf8(row)) {
            QCOMPARE(places(inFile), QString("3:%1").arg(field));
            QVERIFY(inFile[0].text().starts_with("Line 3, " + field.toStdString() + ": the "));
        } else {
            // Such a file is not CSV text at all.
            QCOMPARE(places(inFile), QString("3:"));
        }

        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        // A soil in the library gives edit() something to replace, and makes the file exist so
        // that its bytes can be compared before and after.
        library.add(soil("Kept"));
        const std::string before = bytesOf(library.path());
        // A soil that is added or edited has no line in a file, hence the 0.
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
        // The number at the start is read and the rest ignored: "8ft" counts as 8, as the metric
        // texts tested further down confirm.
        QTest::newRow("unit after the number")
            << QByteArray("2ft/day") << QByteArray("0.05") << QByteArray("8ft");
        QTest::newRow("blanks around") << QByteArray(" 2.25 ") << QByteArray(" .031") << QByteArray("6 ");
        // "&H" introduces a hexadecimal number, so "&H10" is 16.
        QTest::newRow("hexadecimal") << QByteArray("&H10") << QByteArray("0.05") << QByteArray("6");
        // 0.9999999 is 1E-7 below 1, about 1.7 steps of 2^-24, so it is stored two steps below 1
        // and stays a fraction.
        QTest::newRow("porosity just below one")
            << QByteArray("1") << QByteArray("0.9999999") << QByteArray("6");
        QTest::newRow("exponents") << QByteArray("1E-3") << QByteArray("5E-2") << QByteArray("1.2E1");
        // 0.99999997 is below 1 - 2^-25 (0.9999999702), so a Single holds 1 - 2^-24; 3E-45 ft/day
        // is 2 * 2^-149, and in metric 2 * 2^-149 * 0.3048 (about 8.5E-46) is above half of
        // 2^-149, so a metric box holds 2^-149; 3.4E38 ft is below the largest Single.
        QTest::newRow("the porosity a Single holds nearest below one")
            << QByteArray("1") << QByteArray("0.99999997") << QByteArray("6");
        QTest::newRow("a conductivity a metric box still holds")
            << QByteArray("3e-45") << QByteArray("0.05") << QByteArray("6");
        QTest::newRow("a depth near the largest Single")
            << QByteArray("1") << QByteArray("0.05") << QByteArray("3.4E38");
    }

    // No problem at all may be found, so the soil's name has to be one that the catalogue does not
    // have.
    void acceptsValuesAsReadNumberReadsThem()
    {
        QFETCH(QByteArray, hydCon);
        QFETCH(QByteArray, drainPor);
        QFETCH(QByteArray, impDepth);
        const UserSoil typed =
            soil("Field 7", hydCon.toStdString(), drainPor.toStdString(), impDepth.toStdString());
        QCOMPARE(places(userSoilProblems(typed, catalogue())), QString());
    }

    // A name means one soil however it is capitalised or its accents are encoded (NFC, NFD),
    // and a name that only looks like another is refused too, naming the soil it looks like.
    void namesThatMeanOrLookLikeAnotherAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* title, const char* name, const char* message) {
            QTest::newRow(title) << QByteArray(name) << QString::fromUtf8(message);
        };
        // The message adds "as ..." when the soil already there is spelled differently, so that
        // the user can find it in the list.
        row("in other capitals", "north", "The name \"north\" is already one of My Soils, as \"North\".");
        row("NFD of an NFC name", "Cafe\u0301 field",
            "The name \"Cafe\u0301 field\" is already one of My Soils, as \"Caf\u00e9 field\".");
        // Two rules are broken at once, the mix of alphabets within a word and the likeness to an
        // existing name. Both are told, one to a line.
        row("a Greek capital omicron", "N\u039fRTH",
            "The name \"N\u039fRTH\" mixes Latin and Greek letters in one word: U+039F (GREEK CAPITAL LETTER "
            "OMICRON).\nThe name \"N\u039fRTH\" looks the same as \"North\", one of My Soils.");
        row("two blanks", "Caf\u00e9  field",
            "The name \"Caf\u00e9  field\" looks the same as \"Caf\u00e9 field\", one of My Soils.");
        row("a catalogue name in capitals", "DRUMMER",
            "The name \"DRUMMER\" is a catalogue soil's name, as \"Drummer\".");
        row("a catalogue name with a Cyrillic e", "Drumm\u0435r",
            "The name \"Drumm\u0435r\" mixes Latin and Cyrillic letters in one word: U+0435 (CYRILLIC SMALL "
            "LETTER IE).\nThe name \"Drumm\u0435r\" looks the same as the catalogue soil \"Drummer\".");
        // The word is Cyrillic throughout, so there is no mix of alphabets to report. Only the
        // comparison of how names look catches it.
        row("a catalogue name written in Cyrillic", "\u0421\u0430\u0440\u0435",
            "The name \"\u0421\u0430\u0440\u0435\" looks the same as the catalogue soil \"Cape\".");
        row("a zero width space", "Drummer\u200b",
            "The name \"Drummer\\u{200B}\" holds U+200B (ZERO WIDTH SPACE), a format character.");
        row("a byte order mark", "\ufeffDrummer",
            "The name \"\\u{FEFF}Drummer\" holds U+FEFF (ZERO WIDTH NO-BREAK SPACE), a format character.");
        // A no-break space and an ideographic space count as blanks, so nothing is left of this
        // name once it is trimmed.
        row("only blanks of Unicode", "\u00a0\u3000", "The name is empty.");
    }

    // The library holds "North" and "Café field" (in NFC), which the rows refer to. Each refused
    // name has to leave the saved file byte for byte as it was.
    void namesThatMeanOrLookLikeAnotherAreRefused()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, message);
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("North"));
        library.add(soil("Caf\u00e9 field"));
        const std::string before = bytesOf(library.path());
        try {
            library.add(soil(name.toStdString()));
            // QFAIL records the failure and leaves the test, so a soil that is wrongly accepted
            // does not pass for want of an exception.
            QFAIL("the soil was added");
        } catch (const UserSoilError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(bytesOf(library.path()), before);
        // find() distinguishes capitals, although add() refuses "north" as a repeat of "North".
        QVERIFY(library.find("north") == nullptr);
        QVERIFY(sameSoilName("Caf\u00e9", " cafe\u0301 "));
        // A lookalike is not the same name. It is refused by the separate check on how names look,
        // so sameSoilName() has to stay false here.
        QVERIFY(!sameSoilName("Drummer", "Drumm\u0435r"));
    }

    // A soil may be renamed to another form of its own name; the file's rows are checked alike,
    // each against the rows above it, however far apart.
    void oneSoilUnderTwoFormsIsRefusedInAFileToo()
    {
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        library.add(soil("North"));
        // The soil being edited does not count as a repeat of itself, or a change of capitals
        // alone would be refused.
        library.edit("North", soil("NORTH"));
        QCOMPARE(library.soils()[0].name, std::string("NORTH"));

        std::string text = heading;
        for (int k = 0; k < 20000; ++k)
            text += "Field " + std::to_string(k) + ",,1,0.05,6,\r\n";
        text += "FIELD 7,,1,0.05,6,\r\nfield 19999,,1,0.05,6,\r\nField\u00a0123,,1,0.05,6,\r\n";
        const std::vector<SoilProblem> problems = problemsOf([&] { readUserSoilsCsv(text, catalogue()); });
        // The 20000 rows above give no problem, and a repeated row does not stop the reading of
        // those after it.
        QCOMPARE(places(problems), QString("20002:name 20003:name 20004:name"));
        QCOMPARE(problems[0].text(),
                 std::string("Line 20002, name: the name \"FIELD 7\" is also on line 9, as "
                             "\"Field 7\"."));
        QCOMPARE(problems[2].text(),
                 std::string("Line 20004, name: the name \"Field\u00a0123\" looks the same as "
                             "\"Field 123\" on line 125."));
    }

    void listsEveryProblemOfOneSoil()
    {
        // Four fields are wrong at once, and all have to be reported in column order. An empty
        // group and an empty note are allowed. The 7 passed below is the line that the problems
        // are to carry.
        const UserSoil typed{"", "", "x", "2", "-3", ""};
        QCOMPARE(places(userSoilProblems(typed, catalogue(), 7)),
                 QString("7:name 7:hydCon 7:drainPor 7:impDepth"));
    }

    void givesTheSoilBoxesTheTextsAsTyped()
    {
        const UserSoil typed{"Field", "", " 2.25 ", ".031", "8ft", ""};
        // The five texts are depth, conductivity, porosity, depth, conductivity: two of the values
        // fill two boxes each. In feet they are copied as typed, with their blanks and units.
        const std::array<std::string, 5> expected{"8ft", " 2.25 ", ".031", "8ft", " 2.25 "};
        QCOMPARE(userSoilBoxes(typed), expected);
    }

    // 8 ft is 2.4384 m and 2.25 ft/day .6858 m/day; the porosity stays as typed.
    void givesTheSoilBoxesMetricTexts()
    {
        const UserSoil typed{"Field", "", " 2.25 ", ".031", "8ft", ""};
        // Both values are multiplied by 0.3048: 8 * 0.3048 = 2.4384 and 2.25 * 0.3048 = 0.6858. A
        // converted text starts with a blank and has no zero before the point, while the porosity
        // has no unit and is copied.
        const std::array<std::string, 5> expected{" 2.4384", " .6858", ".031", " 2.4384", " .6858"};
        QCOMPARE(userSoilBoxes(typed, UnitSystem::Metric), expected);
    }

    void readsAFileAsTyped()
    {
        const std::vector<UserSoil> soils = readUserSoilsCsv(bytesOf(dataFile("good.csv")), catalogue());
        // Nothing is trimmed or normalised on reading: the blanks in "  2.25 ", the unit in "8ft"
        // and the line break within a quoted note all come back. That break makes the third soil
        // take two lines of the file, which shifts the line of the fourth.
        const std::vector<UserSoil> expected{
            {"North field", "2B1", "1.5", "0.06", "6.5", "Measured in 2025"},
            {"Low ground, east", "", "0.8", ".04", "5", "Wet in spring; \"perched\" water"},
            {"M\xC3\xBCller's clay", "4A2", "  2.25 ", "0.031", "8ft", "Two lines:\r\nsecond line"},
            {"Adrian muck (mine)", "1A1", "&H10", "0.08", "6.5", ""},
        };
        QCOMPARE(soils, expected);
    }

    // Reading goes on after a bad row, so that the user can mend the whole file in one go.
    void listsEveryBadRowOfAFile()
    {
        const std::vector<SoilProblem> problems =
            problemsOf([] { readUserSoilsCsv(bytesOf(dataFile("bad_rows.csv")), catalogue()); });
        QCOMPARE(places(problems),
                 QString("3:name 4:name 5:hydCon 5:drainPor 5:impDepth 8:name 9: 10:hydCon 10:name"));
        // "Good one " with a blank at its end repeats "Good one". Here too the message quotes the
        // text as the row has it.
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
        // Without the heading, the first row is refused and not taken for a soil, nor skipped as
        // if it were a heading.
        QTest::newRow("no heading") << QByteArray("North,,1,0.05,6,\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading in another order")
            << QByteArray("name,group,drainPor,hydCon,impDepth,note\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading in capitals")
            << QByteArray("Name,Group,HydCon,DrainPor,ImpDepth,Note\r\n") << wrongHeading.arg(1);
        QTest::newRow("heading with a blank")
            << QByteArray("name, group,hydCon,drainPor,impDepth,note\n") << wrongHeading.arg(1);
        QTest::newRow("heading after a blank line")
            << QByteArray("\nname,group,hydCon,drainPor\n") << wrongHeading.arg(2);
        // The line named is the one where the quote opens. The open field swallows the rest of the
        // file, so the place where the text ends would not help the user.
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
        // A file refused as a whole gives a single problem: its rows are not judged as well.
        QCOMPARE(problems.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(problems[0].text()), problem);
    }

    void acceptsAHeadingAloneWithEitherLineEnd()
    {
        // The last line needs no line end, and a heading without soils is a valid, empty list.
        QVERIFY(readUserSoilsCsv("name,group,hydCon,drainPor,impDepth,note", catalogue()).empty());
        // A byte order mark, which some programs put before UTF-8 text, is skipped at the start of
        // a file. Inside a soil's name the same character is refused.
        QVERIFY(
            readUserSoilsCsv("\xEF\xBB\xBFname,group,hydCon,drainPor,impDepth,note\n", catalogue()).empty());
        // The blank line at the end is not a row with too few fields.
        QCOMPARE(
            readUserSoilsCsv("name,group,hydCon,drainPor,impDepth,note\nA,,1,.05,6,\n\n", catalogue()).size(),
            std::size_t(1));
    }

    void savesEveryChangeAndReadsItBack()
    {
        // Neither of the two folders exists yet, so the first change has to create them.
        const std::string path = inFolder("data/Quarnel/my_soils.csv");
        UserSoilLibrary library(path, catalogue());
        // A library without a file is the normal first start: there is no message, and no file is
        // written until something is changed.
        QCOMPARE(library.load(noonDecember22).message, std::string());
        QVERIFY(library.soils().empty());
        QVERIFY(!fs::exists(path));

        // Commas, quotes, blanks and both kinds of line break in one soil, so that the file must
        // quote and double what it holds for the soil to come back unchanged.
        const UserSoil awkward{"Low ground, \"east\"",       "", " 2.25 ", ".031", "8ft",
                               "line one\r\nline two\nthree"};
        library.add(soil("North"));
        library.add(awkward);
        library.add(soil("South", "&H10"));
        // The file holds what userSoilsCsv() makes of the list, with nothing added, so the later
        // tests can compare bytes.
        QCOMPARE(bytesOf(path), userSoilsCsv(library.soils()));
        QVERIFY(bytesOf(path).starts_with(heading));

        library.edit("North", soil("North field", "0.5", "0.9", "7"));
        library.remove("South");
        // The edited soil stays first and the awkward one moves up after it: order is part of what
        // is saved.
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
        // " B " is the same name as "B", so the soil may take it, and it is stored with the blanks
        // as typed.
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
        // A change looks up its soil by the capitals given, so "north" does not reach "North" even
        // though it could not be added beside it.
        QTest::newRow("edit a soil it does not have") << 3 << "There is no soil named \"north\" in My Soils.";
        QTest::newRow("remove a soil it does not have")
            << 4 << "There is no soil named \"West\" in My Soils.";
        QTest::newRow("add a catalogue soil") << 5 << "The name \"Drummer\" is a catalogue soil's name.";
    }

    // Each refused change has to leave both the list in memory and the bytes of the file as they
    // were.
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
            // Ten bytes of room are not enough for either change. The added row is longer than
            // that, and the edited name has 24 characters plus the quotes its comma calls for, 26
            // bytes in place of 5. The block ends the limit before the later writes.
            const testsupport::FileSizeLimit limit(file.size() + 10);
            QVERIFY_THROWS_EXCEPTION(FileError, library.add(soil("A soil with a long name")));
            QVERIFY_THROWS_EXCEPTION(FileError, library.edit("North", soil("North, renamed at length")));
        }
        // The list changes only once the file is saved. If it changed first, the window would show
        // a soil that is gone at the next start.
        QCOMPARE(library.soils(), std::vector<UserSoil>{soil("North")});
        QCOMPARE(bytesOf(library.path()), file);

        // A plain file stands where the library's folder should be, so the folder cannot be
        // created and the very first save fails.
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
            // The clash with the library, 11:name, is listed along with the file's own errors, so
            // the user need not mend the file twice.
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

        // The number returned is that of the soils added, and they go after those already there,
        // in the order of the file.
        QCOMPARE(library.importFile(dataFile("good.csv")), std::size_t(4));
        QCOMPARE(library.soils().size(), std::size_t(5));
        QCOMPARE(library.soils()[1].name, std::string("North field"));
        // A second import of the same file repeats every name.
        QCOMPARE(places(problemsOf([&] { library.importFile(dataFile("good.csv")); })),
                 QString("2:name 3:name 4:name 6:name"));
        // One repeated name is enough to refuse the whole file, so no soil of the second import is
        // left behind.
        QCOMPARE(library.soils().size(), std::size_t(5));
        // A file that cannot be read is a FileError, whereas one that is read and found wrong is a
        // UserSoilError. Callers can tell the two apart by type.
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
        // An export has the same form as the library's own file, which is why another library can
        // import it without conversion.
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
        // A leading "=", "+", "-", "@", tab or apostrophe is put in name, group or note, next to
        // values that are plain numbers such as "+1.5" and the note "-1".
        const std::vector<UserSoil> soils{
            {"=HYPERLINK(\"http://x.example\",\"x\")", "+2B1", "+1.5", "0.05", "6", "@home"},
            {"'=HYPERLINK(\"http://x.example\",\"x\")", "-", " 2 ", ".04", "6 ft", "\tindented"},
            {"-North", "", "0.8", "0.04", "6.5", "-1"}};
        // Marking adds one apostrophe and reading takes one away. A name that has its own is
        // therefore written with two, or the reader would strip the user's. The group "-" and the
        // name "-North" are marked, while the note "-1" is not, being a number.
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
        // The soil is found by the name as typed: the mark exists in the file and not in memory.
        QVERIFY(reopened.find("=HYPERLINK(\"http://x.example\",\"x\")"));
    }

    // Each reason is only looked for within the message, so it may be a part of it, as in the
    // heading row.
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
        // Empty bytes stand for this case: the test then puts a folder where the file was. The
        // reason is the system's own text.
        QTest::newRow("a folder in its place") << QByteArray() << "Is a directory.";
    }

    void keepsAnUnreadableLibraryAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const std::string path = inFolder("my_soils.csv");
        UserSoilLibrary library(path, catalogue());
        // A soil is in memory before the file goes bad, so the test also shows that load() empties
        // the list and does not keep the old one.
        library.add(soil("Earlier"));
        if (bytes.isEmpty()) {
            fs::remove(path);
            fs::create_directory(path);
        } else {
            write(path, bytes.toStdString());
        }
        const LibraryOpening opening = library.load(noonDecember22);
        const std::string kept = path + ".damaged-2026-12-22";
        // The caller learns the new path from keptAsidePath and the reason from message, and the
        // file is moved, not copied: its old path is free afterwards.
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
        // Neither "Earlier" nor anything from the damaged file finds its way into the new one.
        QCOMPARE(bytesOf(path), userSoilsCsv({soil("North")}));
    }

    void neverOverwritesAFileKeptAside()
    {
        const std::string path = inFolder("my_soils.csv");
        const std::string stem = path + ".damaged-2026-12-22";
        UserSoilLibrary library(path, catalogue());
        // All four loads happen on the same date, so the plain name serves once and the next ones
        // get "-1", "-2" and "-3".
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
        // In a POSIX TZ value the sign counts west of Greenwich, so "EAST-14" is 14 hours ahead of
        // UTC. Noon UTC on the 22nd is then 02:00 on the 23rd, and the name takes the later date.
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
        // Growing the file fills it with zero bytes, which gives the size of one byte over the
        // limit without writing it all out.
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
        // load() takes a file of no bytes for an empty library, although readUserSoilsCsv()
        // refuses an empty text for want of a heading. There is nothing in it to keep aside.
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
        // Unlike load(), loadExisting() treats a missing file as an error, since the caller named
        // a library that should be there.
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
        // The library file is the only entry in the folder: neither a kept-aside file nor a lock
        // file has been left beside someone else's library.
        QCOMPARE(
            std::distance(fs::directory_iterator(m_folder.path().toStdString()), fs::directory_iterator()),
            1);
    }

    // Two libraries on one file, as two windows have: each change is made to the file as it
    // is then, so neither undoes the other's.
    void twoLibrariesOnOneFileKeepEachOthersChanges()
    {
        const std::string path = inFolder("data/my_soils.csv");
        UserSoilLibrary first(path, catalogue());
        UserSoilLibrary second(path, catalogue());
        first.load(noonDecember22);
        second.load(noonDecember22);
        first.add(soil("From the first"));
        // At this point the second library's own list is still empty. The first soil survives
        // because add() reads the file again before it writes.
        second.add(soil("From the second"));
        first.add(soil("First again"));
        const std::vector<UserSoil> all{soil("From the first"), soil("From the second"), soil("First again")};
        QCOMPARE(first.soils(), all);
        QCOMPARE(bytesOf(path), userSoilsCsv(all));
        // The second has not seen "First again", and still refuses it, and edits what it has
        // not seen.
        QCOMPARE(places(problemsOf([&] { second.add(soil("first AGAIN")); })), QString("0:name"));
        // Edits a soil that this library never loaded, again because the change is made to the
        // file as it stands.
        second.edit("First again", soil("First, edited"));
        // The remove has to keep the other library's edit: writing back the first library's own
        // list would restore "First again".
        first.remove("From the second");
        const std::vector<UserSoil> left{soil("From the first"), soil("First, edited")};
        QCOMPARE(first.soils(), left);
        UserSoilLibrary reopened(path, catalogue());
        reopened.loadExisting();
        QCOMPARE(reopened.soils(), left);
    }

    // Processes adding at once, each under the lock, and one reading meanwhile: every soil is
    // kept and every read finds a whole library.
    void processesAddingAtOnceKeepEverySoil()
    {
        const std::string path = inFolder("my_soils.csv");
        constexpr int writers = 4;
        constexpr int adds = 25;
        // The pipe is a starting gate: the children wait to read from it and are let go together
        // when its last write end is closed.
        int start[2];
        QCOMPARE(pipe(start), 0);
        std::vector<pid_t> children;
        // One child more than there are writers: the last, numbered writers, is the reader.
        for (int child = 0; child <= writers; ++child) {
            const pid_t pid = fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                // The child drops its own copy of the write end. While any copy is open, the read
                // below waits, so a child that kept one would wait for itself.
                close(start[1]);
                // No byte is ever sent. The read returns when the parent closes the write end, and
                // go keeps its value.
                char go = 0;
                (void)read(start[0], &go, 1);
                int status = 0;
                try {
                    UserSoilLibrary library(path, catalogue());
                    for (int k = 0; k < adds; ++k) {
                        if (child == writers) {
                            // Before the first add there is no file, and loadExisting() would
                            // throw for that. Once the file is there, a read that finds half a
                            // library throws and fails the child.
                            if (fs::exists(path))
                                library.loadExisting();
                        } else {
                            library.add(soil("Soil " + std::to_string(child) + "-" + std::to_string(k)));
                        }
                    }
                } catch (const std::exception&) {
                    status = 1;
                }
                // Leaves without running destructors or exit handlers. The child has a copy of the
                // test object, and destroying its temporary folder would delete the files under
                // the other processes.
                _exit(status);
            }
            children.push_back(pid);
        }
        close(start[0]);
        // Closed only after the last fork, so that every child is there when the gate opens.
        close(start[1]);
        for (const pid_t pid : children) {
            int status = -1;
            QCOMPARE(waitpid(pid, &status, 0), pid);
            // A child that ended by a signal fails as well as one that caught an exception and
            // ended with status 1.
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        UserSoilLibrary library(path, catalogue());
        library.loadExisting();
        // 4 writers of 25 soils make 100. An add that worked from an outdated copy of the file
        // would lose rows and leave fewer.
        QCOMPARE(library.soils().size(), std::size_t(writers * adds));
        for (int child = 0; child < writers; ++child)
            for (int k = 0; k < adds; ++k)
                QVERIFY(library.find("Soil " + std::to_string(child) + "-" + std::to_string(k)));
    }

    void aChangeWaitsForAnotherProgramsLock()
    {
        const std::string path = inFolder("my_soils.csv");
        UserSoilLibrary library(path, catalogue());
        library.add(soil("North"));
        const std::string before = bytesOf(path);
        // Short, so that the test does not wait long for the refusals below. The value also
        // appears in the message.
        library.setLockWait(std::chrono::milliseconds(100));
        {
            // The lock is on a file of its own, the library's path with ".lock" added, not on the
            // library file. Held by this process, it still keeps the library out, so it can stand
            // in for another program.
            const FileLock held(lockFileOf(path), FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
            try {
                library.add(soil("South"));
                QFAIL("a change was made under another's lock");
            } catch (const FileError& error) {
                QCOMPARE(std::string(error.what()),
                         "cannot lock \"" + path + ".lock\": another program held it for longer than 100 ms");
            }
            // Reading needs the lock too, and throws when it cannot have it.
            QVERIFY_THROWS_EXCEPTION(FileError, library.loadExisting());
            // reload() puts the same reason in its message and does not throw.
            QVERIFY(library.reload().message.find("another program held it") != std::string::npos);
        }
        QCOMPARE(bytesOf(path), before);

        library.setLockWait(std::chrono::milliseconds(10000));
        // A shared lock is enough to hold up a change, which must not happen while someone is
        // reading. It is held by a pointer so that the thread below can release it at a chosen
        // moment.
        auto held = std::make_unique<FileLock>(lockFileOf(path), FileLock::Mode::Shared,
                                               std::chrono::milliseconds(0));
        // The lock goes after 200 ms, well within the 10 seconds now allowed, so add() has to wait
        // and then succeed.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            held.reset();
        });
        library.add(soil("South"));
        // The thread uses held by reference, so it has to be finished before held goes out of
        // scope.
        release.join();
        QCOMPARE(library.soils().size(), std::size_t(2));
    }

    // The window reads the file again when it changes: another library's change is taken, its
    // own is no change, a damaged file is told once and then refuses every change.
    void reloadFollowsTheFile()
    {
        const std::string path = inFolder("my_soils.csv");
        UserSoilLibrary window(path, catalogue());
        UserSoilLibrary other(path, catalogue());
        window.load(noonDecember22);
        // There is still no file, as at load(), so nothing has changed.
        QCOMPARE(window.reload().changed, false);
        other.add(soil("North"));
        LibraryReloading reloading = window.reload();
        QVERIFY(reloading.changed);
        QCOMPARE(reloading.message, std::string());
        QCOMPARE(window.soils(), other.soils());
        QCOMPARE(window.reload().changed, false);
        window.add(soil("South"));
        // The window's own save is not reported as a change, or each edit would make it refresh
        // its list once more.
        QCOMPARE(window.reload().changed, false);

        const std::string damaged = heading + "North,,abc,0.05,6,\r\n";
        write(path, damaged);
        reloading = window.reload();
        QVERIFY(!reloading.changed);
        QCOMPARE(reloading.message,
                 "My Soils was changed in \"" + path +
                     "\" and cannot be read:\nLine 2, hydCon: the hydraulic conductivity "
                     "(ft/day) must be a positive number, not \"abc\".\nThe list stays as it "
                     "was, and My Soils is not changed until the file can be read.");
        // The last good list stays on view, so a file damaged by another program does not empty
        // the window.
        QCOMPARE(window.soils(), (std::vector<UserSoil>{soil("North"), soil("South")}));
        // The same damage is not told again. Otherwise each further reload would bring the message
        // back.
        QCOMPARE(window.reload().message, std::string());
        try {
            // Here a damaged file refuses the change and is left alone. It is moved aside by
            // load(), not by a change or a reload.
            window.add(soil("West"));
            QFAIL("a damaged file was changed");
        } catch (const UserSoilError& error) {
            QVERIFY2(std::string(error.what())
                         .starts_with("My Soils cannot be changed: \"" + path +
                                      "\" was changed and cannot be read:\nLine 2, hydCon"),
                     error.what());
        }
        QCOMPARE(bytesOf(path), damaged);

        // A file that has disappeared counts as a change to an empty list, not as damage.
        fs::remove(path);
        QVERIFY(window.reload().changed);
        QVERIFY(window.soils().empty());
    }

    // A damaged file that cannot be moved aside, its name too long for the ".damaged-DATE"
    // suffix (255 bytes at most): nothing is ever saved over it.
    void aDamagedFileThatCannotBeMovedIsNeverOverwritten()
    {
        // 236 letters and ".csv" make 240 bytes, which is a valid name, and 245 with ".lock" still
        // is. ".damaged-2026-12-22" adds 19 and gives 259, over the limit of 255, so only the move
        // aside fails.
        const std::string path = inFolder(std::string(236, 'm') + ".csv");
        const std::string damaged = heading + "North,,abc,0.05,6,\r\n";
        write(path, damaged);
        UserSoilLibrary library(path, catalogue());
        const LibraryOpening opening = library.load(noonDecember22);
        // An empty path tells the caller that nothing was moved. The file is still in its old
        // place.
        QCOMPARE(opening.keptAsidePath, std::string());
        QVERIFY2(
            opening.message.ends_with("\nThe file could not be moved aside (File name too long), so My Soils "
                                      "starts empty and will not be saved over it."),
            opening.message.c_str());
        // Every way of changing the library is tried. Editing or removing "North" also has to fail
        // for the file's sake, not because the empty list lacks that soil, so this check comes
        // before the lookup.
        const std::vector<std::function<void()>> changes{
            [&] { library.add(soil("South")); },
            [&] { library.edit("North", soil("South")); },
            [&] { library.remove("North"); },
            [&] { library.importCsv(heading + "South,,1,0.05,6,\r\n"); },
            [&] { library.importFile(dataFile("good.csv")); },
        };
        for (const auto& change : changes) {
            try {
                change();
                QFAIL("a change was saved over the damaged file");
            } catch (const FileError& error) {
                QVERIFY2(std::string(error.what()).find("could not be moved aside") != std::string::npos,
                         error.what());
            }
            QCOMPARE(bytesOf(path), damaged);
            QVERIFY(library.soils().empty());
        }
    }

    void refusesAFileOverTheLimitNamingIt()
    {
        const std::string path = inFolder("large.csv");
        write(path, heading);
        fs::resize_file(path, MaxUserSoilsFileBytes + 1);
        const std::string reason =
            "larger than 16777216 bytes (16 MiB), the largest soil file the program reads";
        UserSoilLibrary library(inFolder("my_soils.csv"), catalogue());
        try {
            library.importFile(path);
            QFAIL("a file over the limit was imported");
        } catch (const FileError& error) {
            // reason() is the cause alone, and what() puts the action and the path before it.
            QCOMPARE(error.reason(), reason);
            QCOMPARE(std::string(error.what()), "cannot read \"" + path + "\": " + reason);
        }
        UserSoilLibrary named(path, catalogue());
        QVERIFY_THROWS_EXCEPTION(FileError, named.loadExisting());
        QCOMPARE(fs::file_size(path), MaxUserSoilsFileBytes + 1);
        // Exactly the limit is read.
        fs::resize_file(path, MaxUserSoilsFileBytes);
        // The type of the exception shows which step refused the file. At the limit it is read,
        // and the zero bytes after the heading are then found not to be soils, which is a
        // UserSoilError. One byte more was a FileError, before any check of its content.
        QVERIFY_THROWS_EXCEPTION(UserSoilError, named.loadExisting());
    }
};

// Makes a main() that runs the tests without an application object. The class with Q_OBJECT is
// declared in a .cpp file, so the output of moc has to be included after it for the slots to be
// known.
QTEST_APPLESS_MAIN(TestUserSoils)
#include "test_user_soils.moc"
