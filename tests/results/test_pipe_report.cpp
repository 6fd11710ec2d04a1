// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipe and cost lines and the report section, for designs worked by hand: the 40-acre main
// at 1/2 in/day on 0.1 % (0.8403 ft³/s, 377.1 gpm, 11.89 in, so 12 in with n 0.017 carrying
// 0.8616 ft³/s at 1.097 ft/s and draining 41.01 acres) and 40 acres of laterals 80 ft apart.
#include "results/pipe_report.h"

#include <QtTest>

using namespace quarnel;

namespace {

PipeDesign pipeDesign(PipeBoxes boxes)
{
    return {readPipeBoxes(boxes), sizePipe(boxes)};
}

PipeBoxes fortyAcreMain()
{
    PipeBoxes b;
    b.dCoeff = "0.5";
    b.area = "40";
    b.grade = "0.1";
    return b;
}

// 544.5 ft per acre, 21,780 ft; 19,602 + 4,620 + 1,000 = 25,222, 630.55 per acre; at 5 % over
// 20 years the factor 0.0802426 gives 50.597 a year; 630.55 / 60 = 10.51 years.
CostDesign costDesign()
{
    CostBoxes b;
    b.spacing = "80";
    b.area = "40";
    b.lateralCost = "0.90";
    b.mainLength = "1320";
    b.mainCost = "3.50";
    b.otherCost = "25";
    b.interest = "5";
    b.years = "20";
    b.returnPerAcre = "60";
    return {readCostBoxes(b), drainageCost(b)};
}

const ReportRow* row(const ReportSection& section, const std::string& label)
{
    for (const ReportRow& r : section.rows)
        if (r.label == label)
            return &r;
    return nullptr;
}

} // namespace

class TestPipeReport : public QObject {
    Q_OBJECT

  private slots:
    void lines()
    {
        QCOMPARE(pipeLine(pipeDesign(fortyAcreMain())),
                 std::string("12 in corrugated plastic pipe carries 0.84 ft³/s (377 gpm) on a 0.1 % grade: "
                             "required diameter 11.9 in (n 0.017), capacity 0.862 ft³/s at 1.1 ft/s, drains "
                             "41 acres at 0.5 in/day"));
        QCOMPARE(
            costLine(costDesign()),
            std::string("21,780 ft of laterals (544.5 ft per acre): $25,222.00 in all, $630.55 per acre, "
                        "$50.60 per acre a year (capital recovery factor 0.08024), simple payback 10.5 "
                        "years"));
    }

    // 8 in carries 0.3312 ft³/s, less than the 0.8403; at 0.1 % it runs at 0.3312 / 0.349066 = 0.949 ft/s,
    // below the 1.4 ft/s where silt can enter.
    // 10 mm/day over 8 ha on 0.2 %: 0.01 m × 80,000 m² a day is 9.259 L/s (555.6 L/min); by
    // Manning with n 0.015, D = (Q·n·4^(5/3)/(1.486·π·√S))^(3/8) = 0.5826 ft = 177.6 mm, so 8 in
    // (203 mm), which carries 0.46836 ft³/s = 13.26 L/s at 1.3418 ft/s = 0.409 m/s and drains
    // 28.315 acres = 11.46 ha at 10 mm/day.
    void metricPipeLine()
    {
        PipeBoxes b;
        b.units = UnitSystem::Metric;
        b.dCoeff = "10";
        b.area = "8";
        b.grade = "0.2";
        QCOMPARE(pipeLine(pipeDesign(b)),
                 std::string(
                     "8 in (203 mm) corrugated plastic pipe carries 9.26 L/s (556 L/min) on a 0.2 % grade: "
                     "required diameter 178 mm (n 0.015), capacity 13.3 L/s at 0.409 m/s, drains 11.5 ha "
                     "at 10 mm/day"));
        const ReportSection section = pipeCostSection(pipeDesign(b), std::nullopt);
        QCOMPARE(row(section, "Area drained A")->value, std::string("8 ha"));
        QCOMPARE(row(section, "Pipe size chosen")->value, std::string("8 in (203 mm)"));
        QCOMPARE(row(section, "Full-flow velocity")->note, std::string("at least the minimum of 0.152 m/s"));
        QVERIFY(section.paragraphs.front().find("mm/day") != std::string::npos);
    }

    // 24.384 m (80 ft) apart on 8.0937128448 ha (20 acres) at 3.2808399 per m (1 per ft):
    // 10,000 / 24.384 = 410.1 m per ha, 3,319 m in all, $10,890.00, $1,345.49 per ha.
    void metricCostLine()
    {
        CostBoxes b;
        b.units = UnitSystem::Metric;
        b.spacing = "24.384";
        b.area = "8.0937128448";
        b.lateralCost = "3.2808398950131233";
        const CostDesign design{readCostBoxes(b), drainageCost(b)};
        QCOMPARE(costLine(design),
                 std::string("3,319 m of laterals (410.1 m per ha): $10,890.00 in all, $1,345.49 per ha"));
        const ReportSection section = pipeCostSection(std::nullopt, design);
        QCOMPARE(row(section, "Laterals per hectare")->value, std::string("410.1 m"));
        QCOMPARE(row(section, "Drain spacing L")->value, std::string("24.384 m"));
        QCOMPARE(row(section, "Laterals, installed")->note, std::string("$3.28 per m"));
        QCOMPARE(row(section, "Cost per hectare")->value, std::string("$1,345.49"));
    }

