// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's part of a library of 100,000 soils: the My Soils page reading its file and
// listing every soil, as the main window does before it shows itself.
#include "large_library.h"

#include "soils/catalogue.h"
#include "ui/my_soils_page.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace quarnel;
using namespace benchsoils;

namespace {

void pageLoad(benchmark::State& state)
{
    SoilCatalogue catalogue;
    LoadSoilData(catalogue);
    const std::string path = libraryFile();
    for (auto _ : state) {
        MySoilsPage page(catalogue, QString::fromStdString(path));
        if (!page.load().isEmpty() || page.list()->topLevelItemCount() != LibrarySoils)
            state.SkipWithError("the library was not listed");
    }
    removeLibraryFile(path);
}
BENCHMARK(pageLoad)->Unit(benchmark::kMillisecond);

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
