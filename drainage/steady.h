// Steady-state design with Hooghoudt's equation, L^2 = 4·K·m·(2·de + m)/q:
// the spacing a drainage coefficient needs, or the coefficient a spacing removes.
#pragma once

#include "drainage/working_variables.h"

#include <string>

namespace quarnel {

enum class SteadyMode { DrainageCoefficient, Spacing, Range };

// The texts of the steady tab's boxes, as typed.
struct SteadyBoxes {
    std::string drainDepth;
    std::string impDepth;
    std::string midDepth;
    std::string hydCon;
    std::string dCoeff;
    std::string spacing;
};

struct SteadyResult {
    // The new text of the result box: txtSpacing in Spacing mode, txtDCoeff in
    // Drainage Coefficient mode; empty in Range mode, which changes no box.
    std::string text;
    int steps = 0;
};

// The Calculate button of the steady tab: reads the boxes into w and computes.
// Throws CalculationError, with the cause in the user's terms, for inputs that describe
// no field (a negative depth, the impermeable layer above the drains, a conductivity,
// coefficient or spacing of 0 or less, a spacing under 1 ft) and where the inputs lead
// the arithmetic into a limit; the result box is then to stay as it was.
SteadyResult steadyCalculate(WorkingVariables& w, SteadyMode mode, const SteadyBoxes& boxes);

// The spacing iteration on the working variables as they stand (DrainToImp,
// WtHeight, HydCon, DCoeff in ft/day, Spacing and SpacingChange set by the caller).
// Returns the number of steps made; refuses a spacing under 1 ft.
int iterateSteadySpacing(WorkingVariables& w);

} // namespace quarnel
