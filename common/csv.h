// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Comma-separated text in UTF-8 as RFC 4180 describes it: reading it into records that
// know the line they start on, and writing fields quoted only where they must be.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

struct CsvRecord {
    int line = 0; // the line of the text where the record starts, from 1
    std::vector<std::string> fields;
};

// Text that is not CSV: what() is "line N: reason", line() and reason() the parts.
class CsvError : public std::runtime_error {
  public:
    CsvError(int line, const std::string& reason);
    int line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

  private:
    int m_line;
    std::string m_reason;
};

// The records of a whole text. A UTF-8 byte order mark at the start is skipped; a record
// ends at CR LF or LF, the last one may have neither; an empty line is a record of one
// empty field. A quoted field may hold commas, line breaks and doubled quotes. Throws
// CsvError for bytes that are not UTF-8, a quoted field that is never closed (naming the
// line it starts on), a quote inside an unquoted field, text after a closing quote, and
// a carriage return outside quotes that no line feed follows.
std::vector<CsvRecord> readCsv(std::string_view text);

enum class LineEnd { CrLf, Lf };

// The field as written: in quotes, its own quotes doubled, only when it holds a comma, a
// quote, CR or LF; otherwise as it is.
std::string csvField(std::string_view field);

// The fields joined by commas, with the line end. A text whose first field begins with
// U+FEFF reads back the same only when a byte order mark comes first.
std::string csvRecord(const std::vector<std::string>& fields, LineEnd lineEnd);

} // namespace quarnel
