#include "cli/json.h"

#include <charconv>
#include <cstdio>

namespace quarnel::cli {

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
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
            if (c < 0x20) {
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

std::string shortestText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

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
    return addRaw(key, jsonNumber(std::int64_t(value)));
}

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

std::string jsonArray(const std::vector<std::string>& elements)
{
    std::string out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i)
        out += (i ? "," : "") + elements[i];
    return out + "]";
}

} // namespace quarnel::cli
