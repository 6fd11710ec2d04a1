// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checking that bytes are UTF-8 text: the files the program reads and writes are UTF-8,
// and a text that is not would make a file the program cannot read back.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarnel {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong
// forms, surrogates and values beyond U+10FFFF are not), or text.size() when all do.
std::size_t invalidUtf8Offset(std::string_view text);

inline bool isValidUtf8(std::string_view text)
{
    return invalidUtf8Offset(text) == text.size();
}

} // namespace quarnel
