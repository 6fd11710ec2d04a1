// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's part of the largest sweeps: filling the grid model, building the chart,
// drawing it, and the whole path from the sweep to the drawn window.
#include "largest_sweep.h"

#include "results/design_session.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"
#include "ui/sweep_chart_view.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace quarnel;

namespace {

// The sweep as the steady tab computes it.
std::shared_ptr<const SweepRecord> sweep(DesignSession& session, const SteadyRangeBoxes& boxes)
{
    return session.sweepSteady(boxes);
}

void gridModelFill(benchmark::State& state)
{
    DesignSession session;
    ResultsWindow window(session);
    window.showSweep(sweep(session, benchsweeps::largestSteady()));
    const GridTexts grid = sweep(session, benchsweeps::largestSteady())->result.grid;
    for (auto _ : state) {
        state.PauseTiming();
        GridTexts copy = grid;
        state.ResumeTiming();
        window.findChild<ResultGrid*>(QStringLiteral("grdOutput"))
            ->gridModel()
            ->replaceRowsFrom(1, std::move(copy));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(gridModelFill)->Unit(benchmark::kMillisecond);

// PlotCurves alone: the curves, the legend and the axes handed to the chart.
void chartBuild(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    DesignSession session;
    ResultsWindow window(session);
    const auto record = sweep(session, boxes);
    window.showSweep(record);
    QCoreApplication::processEvents();
    for (auto _ : state)
        window.PlotCurves(record->result.curves);
    QCoreApplication::processEvents();
}
BENCHMARK_CAPTURE(chartBuild, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartBuild, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// PlotCurves and the window's layout and painting that follow it.
void chartBuildAndPaint(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    DesignSession session;
    ResultsWindow window(session);
    const auto record = sweep(session, boxes);
    window.showSweep(record);
    for (auto _ : state) {
        window.PlotCurves(record->result.curves);
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(chartBuildAndPaint, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartBuildAndPaint, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// The drawn chart grabbed again, as the bitmap export does.
void chartGrab(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    DesignSession session;
    ResultsWindow window(session);
    window.showSweep(sweep(session, boxes));
    QCoreApplication::processEvents();
    auto* chart = window.findChild<SweepChartView*>(QStringLiteral("Chart1"));
    for (auto _ : state) {
        QPixmap picture = chart->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK_CAPTURE(chartGrab, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartGrab, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// The sweep, the window filled and shown, and the whole window drawn once.
void clickToDrawn(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    DesignSession session;
    ResultsWindow window(session);
    for (auto _ : state) {
        window.showSweep(sweep(session, boxes));
        QCoreApplication::processEvents();
        QPixmap picture = window.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK_CAPTURE(clickToDrawn, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(clickToDrawn, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
