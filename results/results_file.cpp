// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/results_file.h"

#include "common/csv.h"

namespace quarnel {

std::string resultsFileBytes(std::string_view title, const GridTexts& grid)
{
    std::string bytes;
    std::size_t size = title.size() + 4;
    for (const std::string& cell : grid.cells)
        size += cell.size() + 2;
    bytes.reserve(size);
    bytes += "\r\n";
    bytes += needsTextMark(title) ? csvCell(title, CsvCell::Text) : std::string(title);
    bytes += "\r\n";
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (column > 0)
                bytes += ',';
            bytes += grid.at(row, column);
        }
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace quarnel
