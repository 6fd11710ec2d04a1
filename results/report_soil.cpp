// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_content.h"

#include "common/calculation_error.h"
#include "drainage/inputs.h"

namespace quarnel {

// Turns a soil the user saved into what a report needs: its box texts in the report's units, and
// its numbers. The texts go through a unit conversion; the numbers are read straight from the
// saved text, which is in US units, so they don't depend on `units`. A soil without a conductivity
// below the drains keeps an empty sixth text.
SoilBoxTexts userSoilBoxTexts(const UserSoil& soil, UnitSystem units)
{
    const std::array<std::string, 5> boxes = userSoilBoxes(soil, units);
    const std::string below =
        soil.hydConBelow.empty()
            ? std::string()
            : convertBoxText(soil.hydConBelow, Quantity::Conductivity, UnitSystem::Us, units);
    return {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], below};
}

ReportSoil reportSoil(const UserSoil& own, UnitSystem units)
{
    ReportSoil soil;
    soil.title = own.name;
    soil.name = own.name;
    soil.group = own.group;
    soil.userSoil = true;
    soil.note = own.note;
    soil.boxes = userSoilBoxTexts(own, units);
    // A value the library takes but a box cannot store stays 0, as the box refuses it.
    const auto stored = [](const std::string& text) {
        try {
            return readBox(text, "soil value");
        } catch (const CalculationError&) {
            return 0.0f;
        }
    };
    soil.hydCon = stored(own.hydCon);
    soil.drainPor = stored(own.drainPor);
    soil.impDepth = stored(own.impDepth);
    // An empty text means no second layer was given, so the field keeps its default instead of a 0
    // from a failed read.
    if (!own.hydConBelow.empty())
        soil.hydConBelow = stored(own.hydConBelow);
    return soil;
}

} // namespace quarnel
