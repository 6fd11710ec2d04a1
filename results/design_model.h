// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One design as a plain value: every box's text as typed, every mode and choice, the units
// the texts are in, the chosen soil and the designer's notes. The session owns the one the
// window shows; the command line and the batch fill one from their options; design files
// read and write it; each calculation takes its inputs from it.
#pragma once

#include "common/units.h"
#include "drainage/box_sets.h"
#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"
#include "soils/catalogue.h"
#include "soils/user_soils.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quarnel {

// The units the design's boxes are typed in.
using DesignUnits = UnitSystem;

// A catalogue soil, by its name and number.
struct CatalogueSoilChoice {
    std::string name;
    int number = 0;
    bool operator==(const CatalogueSoilChoice&) const = default;
};

// No soil chosen, a catalogue soil, or one of the user's soils with all its texts (so that
// the design opens where that soil is not in the library).
using DesignSoil = std::variant<std::monostate, CatalogueSoilChoice, UserSoil>;

// The catalogue index of the soil with this name and number, or 0.
int findCatalogueSoil(const SoilCatalogue& catalogue, const CatalogueSoilChoice& choice);

struct Design {
    // objectName -> text as typed, for the boxes of the table of inputs. A box that is
    // missing was not given (a design file that does not name it): it keeps its text; a box
    // that version 2 of the design file brought holds its start text until it is given.
    std::map<std::string, std::string, std::less<>> boxes;
    // As the window starts: Spacing, Spacing, Elliptic.
    SteadyMode steadyMode = SteadyMode::Spacing;
    TransientMode transientMode = TransientMode::Spacing;
    WaterTableShape shape = WaterTableShape::Elliptic;
    // The steady tab's two layers and both tabs' drain radius: one layer, the standard radius.
    ProfileChoices profile = {};
    PipeChoices pipe;
    // The Field Layout tab's choices, and the installed prices of its bill (US units: per ft
    // of pipe, each for fittings), which a new design takes from the user's last prices.
    LayoutChoices layout = {};
    PriceTable prices = {};
    DesignUnits units = DesignUnits::Us;
    DesignSoil soil;
    std::string field;
    std::string designer;
    std::string note;

    // The text of a box; empty where the design holds none, the start text in the design's
    // units for a box of version 2 that it holds none of.
    std::string text(std::string_view name) const;
    // The texts as the calculations take them.
    BoxTextOf texts() const;

    bool operator==(const Design&) const = default;
};

// The design the window starts with: every box of the table at its start value (those of
// version 2 by holding none), the start modes, no soil and no notes, in US units.
Design newDesign();
// The same with every box in `units`, converted as a switch of units converts it.
Design newDesign(UnitSystem units);

// The texts of a box converted from one system to the other as a switch of units converts
// them; a box without a unit keeps its text, and so does a name the table lacks.
std::string convertedBoxText(std::string_view name, std::string_view text, UnitSystem from, UnitSystem to);
// Every box of the design converted to `units`; the design is then in them.
void convertDesign(Design& design, UnitSystem units);

// The texts of the design's boxes for each calculation, in the design's units, with its
// profile's choices; a missing box is empty.
SteadyBoxes steadyBoxes(const Design& design);
TransientBoxes transientBoxes(const Design& design);
SteadyRangeBoxes steadyRangeBoxes(const Design& design);
TransientRangeBoxes transientRangeBoxes(const Design& design);
PipeBoxes pipeBoxes(const Design& design);
LayoutBoxes layoutBoxes(const Design& design);
// None when every cost box is blank.
std::optional<CostBoxes> costBoxes(const Design& design);

} // namespace quarnel
