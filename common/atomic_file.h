// Writing a file so that it is never half-written: a temporary file beside the target,
// renamed over it only once everything is on disk.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quarnel {

// A file that cannot be written: what() names the file and the reason, reason() is the
// reason alone (the system's words), for a message that names the file its own way.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& message, std::string reason)
        : std::runtime_error(message), m_reason(std::move(reason))
    {
    }
    const std::string& reason() const { return m_reason; }

  private:
    std::string m_reason;
};

// Replaces (or creates) `path` with `contents`; on failure the old file is intact,
// no temporary file is left, and FileError names the file and the system's reason.
void writeFileAtomically(const std::string& path, std::string_view contents);

} // namespace quarnel
