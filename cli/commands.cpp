// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"

#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/design_options.h"
#include "cli/input_options.h"
#include "cli/json.h"
#include "cli/layout_command.h"
#include "cli/pipe_commands.h"
#include "cli/report_part.h"
#include "cli/soil_commands.h"
#include "cli/units_option.h"
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/install_paths.h"
#include "common/numbers.h"
#include "drainage/coefficient_guide.h"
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

// steadyCall and transientCall open a design file against this catalogue, since they run before
// there is a session; soil names are looked up later in session.catalogue().
const SoilCatalogue& catalogue()
{
    return loadedCatalogue();
}

// The options a command takes with a value, and its flags.
struct OptionSets {
    std::set<std::string> values;
    std::set<std::string> flags;
};

// A command's own options with the units, those of the soil library and, for a design, of
// design files.
OptionSets withLibrary(OptionSets options, bool designFiles)
{
    options.values.insert(UnitsOption);
    options.values.insert(soilLibraryOptions.begin(), soilLibraryOptions.end());
    if (designFiles)
        options.values.insert(designOptions.begin(), designOptions.end());
    return options;
}

// A command's value options: its own, and those of the boxes `use` reads.
OptionSets withInputs(OptionSets options, InputUse use)
{
    // merge moves over the names not yet in the set, so an option listed both in the command's own
    // set and among its boxes stands there once.
    options.values.merge(inputOptions(use));
    return options;
}

// Built at the first call and kept for the life of the program, so the reference stays good and a
// batch of many rows does not build the sets again for each one. asksForHelp reads the same sets
// as steadyCall, so the two agree on which options take a value.
const OptionSets& steadyOptions()
{
    static const OptionSets options =
        withLibrary(withInputs({{"--soil", "--report"}, {"--json"}}, UseSteady), true);
    return options;
}

// Kept in the same way as steadyOptions. --parabolic is a flag here only, since steadyDesign sets
// no water table shape.
const OptionSets& transientOptions()
{
    static const OptionSets options =
        withLibrary(withInputs({{"--soil", "--report"}, {"--json", "--parabolic"}}, UseTransient), true);
    return options;
}

// Made afresh for each call, as the set depends on the kind of sweep. Passing false leaves the
// options of design files out, so a sweep accepts no --design or --save-design through them;
// --json is no option of a sweep either.
OptionSets sweepOptions(bool steadyKind)
{
    OptionSets options = withLibrary({{"--soil", "-o", "--report"}, {}}, false);
    if (!steadyKind)
        options.flags.insert("--parabolic");
    return withInputs(std::move(options), steadyKind ? UseSteadyRange : UseTransientRange);
}

// Found once: a batch of designs asks for it on every row.
const std::string& defaultRoot()
{
    static const std::string root = defaultDataPath(runningProgramFolder());
    return root;
}

// Which of the two options is given; with a design, neither takes the design's mode (nullopt).
std::optional<std::string> chooseOne(const Arguments& arguments, const char* first, const char* second,
                                     bool fromDesign)
{
    const bool hasFirst = arguments.value(first).has_value();
    const bool hasSecond = arguments.value(second).has_value();
    // Both given is refused, with a design or without. Neither given is refused only without a
    // design: with one, the call falls through to nullopt and the design's mode stands. For
    // example, --dc with --spacing throws even beside --design, while --design alone passes.
    if (hasFirst == hasSecond && !(fromDesign && !hasFirst))
        throw UsageError(std::string("give either ") + first + " or " + second);
    if (!hasFirst && !hasSecond)
        return std::nullopt;
    return hasFirst ? first : second;
}

// Only the first stray argument is named in the message. guide does not call this, as its degree
// of drainage and crop are positional.
void noPositional(const Arguments& arguments)
{
    if (!arguments.positional().empty())
        throw UsageError("unexpected argument \"" + arguments.positional().front() + "\"");
}

