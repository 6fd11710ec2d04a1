// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/soil_commands.h"

#include "cli/arguments.h"
#include "cli/design_options.h"
#include "cli/json.h"
#include "cli/units_option.h"
#include "common/csv.h"
#include "common/install_paths.h"
#include "common/numbers.h"
#include "soils/selection.h"
#include "soils/soil_names.h"

namespace quarnel::cli {

namespace {

// Answers "soils" and "soil" from one catalogue, which loadedCatalogue fills on first use.
// soilsCommand lists all of it as CSV or JSON, or with --mine the user's own soils through
// CallSoils. soilCommand looks up one name and lets selectSoilByIndex work out its box texts and
// addresses. The catalogue's figures stay in US units and are converted only as they are printed.
// The option sets here tell the parser which options take a value and which are flags.
struct OptionSets {
    std::set<std::string> values;
    std::set<std::string> flags;
};

// These copy UnitsOption while the program's statics are being initialised. That works because the
// inline variable is defined earlier in this translation unit, through cli/units_option.h.
const OptionSets soilOptions{{"--data-path", UnitsOption}, {"--json"}};
const OptionSets soilsOptions{{"--soils-file", UnitsOption}, {"--json", "--mine"}};

const SoilCatalogue& catalogue()
{
    return loadedCatalogue();
}

// The default for --data-path follows from where the program is, not from the current folder.
std::string defaultRoot()
{
    return defaultDataPath(runningProgramFolder());
}

void noPositional(const Arguments& arguments)
{
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
}

// A catalogue value as the listing gives it: the Single's shortest text, or in metric the
// shortest metric value a metric box stores as it.
std::string listedValue(float value, Quantity quantity, UnitSystem units)
{
    return units == UnitSystem::Metric ? metricValueText(value, quantity) : shortestText(value);
}

// Differs from listedValue only for US units, where jsonNumber writes the figure. A depth of 10 ft
// gives 10, or 3.048 in metric. The text is already a JSON number, so it goes in with addRaw.
std::string valueJson(float value, Quantity quantity, UnitSystem units)
{
    return units == UnitSystem::Metric ? metricValueText(value, quantity) : jsonNumber(value);
}

} // namespace

const SoilCatalogue& loadedCatalogue()
{
    // A local static: the first call fills it, later calls return the same object, and references
    // to it hold until the program ends.
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

const std::set<std::string>& soilCommandValueOptions()
{
    // The very set soilCommand parses with, so a caller's idea of the options cannot drift from
    // the command's.
    return soilOptions.values;
}

Output soilsCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, soilsOptions.values, soilsOptions.flags);
    noPositional(arguments);
    // Without --mine the file would go unread, so the call is refused instead of listing the
    // catalogue as if the file had counted.
    if (arguments.value("--soils-file") && !arguments.flag("--mine"))
        throw UsageError("--soils-file names the user soils that --mine lists: give --mine too");
    const UnitSystem units = callUnits(arguments);
    if (arguments.flag("--mine")) {
        // Must live until the listing is built, which reads the library it holds.
        CallSoils soils(arguments, catalogue());
        return {userSoilsListing(soils.library(), arguments.flag("--json"), units), {}};
    }
    const SoilCatalogue& c = catalogue();
    if (arguments.flag("--json")) {
        std::vector<std::string> entries;
        // The catalogue's arrays count from 1 to SoilCount inclusive, which leaves index 0 free to
        // mean "not found" in soilCommand.
        for (int i = 1; i <= SoilCount; ++i) {
            JsonObject entry;
            if (units == UnitSystem::Metric)
                entry.add("units", unitSystemName(units));
            // Conductivity and depth are converted, while the porosity is a ratio and goes in as
            // it is.
            entries.push_back(entry.add("name", c.SoilName[i])
                                  .add("number", int(c.SoilNumber[i]))
                                  .add("group", c.SoilGroup[i])
                                  .addRaw("hydCon", valueJson(c.SoilHydCon[i], Quantity::Conductivity, units))
                                  .add("drainPor", c.SoilDrainPor[i])
                                  .addRaw("impDepth", valueJson(c.SoilImpDepth[i], Quantity::Length, units))
                                  .text());
        }
        return {jsonArray(entries) + "\n", {}};
    }
    // The column names are the same in both unit systems; only the hydCon and impDepth figures
    // change with --units.
    std::string out = "name,number,group,hydCon,drainPor,impDepth\n";
    for (int i = 1; i <= SoilCount; ++i)
        out += csvCell(c.SoilName[i], CsvCell::Text) + "," + IntText(c.SoilNumber[i]) + "," +
               csvCell(c.SoilGroup[i], CsvCell::Text) + "," +
               listedValue(c.SoilHydCon[i], Quantity::Conductivity, units) + "," +
               shortestText(c.SoilDrainPor[i]) + "," +
               listedValue(c.SoilImpDepth[i], Quantity::Length, units) + "\n";
    return {out, {}};
}

