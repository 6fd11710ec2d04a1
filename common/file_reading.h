// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file the program opens (a soil library, a design, a table of designs), whole or
// in pieces, with a limit on its size so that a wrong file chosen by mistake cannot exhaust
// memory.
#pragma once

#include "common/atomic_file.h"

#include <cstddef>
#include <string>

namespace quarnel {

// A file that holds more than the reader takes: not a wrong name, a wrong file.
class FileTooLargeError : public FileError {
  public:
    using FileError::FileError;
};

// The bytes of `path`, every one of them. Throws FileError ("cannot read \"PATH\": reason")
// when it cannot be opened or read or is not a regular file, and FileTooLargeError when it
// holds more than maxBytes. A FIFO, a terminal or a device is refused without waiting on it
// (a FIFO without a writer would keep the open from returning).
std::string readWholeFile(const std::string& path, std::size_t maxBytes);

// A regular file read in pieces, from its start, as readWholeFile reads it whole: the same
// refusals, the limit counted over all the pieces (the file may grow while it is read).
class FileReader {
  public:
    FileReader(const std::string& path, std::size_t maxBytes);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Up to `size` more bytes appended to `bytes`; how many (0 at the end).
    std::size_t read(std::string& bytes, std::size_t size);
    // Back to the start, to read the file again.
    void rewind();

  private:
    std::string m_path;
    std::size_t m_maxBytes;
    std::size_t m_read = 0;
    int m_fd = -1;
};

} // namespace quarnel
