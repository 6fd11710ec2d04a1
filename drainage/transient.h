// Transient design for a falling water table, elliptic or parabolic shape: the spacing
// that lowers the mid-drain water table from m0 to m in a time t, or the time a spacing needs.
#pragma once

#include "drainage/working_variables.h"

#include <string>
#include <string_view>

namespace quarnel {

enum class TransientMode { Time, Spacing, Range };
enum class WaterTableShape { Elliptic, Parabolic };

// The texts of the transient tab's boxes, as typed.
struct TransientBoxes {
    std::string drainDepth;   // txtTDrainDepth
    std::string impDepth;     // txtTImpDepth
    std::string initialDepth; // txtTIMidDepth
    std::string finalDepth;   // txtTFMidDepth
    std::string hydCon;       // txtTHydCon
    std::string drainPor;     // txtTDrainPor
    std::string time;         // txtTime
    std::string spacing;      // txtTSpacing
};

struct TransientResult {
    // The new text of txtTSpacing (Spacing mode) or txtTime (Time mode); empty in
    // Range mode, which changes no box.
    std::string text;
    int steps = 0;
};

// The captions the messages give the two water-table depths: the tab's boxes, or the
// range frame's.
struct WaterTableCaptions {
    const char* initial;
    const char* final;
};
inline constexpr WaterTableCaptions TransientTabCaptions{"Initial Depth to mid-drain water table (ft)",
                                                         "Final depth to mid-drain water table (ft)"};
inline constexpr WaterTableCaptions TransientRangeCaptions{"Starting depth to mid-drain water table (ft)",
                                                           "Ending depth to mid-drain water table (ft)"};

// The spacing that lowers the water table in the time read from timeText (the text of
// txtTime), from HydCon, DrainPor, WtHeight0, WtHeight and DrainToImp as the caller left
// them. Leaves Spacing, EqDepth, DrainTime and SpacingChange in w and returns the text
// for txtTSpacing. The sweep calls it once per grid point. A time of 0 or less and a
// spacing under 1 ft are refused.
struct CalSpacingResult {
    std::string text;
    int steps = 0;
};
CalSpacingResult calSpacing(WorkingVariables& w, WaterTableShape shape, std::string_view timeText,
                            const WaterTableCaptions& captions = TransientTabCaptions);

// The time the spacing read from spacingText (the text of txtTSpacing) needs. Leaves
// DrainTime in w and returns the text for txtTime. A spacing of 0 or less, and a negative
// time (a water table that would have to rise), are refused.
std::string calTime(WorkingVariables& w, WaterTableShape shape, std::string_view spacingText);

// A water table that does not fall from above the drains to a lower depth above them
// describes no drawdown: refused, naming the two depths (initial and final as `captions`
// name them) and the drain depth. The sweep checks the depths alone (`drainDepth` none).
void refuseNoDrawdown(const WorkingVariables& w, const WaterTableCaptions& captions, bool withDrains = true);

// The transient tab's inputs: the six boxes read in order, and m0, m and d derived.
void readTransientInputs(WorkingVariables& w, const TransientBoxes& boxes);

// The Calculate button of the transient tab. Throws CalculationError for inputs that
// describe no field (a negative depth, the impermeable layer above the drains, a
// conductivity of 0 or less, a porosity outside 0 to 1) and where the inputs lead the
// arithmetic into a limit; the result box is then to stay as it was.
TransientResult transientCalculate(WorkingVariables& w, TransientMode mode, WaterTableShape shape,
                                   const TransientBoxes& boxes);

} // namespace quarnel
