// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CSV reader that takes a text in pieces (a large batch table) on arbitrary bytes cut at
// arbitrary places: the same records with the same lines as readCsv of the whole text, or a
// refusal where readCsv refuses, the same one for a text of UTF-8 (in other text the first
// fault found may lie in an earlier piece than the UTF-8 readCsv checks first); every byte
// is taken at the end.
#include "common/csv.h"
#include "common/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Reading {
    std::vector<quarnel::CsvRecord> records;
    std::optional<std::string> error;
};

bool same(const Reading& a, const Reading& b)
{
    if (a.error || b.error)
        return a.error == b.error;
    if (a.records.size() != b.records.size())
        return false;
    for (std::size_t k = 0; k < a.records.size(); ++k)
        if (a.records[k].line != b.records[k].line || a.records[k].fields != b.records[k].fields)
            return false;
    return true;
}

} // namespace

// The first byte gives the piece sizes: each piece takes the next byte of the rest modulo
// (that byte + 1), plus one, so that a few inputs try both tiny and large pieces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned spread = data[0] + 1u;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Reading whole;
    try {
        whole.records = quarnel::readCsv(text);
    } catch (const quarnel::CsvError& error) {
        whole.error = error.what();
    }

    Reading pieces;
    quarnel::CsvReader reader;
    std::string buffer;
    std::size_t from = 0;
    try {
        for (std::size_t k = 0;; ++k) {
            const std::size_t length =
                from < text.size() ? 1 + static_cast<unsigned char>(text[from]) % spread : 0;
            const std::size_t to = std::min(text.size(), from + length);
            buffer.append(text, from, to - from);
            from = to;
            const bool atEnd = from == text.size();
            const std::size_t taken = reader.read(buffer, atEnd, pieces.records);
            check(taken <= buffer.size());
            if (atEnd) {
                check(taken == buffer.size());
                break;
            }
            buffer.erase(0, taken);
            check(k <= text.size());
        }
    } catch (const quarnel::CsvError& error) {
        pieces.error = error.what();
    }

    if (quarnel::isValidUtf8(text) || !whole.error)
        check(same(whole, pieces));
    else
        check(pieces.error.has_value());
    return 0;
}
