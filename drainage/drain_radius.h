// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drain's effective radius r, which the equivalent depth takes: the standard 2/30 ft, a
// radius typed, or one from the drain, the pipe's outside radius (half its nominal size)
// plus the thickness of its gravel envelope.
#pragma once

#include "common/units.h"
#include "drainage/design_values.h"
#include "drainage/input_table.h"

#include <string>

namespace quarnel {

enum class RadiusChoice { Standard, Typed, FromDrain };

// The texts of one tab's radius boxes, as typed, and the choice; only the boxes the choice
// uses are read (and filled in by the box sets).
struct RadiusBoxes {
    RadiusChoice choice = RadiusChoice::Standard;
    std::string radius = {};    // txtRadius, txtTRadius: ft or m
    std::string drainSize = {}; // txtDrainSize, txtTDrainSize: in or mm
    std::string envelope = {};  // txtEnvelope, txtTEnvelope: in or mm
};

// The radius a design takes, in US units as stored.
struct DrainRadiusValue {
    RadiusChoice choice = RadiusChoice::Standard;
    float radius = DrainRadius; // ft
    float drainSize = 0;        // in, from the drain
    float envelope = 0;         // in, from the drain
};

// The names of a design tab's three radius boxes.
struct RadiusBoxNames {
    std::string_view radius;
    std::string_view drainSize;
    std::string_view envelope;
};
RadiusBoxNames radiusBoxNames(InputTab tab);

// The effective radius of a drain pipe of nominal size `sizeInches` in an envelope
// `envelopeInches` thick, in ft: (size / 2 + envelope) / 12.
double radiusOfDrain(double sizeInches, double envelopeInches);

// Reads the boxes the choice uses and refuses each value its row's limits refuse (a radius
// or a drain size of 0 or less, a negative envelope), naming the box in `units`.
DrainRadiusValue readDrainRadius(const RadiusBoxes& boxes, InputTab tab, UnitSystem units);

// A radius the user gave (typed or from the drain) must fit between the ground surface and
// the impermeable layer: it is refused when it is not less than the drain depth, or than
// the distance d from the drains down to the layer where d is above 0. The standard radius
// is never refused. Depths in ft; the message names the boxes in `units`.
void refuseRadiusOutsideProfile(const DrainRadiusValue& radius, float drainDepth, float drainToImp,
                                InputTab tab, UnitSystem units);

} // namespace quarnel
