// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout of the two soil trees (by first letter and by ranges of fifty numbers)
// as plain data, in the order the nodes are added, so a window can build its tree widget.
#pragma once

#include "soils/catalogue.h"

#include <string>
#include <vector>

namespace quarnel {

struct TreeNode {
    std::string key;
    std::string text;
    std::string parentKey; // empty for the root
};

// The alphabetic tree: root "Soil Series", one node per first letter, one leaf per
// soil keyed by group and number. The last node is the last leaf added ("Zwingle").
// Throws std::logic_error when the catalogue would give a key twice (names not
// grouped by first letter).
std::vector<TreeNode> seriesTreeNodes(const SoilCatalogue& catalogue);

// The numeric tree: root "Soil Number", one node per range of fifty numbers, one
// leaf per soil in ascending number, keyed by group and name. The last node is the
// leaf of the highest number. Throws std::logic_error when a key would repeat.
std::vector<TreeNode> numberTreeNodes(const SoilCatalogue& catalogue);

} // namespace quarnel
