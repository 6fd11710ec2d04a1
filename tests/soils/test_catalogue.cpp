// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The soil catalogue checked against the properties its users rely on, so that a
// mistyped row is caught: order, names, numbers, groups and the property sets.
#include "soils/catalogue.h"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace quarnel;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

template <typename Container> QStringList ql(const Container& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << qs(text);
    return list;
}

// Gives the counts as one line of text in group order, for example "4A1 (1), 4A2 (26), 4A3 (1),
// 4A5 (2)" for set s. Comparing such texts instead of maps lets a failed check show both sides in
// full.
QString groupCounts(const std::map<std::string, int>& groups)
{
    QStringList parts;
    for (const auto& [group, count] : groups)
        parts << QString("%1 (%2)").arg(qs(group)).arg(count);
    return parts.join(", ");
}

std::string lower(std::string text)
{
    // std::tolower is defined only for EOF and values that fit an unsigned char, so a char that
    // may be negative is converted first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The 24 combinations of the three properties, with how many soils of which groups
// carry each.
struct PropertySet {
    char set;
    float hydCon;
    float drainPor;
    float impDepth;
    // Equals the sum of the counts in groups, for example 18 + 29 + 1 = 48 for set i. Both must
    // change together when a soil moves to another set.
    int soils;
    std::map<std::string, int> groups;
};

// The soil counts of the rows add up to 232, the index of the last catalogue entry, so each soil
// belongs to exactly one row. Some rows differ in a single value: c and f share porosity and
// depth, as do v and w, and only the conductivity tells them apart.
const std::vector<PropertySet> propertySets = {
    {'a', 8.346457f, 0.0811f, 6.56168f, 8, {{"1A1", 8}}},
    {'b', 4.086614f, 0.153f, 6.56168f, 7, {{"1A2", 5}, {"1B1", 2}}},
    {'c', 1.570866f, 0.076f, 4.986876f, 26, {{"2A1", 12}, {"2A2", 11}, {"2A3", 3}}},
    {'d', 1.091339f, 0.09109f, 4.986876f, 5, {{"2A1", 3}, {"2A2", 2}}},
    {'e', 1.444488f, 0.0472f, 4.986876f, 2, {{"2A1", 2}}},
    {'f', 3.152f, 0.076f, 4.986876f, 1, {{"2A1", 1}}},
    {'g', 0.864567f, 0.063f, 4.986876f, 1, {{"2A1", 1}}},
    {'h', 1.211024f, 0.127f, 6.003937f, 12, {{"2A4", 12}}},
    {'i', 1.228346f, 0.105f, 4.986876f, 48, {{"2B1", 18}, {"2B2", 29}, {"2C1", 1}}},
    {'j', 2.368898f, 0.0591f, 5.347769f, 3, {{"2B2", 3}}},
    {'k', 2.018504f, 0.125f, 4.986876f, 3, {{"2B2", 3}}},
    {'l', 6.096063f, 0.1206f, 4.986876f, 10, {{"2B3", 10}}},
    {'m', 1.784646f, 0.03473f, 5.347769f, 11, {{"3A1", 10}, {"3A2", 1}}},
    {'n', 2.38189f, 0.03663f, 5.413386f, 1, {{"3A1", 1}}},
    {'o', 0.892126f, 0.065f, 6.003937f, 1, {{"3A1", 1}}},
    {'p', 4.727165f, 0.04f, 4.986876f, 3, {{"3A3", 3}}},
    {'q', 0.5409449f, 0.0263f, 5.085302f, 11, {{"3B1", 8}, {"3B3", 3}}},
    {'r', 0.3866142f, 0.055f, 4.986876f, 9, {{"3B2", 9}}},
    {'s', 0.3228346f, 0.051f, 6.692914f, 30, {{"4A1", 1}, {"4A2", 26}, {"4A3", 1}, {"4A5", 2}}},
    {'t', 1.14252f, 0.0453f, 5.085302f, 9, {{"4A1", 9}}},
    {'u', 0.02952756f, 0.0484f, 5.577428f, 9, {{"4A4", 9}}},
    {'v', 0.7476378f, 0.0473f, 4.986876f, 15, {{"4B1", 14}, {"4B3", 1}}},
    {'w', 0.1236221f, 0.0473f, 4.986876f, 1, {{"4B1", 1}}},
    {'x', 0.1019685f, 0.052f, 4.986876f, 6, {{"4B2", 6}}},
};

// The letter must be one from the table, because the search result is dereferenced directly. Its
// caller takes the letter from data rows built from this same table. The reference stays valid for
// the whole run, as the table is a constant at namespace scope.
const PropertySet& propertySet(char set)
{
    return *std::find_if(propertySets.begin(), propertySets.end(),
                         [set](const PropertySet& p) { return p.set == set; });
}

// The three values are compared exactly, without a tolerance. This works because both sides are
// singles written as decimal literals, so a catalogue value with one wrong digit matches no set.
bool hasSet(const SoilCatalogue& catalogue, std::size_t i, const PropertySet& set)
{
    return catalogue.SoilHydCon[i] == set.hydCon && catalogue.SoilDrainPor[i] == set.drainPor &&
           catalogue.SoilImpDepth[i] == set.impDepth;
}

// The set letter of soil i, or '?' when its values match no set.
char setOf(const SoilCatalogue& catalogue, std::size_t i)
{
    for (const PropertySet& set : propertySets) {
        if (hasSet(catalogue, i, set))
            return set.set;
    }
    return '?';
}

// Walks the catalogue from index 1 to SoilCount, so the names come back in catalogue order and the
// expected lists in the tests must be written in that order.
std::vector<std::string> namesWhere(const SoilCatalogue& catalogue, auto predicate)
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= SoilCount; ++i) {
        if (predicate(catalogue.SoilName[i]))
            names.push_back(catalogue.SoilName[i]);
    }
    return names;
}

} // namespace

