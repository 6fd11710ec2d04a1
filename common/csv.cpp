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

std::size_t CsvReader::read(std::string_view text, bool atEnd, std::vector<CsvRecord>& records)
{
    std::size_t start = 0;
    if (!m_started) {
        // A byte order mark is looked for once, at the very start, even when it comes in pieces.
        if (!atEnd && text.size() < byteOrderMark.size() && byteOrderMark.starts_with(text))
            return 0;
        m_started = true;
        if (text.starts_with(byteOrderMark))
            start = byteOrderMark.size();
    }
    const std::string_view rest = text.substr(start);
    std::size_t invalid = invalidUtf8Offset(rest);
    // A sequence cut off at the end may be completed by the bytes that follow.
    if (!atEnd && invalid != rest.size() && isTruncatedUtf8(rest.substr(invalid)))
        invalid = rest.size();
    if (invalid != rest.size())
        throw CsvError(m_line - 1 + lineAt(rest, invalid), "the text is not UTF-8");
    return start + readRecords(rest, atEnd, records);
}

// The records of `text` from where the last call stopped; how many bytes they took.
std::size_t CsvReader::readRecords(std::string_view text, bool atEnd, std::vector<CsvRecord>& records)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t recordStart = i;
        int line = m_line;
        CsvRecord record;
        record.line = line;
        // Records mostly have as many fields as the one before: one allocation for each.
        if (m_fields > 0)
            record.fields.reserve(m_fields);
        bool complete = true;
        for (;;) {
            std::string field;
            if (text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i == n) {
                        if (!atEnd) {
                            complete = false;
                            break;
                        }
                        throw CsvError(opened, "a quoted field is never closed");
                    }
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
                if (!complete)
                    break;
                if (i < n && !endsField(text[i]))
                    throw CsvError(line, "text follows the closing quote of a field");
            } else {
                const std::size_t fieldStart = i;
                while (i < n && !endsField(text[i])) {
                    if (text[i] == '"')
                        throw CsvError(line, "a quote inside a field that is not quoted");
                    ++i;
                }
                field.assign(text.substr(fieldStart, i - fieldStart));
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
        // Only a line end completes a record before the end of the text: a quote or a comma
        // there may be followed by more of the record.
        if (complete && i == n && !atEnd)
            complete = false;
        if (complete && i < n) {
            if (text[i] == '\r') {
                if (i + 1 == n && !atEnd)
                    complete = false;
                else if (i + 1 == n || text[i + 1] != '\n')
                    throw CsvError(line, "a carriage return without a line feed");
                else
                    ++i;
            }
            if (complete) {
                ++i;
                ++line;
            }
        }
        if (!complete)
            return recordStart;
        m_line = line;
        m_fields = record.fields.size();
        records.push_back(std::move(record));
    }
    return i;
}

std::vector<CsvRecord> readCsv(std::string_view text)
{
    std::vector<CsvRecord> records;
    CsvReader().read(text, true, records);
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
    // With no fields at all only the line end is written, which readCsv returns as a record of one
    // empty field.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0)
            out += ',';
        out += csvField(fields[k]);
    }
    out += lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    return out;
}

} // namespace quarnel
