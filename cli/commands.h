// The commands of quarnel-cli. Each reads its arguments, computes with the same engine
// as the window, and gives the text for standard output; a calculation that cannot be
// completed throws CalculationError, a wrong call UsageError.
#pragma once

#include <string>
#include <vector>

namespace quarnel::cli {

// What a command gives back: the text for standard output, or for a file.
struct Output {
    std::string text;
    std::string file; // when set, text goes there (atomically) instead of standard output
};

Output runCommand(const std::string& command, const std::vector<std::string>& args);

std::string generalHelp();
std::string commandHelp(const std::string& command); // empty for an unknown command
std::string versionText();

} // namespace quarnel::cli
