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

QuarnelWriteReport* writeEntry = nullptr;

} // namespace

std::string reportModulePath()
{
    return (std::filesystem::path(runningProgramFolder()) / QUARNEL_REPORT_MODULE)
        .lexically_normal()
        .string();
}

void loadReportModule()
{
    if (writeEntry)
        return;
    const std::string path = reportModulePath();
    // Never closed: Qt does not expect to be unloaded before the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        std::string reason = error ? error : "unknown reason";
        if (reason.find(path) == std::string::npos)
            reason = path + ": " + reason;
        const std::string message = "reports need the report part, which cannot be loaded: " + reason +
                                    " (reinstall quarnel to write reports)";
        throw FileError(message, message);
    }
    writeEntry = reinterpret_cast<QuarnelWriteReport*>(dlsym(module, WriteReportSymbol));
    if (!writeEntry) {
        const std::string message = path + " is not the report part of this quarnel-cli (it has no " +
                                    WriteReportSymbol + "; reinstall quarnel to write reports)";
        throw FileError(message, message);
    }
}

void writeReportThroughModule(const std::string& path, const ReportContent& report)
{
    loadReportModule();
    const std::string bytes = reportBytes(report);
    std::array<char, 8192> message{};
    if (writeEntry(bytes.data(), bytes.size(), path.c_str(), message.data(), message.size()) != 0)
        throw FileError(message.data(), message.data());
}

} // namespace quarnel::cli
