// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/report_bytes.h"

#include "results/report_byte_stream.h"

#include <cstring>

namespace quarnel {

namespace {

// Saves a whole report as one string of bytes and rebuilds it from them. The work is split into
// matching pairs of write and read functions, which reportBytes and reportFromBytes call in one
// fixed order. That order is itself the format: a field added, dropped or moved on one side has to
// change on the other. The units of the capacity figure and the two layers of the profile are
// stored apart from the rest of their structures. Reading throws ReportBytesError for bytes that
// are cut short, left over or fail a check.
constexpr char Magic[4] = {'Q', 'R', 'P', 'T'};

using reportbytes::Reader;
using reportbytes::Writer;

// figure.units is not written here: reportBytes stores it further on, after the report's own
// units. The curves nest, with a count before the list of curves and another before each curve's
// points.
void writeCapacity(Writer& out, const CapacityFigure& figure)
{
    out.real(figure.dCoeff);
    out.unsigned8(static_cast<std::uint8_t>(figure.material));
    // The value follows even when the flag is 0, so the fields after it stay at a fixed distance.
    out.unsigned8(figure.roughness ? 1 : 0);
    out.real(figure.roughness.value_or(0.0));
    out.unsigned64(figure.curves.size());
    for (const CapacityCurve& curve : figure.curves) {
        out.real(curve.size);
        out.real(curve.n);
        out.unsigned64(curve.points.size());
        for (const CapacityPoint& point : curve.points) {
            out.real(point.grade);
            out.real(point.acres);
        }
    }
    out.real(figure.grade);
    out.real(figure.area);
    out.real(figure.size);
}

CapacityFigure readCapacity(Reader& in)
{
    CapacityFigure figure;
    figure.dCoeff = in.real();
    const std::uint8_t material = in.unsigned8();
    // Checked before the cast so that no number above the enumeration's range gets in; this relies
    // on Tile being the last enumerator.
    if (material > static_cast<std::uint8_t>(PipeMaterial::Tile))
        throw ReportBytesError("a pipe material of " + std::to_string(material));
    figure.material = static_cast<PipeMaterial>(material);
    const bool withRoughness = in.flag();
    // Read whether or not the flag is set, as it is written either way. The test below compares
    // bits, so it refuses even -0.0, which equals 0.0 as a number.
    const double roughness = in.real();
    // Without its flag the roughness is written as zero bits; anything else is not a report.
    if (withRoughness)
        figure.roughness = roughness;
    else if (std::bit_cast<std::uint64_t>(roughness) != 0)
        throw ReportBytesError("a roughness is given but not used");
    // The smallest curve is its size, its n and an empty list of points: 8 + 8 + 8 = 24 bytes.
    figure.curves.resize(in.count(24));
    for (CapacityCurve& curve : figure.curves) {
        curve.size = in.real();
        curve.n = in.real();
        curve.points.resize(in.count(16));
        for (CapacityPoint& point : curve.points) {
            point.grade = in.real();
            point.acres = in.real();
        }
    }
    figure.grade = in.real();
    figure.area = in.real();
    figure.size = in.real();
    return figure;
}

void writeProfile(Writer& out, const SteadyProfile& profile)
{
    // The order of this list is the order of the bytes, and readProfile repeats it by hand; two
    // doubles swapped on one side alone would be read without an error. twoLayers and hydConBelow
    // are stored later by reportBytes.
    for (double value : {profile.spacing, profile.eqDepth, profile.dCoeff, profile.hydCon, profile.midHeight,
                         profile.drainDepth, profile.midDepth, profile.impDepth})
        out.real(value);
    out.points(profile.points);
}

SteadyProfile readProfile(Reader& in)
{
    SteadyProfile profile;
    for (double* value : {&profile.spacing, &profile.eqDepth, &profile.dCoeff, &profile.hydCon,
                          &profile.midHeight, &profile.drainDepth, &profile.midDepth, &profile.impDepth})
        *value = in.real();
    profile.points = in.points();
    return profile;
}

void writeDrawdown(Writer& out, const Drawdown& drawdown)
{
    out.shape(drawdown.shape);
    // Eleven doubles after the shape, in the same order as in readDrawdown; a swap would go
    // unnoticed because any eight bytes make a double.
    for (double value : {drawdown.time, drawdown.startTime, drawdown.initialHeight, drawdown.finalHeight,
                         drawdown.eqDepth, drawdown.hydCon, drawdown.drainPor, drawdown.spacing,
                         drawdown.drainDepth, drawdown.initialDepth, drawdown.finalDepth})
        out.real(value);
    out.points(drawdown.points);
}

Drawdown readDrawdown(Reader& in)
{
    Drawdown drawdown;
    drawdown.shape = in.shape();
    for (double* value : {&drawdown.time, &drawdown.startTime, &drawdown.initialHeight, &drawdown.finalHeight,
                          &drawdown.eqDepth, &drawdown.hydCon, &drawdown.drainPor, &drawdown.spacing,
                          &drawdown.drainDepth, &drawdown.initialDepth, &drawdown.finalDepth})
        *value = in.real();
    drawdown.points = in.points();
    return drawdown;
}

void writeSingles(Writer& out, const std::vector<float>& values)
{
    out.unsigned64(values.size());
    for (float value : values)
        out.single(value);
}

std::vector<float> readSingles(Reader& in)
{
    std::vector<float> values(in.count(4));
    for (float& value : values)
        value = in.single();
    return values;
}

void writeChart(Writer& out, const CurveData& chart)
{
    out.integer32(chart.points);
    writeSingles(out, chart.depths);
    writeSingles(out, chart.spacings);
    out.unsigned64(chart.missing.size());
    for (std::uint8_t gap : chart.missing)
        out.unsigned8(gap);
    out.texts(chart.labels);
    for (float value : {chart.minDepth, chart.maxDepth, chart.minSpacing, chart.maxSpacing})
        out.single(value);
}

// The chart is drawn by indexing its vectors with its counts: they must agree.
CurveData readChart(Reader& in)
{
    CurveData chart;
    chart.points = in.integer32();
    chart.depths = readSingles(in);
    chart.spacings = readSingles(in);
    chart.missing.resize(in.count(1));
    // Any byte other than 0 becomes 1, where flag() would throw on 2 or more, so after reading the
    // entries are 0 or 1.
    for (std::uint8_t& gap : chart.missing)
        gap = in.unsigned8() ? 1 : 0;
    chart.labels = in.texts();
    for (float* value : {&chart.minDepth, &chart.maxDepth, &chart.minSpacing, &chart.maxSpacing})
        *value = in.single();
    // A negative count is ruled out first, as the cast would turn it into a huge one. With 50
    // points and 3 labels there must be 50 depths and 150 spacings, and missing must be empty or
    // hold 150.
    if (chart.points < 0 || chart.depths.size() != std::size_t(chart.points) ||
        chart.spacings.size() != chart.labels.size() * std::size_t(chart.points) ||
        (!chart.missing.empty() && chart.missing.size() != chart.spacings.size()))
        throw ReportBytesError("the chart's counts do not match its values");
    return chart;
}

void writeRow(Writer& out, const ReportRow& row)
{
    out.text(row.label);
    out.text(row.value);
    out.text(row.note);
}

ReportRow readRow(Reader& in)
{
    ReportRow row;
    row.label = in.text();
    row.value = in.text();
    row.note = in.text();
    return row;
}

// Serves both the report's sections and its appendix, so a change here moves the bytes of both.
void writeSections(Writer& out, const std::vector<ReportSection>& sections)
{
    out.unsigned64(sections.size());
    for (const ReportSection& section : sections) {
        out.text(section.heading);
        out.texts(section.paragraphs);
        out.unsigned64(section.rows.size());
        for (const ReportRow& row : section.rows)
            writeRow(out, row);
    }
}

std::vector<ReportSection> readSections(Reader& in)
{
    // An empty section still takes 24 bytes: the length of its heading and the counts of its
    // paragraphs and rows. A row's least is also 24, for three empty texts.
    std::vector<ReportSection> sections(in.count(24));
    for (ReportSection& section : sections) {
        section.heading = in.text();
        section.paragraphs = in.texts();
        section.rows.resize(in.count(24));
        for (ReportRow& row : section.rows)
            row = readRow(in);
    }
    return sections;
}

// Written even for a report without a summary, since no flag marks its absence: with all texts
// empty it takes 8 + 24 + 8 = 40 bytes.
void writeSummary(Writer& out, const ReportSummary& summary)
{
    out.text(summary.heading);
    writeRow(out, summary.result);
    out.unsigned64(summary.rows.size());
    for (const ReportRow& row : summary.rows)
        writeRow(out, row);
}

ReportSummary readSummary(Reader& in)
{
    ReportSummary summary;
    summary.heading = in.text();
    summary.result = readRow(in);
    summary.rows.resize(in.count(24));
    for (ReportRow& row : summary.rows)
        row = readRow(in);
    return summary;
}

void writeMatrix(Writer& out, const ReportMatrix& matrix)
{
    out.text(matrix.heading);
    out.texts(matrix.paragraphs);
    out.text(matrix.rowTitle);
    out.text(matrix.columnTitle);
    out.texts(matrix.rowLabels);
    out.texts(matrix.columnLabels);
    // Each row writes its own count of cells, so rows of unequal length can be stored; readMatrix
    // is what refuses them.
    out.unsigned64(matrix.cells.size());
    for (const std::vector<std::string>& row : matrix.cells)
        out.texts(row);
}

// The matrix is drawn by indexing its cells with its labels: they must agree.
ReportMatrix readMatrix(Reader& in)
{
    ReportMatrix matrix;
    matrix.heading = in.text();
    matrix.paragraphs = in.texts();
    matrix.rowTitle = in.text();
    matrix.columnTitle = in.text();
    matrix.rowLabels = in.texts();
    matrix.columnLabels = in.texts();
    matrix.cells.resize(in.count(8));
    for (std::vector<std::string>& row : matrix.cells)
        row = in.texts();
    // With 3 row labels and 4 column labels there must be 3 rows of 4 cells. Each row is compared,
    // since one short row would be enough for an index past its end.
    bool fits = matrix.cells.size() == matrix.rowLabels.size();
    for (const std::vector<std::string>& row : matrix.cells)
        fits = fits && row.size() == matrix.columnLabels.size();
    if (!fits)
        throw ReportBytesError("the matrix's cells do not match its labels");
    return matrix;
}

void writeRows(Writer& out, const std::vector<ReportRow>& rows)
{
    out.unsigned64(rows.size());
    for (const ReportRow& row : rows) {
        out.text(row.label);
        out.text(row.value);
        out.text(row.note);
    }
}

std::vector<ReportRow> readRows(Reader& in)
{
    std::vector<ReportRow> rows(in.count(24));
    for (ReportRow& row : rows) {
        row.label = in.text();
        row.value = in.text();
        row.note = in.text();
    }
    return rows;
}

void writeTable(Writer& out, const ReportTable& table)
{
    out.texts(table.headings);
    out.unsigned64(table.rows.size());
    for (const std::vector<std::string>& row : table.rows)
        out.texts(row);
}

ReportTable readTable(Reader& in)
{
    ReportTable table;
    table.headings = in.texts();
    // A row without cells still takes the 8 bytes of its count.
    table.rows.resize(in.count(8));
    for (std::vector<std::string>& row : table.rows)
        row = in.texts();
    return table;
}

// The plan's numbers stand between the rows and the caption. The lists of reaches, tables and cost
// rows each follow their own count, so readLayout needs no lengths from elsewhere.
void writeLayout(Writer& out, const ReportLayout& layout)
{
    out.text(layout.heading);
    out.texts(layout.paragraphs);
    writeRows(out, layout.rows);
    const LayoutPlan& plan = layout.plan;
    out.units(plan.units);
    // One byte tells just two patterns apart: Middle is 1 and anything else is 0, which readLayout
    // takes as Edge. A further pattern would need another encoding.
    out.unsigned8(plan.pattern == LayoutPattern::Middle ? 1 : 0);
    for (double value : {plan.width, plan.length, plan.spacing})
        out.real(value);
    out.integer32(plan.rows);
    out.real(plan.lateralSize);
    out.unsigned64(plan.reaches.size());
    for (const PlanReach& reach : plan.reaches) {
        out.real(reach.from);
        out.real(reach.to);
        out.real(reach.size);
    }
    out.text(layout.planCaption);
    out.unsigned64(layout.tables.size());
    for (const TitledTable& table : layout.tables) {
        out.text(table.title);
        writeTable(out, table.table);
    }
    writeRows(out, layout.costRows);
    out.unsigned8(layout.planFirst ? 1 : 0);
}

ReportLayout readLayout(Reader& in)
{
    ReportLayout layout;
    layout.heading = in.text();
    layout.paragraphs = in.texts();
    layout.rows = readRows(in);
    LayoutPlan& plan = layout.plan;
    plan.units = in.units();
    plan.pattern = in.flag() ? LayoutPattern::Middle : LayoutPattern::Edge;
    for (double* value : {&plan.width, &plan.length, &plan.spacing})
        *value = in.real();
    plan.rows = in.integer32();
    plan.lateralSize = in.real();
    plan.reaches.resize(in.count(24));
    for (PlanReach& reach : plan.reaches) {
        reach.from = in.real();
        reach.to = in.real();
        reach.size = in.real();
    }
    layout.planCaption = in.text();
    layout.tables.resize(in.count(16));
    for (TitledTable& table : layout.tables) {
        table.title = in.text();
        table.table = readTable(in);
    }
    layout.costRows = readRows(in);
    layout.planFirst = in.flag();
    return layout;
}

// Writes a flag byte and, only if there is a value, the value through the given function, so an
// absent value takes one byte.
template <typename T>
void writeOptional(Writer& out, const std::optional<T>& value, void (*write)(Writer&, const T&))
{
    out.unsigned8(value ? 1 : 0);
    if (value)
        write(out, *value);
}

// The flag decides whether read runs at all, so for an absent value the position moves by just the
// flag byte.
template <typename T> std::optional<T> readOptional(Reader& in, T (*read)(Reader&))
{
    if (!in.flag())
        return std::nullopt;
    return read(in);
}

} // namespace

std::string reportBytes(const ReportContent& report)
{
    Writer out;
    // sizeof Magic is 4, as the array is set from single characters and has no terminating zero.
    out.bytes.append(Magic, sizeof Magic);
    out.unsigned32(ReportBytesVersion);
    out.text(report.title);
    out.text(report.subtitle);
    writeSections(out, report.sections);
    out.unsigned64(report.pictureAfter);
    out.text(report.pictureHeading);
    out.text(report.pictureCaption);
    writeOptional(out, report.profile, writeProfile);
    writeOptional(out, report.drawdown, writeDrawdown);
    writeOptional(out, report.chart, writeChart);
    out.text(report.chartSeries);
    out.text(report.tableHeading);
    out.texts(report.table.headings);
    out.unsigned64(report.table.rows.size());
    for (const std::vector<std::string>& row : report.table.rows)
        out.texts(row);
    out.text(report.footer);
    // Added since the first layout, at the end.
    out.text(report.notes.field);
    out.text(report.notes.designer);
    out.text(report.notes.note);
    writeOptional(out, report.capacity, writeCapacity);
    out.text(report.capacityHeading);
    out.text(report.capacityCaption);
    out.text(report.date);
    out.texts(report.warnings);
    out.texts(report.assumptions);
    out.texts(report.references);
    out.text(report.disclaimer);
    out.units(report.units);
    // No flag is written for this: the reader knows from the optional it read earlier whether the
    // units follow. The same holds for the profile's layers below.
    if (report.capacity)
        out.units(report.capacity->units);
    // A profile's two layers, added after the units.
    if (report.profile) {
        out.unsigned8(report.profile->twoLayers ? 1 : 0);
        out.real(report.profile->hydConBelow);
    }
    // The summary, the matrices and the appendix, added after the profile's layers.
    writeSummary(out, report.summary);
    out.unsigned64(report.matrices.size());
    for (const ReportMatrix& matrix : report.matrices)
        writeMatrix(out, matrix);
    writeSections(out, report.appendix);
    // A field layout's drainage system, added last: written only where there is one, so that
    // the bytes of every other report stay as they were (a reader finds it by the bytes left).
    if (report.layout) {
        // Without a layout nothing at all is written, not even a 0, so this has to remain the last
        // part.
        out.unsigned8(1);
        writeLayout(out, *report.layout);
    }
    // The move is spelled out because a member of a local object is not moved by a plain return.
    return std::move(out.bytes);
}

// Builds the report locally and returns it only once the bytes are used up, so a throw never
// leaves the caller with a half-read report.
ReportContent reportFromBytes(std::string_view bytes)
{
    // The size is tested first so that memcmp does not read past the end of a short input.
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        throw ReportBytesError("these bytes are not a report");
    Reader in(bytes.substr(sizeof Magic));
    const std::uint32_t version = in.unsigned32();
    // Only an equal version is read; lower and higher ones are both refused, before any field is
    // parsed.
    if (version != ReportBytesVersion)
        throw ReportBytesError("the report's bytes are of version " + std::to_string(version) + ", not " +
                               std::to_string(ReportBytesVersion));
    ReportContent report;
    report.title = in.text();
    report.subtitle = in.text();
    report.sections = readSections(in);
    report.pictureAfter = static_cast<std::size_t>(in.unsigned64());
    report.pictureHeading = in.text();
    report.pictureCaption = in.text();
    report.profile = readOptional(in, readProfile);
    report.drawdown = readOptional(in, readDrawdown);
    report.chart = readOptional(in, readChart);
    report.chartSeries = in.text();
    report.tableHeading = in.text();
    report.table.headings = in.texts();
    report.table.rows.resize(in.count(8));
    for (std::vector<std::string>& row : report.table.rows)
        row = in.texts();
    report.footer = in.text();
    report.notes.field = in.text();
    report.notes.designer = in.text();
    report.notes.note = in.text();
    report.capacity = readOptional(in, readCapacity);
    report.capacityHeading = in.text();
    report.capacityCaption = in.text();
    report.date = in.text();
    report.warnings = in.texts();
    report.assumptions = in.texts();
    report.references = in.texts();
    report.disclaimer = in.text();
    report.units = in.units();
    if (report.capacity)
        report.capacity->units = in.units();
    if (report.profile) {
        report.profile->twoLayers = in.flag();
        report.profile->hydConBelow = in.real();
    }
    report.summary = readSummary(in);
    // A matrix takes at least its two titles, its heading and four counts.
    report.matrices.resize(in.count(56));
    for (ReportMatrix& matrix : report.matrices)
        matrix = readMatrix(in);
    report.appendix = readSections(in);
    if (in.left() != 0) {
        // Bytes left after the appendix can only be a layout, announced by 1. A 0 is refused as
        // well, since the writer never stores one here.
        if (in.unsigned8() != 1)
            throw ReportBytesError("the report's bytes go on after its end");
        report.layout = readLayout(in);
    }
    if (in.left() != 0)
        throw ReportBytesError("the report's bytes go on after its end");
    return report;
}

} // namespace quarnel
