// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in catalogue of the 232 soil series of Carvonia: name, number, drainage
// group and the three soil properties that the drain-spacing equations need.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

constexpr int SoilCount = 232;

// Seven parallel arrays; the entries with one index describe one soil. Indices run
// 1..SoilCount, index 0 is unused.
struct SoilCatalogue {
    std::array<std::string, SoilCount + 1> SoilName;
    std::array<std::int16_t, SoilCount + 1> SoilNumber{};
    std::array<std::string, SoilCount + 1> SoilGroup;
    std::array<float, SoilCount + 1> SoilHydCon{};   // ft/day
    std::array<float, SoilCount + 1> SoilDrainPor{}; // fraction
    std::array<float, SoilCount + 1> SoilImpDepth{}; // ft below the surface
    // NumberOrder[k] is the index of the soil with the k-th smallest SoilNumber.
    std::array<std::int16_t, SoilCount + 1> NumberOrder{};
};

// Writes every entry of the catalogue with its constant values.
void LoadSoilData(SoilCatalogue& catalogue);

// The index of the first soil whose name equals `name` exactly (case-sensitive),
// or 0 when there is none.
int findSoilByName(const SoilCatalogue& catalogue, std::string_view name);

} // namespace quarnel
