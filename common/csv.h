// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Comma-separated text in UTF-8 as RFC 4180 describes it: reading it into records that
// know the line they start on, and writing fields quoted only where they must be.
//
// Every CSV file the program writes for people (the results file, the batch output, the My
// Soils library and its export, quarnel-cli soils, a bill of materials) writes its cells with
// csvCell or csvTextRecord, never with csvField alone: a spreadsheet that opens the file must
// show a text such as a soil named "=HYPERLINK(...)" as text, not run it as a formula. A reader
// of such a file takes each text cell back with csvCellText.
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

// The same reading of a text that arrives in pieces, for a file too large to hold whole. Each
// call is given the bytes from where the last one stopped (what it left, then what came
// since), appends the records complete in them and returns how many bytes those took; a record
// is complete at its line end, and with `atEnd` (the text is the rest of the input) at the end
// of the text too, as readCsv reads it. The records and their lines are those readCsv gives for
// the whole text. Throws CsvError as readCsv does, for the first fault in the bytes given so
// far: the UTF-8 of all of them is checked before the records in them are read.
class CsvReader {
  public:
    std::size_t read(std::string_view text, bool atEnd, std::vector<CsvRecord>& records);
    // The line the next record starts on.
    int line() const { return m_line; }

  private:
    std::size_t readRecords(std::string_view text, bool atEnd, std::vector<CsvRecord>& records);

    bool m_started = false;
    int m_line = 1;
    std::size_t m_fields = 0; // of the last record
};

enum class LineEnd { CrLf, Lf };

// The field as written: in quotes, its own quotes doubled, only when it holds a comma, a
// quote, CR or LF; otherwise as it is.
std::string csvField(std::string_view field);

// The fields joined by commas, with the line end. A text whose first field begins with
// U+FEFF reads back the same only when a byte order mark comes first.
std::string csvRecord(const std::vector<std::string>& fields, LineEnd lineEnd);

// What a cell holds: a text, or a number the program wrote (a result, a row's line).
enum class CsvCell { Text, Number };

// Whether a spreadsheet would take a text cell for a formula: the text, after any apostrophes it
// begins with, begins with = + - @, a tab or a carriage return, and is not a number (a decimal
// number with an optional sign, point and exponent, blanks around it allowed: "-2.5", " -3").
bool needsTextMark(std::string_view text);

// The spreadsheet rule, for every CSV the program writes: a text cell that needsTextMark is
// written in quotes with an apostrophe before it ("'=1+2" in quotes), which a spreadsheet shows
// as text. Any other cell, and every number cell, is csvField.
std::string csvCell(std::string_view text, CsvCell kind);

// A record of text cells, each by csvCell, joined by commas, with the line end.
std::string csvTextRecord(const std::vector<std::string>& texts, LineEnd lineEnd);

// The text of a text cell that csvCell wrote, from the field readCsv gives: one apostrophe
// before a text that needsTextMark is dropped, so that csvCellText(field of csvCell(t)) is t for
// every t. A text typed with an apostrophe of its own keeps it ("'=x" is written "''=x").
std::string csvCellText(std::string_view field);

} // namespace quarnel
