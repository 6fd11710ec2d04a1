// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Independent work over a range in chunks on several threads, joined before it returns;
// the earliest failing chunk's exception is rethrown, so a failure reads as in one pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace quarnel {

// How many chunks inChunks uses for `count` items: one per core (16 at most), each of
// minimumChunk items or more, and never fewer than one.
inline std::size_t chunkCount(std::size_t count, std::size_t minimumChunk)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / std::max<std::size_t>(minimumChunk, 1), 1,
                                   std::min<std::size_t>(cores, 16));
}

// work(chunk, first, last) handles [first, last) of [0, count); chunks count from 0 in
// order, chunk 0 on the calling thread.
template <typename Work> void inChunks(std::size_t count, std::size_t chunks, Work&& work)
{
    if (chunks <= 1) {
        work(std::size_t(0), std::size_t(0), count);
        return;
    }
    std::vector<std::exception_ptr> failures(chunks);
    {
        const auto run = [&](std::size_t chunk) {
            try {
                work(chunk, count * chunk / chunks, count * (chunk + 1) / chunks);
            } catch (...) {
                failures[chunk] = std::current_exception();
            }
        };
        std::vector<std::jthread> threads;
        threads.reserve(chunks - 1);
        for (std::size_t chunk = 1; chunk < chunks; ++chunk) {
            try {
                threads.emplace_back(run, chunk);
            } catch (const std::system_error&) {
                // No thread to be had: this one does the chunk after its own.
                run(chunk);
            }
        }
        run(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace quarnel
