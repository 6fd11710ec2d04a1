// The range sweeps of both design tabs: a spacing for every series value and drain depth,
// with everything the results window shows, computed before any window is touched.
#pragma once

#include "drainage/transient.h"
#include "drainage/working_variables.h"
#include "results/curve_data.h"
#include "results/grid_texts.h"
#include "results/result_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

// The texts of the steady range frame's boxes, as typed.
struct SteadyRangeBoxes {
    std::string impDepth; // txtImpDepth
    std::string midDepth; // txtMidDepth2
    std::string hydCon;   // txtHydCon
    std::string from;     // txtDCLow, in/day
    std::string to;       // txtDCHigh
    std::string step;     // txtDCInc
};

// The texts of the transient range frame's boxes, as typed.
struct TransientRangeBoxes {
    std::string impDepth;   // txtTImpDepth
    std::string startDepth; // txtDStart, initial depth to the mid-drain water table
    std::string endDepth;   // txtDEnd, final depth
    std::string hydCon;     // txtTHydCon
    std::string drainPor;   // txtTDrainPor
    std::string from;       // txtStartTime, days
    std::string to;         // txtEndTime
    std::string step;       // txtIncTime
};

// One computed case, as stored: the series value, the drain depth and the spacing.
struct SweepPoint {
    float value = 0;
    float depth = 0;
    float spacing = 0;
};

struct SweepResult {
    std::int16_t numY = 0;          // series values
    std::int16_t numX = 0;          // drain depths
    std::string heading;            // "D. Coeff.(in)" or "Time(day)"
    std::vector<SweepPoint> points; // series-major: point k·numX + j is grid row k·numX + j + 1
    GridTexts grid;                 // all numY·numX + 1 rows after GetGrid, headings in row 0
    ResultTable table;              // as GetGrid leaves it
    CurveData curves;               // what the chart draws
    std::string timeText;           // transient: the last text of txtTime
    std::string spacingText;        // transient: the last text of txtTSpacing
};

// The steady sweep from the range frame's texts. Leaves in w the moved ImpDepth and the
// values of the last point; DrainDepth ends one step beyond the last depth. Throws
// CalculationError, naming the cause (and the first point in order that meets it), for
// a step of 0, counts of 0 or less or beyond 16 bits, a point outside the equation's
// range, or a spacing too large to show; w then holds the inputs read so far (and the
// moved layer once the counts are known), nothing of the points.
SweepResult steadySweep(WorkingVariables& w, const SteadyRangeBoxes& boxes);

// The transient sweep: calSpacing at every point with the time handed over as the text
// NumberText(v), as txtTime carries it. Leaves w as steadySweep does (TImpDepth moved,
// TDrainDepth one step beyond the last depth) and throws in the same cases.
SweepResult transientSweep(WorkingVariables& w, WaterTableShape shape, const TransientRangeBoxes& boxes);

} // namespace quarnel
