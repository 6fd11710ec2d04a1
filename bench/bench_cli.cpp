// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli as a script runs it: a single design against the largest sweep and against a
// batch of 10,000 designs, whole processes from start to exit, so the start-up cost shows
// beside the work; a single design against /bin/true, the start of the smallest program,
// run side by side; and a batch over the user's own soils.
#include "farm_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Runs `program` with `args` and the environment `environment` (this process's when null),
// its output to /dev/null; false if it did not succeed.
bool runProcess(const char* program, std::vector<std::string> args, char** environment = nullptr)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program, &actions, nullptr, argv.data(), environment ? environment : environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runCli(std::vector<std::string> args)
{
    return runProcess(QUARNEL_CLI, std::move(args));
}

// Seconds the process took from spawn to exit, or a negative number if it failed.
double timedRun(const char* program, std::vector<std::string> args)
{
    const auto start = std::chrono::steady_clock::now();
    const bool succeeded = runProcess(program, std::move(args));
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return succeeded ? taken.count() : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void singleDesign(benchmark::State& state)
{
    for (auto _ : state)
        if (!runCli({"steady", "--dc", "0.375"}))
            state.SkipWithError("quarnel-cli failed");
}
BENCHMARK(singleDesign)->Unit(benchmark::kMillisecond);

// Each iteration runs /bin/true and then one design, so both see the same machine; the
// time is the design's, the counters the medians of both and their ratio (the goal: 3 or less).
void singleDesignAgainstTrue(benchmark::State& state)
{
    std::vector<double> bare;
    std::vector<double> design;
    for (auto _ : state) {
        const double t = timedRun("/bin/true", {});
        const double d = timedRun(QUARNEL_CLI, {"steady", "--dc", "0.375"});
        if (t < 0 || d < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        bare.push_back(t);
        design.push_back(d);
        state.SetIterationTime(d);
    }
    const double bareMedian = median(bare);
    const double designMedian = median(design);
    state.counters["true_ms"] = bareMedian * 1e3;
    state.counters["design_ms"] = designMedian * 1e3;
    state.counters["ratio"] = designMedian / bareMedian;
}
BENCHMARK(singleDesignAgainstTrue)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

// Coefficients 0.01 to 10 by 0.01 over 32 drain depths: 32,000 results.
void largestSweep(benchmark::State& state)
{
    for (auto _ : state)
        if (!runCli(
                {"sweep", "steady", "--imp-depth", "9.25", "--from", "0.01", "--to", "10", "--step", "0.01"}))
            state.SkipWithError("quarnel-cli failed");
}
BENCHMARK(largestSweep)->Unit(benchmark::kMillisecond);

// A farm's worth of designs (farm_table.h) in a file of its own.
std::string batchFile(int rows)
{
    const std::string path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             std::string("/quarnel-bench-batch-") + std::to_string(getpid()) + ".csv";
    return benchbatch::writeFarmTable(path, rows) ? path : std::string();
}

// 10,000 designs in one batch call against one single-design process, run by turns so
// that both meet the same machine. batch_in_singles is the batch's median time in single
// processes; the goal is 10 at most.
void batchAgainstSingle(benchmark::State& state)
{
    const std::string file = batchFile(10000);
    if (file.empty()) {
        state.SkipWithError("the batch file cannot be written");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> single;
    std::vector<double> batch;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool singleDone = runCli({"steady", "--dc", "0.375"});
        const auto between = Clock::now();
        const bool batchDone = runCli({"batch", file});
        const auto end = Clock::now();
        if (!singleDone || !batchDone) {
            state.SkipWithError("quarnel-cli failed");
            break;
        }
        single.push_back(std::chrono::duration<double, std::milli>(between - start).count());
        batch.push_back(std::chrono::duration<double, std::milli>(end - between).count());
    }
    std::remove(file.c_str());
    state.counters["single_ms"] = median(single);
    state.counters["batch_ms"] = median(batch);
    state.counters["batch_in_singles"] = median(batch) / median(single);
}
BENCHMARK(batchAgainstSingle)->Unit(benchmark::kMillisecond)->Iterations(40);

// 2,000 rows over a user's library of 1,000 soils, each row on one of them: the library is
// read once for the call, not once a row.
void batchOverUserSoils(benchmark::State& state)
{
    const std::string folder = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                               std::string("/quarnel-bench-own-") + std::to_string(getpid());
    std::filesystem::create_directories(folder + "/Quarnel");
    {
        std::ofstream library(folder + "/Quarnel/my_soils.csv", std::ios::binary);
        library << "name,group,hydCon,drainPor,impDepth,note\r\n";
        for (int k = 0; k < 1000; ++k)
            library << "Field " << k << ",2B1," << 0.5 + k % 37 * 0.1 << ",0.05,6.5,west half\r\n";
    }
    const std::string file = folder + "/batch.csv";
    {
        std::ofstream batch(file, std::ios::binary);
        batch << "command,soil,dc,time\n";
        for (int k = 0; k < 2000; ++k)
            batch << (k % 2 ? "transient,Field " : "steady,Field ") << k % 1000
                  << (k % 2 ? ",,1\n" : ",0.375,\n");
    }
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("XDG_DATA_HOME="))
            variables.emplace_back(*variable);
    variables.push_back("XDG_DATA_HOME=" + folder);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    for (auto _ : state)
        if (!runProcess(QUARNEL_CLI, {"batch", file}, environment.data()))
            state.SkipWithError("quarnel-cli failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(batchOverUserSoils)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