// All tests read one shared catalogue and none of them changes it, so they can run singly or in
// any order. The test that needs other contents fills a catalogue of its own.
class TestSoilCatalogue : public QObject {
    Q_OBJECT

  private:
    SoilCatalogue catalogue;

  private slots:
    // Qt Test runs this slot once before the others, which all rely on the loaded catalogue.
    void initTestCase() { LoadSoilData(catalogue); }

    void namesAreUniqueAndAscendingWithAndWithoutCase()
    {
        // Starts at 2 because each name is compared with the one before it. The strict comparison
        // of neighbours also proves that no name occurs twice.
        for (std::size_t i = 2; i <= SoilCount; ++i) {
            const std::string& before = catalogue.SoilName[i - 1];
            const std::string& after = catalogue.SoilName[i];
            QVERIFY2(before < after, qPrintable(qs(before + " / " + after)));
            // In plain character order capitals come before small letters, so the first check
            // alone would not prove the order without case. This one also rules out two names that
            // differ only in case.
            QVERIFY2(lower(before) < lower(after), qPrintable(qs(before + " / " + after)));
        }
    }

    void initialLettersAreAToZWithoutQXY()
    {
        // A std::set keeps its letters sorted, so joining them gives a text that can be compared
        // with the alphabet less Q, X and Y. Using at(0) makes an empty name throw.
        std::set<char> letters;
        for (std::size_t i = 1; i <= SoilCount; ++i)
            letters.insert(catalogue.SoilName[i].at(0));
        QCOMPARE(qs(std::string(letters.begin(), letters.end())), QString("ABCDEFGHIJKLMNOPRSTUVWZ"));
    }