// A steady or transient call: its options, the design file --design names, which of the
// mode's two options is given (none: the design's mode), and its units: those --units names,
// else the design's.
struct DesignCall {
    Arguments arguments;
    std::optional<Design> design;
    // The name of the option, such as "--dc", not its value; steadyDesign and transientDesign
    // compare it to pick what is computed. It is empty only when `design` is set, which is what
    // lets them read call.design without a check.
    std::optional<std::string> mode;
    UnitSystem units = UnitSystem::Us;
};

// A design's outputs are none of the files it reads.
void refuseDesignOutputsOverInputs(const Arguments& arguments)
{
    refuseOutputsOverInputs(
        {{"--report", arguments.value("--report")}, {"--save-design", arguments.value("--save-design")}},
        {{"--design", arguments.value("--design")}, {"--soils-file", arguments.value("--soils-file")}});
}

// --units wins over the design's units, and US units stand when neither is there. For a design in
// metric units, a call without --units is metric and one with --units us is US.
UnitSystem designCallUnits(const Arguments& arguments, const std::optional<Design>& design)
{
    return unitsOption(arguments).value_or(design ? design->units : UnitSystem::Us);
}

// Does all the checking that needs only the arguments and the design file, so that a wrong call
// throws before a session is made. The outputs are compared with the inputs before the design is
// opened, and the design is opened before the checks that depend on it.
DesignCall steadyCall(const std::vector<std::string>& args)
{
    Arguments arguments(args, steadyOptions().values, steadyOptions().flags);
    noPositional(arguments);
    unitsOption(arguments);
    refuseDesignOutputsOverInputs(arguments);
    auto design = designOption(arguments, catalogue());
    checkRadiusOptions(arguments, UseSteady, design);
    auto mode = chooseOne(arguments, "--dc", "--spacing", design.has_value());
    // An empty mode means chooseOne saw a design, so design can be read here without testing it. A
    // given --dc or --spacing replaces the design's Range mode and the call goes on.
    if (!mode && design->steadyMode == SteadyMode::Range)
        throw UsageError("the design's steady mode is Range, which steady does not compute: give --dc or "
                         "--spacing, or give the range to quarnel-cli sweep steady as its options (--from, "
                         "--to, --step; a sweep takes no --design)");
    // Worked out before the return statement, whose moves leave arguments and design empty or
    // unspecified.
    const UnitSystem units = designCallUnits(arguments, design);
    return {std::move(arguments), std::move(design), std::move(mode), units};
}

// Takes the same steps in the same order as steadyCall, with --time in the place of --dc and the
// design's transient mode in the place of its steady one.
DesignCall transientCall(const std::vector<std::string>& args)
{
    Arguments arguments(args, transientOptions().values, transientOptions().flags);
    noPositional(arguments);
    unitsOption(arguments);
    refuseDesignOutputsOverInputs(arguments);
    auto design = designOption(arguments, catalogue());
    checkRadiusOptions(arguments, UseTransient, design);
    auto mode = chooseOne(arguments, "--time", "--spacing", design.has_value());
    if (!mode && design->transientMode == TransientMode::Range)
        throw UsageError(
            "the design's transient mode is Range, which transient does not compute: give --time "
            "or --spacing, or give the range to quarnel-cli sweep transient as its options "
            "(--from, --to, --step; a sweep takes no --design)");
    const UnitSystem units = designCallUnits(arguments, design);
    return {std::move(arguments), std::move(design), std::move(mode), units};
}

