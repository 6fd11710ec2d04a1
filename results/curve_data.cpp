// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/curve_data.h"

#include "common/calculation_error.h"
#include "common/numbers.h"

#include <algorithm>

namespace quarnel {

// Turns the rows of a sweep's results grid into the chart's data: the depths, the spacings curve
// after curve in one flat list, a label per curve and the ranges of both. The first form reads a
// full grid, numX rows for each of numY series values. The second takes a grid with points left
// out, finds each row's place in the full grid and marks the gaps, and hands over to the first
// when no places are given. Counts that do not fit throw a CalculationError before the grid's
// values are read.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY)
{
    if (numX <= 0 || numY <= 0)
        throw CalculationError(
            "The sweep has no drain depth or no series value, so there is no curve to draw.");
    if (2 * int(numY) > 32767)
        throw CalculationError("The sweep has " + std::to_string(numY) +
                               " series values, more than the 16,383 curves the chart can draw. Enter a "
                               "larger step or a smaller range.");
    // Widened to int, the largest product, 32767 times 32767, still fits in 32 bits. Rows beyond
    // the product are ignored.
    if (int(numY) * int(numX) > table.lastRow())
        throw CalculationError("The results grid holds fewer rows than the sweep's counts need, so the "
                               "curves cannot be drawn.");

    CurveData data;
    data.points = numX;
    data.depths.resize(std::size_t(numX));
    data.spacings.resize(std::size_t(numX) * std::size_t(numY));
    data.labels.reserve(std::size_t(numY));
    // Rows count from 1 and the lists from 0. With numX = 5, the third depth of curve k = 2 is
    // read from row 13 and stored at 12. The depths come from the first curve's rows and stand for
    // the other curves too.
    for (int e = 1; e <= numX; ++e) {
        data.depths[std::size_t(e - 1)] = table(e, 2);
        for (int k = 0; k < numY; ++k)
            data.spacings[std::size_t(k) * std::size_t(numX) + std::size_t(e - 1)] = table(k * numX + e, 3);
    }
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

// A place is k * numX + e, counted from 0, and places[r] belongs to row r + 1. The depths are
// passed in because a depth may lack a row in the grid.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY,
                    const std::vector<std::int32_t>& places, const std::vector<float>& depths)
{
    if (places.empty())
        return curveData(table, numX, numY);
    if (numX <= 0 || numY <= 0 || depths.size() != std::size_t(numX) ||
        places.size() != std::size_t(table.lastRow()))
        throw CalculationError("The results grid does not match the sweep's counts, so the curves cannot "
                               "be drawn.");
    const std::size_t width = std::size_t(numX);
    // Row of each place of the grid, 0 where the point was left out.
    std::vector<int> rowAt(std::size_t(numY) * width, 0);
    for (std::size_t r = 0; r < places.size(); ++r) {
        // A negative place becomes a huge unsigned number, so the one comparison below rejects it
        // too.
        const auto place = std::size_t(places[r]);
        if (place >= rowAt.size())
            throw CalculationError("The results grid does not match the sweep's counts, so the curves "
                                   "cannot be drawn.");
        // Stored from 1, as 0 means no row. Two curves of two depths with places 0, 1 and 3 give
        // 1, 2, 0, 3. Of two rows with the same place the later one counts.
        rowAt[place] = int(r) + 1;
    }
    CurveData data;
    data.points = numX;
    data.depths = depths;
    bool anySpacing = false;
    for (int k = 0; k < numY; ++k) {
        const auto block = rowAt.begin() + std::ptrdiff_t(std::size_t(k) * width);
        const auto lastRow = std::find_if(std::make_reverse_iterator(block + std::ptrdiff_t(width)),
                                          std::make_reverse_iterator(block), [](int r) { return r != 0; });
        // A series value without a single row gets no curve and no label, so a curve's index may
        // be lower than its series value's.
        if (lastRow == std::make_reverse_iterator(block))
            continue;
        data.labels.push_back(NumberText(table(*lastRow, 1)));
        for (std::size_t e = 0; e < width; ++e) {
            const int r = block[std::ptrdiff_t(e)];
            // The 0 keeps the list at numX values per curve; the flag beside it tells it from a
            // real spacing, and it stays out of the range below.
            data.spacings.push_back(r ? table(r, 3) : 0.0f);
            data.missing.push_back(r ? 0 : 1);
            if (r) {
                const float y = table(r, 3);
                // The first real spacing sets both ends, so the range does not depend on their
                // starting values.
                data.minSpacing = anySpacing ? std::min(data.minSpacing, y) : y;
                data.maxSpacing = anySpacing ? std::max(data.maxSpacing, y) : y;
                anySpacing = true;
            }
        }
    }
    // Checked after the loop, so that curves dropped for having no rows do not count towards the
    // limit.
    if (2 * data.curves() > 32767)
        throw CalculationError("The sweep has " + std::to_string(data.curves()) +
                               " series values, more than the 16,383 curves the chart can draw. Enter a "
                               "larger step or a smaller range.");
    const auto [minDepth, maxDepth] = std::minmax_element(data.depths.begin(), data.depths.end());
    data.minDepth = *minDepth;
    data.maxDepth = *maxDepth;
    return data;
}

} // namespace quarnel
