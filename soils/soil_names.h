// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When two soil names mean one soil, which characters a name may not hold, and a name as a
// terminal may show it: a name is one soil however its letters are encoded, capitalised or
// disguised by letters of another script that look alike (Unicode data from ICU).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

// The two forms names are compared by, of a name that is UTF-8 text. `key`: the name without
// white space at either end, canonically decomposed and case-folded (full case folding), so
// that NFC and NFD, "North" and "north" give one key. `skeleton`: the same after letters of
// Cyrillic and Greek that look like Latin ones are taken as those (Cyrillic "е" as "e", Greek
// "Ο" as "O", and so on; see soil_names.cpp for the table), white space inside as one blank.
// Names with one key are one soil; names with one skeleton look alike and are refused too.
struct SoilNameForms {
    std::string key;
    std::string skeleton;
};
SoilNameForms soilNameForms(std::string_view name);

// What is wrong with the characters of a name (UTF-8 text, ASCII blanks at either end left
// out): the first control character (Cc), format character (Cf: U+200B, U+FEFF, U+202E, ...),
// line or paragraph separator, or other character that shows nothing (Unicode's default
// ignorable code points: U+00AD, U+2060..U+2064, variation selectors, the Hangul fillers, ...),
// or a word that mixes Latin letters with Cyrillic or Greek ones; "holds U+200B (ZERO WIDTH
// SPACE), a character that shows nothing", or nullopt for a name without any.
std::optional<std::string> soilNameCharacterProblem(std::string_view name);

// The text with every character that a terminal would act on or that shows nothing (as
// soilNameCharacterProblem refuses them, but every control character, blanks at the ends
// too) written as \u{XXXX}, and each byte that is not UTF-8 as \x{XX}.
std::string visibleText(std::string_view text);

} // namespace quarnel
