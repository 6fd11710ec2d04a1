// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The largest sweep the 16-bit row count allows in practice: coefficients 0.01 to 10 by
// 0.01 over 32 drain depths, 32,000 results; and the most curves: 16,383 of two points.
#pragma once

#include "results/sweep_result.h"

namespace benchsweeps {

inline quarnel::SteadyRangeBoxes largestSteady()
{
    return {"9.25", "1", "3", "0.01", "10", "0.01"};
}

inline quarnel::TransientRangeBoxes largestTransient()
{
    return {"10.25", "1", "2", "3", "0.03", "0.01", "10", "0.01"};
}

inline quarnel::SteadyRangeBoxes mostCurves()
{
    return {"1.75", "1", "3", "0.25", "1.8882", "0.0001"};
}

} // namespace benchsweeps
