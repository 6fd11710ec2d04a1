// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/trees.h"

#include "common/numbers.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

namespace quarnel {

namespace {

// Collects nodes the way a tree control accepts them: a parent must already exist
// and a key may be used only once.
class NodeList {
  public:
    void add(const std::string& parentKey, std::string key, std::string text)
    {
        // An empty parent key marks the root and skips this test; any other node must come after
        // its parent.
        if (!parentKey.empty() && keys_.count(parentKey) == 0)
            throw std::logic_error("Soil tree: no node with key \"" + parentKey + "\"");
        // The set keeps its own copy of the key, which leaves the parameter free to be moved into
        // the node below.
        if (!keys_.insert(key).second)
            throw std::logic_error("Soil tree: the key \"" + key + "\" is used twice");
        nodes_.push_back(TreeNode{std::move(key), std::move(text), parentKey});
    }

    // Hands the nodes over rather than copying them, so it has to be the last call on a list.
    std::vector<TreeNode> take() { return std::move(nodes_); }

  private:
    std::vector<TreeNode> nodes_;
    std::unordered_set<std::string> keys_;
};

std::string letterText(const std::string& letter)
{
    return "    " + letter;
}

// The range arithmetic is 16-bit; a value that does not fit is refused, not wrapped.
std::string int16Text(int value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw std::overflow_error("Soil tree: a range bound does not fit 16 bits");
    return IntText(static_cast<std::int16_t>(value));
}

} // namespace

std::vector<TreeNode> seriesTreeNodes(const SoilCatalogue& catalogue)
{
    NodeList tree;
    tree.add({}, "Root", "Soil Series");
    // The "A" node is added ahead of the loop, so it exists whatever the first soil's letter is.
    std::string letter = "A";
    tree.add("Root", letter + "Top", letterText(letter));

    for (std::size_t i = 1; i <= SoilCount; ++i) {
        const std::string& name = catalogue.SoilName[i];
        const std::string first = name.substr(0, 1);
        // Only a change of letter opens a node. If a letter came back later, its key would be a
        // repeat and add would throw.
        if (first != letter) {
            letter = first;
            tree.add("Root", letter + "Top", letterText(letter));
        }
        tree.add(letter + "Top", catalogue.SoilGroup[i] + IntText(catalogue.SoilNumber[i]), name);
    }
    return tree.take();
}

std::vector<TreeNode> numberTreeNodes(const SoilCatalogue& catalogue)
{
    NodeList tree;
    tree.add({}, "Root", "Soil Number");
    tree.add("Root", "1Top", "1~50");
    // The number of the current range, which covers a * 50 - 49 to a * 50; the node for range 1 is
    // already there.
    int a = 1;

    for (std::size_t k = 1; k <= SoilCount; ++k) {
        const int i = catalogue.NumberOrder[k];
        // Tested while still signed: a negative index cast to size_t would become a huge one.
        if (i < 1 || i > SoilCount)
            throw std::out_of_range("Soil tree: NumberOrder holds an index outside the catalogue");
        const auto index = static_cast<std::size_t>(i);
        // With a = 1 and soil number 51, 50 < 51 adds the node "2Top" with the text "51~100", and
        // a becomes 2. A soil opens at most one range, so this counts on ascending numbers that
        // leave no range of fifty empty.
        if (a * 50 < catalogue.SoilNumber[index]) {
            tree.add("Root", int16Text(a + 1) + "Top", int16Text(a * 50 + 1) + "~" + int16Text(a * 50 + 50));
            ++a;
        }
        tree.add(int16Text(a) + "Top", catalogue.SoilGroup[index] + catalogue.SoilName[index],
                 IntText(catalogue.SoilNumber[index]));
    }
    return tree.take();
}

} // namespace quarnel
