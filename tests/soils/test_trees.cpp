// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two soil trees: their shape, the keys a selection reads, and the refusal of a
// catalogue that would repeat a key.
#include "soils/catalogue.h"
#include "soils/trees.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quarnel;

namespace {

// Turns std::string into QString so that QCOMPARE prints both values when they differ, and so that
// qPrintable can name the offending node in a QVERIFY2 message.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Matches on parentKey and keeps the order of the input, so front() and back() of the result are
// the first and last child as they stand in the tree. The nodes are copies, and an unknown key or
// a leaf's key gives an empty vector.
std::vector<TreeNode> childrenOf(const std::vector<TreeNode>& nodes, const std::string& key)
{
    std::vector<TreeNode> children;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(children),
                 [&key](const TreeNode& node) { return node.parentKey == key; });
    return children;
}

// Returns the first node with exactly this text, or null. The pointer leads into the caller's
// vector, so that vector must outlive it and stay unchanged.
const TreeNode* findByText(const std::vector<TreeNode>& nodes, const std::string& text)
{
    const auto it =
        std::find_if(nodes.begin(), nodes.end(), [&text](const TreeNode& node) { return node.text == text; });
    return it == nodes.end() ? nullptr : &*it;
}

// Same contract as findByText. One match is enough because keysAreUniqueAndParentsComeFirst
// demands that a key occur once in a tree.
const TreeNode* findByKey(const std::vector<TreeNode>& nodes, const std::string& key)
{
    const auto it =
        std::find_if(nodes.begin(), nodes.end(), [&key](const TreeNode& node) { return node.key == key; });
    return it == nodes.end() ? nullptr : &*it;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The catalogue and both trees are built once and shared, so a test that needs
// altered data must work on a copy.
class TestSoilTrees : public QObject {
    Q_OBJECT

  private:
    SoilCatalogue catalogue;
    std::vector<TreeNode> series;
    std::vector<TreeNode> numbers;

    // Picks the tree for a data row. Any name other than "alphabetic" yields the numeric tree, so
    // a misspelt row would quietly test that one.
    const std::vector<TreeNode>& tree(const QString& name) const
    {
        return name == "alphabetic" ? series : numbers;
    }

  private slots:
    // Qt Test calls this slot once before the tests. The catalogue must be loaded first, since
    // both builders read it.
    void initTestCase()
    {
        LoadSoilData(catalogue);
        series = seriesTreeNodes(catalogue);
        numbers = numberTreeNodes(catalogue);
    }

    void treesHaveRootGroupsAndLeaves_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("rootText");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("groups");
        // A tree is one root, its groups and one leaf per soil: 256 - 1 - 23 leaves 232 soils
        // here, and 249 - 1 - 16 leaves the same 232 in the numeric tree.
        QTest::newRow("alphabetic") << "alphabetic"
                                    << "Soil Series" << 256 << 23;
        QTest::newRow("numeric") << "numeric"
                                 << "Soil Number" << 249 << 16;
    }

    void treesHaveRootGroupsAndLeaves()
    {
        QFETCH(QString, tree);
        QFETCH(QString, rootText);
        QFETCH(int, nodes);
        QFETCH(int, groups);
        // QFETCH has declared a local variable called tree that hides the member function, hence
        // the explicit this.
        const auto& all = this->tree(tree);
        // QCOMPARE leaves the function on failure, so front() below is reached only with the
        // expected, non-zero number of nodes.
        QCOMPARE(int(all.size()), nodes);
        QCOMPARE(qs(all.front().key), QString("Root"));
        QCOMPARE(qs(all.front().text), rootText);
        QVERIFY(all.front().parentKey.empty());

        const auto groupNodes = childrenOf(all, "Root");
        QCOMPARE(int(groupNodes.size()), groups);
        int leaves = 0;
        for (const TreeNode& group : groupNodes) {
            const auto children = childrenOf(all, group.key);
            QVERIFY2(!children.empty(), qPrintable(qs(group.key)));
            // A child of a group may have no children itself, which fixes the depth at three
            // levels: root, group, leaf.
            for (const TreeNode& leaf : children)
                QVERIFY2(childrenOf(all, leaf.key).empty(), qPrintable(qs(leaf.key)));
            leaves += int(children.size());
        }
        QCOMPARE(leaves, SoilCount);
    }

    void keysAreUniqueAndParentsComeFirst_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("alphabetic") << "alphabetic";
        QTest::newRow("numeric") << "numeric";
    }

    void keysAreUniqueAndParentsComeFirst()
    {
        QFETCH(QString, tree);
        std::set<std::string> seen;
        for (const TreeNode& node : this->tree(tree)) {
            // The parent is looked up before the node's own key is added, so a node naming itself
            // as parent fails too. Only an empty parentKey, as the root has, passes without an
            // earlier node.
            QVERIFY2(node.parentKey.empty() || seen.count(node.parentKey) == 1, qPrintable(qs(node.key)));
            // insert() reports false in second when the key is already in the set, which is how a
            // duplicate shows.
            QVERIFY2(seen.insert(node.key).second, qPrintable(qs(node.key)));
        }
    }

    void letterNodesInAlphabeticOrder()
    {
        QString letters;
        for (const TreeNode& node : childrenOf(series, "Root")) {
            // Takes the letter from the key, then rebuilds key and text from it: "ATop" gives "A",
            // and the text must be "A" behind four blanks.
            const QString letter = qs(node.key).left(1);
            QCOMPARE(qs(node.key), letter + "Top");
            QCOMPARE(qs(node.text), "    " + letter);
            letters += letter;
        }
        // Q, X and Y are absent, which leaves 23 letters, the group count expected of this tree.
        QCOMPARE(letters, QString("ABCDEFGHIJKLMNOPRSTUVWZ"));
    }

    void alphabeticLeavesFollowTheCatalogue()
    {
        // The catalogue's soils are counted from 1, so i is raised before each use and the first
        // leaf is compared with entry 1.
        std::size_t i = 0;
        for (const TreeNode& node : series) {
            if (node.parentKey.empty() || node.parentKey == "Root")
                continue;
            ++i;
            QCOMPARE(qs(node.text), qs(catalogue.SoilName[i]));
            // An alphabetic leaf's key is the soil group followed by the soil number: "1A1" and
            // 777 give "1A1777".
            QCOMPARE(qs(node.key), qs(catalogue.SoilGroup[i]) + QString::number(catalogue.SoilNumber[i]));
            QCOMPARE(qs(node.parentKey), qs(catalogue.SoilName[i].substr(0, 1)) + "Top");
        }
        // The loop compares only the leaves it meets; this catches a tree that ends before the
        // catalogue does.
        QCOMPARE(int(i), SoilCount);
    }

    void rangeNodesOfFiftyNumbers()
    {
        const auto ranges = childrenOf(numbers, "Root");
        // Checked first because the loop indexes ranges by position.
        QCOMPARE(int(ranges.size()), 16);
        for (int a = 1; a <= 16; ++a) {
            const TreeNode& range = ranges[std::size_t(a - 1)];
            QCOMPARE(qs(range.key), QString("%1Top").arg(a));
            // Range a runs from a * 50 - 49 to a * 50: 1 gives "1~50", 11 gives "501~550" and 16
            // gives "751~800".
            QCOMPARE(qs(range.text), QString("%1~%2").arg(a * 50 - 49).arg(a * 50));
        }
    }

    void numericLeavesRiseAndLieInTheirRange()
    {
        // Starting at 0 and asking for strictly greater numbers rules out zero, negative and
        // repeated numbers. It is not reset between groups, so the numbers must rise through the
        // whole tree.
        int previous = 0;
        int leaves = 0;
        for (const TreeNode& node : numbers) {
            if (node.parentKey.empty() || node.parentKey == "Root")
                continue;
            ++leaves;
            const QString text = qs(node.text);
            // Every character must be a digit, so a number padded with a blank, such as " 2",
            // fails here before it is converted.
            bool plainDigits = !text.isEmpty();
            for (QChar c : text)
                plainDigits = plainDigits && c.isDigit();
            QVERIFY2(plainDigits, qPrintable(text));
            const int number = text.toInt();
            QVERIFY2(number > previous, qPrintable(text));
            previous = number;

            // A numeric leaf's key is the three-character soil group followed by the name:
            // "4A2Cisne" splits into "4A2" and "Cisne". Soils count from 1, which leaves 0 to mean
            // that no soil was found.
            const int i = findSoilByName(catalogue, node.key.substr(3));
            QVERIFY2(i != 0, qPrintable(qs(node.key)));
            QCOMPARE(int(catalogue.SoilNumber[std::size_t(i)]), number);
            QCOMPARE(qs(node.key.substr(0, 3)), qs(catalogue.SoilGroup[std::size_t(i)]));

            // The bounds come from the parent's visible text, so "51~100" gives 51 and 100, and
            // both ends belong to the range.
            const QStringList bounds = qs(findByKey(numbers, node.parentKey)->text).split('~');
            QVERIFY2(bounds[0].toInt() <= number && number <= bounds[1].toInt(), qPrintable(text));
        }
        QCOMPARE(leaves, SoilCount);
    }

    void groupNodesHoldTheirSoils_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("lastKey");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("letter A") << "alphabetic"
                                  << "    A" << 9 << "1A1777"
                                  << "Adrian muck"
                                  << "1A1319"
                                  << "Aurelius";
        // With a single soil in the group, the first and last leaf are the same node.
        QTest::newRow("letter U, one soil") << "alphabetic"
                                            << "    U" << 1 << "2A2770"
                                            << "Udolpho"
                                            << "2A2770"
                                            << "Udolpho";
        QTest::newRow("letter Z, shown at start") << "alphabetic"
                                                  << "    Z" << 3 << "4A1524"
                                                  << "Zipp"
                                                  << "4A2576"
                                                  << "Zwingle";
        QTest::newRow("range 1~50") << "numeric"
                                    << "1~50" << 17 << "4A2Cisne"
                                    << "2"
                                    << "3A1Virden"
                                    << "50";
        // The last leaf is 524 because a range holds only numbers that occur in the catalogue; it
        // is not filled up to 550.
        QTest::newRow("range 501~550") << "numeric"
                                       << "501~550" << 7 << "2B1Morocco"
                                       << "501"
                                       << "4A1Zipp"
                                       << "524";
        QTest::newRow("range 751~800") << "numeric"
                                       << "751~800" << 7 << "2A1Prophetstown"
                                       << "767"
                                       << "4B1Banlic"
                                       << "787";
    }

    void groupNodesHoldTheirSoils()
    {
        QFETCH(QString, tree);
        QFETCH(QString, group);
        QFETCH(int, count);
        QFETCH(QString, firstKey);
        QFETCH(QString, firstText);
        QFETCH(QString, lastKey);
        QFETCH(QString, lastText);
        const auto& all = this->tree(tree);
        // The group is found by its visible text, so the four leading blanks in the letter rows
        // are part of the match.
        const TreeNode* node = findByText(all, group.toStdString());
        QVERIFY(node != nullptr);
        const auto leaves = childrenOf(all, node->key);
        // None of the expected counts is zero, so a group that passes here has a front() and a
        // back() to read.
        QCOMPARE(int(leaves.size()), count);
        QCOMPARE(qs(leaves.front().key), firstKey);
        QCOMPARE(qs(leaves.front().text), firstText);
        QCOMPARE(qs(leaves.back().key), lastKey);
        QCOMPARE(qs(leaves.back().text), lastText);
    }

    // Counts the soils straight from the catalogue and compares each tally with the tree, covering
    // the groups that have no row in groupNodesHoldTheirSoils.
    void everyLetterAndRangeHoldsAllItsSoils()
    {
        std::map<std::string, int> byLetter;
        std::map<int, int> byRange;
        for (std::size_t i = 1; i <= SoilCount; ++i) {
            ++byLetter[catalogue.SoilName[i].substr(0, 1)];
            // Subtracting 1 before the division keeps multiples of 50 in the lower range: 50 gives
            // 49 / 50 + 1 = 1, 51 gives 2 and 787 gives 16, the number in the key "16Top".
            ++byRange[(catalogue.SoilNumber[i] - 1) / 50 + 1];
        }
        for (const auto& [letter, count] : byLetter)
            QCOMPARE(int(childrenOf(series, letter + "Top").size()), count);
        for (const auto& [range, count] : byRange)
            QCOMPARE(int(childrenOf(numbers, std::to_string(range) + "Top").size()), count);
    }

    void lastNodeIsTheLeafShownAtStart_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parentKey");
        QTest::newRow("alphabetic: Zwingle") << "alphabetic"
                                             << "4A2576"
                                             << "Zwingle"
                                             << "ZTop";
        QTest::newRow("numeric: Banlic") << "numeric"
                                         << "4B1Banlic"
                                         << "787"
                                         << "16Top";
    }

    void lastNodeIsTheLeafShownAtStart()
    {
        QFETCH(QString, tree);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, parentKey);
        // Relies on the order of the whole vector: the last leaf of the last group must also be
        // the last node of the tree.
        const TreeNode& last = this->tree(tree).back();
        QCOMPARE(qs(last.key), key);
        QCOMPARE(qs(last.text), text);
        QCOMPARE(qs(last.parentKey), parentKey);
    }

    void leavesOfParticularSoils_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parentText");
        QTest::newRow("comma in the alphabetic key") << "alphabetic"
                                                     << "2A3508"
                                                     << "Selma, bedrock substratum"
                                                     << "    S";
        QTest::newRow("comma in the numeric key") << "numeric"
                                                  << "2A3Selma, bedrock substratum"
                                                  << "508"
                                                  << "501~550";
        QTest::newRow("number 2 without a blank") << "numeric"
                                                  << "4A2Cisne"
                                                  << "2"
                                                  << "1~50";
        // Both Houghton soils are in group 1A1, so only the name separates their numeric keys.
        // Their numbers, 103 and 97, put them under different ranges, although they are neighbours
        // in the alphabetic tree.
        QTest::newRow("Houghton muck by number") << "numeric"
                                                 << "1A1Houghton muck"
                                                 << "103"
                                                 << "101~150";
        QTest::newRow("Houghton peat by number") << "numeric"
                                                 << "1A1Houghton peat"
                                                 << "97"
                                                 << "51~100";
    }

    void leavesOfParticularSoils()
    {
        QFETCH(QString, tree);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, parentText);
        const auto& all = this->tree(tree);
        const TreeNode* leaf = findByKey(all, key.toStdString());
        QVERIFY(leaf != nullptr);
        QCOMPARE(qs(leaf->text), text);
        QCOMPARE(qs(findByKey(all, leaf->parentKey)->text), parentText);
    }

    void houghtonSoilsStandTogetherUnderH()
    {
        const auto leaves = childrenOf(series, "HTop");
        const auto muck = std::find_if(leaves.begin(), leaves.end(),
                                       [](const TreeNode& n) { return n.text == "Houghton muck"; });
        // The second test runs only if the first holds, so muck + 1 is never formed from end(),
        // and the line below has an element to read.
        QVERIFY(muck != leaves.end() && muck + 1 != leaves.end());
        QCOMPARE(qs((muck + 1)->text), QString("Houghton peat"));
    }

    void catalogueNotGroupedByLetterIsRefused()
    {
        // Altered in a copy, because the other tests share the member catalogue.
        SoilCatalogue shuffled = catalogue;
        // Swapping the first and last names puts Zwingle ahead of the A soils and Adrian muck
        // behind the Z soils. Both letters then occur in two separate runs, so a node per run
        // would repeat "ATop" and "ZTop".
        std::swap(shuffled.SoilName[1], shuffled.SoilName[SoilCount]);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, seriesTreeNodes(shuffled));
    }

    void repeatedNumericKeyIsRefused()
    {
        // Andres and Aptakisic are both of group 2B2: one name for both repeats the key.
        SoilCatalogue twin = catalogue;
        // Guards the premise of the test: numeric keys join group and name, so equal names clash
        // only if the groups are equal as well.
        QCOMPARE(qs(twin.SoilGroup[5]), qs(twin.SoilGroup[6]));
        // Only the name is copied. The two soils keep their own numbers, so it is the key that
        // repeats, not the leaf's text.
        twin.SoilName[6] = twin.SoilName[5];
        QVERIFY_THROWS_EXCEPTION(std::logic_error, numberTreeNodes(twin));
    }
};

// Generates a main() that runs the tests without creating an application object. The class is
// declared with Q_OBJECT in a .cpp file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestSoilTrees)
#include "test_trees.moc"
