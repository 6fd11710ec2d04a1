// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding a document ignoring case, where it is slowest: thirty levels of folders x beside
// links X to them, asked for a page that is not there and for one in the wrong case; and
// the bundled kind of lookup, one folder and one file in the wrong case.
#include "common/document_path.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

constexpr int Levels = 30;

struct CaseVariantTree {
    fs::path root;
    std::string asked; // the 30 levels spelled X, ending in a slash

    CaseVariantTree()
    {
        std::string pattern = (fs::temp_directory_path() / "quarnel-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::path folder = root;
        for (int level = 0; level < Levels; ++level) {
            fs::create_directory(folder / "x");
            fs::create_directory_symlink("x", folder / "X");
            folder /= "x";
            asked += "X/";
        }
        std::ofstream(folder / "PAGE.HTM") << "page";
        fs::create_directories(root / "Soil Series");
        std::ofstream(root / "Soil Series" / "DRUMMER.html") << "page";
    }
    ~CaseVariantTree() { fs::remove_all(root); }
};

const CaseVariantTree& tree()
{
    static const CaseVariantTree made;
    return made;
}

void lookup(benchmark::State& state, const std::string& relative, bool expectFound)
{
    const std::string path = (tree().root / relative).string();
    for (auto _ : state) {
        const std::string found = findFileIgnoringCase(path);
        if (found.empty() == expectFound)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(found);
    }
}

void caseVariantTreeMissingPage(benchmark::State& state)
{
    lookup(state, tree().asked + "missing.htm", false);
}
BENCHMARK(caseVariantTreeMissingPage)->Unit(benchmark::kMicrosecond);

void caseVariantTreePageInAnotherCase(benchmark::State& state)
{
    lookup(state, tree().asked + "page.htm", true);
}
BENCHMARK(caseVariantTreePageInAnotherCase)->Unit(benchmark::kMicrosecond);

void seriesDescriptionInAnotherCase(benchmark::State& state)
{
    lookup(state, "soil series/Drummer.html", true);
}
BENCHMARK(seriesDescriptionInAnotherCase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
