// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes that fail part-way, as on a full disk, whoever runs the test: a limit on how
// large any file of the process may grow (a write past it fails with EFBIG).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testsupport {

// Limits this process's files to `bytes` and sets SIGXFSZ to `onSignal`; returns the limit it
// replaced. Safe to call in a child process between fork and exec.
inline rlimit limitFileSizeSignalling(rlim_t bytes, void (*onSignal)(int))
{
    std::signal(SIGXFSZ, onSignal);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    return saved;
}

// The limit with the signal ignored, so that a write past it fails with EFBIG.
inline rlimit limitFileSize(rlim_t bytes)
{
    return limitFileSizeSignalling(bytes, SIG_IGN);
}

// The limit with the signal as a program starts with it (it ends the process unless the
// program itself ignores it): for checking that the program does.
inline rlimit limitFileSizeWithDefaultSignal(rlim_t bytes)
{
    return limitFileSizeSignalling(bytes, SIG_DFL);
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
