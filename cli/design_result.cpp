#include "cli/design_result.h"

#include "cli/json.h"

namespace quarnel::cli {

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

void addDesignMembers(JsonObject& json, const DesignResult& result)
{
    json.add("shown", result.shown).add(foundKey(result.found), result.value).add("eqDepth", result.eqDepth);
    if (result.found == DesignResult::Found::Spacing)
        json.add("steps", result.steps);
}

} // namespace quarnel::cli
