// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes of quarnel-cli batch's table as they come, a piece at a time: a file, or standard
// input, and the same bytes again from the start for a second reading.
#pragma once

#include "common/file_reading.h"

#include <cstddef>
#include <memory>
#include <string>

namespace quarnel::cli {

class BatchInput {
  public:
    // `source` names the file, or is "-" for standard input. A file that cannot be read (none
    // there, no regular file, more than maxBytes) is a UsageError saying why.
    BatchInput(const std::string& source, std::size_t maxBytes);
    ~BatchInput();
    BatchInput(const BatchInput&) = delete;
    BatchInput& operator=(const BatchInput&) = delete;

    // How messages name the table: the file's name as given, or "standard input".
    const std::string& name() const { return m_name; }

    // Up to `size` more bytes appended to `bytes`; how many (0 at the end). A read that fails,
    // and more than maxBytes in all, is a UsageError saying why.
    std::size_t read(std::string& bytes, std::size_t size);

    // To be read twice: standard input that is no file to go back in (a pipe, a terminal) is kept
    // as it is read, in a temporary file of its own ($TMPDIR, else /tmp; in memory where none can
    // be made). Called before the first read.
    void keepForSecondReading();
    // Back to the start for the second reading.
    void rewind();

  private:
    std::size_t readStandardInput(std::string& bytes, std::size_t size);

    std::string m_name;
    std::size_t m_maxBytes;
    std::unique_ptr<FileReader> m_file;
    // Standard input: where a regular file given as it starts, the bytes read, and how it is
    // kept for a second reading.
    bool m_seekable = false;
    long long m_start = 0;
    std::size_t m_read = 0;
    bool m_keep = false;
    bool m_replaying = false;
    int m_kept = -1;            // the temporary file
    std::string m_keptInMemory; // where no temporary file could be made
    std::size_t m_replayed = 0;
};

} // namespace quarnel::cli