    void aCheckedSizeThatFailsAndRunsSlowly()
    {
        PipeBoxes b = fortyAcreMain();
        b.size = "8";
        b.sediment = true;
        const PipeDesign design = pipeDesign(b);
        const std::string line = pipeLine(design);
        QVERIFY2(line.rfind("8 in corrugated plastic pipe does not carry 0.84 ft³/s", 0) == 0, line.c_str());
        QVERIFY2(line.find("; warning: the full-flow velocity 0.949 ft/s is below the minimum of 1.4 ft/s") !=
                     std::string::npos,
                 line.c_str());
        const ReportSection section = pipeCostSection(design, std::nullopt);
        const ReportRow* size = row(section, "Pipe size checked");
        QVERIFY(size);
        QCOMPARE(size->value, std::string("8 in"));
        QCOMPARE(size->note, std::string("does not carry the flow"));
        QCOMPARE(row(section, "Full-flow velocity")->note,
                 std::string("warning: below the minimum of 1.4 ft/s"));
        QVERIFY(!row(section, "Cost in all"));
    }

    void sectionCarriesInputsAndResultsWithUnits()
    {
        PipeBoxes b = fortyAcreMain();
        b.areaFromLength = true;
        b.lateralLength = "21780";
        b.spacing = "80";
        const ReportSection section = pipeCostSection(pipeDesign(b), costDesign());
        QCOMPARE(section.heading, std::string("Drain pipes and cost"));
        const std::pair<const char*, const char*> expected[] = {
            {"Drainage coefficient q", "0.5 in/day"},
            {"Lateral length", "21780 ft"},
            {"Area drained A", "40 acres"},
            {"Grade S", "0.1 %"},
            {"Pipe material", "corrugated plastic"},
            {"Design flow Q", "0.84 ft³/s"},
            {"Required inside diameter", "11.9 in"},
            {"Pipe size chosen", "12 in"},
            {"Manning's n", "0.017"},
            {"Capacity flowing full", "0.862 ft³/s"},
            {"Full-flow velocity", "1.1 ft/s"},
            {"Area the pipe drains", "41 acres"},
            {"Laterals per acre", "544.5 ft"},
            {"Laterals in all", "21,780 ft"},
            {"Laterals, installed", "$19,602.00"},
            {"Main, installed", "$4,620.00"},
            {"Other costs", "$1,000.00"},
            {"Cost in all", "$25,222.00"},
            {"Cost per acre", "$630.55"},
            {"Capital recovery factor", "0.08024"},
            {"Cost per acre a year", "$50.60"},
            {"Simple payback", "10.5 years"},
        };
        for (const auto& [label, value] : expected) {
            const ReportRow* found = row(section, label);
            QVERIFY2(found, label);
            QCOMPARE(found->value, std::string(value));
        }
        QCOMPARE(row(section, "Design flow Q")->note, std::string("377 gpm"));
        // Manning's n is n; the years are the life, never another n.
        const std::string& method = section.paragraphs[section.paragraphs.size() - 2];
        QVERIFY2(method.find("i(1+i)^life / ((1+i)^life − 1)") != std::string::npos, method.c_str());
        QVERIFY(method.find("^n") == std::string::npos);
        QCOMPARE(row(section, "Simple payback")->note, std::string("for a return of $60.00 per acre a year"));
    }

    void costAloneLeavesThePipeOut()
    {
        const ReportSection section = pipeCostSection(std::nullopt, costDesign());
        QVERIFY(!row(section, "Design flow Q"));
        QVERIFY(row(section, "Cost per acre"));
        QCOMPARE(section.paragraphs.size(), std::size_t(2));
    }

