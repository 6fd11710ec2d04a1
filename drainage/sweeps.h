// The range sweeps of both design tabs: a spacing for every series value and drain depth,
// computed whole before anything is shown.
#pragma once

#include "drainage/transient.h"
#include "drainage/working_variables.h"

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

enum class SweepKind { Steady, Transient };

struct SweepPoints {
    SweepKind kind = SweepKind::Steady;
    std::int16_t numY = 0;          // series values accepted (each above 0)
    std::int16_t numX = 0;          // drain depths
    std::vector<SweepPoint> points; // series-major: point k·numX + j is grid row k·numX + j + 1
    std::string timeText;           // transient: the last text of txtTime
    std::string spacingText;        // transient: the last text of txtTSpacing
    WorkingVariables lastVariables; // as the last point left them
};

// The steady sweep's points from the range frame's texts. Leaves in w the inputs and the
// moved ImpDepth; leaveSweep then leaves the values of the last point. A series value of
// 0 or less is left out with its block of drain depths. Throws CalculationError, naming
// the cause (and the first point in order that meets it), for a negative depth or a
// conductivity of 0 or less, a step of 0, counts of 0 or less or beyond 16 bits, a range
// without a value above 0, or a point outside the equation's range or with a spacing
// under 1 ft; w then holds the inputs read so far (and the moved layer once the counts
// are known), nothing of the points.
SweepPoints steadySweepPoints(WorkingVariables& w, const SteadyRangeBoxes& boxes);

// The transient sweep: calSpacing at every point with the time handed over as the text
// NumberText(v), as txtTime carries it; w as steadySweepPoints leaves it (TImpDepth moved).
// Refuses as the steady sweep does, and a porosity outside 0 to 1.
SweepPoints transientSweepPoints(WorkingVariables& w, WaterTableShape shape,
                                 const TransientRangeBoxes& boxes);

// What a sweep that is shown leaves in w: the last point's values, and the drain depth
// one step beyond the last depth.
void leaveSweep(WorkingVariables& w, const SweepPoints& sweep);

} // namespace quarnel
