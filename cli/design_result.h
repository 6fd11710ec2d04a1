// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a steady or transient design found, as quarnel-cli prints it: the text of the
// result box and the numbers of its JSON.
#pragma once

#include "common/units.h"
#include "drainage/transient.h"

#include <optional>

#include <string>
#include <vector>

namespace quarnel::cli {

class JsonObject;

struct DesignResult {
    enum class Found { Spacing, DrainageCoefficient, Time };
    Found found = Found::Spacing;
    std::string shown;                 // in `units`
    float value = 0;                   // the spacing (ft), drainage coefficient (in/day) or time (days) found
    float eqDepth = 0;                 // ft
    int steps = 0;                     // the iterations of a spacing; 0 otherwise
    UnitSystem units = UnitSystem::Us; // of the call
    // A transient design's outflow, in/day.
    std::optional<TransientOutflow> outflow = std::nullopt;
    // What the design's report says of its layout (the batch gives it): the drain per area at
    // the spacing as shown, ft per acre or m per hectare, and the warnings of an unusual design.
    std::string tileLength = {};
    std::vector<std::string> warnings = {};
};

// The value found and the equivalent depth as JSON writes them: in US units the Singles
// themselves, in metric the metric values in double (a time as it is).
std::string foundJson(const DesignResult& result);
std::string eqDepthJson(const DesignResult& result);

// The JSON key of what a design found: "spacing", "dcoeff" or "time".
const char* foundKey(DesignResult::Found found);

// The members the command's --json prints for a design: units in metric only, shown, the value
// found under its key, eqDepth, and steps for a spacing.
void addDesignMembers(JsonObject& json, const DesignResult& result);
// The same without the units.
void addDesignValues(JsonObject& json, const DesignResult& result);

} // namespace quarnel::cli
