// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_lock.h"

#include "common/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace quarnel {

namespace {

// How often a waiting lock tries again: short beside a change, which takes milliseconds.
constexpr std::chrono::milliseconds retryEvery{5};

[[noreturn]] void fail(const std::string& lockPath, const std::string& reason)
{
    throw FileError("cannot lock \"" + lockPath + "\": " + reason, reason);
}

int openLockFile(const std::string& lockPath, FileLock::Mode mode)
{
    int fd = -1;
    do {
        if (mode == FileLock::Mode::Exclusive) {
            fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
            // A lock file that others made and this user may only read locks all the same.
            if (fd < 0 && (errno == EACCES || errno == EROFS))
                fd = open(lockPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        } else {
            fd = open(lockPath.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        }
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

std::string lockFileOf(const std::string& path)
{
    return path + ".lock";
}

FileLock::FileLock(const std::string& lockPath, Mode mode, std::chrono::milliseconds wait)
{
    const int fd = openLockFile(lockPath, mode);
    if (fd < 0) {
        if (mode == Mode::Shared)
            return;
        fail(lockPath, std::strerror(errno));
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    for (;;) {
        if (flock(fd, operation) == 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            if (error == EWOULDBLOCK)
                fail(lockPath,
                     "another program held it for longer than " + std::to_string(wait.count()) + " ms");
            // A file system without locks (some network ones): nobody can lock, so nobody waits.
            if (error == ENOLCK || error == EINVAL || error == EOPNOTSUPP)
                return;
            fail(lockPath, std::strerror(error));
        }
        std::this_thread::sleep_for(retryEvery);
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace quarnel
