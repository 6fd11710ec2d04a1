// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int MaxLinks = 40;

[[noreturn]] void fail(const std::string& path, int error)
{
    throw FileError("cannot write \"" + path + "\": " + std::strerror(error), std::strerror(error));
}

// The folder part of a name with its closing slash, or nothing for a name in the current folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name a chain of links at the end of `path` finally leads to (`path` itself when it is no
// link); 0 or the error in `error`. Links in the folders on the way are the system's to follow.
std::string followLinks(const std::string& path, int& error)
{
    error = 0;
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (hops == MaxLinks) {
            error = ELOOP;
            return current;
        }
        // st_size is the length of the link's text, except on file systems that say 0.
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        ssize_t length = 0;
        while ((length = readlink(current.c_str(), target.data(), target.size())) >= ssize_t(target.size()))
            target.resize(target.size() * 2);
        if (length < 0) {
            error = errno;
            return current;
        }
        target.resize(std::size_t(length));
        if (target.empty())
            return current;
        current = target.front() == '/' ? target : folderOf(current) + target;
    }
}

// One file to write: the name given (for messages), the file it names after links, and what
// is there now.
struct Target {
    std::string given;
    std::string file;
    bool exists = false;
    bool inPlace = false;  // written where it is, not replaced
    bool truncate = false; // a regular file written in place
    struct stat status {};
};

Target locate(const std::string& path)
{
    if (path.empty())
        throw FileError("no file name given", "no file name given");
    Target target;
    target.given = path;
    // What the system reaches through the name: a device or pipe is written through the name
    // itself, which also holds for links such as /dev/stdout to a pipe whose text names no file.
    struct stat reached {};
    const bool reachable = stat(path.c_str(), &reached) == 0;
    if (reachable && !S_ISREG(reached.st_mode)) {
        target.file = path;
        target.exists = target.inPlace = true;
        target.status = reached;
        return target;
    }
    int error = 0;
    target.file = followLinks(path, error);
    if (error)
        fail(path, error);
    target.exists = stat(target.file.c_str(), &target.status) == 0;
    if (reachable && (!target.exists || target.status.st_dev != reached.st_dev ||
                      target.status.st_ino != reached.st_ino)) {
        // A link whose text is no name of the file (/proc/self/fd/1 for a deleted file): there is
        // no folder to put a temporary in, so the file is written in place, as a shell would.
        target.file = path;
        target.exists = target.inPlace = target.truncate = true;
        target.status = reached;
        return target;
    }
    if (target.file.back() == '/')
        fail(path, target.exists ? EISDIR : ENOENT);
    // The rename would replace a file that its mode protects from writing, as no shell would.
    if (target.exists && faccessat(AT_FDCWD, target.file.c_str(), W_OK, AT_EACCESS) != 0)
        fail(path, errno);
    return target;
}

int writeAll(int fd, std::string_view contents)
{
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += std::size_t(n);
    }
    return 0;
}

// A device, pipe or terminal takes the bytes where it is: opened without O_CREAT (nothing is
// made if it went away meanwhile) and without O_TRUNC, which such files ignore anyway.
int openInPlace(const Target& target)
{
    int fd = -1;
    do
        fd = open(target.file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (target.truncate ? O_TRUNC : 0));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        fail(target.given, errno);
    struct stat opened {};
    if (!target.truncate && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        // Replaced by a regular file since it was looked at: writing from its start would
        // leave the old file's tail.
        close(fd);
        fail(target.given, EAGAIN);
    }
    return fd;
}

void writeInPlace(const Target& target, std::string_view contents)
{
    const int fd = openInPlace(target);
    const int written = writeAll(fd, contents);
    const int closed = close(fd) == 0 ? 0 : errno;
    if (written || closed)
        fail(target.given, written ? written : closed);
}

