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
