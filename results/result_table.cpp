#include "results/result_table.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "common/single.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quarnel {

ResultTable::ResultTable(int lastRow) : m_lastRow(lastRow), m_cells(std::size_t(lastRow + 1) * 4, 0.0f) {}

std::size_t ResultTable::index(int row, int column) const
{
    if (row < 0 || row > m_lastRow || column < 0 || column > 3)
        throw CalculationError("The results grid holds fewer rows than the sweep's counts need, so the "
                               "curves cannot be drawn.");
    return std::size_t(row) * 4 + std::size_t(column);
}

namespace {

std::string wholeFeet(double spacing)
{
    // Adding a half before rounding half to even takes any fraction up to the next
    // whole foot, but would take an exact whole number n to the even one of n and n + 1.
    const double whole = spacing == std::floor(spacing) ? spacing : spacing + 0.5;
    return IntText(RoundInt(whole));
}

} // namespace

std::string wholeFeetText(std::string_view spacingCell)
{
    return wholeFeet(ReadNumber(spacingCell));
}

namespace {

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-';
}

// ReadNumber of a cell. The texts NumberText writes (a blank or minus sign, then digits
// with a point and an exponent part) are converted by from_chars, which rounds
// correctly just as ReadNumber's strtod does, in a fraction of the time; every other
// text, and any that from_chars does not take whole, goes to ReadNumber itself.
double readCell(const std::string& cell)
{
    if (cell.size() >= 2 && (cell[0] == ' ' || cell[0] == '-') &&
        ((cell[1] >= '0' && cell[1] <= '9') || cell[1] == '.') &&
        std::all_of(cell.begin() + 1, cell.end(), isNumberCharacter)) {
        double magnitude = 0;
        const char* end = cell.data() + cell.size();
        const auto [stop, error] =
            std::from_chars(cell.data() + 1, end, magnitude, std::chars_format::general);
        if (error == std::errc() && stop == end) {
            if (magnitude == 0.0)
                return 0.0;
            return cell[0] == '-' ? -magnitude : magnitude;
        }
    }
    return ReadNumber(cell);
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

ResultTable GetGrid(GridTexts& grid)
{
    const int last = grid.rows() - 1;
    ResultTable table(last < 0 ? 0 : last);
    if (last < 1)
        return table;
    // Rows are independent: chunks of them are read side by side.
    const std::size_t rows = std::size_t(last);
    inChunks(rows, chunkCount(rows, 4096), [&](std::size_t, std::size_t first, std::size_t end) {
        // A series value stands in many rows in a row: its text is read once.
        const std::string* previous = nullptr;
        for (int i = int(first) + 1; i <= int(end); ++i) {
            for (int j = 1; j <= 3; ++j) {
                const std::string& cell = grid.at(i, j - 1);
                if (j == 1 && previous && *previous == cell) {
                    table(i, 1) = table(i - 1, 1);
                    continue;
                }
                table(i, j) = toSingle(readCell(cell), [&] {
                    return "The number \"" + trimmed(cell) + "\" in row " + std::to_string(i) +
                           " of the results is too large to keep.";
                });
            }
            previous = &grid.at(i, 0);
            std::string& spacing = grid.at(i, 2);
            try {
                spacing = wholeFeet(readCell(spacing));
            } catch (const CalculationError&) {
                throw CalculationError("The spacing in row " + std::to_string(i) + " of the results (" +
                                       grid.at(0, 0) + " " + trimmed(grid.at(i, 0)) + ", drain depth " +
                                       trimmed(grid.at(i, 1)) + " ft) comes out as " + trimmed(spacing) +
                                       " ft, too large to show in whole feet (32,767 ft at most). Check the "
                                       "conductivity and the range.");
            }
        }
    });
    return table;
}

} // namespace quarnel
