// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A user's soil library of 100,000 soils (about 4 MB), as the library benchmarks read it:
// its text, and a file of it in a folder of its own.
#pragma once

#include "soils/user_soils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace benchsoils {

inline constexpr int LibrarySoils = 100000;

// Rows as a user's own library holds them: a name, a group on every other row, typed values
// and a short note.
inline const std::string& libraryText()
{
    static const std::string text = [] {
        std::string out = std::string(quarnel::UserSoilsHeading) + "\r\n";
        char row[128];
        for (int k = 0; k < LibrarySoils; ++k) {
            std::snprintf(row, sizeof row, "Field %06d,%s,%.2f,0.0%d,6.5,west half\r\n", k,
                          k % 2 ? "2B1" : "", 0.5 + k % 37 * 0.1, 1 + k % 9);
            out += row;
        }
        return out;
    }();
    return text;
}

// my_soils.csv holding libraryText() in a new folder of its own; remove the folder after.
inline std::string libraryFile()
{
    static int made = 0;
    const std::string folder = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                               std::string("/quarnel-bench-soils-") + std::to_string(getpid()) + "-" +
                               std::to_string(made++);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/my_soils.csv";
    std::ofstream(path, std::ios::binary) << libraryText();
    return path;
}

inline void removeLibraryFile(const std::string& path)
{
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

} // namespace benchsoils
