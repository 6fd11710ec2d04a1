// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/pipe_commands.h"

#include "cli/arguments.h"
#include "cli/input_options.h"
#include "cli/json.h"
#include "cli/units_option.h"
#include "drainage/words.h"
#include "results/design_model.h"
#include "results/pipe_report.h"

#include <cmath>
#include <optional>

namespace quarnel::cli {

namespace {

// Turns the words of the "pipe" and "cost" calls into a line of text or a JSON object. Each
// command parses its words into Arguments, checks with the small helpers which options came
// together, and has callDesign build a Design. That goes through pipeBoxes to typed inputs, from
// which sizePipe or drainageCost works out the result. Results stay in US units until jsonIn
// converts them for printing. A wrong combination of options throws UsageError before anything is
// sized or costed.
void noPositional(const Arguments& arguments)
{
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
}

// Looks only at whether the option was given, not at what its text says. The command's name serves
// the message alone.
void required(const Arguments& arguments, const std::string& command, const std::string& option)
{
    if (!arguments.value(option))
        throw UsageError(command + " needs " + option);
}

// Both or neither: the two presence tests must agree. With --interest but no --years they are true
// and false, so the call is refused; with both missing they are equal and it goes on.
void together(const Arguments& arguments, const char* first, const char* second)
{
    if (arguments.value(first).has_value() != arguments.value(second).has_value())
        throw UsageError(std::string("give ") + first + " and " + second + " together");
}

PipeMaterial materialOption(const Arguments& arguments)
{
    // The first entry of MaterialWords is the default, so reordering that table changes what a
    // call without --material computes. The default takes the same lookup as a typed word.
    const std::string name = arguments.valueOr("--material", std::string(MaterialWords.front().word));
    if (const auto material = valueOfWord(MaterialWords, name))
        return *material;
    throw UsageError("the material is " + wordList(MaterialWords) + ", not \"" + name + "\"");
}

// A command's value options: those of the boxes `use` reads, the units and `others`.
std::set<std::string> valueOptions(InputUse use, std::set<std::string> others)
{
    // The set came by value, so it can be merged into and handed back. A name present in both sets
    // is kept once and raises no error.
    others.merge(inputOptions(use));
    others.insert(UnitsOption);
    return others;
}

// A bare JSON literal, to be put in with addRaw.
std::string jsonBool(bool value)
{
    return value ? "true" : "false";
}

// A missing value becomes null and does not drop its key, so a reader finds the same keys whether
// or not the figure was asked for.
std::string jsonOptional(const std::optional<double>& value, Quantity quantity, UnitSystem units)
{
    return value ? jsonIn(*value, quantity, units) : std::string("null");
}

// The key of a value per acre, or in metric per hectare.
std::string perArea(const char* key, UnitSystem units)
{
    // The unit is part of the key: "cost" becomes "costPerAcre" or "costPerHectare", so a reader
    // cannot take one for the other.
    return std::string(key) + (units == UnitSystem::Metric ? "PerHectare" : "PerAcre");
}

// A value that has no unit, or one of money or years, the same in both.
constexpr Quantity Same = Quantity::Porosity;

} // namespace

Output pipeCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, valueOptions(UsePipe, {"--material"}), {"--sediment", "--json"});
    noPositional(arguments);
    required(arguments, "pipe", "--dc");
    const bool byArea = arguments.value("--area").has_value();
    // Either of the two counts as choosing this way, so that a lone --length is answered below
    // with "pipe needs --spacing" and not with the broader message.
    const bool byLength = arguments.value("--length") || arguments.value("--spacing");
    // Equal means both ways or neither. "--area 5 --spacing 60" gives true and true, no size at
    // all gives false and false; both are refused.
    if (byArea == byLength)
        throw UsageError("give either --area or --length and --spacing");
    // At this point at least one of --length and --spacing is there; these two calls insist on the
    // pair.
    if (!byArea) {
        required(arguments, "pipe", "--length");
        required(arguments, "pipe", "--spacing");
    }
    required(arguments, "pipe", "--grade");
    Design call = callDesign(arguments, UsePipe, {}, std::nullopt, callUnits(arguments));
    // Set before pipeBoxes reads the design. The values go in by position: whether the area comes
    // from length and spacing, the material, and whether sediment can enter.
    call.pipe = {!byArea, materialOption(arguments), arguments.flag("--sediment")};
    const PipeBoxes boxes = pipeBoxes(call);
    const PipeInputs inputs = readPipeBoxes(boxes);
    // The inputs travel with the sizing because pipeLine takes the two as one design.
    const PipeDesign design{inputs, sizePipe(inputs)};
    if (!arguments.flag("--json"))
        return {pipeLine(design) + "\n", {}};
    const PipeSizing& s = design.sizing;
    const UnitSystem u = boxes.units;
    JsonObject json;
    // Only a metric answer names its units, so an object without this key is in US units.
    if (u == UnitSystem::Metric)
        json.add("units", unitSystemName(u));
    // Most keys keep their name in both systems and only the figure changes; the flow per minute
    // changes its key too. For the metric size, an inch is 254 tenths of a millimetre: 12 in gives
    // round(3048) / 10 = 304.8, and 4 in gives 101.6.
    json.addRaw("flow", jsonIn(s.flow, Quantity::Flow, u))
        .addRaw(u == UnitSystem::Metric ? "litresPerMinute" : "gpm",
                jsonIn(s.gpm, Quantity::FlowPerMinute, u))
        .addRaw("diameter", jsonIn(s.diameter, Quantity::PipeDiameter, u))
        // A standard size is a whole number of tenths of a millimetre: written so, not as the
        // product's binary neighbour (304.79999999999995).
        .addRaw("size", u == UnitSystem::Metric ? jsonNumber(std::round(s.size * 254.0) / 10.0)
                                                : jsonIn(s.size, Quantity::PipeDiameter, u))
        .add("n", s.n)
        .add("diameterN", s.diameterN)
        .addRaw("capacity", jsonIn(s.capacity, Quantity::Flow, u))
        .addRaw("velocity", jsonIn(s.velocity, Quantity::Velocity, u))
        .addRaw("minVelocity", jsonIn(s.minVelocity, Quantity::Velocity, u))
        .addRaw("velocityOk", jsonBool(s.velocityOk))
        .addRaw("carries", jsonBool(s.carries))
        .addRaw("maxArea", jsonIn(s.maxArea, Quantity::Area, u));
    return {json.text() + "\n", {}};
}

