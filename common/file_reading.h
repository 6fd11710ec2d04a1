// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a whole file the program opens (a soil library, a design), with a limit on its
// size so that a wrong file chosen by mistake cannot exhaust memory.
#pragma once

#include <cstddef>
#include <string>

namespace quarnel {

// The bytes of `path`. Throws FileError ("cannot read \"PATH\": reason") when it cannot
// be opened or read, is not a regular file, or holds more than maxBytes.
std::string readWholeFile(const std::string& path, std::size_t maxBytes);

} // namespace quarnel
