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
#include <cctype>

namespace quarnel {

using namespace reportparts;

namespace {

// "0.25 to 0.75 in/day", or one value alone.
std::string spanText(const std::string& low, const std::string& high, std::string_view unit)
{
    // The ends are compared as texts, so two values that are written alike count as one: "60" and
    // "60" with "ft" give a single 60, not "60 to 60".
    return withUnit(low == high ? low : low + " to " + high, unit);
}

// The designs as two matrices, a row per drain depth and a column per series value: the
// spacings as the grid shows them, and the tile length of each. A column whose every point
// was left out draws no curve and has no column. Fills `designs` for the warnings, and the
// summary's spans.
void addMatrices(ReportContent& report, SweepKind kind, const SweepResult& sweep,
                 std::vector<RangeDesign>& designs)
{
    const UnitSystem u = sweep.units;
    const bool metric = u == UnitSystem::Metric;
    // A count below zero becomes 0 here, since casting -1 to size_t would ask the vectors below
    // for a huge size.
    const std::size_t numX = sweep.numX > 0 ? std::size_t(sweep.numX) : 0;
    const std::size_t numY = sweep.numY > 0 ? std::size_t(sweep.numY) : 0;
    const std::string length = unitOf(Quantity::Length, u);
    std::vector<std::string> values(numY);
    std::vector<float> depths(numX, 0.0f);
    // Both tables start filled with NoValue, so a point the sweep left out needs no handling of
    // its own: its cell is just not overwritten.
    std::vector<std::vector<std::string>> spacings(numX, std::vector<std::string>(numY, NoValue));
    std::vector<std::vector<std::string>> tiles = spacings;
    // The spans of the summary: the shown spacings, the series values, the drain depths.
    double fewest = 0, most = 0;
    std::string narrowest, widest;
    float lowValue = 0, highValue = 0;
    // Point i stands in grid row i + 1, because row 0 holds no point. The second condition ends
    // the loop if the grid has fewer rows than there are points.
    for (std::size_t i = 0; i < sweep.points.size() && int(i) + 1 < sweep.grid.rows(); ++i) {
        const SweepPoint& point = sweep.points[i];
        // When points were left out, an index into `points` no longer tells the position in the
        // full range, so `places` gives it. Without `places` the two are the same.
        const std::size_t place = sweep.places.empty() ? i : std::size_t(sweep.places[i]);
        // Depths run fastest: with 5 depths, place 12 is series value 12 / 5 = 2 and depth 12 % 5
        // = 2, both counted from 0. With no depths k becomes numY, which avoids dividing by zero
        // and makes the check below skip the point.
        const std::size_t k = numX ? place / numX : numY;
        const std::size_t j = numX ? place % numX : 0;
        // Must come before the writes that follow, which index the arrays by k without a further
        // check.
        if (k >= numY)
            continue;
        values[k] = number(point.value);
        depths[j] = point.depth;
        const std::string cell = shown(sweep.grid.at(int(i) + 1, 2));
        // The spacing the grid shows; a design without one stays blank.
        const double spacing = point.spacing > 0.0f ? ReadNumber(cell) : 0.0;
        // An empty cell would otherwise replace the NoValue mark, and the gap in the table would
        // lose its sign.
        if (!cell.empty())
            spacings[j][k] = cell;
        if (spacing > 0) {
            // Worked out from the spacing as shown, not from point.spacing, so that a reader who
            // divides gets the same figure: 43,560 / 87 is about 500.7 ft per acre.
            tiles[j][k] = tileLengthText(spacing, u);
            // The empty text marks that no spacing has been met yet; without that test the
            // starting 0 in `fewest` would stay the minimum. The cell's text is kept with the
            // number so the summary repeats the table's own writing.
            if (narrowest.empty() || spacing < fewest)
                fewest = spacing, narrowest = cell;
            if (widest.empty() || spacing > most)
                most = spacing, widest = cell;
        }
        // An empty `designs` marks the first point placed, so both comparisons have to stand
        // before the push_back below.
        if (designs.empty() || point.value < lowValue)
            lowValue = point.value;
        if (designs.empty() || point.value > highValue)
            highValue = point.value;
        // A point without a spacing is recorded too, with 0. Spacing and depth are both in the
        // sweep's units, the depth as it is shown.
        designs.push_back({spacing, shownValue(point.depth, Quantity::Length, u)});
    }
    // The curves' depths label the rows when there is one for each row. Otherwise the depths
    // collected from the points are used, where a row without a point would still hold 0.
    const std::vector<float>& every = sweep.curves.depths;
    ReportMatrix matrix;
    matrix.rowTitle = "Drain depth (" + length + ")";
    for (std::size_t j = 0; j < numX; ++j)
        matrix.rowLabels.push_back(
            depthText(every.size() == numX ? double(every[j]) : shownValue(depths[j], Quantity::Length, u)));
    std::vector<std::size_t> columns;
    // A value text is set only when a point falls in its column, so an empty one means the whole
    // column was left out. The kept indexes go into `columns` so that labels and cells are
    // filtered alike.
    for (std::size_t k = 0; k < numY; ++k)
        if (!values[k].empty()) {
            columns.push_back(k);
            matrix.columnLabels.push_back(values[k]);
        }
    std::string series = seriesTitle(kind, u);
    // The title is used in the middle of sentences below, hence the small first letter. front()
    // needs a title that isn't empty, and the cast is there because tolower is undefined for
    // negative char values.
    series.front() = char(std::tolower(static_cast<unsigned char>(series.front())));
    // Rows are kept even if they hold nothing but NoValue, so the cells still line up with
    // rowLabels; the columns follow the order of columnLabels.
    const auto cellsOf = [&](const std::vector<std::vector<std::string>>& all) {
        std::vector<std::vector<std::string>> cells;
        for (const std::vector<std::string>& row : all) {
            cells.emplace_back();
            for (std::size_t k : columns)
                cells.back().push_back(row[k]);
        }
        return cells;
    };
    const std::string gaps = sweep.leftOut.empty()
                                 ? std::string()
                                 : std::string(" ") + NoValue + " marks a point the sweep left out.";
    ReportMatrix spacing = matrix;
    spacing.heading = "Spacings by drain depth";
    // Cutting at " (" drops the unit from the title for the running text. If there is no bracket,
    // find gives npos and the whole title is used.
    spacing.paragraphs.push_back("The spacing of each design, a row per drain depth and a column per " +
                                 series.substr(0, series.find(" (")) + "." + gaps);
    spacing.columnTitle = "Spacing (" + length + ") for a " + series + " of";
    spacing.cells = cellsOf(spacings);
    // The shared row and column labels are moved out here, so the copy for the spacings has to be
    // made before this.
    ReportMatrix tile = std::move(matrix);
    tile.heading = "Tile length by drain depth";
    const std::string perArea =
        metric ? "Metres of drain per hectare, 10,000 / L" : "Feet of drain per acre, 43,560 / L";
    tile.paragraphs.push_back(perArea + " for the spacing L the table above shows." + gaps);
    tile.columnTitle =
        (metric ? "Drain per hectare (m) for a " : "Drain per acre (ft) for a ") + series + " of";
    tile.cells = cellsOf(tiles);
    // The spacings go in first, because the tile table's paragraph refers to "the table above".
    report.matrices.push_back(std::move(spacing));
    report.matrices.push_back(std::move(tile));

    // Past this point at least one point was placed, so the lowest and highest values are set and
    // minmax_element has something to point at. Without a design the report gets its two matrices
    // but no summary from here.
    if (designs.empty())
        return;
    const auto [shallow, deep] =
        std::minmax_element(sweep.points.begin(), sweep.points.end(),
                            [](const SweepPoint& a, const SweepPoint& b) { return a.depth < b.depth; });
    std::vector<ReportRow> rows{
        {"Drain depths",
         spanText(depthText(shownValue(shallow->depth, Quantity::Length, u)),
                  depthText(shownValue(deep->depth, Quantity::Length, u)), length),
         ""},
        {kind == SweepKind::Transient ? "Drawdown times" : "Drainage coefficients",
         spanText(number(lowValue), number(highValue),
                  kind == SweepKind::Transient ? "days" : unitOf(Quantity::DrainageCoefficient, u)),
         ""}};
    // The ends change places: the widest spacing needs the least drain. Spacings of 60 to 100 ft
    // give 435.6 to 726 ft per acre, so `most` comes first to keep the span rising. Without a
    // spacing the row is dropped, as both numbers would still be 0.
    if (!narrowest.empty())
        rows.push_back({"Tile length",
                        spanText(tileLengthText(most, u), tileLengthText(fewest, u), perAreaUnit(u)), ""});
    if (!sweep.leftOut.empty())
        rows.push_back({"Points left out",
                        std::to_string(leftOutCount(sweep.leftOut)) + " of " + std::to_string(sweep.total),
                        ""});
    report.summary = summaryOf(
        {"Spacings", narrowest.empty() ? std::string(NoValue) : spanText(narrowest, widest, length), ""},
        std::move(rows));
}

} // namespace

// Starts from baseReport's title, soil section and footer, then fills in the input rows and method
// words for the sweep's kind, the points left out, the chart, the matrices with their summary, and
// last the basis with its warnings. The boxes in `design` must be the ones `sweep` was computed
// from, in sweep.units, since their texts are read and printed in those units.
ReportContent sweepReport(const ReportSoil& soil, const SweepDesign& design, const SweepResult& sweep,
                          const ReportStamp& stamp)
{
    const std::vector<SweepPoint>& points = sweep.points;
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
    // Layers apply to steady sweeps alone; the transient branch passes false for them in its
    // method profile.
    const bool twoLayers = design.kind == SweepKind::Steady && design.steadyBoxes.twoLayers;
    if (design.kind == SweepKind::Steady) {
        const SteadyRangeBoxes& b = design.steadyBoxes;
        report.subtitle =
            "Steady-state designs: the drain spacing for a range of drainage coefficients and drain depths";
        // The order matters: the two-layer case below finds the conductivity row by its position,
        // index 2.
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
            // Inserted at index 3, so Kb comes right after Kt and the coefficient rows move down
            // by one.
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
        // The range boxes share their captions with the steady sweep (txtDCLow, txtDCHigh,
        // txtDCInc), so it is the Time quantity that makes these rows read as times. The soil rows
        // name the transient members of SoilBoxTexts, so a source is looked up for this tab's box
        // and not the steady one's.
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
             boxValue(b.drainPor, input("txtTDrainPor").caption.us, Quantity::Porosity, u, Written::Porosity),
             sourceOf(soil, b.drainPor, &SoilBoxTexts::transientDrainPor)},
            {"Drawdown times from", boxValue(b.from, input("txtDCLow").caption.us, time, u), ""},
            {"Drawdown times to", boxValue(b.to, input("txtDCHigh").caption.us, time, u), ""},
            {"Drawdown times in steps of", boxValue(b.step, input("txtDCInc").caption.us, time, u), ""}};
        method.paragraphs = transientMethod(design.shape, true, u, MethodProfile{false, radius});
    }
    report.chartSeries = seriesTitle(design.kind, u);
    // For an empty range minmax_element returns end(), which must not be dereferenced.
    if (!points.empty()) {
        const auto [shallow, deep] =
            std::minmax_element(points.begin(), points.end(),
                                [](const SweepPoint& a, const SweepPoint& b) { return a.depth < b.depth; });
        inputs.rows.push_back({"Drain depths from", lengthText(shallow->depth, u), ""});
        inputs.rows.push_back({"Drain depths to", lengthText(deep->depth, u),
                               metric ? "in steps of 0.1 m" : "in steps of 0.25 ft"});
    }
    // The row appears only when the radius departs from the standard one.
    if (radius.choice != RadiusChoice::Standard)
        inputs.rows.push_back(
            {"Effective drain radius r", radiusText(radius.radius, u), radiusSource(radius, u)});
    const std::string& typedLayer =
        design.kind == SweepKind::Steady ? design.steadyBoxes.impDepth : design.transientBoxes.impDepth;
    const std::string layerNote = sweepLayerText(sweep, typedLayer);
    // Whether the layer was moved is read from the wording of the note. If the ending of
    // sweepLayerText's sentence changes, this test has to change with it, or an unmoved layer
    // would be reported as moved.
    const bool moved = !layerNote.ends_with(", as typed.");
    inputs.rows.push_back({"Impermeable layer as the sweep used it", lengthText(sweep.impDepth, u),
                           moved ? (metric ? "moved to the last 0.1 m step of the drain depths"
                                           : "moved to the last quarter-foot step of the drain depths")
                                 : "as typed"});
    // "Designed so" points back to the method's paragraphs, so this one has to be added after
    // them. In metric a shown spacing of 26.4 m gives 10,000 / 26.4, about 378.8 m per hectare.
    method.paragraphs.push_back(
        metric
            ? "Every value of the range is designed so for every drain depth. The tables show the spacings "
              "rounded up to the next tenth of a metre, as the results window does, and the tile length "
              "10,000 / L metres of drain per hectare for the spacing as shown."
            : "Every value of the range is designed so for every drain depth. The tables show the spacings "
              "rounded up to the next whole foot, as the results window does, and the tile length 43,560 / L "
              "feet of drain per acre for the spacing as shown.");
    // Both sections are moved from here on, so a row or paragraph for them has to be added above.
    report.sections.push_back(std::move(inputs));
    report.sections.push_back(std::move(method));
    // What the range could not design, so that a gap in the table or a curve is explained.
    const std::string leftOut = leftOutText(sweep.leftOut, sweep.total, 10);
    if (!leftOut.empty()) {
        ReportSection gaps;
        gaps.heading = "Points left out";
        // One paragraph per line of the text. For "a\nb" the pieces are 0 to 1 and 2 to 3; at the
        // last line find gives npos, min turns that into the length, and `from` then lies one past
        // it and ends the loop.
        for (std::size_t from = 0; from <= leftOut.size();) {
            const std::size_t to = std::min(leftOut.find('\n', from), leftOut.size());
            gaps.paragraphs.push_back(leftOut.substr(from, to - from));
            from = to + 1;
        }
        report.sections.push_back(std::move(gaps));
    }
    // The chart stands on page 1, under the summary.
    report.pictureAfter = 0;

    report.pictureHeading = "Spacing against drain depth";
    // lengthText takes a length in US units, so the typed layer is converted with toUs first and
    // comes out again in the sweep's units. The typed depth is added only if the layer was moved.
    report.pictureCaption =
        "One curve per " +
        std::string(design.kind == SweepKind::Transient ? "drawdown time" : "drainage coefficient") +
        " of the range, computed with the impermeable layer at " + lengthText(sweep.impDepth, u) +
        (moved ? " (typed " + lengthText(toUs(length, u, ReadNumber(typedLayer)), u) + ")." : ".");
    report.chart = sweep.curves;

    std::vector<RangeDesign> designs;
    // Has to run before rangeWarnings below, which reads the designs filled in here. It also sets
    // the report's summary.
    addMatrices(report, design.kind, sweep, designs);
    const std::string& impDepth =
        design.kind == SweepKind::Steady ? design.steadyBoxes.impDepth : design.transientBoxes.impDepth;
    // The layer as typed, in the sweep's units.
    double layer = 0;
    try {
        layer = readBox(impDepth, input("txtImpDepth").caption.in(u));
    } catch (const CalculationError&) {
        // A text that can't be read as a box value leaves the layer at 0, and the report is still
        // built.
        layer = 0;
    }
    // The basis takes the layer in US units, while rangeWarnings gets it unconverted, because the
    // depths and spacings in `designs` are in the sweep's units. Passing the same number to both
    // would be wrong in metric.
    DesignBasis basis{design.kind == SweepKind::Transient, design.shape, toUs(length, u, layer), u};
    basis.twoLayers = twoLayers;
    basis.radius = radius;
    addBasis(report, basis, rangeWarnings(designs, layer, u));
    return report;
}

} // namespace quarnel
