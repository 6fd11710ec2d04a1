// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli batch on a million rows (34 MB), to a file and as JSON, and on the largest
// table it takes (256 MiB, about 7.6 million rows): the rows it computes a second and the
// most memory it held (the peak resident set the system measured; the goal for 256 MiB is
// under 1 GB).
#include "farm_table.h"
#include "process_runs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void batchRun(benchmark::State& state, long rows, long long maxBytes, bool json)
{
    const std::string folder = benchprocess::temporaryFolder("quarnel-bench-batch");
    const std::string table = folder + "/farm.csv";
    if (folder.empty() || !benchbatch::writeFarmTable(table, rows, maxBytes)) {
        state.SkipWithError("the table cannot be written");
        return;
    }
    long written = 0;
    {
        std::ifstream in(table, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            ++written;
    }
    std::vector<std::string> args{"batch", table, "-o", folder + "/designs.out"};
    if (json)
        args.push_back("--json");
    std::vector<double> seconds;
    long peak = 0;
    for (auto _ : state) {
        const benchprocess::Run run = benchprocess::run(QUARNEL_CLI, args);
        if (!run.succeeded) {
            state.SkipWithError("quarnel-cli failed");
            break;
        }
        seconds.push_back(run.seconds);
        peak = std::max(peak, run.peakKiB);
        state.SetIterationTime(run.seconds);
    }
    std::filesystem::remove_all(folder);
    const double median = benchprocess::median(seconds);
    state.counters["rows"] = double(written - 1);
    state.counters["rows_per_s"] = median > 0 ? double(written - 1) / median : 0;
    state.counters["peak_MiB"] = double(peak) / 1024;
}

void millionRows(benchmark::State& state)
{
    batchRun(state, 1000000, -1, false);
}
BENCHMARK(millionRows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void millionRowsJson(benchmark::State& state)
{
    batchRun(state, 1000000, -1, true);
}
BENCHMARK(millionRowsJson)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void largestTable(benchmark::State& state)
{
    batchRun(state, 100000000, 256LL << 20, false);
}
BENCHMARK(largestTable)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
