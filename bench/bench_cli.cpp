// quarnel-cli as a script runs it: a single design against the largest sweep, whole
// processes from start to exit, so the start-up cost shows beside the work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Runs quarnel-cli with `args`, its output to /dev/null; false if it did not succeed.
bool runCli(std::vector<std::string> args)
{
    args.insert(args.begin(), QUARNEL_CLI);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUARNEL_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void singleDesign(benchmark::State& state)
{
    for (auto _ : state)
        if (!runCli({"steady", "--dc", "0.375"}))
            state.SkipWithError("quarnel-cli failed");
}
BENCHMARK(singleDesign)->Unit(benchmark::kMillisecond);

// Coefficients 0.01 to 10 by 0.01 over 32 drain depths: 32,000 results.
void largestSweep(benchmark::State& state)
{
    for (auto _ : state)
        if (!runCli(
                {"sweep", "steady", "--imp-depth", "9.25", "--from", "0.01", "--to", "10", "--step", "0.01"}))
            state.SkipWithError("quarnel-cli failed");
}
BENCHMARK(largestSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
