// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf8.h"

namespace quarnel {

// Takes the text one sequence at a time: the lead byte fixes the length and the range allowed for
// the second byte. A failure returns the offset of the lead byte, even when a later byte of the
// sequence is the bad one.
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
            // Continuation bytes without a lead (80 to BF), C0, C1 and F5 to FF end up here.
            return i;
        }
        // Checked before a later byte is read; i is below text.size(), so the subtraction cannot
        // wrap. A text ending in E2 82 stops here, with 2 < 3.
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

} // namespace quarnel
