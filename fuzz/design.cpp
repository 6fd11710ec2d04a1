// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole steady or transient design from arbitrary box texts: the first byte chooses
// the calculation and the units (its value modulo 12), then the steady profile's two layers
// and the drain radius (the value divided by 12); the rest are the boxes, separated by NUL
// bytes: the tab's boxes, then the conductivity below the drains (steady), the radius, the
// drain size and the envelope.
#include "common/calculation_error.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "fuzz/fields.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool allFinite(const quarnel::DesignValues& w)
{
    for (float v :
         {w.DrainDepth, w.ImpDepth, w.MidDepth, w.HydCon, w.DCoeffFtPerDay, w.WtHeight, w.DrainToImp,
          w.Spacing, w.SpacingChange, w.EqDepth, w.DrainTime, w.TDrainDepth, w.TImpDepth, w.TIMidDepth,
          w.TFMidDepth, w.DrainPor, w.WtHeight0, w.Radius, w.HydConBelow})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0] % 6;
    const auto units = (data[0] / 6) % 2 ? quarnel::UnitSystem::Metric : quarnel::UnitSystem::Us;
    const int profile = data[0] / 12;
    const bool twoLayers = profile % 2 != 0;
    const auto choiceOfRadius = static_cast<quarnel::RadiusChoice>((profile / 2) % 3);
    const std::vector<std::string> fields = fuzzFields(data + 1, size - 1, 12);
    const auto radiusBoxes = [&](std::size_t first) {
        return quarnel::RadiusBoxes{choiceOfRadius, fields[first], fields[first + 1], fields[first + 2]};
    };
    quarnel::DesignValues w;
    std::string shown;
    try {
        if (choice < 2) {
            quarnel::SteadyBoxes boxes{fields[0], fields[1], fields[2], fields[3],
                                       fields[4], fields[5], units};
            boxes.twoLayers = twoLayers;
            boxes.hydConBelow = fields[6];
            boxes.radius = radiusBoxes(7);
            const quarnel::SteadyResult result = quarnel::steadyCalculate(
                choice == 0 ? quarnel::SteadyMode::Spacing : quarnel::SteadyMode::DrainageCoefficient, boxes);
            shown = result.text;
            w = result.values;
        } else {
            quarnel::TransientBoxes boxes{fields[0], fields[1], fields[2], fields[3], fields[4],
                                          fields[5], fields[6], fields[7], units};
            boxes.radius = radiusBoxes(8);
            const auto mode =
                choice % 2 == 0 ? quarnel::TransientMode::Spacing : quarnel::TransientMode::Time;
            const auto shape =
                choice < 4 ? quarnel::WaterTableShape::Elliptic : quarnel::WaterTableShape::Parabolic;
            const quarnel::TransientResult result = quarnel::transientCalculate(mode, shape, boxes);
            shown = result.text;
            w = result.values;
        }
    } catch (const quarnel::CalculationError& error) {
        if (!*error.what())
            std::abort();
        return 0;
    }
    if (shown.empty() || shown.find_first_of("nNiI") != std::string::npos || !allFinite(w))
        std::abort();
    return 0;
}