Output costCommand(const std::vector<std::string>& args)
{
    const Arguments arguments(args, valueOptions(UseCost, {}), {"--json"});
    noPositional(arguments);
    const UnitSystem u = callUnits(arguments);
    // The paired options are optional as pairs, so they are checked against each other here and
    // are not among the required ones below.
    together(arguments, "--main-length", "--main-cost");
    together(arguments, "--interest", "--years");
    for (const char* option : {"--spacing", "--area", "--lateral-cost"})
        required(arguments, "cost", option);
    // No pipe choices are filled in after this, unlike in pipeCommand: "cost" accepts neither
    // --material nor --sediment.
    const Design call = callDesign(arguments, UseCost, {}, std::nullopt, u);
    // The pipe boxes are built here as well, because costBoxesOf takes them beside the call's own
    // texts.
    const CostInputs inputs = readCostBoxes(costBoxesOf(call.texts(), pipeBoxes(call)));
    const CostDesign design{inputs, drainageCost(inputs)};
    if (!arguments.flag("--json"))
        return {costLine(design) + "\n", {}};
    const CostResult& r = design.result;
    JsonObject json;
    if (u == UnitSystem::Metric)
        json.add("units", unitSystemName(u));
    // Keys made by perArea change with the units, while "lateralLength" and "cost" do not. At a
    // spacing of 50 ft the first figure is 43,560 / 50 = 871.2 ft per acre. The total cost is
    // plain money and is added unconverted; a cost per area must be converted, since a hectare is
    // larger than an acre. The last three figures are null when the result has none.
    json.addRaw(perArea("lateralLength", u), jsonIn(r.lateralLengthPerAcre, Quantity::LengthPerArea, u))
        .addRaw("lateralLength", jsonIn(r.lateralLength, Quantity::Length, u))
        .add("cost", r.cost)
        .addRaw(perArea("cost", u), jsonIn(r.costPerAcre, Quantity::PricePerArea, u))
        .addRaw("crf", jsonOptional(r.crf, Same, u))
        .addRaw(perArea("annualCost", u), jsonOptional(r.annualCostPerAcre, Quantity::PricePerArea, u))
        .addRaw("simplePayback", jsonOptional(r.simplePayback, Same, u));
    return {json.text() + "\n", {}};
}

