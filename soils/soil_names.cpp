// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/soil_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace quarnel {

namespace {

constexpr std::string_view asciiBlanks = " \t\r\n\v\f";

// Takes off ASCII blanks at the ends and leaves those inside alone; the result is a view into the
// caller's text, so it must not outlive it.
std::string_view withoutAsciiBlanks(std::string_view text)
{
    // An all-blank or empty text has no first non-blank and returns early, since substr throws for
    // a start of npos. For "  ab " first is 2 and the last non-blank 3, giving length 2.
    const std::size_t first = text.find_first_not_of(asciiBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(asciiBlanks) - first + 1);
}

bool isPrintableAscii(std::string_view text)
{
    // Bytes of 0x80 and up fail whether char is signed (they are negative) or unsigned (they
    // exceed 0x7E). An empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

struct LookAlike {
    char32_t letter;
    char latin;
};

// Letters of Cyrillic and Greek that look like a Latin letter in common fonts: the capitals
// and small letters that Unicode's confusables data (UTS #39) takes as that Latin letter, and
// a few Latin letters that look like another. Each case is mapped on its own before case
// folding, since a capital and its small letter may look like different Latin letters (Greek
// "Η" like "H", "η" like "n"). Sorted by code point.
constexpr LookAlike lookAlikes[] = {
    {U'\u0131', 'i'}, // dotless i
    {U'\u0237', 'j'}, // dotless j
    {U'\u0251', 'a'}, // alpha
    {U'\u0261', 'g'}, // script g
    {U'\u037F', 'J'}, // Greek yot
    {U'\u0391', 'A'}, {U'\u0392', 'B'}, {U'\u0395', 'E'}, {U'\u0396', 'Z'}, {U'\u0397', 'H'},
    {U'\u0399', 'I'}, {U'\u039A', 'K'}, {U'\u039C', 'M'}, {U'\u039D', 'N'}, {U'\u039F', 'O'},
    {U'\u03A1', 'P'}, {U'\u03A4', 'T'}, {U'\u03A5', 'Y'}, {U'\u03A7', 'X'}, {U'\u03B1', 'a'},
    {U'\u03B3', 'y'}, {U'\u03B7', 'n'}, {U'\u03B9', 'i'}, {U'\u03BA', 'k'}, {U'\u03BD', 'v'},
    {U'\u03BF', 'o'}, {U'\u03C1', 'p'}, {U'\u03C5', 'u'}, {U'\u03C7', 'x'}, {U'\u03C9', 'w'},
    {U'\u03F2', 'c'}, {U'\u03F3', 'j'}, {U'\u03F9', 'C'}, {U'\u0405', 'S'}, {U'\u0406', 'I'},
    {U'\u0408', 'J'}, {U'\u0410', 'A'}, {U'\u0412', 'B'}, {U'\u0415', 'E'}, {U'\u041A', 'K'},
    {U'\u041C', 'M'}, {U'\u041D', 'H'}, {U'\u041E', 'O'}, {U'\u0420', 'P'}, {U'\u0421', 'C'},
    {U'\u0422', 'T'}, {U'\u0423', 'Y'}, {U'\u0425', 'X'}, {U'\u0430', 'a'}, {U'\u0435', 'e'},
    {U'\u043A', 'k'}, {U'\u043E', 'o'}, {U'\u043F', 'n'}, {U'\u0440', 'p'}, {U'\u0441', 'c'},
    {U'\u0443', 'y'}, {U'\u0445', 'x'}, {U'\u0455', 's'}, {U'\u0456', 'i'}, {U'\u0458', 'j'},
    {U'\u0474', 'V'}, {U'\u0475', 'v'}, {U'\u04AE', 'Y'}, {U'\u04AF', 'y'}, {U'\u04BA', 'H'},
    {U'\u04BB', 'h'}, {U'\u04C0', 'I'}, {U'\u04CF', 'l'}, {U'\u0501', 'd'}, {U'\u051A', 'Q'},
    {U'\u051B', 'q'}, {U'\u051C', 'W'}, {U'\u051D', 'w'},
};

// latinLookAlike finds letters by binary search, which would miss entries if a new one were put in
// out of order; this stops the build instead.
static_assert(std::is_sorted(std::begin(lookAlikes), std::end(lookAlikes),
                             [](const LookAlike& a, const LookAlike& b) { return a.letter < b.letter; }));

char32_t latinLookAlike(char32_t c)
{
    const auto found =
        std::lower_bound(std::begin(lookAlikes), std::end(lookAlikes), c,
                         [](const LookAlike& entry, char32_t letter) { return entry.letter < letter; });
    // lower_bound gives the first entry not below c, which need not be c itself: U+0411 lands on
    // the entry of U+0412 and must come back unchanged.
    return found != std::end(lookAlikes) && found->letter == c ? char32_t(found->latin) : c;
}

const icu::Normalizer2& nfd()
{
    // ICU owns the normalizer, so it is never deleted here. If the initialiser throws, the static
    // stays unset and the next call tries again.
    static const icu::Normalizer2* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status) || !normalizer)
            throw std::runtime_error(std::string("the Unicode data cannot be loaded: ") +
                                     u_errorName(status));
        return normalizer;
    }();
    return *instance;
}

