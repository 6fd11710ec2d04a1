// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/result_table.h"

#include "common/calculation_error.h"
#include "common/chunks.h"
#include "common/numbers.h"
#include "common/single.h"
#include "common/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// The largest spacing a metric grid shows, in tenths of a metre: 32,767 ft is 9,987.38 m.
constexpr double MostTenths = 99873;

std::string tenthsOfMetre(double spacing)
{
    const double tenths = spacing * 10;
    const double nearest = std::nearbyint(tenths);
    // A cell holds 7 significant digits, so a tenth it shows reads back within far less
    // than a billionth of itself, and a value that is no tenth lies much further off one.
    const double whole =
        std::fabs(tenths - nearest) <= 1e-9 * std::fabs(tenths) ? nearest : std::ceil(tenths);
    if (!(std::fabs(whole) <= MostTenths))
        throw CalculationError("The value is outside the tenths of a metre that can be shown.");
    return DecimalText(whole / 10, 1);
}

std::string rewrittenSpacing(double spacing, UnitSystem units)
{
    return units == UnitSystem::Metric ? tenthsOfMetre(spacing) : wholeFeet(spacing);
}

} // namespace

std::string wholeFeetText(std::string_view spacingCell)
{
    return wholeFeet(ReadNumber(spacingCell));
}

std::string tenthsOfMetreText(std::string_view spacingCell)
{
    return tenthsOfMetre(ReadNumber(spacingCell));
}

namespace {

bool isNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-';
}

// The exact powers of ten a double holds.
constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The magnitude of a text NumberText writes after its sign ("87", "1.25", ".5", "1E+07") with
// at most 15 digits and a small exponent: the digits as a whole number are exact in a double,
// and so is the power of ten, so one multiplication or division rounds correctly, as strtod
// would. False for any other text.
bool readShortDecimal(std::string_view text, double& magnitude)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    const auto isDigit = [&end](const char* c) { return c != end && static_cast<unsigned>(*c - '0') < 10u; };
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0;
    for (; isDigit(at) && count <= 15; ++at, ++count)
        digits = digits * 10 + std::uint64_t(*at - '0');
    if (at != end && *at == '.')
        for (++at; isDigit(at) && count <= 15; ++at, ++count, --scale)
            digits = digits * 10 + std::uint64_t(*at - '0');
    if (count == 0 || count > 15)
        return false;
    if (at != end && *at == 'E') {
        ++at;
        const bool negative = at != end && *at == '-';
        if (at != end && (*at == '+' || *at == '-'))
            ++at;
        if (!isDigit(at))
            return false;
        int exponent = 0;
        for (; isDigit(at) && exponent < 1000; ++at)
            exponent = exponent * 10 + (*at - '0');
        scale += negative ? -exponent : exponent;
    }
    if (at != end || scale < -22 || scale > 22)
        return false;
    const double whole = static_cast<double>(digits);
    magnitude = scale < 0 ? whole / exactPowersOfTen[-scale] : whole * exactPowersOfTen[scale];
    return true;
}

// ReadNumber of a cell. The texts NumberText writes (a blank or minus sign, then digits
// with a point and an exponent part) are converted exactly as ReadNumber's strtod would, by
// readShortDecimal or from_chars, in a fraction of the time; every other text, and any
// that neither takes whole, goes to ReadNumber itself.
double readCell(const std::string& cell)
{
    if (cell.size() < 2 || (cell[0] != ' ' && cell[0] != '-'))
        return ReadNumber(cell);
    double magnitude = 0;
    bool read = readShortDecimal(std::string_view(cell).substr(1), magnitude);
    if (!read && ((cell[1] >= '0' && cell[1] <= '9') || cell[1] == '.') &&
        std::all_of(cell.begin() + 1, cell.end(), isNumberCharacter)) {
        const char* end = cell.data() + cell.size();
        const auto [stop, error] =
            std::from_chars(cell.data() + 1, end, magnitude, std::chars_format::general);
        read = error == std::errc() && stop == end;
    }
    if (!read)
        return ReadNumber(cell);
    if (magnitude == 0.0)
        return 0.0;
    return cell[0] == '-' ? -magnitude : magnitude;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

void GetGridRows(GridTexts& grid, ResultTable& table, int first, int last, UnitSystem units)
{
    // A series value stands in many rows in a row: its text is read once.
    const std::string* previous = nullptr;
    for (int i = first; i <= last; ++i) {
        double read = 0; // the spacing cell's number, kept for its rewrite
        for (int j = 1; j <= 3; ++j) {
            const std::string& cell = grid.at(i, j - 1);
            if (j == 1 && previous && *previous == cell) {
                table(i, 1) = table(i - 1, 1);
                continue;
            }
            read = readCell(cell);
            table(i, j) = toSingle(read, [&] {
                return "The number \"" + trimmed(cell) + "\" in row " + std::to_string(i) +
                       " of the results is too large to keep.";
            });
        }
        previous = &grid.at(i, 0);
        std::string& spacing = grid.at(i, 2);
        try {
            spacing = rewrittenSpacing(read, units);
        } catch (const CalculationError&) {
            const bool metric = units == UnitSystem::Metric;
            const std::string unit = metric ? " m" : " ft";
            throw CalculationError("The spacing in row " + std::to_string(i) + " of the results (" +
                                   grid.at(0, 0) + " " + trimmed(grid.at(i, 0)) + ", drain depth " +
                                   trimmed(grid.at(i, 1)) + unit + ") comes out as " + trimmed(spacing) +
                                   unit + ", too large to show in " +
                                   (metric ? "tenths of a metre (9,987.3 m" : "whole feet (32,767 ft") +
                                   " at most). Check the conductivity and the range.");
        }
    }
}

ResultTable GetGrid(GridTexts& grid, UnitSystem units)
{
    const int last = grid.rows() - 1;
    ResultTable table(last < 0 ? 0 : last);
    if (last < 1)
        return table;
    // Rows are independent: chunks of them are read side by side.
    const std::size_t rows = std::size_t(last);
    inChunks(rows, chunkCount(rows, 4096), [&](std::size_t, std::size_t first, std::size_t end) {
        GetGridRows(grid, table, int(first) + 1, int(end), units);
    });
    return table;
}

} // namespace quarnel
