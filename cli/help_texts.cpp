// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"

#include "cli/batch.h"
#include "cli/design_options.h"
#include "cli/pipe_commands.h"

#include <map>

namespace quarnel::cli {

namespace {

// The line of --units in the two design commands' help.
const char* const DesignUnitsHelp =
    "  --units us|metric  the units of every value given and printed: us unless given, or the\n"
    "                     design file's\n";

// The help texts, with designOptionsHelp() where they say %COMMON% and the units' line where
// they say %UNITS%.
std::map<std::string, std::string> withCommonHelp(std::map<std::string, std::string> texts)
{
    // The pair is bound by reference, so each replacement changes the string held in the map;
    // binding by value would edit copies and leave the markers in the printed help.
    for (auto& [command, text] : texts) {
        // The 8 is the length of the marker itself, percent signs included, and has to change with
        // it. Only the first occurrence in a text is replaced, so a text may hold the marker once.
        // A text without it, such as that of guide, stays as written. The marker stands in the
        // texts without a line end of its own, because the inserted lines already end with one.
        if (const auto at = text.find("%COMMON%"); at != std::string::npos)
            text.replace(at, 8, designOptionsHelp());
        // Works like the step above, with 7 for the length of this marker. It searches the text
        // after the shared options have been put in, so their length does not matter: in steady
        // the two markers stand side by side, and the units' lines end up directly after the
        // --note lines and before --json.
        if (const auto at = text.find("%UNITS%"); at != std::string::npos)
            text.replace(at, 7, DesignUnitsHelp);
    }
    // The map is the function's own parameter, so returning it moves the finished texts out to the
    // caller without copying them.
    return texts;
}

// Builds the table on the first call and hands out the same map on every later one. commandHelp
// relies on this: it compares an iterator from one call with end() from another, which is valid
// only because both belong to one map. A caller gets a const reference and cannot alter the texts.
const std::map<std::string, std::string>& helpTexts()
{
    // Keys are the command words as typed. The commands pipe, cost and batch have no entry, since
    // commandHelp gets their help elsewhere. The start values are written out by hand in both
    // units and do not follow a change in the code that supplies them. The metric figures are the
    // US ones converted: 4 ft times 0.3048 is 1.2192 m, and 0.25 in/day times 25.4 is 6.35 mm/day.
    // The pieces of a text are adjacent literals that the language joins, so each line needs its
    // own line end.
    static const std::map<std::string, std::string> texts = withCommonHelp({
        {"steady",
         "usage: quarnel-cli steady [--design FILE.quarnel] [--soil NAME] [--soils-file FILE.csv]\n"
         "                          [--drain-depth T] [--imp-depth T] [--mid-depth T] [--k T]\n"
         "                          (--dc T | --spacing T) [--units us|metric] [--json]\n"
         "                          [--report FILE.pdf] [--save-design FILE.quarnel] [--field T]\n"
         "                          [--designer T] [--note T]\n"
         "\n"
         "Steady-state design with Hooghoudt's equation and the equivalent depth. Units in\n"
         "brackets are those of --units metric.\n"
         "  --dc T           drainage coefficient, in/day [mm/day]: prints the required spacing, ft\n"
         "                   (whole feet) [m, to 0.1 m]\n"
         "  --spacing T      drain spacing, ft [m]: prints the drainage coefficient it removes, in/day\n"
         "                   [mm/day]\n"
         "  --drain-depth T  drain depth, ft [m], start value 4 [1.2192]\n"
         "  --imp-depth T    depth to the impermeable layer, ft [m], start value 6 [1.8288]\n"
         "  --mid-depth T    depth to the mid-drain water table, ft [m], start value 1 [0.3048]\n"
         "  --k T            hydraulic conductivity, ft/day [m/day], start value 3 [0.9144]\n"
         "  --soil NAME      take the depth and conductivity of a catalogue soil, or of one of My Soils\n"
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
         "usage: quarnel-cli transient [--design FILE.quarnel] [--soil NAME] [--soils-file FILE.csv]\n"
         "                             [--drain-depth T] [--imp-depth T] [--initial-depth T]\n"
         "                             [--final-depth T] [--k T] [--porosity T] (--time T | --spacing T)\n"
         "                             [--parabolic] [--units us|metric] [--json] [--report FILE.pdf]\n"
         "                             [--save-design FILE.quarnel] [--field T] [--designer T] [--note T]\n"
         "\n"
         "Transient design for a falling water table (elliptic shape unless --parabolic). Units in\n"
         "brackets are those of --units metric.\n"
         "  --time T           drawdown time, days: prints the required spacing, ft (whole feet)\n"
         "                     [m, to 0.1 m]\n"
         "  --spacing T        drain spacing, ft [m]: prints the time it needs, days\n"
         "  --drain-depth T    drain depth, ft [m], start value 4 [1.2192]\n"
         "  --imp-depth T      depth to the impermeable layer, ft [m], start value 6 [1.8288]\n"
         "  --initial-depth T  initial depth to the mid-drain water table, ft [m], start value 1 [0.3048]\n"
         "  --final-depth T    final depth to the mid-drain water table, ft [m], start value 2 [0.6096]\n"
         "  --k T              hydraulic conductivity, ft/day [m/day], start value 3 [0.9144]\n"
         "  --porosity T       drainable porosity, start value 0.03\n"
         "  --soil NAME        take the depth, conductivity and porosity of a catalogue soil, or of one\n"
         "                     of My Soils\n"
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
         "usage: quarnel-cli sweep steady [--soil NAME] [--soils-file FILE.csv] [--imp-depth T]\n"
         "                                [--mid-depth T] [--k T] [--from T] [--to T] [--step T]\n"
         "                                [--units us|metric] [-o FILE] [--report FILE.pdf]\n"
         "       quarnel-cli sweep transient [--soil NAME] [--soils-file FILE.csv] [--imp-depth T]\n"
         "                                   [--initial-depth T]\n"
         "                                   [--final-depth T] [--k T] [--porosity T]\n"
         "                                   [--from T] [--to T] [--step T] [--parabolic]\n"
         "                                   [--units us|metric] [-o FILE] [--report FILE.pdf]\n"
         "\n"
         "A range of spacing designs over drain depths in steps of 0.25 ft (0.1 m in metric),\n"
         "written as the results file that the window saves (CSV, CR LF line ends) to standard\n"
         "output or to FILE. --imp-depth, --k, --porosity and --soil as for steady and transient.\n"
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
    // The reference stays valid after the return because the map is static and lives until the
    // program ends.
    return texts;
}

} // namespace

// Gives the overview of the commands as one fixed text. The list is not drawn from helpTexts(), so
// a new command needs a line here, and also either an entry in that table or a branch in
// commandHelp, or its --help text would be empty.
std::string generalHelp()
{
    // The descriptions line up because each command name is padded to the same width: two spaces,
    // then eleven characters for the name and its gap, as in "steady" with five spaces and
    // "transient" with two. The exit statuses named near the end are a promise to scripts, so this
    // text and the statuses the program returns have to change together.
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
           "values (or those of one of My Soils, the user's own soil library); a value given as well\n"
           "overrides the soil's. --design FILE.quarnel takes a design the window saved.\n"
           "Values are in US units (ft, in/day, acres) unless --units metric is given (m, mm/day, ha).\n"
           "Exit status: 0 done, 1 the calculation cannot be completed, 2 wrong usage.\n"
           "Run quarnel-cli COMMAND --help for the options of a command; quarnel-cli --version.\n";
}

// Looks for the command among the three whose help is produced by functions of their own, then in
// the table. The match is exact and case-sensitive, so "Steady" finds nothing and gives the empty
// text.
std::string commandHelp(const std::string& command)
{
    // These three are answered before the table is touched, so asking for their help does not
    // build it. An entry added to the table under one of these names would never be reached.
    if (command == "pipe")
        return pipeHelp();
    if (command == "cost")
        return costHelp();
    if (command == "batch")
        return batchHelp();
    // Uses find because the map is const and a lookup must not add an entry for a mistyped
    // command.
    const auto found = helpTexts().find(command);
    // An unknown command gives an empty string instead of an exception, which lets the caller tell
    // it from a real help text, as none of those is empty. A known one is returned as a copy,
    // since the table is shared by later calls.
    return found == helpTexts().end() ? std::string() : found->second;
}

std::string versionText()
{
    // The first literal is made a std::string so that + joins text; two plain literals cannot be
    // added. QUARNEL_VERSION has to be something a string can append, such as a quoted literal.
    // The line end is included, as in the help texts, so the result can be printed as it is.
    return std::string("quarnel-cli ") + QUARNEL_VERSION + "\n";
}

} // namespace quarnel::cli
