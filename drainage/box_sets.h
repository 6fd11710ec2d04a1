// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The box texts each calculation reads, gathered by the boxes' names from wherever the texts
// are kept (a design, the start values): the one place that says which box feeds which input.
#pragma once

#include "drainage/drainage_cost.h"
#include "drainage/layout_boxes.h"
#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The text of a box by its name ("" where there is none).
using BoxTextOf = std::function<std::string(std::string_view name)>;

// The design tabs' choices beside their boxes that shape the soil and the drain: the steady
// tab's two layers, and where each tab's effective drain radius comes from. As the window
// starts: one layer, the standard radius.
struct ProfileChoices {
    bool twoLayers = false;
    RadiusChoice steadyRadius = RadiusChoice::Standard;
    RadiusChoice transientRadius = RadiusChoice::Standard;

    bool operator==(const ProfileChoices&) const = default;
};

// The boxes of each calculation; of the profile's boxes only those its choices use are
// taken (the conductivity below the drains with two layers, the radius boxes of the choice).
SteadyBoxes steadyBoxesOf(const BoxTextOf& text, UnitSystem units, const ProfileChoices& profile = {});
TransientBoxes transientBoxesOf(const BoxTextOf& text, UnitSystem units, const ProfileChoices& profile = {});
SteadyRangeBoxes steadyRangeBoxesOf(const BoxTextOf& text, UnitSystem units,
                                    const ProfileChoices& profile = {});
TransientRangeBoxes transientRangeBoxesOf(const BoxTextOf& text, UnitSystem units,
                                          const ProfileChoices& profile = {});

// The pipe tab's choices beside its boxes.
struct PipeChoices {
    bool areaFromLength = false; // the area from the lateral length and the spacing
    PipeMaterial material = PipeMaterial::Corrugated;
    bool sediment = false; // fine sand or silt can enter the drains
    // The soil around the pipe, for its highest velocity, and whether an envelope or filter lifts it.
    SoilTexture texture = SoilTexture::NotGiven;
    bool protectedDrain = false;

    bool operator==(const PipeChoices&) const = default;
};

// The pipe's inputs; an optional box left blank is an input not given.
PipeBoxes pipeBoxesOf(const BoxTextOf& text, const PipeChoices& choices, UnitSystem units);
// Whether any cost box is filled in: the window computes the cost only then.
bool anyCostGiven(const BoxTextOf& text);
// The cost's inputs, over the field's own area; an optional box left blank is not given.
CostBoxes costBoxesOf(const BoxTextOf& text, const PipeBoxes& pipe);

// The Field Layout tab's inputs; an optional box left blank is not given.
LayoutBoxes layoutBoxesOf(const BoxTextOf& text, const LayoutChoices& choices, UnitSystem units);

// The start text of a box, in US units.
std::string startText(std::string_view name);

// The boxes of each calculation as the window starts.
SteadyBoxes steadyStartValues();
TransientBoxes transientStartValues();
SteadyRangeBoxes steadyRangeStartValues();
TransientRangeBoxes transientRangeStartValues();
PipeBoxes pipeStartValues();
LayoutBoxes layoutStartValues();

} // namespace quarnel
