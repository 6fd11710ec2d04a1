// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands of quarnel-cli. Each reads its arguments, computes with the same engine
// as the window, and gives the text for standard output; a calculation that cannot be
// completed throws CalculationError, a wrong call UsageError.
#pragma once

#include "cli/arguments.h"
#include "cli/design_result.h"
#include "results/report_types.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::cli {

// What a command gives back: the files to write, as one (each name with its contents), and
// the text for standard output, written with them before any file is replaced; then the message
// for standard error, and the exit status (1 when part of the work was refused).
struct Output {
    std::string text;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message = {};
    int status = 0;
};

class SharedUserSoils;

// The design `command` ("steady" or "transient") computes from `args`, from fresh working
// variables, with its layout (the tile length and warnings of its report); throws UsageError
// and CalculationError as the command does. With `soils`, a user
// soil is found in that library, read once for all the calls that share it.
DesignResult computeDesign(const std::string& command, const std::vector<std::string>& args,
                           SharedUserSoils* soils = nullptr);

Output runCommand(const std::string& command, const std::vector<std::string>& args);

// True when the command's arguments ask for its help: --help or -h, but not as the value of
// one of its options ("sweep steady -o --help" names a file).
bool asksForHelp(const std::string& command, const std::vector<std::string>& args);

// The file --report names, and the part that writes it, checked before anything is computed
// (UsageError for an empty name, or a program built without the part).
std::optional<std::string> reportOption(const Arguments& arguments);
// The document the window's "Save Report..." writes for the same content, as the file `file`.
std::pair<std::string, std::string> reportFile(const std::string& file, const ReportContent& report);

std::string generalHelp();
std::string commandHelp(const std::string& command); // empty for an unknown command
std::string versionText();

} // namespace quarnel::cli
