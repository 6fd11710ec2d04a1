// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ReadNumber on any text, and the display texts of what it reads.
#include "common/calculation_error.h"
#include "common/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    try {
        value = quarnel::ReadNumber(text);
    } catch (const quarnel::CalculationError& error) {
        if (!*error.what())
            std::abort();
        return 0;
    }
    if (!std::isfinite(value) || (value == 0.0 && std::signbit(value)))
        std::abort();
    const float single = static_cast<float>(value);
    if (!std::isfinite(single))
        return 0; // a store into a Single is refused by its caller
    const std::string shown = quarnel::NumberText(single);
    const float back = static_cast<float>(quarnel::ReadNumber(shown));
    if (quarnel::NumberText(back) != shown)
        std::abort();
    quarnel::ShortDecimal(single);
    try {
        quarnel::RoundInt(value);
    } catch (const quarnel::CalculationError&) {
        if (std::fabs(value) < 32767.5)
            std::abort();
    }
    return 0;
}
