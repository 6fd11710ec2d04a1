// Writing a file so that it is never half-written: a temporary file beside the target,
// renamed over it only once everything is on disk.
#pragma once

#include <stdexcept>
#include <string>

namespace quarnel::cli {

class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// Replaces (or creates) `path` with `contents`; on failure the old file is intact,
// no temporary file is left, and FileError names the file and the system's reason.
void writeFileAtomically(const std::string& path, const std::string& contents);

} // namespace quarnel::cli
