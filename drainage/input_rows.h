// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of inputs in its parts, for the table alone: the design tabs' rows and those
// of the pipe and layout tabs, in the order a design file lists the boxes.
#pragma once

#include "drainage/input_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace quarnel {

// The rows of the parts one after the other.
template <std::size_t... N>
constexpr std::array<InputRow, (N + ...)> joinRows(const std::array<InputRow, N>&... parts)
{
    std::array<InputRow, (N + ...)> rows{};
    auto at = rows.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return rows;
}

// Steady State Drainage's rows, then Transient Drainage's.
std::span<const InputRow> designTabRows();
// Drain Pipes and Cost's rows, then Field Layout's.
std::span<const InputRow> fieldRows();

} // namespace quarnel
