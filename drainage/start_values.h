// The texts the design boxes hold when the main window opens; the command line takes
// the same for any input it is not given.
#pragma once

#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/transient.h"

namespace quarnel {

inline SteadyBoxes steadyStartValues()
{
    return SteadyBoxes{"4", "6", "1", "3", "0.375", "80"};
}

inline TransientBoxes transientStartValues()
{
    return TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
}

// The pipe tab: the steady tab's coefficient and spacing, 20 acres (or a quarter-mile
// lateral) on a 0.2 % grade; its cost boxes start empty.
inline PipeBoxes pipeStartValues()
{
    PipeBoxes boxes;
    boxes.dCoeff = "0.375";
    boxes.area = "20";
    boxes.lateralLength = "1320";
    boxes.spacing = "80";
    boxes.grade = "0.2";
    return boxes;
}

// The range frames: steady water-table depth and coefficients; transient depths and times.
struct SteadyRangeStart {
    const char* midDepth = "1";
    const char* from = "0.25";
    const char* to = "0.75";
    const char* step = "0.125";
};
struct TransientRangeStart {
    const char* initialDepth = "1";
    const char* finalDepth = "2";
    const char* from = "1";
    const char* to = "2";
    const char* step = "0.25";
};

} // namespace quarnel
