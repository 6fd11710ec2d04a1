// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/curve_data.h"

#include "common/calculation_error.h"
#include "common/numbers.h"

#include <algorithm>

namespace quarnel {

// Reads the table as numY blocks of numX rows, with table rows and columns counted from 1 and the
// vectors from 0.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY)
{
    // Counts of at least 1 also keep both vectors filled, which the dereferenced minmax_element
    // results below need.
    if (numX <= 0 || numY <= 0)
        throw CalculationError(
            "The sweep has no drain depth or no series value, so there is no curve to draw.");
    // Worked in int: 16,383 doubles to 32,766 and passes, 16,384 gives 32,768 and is refused.
    if (2 * int(numY) > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) +
                               " series values, more than the 16,383 curves the chart can draw. Enter a "
                               "larger step or a smaller range.");
    if (int(numY) * int(numX) > table.lastRow())
        throw CalculationError("The results grid holds fewer rows than the sweep's counts need, so the "
                               "curves cannot be drawn.");

    CurveData data;
    data.points = numX;
    data.depths.resize(std::size_t(numX));
    data.spacings.resize(std::size_t(numX) * std::size_t(numY));
    data.labels.reserve(std::size_t(numY));
    for (int e = 1; e <= numX; ++e) {
        data.depths[std::size_t(e - 1)] = table(e, 2);
        // With numX = 5, k = 2 and e = 3, row 13 goes to slot 12, so each curve lies in one
        // unbroken run.
        for (int k = 0; k < numY; ++k)
            data.spacings[std::size_t(k) * std::size_t(numX) + std::size_t(e - 1)] = table(k * numX + e, 3);
    }
    // Here k counts from 1, so k * numX is the last row of a block.
    for (int k = 1; k <= numY; ++k)
        data.labels.push_back(NumberText(table(k * numX, 1)));
    const auto [minDepth, maxDepth] = std::minmax_element(data.depths.begin(), data.depths.end());
    data.minDepth = *minDepth;
    data.maxDepth = *maxDepth;
    const auto [minSpacing, maxSpacing] = std::minmax_element(data.spacings.begin(), data.spacings.end());
    data.minSpacing = *minSpacing;
    data.maxSpacing = *maxSpacing;
    return data;
}

} // namespace quarnel
