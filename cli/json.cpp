// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/json.h"

#include <charconv>
#include <cstdio>

namespace quarnel::cli {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is
// none; then `invalid` is the length of the longest start of one (at least 1 byte), which
// one U+FFFD replaces, as the Unicode standard recommends.
std::size_t sequenceLength(std::string_view text, std::size_t& invalid)
{
    // Read as unsigned because a plain char may be signed, and 0xC2 would then compare below 0x80.
    // The text must hold at least one byte; the loop in jsonString sees to that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    invalid = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the second byte's range; overlong forms and surrogates excluded
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and bytes from 0xF5 up only codes
    // past U+10FFFF, so both fall through to the last branch with the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool inRange =
            i < text.size() && byte(i) >= (i == 1 ? low : 0x80) && byte(i) <= (i == 1 ? high : 0xBF);
        if (!inRange) {
            // The bytes before i made a good start, so they go as one and the byte that failed is
            // read afresh: for E2 82 41, i is 2, two bytes become one U+FFFD and the 'A' is kept.
            invalid = i;
            return 0;
        }
    }
    return length;
}

} // namespace

// Takes one sequence at a time; each branch moves i on by at least a byte, so the loop ends. An
// empty text gives just the two quotes.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t invalid = 0;
        const std::size_t length = sequenceLength(text.substr(i), invalid);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD REPLACEMENT CHARACTER
            i += invalid;
            continue;
        }
        if (length > 1) {
            // The C1 controls U+0080..U+009F, which a terminal may take for an escape sequence.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (length == 2 && static_cast<unsigned char>(text[i]) == 0xC2 && second < 0xA0) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(second));
                out += escaped;
            } else {
                out.append(text.substr(i, length));
            }
            i += length;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i++]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // JSON itself demands an escape only below 0x20; DEL is escaped as well.
            if (c < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// With no format or precision given, to_chars picks the shortest text that reads back the same,
// whatever the locale. It writes no terminating null, so the string ends at result.ptr.
std::string shortestText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Kept apart from the float overload: 0.1f widened to double would print as 0.10000000149011612.
// The longest double takes 24 characters, so the buffer holds it.
std::string shortestText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string jsonNumber(float value)
{
    return shortestText(value);
}

std::string jsonNumber(double value)
{
    return shortestText(value);
}

std::string jsonNumber(std::int64_t value)
{
    return std::to_string(value);
}

JsonObject& JsonObject::add(std::string_view key, std::string_view text)
{
    return addRaw(key, jsonString(text));
}

JsonObject& JsonObject::add(std::string_view key, float value)
{
    return addRaw(key, jsonNumber(value));
}

JsonObject& JsonObject::add(std::string_view key, double value)
{
    return addRaw(key, jsonNumber(value));
}

JsonObject& JsonObject::add(std::string_view key, int value)
{
    // The cast picks an overload; a plain int converts equally well to float, double and int64_t,
    // and the call would be ambiguous.
    return addRaw(key, jsonNumber(std::int64_t(value)));
}

// The other add overloads end here. Only the key is escaped: `json` must already be a complete
// JSON value. Members keep the order of the calls, and a key added twice appears twice.
JsonObject& JsonObject::addRaw(std::string_view key, std::string_view json)
{
    m_members.push_back(jsonString(key) + ":" + std::string(json));
    return *this;
}

std::string JsonObject::text() const
{
    std::string out = "{";
    for (std::size_t i = 0; i < m_members.size(); ++i)
        out += (i ? "," : "") + m_members[i];
    return out + "}";
}

// Elements are joined as they are, so a plain string must go through jsonString first. No elements
// give "[]".
std::string jsonArray(const std::vector<std::string>& elements)
{
    std::string out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        out += (i ? "," : "") + elements[i];
    return out + "]";
}

} // namespace quarnel::cli
