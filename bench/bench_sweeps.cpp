// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's part of the largest sweeps: the sweep with everything the window needs,
// and GetGrid and the curve data on their own.
#include "largest_sweep.h"

#include "common/numbers.h"
#include "results/curve_data.h"
#include "results/result_table.h"
#include "results/results_file.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
