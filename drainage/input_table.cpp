// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/input_table.h"

#include "common/numbers.h"
#include "drainage/input_rows.h"
#include "drainage/pipe_sizing.h"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarnel {

namespace {

// The caption with its runs of blanks made single, as a sentence names it.
std::string singleBlanks(std::string_view caption)
{
    std::string text;
    for (char c : caption)
        if (c != ' ' || text.empty() || text.back() != ' ')
            text += c;
    return text;
}

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The standard sizes as a metric size box takes them: their inside diameters to the mm.
std::string standardMillimetres()
{
    std::string sizes;
    for (std::size_t k = 0; k < StandardPipeSizes.size(); ++k) {
        if (k > 0)
            sizes += k + 1 == StandardPipeSizes.size() ? " or " : ", ";
        sizes += std::to_string(std::lround(StandardPipeSizes[k] * MillimetresPerInch));
    }
    return sizes;
}

} // namespace

std::span<const InputRow> inputTable()
{
    static const std::vector<InputRow> rows = [] {
        std::vector<InputRow> all;
        for (const std::span<const InputRow> part : {designTabRows(), fieldRows()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

const InputRow* findInput(std::string_view name)
{
    // Looked up for every box of every design (a batch makes thousands a second): by hash.
    static const std::unordered_map<std::string_view, const InputRow*> byName = [] {
        std::unordered_map<std::string_view, const InputRow*> rows;
        for (const InputRow& row : inputTable())
            rows.emplace(row.name, &row);
        return rows;
    }();
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const InputRow& input(std::string_view name)
{
    if (const InputRow* row = findInput(name))
        return *row;
    throw std::logic_error("no input named " + std::string(name));
}

std::string namedIn(const InputRow& row, UnitSystem units)
{
    return row.named.us.empty() ? singleBlanks(row.caption.in(units)) : std::string(row.named.in(units));
}

std::string tooltipIn(const InputRow& row, UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    std::string text(row.tooltip.in(units));
    replaceAll(text, "{unit}", unitLabel(row.quantity, units));
    replaceAll(text, "{length}", unitLabel(Quantity::Length, units));
    // The drain depths of a sweep lie 0.25 ft, or 0.1 m, apart.
    replaceAll(text, "{step}", metric ? "0.1" : "0.25");
    replaceAll(text, "{perLength}", metric ? "metre" : "foot");
    replaceAll(text, "{perArea}", metric ? "ha" : "acre");
    replaceAll(text, "{lengths}", metric ? "metres" : "feet");
    // The square feet of an acre, or the square metres of a hectare.
    replaceAll(text, "{areaOfUnit}", metric ? "10,000" : "43,560");
    replaceAll(text, "{sizes}", standardMillimetres());
    if (row.soil == SoilValue::HydConBelow)
        text += "; filled in when you choose one of My Soils that has one";
    else if (row.soil != SoilValue::None)
        text += "; filled in when you choose a soil";
    return text;
}

std::string startIn(const InputRow& row, UnitSystem units)
{
    return convertBoxText(row.start, row.quantity, UnitSystem::Us, units);
}

} // namespace quarnel
