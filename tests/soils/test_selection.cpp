// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing a soil: title, map caption, the three document addresses and the five box
// texts, for every soil of both trees and for the soils with particular documents.
#include "common/numbers.h"
#include "soils/catalogue.h"
#include "soils/selection.h"
#include "soils/trees.h"

#include <QtTest>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quarnel;

// Lets the tree be a column type in the data tables. The macro has to stand outside any namespace
// and take the fully qualified name.
Q_DECLARE_METATYPE(quarnel::SoilTree)

namespace {

// Has no backslash at its end, since each expected address adds its own, as in "\\temp\\". The
// blank in it must come through to the addresses unchanged.
const std::string dataPath = "D:\\Drainage docs";

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The five box texts in the tab order: transient depth, conductivity, porosity, then the
// steady depth and conductivity.
QStringList ql(const SoilBoxTexts& b)
{
    return {qs(b.transientImpDepth), qs(b.transientHydCon), qs(b.transientDrainPor), qs(b.steadyImpDepth),
            qs(b.steadyHydCon)};
}

// The soils whose recommendation is a page of their own rather than their group's: the
// group in small letters with the soil's number, or with what sets the soil apart.
const QStringList OwnPageSoils{"Booker",     "Darmstadt", "Huey",    "Loran", "Morocco",
                               "Papineau",   "Piasa",     "Ridott",  "Riley", "Shadeland",
                               "Shullsburg", "Wallkill",  "Watseka", "Wesley"};

// Holds file names without folder or ending. The check adds ".gif" to the map stem and ".html" to
// the description stem.
struct Stems {
    std::string map;
    std::string description;
};

// The soils whose document names are not simply the name (map) and the name in
// capitals (description).
const std::map<std::string, Stems> particularStems = {
    {"Adrian muck", {"Adrian", "ADRIAN"}},
    {"Edwards muck", {"Edwards", "EDWARDS"}},
    {"Houghton muck", {"Houghton", "HOUGHTON"}},
    {"Lena muck", {"Lena", "LENA"}},
    {"Muskego muck", {"Muskego", "MUSKEGO"}},
    {"Palms muck", {"Palms", "PALMS"}},
    {"Houghton peat", {"Houghton", "HOUGHTON"}},
    {"Selma", {"Selma", "SELMA"}},
    {"Selma, bedrock substratum", {"Selma", "SELMA"}},
    {"La Hogue", {"La Hogue", "LA_HOGUE"}},
    {"Del Rey", {"Del Rey", "DEL_REY"}},
};

// Changes only a to z and leaves blanks alone. "La Hogue" would become "LA HOGUE", so the names
// that take an underscore need an entry of their own in the table above.
std::string capitals(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return text;
}

// The catalogue's values are the shortest decimals of their singles, none longer than
// seven significant digits, so the seven-digit box text is that decimal itself with
// a leading blank and no zero before the point.
std::string expectedBoxText(float value)
{
    // std::to_chars without a format writes the shortest decimal that reads back as the same
    // float, for which 32 characters are plenty. It adds no terminating null, so the string is
    // built from the start and end pointers.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // Only the zero goes and the point stays: 0.0811 becomes ".0811" and, with the blank, "
    // .0811". A value such as 4.986876 only gains the blank.
    if (text.starts_with("0."))
        text.erase(0, 1);
    return " " + text;
}

int significantDigits(const std::string& text)
{
    // Counting starts at the first digit that is not zero, so the zeros after the point in "
    // .02952756" are left out and the result is 7. The text must contain such a digit, which holds
    // for the catalogue's values because they are all positive.
    const auto first = text.find_first_of("123456789");
    return int(std::count_if(text.begin() + std::ptrdiff_t(first), text.end(),
                             [](char c) { return c >= '0' && c <= '9'; }));
}

// The top node has an empty parent key and the group nodes have "Root" as parent, so whatever is
// left is a soil. The nodes are copied in tree order, and the tests rely on that order to pair
// leaf and soil.
std::vector<TreeNode> leaves(const std::vector<TreeNode>& nodes)
{
    std::vector<TreeNode> result;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(result),
                 [](const TreeNode& n) { return !n.parentKey.empty() && n.parentKey != "Root"; });
    return result;
}

