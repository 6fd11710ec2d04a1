// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_content.h"

#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/input_table.h"
#include "drainage/inputs.h"
#include "results/report_notes.h"
#include "results/report_parts.h"

#include <algorithm>

namespace quarnel {

using namespace reportparts;

ReportContent sweepReport(const ReportSoil& soil, const SweepDesign& design, const SweepResult& sweep,
                          const ReportStamp& stamp)
{
    const std::vector<SweepPoint>& points = sweep.points;
    const GridTexts& grid = sweep.grid;
    const UnitSystem u = sweep.units;
    const bool metric = u == UnitSystem::Metric;
    const Quantity length = Quantity::Length;
    const Quantity dc = Quantity::DrainageCoefficient;
    ReportContent report = baseReport(soil, stamp, u);
    ReportSection inputs;
    inputs.heading = "Inputs";
    ReportSection method;
    method.heading = "Method";
    // The sweep was computed, so its radius boxes read.
    const DrainRadiusValue radius =
        design.kind == SweepKind::Steady
            ? readDrainRadius(design.steadyBoxes.radius, InputTab::Steady, u)
            : readDrainRadius(design.transientBoxes.radius, InputTab::Transient, u);
    const bool twoLayers = design.kind == SweepKind::Steady && design.steadyBoxes.twoLayers;
    if (design.kind == SweepKind::Steady) {
        const SteadyRangeBoxes& b = design.steadyBoxes;
        report.subtitle =
            "Steady-state designs: the drain spacing for a range of drainage coefficients and drain depths";
        inputs.rows = {
            {"Depth to the impermeable layer",
             boxValue(b.impDepth, input("txtImpDepth").caption.in(u), length, u, Written::Depth),
             sourceOf(soil, b.impDepth, &SoilBoxTexts::steadyImpDepth)},
            {"Depth to the steady-state water table",
             boxValue(b.midDepth, namedIn(input("txtMidDepth2"), u), length, u, Written::Depth),
             "below the surface"},
            {"Hydraulic conductivity K",
             boxValue(b.hydCon, input("txtHydCon").caption.in(u), Quantity::Conductivity, u,
                      Written::Significant),
             sourceOf(soil, b.hydCon, &SoilBoxTexts::steadyHydCon)},
            {"Drainage coefficients from", boxValue(b.from, input("txtDCLow").caption.us, dc, u), ""},
            {"Drainage coefficients to", boxValue(b.to, input("txtDCHigh").caption.us, dc, u), ""},
            {"Drainage coefficients in steps of", boxValue(b.step, input("txtDCInc").caption.us, dc, u), ""}};
        if (twoLayers) {
            inputs.rows[2].label = "Hydraulic conductivity above the drains Kt";
            inputs.rows.insert(inputs.rows.begin() + 3,
                               {"Hydraulic conductivity below the drains Kb",
                                boxValue(b.hydConBelow, namedIn(input("txtKBelow"), u),
                                         Quantity::Conductivity, u, Written::Significant),
                                "the two layers meet at each drain depth"});
        }
        method.paragraphs = steadyMethod(SteadyMode::Spacing, u, MethodProfile{twoLayers, radius});
    } else {
        const TransientRangeBoxes& b = design.transientBoxes;
        const Quantity time = Quantity::Time;
        report.subtitle = "Transient designs, " + shapeName(design.shape) +
                          " water table: the drain spacing for a range of drawdown times and drain depths";
        inputs.rows = {
            {"Depth to the impermeable layer",
             boxValue(b.impDepth, input("txtImpDepth").caption.in(u), length, u, Written::Depth),
             sourceOf(soil, b.impDepth, &SoilBoxTexts::transientImpDepth)},
            {"Initial depth to the mid-drain water table",
             boxValue(b.startDepth, input("txtDStart").caption.us, length, u, Written::Depth),
             "below the surface"},
            {"Final depth to the mid-drain water table",
             boxValue(b.endDepth, input("txtDEnd").caption.us, length, u, Written::Depth),
             "below the surface"},
            {"Hydraulic conductivity K",
             boxValue(b.hydCon, input("txtHydCon").caption.in(u), Quantity::Conductivity, u,
                      Written::Significant),
             sourceOf(soil, b.hydCon, &SoilBoxTexts::transientHydCon)},
            {"Drainable porosity f",
             boxValue(b.drainPor, input("txtTDrainPor").caption.us, Quantity::Porosity, u,
                      Written::Significant),
             sourceOf(soil, b.drainPor, &SoilBoxTexts::transientDrainPor)},
            {"Drawdown times from", boxValue(b.from, input("txtDCLow").caption.us, time, u), ""},
            {"Drawdown times to", boxValue(b.to, input("txtDCHigh").caption.us, time, u), ""},
            {"Drawdown times in steps of", boxValue(b.step, input("txtDCInc").caption.us, time, u), ""}};
        method.paragraphs = transientMethod(design.shape, true, u, MethodProfile{false, radius});
    }
    report.chartSeries = seriesTitle(design.kind, u);
    if (!points.empty()) {
        const auto [shallow, deep] =
            std::minmax_element(points.begin(), points.end(),
                                [](const SweepPoint& a, const SweepPoint& b) { return a.depth < b.depth; });
        inputs.rows.push_back({"Drain depths from", lengthText(shallow->depth, u), ""});
        inputs.rows.push_back({"Drain depths to", lengthText(deep->depth, u),
                               metric ? "in steps of 0.1 m" : "in steps of 0.25 ft"});
    }
    if (radius.choice != RadiusChoice::Standard)
        inputs.rows.push_back(
            {"Effective drain radius r", radiusText(radius.radius, u), radiusSource(radius, u)});
    const std::string& typedLayer =
        design.kind == SweepKind::Steady ? design.steadyBoxes.impDepth : design.transientBoxes.impDepth;
    const std::string layerNote = sweepLayerText(sweep, typedLayer);
    const bool moved = !layerNote.ends_with(", as typed.");
    inputs.rows.push_back({"Impermeable layer as the sweep used it", lengthText(sweep.impDepth, u),
                           moved ? (metric ? "moved to the last 0.1 m step of the drain depths"
                                           : "moved to the last quarter-foot step of the drain depths")
                                 : "as typed"});
    method.paragraphs.push_back(
        metric
            ? "Every value of the range is designed so for every drain depth. The table shows the spacings "
              "rounded up to the next tenth of a metre, as the results window does, and the tile length "
              "10,000 / L metres of drain per hectare for the spacing as shown."
            : "Every value of the range is designed so for every drain depth. The table shows the spacings "
              "rounded up to the next whole foot, as the results window does, and the tile length 43,560 / L "
              "feet of drain per acre for the spacing as shown.");
    report.sections.push_back(std::move(inputs));
    report.sections.push_back(std::move(method));
    // What the range could not design, so that a gap in the table or a curve is explained.
    const std::string leftOut = leftOutText(sweep.leftOut, sweep.total, 10);
    if (!leftOut.empty()) {
        ReportSection gaps;
        gaps.heading = "Points left out";
        for (std::size_t from = 0; from <= leftOut.size();) {
            const std::size_t to = std::min(leftOut.find('\n', from), leftOut.size());
            gaps.paragraphs.push_back(leftOut.substr(from, to - from));
            from = to + 1;
        }
        report.sections.push_back(std::move(gaps));
    }
    report.pictureAfter = report.sections.size();

    report.pictureHeading = "Spacing against drain depth";
    report.pictureCaption =
        "One curve per " +
        std::string(design.kind == SweepKind::Transient ? "drawdown time" : "drainage coefficient") +
        " of the range, computed with the impermeable layer at " + lengthText(sweep.impDepth, u) +
        (moved ? " (typed " + lengthText(toUs(length, u, ReadNumber(typedLayer)), u) + ")." : ".");
    report.chart = sweep.curves;

    report.tableHeading = "Designs of the range";
    if (grid.rows() > 0) {
        for (int c = 0; c < grid.columns; ++c)
            report.table.headings.push_back(grid.at(0, c));
        report.table.headings.push_back(metric ? "Tile(m/ha)" : "Tile(ft/acre)");
    }
    std::vector<RangeDesign> designs;
    for (int r = 1; r < grid.rows(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < grid.columns; ++c)
            row.push_back(grid.at(r, c));
        const std::size_t point = std::size_t(r) - 1;
        // The spacing the grid shows (its third column); a design without one stays blank.
        const double shown =
            point < points.size() && points[point].spacing > 0.0f ? ReadNumber(grid.at(r, 2)) : 0.0;
        row.push_back(shown > 0 ? tileLengthText(shown, u) : std::string());
        if (point < points.size())
            designs.push_back({shown, shownValue(points[point].depth, length, u)});
        report.table.rows.push_back(std::move(row));
    }
    const std::string& impDepth =
        design.kind == SweepKind::Steady ? design.steadyBoxes.impDepth : design.transientBoxes.impDepth;
    // The layer as typed, in the sweep's units.
    double layer = 0;
    try {
        layer = readBox(impDepth, input("txtImpDepth").caption.in(u));
    } catch (const CalculationError&) {
        layer = 0;
    }
    DesignBasis basis{design.kind == SweepKind::Transient, design.shape, toUs(length, u, layer), u};
    basis.twoLayers = twoLayers;
    basis.radius = radius;
    addBasis(report, basis, rangeWarnings(designs, layer, u));
    return report;
}

} // namespace quarnel