// Creates a new, empty file beside `file` with a name of its own; 0666 less the umask, as for
// any new file (a default ACL of the folder applies too).
int createTemporary(const std::string& file, std::string& name)
{
    const std::string folder = folderOf(file);
    // The temporary's name stays within the system's 255 bytes however long the target's is.
    const std::string base = file.substr(folder.size(), 200);
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6] = {};
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
            for (unsigned char& byte : random)
                byte = static_cast<unsigned char>(std::rand());
        std::string suffix;
        for (unsigned char byte : random)
            suffix += letters[byte % (sizeof letters - 1)];
        name = folder + "." + base + "." + suffix;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A new temporary file beside the target, open for writing, with the existing file's mode and
// owner; its name in `name`. On failure nothing is left.
int openTemporary(const Target& target, std::string& name)
{
    const int fd = createTemporary(target.file, name);
    if (fd < 0)
        fail(target.given, errno);
    if (target.exists) {
        // The owner first: a change of owner clears the set-user-ID bits that fchmod then restores.
        if (target.status.st_uid != geteuid() || target.status.st_gid != getegid()) {
            if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0 && errno == EPERM)
                (void)fchown(fd, uid_t(-1), target.status.st_gid);
        }
        if (fchmod(fd, target.status.st_mode & 07777) != 0 && errno != EPERM) {
            const int error = errno;
            close(fd);
            unlink(name.c_str());
            fail(target.given, error);
        }
    }
    return fd;
}

// Closes a temporary file once its bytes are on disk. On failure nothing is left.
void finishTemporary(int fd, const std::string& name, const Target& target)
{
    // A file system that cannot sync (EINVAL) keeps the bytes as well as it can.
    if (fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        close(fd);
        unlink(name.c_str());
        fail(target.given, error);
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(name.c_str());
        fail(target.given, error);
    }
}

// Writes `contents` into a new temporary file beside the target, synced and closed, with the
// existing file's mode and owner; returns its name. On failure nothing is left.
std::string writeTemporary(const Target& target, std::string_view contents)
{
    std::string name;
    const int fd = openTemporary(target, name);
    if (const int error = writeAll(fd, contents)) {
        close(fd);
        unlink(name.c_str());
        fail(target.given, error);
    }
    finishTemporary(fd, name, target);
    return name;
}

// Makes a rename in `file`'s folder last (best effort: a folder that cannot be synced has the
// file all the same).
void syncFolderOf(const std::string& file)
{
    const std::string folder = folderOf(file);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool sameTarget(const Target& first, const Target& second)
{
    if (first.exists && second.exists)
        return first.status.st_dev == second.status.st_dev && first.status.st_ino == second.status.st_ino;
    return !first.exists && !second.exists && sameFile(first.file, second.file);
}

struct Pending {
    const std::string& path;
    std::string_view contents;
};

void commitAll(const std::vector<Pending>& files, std::string_view standardOutput = {})
{
    std::vector<Target> targets;
    for (const Pending& file : files)
        targets.push_back(locate(file.path));
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (sameTarget(targets[i], targets[j]))
                throw FileError("\"" + targets[j].given + "\" and \"" + targets[i].given +
                                    "\" are the same file",
                                "the same file is named twice");
    std::vector<std::string> temporaries(targets.size());
    const auto removeTemporaries = [&] {
        for (std::string& name : temporaries)
            if (!name.empty())
                unlink(name.c_str());
    };
    try {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (!targets[i].inPlace)
                temporaries[i] = writeTemporary(targets[i], files[i].contents);
        // A device or pipe cannot take its bytes back: it is written once every regular file is
        // ready, so that its failure still leaves them all as they were.
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].inPlace)
                writeInPlace(targets[i], files[i].contents);
        if (const int error = writeAll(STDOUT_FILENO, standardOutput))
            throw FileError(std::string("standard output cannot be written: ") + std::strerror(error),
                            std::strerror(error));
        // Each rename is atomic, several together are not. With every temporary written and
        // synced in its target's folder a rename hardly fails; if one does, the files renamed
        // before it stay replaced (each whole), the rest stay as they were, no temporary
        // remains, and the error names the file that failed.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i].inPlace)
                continue;
            if (std::rename(temporaries[i].c_str(), targets[i].file.c_str()) != 0)
                fail(targets[i].given, errno);
            temporaries[i].clear();
            syncFolderOf(targets[i].file);
        }
    } catch (...) {
        removeTemporaries();
        throw;
    }
}

} // namespace

