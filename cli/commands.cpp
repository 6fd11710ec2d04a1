// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/json.h"
#include "cli/pipe_commands.h"
#include "cli/report_part.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/install_paths.h"
#include "common/numbers.h"
#include "drainage/coefficient_guide.h"
#include "drainage/start_values.h"
#include "results/design_session.h"
#include "results/report_content.h"
#include "results/results_file.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"

#include <map>
#include <optional>

namespace quarnel::cli {

namespace {

const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

// The options a command takes with a value, and its flags.
struct OptionSets {
    std::set<std::string> values;
    std::set<std::string> flags;
};

const OptionSets& steadyOptions()
{
    static const OptionSets options{
        {"--soil", "--drain-depth", "--imp-depth", "--mid-depth", "--k", "--dc", "--spacing", "--report"},
        {"--json"}};
    return options;
}

const OptionSets& transientOptions()
{
    static const OptionSets options{{"--soil", "--drain-depth", "--imp-depth", "--initial-depth",
                                     "--final-depth", "--k", "--porosity", "--time", "--spacing", "--report"},
                                    {"--json", "--parabolic"}};
    return options;
}

OptionSets sweepOptions(bool steadyKind)
{
    OptionSets options{{"--soil", "--imp-depth", "--k", "--from", "--to", "--step", "-o", "--report"}, {}};
    if (steadyKind) {
        options.values.insert("--mid-depth");
    } else {
        options.values.insert({"--initial-depth", "--final-depth", "--porosity"});
        options.flags.insert("--parabolic");
    }
    return options;
}

const OptionSets soilOptions{{"--data-path"}, {"--json"}};
const OptionSets soilsOptions{{}, {"--json"}};

// Found once: a batch of designs asks for it on every row.
const std::string& defaultRoot()
{
    static const std::string root = defaultDataPath(runningProgramFolder());
    return root;
}

// The soil named by --soil, chosen in `session` as a double-click in the alphabetic tree
// would choose it.
std::optional<SoilSelection> soilOption(const Arguments& arguments, DesignSession& session)
{
    const auto name = arguments.value("--soil");
    if (!name)
        return std::nullopt;
    const int index = findSoilByName(session.catalogue(), *name);
    if (index == 0)
        throw UsageError("no soil named \"" + *name + "\" (names are case-sensitive; see quarnel-cli soils)");
    return session.chooseCatalogueSoil(index);
}

std::string pick(const Arguments& arguments, const std::string& option,
                 const std::optional<SoilSelection>& soil, std::string SoilBoxTexts::*box,
                 const std::string& start)
{
    if (auto given = arguments.value(option))
        return *given;
    return soil ? (*soil).boxes.*box : start;
}

std::string chooseOne(const Arguments& arguments, const char* first, const char* second)
{
    const bool hasFirst = arguments.value(first).has_value();
    const bool hasSecond = arguments.value(second).has_value();
    if (hasFirst == hasSecond)
        throw UsageError(std::string("give either ") + first + " or " + second);
    return hasFirst ? first : second;
}

void noPositional(const Arguments& arguments)
{
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
}

// The file --report names, and the part that writes it, checked before anything is computed.
std::optional<std::string> reportOption(const Arguments& arguments)
{
    auto file = arguments.value("--report");
    if (file && file->empty())
        throw UsageError("--report needs a file name");
#ifdef QUARNEL_CLI_REPORTS
    if (file)
        loadReportModule();
#else
    if (file)
        throw UsageError("this quarnel-cli was built without Qt GUI and writes no reports");
#endif
    return file;
}

// The document the window's "Save Report..." writes for the same design, as the file `file`.
std::pair<std::string, std::string> reportFile(const std::string& file, const ReportContent& report)
{
#ifdef QUARNEL_CLI_REPORTS
    return {file, reportPdfThroughModule(file, report)};
#else
    (void)report;
    return {file, {}};
#endif
}

// A steady or transient call: its options, and whether it asks for a spacing.
struct DesignCall {
    Arguments arguments;
    bool spacingMode;
};

DesignCall steadyCall(const std::vector<std::string>& args)
{
    Arguments arguments(args, steadyOptions().values, steadyOptions().flags);
    noPositional(arguments);
    const bool spacingMode = chooseOne(arguments, "--dc", "--spacing") == "--dc";
    return {std::move(arguments), spacingMode};
}

DesignCall transientCall(const std::vector<std::string>& args)
{
    Arguments arguments(args, transientOptions().values, transientOptions().flags);
    noPositional(arguments);
    const bool spacingMode = chooseOne(arguments, "--time", "--spacing") == "--time";
    return {std::move(arguments), spacingMode};
}

// The design of a steady call, computed in `session` as it was just made.
DesignResult steadyDesign(const DesignCall& call, DesignSession& session)
{
    const Arguments& arguments = call.arguments;
    session.setDataPath(defaultRoot());
    const auto soil = soilOption(arguments, session);
    const SteadyBoxes start = steadyStartValues();
    const SteadyBoxes boxes{
        arguments.valueOr("--drain-depth", start.drainDepth),
        pick(arguments, "--imp-depth", soil, &SoilBoxTexts::steadyImpDepth, start.impDepth),
        arguments.valueOr("--mid-depth", start.midDepth),
        pick(arguments, "--k", soil, &SoilBoxTexts::steadyHydCon, start.hydCon),
        arguments.valueOr("--dc", start.dCoeff),
        arguments.valueOr("--spacing", start.spacing)};
    const SteadyMode steadyMode = call.spacingMode ? SteadyMode::Spacing : SteadyMode::DrainageCoefficient;
    const SteadyResult result = session.calculateSteady(steadyMode, boxes);
    const WorkingVariables& w = session.variables();
    if (call.spacingMode)
        return {DesignResult::Found::Spacing, result.text, w.Spacing, w.EqDepth, result.steps};
    return {DesignResult::Found::DrainageCoefficient, result.text, w.DCoeff, w.EqDepth, 0};
}

// The design of a transient call, computed in `session` as it was just made.
DesignResult transientDesign(const DesignCall& call, DesignSession& session)
{
    const Arguments& arguments = call.arguments;
    session.setDataPath(defaultRoot());
    const auto soil = soilOption(arguments, session);
    const TransientBoxes start = transientStartValues();
    const TransientBoxes boxes{
        arguments.valueOr("--drain-depth", start.drainDepth),
        pick(arguments, "--imp-depth", soil, &SoilBoxTexts::transientImpDepth, start.impDepth),
        arguments.valueOr("--initial-depth", start.initialDepth),
        arguments.valueOr("--final-depth", start.finalDepth),
        pick(arguments, "--k", soil, &SoilBoxTexts::transientHydCon, start.hydCon),
        pick(arguments, "--porosity", soil, &SoilBoxTexts::transientDrainPor, start.drainPor),
        arguments.valueOr("--time", start.time),
        arguments.valueOr("--spacing", start.spacing)};
    const WaterTableShape shape =
        arguments.flag("--parabolic") ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
    const TransientMode transientMode = call.spacingMode ? TransientMode::Spacing : TransientMode::Time;
    const TransientResult result = session.calculateTransient(transientMode, shape, boxes);
    const WorkingVariables& w = session.variables();
    if (call.spacingMode)
        return {DesignResult::Found::Spacing, result.text, w.Spacing, w.EqDepth, result.steps};
    return {DesignResult::Found::Time, result.text, w.DrainTime, w.EqDepth, 0};
}

// What a single design command prints: the shown text, or its JSON.
std::string designText(const DesignResult& result, bool json)
{
    if (!json)
        return result.shown + "\n";
    JsonObject object;
    addDesignMembers(object, result);
    return object.text() + "\n";
}

Output steady(const std::vector<std::string>& args)
{
    const DesignCall call = steadyCall(args);
    const auto report = reportOption(call.arguments);
    DesignSession session;
    const DesignResult result = steadyDesign(call, session);
    Output output;
    if (report)
        output.files.push_back(reportFile(*report, *session.lastSteadyReport(currentReportStamp())));
    output.text = designText(result, call.arguments.flag("--json"));
    return output;
}

Output transient(const std::vector<std::string>& args)
{
    const DesignCall call = transientCall(args);
    const auto report = reportOption(call.arguments);
    DesignSession session;
    const DesignResult result = transientDesign(call, session);
    Output output;
    if (report)
        output.files.push_back(reportFile(*report, *session.lastTransientReport(currentReportStamp())));
    output.text = designText(result, call.arguments.flag("--json"));
    return output;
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

Output soils(const std::vector<std::string>& args)
{
    const Arguments arguments(args, soilsOptions.values, soilsOptions.flags);
    noPositional(arguments);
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

Output soil(const std::vector<std::string>& args)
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

Output guide(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    if (arguments.positional().size() != 2)
        throw UsageError(
            "give a degree of surface drainage and a crop, e.g. quarnel-cli guide \"Blind inlets\" field");
    const std::string& crop = arguments.positional()[1];
    if (crop != "field" && crop != "truck")
        throw UsageError("the crop is field or truck, not \"" + crop + "\"");
    const auto ranges = guideRanges(arguments.positional()[0], crop == "field" ? Crop::Field : Crop::Truck);
    if (!ranges)
        throw CalculationError(std::string(GuideWarning));
    return {std::string(ranges->mineral) + "\n" + std::string(ranges->organic) + "\n", {}};
}

const std::map<std::string, std::string>& helpTexts()
{
    static const std::map<std::string, std::string> texts{
        {"steady",
         "usage: quarnel-cli steady [--soil NAME] [--drain-depth T] [--imp-depth T] [--mid-depth T] [--k T]\n"
         "                          (--dc T | --spacing T) [--json] [--report FILE.pdf]\n"
         "\n"
         "Steady-state design with Hooghoudt's equation and the equivalent depth.\n"
         "  --dc T           drainage coefficient (in/day): prints the required spacing (ft)\n"
         "  --spacing T      drain spacing (ft): prints the drainage coefficient it removes (in/day)\n"
         "  --drain-depth T  drain depth (ft), start value 4\n"
         "  --imp-depth T    depth to the impermeable layer (ft), start value 6\n"
         "  --mid-depth T    depth to the mid-drain water table (ft), start value 1\n"
         "  --k T            hydraulic conductivity (ft/day), start value 3\n"
         "  --soil NAME      take the depth and conductivity of a catalogue soil\n"
         "  --json           print shown, spacing or dcoeff, eqDepth and steps as JSON\n"
         "  --report FILE    also write the design's report as a PDF (US Letter): the soil, the inputs,\n"
         "                   the method, the result, the tile length, the results at half and at\n"
         "                   twice the conductivity, and the water table between two drains\n"},
        {"transient",
         "usage: quarnel-cli transient [--soil NAME] [--drain-depth T] [--imp-depth T] [--initial-depth T]\n"
         "                             [--final-depth T] [--k T] [--porosity T] (--time T | --spacing T)\n"
         "                             [--parabolic] [--json] [--report FILE.pdf]\n"
         "\n"
         "Transient design for a falling water table (elliptic shape unless --parabolic).\n"
         "  --time T           drawdown time (days): prints the required spacing (ft)\n"
         "  --spacing T        drain spacing (ft): prints the time it needs (days)\n"
         "  --drain-depth T    drain depth (ft), start value 4\n"
         "  --imp-depth T      depth to the impermeable layer (ft), start value 6\n"
         "  --initial-depth T  initial depth to the mid-drain water table (ft), start value 1\n"
         "  --final-depth T    final depth to the mid-drain water table (ft), start value 2\n"
         "  --k T              hydraulic conductivity (ft/day), start value 3\n"
         "  --porosity T       drainable porosity, start value 0.03\n"
         "  --soil NAME        take the depth, conductivity and porosity of a catalogue soil\n"
         "  --json             print shown, spacing or time, eqDepth and steps as JSON\n"
         "  --report FILE      also write the design's report as a PDF (US Letter): the soil, the inputs,\n"
         "                     the method, the result, the tile length, the results at half and at\n"
         "                     twice the conductivity, and the falling water table\n"},
        {"sweep",
         "usage: quarnel-cli sweep steady [--soil NAME] [--imp-depth T] [--mid-depth T] [--k T]\n"
         "                                [--from T] [--to T] [--step T] [-o FILE] [--report FILE.pdf]\n"
         "       quarnel-cli sweep transient [--soil NAME] [--imp-depth T] [--initial-depth T]\n"
         "                                   [--final-depth T] [--k T] [--porosity T]\n"
         "                                   [--from T] [--to T] [--step T] [--parabolic] [-o FILE]\n"
         "                                   [--report FILE.pdf]\n"
         "\n"
         "A range of spacing designs over drain depths in steps of 0.25 ft, written as the results\n"
         "file that the window saves (CSV, CR LF line ends) to standard output or to FILE.\n"
         "  steady: drainage coefficients --from 0.25 --to 0.75 --step 0.125 (in/day), water table\n"
         "          --mid-depth 1 (ft)\n"
         "  transient: times --from 1 --to 2 --step 0.25 (days), water table from --initial-depth 1\n"
         "             to --final-depth 2 (ft)\n"
         "  -o FILE  write FILE, replacing it only once the whole file is written\n"
         "  --report FILE  also write the sweep's report as a PDF (US Letter): the soil, the inputs,\n"
         "                 the method, the chart and the table of designs; with -o, both files\n"
         "                 are written or neither\n"},
        {"soils",
         "usage: quarnel-cli soils [--json]\n"
         "\n"
         "The soil catalogue: name, number, group, hydCon (ft/day), drainPor, impDepth (ft), as CSV\n"
         "with a heading line, or as a JSON array.\n"},
        {"soil", "usage: quarnel-cli soil NAME [--data-path P] [--json]\n"
                 "\n"
                 "One soil: its title, values and the addresses of its map, recommendation and description\n"
                 "under the document root P (the program's own document set unless given).\n"},
        {"guide", "usage: quarnel-cli guide DEGREE (field|truck)\n"
                  "\n"
                  "Recommended drainage coefficients (in/day) for mineral and then organic soil. DEGREE is\n"
                  "one of \"Good surface drainage\", \"Blind inlets\", \"Surface inlets\", exactly.\n"},
    };
    return texts;
}

Output sweepCommand(const std::vector<std::string>& args);

} // namespace

DesignResult computeDesign(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "steady") {
        const DesignCall call = steadyCall(args);
        DesignSession session;
        return steadyDesign(call, session);
    }
    if (command == "transient") {
        const DesignCall call = transientCall(args);
        DesignSession session;
        return transientDesign(call, session);
    }
    throw UsageError("unknown command \"" + command + "\"");
}

Output runCommand(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "steady")
        return steady(args);
    if (command == "transient")
        return transient(args);
    if (command == "sweep")
        return sweepCommand(args);
    if (command == "soils")
        return soils(args);
    if (command == "soil")
        return soil(args);
    if (command == "guide")
        return guide(args);
    if (command == "pipe")
        return pipeCommand(args);
    if (command == "cost")
        return costCommand(args);
    if (command == "batch")
        return batchCommand(args);
    throw UsageError("unknown command \"" + command + "\"");
}

bool asksForHelp(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "steady")
        return Arguments::asksForHelp(args, steadyOptions().values);
    if (command == "transient")
        return Arguments::asksForHelp(args, transientOptions().values);
    if (command == "sweep") {
        if (!args.empty() && (args.front() == "steady" || args.front() == "transient"))
            return Arguments::asksForHelp(std::vector<std::string>(args.begin() + 1, args.end()),
                                          sweepOptions(args.front() == "steady").values);
        std::set<std::string> either = sweepOptions(true).values;
        either.merge(sweepOptions(false).values);
        return Arguments::asksForHelp(args, either);
    }
    if (command == "soil")
        return Arguments::asksForHelp(args, soilOptions.values);
    if (command == "batch")
        return Arguments::asksForHelp(args, {"-o"});
    return Arguments::asksForHelp(args, {});
}

