// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands "soils" (the catalogue, or the user's own soils) and "soil" (one catalogue
// soil's values and document addresses) of quarnel-cli, and the catalogue they share.
#pragma once

#include "cli/commands.h"
#include "soils/catalogue.h"

#include <set>
#include <string>
#include <vector>

namespace quarnel::cli {

// The catalogue, filled once for the whole run.
const SoilCatalogue& loadedCatalogue();

Output soilsCommand(const std::vector<std::string>& args);
Output soilCommand(const std::vector<std::string>& args);

// The options of "soil" that take a value.
const std::set<std::string>& soilCommandValueOptions();

} // namespace quarnel::cli
