// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of the results grid as one row-major vector: row 0 the headings, then one
// row per computed case. Shared by the sweeps, the export and the window's grid model.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quarnel {

struct GridTexts {
    int columns = 3;
    std::vector<std::string> cells;

    int rows() const { return columns > 0 ? static_cast<int>(cells.size() / std::size_t(columns)) : 0; }
    std::string& at(int row, int column)
    {
        return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
    const std::string& at(int row, int column) const
    {
        return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
    }
};

} // namespace quarnel
