// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The largest sweeps, 1,000 series values over 31 drain depths (31,000 designs), by
// quarnel-cli against the same sweep in plain Python (largest_sweep.py: the same equations
// with 32-bit floats where the program keeps Singles, standard library only), run by turns
// so that both meet the same machine. Each writes its results file; the two files must be
// the same to the byte. The time is quarnel-cli's; python_in_cli is the median Python time in
// median quarnel-cli times (the goal: 150 or more).
#include "process_runs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void againstPython(benchmark::State& state, const std::string& kind, std::vector<std::string> cliArgs)
{
    const std::string folder = benchprocess::temporaryFolder("quarnel-bench-python");
    if (folder.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string cliFile = folder + "/cli.csv";
    const std::string pythonFile = folder + "/python.csv";
    cliArgs.insert(cliArgs.end(), {"-o", cliFile});
    const std::vector<std::string> pythonArgs{QUARNEL_LARGEST_SWEEP_PY, kind, pythonFile};
    std::vector<double> cli;
    std::vector<double> python;
    for (auto _ : state) {
        const benchprocess::Run ours = benchprocess::run(QUARNEL_CLI, cliArgs);
        const benchprocess::Run theirs = benchprocess::run(QUARNEL_PYTHON3, pythonArgs);
        if (!ours.succeeded || !theirs.succeeded) {
            state.SkipWithError("a process failed");
            break;
        }
        if (cli.empty() && fileBytes(cliFile) != fileBytes(pythonFile)) {
            state.SkipWithError("the two results files differ");
            break;
        }
        cli.push_back(ours.seconds);
        python.push_back(theirs.seconds);
        state.SetIterationTime(ours.seconds);
    }
    std::filesystem::remove_all(folder);
    state.counters["cli_ms"] = benchprocess::median(cli) * 1e3;
    state.counters["python_ms"] = benchprocess::median(python) * 1e3;
    state.counters["python_in_cli"] = benchprocess::median(python) / benchprocess::median(cli);
}

void steadyAgainstPython(benchmark::State& state)
{
    againstPython(state, "steady",
                  {"sweep", "steady", "--imp-depth", "9", "--from", "0.01", "--to", "10", "--step", "0.01"});
}
BENCHMARK(steadyAgainstPython)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

void transientAgainstPython(benchmark::State& state)
{
    againstPython(
        state, "transient",
        {"sweep", "transient", "--imp-depth", "10", "--from", "0.01", "--to", "10", "--step", "0.01"});
}
BENCHMARK(transientAgainstPython)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
