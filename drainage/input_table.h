// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of inputs: one row per box of the design tabs, saying everything the program
// knows about it. The tabs build their boxes from it, the command line its options and
// help lines, the batch its columns, the design file its keys and the switch of units its
// conversions. A new input is a new row here and the calculation that reads it.
#pragma once

#include "common/units.h"

#include <span>
#include <string>
#include <string_view>

namespace quarnel {

// The tab a box stands on.
enum class InputTab { Steady, Transient, Pipe, Layout };

// The calculations that read a box, as bits: each also names the command-line command
// that takes the box's option.
enum InputUse : unsigned {
    UseSteady = 1,         // quarnel-cli steady, the steady Calculate
    UseSteadyRange = 2,    // quarnel-cli sweep steady, the steady range Calculate
    UseTransient = 4,      // quarnel-cli transient
    UseTransientRange = 8, // quarnel-cli sweep transient
    UsePipe = 16,          // quarnel-cli pipe, the pipe tab's Calculate
    UseCost = 32,          // quarnel-cli cost, the pipe tab's cost
    UseLayout = 64,        // quarnel-cli layout, the Field Layout tab's Calculate
};

// Where a tab lays a box out: the soil frame, the single design's frame (before its
// Calculate button, or after it for the result that Spacing mode shows), the range frame
// and its series frame, the pipe's and the cost's frames, the steady tab's soil-profile
// frame and each design tab's drain-radius frame (both shown in every mode), and the field
// layout's field and pipes frame and its bill and cost frame.
enum class Placement { Soil, Design, Result, Range, Series, Pipe, Cost, Profile, Drain, Layout, LayoutCost };

// What names a box on its tab: a label beside it, a button that also opens something (the
// coefficient guide), or an option that chooses the box as the input.
enum class CaptionKind { Label, Button, Option };

// The value a chosen soil writes into a box.
enum class SoilValue { None, ImpDepth, HydCon, DrainPor, HydConBelow };

// The refusals every calculation that reads a box applies to it alone.
enum class InputLimit {
    None,
    Depth,       // measured down from the surface: 0 or more
    Positive,    // above 0
    Porosity,    // a fraction strictly between 0 and 1
    NotNegative, // 0 or more, a quantity that is not a depth (a thickness)
};

// A text in each unit system; `metric` empty means the same in both.
struct UnitText {
    std::string_view us;
    std::string_view metric = {};

    std::string_view in(UnitSystem units) const
    {
        return units == UnitSystem::Metric && !metric.empty() ? metric : us;
    }
};

struct InputRow {
    std::string_view name = {};        // the box's objectName, and its key in a design file
    std::string_view captionName = {}; // objectName of the label, button or option that names it
    CaptionKind captionKind = CaptionKind::Label;
    UnitText caption = {}; // as the tab shows it, blanks included
    // How messages name it; empty: the caption with its runs of blanks made single.
    UnitText named = {};
    Quantity quantity = Quantity::Number;
    std::string_view start = {};       // the text it starts with, in US units
    std::string_view option = {};      // its command-line option ("--k"); empty for none
    std::string_view batchColumn = {}; // its column in a batch table; empty for none
    // The command-line help's words for it; {unit} and {start} are filled in, and a line
    // break goes on under the help's column.
    std::string_view help = {};
    // The tooltip: {unit} is the box's unit and {step} the sweep's depth step in the units
    // shown; a second text stands for metric where the words differ.
    UnitText tooltip = {};
    InputTab tab = InputTab::Steady;
    unsigned uses = 0; // InputUse bits
    Placement placement = Placement::Design;
    SoilValue soil = SoilValue::None;
    InputLimit limit = InputLimit::None;
    // What the refusals call the quantity ("the hydraulic conductivity") and why it must be
    // as it is; for Positive and NotNegative limits.
    std::string_view what = {};
    std::string_view reason = {};
    // An input in one mode and the result in the other (the spacing and what it swaps with).
    bool swaps = false;
    // A blank box is an input not given (the pipe's optional boxes and the cost's).
    bool optional = false;
    // The design-file version that brought the box: a file of an older version lacks it, and
    // a design opened from one gives the box its start value.
    int fileVersion = 1;
};

// Every row, in the order a design file lists the boxes.
std::span<const InputRow> inputTable();

// The row of a box, or nullptr.
const InputRow* findInput(std::string_view name);
// The row of a box the program names itself; a name not in the table is a fault of the
// program (std::logic_error).
const InputRow& input(std::string_view name);

// How messages name the box in `units`: its `named` text, else its caption with runs of
// blanks made single.
std::string namedIn(const InputRow& row, UnitSystem units);
// Its tooltip in `units`, with the placeholders filled in.
std::string tooltipIn(const InputRow& row, UnitSystem units);
// Its start text in `units`: the US text, converted as a switch of units converts it.
std::string startIn(const InputRow& row, UnitSystem units);

// Whether `use` reads the box.
inline bool usedBy(const InputRow& row, InputUse use)
{
    return (row.uses & use) != 0;
}

} // namespace quarnel
