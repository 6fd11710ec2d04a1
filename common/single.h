// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Single-precision stores: every expression is evaluated in double and rounded to a
// float only where it is stored. A value beyond the float range cannot be stored.
#pragma once

#include "common/calculation_error.h"

#include <cmath>
#include <string>

namespace quarnel {

// message() is called only on failure, so hot loops build no strings.
template <typename Message> float toSingle(double value, Message&& message)
{
    const float stored = static_cast<float>(value);
    if (!std::isfinite(stored))
        throw CalculationError(message());
    return stored;
}

} // namespace quarnel
