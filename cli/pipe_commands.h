// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands "pipe" (the drain pipe size for a flow) and "cost" (quantities and cost of the
// laterals) of quarnel-cli, with their help texts.
#pragma once

#include "cli/commands.h"

#include <string>
#include <vector>

namespace quarnel::cli {

Output pipeCommand(const std::vector<std::string>& args);
Output costCommand(const std::vector<std::string>& args);

std::string pipeHelp();
std::string costHelp();

} // namespace quarnel::cli
