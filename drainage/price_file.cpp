// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drainage/price_file.h"

#include "common/csv.h"
#include "common/numbers.h"
#include "drainage/design_texts.h"
#include "drainage/pipe_sizing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace quarnel {

namespace {

// Enough of a bad file's problems to say what is wrong with it.
constexpr std::size_t ProblemsShown = 20;

// Strips spaces and tabs only, and gives an empty view for a blank text. The result points into
// the caller's characters, so they must outlive it.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Compares characters directly because std::isdigit is undefined for negative char values.
bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// A plain decimal: [+-] digits [. digits] [e [+-] digits], with digits on one side of the
// point at least. No "inf", "nan" or hexadecimal, which from_chars would take.
bool isPlainDecimal(std::string_view s)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && digit(s[i]))
            ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+" do
    // not.
    if (mantissa == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    // Anything left over refuses the cell, as in "12 ft" or "1,200".
    return i == s.size();
}

// The number of a cell, or nullopt when it is not a plain decimal or lies beyond a double.
std::optional<double> cellNumber(std::string_view cell)
{
    std::string_view s = trimmed(cell);
    if (!isPlainDecimal(s))
        return std::nullopt;
    // std::from_chars does not accept a leading plus sign, which isPlainDecimal allows, so it is
    // removed first.
    if (s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A well-formed number can still lie beyond a double: 1e999 gives an out-of-range error and
    // becomes nullopt.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string inQuotes(std::string_view text)
{
    return std::string("\"").append(text) + "\"";
}

std::string kindsText()
{
    std::string text;
    for (std::size_t k = 0; k < BillItems.size(); ++k)
        text += (k == 0                      ? ""
                 : k + 1 == BillItems.size() ? " or "
                                             : ", ") +
                std::string(billItemWord(BillItems[k]));
    return text;
}

std::string sizesText(UnitSystem units)
{
    std::string text;
    for (std::size_t k = 0; k < StandardPipeSizes.size(); ++k) {
        const double size = StandardPipeSizes[k];
        text += (k == 0 ? "" : ", ") + (units == UnitSystem::Metric
                                            ? inputText(std::round(size * MillimetresPerInch))
                                            : inputText(size));
    }
    return text + (units == UnitSystem::Metric ? " mm" : " in");
}

// The result is in inches in both unit systems, so price keys agree whatever the file's units. In
// metric, 102 and 101.6 both become 4 and count as the same size.
std::optional<double> standardSize(double value, UnitSystem units)
{
    if (units == UnitSystem::Metric)
        return standardSizeOfMillimetres(value);
    if (std::find(StandardPipeSizes.begin(), StandardPipeSizes.end(), value) != StandardPipeSizes.end())
        return value;
    return std::nullopt;
}

// A value's shortest text that reads back to the bit: inputText's digits where they do.
std::string exactText(double value)
{
    const std::string text = inputText(value);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (back == value)
        return text;
    // The shortest text of a double takes at most 24 characters, so 32 are enough and to_chars
    // cannot run out of room.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string sizeCell(double inches, UnitSystem units)
{
    // The rounded millimetres read back to the same size: 4 in is written as 102, which
    // standardSizeOfMillimetres turns into 4 again.
    return units == UnitSystem::Metric ? inputText(std::round(inches * MillimetresPerInch))
                                       : inputText(inches);
}

std::string priceCell(BillItem item, double usPrice, UnitSystem units)
{
    // Only a price per length depends on the unit system. A price per piece, or one in US units,
    // is written so that it reads back to the bit.
    if (units == UnitSystem::Metric && pricedPerLength(item))
        return inputText(fromUs(Quantity::PricePerLength, usPrice));
    return exactText(usPrice);
}

std::string itemText(BillItem item, double size, UnitSystem units)
{
    return std::string(billItemWord(item)) + " " + pipeSizeText(size, units);
}

// One row of the file; its problems go to `problems`.
std::optional<std::pair<PriceKey, double>> priceRow(const CsvRecord& record, UnitSystem units,
                                                    std::vector<PriceFileProblem>& problems)
{
    const int line = record.line;
    const std::vector<std::string>& f = record.fields;
    // With the wrong number of fields it is unclear which cell is which, so the row is given up
    // after this one problem. Otherwise all three cells are checked, and one pass can report a
    // problem in each.
    if (f.size() != 3) {
        problems.push_back({line, "the row has " + std::to_string(f.size()) +
                                      " fields, not the 3 of the heading " + std::string(PriceFileHeading)});
        return std::nullopt;
    }
    // Remembered so that the end of the function can tell this row's problems from those of
    // earlier rows.
    const std::size_t before = problems.size();
    const std::optional<BillItem> item = parseBillItem(trimmed(f[0]));
    if (!item)
        problems.push_back({line, "the kind " + inQuotes(f[0]) + " is not one of " + kindsText()});

    // Filled by the assignment inside the else-if condition below, and only when the cell held a
    // number.
    std::optional<double> size;
    const std::optional<double> sizeValue = cellNumber(f[1]);
    const char* const sizeUnit = units == UnitSystem::Metric ? "mm" : "in";
    if (!sizeValue)
        problems.push_back({line, "the size " + inQuotes(f[1]) +
                                      " is not a number: write the inside diameter in " + sizeUnit +
                                      ", one of " + sizesText(units)});
    else if (!(size = standardSize(*sizeValue, units)))
        problems.push_back(
            {line, "the size " + inQuotes(f[1]) + " is not a standard size: choose " + sizesText(units)});

    std::optional<double> price;
    const std::string_view priceText = trimmed(f[2]);
    const std::optional<double> priceValue = cellNumber(priceText);
    // The unit of a price depends on the kind, so it is left out of the messages when the kind was
    // not recognised.
    const std::string per = item && pricedPerLength(*item)
                                ? units == UnitSystem::Metric ? " per m" : " per ft"
                            : item ? " each"
                                   : "";
    // The order of the tests matters: an empty cell is also no number, but gets its own advice.
    // The limits are compared with the price as written, before a price per metre becomes one per
    // foot. With an unknown kind the price stays empty, as there is no telling whether to convert
    // it.
    if (priceText.empty())
        problems.push_back({line, "the price is missing: leave out the row of an item without a price"});
    else if (!priceValue)
        problems.push_back({line, "the price " + inQuotes(f[2]) +
                                      " is not a number (write 12.5, without a "
                                      "currency sign or thousands separators)"});
    else if (!(*priceValue >= 0))
        problems.push_back(
            {line, "the price " + std::string(priceText) + per + " is below 0: enter 0 or more"});
    else if (!(*priceValue <= MaxPrice))
        problems.push_back({line, "the price " + std::string(priceText) + per +
                                      " is more than any drain costs: enter at most " + exactText(MaxPrice) +
                                      per});
    else if (item)
        // + 0.0 makes a price of -0 a plain 0.
        price = (units == UnitSystem::Metric && pricedPerLength(*item)
                     ? toUs(Quantity::PricePerLength, *priceValue)
                     : *priceValue) +
                0.0;
    if (problems.size() != before || !item || !size || !price)
        return std::nullopt;
    return std::pair{PriceKey{*item, *size}, *price};
}

} // namespace

std::string PriceFileProblem::text() const
{
    return "Line " + std::to_string(line) + ": " + message;
}

namespace {

std::string problemsText(const std::vector<PriceFileProblem>& problems)
{
    std::string text = "The price file cannot be read:";
    // At most ProblemsShown lines are listed and the rest are counted: 25 problems give 20 lines
    // and "(and 5 more)". The exception still holds the full list.
    for (std::size_t k = 0; k < problems.size() && k < ProblemsShown; ++k) {
        text += '\n';
        text += problems[k].text() + ".";
    }
    if (problems.size() > ProblemsShown)
        text += "\n(and " + std::to_string(problems.size() - ProblemsShown) + " more)";
    return text;
}

} // namespace

// The base class is initialised before the member, so the message is built from the list before it
// is moved into m_problems. The move must stay in the member's initialiser.
PriceFileError::PriceFileError(std::vector<PriceFileProblem> problems)
    : CalculationError(problemsText(problems)), m_problems(std::move(problems))
{
}

// Returns a table only when the whole file is good. Problems in rows are gathered and thrown
// together at the end, while broken CSV or a wrong heading stops the reading at once, since the
// rows after it cannot be interpreted.
PriceTable readPriceFile(std::string_view text, UnitSystem units)
{
    std::vector<CsvRecord> records;
    try {
        records = readCsv(text);
    } catch (const CsvError& error) {
        throw PriceFileError({{error.line(), error.reason()}});
    }
    std::vector<PriceFileProblem> problems;
    PriceTable prices;
    // Holds the line on which each item and size was first priced, for the message about a repeat.
    std::map<PriceKey, int> lines;
    bool headingSeen = false;
    for (const CsvRecord& record : records) {
        // An empty line arrives as a single empty field and is skipped, before the heading as well
        // as between rows.
        if (record.fields.size() == 1 && record.fields[0].empty())
            continue;
        if (!headingSeen) {
            // The parsed fields are written out again and compared as one record, so other names,
            // another order or added spaces are refused.
            if (csvRecord(record.fields, LineEnd::Lf) != std::string(PriceFileHeading) + "\n")
                throw PriceFileError(
                    {{record.line, "the first line must be the heading " + std::string(PriceFileHeading)}});
            headingSeen = true;
            continue;
        }
        const auto row = priceRow(record, units, problems);
        if (!row)
            continue;
        // emplace leaves an existing entry alone, so a third row for the same item also refers to
        // the first line and the first price is not overwritten.
        const auto [earlier, added] = lines.emplace(row->first, record.line);
        if (!added) {
            problems.push_back({record.line, itemText(row->first.item, row->first.size, units) +
                                                 " is priced on line " + std::to_string(earlier->second) +
                                                 " already"});
            continue;
        }
        prices.emplace(row->first, row->second);
    }
    if (!headingSeen)
        problems.push_back({1, "the file has no heading line " + std::string(PriceFileHeading)});
    if (!problems.empty())
        throw PriceFileError(std::move(problems));
    return prices;
}

std::string priceFileText(const PriceTable& prices, UnitSystem units)
{
    // The table is checked before any text is built, so a refused table yields no partial file.
    checkPriceTable(prices, units);
    // These names must agree with PriceFileHeading, or readPriceFile will refuse the files written
    // here.
    std::string text = csvRecord({"kind", "size", "price"}, LineEnd::CrLf);
    for (const auto& [key, price] : prices)
        text += csvRecord({std::string(billItemWord(key.item)), sizeCell(key.size, units),
                           priceCell(key.item, price, units)},
                          LineEnd::CrLf);
    return text;
}

std::string billFileText(const PricedBill& bill, UnitSystem units)
{
    std::string text =
        csvRecord({"kind", "size", "branch", "quantity", "unit", "price", "cost"}, LineEnd::CrLf);
    for (const PricedLine& p : bill.lines) {
        const BillLine& l = p.line;
        // Decides both the quantity and its unit: lengths are converted and labelled, while other
        // items are plain counts marked "each".
        const bool length = pricedPerLength(l.item);
        // A branch size of 0 means there is none and leaves the cell empty. A missing price or
        // cost is also left empty, so it cannot be mistaken for a price of 0.
        text += csvRecord({std::string(billItemWord(l.item)), sizeCell(l.size, units),
                           l.branchSize > 0 ? sizeCell(l.branchSize, units) : "",
                           length ? inputText(l.quantity, Quantity::Length, units) : inputText(l.quantity),
                           length ? std::string(unitLabel(Quantity::Length, units)) : "each",
                           p.price ? priceCell(l.item, *p.price, units) : "",
                           p.cost ? FixedText(*p.cost, 2) : ""},
                          LineEnd::CrLf);
    }
    // The total fills all seven columns so that it lands under "cost". The first cell says when
    // the bill is incomplete, as the sum would otherwise look final.
    text += csvRecord(
        {bill.complete ? "total" : "total (incomplete)", "", "", "", "", "", FixedText(bill.total, 2)},
        LineEnd::CrLf);
    return text;
}

} // namespace quarnel
