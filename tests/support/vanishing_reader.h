// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A FIFO's only reader that goes away while a writer is at it, without a race: the reader
// holds the FIFO open from the start with its buffer full, so that a writer's open succeeds at
// once and its write waits; once the writing process has the FIFO open the reader closes it,
// and the write fails (EPIPE, or the signal SIGPIPE where it is not ignored).
#pragma once

#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class VanishingReader {
  public:
    // `path` names a FIFO.
    // Not inherited: a process started meanwhile would hold a reader of its own.
    explicit VanishingReader(const std::string& path)
        : m_fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status {};
        if (m_fd < 0 || fstat(m_fd, &status) != 0)
            return;
        m_device = status.st_dev;
        m_inode = status.st_ino;
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            return;
        const std::string block(4096, 'f');
        while (write(writer, block.data(), block.size()) > 0) {
        }
        close(writer);
        m_full = true;
    }
    ~VanishingReader() { leave(); }
    VanishingReader(const VanishingReader&) = delete;
    VanishingReader& operator=(const VanishingReader&) = delete;

    // The FIFO is held open and full.
    bool ready() const { return m_fd >= 0 && m_full; }

    // In a process forked from this one: closes its copy of the reader, which would keep the
    // FIFO read after this one leaves.
    void closeCopy() { leave(); }

    // Waits until process `pid` has the FIFO open for writing, then goes away; false when it did not open
    // it within the time (the reader goes all the same).
    bool leaveOnceOpenedBy(pid_t pid, std::chrono::milliseconds patience = std::chrono::seconds(60))
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        bool opened = false;
        while (!(opened = holds(pid)) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        leave();
        return opened;
    }

  private:
    // True when one of the process's descriptors is the FIFO opened for writing.
    bool holds(pid_t pid) const
    {
        const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
        DIR* fds = opendir(folder.c_str());
        if (!fds)
            return false;
        bool found = false;
        while (const dirent* entry = readdir(fds)) {
            struct stat status {};
            if (entry->d_name[0] == '.' || stat((folder + "/" + entry->d_name).c_str(), &status) != 0 ||
                status.st_dev != m_device || status.st_ino != m_inode)
                continue;
            std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name);
            std::string word;
            while (info >> word)
                if (word == "flags:") {
                    unsigned flags = 0;
                    info >> std::oct >> flags;
                    found = found || (flags & O_ACCMODE) != O_RDONLY;
                    break;
                }
        }
        closedir(fds);
        return found;
    }
    void leave()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_full = false;
};

} // namespace testsupport
