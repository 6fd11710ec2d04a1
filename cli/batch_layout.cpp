// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch_layout.h"

#include "cli/arguments.h"
#include "cli/json.h"
#include "cli/layout_command.h"
#include "cli/units_option.h"
#include "drainage/input_table.h"

#include <algorithm>

namespace quarnel::cli {

namespace {

// Carries a steady row's design over into a field layout and writes what the layout gave.
// isLayoutColumn decides which options are the layout's, and splitLayoutArguments parts a row's
// arguments by it into the two lists rowLayout takes. rowLayout adds the design's spacing and
// coefficient to the layout's list and hands it to computeLayout. layoutMember takes its lateral
// size, cost and bill state from layoutCells, so the CSV and the JSON agree on them.
std::string withoutBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::optional<std::string> valueOf(const std::vector<std::string>& args, std::string_view option)
{
    // Stops one short of the end, so an option with no value after it counts as not given.
    for (std::size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == option)
            return args[k + 1];
    return std::nullopt;
}

} // namespace

const std::vector<std::string>& layoutChoiceColumns()
{
    static const std::vector<std::string> columns{"pattern", "material", "texture"};
    return columns;
}

bool isLayoutColumn(std::string_view column)
{
    const auto& choices = layoutChoiceColumns();
    if (std::find(choices.begin(), choices.end(), column) != choices.end())
        return true;
    for (const InputRow& row : inputTable())
        if (usedBy(row, UseLayout) && row.batchColumn == column)
            return true;
    return false;
}

std::pair<std::vector<std::string>, std::vector<std::string>>
splitLayoutArguments(const std::vector<std::string>& args)
{
    std::pair<std::vector<std::string>, std::vector<std::string>> split;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        const bool option = arg.rfind("--", 0) == 0;
        // A value that follows a design option is no option itself, so it lands in the first list
        // behind it: --units metric --texture T gives {--units, metric} and {--texture, T}.
        auto& into = option && isLayoutColumn(arg.substr(2)) ? split.second : split.first;
        into.push_back(arg);
        // Every layout column takes a value; the design's flags (--parabolic) take none.
        if (option && &into == &split.second && k + 1 < args.size())
            into.push_back(args[++k]);
    }
    return split;
}

LayoutDesign rowLayout(const DesignResult& design, const std::vector<std::string>& designArgs,
                       const std::vector<std::string>& layoutArgs, const PriceTable& prices)
{
    std::vector<std::string> args = layoutArgs;
    // Anything but a found spacing is taken for a found coefficient, so a design that found a time
    // must not come here.
    const bool spacingFound = design.found == DesignResult::Found::Spacing;
    const auto given = valueOf(designArgs, spacingFound ? "--dc" : "--spacing");
    const std::string found = withoutBlanks(design.shown);
    const std::string start(input(spacingFound ? "txtDCoeff" : "txtSpacing").start);
    // Where the row leaves the other quantity out, the start value of its box stands in, converted
    // to the row's units.
    const std::string other =
        given ? *given
              : startValueIn(start, spacingFound ? Quantity::DrainageCoefficient : Quantity::Length,
                             design.units);
    // A spacing of 50 found from a coefficient of 0.5, and a coefficient of 0.5 found from a
    // spacing of 50, both give --spacing 50 --dc 0.5.
    args.insert(args.end(),
                {"--spacing", spacingFound ? found : other, "--dc", spacingFound ? other : found});
    if (const auto units = valueOf(designArgs, UnitsOption))
        args.insert(args.end(), {UnitsOption, *units});
    const Arguments arguments(args, layoutValueOptions(), layoutFlags(), {PriceOption});
    return computeLayout(arguments, design.units, prices);
}

std::vector<std::string> layoutCells(const std::optional<LayoutDesign>& layout)
{
    // A row without a layout still gets its four cells, empty, so that its line is as wide as the
    // heading.
    std::vector<std::string> cells(LayoutResultColumns.size());
    if (!layout)
        return cells;
    const UnitSystem u = layout->inputs.field.units;
    cells[0] = jsonIn(layout->layout.laterals.size, Quantity::PipeDiameter, u);
    for (const MainLength& m : layout->layout.mainBySize) {
        // The separator goes before each size but the first: 100 of size 6 and 50 of size 8 give
        // "6:100;8:50".
        if (!cells[1].empty())
            cells[1] += ';';
        cells[1] += jsonIn(m.size, Quantity::PipeDiameter, u);
        cells[1] += ':';
        cells[1] += jsonIn(m.length, Quantity::Length, u);
    }
    if (hasCost(*layout))
        cells[2] = jsonNumber(layout->cost.total);
    cells[3] = layout->priced.complete ? "true" : "false";
    return cells;
}

std::string layoutMember(const LayoutDesign& layout)
{
    const UnitSystem u = layout.inputs.field.units;
    std::vector<std::string> bySize;
    for (const MainLength& m : layout.layout.mainBySize) {
        JsonObject size;
        size.addRaw("size", jsonIn(m.size, Quantity::PipeDiameter, u))
            .addRaw("length", jsonIn(m.length, Quantity::Length, u));
        bySize.push_back(size.text());
    }
    // cells[1] is left out below, as the JSON has the main's sizes as an array of objects.
    const std::vector<std::string> cells = layoutCells(layout);
    JsonObject json;
    json.addRaw("lateralSize", cells[0])
        .addRaw("mainBySize", jsonArray(bySize))
        .addRaw("cost", cells[2].empty() ? std::string("null") : cells[2])
        .addRaw("billComplete", cells[3]);
    return json.text();
}

} // namespace quarnel::cli