    // A design's report gains the section at its end, and the chart where a pipe was sized;
    // what it said before stays as it was.
    void addedToADesignReport()
    {
        ReportContent report;
        report.sections = {{"Soil", {"Drummer"}, {}}, {"Inputs", {}, {{"Drain depth", "4 ft", ""}}}};
        report.pictureAfter = 1;
        addPipeCost(report, std::nullopt, std::nullopt);
        QCOMPARE(report.sections.size(), std::size_t(2));
        QVERIFY(!report.capacity);

        addPipeCost(report, pipeDesign(fortyAcreMain()), costDesign());
        QCOMPARE(report.sections.size(), std::size_t(3));
        QCOMPARE(report.sections[0].heading, std::string("Soil"));
        QCOMPARE(report.sections[1].rows[0].value, std::string("4 ft"));
        QCOMPARE(report.pictureAfter, std::size_t(1));
        QCOMPARE(report.sections[2].heading, std::string("Drain pipes and cost"));
        QVERIFY(row(report.sections[2], "Cost in all"));
        QVERIFY(report.capacity);
        const CapacityFigure& figure = *report.capacity;
        QCOMPARE(figure.curves.size(), std::size_t(7));
        QCOMPARE(figure.curves.back().size, 12.0);
        QCOMPARE(figure.curves.back().n, 0.017);
        QCOMPARE(figure.grade, 0.1);
        QCOMPARE(figure.area, 40.0);
        QCOMPARE(figure.size, 12.0);
        QCOMPARE(figure.dCoeff, 0.5);
        QVERIFY2(report.capacityCaption.find("corrugated plastic pipe") != std::string::npos,
                 report.capacityCaption.c_str());
        QVERIFY(report.capacityCaption.find("(40 acres on a 0.1 % grade, 12 in)") != std::string::npos);
        QVERIFY(!report.capacityHeading.empty());

        ReportContent costOnly;
        addPipeCost(costOnly, std::nullopt, costDesign());
        QCOMPARE(costOnly.sections.size(), std::size_t(1));
        QVERIFY(!costOnly.capacity);
    }

    // A design's summary gains the pipe and its cost (the 12 in main, $25,222.00 in all and
    // $630.55 per acre); a pipe checked at 8 in, which carries 0.3312 of the 0.8403 ft³/s,
    // says it falls short. A report without a summary gets none.
    void theSummaryGivesThePipeAndTheCost()
    {
        ReportContent report;
        report.summary = {"Summary", {"Required spacing", "80 ft", ""}, {{"Drain depth", "4.00 ft", ""}}};
        addPipeCost(report, pipeDesign(fortyAcreMain()), costDesign());
        QCOMPARE(report.summary.rows,
                 (std::vector<ReportRow>{{"Drain depth", "4.00 ft", ""},
                                         {"Pipe size", "12 in corrugated plastic pipe", ""},
                                         {"Cost", "$25,222.00 ($630.55 per acre)", ""}}));
        QCOMPARE(report.summary.result.value, std::string("80 ft"));

        PipeBoxes small = fortyAcreMain();
        small.size = "8";
        ReportContent checked;
        checked.summary.result = {"Required spacing", "80 ft", ""};
        addPipeCost(checked, pipeDesign(small), std::nullopt);
        QCOMPARE(checked.summary.rows,
                 (std::vector<ReportRow>{
                     {"Pipe size", "8 in corrugated plastic pipe, which does not carry the flow", ""}}));

        ReportContent plain;
        addPipeCost(plain, pipeDesign(fortyAcreMain()), costDesign());
        QVERIFY(plain.summary.empty());
    }

    // A metric pipe's chart is drawn in metric and its caption says so: 40 acres at 0.5 in/day
    // typed in metric as 16.1874256896 ha and 12.7 mm/day, the same 12 in pipe.
    void aMetricPipeChartsInMetric()
    {
        PipeBoxes b = fortyAcreMain();
        b.units = UnitSystem::Metric;
        b.dCoeff = "12.7";
        b.area = "16.1874256896";
        ReportContent report;
        addPipeCost(report, pipeDesign(b), std::nullopt);
        QVERIFY(report.capacity);
        QCOMPARE(int(report.capacity->units), int(UnitSystem::Metric));
        QCOMPARE(int(report.units), int(UnitSystem::Us));
        QVERIFY(std::fabs(report.capacity->area - 40) < 1e-12);
        QCOMPARE(report.capacity->size, 12.0);
        QCOMPARE(
            QString::fromStdString(report.capacityCaption),
            QString("Hectares drained against grade by corrugated plastic pipe of each standard size from 3 "
                    "to 12 in (76 to 305 mm) at 12.7 mm/day, both scales logarithmic; the point marks this "
                    "design (16.2 ha on a 0.1 % grade, 12 in (305 mm))."));
    }

    // A given n replaces the material's on every curve: 8 in on 0.2 % with n 0.012 carries
    // 0.46836 × 0.015 / 0.012 = 0.58545 ft³/s, 0.58545 / 0.021007 = 27.870 acres at 1/2 in/day.
    void givenRoughnessCharts()
    {
        PipeBoxes b = fortyAcreMain();
        b.roughness = "0.012";
        const CapacityFigure figure = capacityFigure(pipeDesign(b));
        for (const CapacityCurve& curve : figure.curves)
            QCOMPARE(curve.n, 0.012);
        QCOMPARE(figure.roughness, std::optional<double>(0.012));
        QCOMPARE(figure.curves[4].points[3].grade, 0.2);
        QVERIFY(qAbs(figure.curves[4].points[3].acres - 27.8695) < 1e-3);
    }
};

QTEST_APPLESS_MAIN(TestPipeReport)
#include "test_pipe_report.moc"
