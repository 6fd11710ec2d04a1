// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// My Soils' optional conductivity below the drains: the column hydConBelow, read where a
// file has it and written only where a soil has one, and checked as the conductivity is.
#include "soils/catalogue.h"
#include "soils/user_soils.h"

#include <QtTest>

using namespace quarnel;

namespace {

// The soil data is loaded on the first call and shared by all later ones. The reference stays
// valid until the program ends.
const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

// Gives the text of the UserSoilError that reading raises, or an empty string when the file is
// accepted. Any other exception passes through and fails the test.
QString problemsOf(const std::string& text)
{
    try {
        readUserSoilsCsv(text, catalogue());
    } catch (const UserSoilError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

// Reading, writing and refusing are tested against the same catalogue. An empty hydConBelow stands
// for a soil without a value, whether its cell is empty or the file lacks the column.
class TestSoilsBelow : public QObject {
    Q_OBJECT

  private slots:
    void readsTheColumnWhereAFileHasIt()
    {
        const std::vector<UserSoil> soils =
            readUserSoilsCsv("name,group,hydCon,drainPor,impDepth,note,hydConBelow\r\n"
                             "Wet corner,,1.5,0.06,8,clay below,0.5\r\n"
                             "Plain field,2B1,1.2,0.05,6.5,,\r\n",
                             catalogue());
        QCOMPARE(soils.size(), std::size_t(2));
        // The initialiser follows the order of the columns, with hydConBelow last. Values are kept
        // as the text of the file, so "0.5" is compared as a string.
        QVERIFY(soils[0] == (UserSoil{"Wet corner", "", "1.5", "0.06", "8", "clay below", "0.5"}));
        QCOMPARE(soils[1].hydConBelow, std::string());
        const std::vector<UserSoil> old = readUserSoilsCsv(
            "name,group,hydCon,drainPor,impDepth,note\nPlain field,,1.2,0.05,6.5,\n", catalogue());
        QCOMPARE(old.front().hydConBelow, std::string());
    }

    // The column is written only where a soil has a value for it, so a library of one-layer
    // soils is the file it always was.
    void writesTheColumnOnlyWhereASoilHasIt()
    {
        const UserSoil plain{"Plain field", "2B1", "1.2", "0.05", "6.5", "", ""};
        QCOMPARE(userSoilsCsv({plain}), std::string("name,group,hydCon,drainPor,impDepth,note\r\n"
                                                    "Plain field,2B1,1.2,0.05,6.5,\r\n"));
        const UserSoil wet{"Wet corner", "", "1.5", "0.06", "8", "", "0.5"};
        const std::string both = userSoilsCsv({plain, wet});
        // One soil with a value adds the column for the whole file. Plain field then ends in two
        // commas instead of one, since the reader refuses a row with fewer fields than the
        // heading.
        QCOMPARE(both, std::string("name,group,hydCon,drainPor,impDepth,note,hydConBelow\r\n"
                                   "Plain field,2B1,1.2,0.05,6.5,,\r\n"
                                   "Wet corner,,1.5,0.06,8,,0.5\r\n"));
        QVERIFY(readUserSoilsCsv(both, catalogue()) == (std::vector<UserSoil>{plain, wet}));
    }

    void refusesWhatTheConductivityWouldBeRefused_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << "A field,,1,0.05,6,,0"
                              << "Line 2, hydConBelow: the hydraulic conductivity below the "
                                 "drains (ft/day) must be a positive number, not \"0\".";
        QTest::newRow("negative") << "A field,,1,0.05,6,,-1"
                                  << "hydConBelow: the hydraulic conductivity below the "
                                     "drains (ft/day) must be a positive number, not \"-1\".";
        // A single space is not an empty cell: it is refused as a number, while a truly empty cell
        // means no value.
        QTest::newRow("blank") << "A field,,1,0.05,6,, "
                               << "must be a positive number, not \" \".";
        // 1e39 is above the largest single-precision number, about 3.4e38, though a double can
        // hold it.
        QTest::newRow("too large for a box") << "A field,,1,0.05,6,,1e39"
                                             << "\"1e39\" is too large to calculate with";
        // Five commas make six fields. The missing cell is not taken as an empty one.
        QTest::newRow("a cell missing") << "A field,,1,0.05,6,"
                                        << "Line 2: the row has 6 fields, not the 7 of the heading.";
    }
    void refusesWhatTheConductivityWouldBeRefused()
    {
        QFETCH(QString, rows);
        QFETCH(QString, message);
        const QString problems =
            problemsOf("name,group,hydCon,drainPor,impDepth,note,hydConBelow\n" + rows.toStdString() + "\n");
        QVERIFY2(problems.contains(message), qPrintable(problems));
        // The same rule is checked without a file: "0" gives a problem and an empty value gives
        // none. These two checks do not depend on the row.
        QVERIFY(!userSoilProblems(UserSoil{"A field", "", "1", "0.05", "6", "", "0"}, catalogue()).empty());
        QVERIFY(userSoilProblems(UserSoil{"A field", "", "1", "0.05", "6", "", ""}, catalogue()).empty());
    }
};

QTEST_APPLESS_MAIN(TestSoilsBelow)
#include "test_soils_below.moc"
