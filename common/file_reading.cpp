// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_reading.h"

#include "common/atomic_file.h"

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

// Throws its own type, so a caller can tell an oversized file from one that cannot be read, while
// a handler for FileError still catches both.
[[noreturn]] void failTooLarge(const std::string& path, std::size_t maxBytes)
{
    const std::string reason = "larger than " + std::to_string(maxBytes) + " bytes";
    throw FileTooLargeError("cannot read \"" + path + "\": " + reason, reason);
}

} // namespace

FileReader::FileReader(const std::string& path, std::size_t maxBytes) : m_path(path), m_maxBytes(maxBytes)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer, which may never come; it is
    // looked at first and refused, and a regular file is then read as usual.
    do
        m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        fail(path, std::strerror(errno));
    struct stat info {};
    // The destructor does not run when a constructor throws, so each refusal below has to close
    // the descriptor itself.
    const auto closed = [&] {
        close(m_fd);
        m_fd = -1;
    };
    // The reason is already a string when this runs, so close() changing errno cannot alter the
    // message.
    const auto refuse = [&](const std::string& reason) {
        closed();
        fail(path, reason);
    };
    if (fstat(m_fd, &info) != 0)
        refuse(std::strerror(errno));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        refuse(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        refuse("not a regular file");
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags < 0 || fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        refuse(std::strerror(errno));
    // A file of exactly maxBytes is accepted.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        closed();
        failTooLarge(path, maxBytes);
    }
}

FileReader::~FileReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

// Reads straight into the end of `bytes`; what the caller already had there is kept, even on
// failure.
std::size_t FileReader::read(std::string& bytes, std::size_t size)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + size);
    ssize_t n = 0;
    do
        n = ::read(m_fd, bytes.data() + start, size);
    while (n < 0 && errno == EINTR);
    const int error = errno;
    // Cuts off the room not filled: with 10 bytes held, size 100 and 30 read, the length goes 10,
    // 110, 40.
    bytes.resize(start + (n > 0 ? std::size_t(n) : 0));
    if (n < 0)
        fail(m_path, std::strerror(error));
    m_read += std::size_t(n);
    // The file may have grown since it was opened.
    if (m_read > m_maxBytes)
        failTooLarge(m_path, m_maxBytes);
    return std::size_t(n);
}

void FileReader::rewind()
{
    if (lseek(m_fd, 0, SEEK_SET) != 0)
        fail(m_path, std::strerror(errno));
    // The limit counts one pass, so a second pass must start from zero.
    m_read = 0;
}

std::string readWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileReader file(path, maxBytes);
    std::string bytes;
    // A short read does not end the loop, only a read of 0 does.
    while (file.read(bytes, 65536) > 0) {
    }
    return bytes;
}

} // namespace quarnel
