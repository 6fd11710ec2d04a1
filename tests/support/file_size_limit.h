// Writes that fail part-way, as on a full disk, whoever runs the test: a limit on how
// large any file of the process may grow (a write past it fails with EFBIG).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// Limits this process's files to `bytes`; returns the limit it replaced. Safe to call
// in a child process between fork and exec.
inline rlimit limitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    return saved;
}

// The limit for as long as it lives, in this process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : m_saved(limitFileSize(bytes)) {}
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_saved;
};

} // namespace testsupport
