// Where the program's own files are: the document set it starts with, found from the
// folder of the running executable so that a moved install keeps working.
#pragma once

#include <string>

namespace quarnel {

// The document set installed with the program: share/quarnel/docs beside the bin/
// folder that holds the executable (the same in the build tree and an install).
std::string bundledDocumentsPath(const std::string& programFolder);

// The build-time document root if one was set, else the bundled document set.
std::string defaultDataPath(const std::string& programFolder);

// The folder of the running executable (Linux: from /proc/self/exe), without a
// trailing separator; empty when it cannot be found.
std::string runningProgramFolder();

} // namespace quarnel
