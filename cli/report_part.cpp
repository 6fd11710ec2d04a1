// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/report_part.h"

#include "common/atomic_file.h"
#include "common/install_paths.h"
#include "results/report_bytes.h"
#include "results/report_module.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>

namespace quarnel::cli {

namespace {

// Has report PDFs drawn by a shared library opened at run time. loadReportModule finds it beside
// the program and keeps its entry function in this pointer, so later calls skip the loading.
// reportPdfThroughModule passes the report over as bytes and gets the PDF back through the collect
// callback. Failures to load or draw leave as FileError.
QuarnelDrawReport* drawEntry = nullptr;

// Copies by length, so zero bytes inside the PDF survive. A second call would replace the first
// one's bytes, not add to them.
void collect(void* context, const char* pdf, std::size_t pdfSize)
{
    static_cast<std::string*>(context)->assign(pdf, pdfSize);
}

} // namespace

std::string reportModulePath()
{
    const std::string folder = runningProgramFolder();
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / QUARNEL_REPORT_MODULE).lexically_normal().string();
}

void loadReportModule()
{
    if (drawEntry)
        return;
    const std::string path = reportModulePath();
    // Never a part found from the current folder, which may hold anything.
    if (path.empty()) {
        const std::string message =
            "reports need the report part, which cannot be found: " + std::string(ProgramFolderUnknown);
        throw FileError(message, message);
    }
    // Never closed: Qt does not expect to be unloaded before the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // dlerror may return null, and a std::string must not be built from that.
        const char* error = dlerror();
        std::string reason = error ? error : "unknown reason";
        // The path is put in front only where the loader's own text lacks it, so it is not named
        // twice.
        if (reason.find(path) == std::string::npos)
            reason = path + ": " + reason;
        const std::string message = "reports need the report part, which cannot be loaded: " + reason +
                                    " (reinstall quarnel to write reports)";
        throw FileError(message, message);
    }
    drawEntry = reinterpret_cast<QuarnelDrawReport*>(dlsym(module, DrawReportSymbol));
    if (!drawEntry) {
        const std::string message = path + " is not the report part of this quarnel-cli (it has no " +
                                    DrawReportSymbol + "; reinstall quarnel to write reports)";
        throw FileError(message, message);
    }
}

std::string reportPdfThroughModule(const std::string& path, const ReportContent& report)
{
    loadReportModule();
    const std::string bytes = reportBytes(report);
    std::string pdf;
    // Zeroed, so a failure that writes no message reads as an empty reason.
    std::array<char, 8192> message{};
    if (drawEntry(bytes.data(), bytes.size(), collect, &pdf, message.data(), message.size()) != 0) {
        const std::string reason = message.data();
        throw FileError("the report " + path + " cannot be written: " + reason, reason);
    }
    return pdf;
}

} // namespace quarnel::cli
