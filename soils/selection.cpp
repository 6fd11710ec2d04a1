// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/selection.h"

#include "common/numbers.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace quarnel {

namespace {

// Turns a chosen tree node into the texts and document addresses shown for a soil. selectSoil
// takes the name and number out of the node's key and text, builds the title, caption and
// addresses from them by string work alone, and then looks the name up in the catalogue to fill
// the boxes. selectSoilByIndex starts from a catalogue index instead: it rebuilds the key and text
// of an alphabetic leaf and passes them through selectSoil, so both ways give the same texts. The
// functions share no changing state, and the addresses are composed without a look at the disk.
struct SpecialPage {
    std::string_view name;
    std::string_view page;
};

// Soils whose recommendation differs from their group's general page.
constexpr std::array<SpecialPage, 14> specialPages{{
    {"Wallkill", "\\temp\\2a4292.htm"},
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
    {"Darmstadt", "\\temp\\4b1sodium.htm"},
}};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Drops the " muck" or " peat" ending; a text shorter than that leaves nothing.
std::string withoutLastFive(std::string_view text)
{
    return std::string(text.substr(0, text.size() >= 5 ? text.size() - 5 : 0));
}

// Changes only the bytes a to z, whatever the locale, so the bytes of a multi-byte character pass
// through as they are.
std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// Mid$(text, 4) and Left$(text, 3): short keys give short or empty parts, not errors.
std::string_view fromFourth(std::string_view text)
{
    return text.size() > 3 ? text.substr(3) : std::string_view{};
}

std::string_view firstThree(std::string_view text)
{
    return text.substr(0, 3);
}

} // namespace

std::string mapStem(std::string_view seriesName)
{
    // Each test looks at the name itself, so a later rule overrides an earlier one.
    std::string stem(seriesName);
    // The word is looked for anywhere, but the cut is by length from the end: "Adrian muck" has 11
    // characters and keeps the first 6, "Adrian".
    if (contains(seriesName, "muck"))
        stem = withoutLastFive(seriesName);
    if (contains(seriesName, "peat"))
        stem = withoutLastFive(seriesName);
    if (contains(seriesName, "Selma"))
        stem = "Selma";
    return stem;
}

std::string mapAddress(std::string_view dataPath, std::string_view seriesName)
{
    return std::string(dataPath) + "\\Soil Series\\" + mapStem(seriesName) + ".gif";
}

std::string descriptionStem(std::string_view seriesName)
{
    // Each rule works on what the rules before it left.
    std::string stem(seriesName);
    // Only the description files use these underscore names; mapStem leaves "La Hogue" with its
    // blank.
    if (stem == "La Hogue")
        stem = "LA_HOGUE";
    if (stem == "Del Rey")
        stem = "DEL_REY";
    // Runs before the two cuts: once the stem is "Selma" neither of them finds its word, so the
    // stem is not shortened again.
    if (contains(stem, "Selma"))
        stem = "Selma";
    if (contains(stem, "muck"))
        stem = withoutLastFive(stem);
    if (contains(stem, "peat"))
        stem = withoutLastFive(stem);
    return stem;
}

std::string descriptionAddress(std::string_view dataPath, std::string_view seriesName)
{
    // Only the stem is put in capitals, not the folder or the ending: "Adrian muck" ends in
    // "ADRIAN.html".
    return std::string(dataPath) + "\\soil series\\" + upperAscii(descriptionStem(seriesName)) + ".html";
}

std::string recommendationPage(std::string_view name, std::string_view group)
{
    // The whole name must match, including case. A hit returns at once and the group then plays no
    // part.
    for (const SpecialPage& special : specialPages) {
        if (special.name == name)
            return std::string(special.page);
    }
    return "\\temp\\" + std::string(group) + ".htm";
}

std::string recommendationAddress(std::string_view dataPath, std::string_view name, std::string_view group)
{
    return std::string(dataPath) + recommendationPage(name, group);
}

std::optional<SoilSelection> selectSoil(const SoilCatalogue& catalogue, SoilTree tree,
                                        std::string_view nodeKey, std::string_view nodeText, int childCount,
                                        std::string_view dataPath, UnitSystem units)
{
    // Only leaves carry a soil, so a node with children is turned away before its key is taken
    // apart.
    if (childCount > 0)
        return std::nullopt;

    SoilSelection selection;
    // The two trees hold the same facts in swapped places. An alphabetic leaf has group and number
    // in its key and the name as text; a numeric leaf has group and name in its key and the number
    // as text. Both rely on a group of exactly three characters: the key "2A4777" splits into
    // "2A4" and "777".
    if (tree == SoilTree::Alphabetic) {
        selection.name = nodeText;
        selection.numberText = fromFourth(nodeKey);
    } else {
        selection.name = fromFourth(nodeKey);
        selection.numberText = nodeText;
    }
    selection.title = selection.name + " ( " + selection.numberText + " )";
    selection.caption = "Distribution of " + selection.name + " in Carvonia";
    selection.mapAddress = mapAddress(dataPath, selection.name);
    // The group comes from the key in either tree, since both kinds of leaf key begin with it.
    selection.recommendationAddress = recommendationAddress(dataPath, selection.name, firstThree(nodeKey));
    selection.descriptionAddress = descriptionAddress(dataPath, selection.name);

    // A name the catalogue lacks is no error: the title, caption and addresses stay filled, the
    // index is 0 and the boxes are left empty.
    selection.index = findSoilByName(catalogue, selection.name);
    if (selection.index != 0)
        selection.boxes = soilBoxTexts(catalogue, selection.index, units);
    return selection;
}

SoilBoxTexts soilBoxTexts(const SoilCatalogue& catalogue, int index, UnitSystem units)
{
    // Index 0 is a real array element but describes no soil, so it is refused along with those
    // past the end.
    if (index < 1 || index > SoilCount)
        throw std::out_of_range("No soil with catalogue index " + std::to_string(index));
    const auto i = static_cast<std::size_t>(index);
    const auto shown = [units](float value, Quantity quantity) {
        return NumberTextIn(value, quantity, units);
    };
    const std::string depth = shown(catalogue.SoilImpDepth[i], Quantity::Length);
    const std::string conductivity = shown(catalogue.SoilHydCon[i], Quantity::Conductivity);
    // The order must follow the members of SoilBoxTexts: three transient texts, then the two
    // steady ones, which repeat depth and conductivity.
    return {depth, conductivity, shown(catalogue.SoilDrainPor[i], Quantity::Porosity), depth, conductivity};
}

SoilSelection selectSoilByIndex(const SoilCatalogue& catalogue, int index, std::string_view dataPath,
                                UnitSystem units)
{
    if (index < 1 || index > SoilCount)
        throw std::out_of_range("No soil with catalogue index " + std::to_string(index));
    const auto i = static_cast<std::size_t>(index);
    // Must have the form of the leaf keys in seriesTreeNodes, group then number, because
    // selectSoil splits it again after the third character.
    const std::string key = catalogue.SoilGroup[i] + IntText(catalogue.SoilNumber[i]);
    // The child count of 0 means selectSoil cannot return nullopt, so the result can be
    // dereferenced without a test.
    return *selectSoil(catalogue, SoilTree::Alphabetic, key, catalogue.SoilName[i], 0, dataPath, units);
}

} // namespace quarnel
