// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design file (.quarnel): every box text of the design tabs as typed, the modes, the
// units, the chosen soil and three texts of the designer's, as JSON. Texts, not numbers,
// so that a design opened again gives the same results to the bit.
#pragma once

#include "results/design_model.h"
#include "soils/catalogue.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarnel {

inline constexpr std::string_view DesignFileFormat = "quarnel-design";
// The newest version this program reads and writes. A design that uses nothing version 2
// brought (two layers, a drain radius other than the standard, a field area for the cost,
// their boxes other than at their start texts, a user soil's conductivity below the drains)
// is written as version 1, byte for byte as before, so that an older Quarnel opens it.
inline constexpr int DesignFileVersion = 2;
inline constexpr std::size_t MaxDesignFileBytes = 4 * 1024 * 1024;

// A design file that is refused, or a design that cannot be written as one; what() is
// the message for the user.
class DesignFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether the design needs version 2 of the file.
bool needsDesignFileVersion2(const Design& design);

// The file's text: pretty JSON in UTF-8, keys in a fixed order, boxes in the order of the
// table of inputs, ending in a line feed; a version 1 file leaves out the boxes and modes
// version 2 brought. Throws DesignFileError for a box name that is
// not in the table or a text that is not UTF-8.
std::string designFileText(const Design& design);

// The design of a file's text, checked whole first. Throws DesignFileError for text that
// is not JSON (or repeats a key), a missing or wrong "format", a "version" newer than
// DesignFileVersion ("made by a newer Quarnel") or not a whole number from 1, an unknown
// key or box name, a box text or other text that is not a JSON string, a mode or unit
// that is not one of its words, a catalogue soil the catalogue does not have, and a user
// soil that the soil library would refuse on its own.
Design readDesignText(std::string_view text, const SoilCatalogue& catalogue);

// readDesignText of a file; every refusal, a file that cannot be read too, is a
// DesignFileError that names the file.
Design openDesignFile(const std::string& path, const SoilCatalogue& catalogue);

// Writes designFileText atomically. Throws DesignFileError (nothing written) or FileError.
void saveDesignFile(const std::string& path, const Design& design);

} // namespace quarnel