Output soilCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, soilOptions.values, soilOptions.flags);
    // Exactly one word, so a name with a space in it has to be quoted in the shell.
    if (arguments.positional().size() != 1)
        throw UsageError("give one soil name, e.g. quarnel-cli soil Drummer");
    const std::string& name = arguments.positional().front();
    const int index = findSoilByName(catalogue(), name);
    if (index == 0)
        throw UsageError("no soil named \"" + visibleText(name) +
                         "\" (names are case-sensitive; see quarnel-cli soils)");
    const SoilCatalogue& c = catalogue();
    const UnitSystem units = callUnits(arguments);
    // The units go in too, so the box texts that come back are in the system the call asked for.
    const SoilSelection chosen =
        selectSoilByIndex(c, index, arguments.valueOr("--data-path", defaultRoot()), units);
    if (arguments.flag("--json")) {
        // In the order the window's tab order meets them: transient depth, conductivity and
        // porosity, then steady depth and conductivity.
        const SoilBoxTexts& b = chosen.boxes;
        std::vector<std::string> boxes;
        // The array has no keys, so a reader tells the boxes apart by position alone: changing
        // this order changes the output's meaning. The pointers refer into `chosen`, which
        // outlives the loop.
        for (const std::string* box : {&b.transientImpDepth, &b.transientHydCon, &b.transientDrainPor,
                                       &b.steadyImpDepth, &b.steadyHydCon})
            boxes.push_back(jsonString(*box));
        JsonObject json;
        if (units == UnitSystem::Metric)
            json.add("units", unitSystemName(units));
        // "hydCon" and "impDepth" are the catalogue's figures as numbers, whereas "boxes" holds
        // the texts of the boxes as strings.
        json.add("name", c.SoilName[index])
            .add("number", int(c.SoilNumber[index]))
            .add("group", c.SoilGroup[index])
            .add("title", chosen.title)
            .addRaw("hydCon", valueJson(c.SoilHydCon[index], Quantity::Conductivity, units))
            .add("drainPor", c.SoilDrainPor[index])
            .addRaw("impDepth", valueJson(c.SoilImpDepth[index], Quantity::Length, units))
            .addRaw("boxes", jsonArray(boxes))
            .add("caption", chosen.caption)
            .add("map", chosen.mapAddress)
            .add("recommendation", chosen.recommendationAddress)
            .add("description", chosen.descriptionAddress);
        return {json.text() + "\n", {}};
    }
    // The plain form leaves out the box texts and the caption, which only the JSON gives, and
    // names the unit after each converted figure.
    std::string out = chosen.title + "\n";
    out += "group: " + c.SoilGroup[index] + "\n";
    out += "hydraulic conductivity: " + listedValue(c.SoilHydCon[index], Quantity::Conductivity, units) +
           " " + std::string(unitLabel(Quantity::Conductivity, units)) + "\n";
    out += "drainable porosity: " + shortestText(c.SoilDrainPor[index]) + "\n";
    out += "depth to impermeable layer: " + listedValue(c.SoilImpDepth[index], Quantity::Length, units) +
           " " + std::string(unitLabel(Quantity::Length, units)) + "\n";
    out += "map: " + chosen.mapAddress + "\n";
    out += "recommendation: " + chosen.recommendationAddress + "\n";
    out += "description: " + chosen.descriptionAddress + "\n";
    return {out, {}};
}
} // namespace quarnel::cli
