#include "common/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw FileError("cannot write \"" + path + "\": " + std::strerror(error), std::strerror(error));
}

} // namespace

void writeFileAtomically(const std::string& path, std::string_view contents)
{
    if (path.empty())
        throw FileError("no file name given", "no file name given");
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        fail(path, EISDIR);
    std::string temporary = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        fail(path, errno);
    // A new file gets the usual permissions, an existing one keeps its own.
    struct stat existing {};
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~mask));
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            close(fd);
            unlink(temporary.c_str());
            fail(path, error);
        }
        written += static_cast<std::size_t>(n);
    }
    const int synced = fsync(fd) == 0 ? 0 : errno;
    const int closed = close(fd) == 0 ? 0 : errno;
    if (synced || closed) {
        unlink(temporary.c_str());
        fail(path, synced ? synced : closed);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        fail(path, error);
    }
}

} // namespace quarnel
