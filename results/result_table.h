// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// ResultTable, the results read back from the grid texts as Singles, and GetGrid,
// which rebuilds it and shows the spacings in whole feet (or, in metric, tenths of a metre).
#pragma once

#include "common/units.h"
#include "results/grid_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// Rows 0 to lastRow, columns 0 to 3, all 0 when created. Row i holds grid row i read
// back: column 1 the series value, 2 the drain depth, 3 the spacing.
class ResultTable {
  public:
    ResultTable() = default;
    explicit ResultTable(int lastRow);

    int lastRow() const { return m_lastRow; }
    float operator()(int row, int column) const { return m_cells[index(row, column)]; }
    float& operator()(int row, int column) { return m_cells[index(row, column)]; }

  private:
    // Throws CalculationError outside the table: a grid shorter than the counts it
    // is drawn with cannot be plotted.
    std::size_t index(int row, int column) const;

    int m_lastRow = -1;
    std::vector<float> m_cells;
};

// The whole-feet text that a spacing cell shows: a fraction rounds up to the next
// foot (86.2 and 86.758 show 87), a whole number shows as itself, an empty cell as 0.
// Throws CalculationError when the result does not fit 16 bits.
std::string wholeFeetText(std::string_view spacingCell);

// The text that a metric spacing cell shows, as whole feet round up: a fraction of a tenth
// takes it up to the next tenth of a metre (26.43 and 26.401 show 26.5), a tenth shows as
// itself ("26.4"), an empty cell as "0.0"; one decimal, no leading blank. Throws
// CalculationError beyond 9,987.3 m, the last tenth within the 32,767 ft of the US grid.
std::string tenthsOfMetreText(std::string_view spacingCell);

// Reads grid rows 1 to the last into a new ResultTable and rewrites column 2 with
// wholeFeetText, or for a metric grid tenthsOfMetreText. The table keeps the spacings from
// before the rewrite. Throws CalculationError, with the row named, for a spacing too large
// to show; the grid may then be partly rewritten, so callers work on a copy they can drop.
ResultTable GetGrid(GridTexts& grid, UnitSystem units = UnitSystem::Us);

// GetGrid's work on grid rows first to last (from 1) of a table made for the whole grid
// (ResultTable(grid.rows() - 1)), for a caller that writes the grid in chunks side by side
// and reads each chunk back as it goes; a refusal as GetGrid's for the first of the rows.
void GetGridRows(GridTexts& grid, ResultTable& table, int first, int last, UnitSystem units);

} // namespace quarnel
