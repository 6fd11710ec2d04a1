// quarnel-cli batch: a table of steady and transient designs computed in one call, each
// row as its single command computes it, on the machine's cores for a large table.
#pragma once

#include "cli/commands.h"

#include <string>
#include <vector>

namespace quarnel::cli {

Output batchCommand(const std::vector<std::string>& args);
std::string batchHelp();

} // namespace quarnel::cli
