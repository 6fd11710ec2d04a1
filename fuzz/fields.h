// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The box texts of a fuzz input: its bytes after the first, split at NUL bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> fuzzFields(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::vector<std::string> fields(count);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (++field == fields.size())
                break;
        } else {
            fields[field] += static_cast<char>(data[i]);
        }
    }
    return fields;
}
