// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A small JSON writer for quarnel-cli: one object or array per run, floats and doubles written
// as the shortest decimal that reads back to the same value in their own precision.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel::cli {

// A JSON string of `text`'s bytes: quotes, backslashes and control characters (DEL and the
// C1 controls U+0080..U+009F too) escaped, valid UTF-8 kept as it is, and each invalid UTF-8
// sequence (a stray byte, a truncated, overlong or surrogate form, a code past U+10FFFF)
// replaced by U+FFFD, so that the output is valid JSON whatever bytes a file name or path holds.
std::string jsonString(std::string_view text);
std::string jsonNumber(float value);
std::string jsonNumber(double value);
std::string jsonNumber(std::int64_t value);

// The shortest decimal of a float, as in a case table ("86.75808", "1e+39").
std::string shortestText(float value);
std::string shortestText(double value);

class JsonObject {
  public:
    JsonObject& add(std::string_view key, std::string_view text);
    JsonObject& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
    JsonObject& add(std::string_view key, float value);
    JsonObject& add(std::string_view key, double value);
    JsonObject& add(std::string_view key, int value);
    JsonObject& addRaw(std::string_view key, std::string_view json);
    std::string text() const;

  private:
    std::vector<std::string> m_members;
};

std::string jsonArray(const std::vector<std::string>& elements);

} // namespace quarnel::cli
