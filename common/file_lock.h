// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An advisory lock that programs sharing a file take around reading and changing it: flock()
// on a lock file of its own beside the file (FILE.lock), not on the file itself.
//
// Why a separate file: a change replaces the file by renaming a new one over it (see
// atomic_file.h), so a lock on the file itself would stay with the old file and the next
// program would lock the new one. The lock file is never replaced or removed, so every
// program locks the same one. Why flock() and not fcntl() locks: fcntl() locks belong to the
// process (two holders in one process never exclude each other, and closing any descriptor of
// the file drops them all), while flock() locks belong to the open file, so two libraries in
// one process, or two threads, exclude each other as two processes do. On NFS, Linux emulates
// flock() with fcntl() locks, which the server then holds between machines.
#pragma once

#include <chrono>
#include <string>

namespace quarnel {

class FileLock {
  public:
    enum class Mode {
        Shared,   // for reading: any number at once, none while a change is made
        Exclusive // for a change: one at a time, no reader meanwhile
    };

    // Locks `lockPath`, waiting up to `wait` while another program holds it. An exclusive lock
    // creates the lock file (mode 0666 less the umask) when there is none. A shared lock never
    // makes one: with none there (or one that cannot be opened) nothing is locked, as a reader
    // needs no lock to see a whole file, only to keep out of a change made meanwhile. On a file
    // system that has no locks nothing is locked either. Throws FileError naming the lock file
    // when an exclusive lock's file cannot be made or opened, and when the wait runs out.
    FileLock(const std::string& lockPath, Mode mode, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when nothing was locked: a shared lock without a lock file, or no locks at all.
    bool held() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

// The lock file of `path`: "PATH.lock".
std::string lockFileOf(const std::string& path);

} // namespace quarnel
