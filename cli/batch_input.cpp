// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/batch_input.h"

#include "cli/arguments.h"
#include "common/atomic_file.h"
#include "common/file_reading.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel::cli {

namespace {

// Gives a table's bytes piece by piece, from a named file through FileReader or from standard
// input through system calls, and can give them a second time. The constructor settles the source
// and whether standard input can seek. A caller that reads twice calls keepForSecondReading, then
// read until it returns 0, then rewind, then read again. On a pipe the first pass copies each
// piece to a temporary file or to memory, and m_replaying turns later reads to that copy. A source
// that fails is a UsageError, one over the limit a FileTooLargeError, a copy that fails a
// FileError.
[[noreturn]] void cannotReadStandardInput(const std::string& reason)
{
    throw UsageError("cannot read standard input: " + reason);
}

[[noreturn]] void cannotKeep(int error)
{
    const std::string reason = std::strerror(error);
    throw FileError("cannot keep standard input for its second reading in a temporary file: " + reason,
                    reason);
}

// A file of no name in the temporary folder, gone when it is closed; -1 where none can be made.
int anonymousFile()
{
    const char* base = std::getenv("TMPDIR");
    const std::string folder = base && *base ? base : "/tmp";
#ifdef O_TMPFILE
    // Some file systems refuse O_TMPFILE, so a failure here goes on to the named file below.
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
#endif
    std::string name = folder + "/quarnel-batch-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    // Unlinked at once: the data lives on until the descriptor is closed, and no name is left
    // behind.
    if (named >= 0)
        unlink(name.c_str());
    return named;
}

} // namespace

BatchInput::BatchInput(const std::string& source, std::size_t maxBytes) : m_maxBytes(maxBytes)
{
    if (source == "-") {
        m_name = "standard input";
        struct stat info {};
        if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
            // The shell may hand over a file already read in part, so the second reading goes back
            // to this offset, not to 0.
            const off_t start = lseek(STDIN_FILENO, 0, SEEK_CUR);
            m_seekable = start >= 0;
            m_start = start;
        }
        return;
    }
    m_name = source;
    try {
        m_file = std::make_unique<FileReader>(source, maxBytes);
    } catch (const FileTooLargeError&) {
        // Too much to take is a wrong input, not a wrong call.
        throw;
    } catch (const FileError& error) {
        throw UsageError(error.what());
    }
}

BatchInput::~BatchInput()
{
    if (m_kept >= 0)
        close(m_kept);
}

std::size_t BatchInput::read(std::string& bytes, std::size_t size)
{
    if (!m_file)
        return readStandardInput(bytes, size);
    try {
        return m_file->read(bytes, size);
    } catch (const FileTooLargeError&) {
        throw;
    } catch (const FileError& error) {
        throw UsageError(error.what());
    }
}

std::size_t BatchInput::readStandardInput(std::string& bytes, std::size_t size)
{
    const std::size_t start = bytes.size();
    if (m_replaying) {
        if (m_kept < 0) {
            // With 10 bytes kept and 8 replayed, a size of 4 gives 2, and the next call 0, which
            // is the end.
            const std::size_t n = std::min(size, m_keptInMemory.size() - m_replayed);
            bytes.append(m_keptInMemory, m_replayed, n);
            m_replayed += n;
            return n;
        }
        bytes.resize(start + size);
        ssize_t n = 0;
        // pread takes its own offset, so the copy needs no seek back from where the writing ended.
        do
            n = pread(m_kept, bytes.data() + start, size, off_t(m_replayed));
        while (n < 0 && errno == EINTR);
        const int error = errno;
        bytes.resize(start + (n > 0 ? std::size_t(n) : 0));
        if (n < 0)
            cannotKeep(error);
        m_replayed += std::size_t(n);
        return std::size_t(n);
    }
    bytes.resize(start + size);
    ssize_t n = 0;
    do
        n = ::read(STDIN_FILENO, bytes.data() + start, size);
    while (n < 0 && errno == EINTR);
    const int error = errno;
    // Cuts off the room that was not filled; after a failure `bytes` is as long as before the
    // call.
    bytes.resize(start + (n > 0 ? std::size_t(n) : 0));
    if (n < 0)
        cannotReadStandardInput(std::strerror(error));
    m_read += std::size_t(n);
    // Too much to take is a wrong input, not a wrong call.
    if (m_read > m_maxBytes) {
        const std::string reason = "larger than " + std::to_string(m_maxBytes) + " bytes";
        throw FileTooLargeError("cannot read standard input: " + reason, reason);
    }
    if (m_keep && !m_seekable && n > 0) {
        const std::string_view piece(bytes.data() + start, std::size_t(n));
        if (m_kept < 0) {
            m_keptInMemory.append(piece);
        } else {
            // One write may take only a part of the piece. A write of 0 sets no errno, so it is
            // reported as EIO.
            for (std::size_t written = 0; written < piece.size();) {
                const ssize_t w = ::write(m_kept, piece.data() + written, piece.size() - written);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    cannotKeep(w < 0 ? errno : EIO);
                written += std::size_t(w);
            }
        }
    }
    return std::size_t(n);
}

void BatchInput::keepForSecondReading()
{
    m_keep = true;
    if (!m_file && !m_seekable && m_kept < 0)
        m_kept = anonymousFile();
}

void BatchInput::rewind()
{
    if (m_file) {
        try {
            m_file->rewind();
        } catch (const FileError& error) {
            throw UsageError(error.what());
        }
        return;
    }
    if (m_seekable) {
        if (lseek(STDIN_FILENO, off_t(m_start), SEEK_SET) < 0)
            cannotReadStandardInput(std::strerror(errno));
        // The limit holds for each reading: without the reset, 60 bytes read twice under a limit
        // of 100 would count as 120 and be refused.
        m_read = 0;
        return;
    }
    // Only what keepForSecondReading had kept comes back, so without that call the second reading
    // is empty.
    m_replaying = true;
    m_replayed = 0;
}

} // namespace quarnel::cli