// Gives the number of direct children, which the tests pass to selectSoil in the way a tree would
// report it. A leaf gives 0.
int childCount(const std::vector<TreeNode>& nodes, const std::string& key)
{
    return int(
        std::count_if(nodes.begin(), nodes.end(), [&key](const TreeNode& n) { return n.parentKey == key; }));
}

} // namespace

// The catalogue and both node lists are filled once and then only read. Tests over whole trees
// compare each soil with values worked out from the catalogue, while the data tables give literal
// texts for chosen soils.
class TestSoilSelection : public QObject {
    Q_OBJECT

  private:
    SoilCatalogue catalogue;
    // The nodes of the alphabetic tree, and below them those of the numeric tree, both built from
    // the catalogue above.
    std::vector<TreeNode> series;
    std::vector<TreeNode> numbers;

    // Stands outside the private slots, so Qt Test does not run it as a test of its own. A failed
    // check returns from this function only, but the failure is still recorded for the slot that
    // called it, which does nothing afterwards.
    void checkEverySoil(SoilTree tree, const std::vector<TreeNode>& nodes)
    {
        const auto soilLeaves = leaves(nodes);
        // Must come before the loop, which indexes the leaves by soil. With a wrong count the
        // function returns here instead of reading past the end.
        QCOMPARE(int(soilLeaves.size()), SoilCount);
        for (std::size_t k = 1; k <= SoilCount; ++k) {
            // The alphabetic leaves stand in catalogue order, the numeric ones in number order.
            const std::size_t i = tree == SoilTree::Alphabetic ? k : std::size_t(catalogue.NumberOrder[k]);
            // The leaves count from 0 and the soils from 1. In the numeric tree leaf 0 belongs to
            // rank 1, whose catalogue index is read from NumberOrder.
            const TreeNode& leaf = soilLeaves[k - 1];
            const std::string& name = catalogue.SoilName[i];
            const std::string& group = catalogue.SoilGroup[i];
            // Key and text together identify the soil, and the tree says which of them holds what.
            // An alphabetic leaf has group and number as key and the name as text, a numeric leaf
            // has group and name as key and the number as text. The 0 says that the node has no
            // children.
            const auto selection = selectSoil(catalogue, tree, leaf.key, leaf.text, 0, dataPath);
            QVERIFY(selection.has_value());
            QCOMPARE(selection->index, int(i));
            QCOMPARE(qs(selection->name), qs(name));
            QCOMPARE(qs(selection->title), qs(name + " ( " + std::to_string(catalogue.SoilNumber[i]) + " )"));
            QCOMPARE(qs(selection->caption), qs("Distribution of " + name + " in Carvonia"));

            // A soil without an entry uses its name as it stands for the map and the name in
            // capitals for the description. Drummer would give "Drummer" and "DRUMMER".
            const auto particular = particularStems.find(name);
            const Stems stems =
                particular != particularStems.end() ? particular->second : Stems{name, capitals(name)};
            // The folder is written "Soil Series" for the map and "soil series" for the
            // description. The comparison minds case, so each must keep its own spelling.
            QCOMPARE(qs(selection->mapAddress), qs(dataPath + "\\Soil Series\\" + stems.map + ".gif"));
            QCOMPARE(qs(selection->descriptionAddress),
                     qs(dataPath + "\\soil series\\" + stems.description + ".html"));

            // For soils with a page of their own only the folder is checked here, since the page
            // cannot be derived from the group. The exact pages are listed in
            // recommendationPages_data. Searching backwards from position 0 makes rfind a test for
            // the beginning of the text.
            if (OwnPageSoils.contains(qs(name)))
                QVERIFY(selection->recommendationAddress.rfind(dataPath + "\\temp\\", 0) == 0);
            else
                QCOMPARE(qs(selection->recommendationAddress), qs(dataPath + "\\temp\\" + group + ".htm"));

            // Depth and conductivity occur twice because the transient and the steady boxes show
            // the same catalogue values. The order must match the list of pointers in the loop
            // below.
            const std::array<float, 5> values{catalogue.SoilImpDepth[i], catalogue.SoilHydCon[i],
                                              catalogue.SoilDrainPor[i], catalogue.SoilImpDepth[i],
                                              catalogue.SoilHydCon[i]};
            for (std::size_t box = 0; box < values.size(); ++box) {
                const SoilBoxTexts& b = selection->boxes;
                // The array holds pointers to the texts inside the selection. It is gone after
                // this statement, but the reference remains valid because the selection lives on.
                const std::string& text =
                    *std::array{&b.transientImpDepth, &b.transientHydCon, &b.transientDrainPor,
                                &b.steadyImpDepth, &b.steadyHydCon}[box];
                // Guards the assumption behind expectedBoxText. A catalogue value with eight
                // significant digits would be cut in the box, and this check fails first and so
                // points to the value and not to the box text.
                QVERIFY(significantDigits(expectedBoxText(values[box])) <= 7);
                QCOMPARE(qs(text), qs(expectedBoxText(values[box])));
                // Reading the box text back and narrowing it to a float must give the catalogue's
                // value, so that showing a value in a box and taking it out again changes nothing.
                QCOMPARE(static_cast<float>(ReadNumber(text)), values[box]);
            }
        }
    }

