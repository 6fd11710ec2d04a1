// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing files so that none is ever half-written: a temporary file in the target's folder,
// renamed over the target only once everything is on disk; devices and pipes written in place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarnel {

// A file that cannot be written: what() names the file and the reason, reason() is the
// reason alone (the system's words), for a message that names the file its own way.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& message, std::string reason)
        : std::runtime_error(message), m_reason(std::move(reason))
    {
    }
    const std::string& reason() const { return m_reason; }

  private:
    std::string m_reason;
};

// Replaces (or creates) `path` with `contents`; on failure the old file is intact, no
// temporary file is left, and FileError names the file and the system's reason.
// - `path` is used byte for byte, whatever its encoding.
// - A symbolic link, or a chain of them, is followed: the file it finally names is replaced
//   (or, for a dangling link, created) and the link stays a link.
// - An existing target that is not a regular file (a device, a pipe, a terminal) is written
//   to in place, as a shell's redirection does, and never replaced; a pipe without a reader
//   waits for one.
// - A replaced file keeps its mode, and its owner and group where the process may set them;
//   a file that may not be written (no write permission) is not replaced.
void writeFileAtomically(const std::string& path, std::string_view contents);

// Several files written as one: every temporary file is written and synced first, devices
// and pipes are written next, and the targets are replaced only when all of that succeeded.
// A failed write changes no regular file and leaves no temporary file.
class FileTransaction {
  public:
    void add(std::string path, std::string contents);
    // Standard output as one more of the files: written with the devices and pipes, after
    // the last pipe and before any file is replaced, so that an output that takes nothing (a
    // reader that went away, a full disk) leaves the files as they were. Its failure is a
    // FileError "standard output cannot be written: reason".
    void addStandardOutput(std::string contents);
    // Writes the files added so far as writeFileAtomically does, as one; two names of the
    // same file are refused. Afterwards the transaction is empty, whether or not it threw.
    void commit();
    bool empty() const { return m_files.empty() && m_standardOutput.empty(); }

  private:
    std::vector<std::pair<std::string, std::string>> m_files;
    std::string m_standardOutput;
};

// A file written as it is made, for output too large to hold whole, put in place only once it
// is complete: the bytes go as they come to a temporary file beside the target, and commit()
// replaces the target with it as writeFileAtomically would. Destroyed without commit(), the
// writer leaves the target as it was and no temporary file. A target that is not a regular
// file (a device, a pipe, a terminal) is written in place, as writeFileAtomically writes it,
// and takes the bytes as they come: inPlace() says so, for a caller that must write nothing
// it may have to take back. FileError names the file and the system's reason.
class StreamedFile {
  public:
    explicit StreamedFile(const std::string& path);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    bool inPlace() const;
    void write(std::string_view bytes);
    void commit();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Whether a file written to `path` is written in place (a device, a pipe, a terminal) rather
// than replaced. Throws FileError where the name can lead to no file to write.
bool writtenInPlace(const std::string& path);

// True when the two names lead to the same file: after links, and for "./x" and "x"; for
// files that do not exist yet, the same name in the same folder.
bool sameFile(const std::string& first, const std::string& second);

// A write past the file-size limit (ulimit -f) then fails with its error (EFBIG) instead of
// the signal ending the program. Call once at the start of a program.
void ignoreFileSizeSignal();

// A write to a pipe whose reader went away then fails with its error (EPIPE) instead of the
// signal ending the program, which would leave a transaction's temporary files behind and
// say nothing. Call once at the start of a program.
void ignoreBrokenPipeSignal();

} // namespace quarnel
