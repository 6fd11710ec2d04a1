// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the program's own files are: the document set it starts with, found from the
// folder of the running executable so that a moved install keeps working, and the
// user's data folder with the user's soil library.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// The document set installed with the program: share/quarnel/docs beside the bin/
// folder that holds the executable (the same in the build tree and an install); empty
// when the program's folder is empty (unknown) or relative, rather than a path that the
// current folder would decide.
std::string bundledDocumentsPath(const std::string& programFolder);

// The build-time document root if one was set, else the bundled document set.
std::string defaultDataPath(const std::string& programFolder);

// The folder of the running executable (Linux: from /proc/self/exe), without a
// trailing separator; empty when it cannot be found. Nothing of the program's own is
// looked for relative to the current folder when it is empty.
std::string runningProgramFolder();

// Why the program's parts and documents cannot be found when runningProgramFolder() is
// empty, for the messages that say so.
inline constexpr std::string_view ProgramFolderUnknown =
    "the program's own folder cannot be found (/proc/self/exe cannot be read; is /proc mounted?)";

// The user's soil library, a file in the user's data folder.
inline constexpr std::string_view UserSoilsFileName = "my_soils.csv";

// The user's data folder as Qt's QStandardPaths::AppDataLocation gives it for the
// application "Quarnel" without an organisation: xdgDataHome + "/Quarnel", or the home
// folder (cleaned; "/" when null or empty) + "/.local/share/Quarnel" when xdgDataHome is
// null, empty or not absolute.
std::string userDataFolder(const char* xdgDataHome, const char* home);
// The same from $XDG_DATA_HOME and $HOME.
std::string userDataFolder();

// userDataFolder() + "/" + UserSoilsFileName
std::string userSoilsPath();

} // namespace quarnel
