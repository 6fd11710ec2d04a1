// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's part of the largest sweeps: the sweep with everything the window needs,
// and GetGrid and the curve data on their own; and the stages of the sweep measured against
// Python, with the time per row of each: the design (the boxes read and every point
// computed), the text (the grid's texts, GetGrid and the curves), the file's bytes and their
// writing (atomically, synced).
#include "largest_sweep.h"

#include "common/atomic_file.h"
#include "common/numbers.h"
#include "results/curve_data.h"
#include "results/result_table.h"
#include "results/results_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace quarnel;

namespace {

void steadySweepComplete(benchmark::State& state)
{
    for (auto _ : state) {
        SweepResult result = steadySweep(benchsweeps::largestSteady());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(steadySweepComplete)->Unit(benchmark::kMillisecond);

void transientSweepComplete(benchmark::State& state)
{
    for (auto _ : state) {
        SweepResult result = transientSweep(WaterTableShape::Elliptic, benchsweeps::largestTransient());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(transientSweepComplete)->Unit(benchmark::kMillisecond);

void mostCurvesSweepComplete(benchmark::State& state)
{
    for (auto _ : state) {
        SweepResult result = steadySweep(benchsweeps::mostCurves());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(mostCurvesSweepComplete)->Unit(benchmark::kMillisecond);

// The grid texts as the sweep writes them, before GetGrid: rebuilt from the points.
GridTexts writtenGrid(const SweepResult& result)
{
    GridTexts grid = result.grid;
    // Point i belongs to grid row i + 1, so point 0 overwrites row 1 and row 0 keeps its text.
    for (std::size_t i = 0; i < result.points.size(); ++i)
        grid.at(int(i) + 1, 2) = NumberText(result.points[i].spacing);
    return grid;
}

void getGrid(benchmark::State& state)
{
    const GridTexts written = writtenGrid(steadySweep(benchsweeps::largestSteady()));
    for (auto _ : state) {
        state.PauseTiming();
        GridTexts grid = written;
        state.ResumeTiming();
        ResultTable table = GetGrid(grid);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(getGrid)->Unit(benchmark::kMillisecond);

void curves(benchmark::State& state)
{
    const SweepResult result = steadySweep(benchsweeps::largestSteady());
    for (auto _ : state) {
        CurveData data = curveData(result.table, result.numX, result.numY);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(curves)->Unit(benchmark::kMillisecond);

void resultsFile(benchmark::State& state)
{
    const SweepResult result = steadySweep(benchsweeps::largestSteady());
    for (auto _ : state) {
        std::string bytes = resultsFileBytes(" Select a Soil Series", result.grid);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(resultsFile)->Unit(benchmark::kMillisecond);

// The time per row, as benchmark shows an inverted rate: seconds per row, with its prefix.
void perRow(benchmark::State& state, std::size_t rows)
{
    state.counters["per_row"] = benchmark::Counter(
        double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

SweepPoints points(bool steady)
{
    return steady ? steadySweepPoints(benchsweeps::pythonSteady())
                  : transientSweepPoints(WaterTableShape::Elliptic, benchsweeps::pythonTransient());
}

void stageDesign(benchmark::State& state, bool steady)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        SweepPoints computed = points(steady);
        rows = computed.points.size();
        benchmark::DoNotOptimize(computed);
    }
    perRow(state, rows);
}
BENCHMARK_CAPTURE(stageDesign, steady, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stageDesign, transient, false)->UseRealTime()->Unit(benchmark::kMillisecond);

void stageText(benchmark::State& state, bool steady)
{
    const SweepPoints computed = points(steady);
    for (auto _ : state) {
        state.PauseTiming();
        SweepPoints copy = computed;
        state.ResumeTiming();
        SweepResult result = sweepResult(std::move(copy));
        benchmark::DoNotOptimize(result);
    }
    perRow(state, computed.points.size());
}
BENCHMARK_CAPTURE(stageText, steady, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stageText, transient, false)->UseRealTime()->Unit(benchmark::kMillisecond);

void stageFileBytes(benchmark::State& state)
{
    const SweepResult result = sweepResult(points(true));
    for (auto _ : state) {
        std::string bytes = resultsFileBytes(" Select a Soil Series", result.grid);
        benchmark::DoNotOptimize(bytes);
    }
    perRow(state, result.points.size());
}
BENCHMARK(stageFileBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

void stageFileWrite(benchmark::State& state)
{
    const SweepResult result = sweepResult(points(true));
    const std::string bytes = resultsFileBytes(" Select a Soil Series", result.grid);
    const char* base = std::getenv("TMPDIR");
    const std::string file = std::string(base && *base ? base : "/tmp") + "/quarnel-bench-sweep-" +
                             std::to_string(getpid()) + ".csv";
    for (auto _ : state)
        writeFileAtomically(file, bytes);
    std::filesystem::remove(file);
    perRow(state, result.points.size());
}
BENCHMARK(stageFileWrite)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
