// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_reading.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason)
{
    throw FileError("cannot read \"" + path + "\": " + reason, reason);
}

[[noreturn]] void failTooLarge(const std::string& path, std::size_t maxBytes)
{
    const std::string reason = "larger than " + std::to_string(maxBytes) + " bytes";
    throw FileTooLargeError("cannot read \"" + path + "\": " + reason, reason);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

} // namespace

std::string readWholeFile(const std::string& path, std::size_t maxBytes)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer, which may never come; it is
    // looked at first and refused, and a regular file is then read as usual.
    int opened = -1;
    do
        opened = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (opened < 0 && errno == EINTR);
    const Descriptor fd(opened);
    if (fd.get() < 0)
        fail(path, std::strerror(errno));
    struct stat info {};
    if (fstat(fd.get(), &info) != 0)
        fail(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        fail(path, std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        fail(path, "not a regular file");
    const int flags = fcntl(fd.get(), F_GETFL);
    if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(path, std::strerror(errno));
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        failTooLarge(path, maxBytes);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(path, std::strerror(errno));
        if (n == 0)
            break;
        // The file may have grown since fstat.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            failTooLarge(path, maxBytes);
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace quarnel
