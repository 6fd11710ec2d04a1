// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf8.h"

#include <cstdio>

namespace quarnel {

namespace {

// The length of the sequence a lead byte starts (0 for a byte that starts none) and the
// allowed range of its second byte, which excludes overlong forms, surrogates and values
// beyond U+10FFFF (Unicode's table of well-formed sequences).
struct Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead leadOf(unsigned char lead)
{
    Lead form;
    if (lead >= 0xC2 && lead <= 0xDF) {
        form.length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        form.length = 3;
        if (lead == 0xE0)
            form.low = 0xA0;
        if (lead == 0xED)
            form.high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        form.length = 4;
        if (lead == 0xF0)
            form.low = 0x90;
        if (lead == 0xF4)
            form.high = 0x8F;
    }
    return form;
}

// Whether the bytes after the lead, as many as `text` holds up to the sequence's length,
// are those the lead allows.
bool continues(std::string_view text, const Lead& form)
{
    for (std::size_t k = 1; k < form.length && k < text.size(); ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? form.low : 0x80) || next > (k == 1 ? form.high : 0xBF))
            return false;
    }
    return true;
}

} // namespace

std::size_t invalidUtf8Offset(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Lead form = leadOf(lead);
        if (form.length == 0 || text.size() - i < form.length || !continues(text.substr(i), form))
            return i;
        i += form.length;
    }
    return text.size();
}

bool isTruncatedUtf8(std::string_view text)
{
    if (text.empty())
        return false;
    const Lead form = leadOf(static_cast<unsigned char>(text[0]));
    return form.length > text.size() && continues(text, form);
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
