// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf8.h"

#include <cstdio>

namespace quarnel {

std::size_t invalidUtf8Offset(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The allowed range of the second byte excludes overlong forms, surrogates
        // and values beyond U+10FFFF (Unicode's table of well-formed sequences).
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (text.size() - i < length)
            return i;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return i;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return i;
        }
        i += length;
    }
    return text.size();
}

std::string escapeControls(std::string_view text, std::string_view kept)
{
    const auto escaped = [](const char* form, unsigned value) {
        char out[16];
        std::snprintf(out, sizeof out, form, value);
        return std::string(out);
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t bad = i + invalidUtf8Offset(text.substr(i));
        for (; i < bad; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c < 0x20 || c == 0x7F) && kept.find(char(c)) == std::string_view::npos) {
                out += escaped("\\u{%04X}", c);
            } else if (c == 0xC2 && i + 1 < bad && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                out += escaped("\\u{%04X}", static_cast<unsigned char>(text[i + 1]));
                ++i;
            } else {
                out += char(c);
            }
        }
        if (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i++]);
            out += c >= 0x80 && c <= 0x9F ? escaped("\\x{%02X}", c) : std::string(1, char(c));
        }
    }
    return out;
}

} // namespace quarnel
