// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Hooghoudt's equivalent depth: the depth de that stands in for the depth d to the
// impermeable layer, by the closed form and the series of van der Molen and Wesseling.
#pragma once

namespace quarnel {

struct EquivalentDepthTrace {
    enum class Branch { Small, Closed, Series };
    float x = 0; // 2·pi·d/L as stored
    Branch branch = Branch::Small;
    int seriesTerms = 0; // terms of the series summed (0 outside the series branch)
};

// Returns de for d, L and r (ft). Throws CalculationError where it cannot be computed:
// L = 0, or a spacing too small (or of the wrong sign) for the logarithm of L/(pi·r).
float effdpt2(const float& d, const float& L, const float& r, EquivalentDepthTrace* trace = nullptr);

} // namespace quarnel
