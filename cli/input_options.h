// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's side of the table of inputs: each command's value options, its help
// lines, and the design a call stands for, filled from the options as the window's boxes are
// filled by typing.
#pragma once

#include "cli/arguments.h"
#include "drainage/input_table.h"
#include "results/design_model.h"
#include "soils/selection.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quarnel::cli {

// The options of the boxes a calculation reads ("--drain-depth", "--k", ...).
std::set<std::string> inputOptions(InputUse use);

// The row whose box a command's option sets, or nullptr.
const InputRow* optionRow(InputUse use, std::string_view option);

// One line of a command's help: "  --OPTION VALUE" and its words, which go on under the
// column the words start in.
struct HelpLine {
    std::string option; // "--k T"
    std::string words;
};
// The help lines of the boxes a calculation reads, in table order, those that are an input in
// one mode and the result in the other first; `extra` lines (the choices) after them. The
// option column is as wide as the widest of them all.
std::string inputHelp(InputUse use, const std::vector<HelpLine>& extra = {});

// The soil values a call writes into the soil boxes: those of the soil --soil names, which
// override the design's boxes, and those of the design's own soil, which fill in a soil box
// the design file does not hold.
struct CallSoilValues {
    std::optional<SoilBoxTexts> named;
    std::optional<SoilBoxTexts> ofDesign;
};

// The radius options: --radius and --drain-size are two ways to give the radius, and
// --envelope-thickness goes with --drain-size (or a design whose radius is from the drain);
// another combination is a wrong call (UsageError).
void checkRadiusOptions(const Arguments& arguments, InputUse use, const std::optional<Design>& design);

// The profile of a call: two layers where --k-below is given, the soil --soil names has a
// conductivity below the drains, or (neither being given) the design has two layers; the
// radius typed with --radius, from the drain with --drain-size, else the design's, else the
// standard. The tab the call does not design keeps the design's choice.
ProfileChoices callProfile(const Arguments& arguments, InputUse use, const CallSoilValues& soil,
                           const std::optional<Design>& design);

// The design of a call in `units`: the design file's modes, soil and notes, and the text of
// every box: the option's value where the command takes it, else (for a soil box) the value
// of the soil --soil names, else the design's text (converted from the design's units as a
// switch of units converts it), else (for a soil box) the value of the design's soil, else
// the window's start value (converted likewise).
Design callDesign(const Arguments& arguments, InputUse use, const CallSoilValues& soil,
                  const std::optional<Design>& design, UnitSystem units);

} // namespace quarnel::cli
