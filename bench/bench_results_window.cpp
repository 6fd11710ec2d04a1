// The window's part of the largest sweeps: filling the grid model, building the chart,
// drawing it, and the whole path from the sweep to the drawn window.
#include "largest_sweep.h"

#include "ui/sweep_chart_view.h"
#include "ui/results_window.h"
#include "ui/result_grid.h"

#include <QApplication>
#include <QChartView>
#include <QPixmap>

#include <benchmark/benchmark.h>

using namespace quarnel;

namespace {

SweepResult sweep(const SteadyRangeBoxes& boxes)
{
    WorkingVariables w;
    return steadySweep(w, boxes);
}

void gridModelFill(benchmark::State& state)
{
    ResultsWindow window;
    window.showSweep(sweep(benchsweeps::largestSteady()));
    const GridTexts grid = sweep(benchsweeps::largestSteady()).grid;
    for (auto _ : state) {
        state.PauseTiming();
        GridTexts copy = grid;
        state.ResumeTiming();
        window.grdOutput->gridModel()->replaceRowsFrom(1, std::move(copy));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(gridModelFill)->Unit(benchmark::kMillisecond);

// PlotCurves alone: the curves, the legend and the axes handed to the chart.
void chartBuild(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    ResultsWindow window;
    const SweepResult result = sweep(boxes);
    window.showSweep(sweep(boxes));
    QCoreApplication::processEvents();
    for (auto _ : state)
        window.PlotCurves(result.curves);
    QCoreApplication::processEvents();
}
BENCHMARK_CAPTURE(chartBuild, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartBuild, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// PlotCurves and the window's layout and painting that follow it.
void chartBuildAndPaint(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    ResultsWindow window;
    const SweepResult result = sweep(boxes);
    window.showSweep(sweep(boxes));
    for (auto _ : state) {
        window.PlotCurves(result.curves);
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(chartBuildAndPaint, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartBuildAndPaint, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// The drawn chart grabbed again, as the bitmap export does.
void chartGrab(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    ResultsWindow window;
    window.showSweep(sweep(boxes));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QPixmap picture = window.Chart1->grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK_CAPTURE(chartGrab, largest, benchsweeps::largestSteady())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartGrab, mostCurves, benchsweeps::mostCurves())->Unit(benchmark::kMillisecond);

// The sweep, the window filled and shown, and the whole window drawn once.
void clickToDrawn(benchmark::State& state, const SteadyRangeBoxes& boxes)
{
    ResultsWindow window;
    for (auto _ : state) {
        window.showSweep(sweep(boxes));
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