// The design a steady or transient call stands for, put into `session` as the window's
// boxes hold a design, with the soils chosen there (the user's from `shared` where given);
// `saved`, if given, receives its design file (the inputs as given, before any result is
// written into it).
template <typename SetModes>
void putCallDesign(const DesignCall& call, InputUse use, DesignSession& session, std::string* saved,
                   SharedUserSoils* shared, SetModes&& setModes)
{
    const Arguments& arguments = call.arguments;
    session.setDataPath(defaultRoot());
    session.setUnits(call.units);
    // chooseSoils needs the soils of this call, and callDesign and callProfile need the values it
    // returns, so the three run in this order. The choice also changes the session, which is why
    // session.designSoil() is read only after it.
    CallSoils soils(arguments, session.catalogue(), shared);
    const CallSoilValues soil = chooseSoils(arguments, call.design, session, soils);
    Design design = callDesign(arguments, use, soil, call.design, call.units);
    design.profile = callProfile(arguments, use, soil, call.design);
    design.soil = session.designSoil();
    const DesignNotes notes = notesOption(arguments, call.design);
    design.field = notes.field;
    design.designer = notes.designer;
    design.note = notes.note;
    // The caller's modes go in before the design file's text is made, so a saved design has the
    // mode that was computed. For example, --dc on a design of mode DrainageCoefficient saves it
    // with mode Spacing.
    setModes(design);
    if (saved)
        *saved = designFileText(design);
    session.putDesign(design);
}

// The design of a steady call, computed in `session` as it was just made; `saved`, if given,
// receives the design file of its inputs.
DesignResult steadyDesign(const DesignCall& call, DesignSession& session, std::string* saved = nullptr,
                          SharedUserSoils* shared = nullptr)
{
    // The option names what is given and the mode names what is found: --dc gives the drainage
    // coefficient and finds the spacing, --spacing gives the spacing and finds the coefficient.
    // With neither, the design's own mode is used, and steadyCall has already refused Range.
    const SteadyMode steadyMode = !call.mode             ? call.design->steadyMode
                                  : *call.mode == "--dc" ? SteadyMode::Spacing
                                                         : SteadyMode::DrainageCoefficient;
    putCallDesign(call, UseSteady, session, saved, shared,
                  [steadyMode](Design& design) { design.steadyMode = steadyMode; });
    const SteadyResult result = session.calculateSteady();
    // Only a spacing result carries the number of steps; the drainage coefficient is returned with
    // 0 in that place.
    if (steadyMode == SteadyMode::Spacing)
        return {DesignResult::Found::Spacing, result.text,  result.values.Spacing,
                result.values.EqDepth,        result.steps, call.units};
    return {DesignResult::Found::DrainageCoefficient,
            result.text,
            result.coefficientInPerDay,
            result.values.EqDepth,
            0,
            call.units};
}

// The design of a transient call, computed in `session` as it was just made; `saved`, if
// given, receives the design file of its inputs.
DesignResult transientDesign(const DesignCall& call, DesignSession& session, std::string* saved = nullptr,
                             SharedUserSoils* shared = nullptr)
{
    // The flag can only turn the parabolic shape on. Without it a design keeps the shape it was
    // saved with, and a call without a design is elliptic.
    const WaterTableShape shape = call.arguments.flag("--parabolic") ? WaterTableShape::Parabolic
                                  : call.design                      ? call.design->shape
                                                                     : WaterTableShape::Elliptic;
    // As in steadyDesign, the given option decides what is found: --time finds the spacing,
    // --spacing finds the time. transientCall has already refused a design whose mode is Range
    // when neither is given.
    const TransientMode transientMode = !call.mode               ? call.design->transientMode
                                        : *call.mode == "--time" ? TransientMode::Spacing
                                                                 : TransientMode::Time;
    putCallDesign(call, UseTransient, session, saved, shared, [transientMode, shape](Design& design) {
        design.transientMode = transientMode;
        design.shape = shape;
    });
    const TransientResult result = session.calculateTransient();
    // Taken before the modes part, as the result of either one carries the outflow.
    const TransientOutflow outflow = transientOutflow(result.values);
    if (transientMode == TransientMode::Spacing)
        return {DesignResult::Found::Spacing,
                result.text,
                result.values.Spacing,
                result.values.EqDepth,
                result.steps,
                call.units,
                outflow};
    return {DesignResult::Found::Time,
            result.text,
            result.values.DrainTime,
            result.values.EqDepth,
            0,
            call.units,
            outflow};
}

