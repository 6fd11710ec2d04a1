// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/csv.h"

#include "common/utf8.h"

#include <algorithm>

namespace quarnel {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

int lineAt(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool endsField(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits from `i` on; how many.
std::size_t digitsAt(std::string_view text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i - start;
}

// A decimal number as a spreadsheet reads one, blanks around it allowed: "-2.5", " -3", "+1e-5".
bool isNumberText(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    std::size_t digits = digitsAt(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += digitsAt(text, i);
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsAt(text, i) == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

CsvError::CsvError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), m_line(line), m_reason(reason)
{
}

std::vector<CsvRecord> readCsv(std::string_view text)
{
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    const std::size_t invalid = invalidUtf8Offset(text);
    if (invalid != text.size())
        throw CsvError(lineAt(text, invalid), "the text is not UTF-8");

    std::vector<CsvRecord> records;
    const std::size_t n = text.size();
    std::size_t i = 0;
    int line = 1;
    while (i < n) {
        CsvRecord record;
        record.line = line;
        // Records mostly have as many fields as the one before: one allocation for each.
        if (!records.empty())
            record.fields.reserve(records.back().fields.size());
        for (;;) {
            std::string field;
            if (text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i == n)
                        throw CsvError(opened, "a quoted field is never closed");
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                if (i < n && !endsField(text[i]))
                    throw CsvError(line, "text follows the closing quote of a field");
            } else {
                const std::size_t start = i;
                while (i < n && !endsField(text[i])) {
                    if (text[i] == '"')
                        throw CsvError(line, "a quote inside a field that is not quoted");
                    ++i;
                }
                field.assign(text.substr(start, i - start));
            }
            record.fields.push_back(std::move(field));
            if (i < n && text[i] == ',') {
                ++i;
                // A comma at the very end still leaves an empty last field.
                if (i == n)
                    record.fields.emplace_back();
                else
                    continue;
            }
            break;
        }
        if (i < n) {
            if (text[i] == '\r') {
                if (i + 1 == n || text[i + 1] != '\n')
                    throw CsvError(line, "a carriage return without a line feed");
                ++i;
            }
            ++i;
            ++line;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string csvField(std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool needsTextMark(std::string_view text)
{
    const std::size_t start = text.find_first_not_of('\'');
    if (start == std::string_view::npos)
        return false;
    constexpr std::string_view formulaStarts = "=+-@\t\r";
    return formulaStarts.find(text[start]) != std::string_view::npos && !isNumberText(text);
}

std::string csvCell(std::string_view text, CsvCell kind)
{
    if (kind == CsvCell::Number || !needsTextMark(text))
        return csvField(text);
    // Quoted whatever it holds, so that the apostrophe is plainly part of the cell.
    const std::string field = csvField(std::string("'").append(text));
    return field.front() == '"' ? field : "\"" + field + "\"";
}

std::string csvTextRecord(const std::vector<std::string>& texts, LineEnd lineEnd)
{
    std::string out;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k > 0)
            out += ',';
        out += csvCell(texts[k], CsvCell::Text);
    }
    out += lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    return out;
}

std::string csvCellText(std::string_view field)
{
    if (field.starts_with('\'') && needsTextMark(field.substr(1)))
        field.remove_prefix(1);
    return std::string(field);
}

std::string csvRecord(const std::vector<std::string>& fields, LineEnd lineEnd)
{
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out += ',';
        out += csvField(fields[k]);
    }
    out += lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    return out;
}

} // namespace quarnel