  private slots:
    void initTestCase()
    {
        // The catalogue has to be loaded before the two node lists, which are built from its
        // contents.
        LoadSoilData(catalogue);
        series = seriesTreeNodes(catalogue);
        numbers = numberTreeNodes(catalogue);
    }

    void everySoilOfTheAlphabeticTree() { checkEverySoil(SoilTree::Alphabetic, series); }

    void everySoilOfTheNumericTree() { checkEverySoil(SoilTree::Numeric, numbers); }

    void byIndexIsTheAlphabeticLeaf()
    {
        const auto soilLeaves = leaves(series);
        for (int i = 1; i <= SoilCount; ++i) {
            const TreeNode& leaf = soilLeaves[std::size_t(i - 1)];
            const SoilSelection byIndex = selectSoilByIndex(catalogue, i, dataPath);
            // Dereferenced without a check of its own, since everySoilOfTheAlphabeticTree already
            // requires each alphabetic leaf to select a soil.
            const SoilSelection byLeaf =
                *selectSoil(catalogue, SoilTree::Alphabetic, leaf.key, leaf.text, 0, dataPath);
            QCOMPARE(qs(byIndex.title), qs(byLeaf.title));
            QCOMPARE(qs(byIndex.recommendationAddress), qs(byLeaf.recommendationAddress));
            QCOMPARE(byIndex.index, i);
        }
        // Valid indices run from 1 to SoilCount, and the values just outside both ends must throw.
        // Index 0 matters most, since it is what findSoilByName returns for an unknown name.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, selectSoilByIndex(catalogue, 0, dataPath));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, selectSoilByIndex(catalogue, SoilCount + 1, dataPath));
    }

