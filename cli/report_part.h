// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The part of quarnel-cli that writes report PDFs: a module of the program's own, found
// relative to the executable (so a moved tree keeps working) and loaded only for --report,
// since it brings Qt GUI with it.
#pragma once

#include "results/report_types.h"

#include <string>

namespace quarnel::cli {

// Where the module is looked for: the same place relative to bin/ in the build tree and
// in an installed tree; empty when the program's folder cannot be found.
std::string reportModulePath();

// Loads the module once; a module that is missing or not this program's, or a program
// folder that cannot be found, throws FileError saying so, before anything is computed.
void loadReportModule();

// The PDF of `report` for the file `path`, drawn by the module; throws FileError naming the
// file and the reason when it cannot be drawn.
std::string reportPdfThroughModule(const std::string& path, const ReportContent& report);

} // namespace quarnel::cli
