// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"

#include "cli/batch.h"
#include "cli/design_options.h"
#include "cli/input_options.h"
#include "cli/layout_command.h"
#include "cli/pipe_commands.h"

#include <map>
#include <vector>

namespace quarnel::cli {

namespace {

// The line of --units in the two design commands' help.
const char* const DesignUnitsHelp =
    "  --units us|metric  the units of every value given and printed: us unless given, or the\n"
    "                     design file's\n";

// A usage line: `prefix` and the words after it, wrapped where a word would go past the
// 96th column, each further line under the first word.
std::string usageLines(const std::string& prefix, const std::vector<std::string>& words)
{
    constexpr std::size_t width = 96;
    std::string text = prefix;
    // The length of the line being built, not of the whole text, which also holds the finished
    // lines. The prefix counts with its trailing space, because that is where the first word
    // starts.
    std::size_t column = prefix.size();
    bool first = true;
    for (const std::string& word : words) {
        // The 1 is the space before the word. For "usage: quarnel-cli steady " the column starts
        // at 26; the words of 23, 13 and 23 characters that designUsage puts first bring it to 49,
        // 63 and 87, so a next word of 8 still fits (87 + 1 + 8 = 96) and one of 9 goes to a new
        // line. The first word of a line is not tested: one too long for any line overhangs the
        // width instead of leaving an empty line before it.
        if (!first && column + 1 + word.size() > width) {
            text += '\n';
            text.append(prefix.size(), ' ');
            column = prefix.size();
            // Back to the state after the prefix: the indent already ends where the word belongs,
            // so no space may go before it.
            first = true;
        }
        text += (first ? "" : " ") + word;
        column += (first ? 0 : 1) + word.size();
        first = false;
    }
    return text + "\n";
}

// The usage of a design command: the design file and the soil, the boxes it reads, the
// choice between the two boxes it swaps with the result, then its other options.
std::string designUsage(const char* command, InputUse use, const std::vector<std::string>& flags)
{
    std::vector<std::string> words{"[--design FILE.quarnel]", "[--soil NAME]", "[--soils-file FILE.csv]"};
    // Kept apart from `words` because these boxes are alternatives: each is an input in one mode
    // and the result in the other. They are written without brackets of their own and joined into
    // one group below.
    std::vector<std::string> swapped;
    // A row without an option has a box but nothing to type on the command line, so it is left out
    // of the usage.
    for (const InputRow& row : inputTable())
        if (usedBy(row, use) && !row.option.empty())
            (row.swaps ? swapped : words)
                .push_back(row.swaps ? std::string(row.option) + " T"
                                     : std::string("[").append(row.option) + " T]");
    // Two swapped rows with the options --a and --b give "(--a T | --b T)". A use without a
    // swapped row would give "()", so this function suits only uses that have one.
    std::string choice = "(";
    for (std::size_t k = 0; k < swapped.size(); ++k)
        choice += (k == 0 ? "" : " | ") + swapped[k];
    // The whole group is pushed as one word, so usageLines cannot break a line between the
    // alternatives.
    words.push_back(choice + ")");
    words.insert(words.end(), flags.begin(), flags.end());
    // These are the same for both design commands. An option added to the commands has to be added
    // here by hand, since only the boxes come from the table.
    for (const char* word : {"[--units us|metric]", "[--json]", "[--report FILE.pdf]",
                             "[--save-design FILE.quarnel]", "[--field T]", "[--designer T]", "[--note T]"})
        words.emplace_back(word);
    // The prefix ends in a space because usageLines puts none before the first word, and its
    // length sets the indent of the further lines.
    return usageLines(std::string("usage: quarnel-cli ") + command + " ", words);
}

// The usage of a sweep: the soil, the boxes it reads, its flags and outputs.
std::string sweepUsage(const char* prefix, InputUse use, const std::vector<std::string>& flags)
{
    // No --design here and no group of alternatives: each box the range reads is listed in
    // brackets, in table order.
    std::vector<std::string> words{"[--soil NAME]", "[--soils-file FILE.csv]"};
    for (const InputRow& row : inputTable())
        if (usedBy(row, use) && !row.option.empty())
            words.push_back(std::string("[").append(row.option) + " T]");
    words.insert(words.end(), flags.begin(), flags.end());
    for (const char* word : {"[--units us|metric]", "[-o FILE]", "[--report FILE.pdf]"})
        words.emplace_back(word);
    // The prefix comes whole from the caller, since the second of the two sweep usages starts with
    // seven spaces where the first has "usage: "; both then have their command words in the same
    // column.
    return usageLines(prefix, words);
}

// Replaces the first occurrence only and leaves a text without the placeholder as it is.
// withCommonHelp relies on that, as it tries the common placeholders on every text, also on those
// that hold none.
void replaceOnce(std::string& text, std::string_view placeholder, const std::string& value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

// The help texts, with designOptionsHelp() where they say %COMMON%, the units' line where
// they say %UNITS%, and for the design commands their usage and the lines of their inputs
// (from the table of inputs) where they say %USAGE% and %INPUTS%.
std::map<std::string, std::string> withCommonHelp(std::map<std::string, std::string> texts)
{
    // The map was taken by value, so the texts are changed in place and the finished map is
    // returned.
    for (auto& [command, text] : texts) {
        // The later replacements search the text inserted here as well, so an inserted text must
        // not contain a placeholder that is still to be filled.
        replaceOnce(text, "%COMMON%", designOptionsHelp());
        replaceOnce(text, "%UNITS%", DesignUnitsHelp);
        // The command names have to match the keys in helpTexts. An entry with %USAGE% or %INPUTS%
        // whose key has no branch here would be printed with the placeholder still in it.
        if (command == "steady") {
            replaceOnce(text, "%USAGE%", designUsage("steady", UseSteady, {}));
            // --soil is no box of the table, so its line is handed over as an extra one, which
            // inputHelp puts after the boxes and aligns with them.
            replaceOnce(
                text, "%INPUTS%",
                inputHelp(UseSteady, {{"--soil NAME", "take the depth and conductivity of a catalogue "
                                                      "soil, or of one of My Soils"}}));
        } else if (command == "sweep") {
            // Each usage ends with its own line break, so the two follow each other directly; the
            // "\n" after %USAGE% in the text then makes the blank line below them.
            replaceOnce(
                text, "%USAGE%",
                sweepUsage("usage: quarnel-cli sweep steady ", UseSteadyRange, {}) +
                    sweepUsage("       quarnel-cli sweep transient ", UseTransientRange, {"[--parabolic]"}));
        } else if (command == "transient") {
            replaceOnce(text, "%USAGE%", designUsage("transient", UseTransient, {"[--parabolic]"}));
            // The line break inside these words needs no spaces after it: inputHelp indents what
            // follows to the column where the words start.
            replaceOnce(
                text, "%INPUTS%",
                inputHelp(UseTransient, {{"--soil NAME", "take the depth, conductivity and porosity of "
                                                         "a catalogue soil, or of one\nof My Soils"}}));
        }
    }
    return texts;
}

// The texts are built once, on the first call, and live until the program ends, so references and
// iterators into the map stay valid between calls. Building them on demand also means that the
// table of inputs is not read while static objects are still being initialized.
const std::map<std::string, std::string>& helpTexts()
{
    // The keys are the command names commandHelp looks up. The texts here are templates; what
    // depends on the table of inputs or is shared between commands is left to the placeholders, so
    // that it is written in one place.
    static const std::map<std::string, std::string> texts = withCommonHelp({
        {"steady",
         "%USAGE%"
         "\n"
         "Steady-state design with Hooghoudt's equation and the equivalent depth. Units in\n"
         "brackets are those of --units metric.\n"
         "%INPUTS%"
         "%COMMON%"
         "%UNITS%"
         "  --json           print shown, spacing or dcoeff, eqDepth and steps as JSON (in metric\n"
         "                   also units, and the numbers in m and mm/day)\n"
         "  --report FILE    also write the design's report as a PDF (US Letter): the soil, the inputs,\n"
         "                   the method, the result, the tile length, the results at half and at\n"
         "                   twice the conductivity, and the water table between two drains\n"
         "  With --design and neither --dc nor --spacing, the design's mode is computed.\n"
         "  The call takes a design file's units unless --units names others: the design's values\n"
         "  are then converted as the window's switch of units converts them.\n"},
        {"transient",
         "%USAGE%"
         "\n"
         "Transient design for a falling water table (elliptic shape unless --parabolic). Units in\n"
         "brackets are those of --units metric.\n"
         "%INPUTS%"
         "%COMMON%"
         "%UNITS%"
         "  --json             print shown, spacing or time, eqDepth and steps as JSON (in metric also\n"
         "                     units, and the spacing and eqDepth in m)\n"
         "  --report FILE      also write the design's report as a PDF (US Letter): the soil, the inputs,\n"
         "                     the method, the result, the tile length, the results at half and at\n"
         "                     twice the conductivity, and the falling water table\n"
         "  With --design and neither --time nor --spacing, the design's mode is computed; its shape\n"
         "  is kept unless --parabolic is given. The call takes a design file's units unless --units\n"
         "  names others: the design's values are then converted as the window's switch converts them.\n"},
        {"sweep",
         "%USAGE%"
         "\n"
         "A range of spacing designs over drain depths in steps of 0.25 ft (0.1 m in metric),\n"
         "written as the results file that the window saves (CSV, CR LF line ends) to standard\n"
         "output or to FILE. --imp-depth, --k, --porosity and --soil as for steady and transient,\n"
         "and --radius, or --drain-size with --envelope-thickness, as for both; --k-below (steady\n"
         "only) as for steady, the two layers meeting at each drain depth of the range.\n"
         "  steady: drainage coefficients --from 0.25 --to 0.75 --step 0.125, in/day [mm/day:\n"
         "          6.35, 19.05, 3.175], water table --mid-depth 1, ft [m: 0.3048]\n"
         "  transient: times --from 1 --to 2 --step 0.25, days, water table from --initial-depth 1\n"
         "             to --final-depth 2, ft [m: 0.3048, 0.6096]\n"
         "  --units us|metric  the units of the values given and of the file: in metric the ranges\n"
         "                     in mm/day, the depths in m and the headings D. Coeff.(mm), Depth(m)\n"
         "                     and Spacing(m), the spacings rounded up to the next 0.1 m\n"
         "  -o FILE  write FILE, replacing it only once the whole file is written\n"
         "  --report FILE  also write the sweep's report as a PDF (US Letter): the soil, the inputs,\n"
         "                 the method, the chart and the table of designs; with -o, both files\n"
         "                 are written or neither\n"},
        {"soils",
         "usage: quarnel-cli soils [--units us|metric] [--json]\n"
         "       quarnel-cli soils --mine [--soils-file FILE.csv] [--units us|metric] [--json]\n"
         "\n"
         "The soil catalogue: name, number, group, hydCon (ft/day), drainPor, impDepth (ft), as CSV\n"
         "with a heading line, or as a JSON array.\n"
         "  --mine             the user's own soils (My Soils) instead: name, group, hydCon, drainPor,\n"
         "                     impDepth, note, as the library file holds them (CSV with its heading\n"
         "                     line, or a JSON array of the same texts)\n"
         "  --soils-file FILE  read that soil library instead of the user's own\n"
         "  --units us|metric  in metric the same columns with hydCon in m/day and impDepth in m:\n"
         "                     the shortest metric values that a metric box stores as the soil's\n"
         "                     own (the JSON gains units)\n"},
        {"soil", "usage: quarnel-cli soil NAME [--data-path P] [--units us|metric] [--json]\n"
                 "\n"
                 "One soil: its title, values and the addresses of its map, recommendation and description\n"
                 "under the document root P (the program's own document set unless given).\n"
                 "  --units us|metric  in metric the conductivity in m/day and the depth in m, and the\n"
                 "                     texts the soil writes into metric boxes\n"},
        {"guide", "usage: quarnel-cli guide DEGREE (field|truck) [--units us|metric]\n"
                  "\n"
                  "Recommended drainage coefficients (in/day) for mineral and then organic soil. DEGREE is\n"
                  "one of \"Good surface drainage\", \"Blind inlets\", \"Surface inlets\", exactly.\n"
                  "  --units us|metric  in metric the ranges in mm/day, to 0.1 mm/day\n"},
    });
    return texts;
}

} // namespace

// A fixed text without placeholders. A new command needs its line here besides its help in
// helpTexts or its own branch in commandHelp, as nothing derives this list from them.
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
           "  layout     a field's laterals and main sized reach by reach, its bill of materials and cost\n"
           "  batch      a table of steady and transient designs (CSV) in one call\n"
           "\n"
           "Every value is read as a box of the window reads it (\"4ft\" reads 4; a text without any\n"
           "number is refused, naming its box); a value not given takes the window's start value.\n"
           "--soil NAME fills in a catalogue soil's values (or those of one of My Soils, the user's\n"
           "own soil library); a value given as well overrides the soil's. --design FILE.quarnel\n"
           "takes a design the window saved.\n"
           "Values are in US units (ft, in/day, acres) unless --units metric is given (m, mm/day, ha).\n"
           "Exit status: 0 done, 1 the calculation cannot be completed, 2 wrong usage.\n"
           "Run quarnel-cli COMMAND --help for the options of a command; quarnel-cli --version.\n";
}

// Gives an empty string for a name that has no help, which lets a caller tell an unknown command
// from a known one.
std::string commandHelp(const std::string& command)
{
    // The commands tested here keep their help in functions of their own. They have no entry in
    // helpTexts, so without these branches their help would come back empty.
    if (command == "pipe")
        return pipeHelp();
    if (command == "cost")
        return costHelp();
    if (command == "batch")
        return batchHelp();
    if (command == "layout")
        return layoutHelp();
    // Both calls of helpTexts() return the same static map, which is what makes comparing `found`
    // with end() valid.
    const auto found = helpTexts().find(command);
    return found == helpTexts().end() ? std::string() : found->second;
}

std::string versionText()
{
    // Starting from a std::string makes this a concatenation; two plain C strings cannot be added.
    return std::string("quarnel-cli ") + QUARNEL_VERSION + "\n";
}

} // namespace quarnel::cli
