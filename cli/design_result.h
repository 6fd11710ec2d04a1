// What a steady or transient design found, as quarnel-cli prints it: the text of the
// result box and the numbers of its JSON.
#pragma once

#include <string>

namespace quarnel::cli {

class JsonObject;

struct DesignResult {
    enum class Found { Spacing, DrainageCoefficient, Time };
    Found found = Found::Spacing;
    std::string shown;
    float value = 0; // the spacing (ft), drainage coefficient (in/day) or time (days) found
    float eqDepth = 0;
    int steps = 0; // the iterations of a spacing; 0 otherwise
};

// The JSON key of what a design found: "spacing", "dcoeff" or "time".
const char* foundKey(DesignResult::Found found);

// The members the command's --json prints for a design: shown, the value found under its
// key, eqDepth, and steps for a spacing.
void addDesignMembers(JsonObject& json, const DesignResult& result);

} // namespace quarnel::cli
