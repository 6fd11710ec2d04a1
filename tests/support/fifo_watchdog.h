// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For tests of readers that must refuse a FIFO at once: one that opens it as a file instead
// waits for a writer that never comes. After a while the watchdog comes as that writer and
// goes at once, so that the reader sees the end of the file and the test fails, not hangs.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace testsupport {

class FifoWatchdog {
  public:
    explicit FifoWatchdog(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(10))
        : m_path(std::move(path)), m_thread([this, patience] { watch(patience); })
    {
    }
    ~FifoWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // True once a reader had waited on the FIFO for the whole patience and was let go. A
    // reader that is only slow to come never holds the FIFO open, so it does not count.
    bool fired() const { return m_fired; }

  private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stopped; }))
            return;
        // A writer's open without waiting succeeds only while a reader has the FIFO open (or
        // waits in its open): until then, try again.
        while (!m_stopped) {
            const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_fired = true;
                close(fd);
                return;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopped; });
        }
    }

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<bool> m_fired = false;
    std::thread m_thread;
};

} // namespace testsupport
