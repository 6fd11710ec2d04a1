// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a whole file the program opens (a soil library, a design), with a limit on its
// size so that a wrong file chosen by mistake cannot exhaust memory.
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

} // namespace quarnel
