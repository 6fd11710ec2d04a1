// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A report's content as bytes: each kind of report comes back whole, numbers to the bit;
// the layout is the fixed little-endian one; bytes of another version, cut short, padded
// or with impossible counts are refused.
#include "results/layout_report.h"
#include "results/report_bytes.h"
#include "results/report_content.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"
#include "soils/selection.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace quarnel;

// QtTest keeps the values of a data row by their meta type, which addColumn and QFETCH look up.
// The macro has to stand at global scope, hence the qualified name.
Q_DECLARE_METATYPE(quarnel::ReportContent)

namespace {

const ReportStamp stamp{"May 4, 2025", "9.8.7"};

const SoilCatalogue& catalogue()
{
    // The lambda fills the catalogue on the first call and the static keeps it, so the soil data
    // is loaded once however many rows ask for a report. Callers get a reference to that one
    // object.
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

ReportSoil drummer()
{
    return reportSoil(catalogue(), findSoilByName(catalogue(), "Drummer"), "Drummer ( 152 )");
}

ReportContent steadySpacing()
{
    const SteadyBoxes boxes{"4", "6", "1", "3", "0.375", "80"};
    SteadyDesign design{boxes, SteadyMode::Spacing, {}};
    design.result = steadyCalculate(SteadyMode::Spacing, boxes);
    return steadyReport(drummer(), design, stamp);
}

ReportContent metricSteadySpacing()
{
    const SteadyBoxes boxes{"1.2", "1.8", "0.3", "0.8", "7", "", UnitSystem::Metric};
    SteadyDesign design{boxes, SteadyMode::Spacing, {}};
    design.result = steadyCalculate(SteadyMode::Spacing, boxes);
    return steadyReport(drummer(), design, stamp);
}

// A metric report with a US capacity chart, and one the other way round: each keeps its own.
ReportContent mixedUnits(UnitSystem report, UnitSystem chart)
{
    // The two unit systems are set apart from each other, so a reader that swapped them or gave
    // the chart the report's units would fail in either pairing. A reader that dropped the
    // report's units would leave the default, US, and only the pairing with a metric report would
    // show it.
    ReportContent content;
    content.units = report;
    CapacityFigure capacity;
    capacity.units = chart;
    capacity.dCoeff = 0.5;
    capacity.curves = {{3, 0.015, {{0.05, 1.25}}}};
    content.capacity = capacity;
    return content;
}

ReportContent transientParabolic()
{
    const TransientBoxes boxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
    TransientDesign design{boxes, TransientMode::Spacing, WaterTableShape::Parabolic, {}};
    design.result = transientCalculate(TransientMode::Spacing, WaterTableShape::Parabolic, boxes);
    return transientReport(reportSoil(catalogue(), 0, std::string(NoSoilTitle)), design, stamp);
}

ReportContent steadySweepReport()
{
    const SteadyRangeBoxes boxes{"6", "1", "3", "0.25", "0.75", "0.125"};
    SweepDesign design;
    design.steadyBoxes = boxes;
    return sweepReport(drummer(), design, steadySweep(boxes), stamp);
}

// Values a text or decimal form would lose: a NUL inside a text, letters beyond ASCII,
// negative zero, the smallest subnormal, the largest double, single-precision ends.
ReportContent awkwardValues()
{
    ReportContent report;
    report.title = std::string("a\0b", 3);
    report.subtitle = "Entwässerung · ½ ft";
    report.sections = {{"", {"", "second"}, {{"K", "3 ft/day", ""}, {"", "", "note"}}}, {}};
    report.pictureAfter = std::numeric_limits<std::size_t>::max();
    SteadyProfile profile;
    profile.spacing = -0.0;
    profile.eqDepth = std::numeric_limits<double>::denorm_min();
    profile.dCoeff = std::numeric_limits<double>::max();
    profile.hydCon = 0.1;
    profile.points = {{0, 0}, {1.0 / 3, -std::numeric_limits<double>::infinity()}};
    report.profile = profile;
    Drawdown drawdown;
    drawdown.shape = WaterTableShape::Parabolic;
    drawdown.time = 1e-300;
    report.drawdown = drawdown;
    CurveData chart;
    chart.points = 2;
    chart.depths = {std::numeric_limits<float>::denorm_min(), 4.1f};
    chart.spacings = {1, 2, 3, 4};
    chart.labels = {".25", ""};
    chart.maxSpacing = std::numeric_limits<float>::max();
    report.chart = chart;
    report.table = {{"h"}, {{}, {"x", "y"}}};
    report.footer = "Quarnel 9.8.7 · May 4, 2025";
    report.notes = {"North 40, field 3", "A. Designer", std::string("line\nbreak\0end", 14)};
    CapacityFigure capacity;
    capacity.dCoeff = 0.375;
    capacity.material = PipeMaterial::Tile;
    capacity.roughness = 0.013;
    capacity.curves = {{4, 0.013, {{0.05, 1.5}, {1, -0.0}}}, {12, 0.017, {}}};
    capacity.grade = 0.2;
    capacity.area = 20;
    capacity.size = 8;
    report.capacity = capacity;
    report.capacityHeading = "Capacity";
    report.capacityCaption = "";
    report.date = "December 22, 2026";
    report.warnings = {"", "a spacing under 20 ft"};
    report.assumptions = {"homogeneous soil"};
    report.references = {};
    report.disclaimer = "check before you build";
    report.summary = {
        "Summary", {"Required spacing", "", "½"}, {{"", "4.00 ft", ""}, {"Tile", "1,815.0", "x"}}};
    report.matrices = {
        {"Spacings", {"", "b"}, "Drain depth (ft)", "", {"1.25", ""}, {"0.25"}, {{"24"}, {"–"}}}, {}};
    report.appendix = {{"Appendix: the calculation", {}, {{"Iteration steps", "2", ""}}}, {}};
    return report;
}

// The field layout's own report: its plan, tables and cost rows, its summary, the plan first.
ReportContent fieldLayoutReport()
{
    LayoutBoxes boxes;
    boxes.width = "1320";
    boxes.length = "1320";
    boxes.lateralGrade = "0.1";
    boxes.mainGrade = "0.1";
    boxes.dCoeff = "0.375";
    boxes.spacing = "77";
    boxes.outletLength = "20";
    return layoutReport(designLayout(boxes, {{{BillItem::LateralPipe, 4}, 0.90}}), {}, stamp);
}

// Gives the low size bytes of value, least significant first, so littleEndian(1, 4) is 01 00 00
// 00. Shifting makes this independent of the host's byte order. The size may be at most 8, since a
// shift by 64 bits is undefined.
std::string littleEndian(std::uint64_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

} // namespace

class TestReportBytes : public QObject {
    Q_OBJECT

  private slots:
    void everyReportComesBackWhole_data()
    {
        QTest::addColumn<ReportContent>("report");
        QTest::newRow("steady design with its profile") << steadySpacing();
        QTest::newRow("parabolic transient design with its drawdown") << transientParabolic();
        QTest::newRow("steady sweep with its chart and table") << steadySweepReport();
        QTest::newRow("metric steady design") << metricSteadySpacing();
        QTest::newRow("metric report, US chart") << mixedUnits(UnitSystem::Metric, UnitSystem::Us);
        QTest::newRow("US report, metric chart") << mixedUnits(UnitSystem::Us, UnitSystem::Metric);
        QTest::newRow("field layout with its plan first") << fieldLayoutReport();
        QTest::newRow("empty content") << ReportContent{};
        QTest::newRow("awkward texts and numbers") << awkwardValues();
    }
    void everyReportComesBackWhole()
    {
        QFETCH(ReportContent, report);
        const ReportContent back = reportFromBytes(reportBytes(report));
        QVERIFY(back == report);
        if (report.profile)
            QCOMPARE(std::signbit(back.profile->spacing), std::signbit(report.profile->spacing));
    }

    void theRealReportsHoldWhatIsCompared()
    {
        // The comparison above means something only if the reports carry their parts.
        QVERIFY(steadySpacing().profile && !steadySpacing().profile->points.empty());
        QVERIFY(transientParabolic().drawdown && !transientParabolic().drawdown->points.empty());
        QVERIFY(steadySweepReport().chart && steadySweepReport().matrices.size() == 2 &&
                !steadySweepReport().matrices[0].cells.empty());
        QVERIFY(!steadySpacing().summary.empty() && !steadySpacing().appendix.empty());
        QVERIFY(fieldLayoutReport().layout && fieldLayoutReport().layout->planFirst &&
                !fieldLayoutReport().layout->tables.empty() && !fieldLayoutReport().summary.empty());
        QCOMPARE(int(metricSteadySpacing().units), int(UnitSystem::Metric));
        QCOMPARE(int(reportFromBytes(reportBytes(mixedUnits(UnitSystem::Metric, UnitSystem::Us))).units),
                 int(UnitSystem::Metric));
        QCOMPARE(
            int(reportFromBytes(reportBytes(mixedUnits(UnitSystem::Us, UnitSystem::Metric))).capacity->units),
            int(UnitSystem::Metric));
    }

    void theLayoutIsFixed()
    {
        ReportContent report;
        report.title = "T";
        report.pictureAfter = 0x0102030405060708;
        const std::string bytes = reportBytes(report);
        // Magic, version 2, then the title's length as 8 little-endian bytes and the title.
        const std::string head = std::string("QRPT") + littleEndian(2, 4) + littleEndian(1, 8) + "T";
        QCOMPARE(QByteArray::fromStdString(bytes.substr(0, head.size())), QByteArray::fromStdString(head));
        // Subtitle (empty) and the count of sections (0) follow, then pictureAfter.
        QCOMPARE(QByteArray::fromStdString(bytes.substr(head.size() + 16, 8)),
                 QByteArray::fromStdString(littleEndian(0x0102030405060708, 8)));
        // A double is its bit pattern: 0.1 is 0x3FB999999999999A.
        SteadyProfile profile;
        profile.spacing = 0.1;
        report.profile = profile;
        const std::string withProfile = reportBytes(report);
        const std::size_t at = head.size() + 16 + 8 + 8 + 8; // pictureAfter, heading, caption
        QCOMPARE(int(withProfile[at]), 1);
        QCOMPARE(QByteArray::fromStdString(withProfile.substr(at + 1, 8)),
                 QByteArray::fromStdString(littleEndian(0x3FB999999999999A, 8)));
    }

    void bytesCutShortAreRefusedAtEveryLength()
    {
        // awkwardValues sets the profile, drawdown, chart and capacity figure together, so the
        // cuts fall inside each of these optional parts as well as in the texts and lists.
        const std::string bytes = reportBytes(awkwardValues());
        // Stops one short of the full size, which is the only length that must be accepted. An
        // exception of another type fails the test too.
        for (std::size_t size = 0; size < bytes.size(); ++size)
            QVERIFY_THROWS_EXCEPTION(ReportBytesError,
                                     reportFromBytes(std::string_view(bytes).substr(0, size)));
    }

    void malformedBytesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const std::string good = reportBytes(steadySpacing());
        const auto changed = [&](std::size_t at, const std::string& with) {
            std::string bytes = good;
            bytes.replace(at, with.size(), with);
            return QByteArray::fromStdString(bytes);
        };
        QTest::newRow("another magic") << changed(0, "QRPX") << "not a report";
        QTest::newRow("the next version") << changed(4, littleEndian(3, 4)) << "version 3, not 2";
        QTest::newRow("a byte after the end") << QByteArray::fromStdString(good + '\0') << "after its end";
        // The title's length: more than the bytes left.
        QTest::newRow("a text longer than the bytes")
            << changed(8, littleEndian(good.size(), 8)) << "exceeds";
        QTest::newRow("a count near 2^64") << changed(8, littleEndian(~0ULL, 8)) << "exceeds";
        ReportContent report;
        report.profile = SteadyProfile{};
        const std::string flagged = reportBytes(report);
        const std::size_t flag = 8 + 6 * 8; // magic and version, then six lengths and counts
        QCOMPARE(int(flagged[flag]), 1);
        std::string two = flagged;
        two[flag] = 2;
        QTest::newRow("a yes-or-no byte of 2") << QByteArray::fromStdString(two) << "yes-or-no";
        ReportContent chart;
        chart.chart = CurveData{};
        chart.chart->points = 3;
        chart.chart->depths = {1, 2, 3};
        chart.chart->labels = {"a"};
        chart.chart->spacings = {1, 2};
        QTest::newRow("a chart with a value missing")
            << QByteArray::fromStdString(reportBytes(chart)) << "chart's counts";
        // A figure without its own roughness writes zero bits after the flag; other bits would
        // read back as a figure that writes different bytes.
        ReportContent figure;
        figure.capacity = CapacityFigure{};
        figure.capacity->dCoeff = 0.375;
        std::string unused = reportBytes(figure);
        const std::size_t dCoeff = unused.find(littleEndian(0x3FD8000000000000, 8));
        QVERIFY(dCoeff != std::string::npos);
        const std::size_t roughness = dCoeff + 8 + 1 + 1; // after the material and the flag
        QCOMPARE(int(unused[roughness - 1]), 0);
        unused.replace(roughness, 8, littleEndian(0x3F8A9FBE76C8B439, 8)); // 0.013
        QTest::newRow("a roughness without its flag") << QByteArray::fromStdString(unused) << "roughness";
        // The report's units come before the summary (a heading, a row of three texts and a
        // count of rows), the count of matrices and the count of appendix sections: 0 US, 1 metric.
        std::string units = reportBytes(ReportContent{});
        const std::size_t unitsAt = units.size() - 1 - (8 + 3 * 8 + 8) - 8 - 8;
        QCOMPARE(int(units[unitsAt]), 0);
        units[unitsAt] = 2;
        QTest::newRow("a unit system of 2") << QByteArray::fromStdString(units) << "a unit system of 2";
        // A matrix is drawn by indexing its cells with its labels: a row of cells short of a
        // column is no report.
        ReportContent matrix;
        matrix.matrices = {{"M", {}, "", "", {"1.25", "1.50"}, {"0.25", "0.5"}, {{"24", "15"}, {"39"}}}};
        QTest::newRow("a matrix row short of a cell")
            << QByteArray::fromStdString(reportBytes(matrix)) << "matrix's cells";
        matrix.matrices[0].cells = {{"24", "15"}};
        QTest::newRow("a matrix short of a row")
            << QByteArray::fromStdString(reportBytes(matrix)) << "matrix's cells";
    }
    void malformedBytesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            reportFromBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            QFAIL("accepted");
        } catch (const ReportBytesError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
        }
    }
};

// Creates no application object, as nothing here needs an event loop. The moc include has to
// follow the class, because a Q_OBJECT class defined in a source file has its generated code
// compiled there.
QTEST_APPLESS_MAIN(TestReportBytes)
#include "test_report_bytes.moc"
