// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/results_file.h"

#include "common/csv.h"

#include <cstring>

namespace quarnel {

// Goes over the grid twice, first to add up the exact length of the file, then to copy the texts
// one after another into a string of that length.
std::string resultsFileBytes(std::string_view title, const GridTexts& grid)
{
    const std::string shownTitle = needsTextMark(title) ? csvCell(title, CsvCell::Text) : std::string(title);
    const int rows = grid.rows();
    // The 4 covers the two CR LF pairs, before and after the title.
    std::size_t size = shownTitle.size() + 4;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            size += grid.at(row, column).size() + 1;
    // One more byte per row: three columns need two commas and CR LF, 4 bytes, where the loop
    // counted 3.
    size += std::size_t(rows);
    // Sized once and filled in place: the largest grid has 98,000 cells.
    std::string bytes(size, '\0');
    char* out = bytes.data();
    // Relies on the count above: any text or separator added below must be added to size too.
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    put("\r\n");
    put(shownTitle);
    put("\r\n");
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            if (column > 0)
                *out++ = ',';
            put(grid.at(row, column));
        }
        put("\r\n");
    }
    bytes.resize(std::size_t(out - bytes.data()));
    return bytes;
}

} // namespace quarnel