// The files a design writes, checked before anything is computed.
struct DesignOutputs {
    std::optional<std::string> report;
    std::optional<std::string> saveDesign;
};

DesignOutputs designOutputs(const Arguments& arguments)
{
    const auto saveDesign = fileOption(arguments, "--save-design");
    const auto report = arguments.value("--report");
    // An empty --report is passed over here because reportOption refuses it in the return below.
    // fileOption has already refused an empty --save-design, so sameFile compares two real names.
    if (report && saveDesign && !report->empty() && sameFile(*report, *saveDesign))
        throw UsageError("--report and --save-design name the same file (\"" + *report + "\" and \"" +
                         *saveDesign + "\")");
    // reportOption comes last because it may load the report module, which is not needed for a
    // call that the check above refuses.
    return {reportOption(arguments), saveDesign};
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

// Runs in three stages: the call and its outputs are checked, the design is computed, and only
// then are the files' contents gathered. Nothing is written here; the contents go back in Output,
// so an exception at any stage leaves no file half made by this function.
Output steady(const std::vector<std::string>& args)
{
    const DesignCall call = steadyCall(args);
    const DesignOutputs outputs = designOutputs(call.arguments);
    DesignSession session;
    std::string saved;
    // The text of the design file is made only when --save-design asks for it; a null pointer
    // tells putCallDesign to leave it out.
    const DesignResult result = steadyDesign(call, session, outputs.saveDesign ? &saved : nullptr);
    Output output;
    // The session holds a last report to dereference because steadyDesign has just calculated in
    // it. The report must be taken from this same session, not from a new one.
    if (outputs.report)
        output.files.push_back(reportFile(*outputs.report, *session.lastSteadyReport(currentReportStamp())));
    if (outputs.saveDesign)
        output.files.emplace_back(*outputs.saveDesign, std::move(saved));
    output.text = designText(result, call.arguments.flag("--json"));
    return output;
}

// Follows steady stage by stage, with the report taken from the session's last transient
// calculation.
Output transient(const std::vector<std::string>& args)
{
    const DesignCall call = transientCall(args);
    const DesignOutputs outputs = designOutputs(call.arguments);
    DesignSession session;
    std::string saved;
    const DesignResult result = transientDesign(call, session, outputs.saveDesign ? &saved : nullptr);
    Output output;
    if (outputs.report)
        output.files.push_back(
            reportFile(*outputs.report, *session.lastTransientReport(currentReportStamp())));
    if (outputs.saveDesign)
        output.files.emplace_back(*outputs.saveDesign, std::move(saved));
    output.text = designText(result, call.arguments.flag("--json"));
    return output;
}

Output guide(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {UnitsOption}, {});
    const UnitSystem units = callUnits(arguments);
    if (arguments.positional().size() != 2)
        throw UsageError(
            "give a degree of surface drainage and a crop, e.g. quarnel-cli guide \"Blind inlets\" field");
    const std::string& crop = arguments.positional()[1];
    // The crop is checked before the lookup because the choice below takes every word other than
    // "field" as Crop::Truck; without this, a misspelt crop would get the truck ranges.
    if (crop != "field" && crop != "truck")
        throw UsageError("the crop is field or truck, not \"" + crop + "\"");
    const auto ranges = guideRanges(arguments.positional()[0], crop == "field" ? Crop::Field : Crop::Truck);
    // No ranges for the given degree of drainage counts as a calculation that cannot be completed,
    // not as a wrong call, so it throws CalculationError where a wrong crop throws UsageError.
    if (!ranges)
        throw CalculationError(std::string(GuideWarning));
    // Both unit systems print two lines, the range for mineral soils first and the one for organic
    // soils second. The ranges are held as US text, and metricRange gives the metric text for
    // each.
    if (units == UnitSystem::Metric)
        return {std::string(metricRange(ranges->mineral)) + "\n" + std::string(metricRange(ranges->organic)) +
                    "\n",
                {}};
    return {std::string(ranges->mineral) + "\n" + std::string(ranges->organic) + "\n", {}};
}

