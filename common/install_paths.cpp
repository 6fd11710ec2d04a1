// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/install_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quarnel {

std::string bundledDocumentsPath(const std::string& programFolder)
{
    if (programFolder.empty() || programFolder.front() != '/')
        return {};
    return (std::filesystem::path(programFolder) / ".." / "share" / "quarnel" / "docs")
        .lexically_normal()
        .string();
}

std::string defaultDataPath(const std::string& programFolder)
{
    const std::string configured = QUARNEL_DEFAULT_DATA_PATH;
    return configured.empty() ? bundledDocumentsPath(programFolder) : configured;
}

std::string runningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return executable.parent_path().string();
}

std::string userDataFolder(const char* xdgDataHome, const char* home)
{
    // As Qt does: the data home as it is, the home folder cleaned of doubled, trailing and
    // dot parts. A relative data home is ignored, as the XDG base directory rules say.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/Quarnel";
    std::string folder = home && *home ? std::filesystem::path(home).lexically_normal().string() : "/";
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/.local/share/Quarnel";
}

std::string userDataFolder()
{
    return userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string userSoilsPath()
{
    return userDataFolder() + "/" + std::string(UserSoilsFileName);
}

} // namespace quarnel
