// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A steady or transient sweep from arbitrary range texts: the first byte chooses the
// sweep, the shape and the units, the rest are the boxes, separated by NUL bytes. The
// 16-bit row count bounds the work; the iteration limit bounds every point.
#include "common/calculation_error.h"
#include "fuzz/fields.h"
#include "results/sweep_result.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0] % 3;
    const auto units = (data[0] / 3) % 2 ? quarnel::UnitSystem::Metric : quarnel::UnitSystem::Us;
    const std::vector<std::string> fields = fuzzFields(data + 1, size - 1, 8);
    quarnel::SweepResult sweep;
    try {
        if (choice == 0)
            sweep = quarnel::steadySweep(quarnel::SteadyRangeBoxes{fields[0], fields[1], fields[2], fields[3],
                                                                   fields[4], fields[5], units});
        else
            sweep = quarnel::transientSweep(
                choice == 1 ? quarnel::WaterTableShape::Elliptic : quarnel::WaterTableShape::Parabolic,
                quarnel::TransientRangeBoxes{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5],
                                             fields[6], fields[7], units});
    } catch (const quarnel::CalculationError& error) {
        if (!*error.what())
            std::abort();
        return 0;
    }
    // Every point of the grid is computed or left out, never both, and something is computed.
    const long complete = long(sweep.numY) * long(sweep.numX);
    const long rows = long(sweep.points.size()) + 1;
    if (sweep.numY < 1 || sweep.numX < 1 || sweep.grid.rows() != rows || sweep.points.empty() ||
        long(sweep.points.size()) > complete ||
        sweep.total != long(sweep.points.size()) + quarnel::leftOutCount(sweep.leftOut) ||
        (long(sweep.points.size()) < complete) == sweep.places.empty())
        std::abort();
    for (std::size_t i = 1; i < sweep.places.size(); ++i)
        if (sweep.places[i] <= sweep.places[i - 1] || sweep.places[i] >= complete)
            std::abort();
    for (const quarnel::SweepPoint& point : sweep.points)
        if (!std::isfinite(point.value) || !std::isfinite(point.depth) || !std::isfinite(point.spacing))
            std::abort();
    for (int row = 1; row < sweep.grid.rows(); ++row)
        for (int column = 0; column < sweep.grid.columns; ++column)
            if (sweep.grid.at(row, column).find_first_of("nNiI") != std::string::npos)
                std::abort();
    return 0;
}
