// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes of the results file: an empty line, the soil title, then one line per grid
// row with its texts joined by commas, every line ending in CR LF.
#pragma once

#include "results/grid_texts.h"

#include <string>
#include <string_view>

namespace quarnel {

// The title and the texts are written as they stand: no quotes, nothing trimmed; the grid's
// cells are numbers and their headings. Only a title that a spreadsheet would take for a formula
// (one that needsTextMark, a soil named "=HYPERLINK(...)") is written as csvCell writes a text.
std::string resultsFileBytes(std::string_view title, const GridTexts& grid);

} // namespace quarnel