void writeFileAtomically(const std::string& path, std::string_view contents)
{
    commitAll({Pending{path, contents}});
}

void FileTransaction::add(std::string path, std::string contents)
{
    m_files.emplace_back(std::move(path), std::move(contents));
}

void FileTransaction::addStandardOutput(std::string contents)
{
    m_standardOutput += contents;
}

void FileTransaction::commit()
{
    const std::vector<std::pair<std::string, std::string>> files = std::move(m_files);
    const std::string standardOutput = std::move(m_standardOutput);
    m_files.clear();
    m_standardOutput.clear();
    std::vector<Pending> pending;
    for (const auto& [path, contents] : files)
        pending.push_back(Pending{path, contents});
    commitAll(pending, standardOutput);
}

struct StreamedFile::State {
    Target target;
    int fd = -1;
    std::string temporary; // empty for a file written in place
    bool committed = false;
};

StreamedFile::StreamedFile(const std::string& path) : m_state(std::make_unique<State>())
{
    m_state->target = locate(path);
    const Target& target = m_state->target;
    if (!target.inPlace) {
        m_state->fd = openTemporary(target, m_state->temporary);
        return;
    }
    m_state->fd = openInPlace(target);
}

StreamedFile::~StreamedFile()
{
    if (!m_state || m_state->committed)
        return;
    if (m_state->fd >= 0)
        close(m_state->fd);
    if (!m_state->temporary.empty())
        unlink(m_state->temporary.c_str());
}

bool StreamedFile::inPlace() const
{
    return m_state->target.inPlace;
}

void StreamedFile::write(std::string_view bytes)
{
    if (m_state->committed || m_state->fd < 0)
        throw FileError("cannot write \"" + m_state->target.given + "\": already closed", "already closed");
    if (const int error = writeAll(m_state->fd, bytes))
        fail(m_state->target.given, error);
}

void StreamedFile::commit()
{
    State& state = *m_state;
    if (state.committed || state.fd < 0)
        throw FileError("cannot write \"" + state.target.given + "\": already closed", "already closed");
    const int fd = state.fd;
    state.fd = -1;
    if (state.target.inPlace) {
        state.committed = true;
        if (close(fd) != 0)
            fail(state.target.given, errno);
        return;
    }
    finishTemporary(fd, state.temporary, state.target);
    if (std::rename(state.temporary.c_str(), state.target.file.c_str()) != 0) {
        const int error = errno;
        unlink(state.temporary.c_str());
        state.temporary.clear();
        fail(state.target.given, error);
    }
    state.committed = true;
    syncFolderOf(state.target.file);
}

bool writtenInPlace(const std::string& path)
{
    return locate(path).inPlace;
}

bool sameFile(const std::string& first, const std::string& second)
{
    int error = 0;
    const std::string a = followLinks(first, error);
    const std::string b = followLinks(second, error);
    struct stat statusA {};
    struct stat statusB {};
    const bool existsA = stat(a.c_str(), &statusA) == 0;
    const bool existsB = stat(b.c_str(), &statusB) == 0;
    if (existsA || existsB)
        return existsA && existsB && statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
    const std::string folderA = folderOf(a);
    const std::string folderB = folderOf(b);
    if (a.substr(folderA.size()) != b.substr(folderB.size()))
        return false;
    if (stat(folderA.empty() ? "." : folderA.c_str(), &statusA) != 0 ||
        stat(folderB.empty() ? "." : folderB.c_str(), &statusB) != 0)
        return folderA == folderB;
    return statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void ignoreBrokenPipeSignal()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace quarnel
