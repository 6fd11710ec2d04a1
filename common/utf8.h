// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checking that bytes are UTF-8 text: the files the program reads and writes are UTF-8,
// and a text that is not would make a file the program cannot read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnel {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong
// forms, surrogates and values beyond U+10FFFF are not), or text.size() when all do.
std::size_t invalidUtf8Offset(std::string_view text);

// Whether `text` is the start of a well-formed sequence cut short: a lead byte and the bytes it
// allows after it, fewer than the sequence needs (what a piece of a longer text may end in).
bool isTruncatedUtf8(std::string_view text);

inline bool isValidUtf8(std::string_view text)
{
    return invalidUtf8Offset(text) == text.size();
}

// The text as a terminal may be given it: each control character (U+0000..U+001F, U+007F and
// the C1 controls U+0080..U+009F, which start a terminal's escape sequences) other than those in
// `kept` written as \u{XXXX}, and each stray byte 0x80..0x9F (a C1 control to a terminal that
// does not read UTF-8) as \x{XX}; everything else as it is.
std::string escapeControls(std::string_view text, std::string_view kept = {});

} // namespace quarnel
