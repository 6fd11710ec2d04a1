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
};

// Curve k (from 0) has the points (ResultTable(e, 2), ResultTable(k·numX + e, 3)) for
// e = 1 to numX. Throws CalculationError for counts of 0 or less, 2·numY beyond 16 bits,
// or a table too short for the counts.
CurveData curveData(const ResultTable& table, std::int16_t numX, std::int16_t numY);

} // namespace quarnel