icu::UnicodeString decomposed(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = nfd().normalize(text, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("a name cannot be normalised: ") + u_errorName(status));
    return result;
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The name's code points without white space at either end; a byte that is not UTF-8 is
// U+FFFD.
std::u32string trimmedCodePoints(std::string_view name)
{
    std::u32string points;
    points.reserve(name.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto length = static_cast<std::int32_t>(name.size());
    // U8_NEXT moves i past what it read, so the loop has no increment of its own; a malformed
    // sequence sets c negative.
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        points.push_back(c < 0 ? U'\uFFFD' : char32_t(c));
    }
    const auto blank = [](char32_t c) { return u_isUWhiteSpace(UChar32(c)); };
    const auto first = std::find_if_not(points.begin(), points.end(), blank);
    const auto last = std::find_if_not(points.rbegin(), points.rend(), blank).base();
    // For a name of nothing but white space, first is the end and last the beginning, so the order
    // is tested before the range is used.
    return first < last ? std::u32string(first, last) : std::u32string();
}

icu::UnicodeString fromCodePoints(const std::u32string& points)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(points.data()),
                                         static_cast<std::int32_t>(points.size()));
}

std::string hex(char32_t c, int digits)
{
    char text[16];
    // digits is a minimum, padded with zeros: hex(0x9, 4) is "0009" while hex(0x1F600, 4) keeps
    // its five digits.
    std::snprintf(text, sizeof text, "%0*X", digits, unsigned(c));
    return text;
}

