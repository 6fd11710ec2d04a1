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

std::string tooLarge(std::size_t maxBytes)
{
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

FileReader::FileReader(const std::string& path, std::size_t maxBytes) : m_path(path), m_maxBytes(maxBytes)
{
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        fail(path, std::strerror(errno));
    struct stat info {};
    const auto refuse = [&](const std::string& reason) {
        close(m_fd);
        m_fd = -1;
        fail(path, reason);
    };
    if (fstat(m_fd, &info) != 0)
        refuse(std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        refuse(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        refuse("not a regular file");
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        refuse(tooLarge(maxBytes));
}

FileReader::~FileReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::size_t FileReader::read(std::string& bytes, std::size_t size)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + size);
    ssize_t n = 0;
    do
        n = ::read(m_fd, bytes.data() + start, size);
    while (n < 0 && errno == EINTR);
    const int error = errno;
    bytes.resize(start + (n > 0 ? std::size_t(n) : 0));
    if (n < 0)
        fail(m_path, std::strerror(error));
    m_read += std::size_t(n);
    // The file may have grown since it was opened.
    if (m_read > m_maxBytes)
        fail(m_path, tooLarge(m_maxBytes));
    return std::size_t(n);
}

void FileReader::rewind()
{
    if (lseek(m_fd, 0, SEEK_SET) != 0)
        fail(m_path, std::strerror(errno));
    m_read = 0;
}

std::string readWholeFile(const std::string& path, std::size_t maxBytes)
{
    FileReader file(path, maxBytes);
    std::string bytes;
    while (file.read(bytes, 65536) > 0) {
    }
    return bytes;
}

} // namespace quarnel