std::string pipeHelp()
{
    // The usage line takes its materials from MaterialWords, the table materialOption searches, so
    // a new word shows up here by itself. The description of --material further down is written by
    // hand and has to be kept in step, as does the list of JSON keys.
    return "usage: quarnel-cli pipe --dc T (--area T | --length T --spacing T) --grade T\n"
           "                        [--material " +
           wordList(MaterialWords, "|", "|") +
           "] [--n T] [--size T] [--sediment]\n"
           "                        [--units us|metric] [--json]\n"
           "\n"
           "The drain pipe for a design flow, by Manning's equation for a pipe flowing full: the\n"
           "smallest standard size (3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30 or 36 in) that carries it.\n"
           "Units in brackets are those of --units metric.\n" +
           inputHelp(
               UsePipe,
               {{"--material M", "corrugated plastic (n 0.015 up to 8 in, 0.017 for 10 and 12 in, 0.020 "
                                 "above),\nsmooth-wall plastic (0.011) or clay or concrete tile (0.013); "
                                 "corrugated\nunless given"},
                {"--sediment", "fine sand or silt can enter the drains: the minimum full-flow velocity "
                               "is\n1.4 ft/s [0.427 m/s] instead of 0.5 ft/s [0.152 m/s] (a slower pipe "
                               "is a\nwarning, not a refusal)"}}) +
           "  --units us|metric  the units of every value given and printed (us unless given); in\n"
           "                metric sizes are named \"4 in (102 mm)\"\n"
           "  --json        print flow (ft³/s) [L/s], gpm [litresPerMinute in its place], diameter\n"
           "                (required, in) [mm], size (in) [mm], n, capacity (ft³/s) [L/s], velocity\n"
           "                (ft/s) [m/s], minVelocity, velocityOk, carries and maxArea (acres) [ha];\n"
           "                in metric units first\n";
}

std::string costHelp()
{
    // inputHelp gets the same UseCost that valueOptions gets in costCommand, which ties the
    // options described to those accepted. The usage line and the JSON keys are plain text, to be
    // changed together with costCommand.
    return "usage: quarnel-cli cost --spacing T --area T --lateral-cost T [--main-length T --main-cost T]\n"
           "                        [--other-cost T] [--interest T --years T] [--return T]\n"
           "                        [--units us|metric] [--json]\n"
           "\n"
           "Feet of laterals (43,560 / spacing per acre) and the cost of the system: in all, per acre,\n"
           "per acre a year with the capital recovery factor, and the simple payback. Units in\n"
           "brackets are those of --units metric (metres of laterals, 10,000 / spacing per hectare).\n" +
           inputHelp(UseCost) +
           "  --units us|metric the units of every value given and printed (us unless given)\n"
           "  --json            print lateralLengthPerAcre, lateralLength, cost, costPerAcre, crf,\n"
           "                    annualCostPerAcre and simplePayback (null where not asked for); in\n"
           "                    metric units first, then lateralLengthPerHectare (m), lateralLength\n"
           "                    (m), cost, costPerHectare, crf, annualCostPerHectare and simplePayback\n";
}

} // namespace quarnel::cli
