// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's soil library at 100,000 soils (about 4 MB): its text read, the library read
// from its file as the window starts, and one soil added to it (the file read again under
// its lock, the soil checked against every other, the file written whole).
#include "large_library.h"

#include "soils/catalogue.h"

#include <benchmark/benchmark.h>

using namespace quarnel;
using namespace benchsoils;

namespace {

const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

void readLibraryText(benchmark::State& state)
{
    const std::string& text = libraryText();
    for (auto _ : state) {
        std::vector<UserSoil> soils = readUserSoilsCsv(text, catalogue());
        benchmark::DoNotOptimize(soils);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["rows"] = LibrarySoils;
}
BENCHMARK(readLibraryText)->Unit(benchmark::kMillisecond);

void loadLibraryFile(benchmark::State& state)
{
    const std::string path = libraryFile();
    for (auto _ : state) {
        UserSoilLibrary library(path, catalogue());
        const LibraryOpening opening = library.load();
        if (!opening.message.empty() || library.soils().size() != std::size_t(LibrarySoils))
            state.SkipWithError("the library was not read");
    }
    removeLibraryFile(path);
}
BENCHMARK(loadLibraryFile)->Unit(benchmark::kMillisecond);

void addToLibrary(benchmark::State& state)
{
    const std::string path = libraryFile();
    UserSoilLibrary library(path, catalogue());
    library.load();
    int added = 0;
    for (auto _ : state)
        library.add({"Added " + std::to_string(added++), "", "1.5", "0.05", "6", ""});
    removeLibraryFile(path);
}
BENCHMARK(addToLibrary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
