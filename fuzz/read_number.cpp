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
    // The shown text is the single rounded to 7 significant digits, as printf rounds it.
    const std::string shown = quarnel::NumberText(single);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.6e", static_cast<double>(single));
    const double shownValue = quarnel::ReadNumber(shown);
    if (shownValue != std::strtod(expected, nullptr))
        std::abort();
    // Read back and shown again, a text is stable. It may differ from the first: just above a
    // power of ten the single nearest the text can fall below it, where 7 digits are finer
    // than a single's step (1.00000018E+28 shows " 1E+28", whose single shows " 9.999999E+27").
    const float back = static_cast<float>(shownValue);
    const std::string again = quarnel::NumberText(back);
    if (quarnel::NumberText(static_cast<float>(quarnel::ReadNumber(again))) != again)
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
