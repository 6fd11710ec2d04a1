// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The largest sweep the 16-bit row count allows in practice: coefficients 0.01 to 10 by
// 0.01 over 32 drain depths, 32,000 results; and the most curves: 16,383 of two points.
// The largest sweeps measured against Python (bench_sweep_python): 1,000 coefficients or
// times over 31 depths, 31,000 results, as quarnel-cli sweep computes them.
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

inline quarnel::SteadyRangeBoxes pythonSteady()
{
    return {"9", "1", "3", "0.01", "10", "0.01"};
}

inline quarnel::TransientRangeBoxes pythonTransient()
{
    return {"10", "1", "2", "3", "0.03", "0.01", "10", "0.01"};
}

inline quarnel::SteadyRangeBoxes mostCurves()
{
    return {"1.75", "1", "3", "0.25", "1.8882", "0.0001"};
}

} // namespace benchsweeps
