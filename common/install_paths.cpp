#include "common/install_paths.h"

#include <filesystem>
#include <system_error>

namespace quarnel {

std::string bundledDocumentsPath(const std::string& programFolder)
{
    return (std::filesystem::path(programFolder) / ".." / "share" / "quarnel" / "docs")
        .lexically_normal()
        .string();
}

std::string defaultDataPath(const std::string& programFolder)
{
    const std::string configured = QUARNEL_DEFAULT_DATA_PATH;
    return configured.empty() ? bundledDocumentsPath(programFolder) : configured;
}

std::string runningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return executable.parent_path().string();
}

} // namespace quarnel