std::string characterName(char32_t c)
{
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = u_charName(UChar32(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    std::string text = "U+" + hex(c, 4);
    // Control characters have no Unicode name and give length 0, so a tab is written as plain
    // "U+0009".
    if (U_SUCCESS(status) && length > 0 && length < std::int32_t(sizeof name))
        text += " (" + std::string(name, std::size_t(length)) + ")";
    return text;
}

// What kind of character a name may not hold, or nullptr.
const char* refusedKind(char32_t c)
{
    // The category is looked at before the ignorable property, so a character with both, such as
    // U+200B, is called a format character. The property then catches those of other categories,
    // such as variation selectors, which are marks.
    switch (u_charType(UChar32(c))) {
    case U_CONTROL_CHAR:
        return "a control character";
    case U_FORMAT_CHAR:
        return "a format character";
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return "a line or paragraph separator";
    default:
        break;
    }
    if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return "a character that shows nothing";
    return nullptr;
}

// A null result also tells soilNameCharacterProblem that the script takes no part in its check for
// mixed words.
const char* scriptName(UScriptCode script)
{
    switch (script) {
    case USCRIPT_LATIN:
        return "Latin";
    case USCRIPT_CYRILLIC:
        return "Cyrillic";
    case USCRIPT_GREEK:
        return "Greek";
    default:
        return nullptr;
    }
}

} // namespace

SoilNameForms soilNameForms(std::string_view name)
{
    const std::string_view trimmed = withoutAsciiBlanks(name);
    // Printable ASCII needs no ICU: it has no decompositions, folding it is plain lower-casing,
    // and the look-alike table has no ASCII letters. "Del  Rey" gives the key "del  rey" with both
    // blanks and the skeleton "del rey".
    if (isPrintableAscii(trimmed)) {
        SoilNameForms forms;
        for (const char c : trimmed) {
            const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            forms.key += lower;
            if (lower != ' ' || forms.skeleton.empty() || forms.skeleton.back() != ' ')
                forms.skeleton += lower;
        }
        return forms;
    }
    const std::u32string points = trimmedCodePoints(name);
    icu::UnicodeString key = decomposed(fromCodePoints(points));
    // The look-alike step needs the capitals that foldCase removes from key, so the decomposed
    // text is copied first. Decomposing splits accents off, which lets U+0451 match the table by
    // its base letter U+0435.
    const icu::UnicodeString canonical = key;
    key.foldCase(U_FOLD_CASE_DEFAULT);

    std::u32string lookalike;
    // The string is UTF-16, so moveIndex32 steps over a surrogate pair as one character.
    for (std::int32_t i = 0; i < canonical.length(); i = canonical.moveIndex32(i, 1)) {
        const char32_t c = char32_t(canonical.char32At(i));
        if (u_isUWhiteSpace(UChar32(c))) {
            if (lookalike.empty() || lookalike.back() != U' ')
                lookalike += U' ';
        } else {
            lookalike += latinLookAlike(c);
        }
    }
    icu::UnicodeString skeleton = fromCodePoints(lookalike);
    skeleton.foldCase(U_FOLD_CASE_DEFAULT);
    // Folding can leave text that is no longer decomposed, hence the second pass. "Selma" written
    // with U+0405 for its S keeps U+0455 in the key but gets the skeleton "selma", the same as the
    // Latin name.
    return {utf8(decomposed(key)), utf8(decomposed(skeleton))};
}

std::optional<std::string> soilNameCharacterProblem(std::string_view name)
{
    // Blanks at the ends are dropped before the check, so a trailing tab passes while a tab inside
    // the name is reported as a control character.
    const std::string_view trimmed = withoutAsciiBlanks(name);
    if (isPrintableAscii(trimmed))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(trimmed.data());
    const auto length = static_cast<std::int32_t>(trimmed.size());
    // The scripts of the word so far: the first letter's, and the first letter of another.
    UScriptCode wordScript = USCRIPT_INVALID_CODE;
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return "is not UTF-8 text";
        // This must come before marks are skipped: variation selectors are marks too and would
        // otherwise go unreported.
        if (const char* kind = refusedKind(char32_t(c)))
            return "holds " + characterName(char32_t(c)) + ", " + kind;
        const std::int8_t type = u_charType(c);
        const bool mark =
            type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
        // A mark belongs to the letter before it. Going on to the letter test would end the word
        // there and let a Cyrillic letter follow an accented Latin one.
        if (mark)
            continue;
        // Blanks, hyphens and digits end a word, so a name may have one word in Latin and the next
        // in Cyrillic.
        if (!u_isalpha(c)) {
            wordScript = USCRIPT_INVALID_CODE;
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(c, &status);
        // A letter of another script is passed over without ending the word, so Latin and Cyrillic
        // letters on either side of it still count as mixed.
        if (U_FAILURE(status) || !scriptName(script))
            continue;
        // wordScript is set only to scripts that scriptName knows, so both names in the message
        // are non-null.
        if (wordScript == USCRIPT_INVALID_CODE)
            wordScript = script;
        else if (script != wordScript)
            return "mixes " + std::string(scriptName(wordScript)) + " and " + scriptName(script) +
                   " letters in one word: " + characterName(char32_t(c));
    }
    return std::nullopt;
}

std::string visibleText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        // U8_NEXT moves i, so the start is kept to find the bytes just read.
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            // Each byte of a malformed sequence is written on its own: a lone 0xFF becomes \x{FF}.
            for (std::int32_t k = start; k < i; ++k)
                out += "\\x{" + hex(bytes[k], 2) + "}";
        } else if (refusedKind(char32_t(c))) {
            out += "\\u{" + hex(char32_t(c), 4) + "}";
        } else {
            // Other characters are copied as their original bytes, neither normalised nor folded.
            out.append(text.substr(std::size_t(start), std::size_t(i - start)));
        }
    }
    return out;
}

} // namespace quarnel