std::string generalHelp()
{
    return "usage: quarnel-cli COMMAND [OPTIONS]\n"
           "\n"
           "Subsurface drain designs from the command line, computed as the Quarnel window computes them.\n"
           "\n"
           "Commands:\n"
           "  steady     the spacing for a drainage coefficient, or the coefficient a spacing removes\n"
           "  transient  the spacing that lowers the water table in a time, or the time a spacing needs\n"
           "  sweep      a range of designs (sweep steady | sweep transient) as the results file\n"
           "  soils      the soil catalogue\n"
           "  soil       one soil's values and document addresses\n"
           "  guide      recommended drainage coefficients\n"
           "  pipe       the drain pipe size that carries a design flow\n"
           "  cost       feet of laterals and the cost of the system, per acre and per year\n"
           "  batch      a table of steady and transient designs (CSV) in one call\n"
           "\n"
           "Every value is read as a box of the window reads it (\"4ft\" reads 4, an empty text 0); a\n"
           "value not given takes the window's start value. --soil NAME fills in a catalogue soil's\n"
           "values; a value given as well overrides the soil's.\n"
           "Exit status: 0 done, 1 the calculation cannot be completed, 2 wrong usage.\n"
           "Run quarnel-cli COMMAND --help for the options of a command; quarnel-cli --version.\n";
}

