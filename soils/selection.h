// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What choosing a soil in a tree does, as a pure function: the title and map caption,
// the addresses of the soil's three documents and the texts of the five soil boxes.
#pragma once

#include "common/units.h"
#include "soils/catalogue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

enum class SoilTree { Alphabetic, Numeric };

// The soil title before any soil is chosen (with its leading blank).
inline constexpr std::string_view NoSoilTitle = " Select a Soil Series";

// The texts choosing a soil writes into the five soil boxes of the two design tabs:
// NumberText of the catalogue's depth, conductivity and porosity, or in metric NumberTextIn:
// the shortest metric text that a metric box stores as the catalogue's very Single (" .009"
// for 0.02952756 ft/day, whose metric value as a Single would show .009000001).
struct SoilBoxTexts {
    std::string transientImpDepth; // txtTImpDepth
    std::string transientHydCon;   // txtTHydCon
    std::string transientDrainPor; // txtTDrainPor
    std::string steadyImpDepth;    // txtImpDepth
    std::string steadyHydCon;      // txtHydCon
    // txtKBelow: one of My Soils with a conductivity below the drains; empty for any other soil.
    std::string steadyHydConBelow = {};

    bool operator==(const SoilBoxTexts&) const = default;
};

struct SoilSelection {
    std::string name;
    std::string numberText;
    int index = 0;                     // catalogue index; 0 when the name is not in the catalogue
    std::string title;                 // for txtSerNo: "Adrian muck ( 777 )"
    std::string caption;               // for lblSoil: "Distribution of Adrian muck in Carvonia"
    std::string mapAddress;            // for brwSoil
    std::string recommendationAddress; // for brwRecommend
    std::string descriptionAddress;    // for brwSeries
    // All empty when index is 0: the boxes then keep what they hold.
    SoilBoxTexts boxes;
};

// The soil behind a double-clicked node of either tree, or nullopt for a node with
// children (the root, a letter or a range), which changes nothing. The box texts are in `units`.
std::optional<SoilSelection> selectSoil(const SoilCatalogue& catalogue, SoilTree tree,
                                        std::string_view nodeKey, std::string_view nodeText, int childCount,
                                        std::string_view dataPath, UnitSystem units = UnitSystem::Us);

// As if the leaf of soil `index` (1..SoilCount) had been double-clicked in the
// alphabetic tree. Throws std::out_of_range for another index.
SoilSelection selectSoilByIndex(const SoilCatalogue& catalogue, int index, std::string_view dataPath,
                                UnitSystem units = UnitSystem::Us);

// The five soil box texts of catalogue soil `index` in `units`. Throws std::out_of_range
// for an index outside 1..SoilCount.
SoilBoxTexts soilBoxTexts(const SoilCatalogue& catalogue, int index, UnitSystem units);

// The county map's file stem: "Adrian" for "Adrian muck", "Selma" for both Selma soils;
// case and blanks kept.
std::string mapStem(std::string_view seriesName);
// dataPath + "\Soil Series\" + map stem + ".gif"
std::string mapAddress(std::string_view dataPath, std::string_view seriesName);

// The series description's file stem before capitals: "LA_HOGUE", "DEL_REY", "Selma",
// the name without " muck" or " peat", otherwise the name.
std::string descriptionStem(std::string_view seriesName);
// dataPath + "\soil series\" + the description stem in capitals + ".html"
std::string descriptionAddress(std::string_view dataPath, std::string_view seriesName);

// The recommendation page under the document root: a soil's own page for the fourteen
// soils that have one ("\temp\2a4292.htm"), otherwise its group's ("\temp\2A4.htm").
std::string recommendationPage(std::string_view name, std::string_view group);
// dataPath + recommendationPage(name, group)
std::string recommendationAddress(std::string_view dataPath, std::string_view name, std::string_view group);

} // namespace quarnel
