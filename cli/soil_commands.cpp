// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/soil_commands.h"

#include "cli/arguments.h"
#include "cli/design_options.h"
#include "cli/json.h"
#include "common/install_paths.h"
#include "common/numbers.h"
#include "soils/selection.h"

namespace quarnel::cli {

namespace {

struct OptionSets {
    std::set<std::string> values;
    std::set<std::string> flags;
};

const OptionSets soilOptions{{"--data-path"}, {"--json"}};
const OptionSets soilsOptions{{"--soils-file"}, {"--json", "--mine"}};

const SoilCatalogue& catalogue()
{
    return loadedCatalogue();
}

std::string defaultRoot()
{
    return defaultDataPath(runningProgramFolder());
}

void noPositional(const Arguments& arguments)
{
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
}

// A CSV field: quoted when it holds a comma or a quote.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

const SoilCatalogue& loadedCatalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

const std::set<std::string>& soilCommandValueOptions()
{
    return soilOptions.values;
}

Output soilsCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, soilsOptions.values, soilsOptions.flags);
    noPositional(arguments);
    if (arguments.value("--soils-file") && !arguments.flag("--mine"))
        throw UsageError("--soils-file names the user soils that --mine lists: give --mine too");
    if (arguments.flag("--mine")) {
        CallSoils soils(arguments, catalogue());
        return {userSoilsListing(soils.library(), arguments.flag("--json")), {}};
    }
    const SoilCatalogue& c = catalogue();
    if (arguments.flag("--json")) {
        std::vector<std::string> entries;
        for (int i = 1; i <= SoilCount; ++i)
            entries.push_back(JsonObject()
                                  .add("name", c.SoilName[i])
                                  .add("number", int(c.SoilNumber[i]))
                                  .add("group", c.SoilGroup[i])
                                  .add("hydCon", c.SoilHydCon[i])
                                  .add("drainPor", c.SoilDrainPor[i])
                                  .add("impDepth", c.SoilImpDepth[i])
                                  .text());
        return {jsonArray(entries) + "\n", {}};
    }
    std::string out = "name,number,group,hydCon,drainPor,impDepth\n";
    for (int i = 1; i <= SoilCount; ++i)
        out += csvField(c.SoilName[i]) + "," + IntText(c.SoilNumber[i]) + "," + c.SoilGroup[i] + "," +
               shortestText(c.SoilHydCon[i]) + "," + shortestText(c.SoilDrainPor[i]) + "," +
               shortestText(c.SoilImpDepth[i]) + "\n";
    return {out, {}};
}

Output soilCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, soilOptions.values, soilOptions.flags);
    if (arguments.positional().size() != 1)
        throw UsageError("give one soil name, e.g. quarnel-cli soil Drummer");
    const std::string& name = arguments.positional().front();
    const int index = findSoilByName(catalogue(), name);
    if (index == 0)
        throw UsageError("no soil named \"" + name + "\" (names are case-sensitive; see quarnel-cli soils)");
    const SoilCatalogue& c = catalogue();
    const SoilSelection chosen = selectSoilByIndex(c, index, arguments.valueOr("--data-path", defaultRoot()));
    if (arguments.flag("--json")) {
        // In the order the window's tab order meets them: transient depth, conductivity and
        // porosity, then steady depth and conductivity.
        const SoilBoxTexts& b = chosen.boxes;
        std::vector<std::string> boxes;
        for (const std::string* box : {&b.transientImpDepth, &b.transientHydCon, &b.transientDrainPor,
                                       &b.steadyImpDepth, &b.steadyHydCon})
            boxes.push_back(jsonString(*box));
        JsonObject json;
        json.add("name", c.SoilName[index])
            .add("number", int(c.SoilNumber[index]))
            .add("group", c.SoilGroup[index])
            .add("title", chosen.title)
            .add("hydCon", c.SoilHydCon[index])
            .add("drainPor", c.SoilDrainPor[index])
            .add("impDepth", c.SoilImpDepth[index])
            .addRaw("boxes", jsonArray(boxes))
            .add("caption", chosen.caption)
            .add("map", chosen.mapAddress)
            .add("recommendation", chosen.recommendationAddress)
            .add("description", chosen.descriptionAddress);
        return {json.text() + "\n", {}};
    }
    std::string out = chosen.title + "\n";
    out += "group: " + c.SoilGroup[index] + "\n";
    out += "hydraulic conductivity: " + shortestText(c.SoilHydCon[index]) + " ft/day\n";
    out += "drainable porosity: " + shortestText(c.SoilDrainPor[index]) + "\n";
    out += "depth to impermeable layer: " + shortestText(c.SoilImpDepth[index]) + " ft\n";
    out += "map: " + chosen.mapAddress + "\n";
    out += "recommendation: " + chosen.recommendationAddress + "\n";
    out += "description: " + chosen.descriptionAddress + "\n";
    return {out, {}};
}
} // namespace quarnel::cli