std::string commandHelp(const std::string& command)
{
    if (command == "pipe")
        return pipeHelp();
    if (command == "cost")
        return costHelp();
    if (command == "batch")
        return batchHelp();
    const auto found = helpTexts().find(command);
    return found == helpTexts().end() ? std::string() : found->second;
}

std::string versionText()
{
    return std::string("quarnel-cli ") + QUARNEL_VERSION + "\n";
}

namespace {

// The bytes "Save Results in Comma Delimited File" writes after the same sweep.
Output sweepCommand(const std::vector<std::string>& args)
{
    if (args.empty() || (args.front() != "steady" && args.front() != "transient"))
        throw UsageError("say which sweep: sweep steady or sweep transient");
    const bool steadyKind = args.front() == "steady";
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const OptionSets options = sweepOptions(steadyKind);
    const Arguments arguments(rest, options.values, options.flags);
    noPositional(arguments);
    const auto report = reportOption(arguments);
    const auto file = arguments.value("-o");
    if (file && file->empty())
        throw UsageError("-o needs a file name");
    if (file && report && sameFile(*file, *report))
        throw UsageError("-o and --report name the same file (\"" + *file + "\" and \"" + *report + "\")");
    DesignSession session;
    session.setDataPath(defaultRoot());
    const auto soil = soilOption(arguments, session);
    std::shared_ptr<const SweepRecord> sweep;
    if (steadyKind) {
        const SteadyBoxes start = steadyStartValues();
        const SteadyRangeStart range;
        sweep = session.sweepSteady(SteadyRangeBoxes{
            pick(arguments, "--imp-depth", soil, &SoilBoxTexts::steadyImpDepth, start.impDepth),
            arguments.valueOr("--mid-depth", range.midDepth),
            pick(arguments, "--k", soil, &SoilBoxTexts::steadyHydCon, start.hydCon),
            arguments.valueOr("--from", range.from), arguments.valueOr("--to", range.to),
            arguments.valueOr("--step", range.step)});
    } else {
        const TransientBoxes start = transientStartValues();
        const TransientRangeStart range;
        const WaterTableShape shape =
            arguments.flag("--parabolic") ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
        sweep = session.sweepTransient(
            shape, TransientRangeBoxes{
                       pick(arguments, "--imp-depth", soil, &SoilBoxTexts::transientImpDepth, start.impDepth),
                       arguments.valueOr("--initial-depth", range.initialDepth),
                       arguments.valueOr("--final-depth", range.finalDepth),
                       pick(arguments, "--k", soil, &SoilBoxTexts::transientHydCon, start.hydCon),
                       pick(arguments, "--porosity", soil, &SoilBoxTexts::transientDrainPor, start.drainPor),
                       arguments.valueOr("--from", range.from), arguments.valueOr("--to", range.to),
                       arguments.valueOr("--step", range.step)});
    }
    Output output;
    std::string results = resultsFileBytes(session.soilTitle(), sweep->result.grid);
    if (file)
        output.files.emplace_back(*file, std::move(results));
    else
        output.text = std::move(results);
    if (report)
        output.files.push_back(reportFile(*report, session.sweepReportOf(*sweep, currentReportStamp())));
    return output;
}

} // namespace

} // namespace quarnel::cli