    void namesAreWordsOfLettersSeparatedByOneBlank()
    {
        const auto irregular = namesWhere(catalogue, [](const std::string& name) {
            const bool lettersAndBlanks = std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c)) || c == ' ';
            });
            // A name is irregular if it has another character, a blank at either end or two blanks
            // in a row. The comma is what puts the one expected name on the list.
            return !lettersAndBlanks || name.front() == ' ' || name.back() == ' ' ||
                   name.find("  ") != std::string::npos;
        });
        QCOMPARE(ql(irregular), QStringList{"Selma, bedrock substratum"});
    }

    void namesTreatedSpeciallyForDocuments()
    {
        // Builds a predicate that looks for a part anywhere in the name, with case. The pointer is
        // captured by value and refers to a string literal, so it outlives the call.
        const auto has = [](const char* part) {
            return [part](const std::string& name) { return name.find(part) != std::string::npos; };
        };
        QCOMPARE(ql(namesWhere(catalogue, has("muck"))),
                 (QStringList{"Adrian muck", "Edwards muck", "Houghton muck", "Lena muck", "Muskego muck",
                              "Palms muck"}));
        QCOMPARE(ql(namesWhere(catalogue, has("peat"))), QStringList{"Houghton peat"});
        QCOMPARE(ql(namesWhere(catalogue, has("Selma"))),
                 (QStringList{"Selma", "Selma, bedrock substratum"}));
        // The lookup returns 0 when no name matches, which is possible because the soils are
        // counted from 1.
        QVERIFY(findSoilByName(catalogue, "La Hogue") != 0);
        QVERIFY(findSoilByName(catalogue, "Del Rey") != 0);
    }

    void numbersAreUniqueFrom2To787()
    {
        std::set<int> numbers;
        // The second member of the insert result is false when the number is already in the set,
        // so the message names the later of two soils that share a number.
        for (std::size_t i = 1; i <= SoilCount; ++i)
            QVERIFY2(numbers.insert(catalogue.SoilNumber[i]).second, qPrintable(qs(catalogue.SoilName[i])));
        QCOMPARE(*numbers.begin(), 2);
        QCOMPARE(*numbers.rbegin(), 787);
    }

    void everyBlockOfFiftyNumbersUpTo800IsOccupied()
    {
        std::set<int> blocks;
        // Taking 1 off first puts 1 to 50 in block 0 and 751 to 800 in block 15. Number 50 gives
        // 49 / 50 = 0, number 51 gives 50 / 50 = 1, and the largest, 787, gives 786 / 50 = 15.
        for (std::size_t i = 1; i <= SoilCount; ++i)
            blocks.insert((catalogue.SoilNumber[i] - 1) / 50);
        for (int block = 0; block < 16; ++block)
            QVERIFY2(blocks.count(block) == 1, qPrintable(QString("block %1").arg(block * 50 + 1)));
    }

    void groupCodesAreTheTwentyFive()
    {
        std::set<std::string> groups;
        for (std::size_t i = 1; i <= SoilCount; ++i)
            groups.insert(catalogue.SoilGroup[i]);
        const std::set<std::string> expected{"1A1", "1A2", "1B1", "2A1", "2A2", "2A3", "2A4", "2B1", "2B2",
                                             "2B3", "2C1", "3A1", "3A2", "3A3", "3B1", "3B2", "3B3", "4A1",
                                             "4A2", "4A3", "4A4", "4A5", "4B1", "4B2", "4B3"};
        QCOMPARE(ql(groups), ql(expected));
    }

    void everySoilCarriesOneOfTheTwentyFourSets()
    {
        for (std::size_t i = 1; i <= SoilCount; ++i)
            QVERIFY2(setOf(catalogue, i) != '?', qPrintable(qs(catalogue.SoilName[i])));
    }

    void setsAreCarriedByTheirSoilsAndGroups_data()
    {
        // One row for each set, named for example "set a", so that a failure in one set is
        // reported by itself and the others are still checked.
        QTest::addColumn<char>("set");
        for (const PropertySet& set : propertySets)
            QTest::newRow(qPrintable(QString("set %1").arg(QChar(set.set)))) << set.set;
    }

    void setsAreCarriedByTheirSoilsAndGroups()
    {
        QFETCH(char, set);
        const PropertySet& expected = propertySet(set);
        int soils = 0;
        std::map<std::string, int> groups;
        for (std::size_t i = 1; i <= SoilCount; ++i) {
            // Counts over the whole catalogue, so a soil moved to the wrong set shows up in two
            // rows: one too few in its own set and one too many in the other.
            if (hasSet(catalogue, i, expected)) {
                ++soils;
                ++groups[catalogue.SoilGroup[i]];
            }
        }
        QCOMPARE(soils, expected.soils);
        QCOMPARE(groupCounts(groups), groupCounts(expected.groups));
    }

    void numberOrderIsTheOrderByNumber()
    {
        std::vector<std::int16_t> sorted;
        for (int i = 1; i <= SoilCount; ++i)
            sorted.push_back(static_cast<std::int16_t>(i));
        // Sorts catalogue indices, not soil numbers. The result is unambiguous only because no two
        // soils share a number, since std::sort does not keep the order of equal elements.
        std::sort(sorted.begin(), sorted.end(), [this](std::int16_t a, std::int16_t b) {
            return catalogue.SoilNumber[static_cast<std::size_t>(a)] <
                   catalogue.SoilNumber[static_cast<std::size_t>(b)];
        });
        // Ranks count from 1 in NumberOrder but from 0 in the sorted list, hence k - 1. Rank 1
        // holds index 35, the soil with number 2.
        for (std::size_t k = 1; k <= SoilCount; ++k) {
            QVERIFY2(catalogue.NumberOrder[k] == sorted[k - 1],
                     qPrintable(QString("rank %1: stored %2, by number %3")
                                    .arg(k)
                                    .arg(catalogue.NumberOrder[k])
                                    .arg(sorted[k - 1])));
        }
    }

    void entries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("group");
        QTest::addColumn<char>("set");
        QTest::newRow("first entry") << 1 << "Adrian muck" << 777 << "1A1" << 'a';
        QTest::newRow("last entry") << 232 << "Zwingle" << 576 << "4A2" << 's';
        QTest::newRow("Selma") << 188 << "Selma" << 125 << "2A1" << 'g';
        QTest::newRow("Selma with a comma") << 189 << "Selma, bedrock substratum" << 508 << "2A3" << 'c';
        QTest::newRow("Houghton muck") << 91 << "Houghton muck" << 103 << "1A1" << 'a';
        QTest::newRow("Houghton peat") << 92 << "Houghton peat" << 97 << "1A1" << 'a';
        QTest::newRow("Booker, least conductive") << 23 << "Booker" << 457 << "4A4" << 'u';
    }

    void entries()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(QString, group);
        QFETCH(char, set);
        // The column is an int, while the catalogue arrays are indexed with an unsigned size.
        const auto i = static_cast<std::size_t>(index);
        QCOMPARE(qs(catalogue.SoilName[i]), name);
        QCOMPARE(int(catalogue.SoilNumber[i]), number);
        QCOMPARE(qs(catalogue.SoilGroup[i]), group);
        QCOMPARE(QChar(setOf(catalogue, i)), QChar(set));
    }

    void numberOrderEnds_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        // Read as rank, catalogue index, soil number: the soil of rank 1 is entry 35 of the
        // catalogue and has number 2.
        QTest::newRow("smallest number, Cisne") << 1 << 35 << 2;
        QTest::newRow("second, Hoyleton") << 2 << 93 << 3;
        QTest::newRow("next to largest, Adrian muck") << 231 << 1 << 777;
        QTest::newRow("largest, Banlic") << 232 << 10 << 787;
    }

    void numberOrderEnds()
    {
        QFETCH(int, rank);
        QFETCH(int, index);
        QFETCH(int, number);
        QCOMPARE(int(catalogue.NumberOrder[static_cast<std::size_t>(rank)]), index);
        QCOMPARE(int(catalogue.SoilNumber[static_cast<std::size_t>(index)]), number);
    }

    void groupsSpanningSeveralSets_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("sets");
        QTest::newRow("2B2") << "2B2"
                             << "ijk";
        QTest::newRow("4A1") << "4A1"
                             << "st";
    }

    void groupsSpanningSeveralSets()
    {
        QFETCH(QString, group);
        QFETCH(QString, sets);
        // The set sorts the letters, so the expected text must list them in ascending order. A
        // soil of the group that matches no set would add a '?' and fail the comparison.
        std::set<char> found;
        for (std::size_t i = 1; i <= SoilCount; ++i) {
            if (qs(catalogue.SoilGroup[i]) == group)
                found.insert(setOf(catalogue, i));
        }
        QCOMPARE(qs(std::string(found.begin(), found.end())), sets);
    }

    void conductivityExtremesBelongToWholeGroups()
    {
        // The search begins at element 1, because soils are counted from 1 and a value in element
        // 0 would otherwise be able to pass for an extreme.
        const auto [least, most] =
            std::minmax_element(catalogue.SoilHydCon.begin() + 1, catalogue.SoilHydCon.end());
        QCOMPARE(*least, 0.02952756f);
        QCOMPARE(*most, 8.346457f);
        for (std::size_t i = 1; i <= SoilCount; ++i) {
            // Comparing two truth values checks both directions: each 4A4 soil has the least
            // conductivity, and no soil outside 4A4 has it. The next line does the same for 1A1
            // and the greatest.
            QCOMPARE(catalogue.SoilHydCon[i] == *least, catalogue.SoilGroup[i] == "4A4");
            QCOMPARE(catalogue.SoilHydCon[i] == *most, catalogue.SoilGroup[i] == "1A1");
        }
    }

    void lookupByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // A lookup needs the whole name with its exact case and blanks. "Selma" must give 188
        // although entry 189 begins with the same letters, and each near miss gives 0.
        QTest::newRow("Selma, not the longer Selma name") << "Selma" << 188;
        QTest::newRow("the longer Selma name") << "Selma, bedrock substratum" << 189;
        QTest::newRow("small initial letter finds nothing") << "selma" << 0;
        QTest::newRow("a prefix finds nothing") << "Selm" << 0;
        QTest::newRow("a trailing blank finds nothing") << "Selma " << 0;
        QTest::newRow("empty text finds nothing") << "" << 0;
        QTest::newRow("first entry") << "Adrian muck" << 1;
        QTest::newRow("last entry") << "Zwingle" << 232;
    }

    void lookupByName()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(findSoilByName(catalogue, name.toStdString()), index);
    }

    void loadingOverwritesEveryEntry()
    {
        // Filled with values that no loaded entry has, such as a number of -1 or the group "9Z9".
        // A field that LoadSoilData left untouched would therefore differ from the shared
        // catalogue.
        SoilCatalogue stale;
        stale.SoilName.fill("stale");
        stale.SoilNumber.fill(-1);
        stale.SoilGroup.fill("9Z9");
        stale.SoilHydCon.fill(-1.0f);
        stale.SoilDrainPor.fill(-1.0f);
        stale.SoilImpDepth.fill(-1.0f);
        stale.NumberOrder.fill(-1);
        LoadSoilData(stale);
        // Element 0 stands for no soil and is left out of the comparison.
        for (std::size_t i = 1; i <= SoilCount; ++i) {
            QCOMPARE(qs(stale.SoilName[i]), qs(catalogue.SoilName[i]));
            QCOMPARE(stale.SoilNumber[i], catalogue.SoilNumber[i]);
            QCOMPARE(qs(stale.SoilGroup[i]), qs(catalogue.SoilGroup[i]));
            QCOMPARE(stale.SoilHydCon[i], catalogue.SoilHydCon[i]);
            QCOMPARE(stale.SoilDrainPor[i], catalogue.SoilDrainPor[i]);
            QCOMPARE(stale.SoilImpDepth[i], catalogue.SoilImpDepth[i]);
            QCOMPARE(stale.NumberOrder[i], catalogue.NumberOrder[i]);
        }
    }
};

// Supplies a main that runs the slots without creating an application object. The .moc file is
// included below because a Q_OBJECT class defined in a .cpp needs its generated code in the same
// translation unit.
QTEST_APPLESS_MAIN(TestSoilCatalogue)
#include "test_catalogue.moc"