// Declared ahead because runCommand calls it, while its body stands in the second unnamed
// namespace at the end. Both blocks are the same namespace within this source file, so the
// declaration and the body are one function.
Output sweepCommand(const std::vector<std::string>& args);

} // namespace

// The file --report names, and the part that writes it, checked before anything is computed.
std::optional<std::string> reportOption(const Arguments& arguments)
{
    auto file = arguments.value("--report");
    if (file && file->empty())
        throw UsageError("--report needs a file name");
#ifdef QUARNEL_CLI_REPORTS
    // The module is loaded only when a report is asked for, and before the computing starts, so a
    // failure to load it shows up at once and calls without --report do not depend on it.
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
    // steady, transient and sweep do not get this far in a build without reports, since
    // reportOption throws for them as soon as --report is given. The empty contents only give the
    // function something to return.
    return {file, {}};
#endif
}

// Each call makes its own DesignSession, so no value passes from one design to the next; only the
// user's soil library in `soils` is shared. The steps are those of the single commands, without
// the gathering of files: a null `saved` leaves the design file's text unmade.
DesignResult computeDesign(const std::string& command, const std::vector<std::string>& args,
                           SharedUserSoils* soils)
{
    // Adds what steadyDesign and transientDesign leave unset, the tile length and the warnings.
    // The result is taken by value, so the caller's const copy is not changed.
    const auto withLayout = [](DesignResult result, const DesignLayout& layout) {
        result.tileLength = layout.tileLength;
        result.warnings = layout.warnings;
        return result;
    };
    if (command == "steady") {
        const DesignCall call = steadyCall(args);
        DesignSession session;
        const DesignResult result = steadyDesign(call, session, nullptr, soils);
        // The layout is worked out from the design the session has just calculated, so this must
        // follow steadyDesign. In the same way the transient branch reads lastTransient.
        return withLayout(result, designLayout(session.lastSteady()->design));
    }
    if (command == "transient") {
        const DesignCall call = transientCall(args);
        DesignSession session;
        const DesignResult result = transientDesign(call, session, nullptr, soils);
        return withLayout(result, designLayout(session.lastTransient()->design));
    }
    throw UsageError("unknown command \"" + command + "\"");
}

// Names are compared exactly, letter case included, and a name that matches none throws
// UsageError. A new command needs a branch here, and one in asksForHelp if its options take
// values.
Output runCommand(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "steady")
        return steady(args);
    if (command == "transient")
        return transient(args);
    if (command == "sweep")
        return sweepCommand(args);
    if (command == "soils")
        return soilsCommand(args);
    if (command == "soil")
        return soilCommand(args);
    if (command == "guide")
        return guide(args);
    if (command == "pipe")
        return pipeCommand(args);
    if (command == "cost")
        return costCommand(args);
    if (command == "batch")
        return batchCommand(args);
    if (command == "layout")
        return layoutCommand(args);
    throw UsageError("unknown command \"" + command + "\"");
}