    // The catalogue's values in metric: 8.346457 ft/day is 2.544 m/day and 6.56168 ft is 2 m
    // (Adrian muck); 0.02952756 ft/day is .009 m/day and 5.577428 ft 1.7 m (Booker). Each text,
    // typed into a metric box, stores the catalogue's Single again.
    void soilBoxesInMetric_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("conductivity");
        QTest::addColumn<QString>("porosity");
        QTest::newRow("Adrian muck") << "Adrian muck"
                                     << " 2"
                                     << " 2.544"
                                     << " .0811";
        QTest::newRow("Booker") << "Booker"
                                << " 1.7"
                                << " .009"
                                << " .0484";
        // A case where the metric value is not a short decimal: 1.14252 ft/day times 0.3048 is
        // 0.348240096, and seven significant digits leave .3482401. The depth of 5.085302 ft does
        // come out short, as 1.55 m.
        QTest::newRow("Aholt") << "Aholt"
                               << " 1.55"
                               << " .3482401"
                               << " .0453";
    }
    void soilBoxesInMetric()
    {
        QFETCH(QString, name);
        QFETCH(QString, depth);
        QFETCH(QString, conductivity);
        QFETCH(QString, porosity);
        const int index = findSoilByName(catalogue, name.toStdString());
        // Only this call names the metric system. The calls without the last argument give the US
        // texts, as the last check of this test confirms.
        const SoilSelection selection = selectSoilByIndex(catalogue, index, dataPath, UnitSystem::Metric);
        // Depth and conductivity are given once in the row and used for both the transient and the
        // steady boxes. The porosity is not converted, so its text is the same in both systems.
        const SoilBoxTexts expected{depth.toStdString(), conductivity.toStdString(), porosity.toStdString(),
                                    depth.toStdString(), conductivity.toStdString()};
        QVERIFY(selection.boxes == expected);
        QVERIFY(soilBoxTexts(catalogue, index, UnitSystem::Metric) == expected);
        const auto i = std::size_t(index);
        // Dividing by 0.3048 turns metres back into feet. For Adrian muck 2 / 0.3048 is 6.5616798,
        // which to seven digits is the catalogue's 6.56168.
        QCOMPARE(float(ReadNumber(selection.boxes.steadyImpDepth) / 0.3048), catalogue.SoilImpDepth[i]);
        QCOMPARE(float(ReadNumber(selection.boxes.steadyHydCon) / 0.3048), catalogue.SoilHydCon[i]);
        // The US texts are as they were.
        QVERIFY(soilBoxTexts(catalogue, index, UnitSystem::Us) ==
                selectSoilByIndex(catalogue, index, dataPath).boxes);
    }

    void particularSoils_data()
    {
        QTest::addColumn<SoilTree>("tree");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // This and the next two columns leave out the data path, which the test puts in front.
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("recommendation");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("boxes");

        // The texts follow the order of ql: transient depth, conductivity and porosity, then
        // steady depth and conductivity. The last two therefore repeat the first two.
        const QStringList setA{" 6.56168", " 8.346457", " .0811", " 6.56168", " 8.346457"};
        const QStringList setC{" 4.986876", " 1.570866", " .076", " 4.986876", " 1.570866"};
        const QStringList setG{" 4.986876", " .864567", " .063", " 4.986876", " .864567"};
        const QStringList setH{" 6.003937", " 1.211024", " .127", " 6.003937", " 1.211024"};
        const QStringList setI{" 4.986876", " 1.228346", " .105", " 4.986876", " 1.228346"};
        const QStringList setQ{" 5.085302", " .5409449", " .0263", " 5.085302", " .5409449"};
        const QStringList setU{" 5.577428", " .02952756", " .0484", " 5.577428", " .02952756"};
        const QStringList setV{" 4.986876", " .7476378", " .0473", " 4.986876", " .7476378"};

        QTest::newRow("Adrian muck, alphabetic") << SoilTree::Alphabetic << "1A1777"
                                                 << "Adrian muck"
                                                 << "Adrian muck ( 777 )"
                                                 << "\\Soil Series\\Adrian.gif"
                                                 << "\\temp\\1A1.htm"
                                                 << "\\soil series\\ADRIAN.html" << setA;
        QTest::newRow("Adrian muck, numeric") << SoilTree::Numeric << "1A1Adrian muck"
                                              << "777"
                                              << "Adrian muck ( 777 )"
                                              << "\\Soil Series\\Adrian.gif"
                                              << "\\temp\\1A1.htm"
                                              << "\\soil series\\ADRIAN.html" << setA;
        QTest::newRow("Selma") << SoilTree::Alphabetic << "2A1125"
                               << "Selma"
                               << "Selma ( 125 )"
                               << "\\Soil Series\\Selma.gif"
                               << "\\temp\\2A1.htm"
                               << "\\soil series\\SELMA.html" << setG;
        // Shares map and description with plain Selma but not the rest: the group is 2A3 instead
        // of 2A1, and the conductivity is 1.570866 instead of .864567. The shortened document name
        // must not be used to look up the values.
        QTest::newRow("Selma with bedrock, own values") << SoilTree::Numeric << "2A3Selma, bedrock substratum"
                                                        << "508"
                                                        << "Selma, bedrock substratum ( 508 )"
                                                        << "\\Soil Series\\Selma.gif"
                                                        << "\\temp\\2A3.htm"
                                                        << "\\soil series\\SELMA.html" << setC;
        // The key is the group 2B2 followed by the number 102. The group takes the first three
        // characters, so "2B2102" must not be split anywhere else.
        QTest::newRow("La Hogue keeps its blank in the map") << SoilTree::Alphabetic << "2B2102"
                                                             << "La Hogue"
                                                             << "La Hogue ( 102 )"
                                                             << "\\Soil Series\\La Hogue.gif"
                                                             << "\\temp\\2B2.htm"
                                                             << "\\soil series\\LA_HOGUE.html" << setI;
        QTest::newRow("Del Rey") << SoilTree::Numeric << "4B1Del Rey"
                                 << "192"
                                 << "Del Rey ( 192 )"
                                 << "\\Soil Series\\Del Rey.gif"
                                 << "\\temp\\4B1.htm"
                                 << "\\soil series\\DEL_REY.html" << setV;
        // The page name joins the group in small letters and the soil number: 2A4 and 292 give
        // "2a4292". With the ordinary rule the page would be "2A4.htm".
        QTest::newRow("Wallkill, own page") << SoilTree::Alphabetic << "2A4292"
                                            << "Wallkill"
                                            << "Wallkill ( 292 )"
                                            << "\\Soil Series\\Wallkill.gif"
                                            << "\\temp\\2a4292.htm"
                                            << "\\soil series\\WALLKILL.html" << setH;
        // Loran, Ridott, Shadeland and Shullsburg share one page, so its name carries the word
        // "shale" where others have a soil number. The rows reach it through both trees, two soils
        // each.
        QTest::newRow("Loran, shale page") << SoilTree::Alphabetic << "3B1572"
                                           << "Loran"
                                           << "Loran ( 572 )"
                                           << "\\Soil Series\\Loran.gif"
                                           << "\\temp\\3b1shale.htm"
                                           << "\\soil series\\LORAN.html" << setQ;
        QTest::newRow("Ridott, shale page") << SoilTree::Numeric << "3B1Ridott"
                                            << "743"
                                            << "Ridott ( 743 )"
                                            << "\\Soil Series\\Ridott.gif"
                                            << "\\temp\\3b1shale.htm"
                                            << "\\soil series\\RIDOTT.html" << setQ;
        QTest::newRow("Shadeland, shale page") << SoilTree::Alphabetic << "3B1555"
                                               << "Shadeland"
                                               << "Shadeland ( 555 )"
                                               << "\\Soil Series\\Shadeland.gif"
                                               << "\\temp\\3b1shale.htm"
                                               << "\\soil series\\SHADELAND.html" << setQ;
        QTest::newRow("Shullsburg, shale page") << SoilTree::Numeric << "3B1Shullsburg"
                                                << "745"
                                                << "Shullsburg ( 745 )"
                                                << "\\Soil Series\\Shullsburg.gif"
                                                << "\\temp\\3b1shale.htm"
                                                << "\\soil series\\SHULLSBURG.html" << setQ;
        QTest::newRow("Houghton muck") << SoilTree::Alphabetic << "1A1103"
                                       << "Houghton muck"
                                       << "Houghton muck ( 103 )"
                                       << "\\Soil Series\\Houghton.gif"
                                       << "\\temp\\1A1.htm"
                                       << "\\soil series\\HOUGHTON.html" << setA;
        // The muck and the peat have different numbers, 97 and 103, but lead to the same map and
        // the same description, because both endings are dropped.
        QTest::newRow("Houghton peat") << SoilTree::Numeric << "1A1Houghton peat"
                                       << "97"
                                       << "Houghton peat ( 97 )"
                                       << "\\Soil Series\\Houghton.gif"
                                       << "\\temp\\1A1.htm"
                                       << "\\soil series\\HOUGHTON.html" << setA;
        // The smallest conductivity in the catalogue, .02952756, shows that zeros after the point
        // do not use up any of the seven digits.
        QTest::newRow("Booker, least conductive, own page") << SoilTree::Alphabetic << "4A4457"
                                                            << "Booker"
                                                            << "Booker ( 457 )"
                                                            << "\\Soil Series\\Booker.gif"
                                                            << "\\temp\\4a4457.htm"
                                                            << "\\soil series\\BOOKER.html" << setU;
    }

    void particularSoils()
    {
        QFETCH(SoilTree, tree);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, map);
        QFETCH(QString, recommendation);
        QFETCH(QString, description);
        QFETCH(QStringList, boxes);
        const auto selection =
            selectSoil(catalogue, tree, key.toStdString(), text.toStdString(), 0, dataPath);
        QVERIFY(selection.has_value());
        // The name is whatever precedes the first " ( " in the expected title, so "Selma, bedrock
        // substratum ( 508 )" gives the name with its comma. This works because no soil name
        // contains a bracket.
        const QString name = title.left(title.indexOf(" ( "));
        QCOMPARE(qs(selection->name), name);
        QCOMPARE(qs(selection->title), title);
        QCOMPARE(qs(selection->caption), "Distribution of " + name + " in Carvonia");
        QCOMPARE(qs(selection->mapAddress), qs(dataPath) + map);
        QCOMPARE(qs(selection->recommendationAddress), qs(dataPath) + recommendation);
        QCOMPARE(qs(selection->descriptionAddress), qs(dataPath) + description);
        QCOMPARE(ql(selection->boxes), boxes);
    }

    void nodesWithChildrenSelectNothing()
    {
        // Pairs each tree with a pointer to its nodes, so the lists are not copied into the loop's
        // initializer.
        for (const auto& [tree, nodes] :
             {std::pair{SoilTree::Alphabetic, &series}, std::pair{SoilTree::Numeric, &numbers}}) {
            int groups = 0;
            for (const TreeNode& node : *nodes) {
                const int children = childCount(*nodes, node.key);
                // Nodes without children are the soils themselves, which the other tests select.
                if (children == 0)
                    continue;
                ++groups;
                // The same call with 0 children would be treated as a click on a soil, so the
                // child count is what makes selectSoil return nothing here.
                QVERIFY2(!selectSoil(catalogue, tree, node.key, node.text, children, dataPath),
                         qPrintable(qs(node.key)));
            }
            // One top node in either tree, plus 23 initial letters in the alphabetic tree and 16
            // blocks of fifty numbers, from 1 to 800, in the numeric one. A group that lost its
            // soils would not be counted and would fail this check.
            QCOMPARE(groups, tree == SoilTree::Alphabetic ? 1 + 23 : 1 + 16);
        }
    }

    void nameMissingFromTheCatalogueLeavesTheBoxes()
    {
        // The name is what follows the three characters of the group in the key, here "selma",
        // which the lookup does not find because of its small initial.
        const auto selection = selectSoil(catalogue, SoilTree::Numeric, "2B2selma", "125", 0, dataPath);
        QVERIFY(selection.has_value());
        QCOMPARE(selection->index, 0);
        // The title is made from the node alone, so it still appears, with the name spelled as in
        // the key. The index of 0 and the empty box texts show that no catalogue values were
        // found.
        QCOMPARE(qs(selection->title), QString("selma ( 125 )"));
        QCOMPARE(selection->boxes, SoilBoxTexts{});
    }

    void stems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mapStem");
        QTest::addColumn<QString>("descriptionStem");
        // Includes the step into capitals, which the stem leaves out: the stem "Drummer" becomes
        // the file "DRUMMER.html".
        QTest::addColumn<QString>("descriptionFile");
        QTest::newRow("plain name") << "Drummer"
                                    << "Drummer"
                                    << "Drummer"
                                    << "\\soil series\\DRUMMER.html";
        QTest::newRow("muck") << "Palms muck"
                              << "Palms"
                              << "Palms"
                              << "\\soil series\\PALMS.html";
        QTest::newRow("peat") << "Houghton peat"
                              << "Houghton"
                              << "Houghton"
                              << "\\soil series\\HOUGHTON.html";
        QTest::newRow("comma Selma") << "Selma, bedrock substratum"
                                     << "Selma"
                                     << "Selma"
                                     << "\\soil series\\SELMA.html";
        QTest::newRow("La Hogue") << "La Hogue"
                                  << "La Hogue"
                                  << "LA_HOGUE"
                                  << "\\soil series\\LA_HOGUE.html";
        QTest::newRow("Del Rey") << "Del Rey"
                                 << "Del Rey"
                                 << "DEL_REY"
                                 << "\\soil series\\DEL_REY.html";
        // One small letter is enough to miss the rule for La Hogue. The stem then keeps its blank,
        // and the file becomes "LA HOGUE.html" without the underscore.
        QTest::newRow("La Hogue compared with case") << "La hogue"
                                                     << "La hogue"
                                                     << "La hogue"
                                                     << "\\soil series\\LA HOGUE.html";
        QTest::newRow("Selma compared with case") << "selma"
                                                  << "selma"
                                                  << "selma"
                                                  << "\\soil series\\SELMA.html";
        // The description rules chain, each on what the one before left; the map tests
        // all look at the name itself.
        QTest::newRow("description rules chain") << "Bog peat muck"
                                                 << "Bog peat"
                                                 << "Bog"
                                                 << "\\soil series\\BOG.html";
        QTest::newRow("peat looked for in the description stem") << "Selma peat"
                                                                 << "Selma"
                                                                 << "Selma"
                                                                 << "\\soil series\\SELMA.html";
        // Dropping only the ending would leave "Selma red". Both stems are plain "Selma" instead,
        // so a name containing Selma is cut down to that word whatever else it holds.
        QTest::newRow("Selma overrides muck in the map") << "Selma red muck"
                                                         << "Selma"
                                                         << "Selma"
                                                         << "\\soil series\\SELMA.html";
    }

    void stems()
    {
        QFETCH(QString, name);
        QFETCH(QString, mapStem);
        QFETCH(QString, descriptionStem);
        QFETCH(QString, descriptionFile);
        // The function needs its namespace here because the local variable of the same name, which
        // QFETCH declares, hides it. The same goes for the next line, while the two address
        // functions clash with no local name.
        QCOMPARE(qs(quarnel::mapStem(name.toStdString())), mapStem);
        QCOMPARE(qs(quarnel::descriptionStem(name.toStdString())), descriptionStem);
        QCOMPARE(qs(descriptionAddress(dataPath, name.toStdString())), qs(dataPath) + descriptionFile);
        QCOMPARE(qs(mapAddress(dataPath, name.toStdString())),
                 qs(dataPath) + "\\Soil Series\\" + mapStem + ".gif");
    }

    void recommendationPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("page");
        // Whatever group is passed, these soils keep their own page.
        for (const auto& [name, page] : {std::pair{"Wallkill", "\\temp\\2a4292.htm"},
                                         {"Papineau", "\\temp\\2b1042.htm"},
                                         {"Wesley", "\\temp\\2b1141.htm"},
                                         {"Watseka", "\\temp\\2b1049.htm"},
                                         {"Morocco", "\\temp\\2b1501.htm"},
                                         {"Riley", "\\temp\\2b3452.htm"},
                                         {"Loran", "\\temp\\3b1shale.htm"},
                                         {"Ridott", "\\temp\\3b1shale.htm"},
                                         {"Shadeland", "\\temp\\3b1shale.htm"},
                                         {"Shullsburg", "\\temp\\3b1shale.htm"},
                                         {"Huey", "\\temp\\4a2sodium.htm"},
                                         {"Piasa", "\\temp\\4a2sodium.htm"},
                                         {"Booker", "\\temp\\4a4457.htm"},
                                         {"Darmstadt", "\\temp\\4b1sodium.htm"}})
            QTest::newRow(name) << QString(name) << "2B2" << QString(page);
        // A group page uses the code exactly as passed, in capitals, while the pages of single
        // soils are written in small letters.
        QTest::newRow("group page keeps its capitals") << "Andres"
                                                       << "2B2"
                                                       << "\\temp\\2B2.htm";
        // A small initial letter misses the soil's own page, and the group passed decides: 2A4
        // gives "2A4.htm" and not "2a4292.htm".
        QTest::newRow("name compared with case") << "wallkill"
                                                 << "2A4"
                                                 << "\\temp\\2A4.htm";
    }

    void recommendationPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, page);
        // The function returns the page with its folder but without the data path, so the expected
        // text starts at "\\temp\\".
        QCOMPARE(qs(recommendationPage(name.toStdString(), group.toStdString())), page);
    }
};

// No application object is created, as these tests work on texts and numbers and open no window.
QTEST_APPLESS_MAIN(TestSoilSelection)
#include "test_selection.moc"
