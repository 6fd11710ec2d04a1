// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CurveData: what the results chart draws, one curve of spacing against drain depth
// per series value, taken from ResultTable and the sweep's counts.
#pragma once

#include "results/result_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

struct CurveData {
    int points = 0;                       // numX: one point per drain depth
    std::vector<float> depths;            // the x values of every curve: the depths of the first block
    std::vector<float> spacings;          // y values, curve after curve, `points` each
    std::vector<std::uint8_t> missing;    // 1 where a curve has no point at a depth; empty when none
    std::vector<std::string> labels;      // per curve, NumberText of the series value of its block's last row
    float minDepth = 0, maxDepth = 0;     // the span of every x value
    float minSpacing = 0, maxSpacing = 0; // and of every y value

    bool operator==(const CurveData&) const = default;

    int curves() const { return static_cast<int>(labels.size()); }
    float x(int /*curve*/, int point) const { return depths[std::size_t(point)]; }
    float y(int curve, int point) const
    {
        return spacings[std::size_t(curve) * std::size_t(points) + std::size_t(point)];
    }
    bool has(int curve, int point) const
    {
        return missing.empty() || !missing[std::size_t(curve) * std::size_t(points) + std::size_t(point)];
    }
};

// Curve k (from 0) has the points (ResultTable(e, 2), ResultTable(k·numX + e, 3)) for
// e = 1 to numX. Throws CalculationError for counts of 0 or less, 2·numY beyond 16 bits,
// or a table too short for the counts.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY);

// The same where some points were left out: table row r holds the point at places[r - 1]
// (k·numX + e - 1) of the complete grid, and `depths` are the x values of every depth. A
// series value without any point draws no curve.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY,
                    const std::vector<std::int32_t>& places, const std::vector<float>& depths);

} // namespace quarnel