// Each branch passes the options of the command that take a value, so that a --help standing as
// such a value is not mistaken for a request. The sets are the ones used for parsing where the
// command is handled in this source, which keeps the two readings in step.
bool asksForHelp(const std::string& command, const std::vector<std::string>& args)
{
    if (command == "steady")
        return Arguments::asksForHelp(args, steadyOptions().values);
    if (command == "transient")
        return Arguments::asksForHelp(args, transientOptions().values);
    if (command == "sweep") {
        // The kind of sweep is the first argument and is dropped before the rest is looked at, as
        // sweepCommand does. args.front() is read only after the test for an empty list.
        if (!args.empty() && (args.front() == "steady" || args.front() == "transient"))
            return Arguments::asksForHelp(std::vector<std::string>(args.begin() + 1, args.end()),
                                          sweepOptions(args.front() == "steady").values);
        // Without a valid kind it is not known which sweep is meant, so the options of both are
        // joined. "sweep -o --help" then still names a file, and "sweep --help" still asks for
        // help.
        std::set<std::string> either = sweepOptions(true).values;
        either.merge(sweepOptions(false).values);
        return Arguments::asksForHelp(args, either);
    }
    if (command == "soil")
        return Arguments::asksForHelp(args, soilCommandValueOptions());
    if (command == "batch")
        return Arguments::asksForHelp(args, {"-o", "--prices"});
    if (command == "layout")
        return Arguments::asksForHelp(args, layoutValueOptions());
    return Arguments::asksForHelp(args, {});
}

namespace {

// The bytes "Save Results in Comma Delimited File" writes after the same sweep.
Output sweepCommand(const std::vector<std::string>& args)
{
    // The kind must come first, before any option. The test for an empty list has to precede
    // front(), and past this point args.begin() + 1 is valid, giving an empty list when only the
    // kind was given.
    if (args.empty() || (args.front() != "steady" && args.front() != "transient"))
        throw UsageError("say which sweep: sweep steady or sweep transient");
    const bool steadyKind = args.front() == "steady";
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const OptionSets options = sweepOptions(steadyKind);
    const Arguments arguments(rest, options.values, options.flags);
    noPositional(arguments);
    const InputUse use = steadyKind ? UseSteadyRange : UseTransientRange;
    // A sweep has no design file, so nullopt stands for the design here and in the calls below,
    // and every input comes from the options.
    checkRadiusOptions(arguments, use, std::nullopt);
    const UnitSystem units = callUnits(arguments);
    refuseOutputsOverInputs({{"-o", arguments.value("-o")}, {"--report", arguments.value("--report")}},
                            {{"--soils-file", arguments.value("--soils-file")}});
    const auto report = reportOption(arguments);
    const auto file = arguments.value("-o");
    if (file && file->empty())
        throw UsageError("-o needs a file name");
    // Both names are known not to be empty by now: reportOption refused an empty --report and the
    // check above an empty -o.
    if (file && report && sameFile(*file, *report))
        throw UsageError("-o and --report name the same file (\"" + *file + "\" and \"" + *report + "\")");
    DesignSession session;
    session.setDataPath(defaultRoot());
    session.setUnits(units);
    CallSoils soils(arguments, session.catalogue());
    const CallSoilValues soil = chooseSoils(arguments, std::nullopt, session, soils);
    Design design = callDesign(arguments, use, soil, std::nullopt, units);
    design.profile = callProfile(arguments, use, soil, std::nullopt);
    design.soil = session.designSoil();
    // For a steady sweep --parabolic is not among the flags, so the shape is Elliptic there.
    design.shape = arguments.flag("--parabolic") ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
    session.putDesign(design);
    // The record is kept in this pointer to the end of the function, as the message, the results
    // and the report are all made from this one sweep, which runs only once.
    const std::shared_ptr<const SweepRecord> sweep =
        steadyKind ? session.sweepSteady() : session.sweepTransient();
    Output output;
    // The results file keeps its format; what the range left out is said beside it.
    const std::string leftOut = leftOutText(sweep->result.leftOut, sweep->result.total);
    // Goes to standard error through Output::message, so that standard output or the file holds
    // nothing but the results.
    if (!leftOut.empty())
        output.message = leftOut + "\n";
    std::string results = resultsFileBytes(session.soilTitle(), sweep->result.grid);
    // With -o the results go to the file and the text for standard output stays empty; without it
    // they are that text. A report may go with either.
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
