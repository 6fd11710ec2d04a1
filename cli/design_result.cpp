// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/design_result.h"

#include "cli/json.h"
#include "cli/units_option.h"

namespace quarnel::cli {

// Turns a DesignResult into the members of a JSON object. The enumerator in `found` picks both the
// key and the quantity by which `value` is converted, so foundKey and foundJson have to agree on
// each kind of result. addDesignMembers puts the units first and leaves the rest to
// addDesignValues. Numbers go through jsonIn with the result's own units, while `shown` is added
// as the text it already is.
const char* foundKey(DesignResult::Found found)
{
    switch (found) {
    case DesignResult::Found::Spacing:
        return "spacing";
    case DesignResult::Found::DrainageCoefficient:
        return "dcoeff";
    case DesignResult::Found::Time:
        break;
    }
    return "time";
}

std::string foundJson(const DesignResult& result)
{
    const Quantity quantity = result.found == DesignResult::Found::Spacing ? Quantity::Length
                              : result.found == DesignResult::Found::DrainageCoefficient
                                  ? Quantity::DrainageCoefficient
                                  : Quantity::Time;
    return jsonIn(result.value, quantity, result.units);
}

std::string eqDepthJson(const DesignResult& result)
{
    return jsonIn(result.eqDepth, Quantity::Length, result.units);
}

void addDesignMembers(JsonObject& json, const DesignResult& result)
{
    // US output has no units member, so a reader has to take its absence as US.
    if (result.units == UnitSystem::Metric)
        json.add("units", unitSystemName(result.units));
    addDesignValues(json, result);
}

void addDesignValues(JsonObject& json, const DesignResult& result)
{
    json.add("shown", result.shown)
        .addRaw(foundKey(result.found), foundJson(result))
        .addRaw("eqDepth", eqDepthJson(result));
    if (result.found == DesignResult::Found::Spacing)
        json.add("steps", result.steps);
    // The rates are held in in/day whatever the call's units, so each one is converted here.
    if (result.outflow) {
        const auto rate = [&](double inPerDay) {
            return jsonIn(inPerDay, Quantity::DrainageCoefficient, result.units);
        };
        JsonObject outflow;
        outflow.addRaw("average", rate(result.outflow->average))
            .addRaw("start", rate(result.outflow->start))
            .addRaw("end", rate(result.outflow->end));
        json.addRaw("outflow", outflow.text());
    }
}

} // namespace quarnel::cli
