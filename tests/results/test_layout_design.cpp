// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The field layout as the window and the command line reach it: from the boxes and choices of
// a design, through the session (recorded, muted when its inputs change, following the steady
// design), its design file, its words and the reports that carry it.
//
// By hand, with Manning's full-pipe Q = (1.486/n)·(πD²/4)·(D/4)^(2/3)·√S and n 0.015 up to 8 in,
// 0.017 for 10 and 12 in (corrugated plastic), and an acre at 3/8 in/day giving
// 0.375·43,560/12/86,400 = 0.01575521 ft³/s:
// - On 0.1 % the sizes carry 4 in 0.052158, 5 in 0.094569, 6 in 0.153779, 8 in 0.331183,
//   10 in 0.529830 and 12 in 0.861562 ft³/s. The worked example, 1,320 × 1,320 ft at 77 ft:
//   17 rows (1,320/77 = 17.14), strips of 1,320·77/43,560 = 7/3 acres; reach k carries 7k/3 acres:
//   4 in for k = 1, 5 in 2, 6 in 3-4, 8 in 5-9, 10 in 10-14, 12 in 15-17. Reach 9 carries
//   21.0 acres, 0.3308594 ft³/s, within the 8 in pipe's 0.331183 (99.90 % of it). The main runs
//   from 38.5 ft to the corner: 1,281.5 ft, the last reach 1,320 − 16.5·77 = 49.5 ft.
// - On 2 % every capacity and velocity is √20 = 4.472136 times that on 0.1 %: 4 in 0.233258
//   ft³/s at 2.67293 ft/s, 5 in 0.422924 at 3.10167, 6 in 0.687721 at 3.50254, 8 in 1.481093 at
//   4.24302 ft/s. The example's reaches then take 4 in to 14.0 acres (0.220573 ft³/s), 5 in from
//   16.33 to 25.67, and 6 in from 28.0 acres (0.441146 > 0.422924) to the outlet: reaches 12 to
//   17 run at 3.503 ft/s, over sandy loam's 3.5 ft/s.
#include "common/calculation_error.h"
#include "drainage/design_texts.h"
#include "drainage/input_table.h"
#include "drainage/words.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "results/layout_report.h"
#include "results/report_bytes.h"
#include "results/report_content.h"

#include <QMap>
#include <QtTest>

#include <cmath>

using namespace quarnel;

namespace {

bool near(double value, double hand, double tolerance = 1e-5)
{
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

const SoilCatalogue& catalogue()
{
    static const DesignSession session;
    return session.catalogue();
}

// The worked example's boxes (the start values but the spacing), in US units.
void typeWorkedExample(DesignSession& session, LayoutPattern pattern = LayoutPattern::Edge)
{
    session.setBoxText("txtLayoutSpacing", "77");
    LayoutChoices choices;
    choices.pattern = pattern;
    session.setLayoutChoices(choices);
}

// Prices of the laterals and of every size of the main the example uses (per ft), but of no
// outlet pipe and no fitting.
PriceTable mainAndLateralPrices()
{
    return {{{BillItem::LateralPipe, 4}, 0.90}, {{BillItem::MainPipe, 4}, 1.10},
            {{BillItem::MainPipe, 5}, 1.40},    {{BillItem::MainPipe, 6}, 1.90},
            {{BillItem::MainPipe, 8}, 3.50},    {{BillItem::MainPipe, 10}, 5.00},
            {{BillItem::MainPipe, 12}, 7.00}};
}

QString refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const CalculationError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

class TestLayoutDesign : public QObject {
    Q_OBJECT

  private slots:
    void workedExampleFromTheBoxes_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("laterals");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("summary");
        QTest::newRow("main along one edge")
            << int(LayoutPattern::Edge) << 17 << 1320.0
            << "17 laterals of 1,320 ft, 4 in corrugated plastic pipe on a 0.1 % grade: 22,440 ft, each "
               "draining "
               "2.33 acres (0.03676 ft³/s, 70.5 % of its capacity)\n"
               "main of 1,281.5 ft along the edge on a 0.1 % grade: 4 in 77 ft, 5 in 77 ft, 6 in 154 ft, 8 "
               "in 385 "
               "ft, 10 in 385 ft, 12 in 203.5 ft\n"
               "fittings: 17 tees or wyes, 5 reducers, 18 end caps; outlet pipe 12 in 20 ft\n"
               "cost: no line of the bill has a price\n";
        // Half as long a lateral drains 7/6 acres: 0.018381 ft³/s, 35.2 % of the 4 in pipe.
        QTest::newRow("main through the middle")
            << int(LayoutPattern::Middle) << 34 << 660.0
            << "34 laterals of 660 ft, 4 in corrugated plastic pipe on a 0.1 % grade: 22,440 ft, each "
               "draining "
               "1.17 acres (0.01838 ft³/s, 35.2 % of its capacity)\n"
               "main of 1,281.5 ft through the middle on a 0.1 % grade: 4 in 77 ft, 5 in 77 ft, 6 in 154 ft, "
               "8 "
               "in 385 ft, 10 in 385 ft, 12 in 203.5 ft\n"
               "fittings: 34 tees or wyes, 5 reducers, 35 end caps; outlet pipe 12 in 20 ft\n"
               "cost: no line of the bill has a price\n";
    }
    void workedExampleFromTheBoxes()
    {
        QFETCH(int, pattern);
        QFETCH(int, laterals);
        QFETCH(double, length);
        QFETCH(QString, summary);
        DesignSession session;
        typeWorkedExample(session, LayoutPattern(pattern));
        const LayoutDesign design = session.calculateLayout();
        const FieldLayout& f = design.layout;
        QCOMPARE(f.laterals.count, laterals);
        QCOMPARE(f.laterals.length, length);
        QCOMPARE(f.laterals.size, 4.0);
        QCOMPARE(f.laterals.totalLength, 22440.0);
        const std::vector<MainLength> main{{4, 77}, {5, 77}, {6, 154}, {8, 385}, {10, 385}, {12, 203.5}};
        QCOMPARE(f.mainBySize, main);
        QCOMPARE(f.mainLength, 1281.5);
        // The knife-edge reach below lateral (or pair) 9.
        const MainReach& ninth = f.reaches[8];
        QVERIFY(near(ninth.area, 21.0));
        QVERIFY(near(ninth.flow, 0.3308594));
        QCOMPARE(ninth.size, 8.0);
        QVERIFY(near(ninth.capacity, 0.331183));
        QVERIFY(ninth.flow <= ninth.capacity);
        QCOMPARE(f.reaches[9].size, 10.0);
        QCOMPARE(f.reaches.back().length, 49.5);
        QCOMPARE(text(layoutSummary(design)), summary);
        QVERIFY(session.resultsCurrent(DesignSession::ResultsOf::Layout));
        QVERIFY(session.lastLayout());

        const ReportTable reaches = reachTable(design, UnitSystem::Us);
        QCOMPARE(reaches.rows.size(), std::size_t(18));
        const std::vector<std::string> ninthRow{
            "Main reach 9",
            LayoutPattern(pattern) == LayoutPattern::Middle ? "pair 9" : "lateral 9",
            LayoutPattern(pattern) == LayoutPattern::Middle ? "pair 10" : "lateral 10",
            "77",
            "21.0",
            "0.3309",
            "8 in",
            "0.3312",
            "0.949",
            "99.9 %"};
        QCOMPARE(reaches.rows[9], ninthRow);
        QCOMPARE(text(reaches.rows.back()[2]), QString("outlet"));
        QCOMPARE(text(reaches.rows.back()[3]), QString("49.5"));
    }

    // The same field typed in metric: 402.336 m (1,320 ft) at 23.4696 m (77 ft) and 9.525 mm/day
    // (3/8 in/day) is the same layout, written in m, ha and "4 in (102 mm)".
    void metricBoxesGiveTheSameLayout()
    {
        DesignSession session;
        session.setUnits(UnitSystem::Metric);
        for (const auto& [box, value] : {std::pair{"txtFieldWidth", "402.336"},
                                         {"txtFieldLength", "402.336"},
                                         {"txtLayoutSpacing", "23.4696"},
                                         {"txtLayoutDCoeff", "9.525"},
                                         {"txtOutletLength", "6.096"}})
            session.setBoxText(box, value);
        const LayoutDesign design = session.calculateLayout();
        QCOMPARE(design.layout.laterals.count, 17);
        QCOMPARE(design.layout.reaches[8].size, 8.0);
        QCOMPARE(design.layout.mainBySize.size(), std::size_t(6));
        // 1,281.5 ft = 390.6012 m; 22,440 ft = 6,839.712 m; 40 acres = 16.1874 ha.
        const std::string summary = layoutSummary(design);
        QVERIFY2(summary.find("17 laterals of 402.3 m, 4 in (102 mm) corrugated plastic pipe") == 0,
                 summary.c_str());
        QVERIFY2(summary.find("6,839.7 m") != std::string::npos, summary.c_str());
        QVERIFY2(summary.find("main of 390.6 m along the edge") != std::string::npos, summary.c_str());
        QVERIFY2(summary.find("12 in (305 mm) 62 m") != std::string::npos, summary.c_str());
        QCOMPARE(text(reachTable(design, UnitSystem::Metric).headings[4]), QString("Area (ha)"));
        QCOMPARE(design.cost.fieldArea, 1320.0 * 1320.0 / 43560.0);
    }

    // A width that is no whole number of spacings: 1,000 ft at 77 ft holds 13 rows (12.99), the
    // last at 12.5·77 = 962.5 ft, its reach 37.5 ft to the corner; the main 1,000 − 38.5 = 961.5 ft.
    void theLastReachOfAnUnevenWidth()
    {
        DesignSession session;
        session.setBoxText("txtFieldWidth", "1000");
        session.setBoxText("txtLayoutSpacing", "77");
        const LayoutDesign design = session.calculateLayout();
        QCOMPARE(design.layout.laterals.rows, 13);
        QCOMPARE(design.layout.reaches.back().stationFrom, 962.5);
        QCOMPARE(design.layout.reaches.back().length, 37.5);
        QCOMPARE(design.layout.mainLength, 961.5);
        QCOMPARE(text(reachTable(design, UnitSystem::Us).rows.back()[3]), QString("37.5"));
    }

    // 411 m at 2 m apart is 205.5 spacings, an exact half: 205 rows, the last reach from 409 m
    // to the edge, 2 m. Converted to feet the width lies a hair over the half, yet the last row's
    // station, 205.5 spacings, lands on the lower edge; it is no row, and no reach is 0 long.
    void anExactHalfInMetricIsRoundedDown()
    {
        DesignSession session;
        session.setUnits(UnitSystem::Metric);
        session.setBoxText("txtFieldWidth", "411");
        session.setBoxText("txtLayoutSpacing", "2");
        const LayoutDesign design = session.calculateLayout();
        QCOMPARE(design.layout.laterals.rows, 205);
        QVERIFY(near(design.layout.reaches.back().length, 2 / 0.3048, 1e-12));
        for (const MainReach& reach : design.layout.reaches)
            QVERIFY(reach.length > 0);
    }

    void velocityWarnings_data()
    {
        QTest::addColumn<int>("texture");
        QTest::addColumn<bool>("protectedDrains");
        QTest::addColumn<QString>("warning");
        const int sand = int(SoilTexture::SandOrSandyLoam);
        QTest::newRow("sandy loam") << sand << false
                                    << "Reaches 12 to 17 of the main (6 in) run at 3.503 ft/s full, above "
                                       "the 3.5 ft/s that sand or sandy "
                                       "loam allows a drain without an envelope or filter: protect them with "
                                       "an envelope or filter, or lay "
                                       "the main on a flatter grade.";
        QTest::newRow("sandy loam, protected") << sand << true << "";
        QTest::newRow("silt loam, 5.0 ft/s") << int(SoilTexture::SiltOrSiltLoam) << false << "";
        QTest::newRow("no texture") << int(SoilTexture::NotGiven) << false << "";
    }
    // The worked example on 2 % grades.
    void velocityWarnings()
    {
        QFETCH(int, texture);
        QFETCH(bool, protectedDrains);
        QFETCH(QString, warning);
        DesignSession session;
        typeWorkedExample(session);
        session.setBoxText("txtLateralGrade", "2");
        session.setBoxText("txtMainGrade", "2");
        LayoutChoices choices;
        choices.texture = SoilTexture(texture);
        choices.protectedDrains = protectedDrains;
        session.setLayoutChoices(choices);
        const LayoutDesign design = session.calculateLayout();
        QCOMPARE(design.layout.reaches[5].size, 4.0);
        QCOMPARE(design.layout.reaches[6].size, 5.0);
        QCOMPARE(design.layout.reaches[11].size, 6.0);
        QVERIFY(near(design.layout.reaches[11].velocity, 3.50254));
        QCOMPARE(design.layout.warnings.empty(), warning.isEmpty());
        if (!warning.isEmpty()) {
            QCOMPARE(text(design.layout.warnings.front().text), warning);
            QVERIFY(layoutSummary(design).find("warning: " + warning.toStdString()) != std::string::npos);
            ReportContent report = layoutReport(design, {}, {"May 4, 2025", "9.8.7"});
            QCOMPARE(text(report.warnings.front()), warning);
        }
    }

    // One pipe: 60 acres at 3/8 in/day give 0.9453125 ft³/s, which on 2 % takes the 8 in pipe
    // (1.481093 ft³/s, 63.8 % of it) at 4.24302 ft/s, over sandy loam's 3.5 ft/s.
    void onePipesHighestVelocity_data()
    {
        QTest::addColumn<int>("texture");
        QTest::addColumn<bool>("protectedDrain");
        QTest::addColumn<bool>("tooHigh");
        QTest::newRow("sandy loam") << int(SoilTexture::SandOrSandyLoam) << false << true;
        QTest::newRow("sandy loam, protected") << int(SoilTexture::SandOrSandyLoam) << true << false;
        QTest::newRow("silt loam") << int(SoilTexture::SiltOrSiltLoam) << false << false;
        QTest::newRow("not given") << int(SoilTexture::NotGiven) << false << false;
    }
    void onePipesHighestVelocity()
    {
        QFETCH(int, texture);
        QFETCH(bool, protectedDrain);
        QFETCH(bool, tooHigh);
        DesignSession session;
        session.setBoxText("txtPipeArea", "60");
        session.setBoxText("txtGrade", "2");
        PipeChoices choices;
        choices.texture = SoilTexture(texture);
        choices.protectedDrain = protectedDrain;
        session.setPipeChoices(choices);
        const PipeDesign design = session.calculatePipeAndCost().pipe;
        QCOMPARE(design.sizing.size, 8.0);
        QVERIFY(near(design.sizing.velocity, 4.24302));
        QVERIFY(near(design.sizing.share, 0.9453125 / 1.481093));
        QCOMPARE(design.sizing.velocityTooHigh, tooHigh);
        QCOMPARE(design.sizing.maxVelocity.has_value(),
                 SoilTexture(texture) != SoilTexture::NotGiven && !protectedDrain);
    }

    // The README's pipe: 40 acres at 1/2 in/day, 0.840278 ft³/s in the 12 in pipe of 0.861562 on
    // 0.1 %: 97.5 % of its capacity.
    void theReadmesPipeUsesMostOfItsCapacity()
    {
        DesignSession session;
        session.setBoxText("txtPipeDCoeff", "0.5");
        session.setBoxText("txtPipeArea", "40");
        session.setBoxText("txtGrade", "0.1");
        const PipeSizing s = session.calculatePipeAndCost().pipe.sizing;
        QCOMPARE(s.size, 12.0);
        QVERIFY(near(s.share, 0.840278 / 0.861562));
        QCOMPARE(text(groupedText(s.share * 100, 1)), QString("97.5"));
    }

    // The bill of the worked example with the laterals and the main priced but no outlet pipe and
    // no fitting: 22,440 × 0.90 = 20,196 and 77 × 1.10 + 77 × 1.40 + 154 × 1.90 + 385 × 3.50 +
    // 385 × 5.00 + 203.5 × 7.00 = 5,182.10, together 25,378.10 over 40 acres, 634.45 an acre; the
    // outlet, six tees, five reducers and the end caps are 13 lines without a price.
    void aBillWithMissingPrices()
    {
        DesignSession session;
        typeWorkedExample(session);
        session.setPrices(mainAndLateralPrices());
        const LayoutDesign design = session.calculateLayout();
        QVERIFY(!design.priced.complete);
        QCOMPARE(design.priced.unpriced, 13);
        QVERIFY(near(design.priced.total, 25378.10, 1e-12));
        QVERIFY(!design.cost.complete);
        QVERIFY(near(design.cost.costPerAcre, 634.4525, 1e-12));
        QCOMPARE(text(billTotalText(design.priced)),
                 QString("Total $25,378.10, incomplete: 13 lines have no price"));
        const ReportTable bill = billTable(design, UnitSystem::Us);
        const std::vector<std::string> outlet{"outlet pipe", "12 in", "20 ft", "no price", "—"};
        QCOMPARE(bill.rows[7], outlet);
        const std::vector<std::string> total{"Total (incomplete)", "", "", "13 lines without a price",
                                             "$25,378.10"};
        QCOMPARE(bill.rows.back(), total);
        QVERIFY(layoutSummary(design).find(
                    "cost: $25,378.10 in all (incomplete: 13 lines have no price), $634.45 "
                    "per acre of the field's 40 acres") != std::string::npos);
        // With the rest priced the bill is whole: 20 × 7.00 for the outlet, a tee of each main size
        // at 12.50 (17 of them), 5 reducers at 8 and 18 end caps at 2: 140 + 212.50 + 40 + 36.
        PriceTable all = mainAndLateralPrices();
        all[{BillItem::OutletPipe, 12}] = 7.00;
        for (double size : {4.0, 5.0, 6.0, 8.0, 10.0, 12.0}) {
            all[{BillItem::Tee, size}] = 12.50;
            all[{BillItem::Reducer, size}] = 8.00;
        }
        all[{BillItem::EndCap, 4}] = 2.00;
        session.setPrices(all);
        const LayoutDesign whole = session.calculateLayout();
        QVERIFY(whole.priced.complete);
        QVERIFY(near(whole.priced.total, 25378.10 + 140 + 212.50 + 40 + 36, 1e-12));
        QCOMPARE(text(billTotalText(whole.priced)), QString("Total $25,806.60"));
    }

    // Page 1's summary of the worked example's report: 22,440 ft of laterals, 1,281.5 ft of main
    // and the 20 ft outlet are 23,741.5 ft of pipe. Unpriced, that is the result; priced, the
    // cost is (25,378.10 with 13 lines missing, 634.45 an acre; 25,806.60 whole).
    void theLayoutReportLeadsWithASummary_data()
    {
        QTest::addColumn<int>("prices"); // 0 none, 1 the laterals and main, 2 all
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("note");
        QTest::newRow("no prices") << 0 << "Pipe in all"
                                   << "23,741.5 ft"
                                   << "no line of the bill has a price";
        QTest::newRow("some prices") << 1 << "Cost in all (incomplete)"
                                     << "$25,378.10"
                                     << "13 lines have no price";
        QTest::newRow("every price") << 2 << "Cost in all"
                                     << "$25,806.60"
                                     << "";
    }
    void theLayoutReportLeadsWithASummary()
    {
        QFETCH(int, prices);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QString, note);
        DesignSession session;
        typeWorkedExample(session);
        PriceTable table = prices > 0 ? mainAndLateralPrices() : PriceTable{};
        if (prices == 2) {
            table[{BillItem::OutletPipe, 12}] = 7.00;
            for (double size : {4.0, 5.0, 6.0, 8.0, 10.0, 12.0}) {
                table[{BillItem::Tee, size}] = 12.50;
                table[{BillItem::Reducer, size}] = 8.00;
            }
            table[{BillItem::EndCap, 4}] = 2.00;
        }
        session.setPrices(table);
        const ReportContent report = layoutReport(session.calculateLayout(), {}, {"May 4, 2025", "9.8.7"});
        QCOMPARE(text(report.summary.result.label), label);
        QCOMPARE(text(report.summary.result.value), value);
        QCOMPARE(text(report.summary.result.note), note);
        QMap<QString, QString> rows;
        for (const ReportRow& row : report.summary.rows)
            rows[text(row.label)] = text(row.value);
        QCOMPARE(rows.value("Field"), QString("1,320 ft × 1,320 ft, 40 acres"));
        QCOMPARE(rows.value("Drain spacing"), QString("77 ft"));
        QCOMPARE(rows.value("Drainage coefficient"), QString("0.375 in/day"));
        QCOMPARE(rows.value("Laterals"), QString("17 laterals of 1,320 ft, 4 in"));
        QCOMPARE(rows.value("Main"), QString("1,281.5 ft, 4 in to 12 in"));
        QCOMPARE(rows.value("Pipe in all"), prices ? QString("23,741.5 ft") : QString());
        if (prices == 1)
            QCOMPARE(rows.value("Cost per acre"), QString("$634.45"));
        QVERIFY(report.layout && report.layout->planFirst);
    }

    void refusalsNameTheirBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("message");
        QTest::newRow("a field narrower than one spacing")
            << "txtFieldWidth"
            << "79" << false
            << "\"Field width (ft)\" is 79: the field is narrower than one drain spacing (80 ft)";
        QTest::newRow("a metric field narrower than one spacing")
            << "txtFieldWidth"
            << "20" << true
            << "\"Field width (m)\" is 20: the field is narrower than one drain spacing (24.384 m)";
        QTest::newRow("an empty width") << "txtFieldWidth"
                                        << "" << false << "\"Field width (ft)\" is empty";
        QTest::newRow("a length of 0")
            << "txtFieldLength"
            << "0" << false << "\"Field length (ft)\" is 0: enter a length above 0.";
        QTest::newRow("a lateral grade of 0")
            << "txtLateralGrade"
            << "0" << false << "\"Lateral grade (%)\" is 0: the laterals must fall towards the outlet.";
        QTest::newRow("a main grade below 0")
            << "txtMainGrade"
            << "-0.1" << false << "\"Main grade (%)\" is -0.1: the main must fall towards the outlet.";
        QTest::newRow("a coefficient of 0") << "txtLayoutDCoeff"
                                            << "0" << false << "\"Drainage coefficient (in/day)\" is 0";
        QTest::newRow("a spacing under 1 ft")
            << "txtLayoutSpacing"
            << "0.5" << false << "\"Drain spacing (ft)\" is 0.5: closer than any drain layout.";
        QTest::newRow("a roughness beyond any pipe's")
            << "txtLayoutRoughness"
            << "0.5" << false << "\"Manning's n\" is 0.5: enter a roughness";
        QTest::newRow("an outlet below 0")
            << "txtOutletLength"
            << "-1" << false << "\"Outlet pipe length (ft)\" is -1: it cannot be negative.";
        QTest::newRow("other costs below 0")
            << "txtLayoutOtherCost"
            << "-5" << false << "\"Other costs (per acre)\" is -5: it cannot be negative.";
        QTest::newRow("interest without a life")
            << "txtLayoutInterest"
            << "5" << false << "\"Interest rate (%)\" is 5: given without the life";
        QTest::newRow("a return of 0")
            << "txtLayoutReturn"
            << "0" << false << "\"Return (per acre a year)\" is 0: the payback needs a return above 0.";
        QTest::newRow("a width that is no number")
            << "txtFieldWidth"
            << "wide" << false << "\"wide\" in \"Field width (ft)\" is not a number";
    }
    // Each refused whole, the last layout kept and the results still out of date.
    void refusalsNameTheirBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, metric);
        QFETCH(QString, message);
        DesignSession session;
        if (metric)
            session.setUnits(UnitSystem::Metric);
        session.calculateLayout();
        const LayoutDesign before = session.lastLayout()->design;
        session.setBoxText(box.toStdString(), typed.toStdString());
        const QString refusal = refusalOf([&] { session.calculateLayout(); });
        QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
        QVERIFY(!session.resultsCurrent(DesignSession::ResultsOf::Layout));
        QCOMPARE(session.lastLayout()->design.layout.mainBySize, before.layout.mainBySize);
    }

    // A price below 0 is refused naming the item and its size, in the units shown.
    void aPriceBelowZeroIsRefused()
    {
        for (const UnitSystem units : {UnitSystem::Us, UnitSystem::Metric}) {
            DesignSession session;
            session.setUnits(units);
            session.setPrices({{{BillItem::MainPipe, 8}, -1}});
            const QString refusal = refusalOf([&] { session.calculateLayout(); });
            QVERIFY2(refusal.startsWith(units == UnitSystem::Metric
                                            ? "The price of main pipe 8 in (203 mm) is "
                                            : "The price of main pipe 8 in is -1 per ft: "
                                              "it cannot be negative."),
                     qPrintable(refusal));
            QVERIFY(!session.lastLayout());
        }
    }

    // An input, a choice or a price changed mutes the layout; another tab's input does not.
    void theLayoutGoesOutOfDateWithItsInputs()
    {
        DesignSession session;
        const auto current = [&] { return session.resultsCurrent(DesignSession::ResultsOf::Layout); };
        session.calculateLayout();
        QVERIFY(current());
        session.setBoxText("txtDrainDepth", "5");
        session.setBoxText("txtGrade", "0.3");
        QVERIFY(current());
        session.setBoxText("txtMainGrade", "0.2");
        QVERIFY(!current());
        session.calculateLayout();
        LayoutChoices choices;
        choices.smallestSize = 3;
        session.setLayoutChoices(choices);
        QVERIFY(!current());
        session.calculateLayout();
        session.setPrices({{{BillItem::Tee, 8}, 12.5}});
        QVERIFY(!current());
    }

    // The layout's coefficient and spacing follow the steady design when its tab asks, not when
    // the pipe tab does, and stop once typed in.
    void theCoefficientAndSpacingFollowTheSteadyDesign()
    {
        DesignSession session;
        session.calculateSteady();
        QVERIFY(session.followSteadyDesign());
        QCOMPARE(text(session.design().text("txtPipeSpacing")), QString("87"));
        QCOMPARE(text(session.design().text("txtLayoutSpacing")), QString("80"));
        QVERIFY(!needsDesignFileVersion2(session.design()));
        QVERIFY(session.followSteadyDesign(InputTab::Layout));
        QCOMPARE(text(session.design().text("txtLayoutSpacing")), QString("87"));
        QCOMPARE(text(session.design().text("txtLayoutDCoeff")), QString("0.375"));
        session.setPipeBoxTyped("txtLayoutSpacing", true);
        session.setBoxText("txtLayoutSpacing", "70");
        session.setBoxText("txtDCoeff", "0.5");
        session.calculateSteady();
        session.followSteadyDesign(InputTab::Layout);
        QCOMPARE(text(session.design().text("txtLayoutSpacing")), QString("70"));
        QCOMPARE(text(session.design().text("txtLayoutDCoeff")), QString("0.5"));
    }

    // A design of version 2 keeps the layout's boxes, choices and prices to the bit; a file of
    // version 1 opens with the start choices and no prices.
    void theDesignFileKeepsTheLayout()
    {
        Design design = newDesign();
        design.boxes["txtFieldWidth"] = "990";
        design.boxes["txtLayoutSpacing"] = "77";
        design.layout = {
            LayoutPattern::Middle, PipeMaterial::Smooth, 3, SoilTexture::SiltyClayLoam, true, true};
        design.pipe.texture = SoilTexture::CoarseSandOrGravel;
        design.prices = mainAndLateralPrices();
        design.prices[{BillItem::EndCap, 4}] = 2.35;
        // A metric price per m of 3 is 0.9144 per ft: kept as that double.
        design.prices[{BillItem::OutletPipe, 12}] = 3 * 0.3048;
        const std::string file = designFileText(design);
        QVERIFY(needsDesignFileVersion2(design));
        for (const char* part :
             {"\"version\": 2,", "\"pattern\": \"middle\"", "\"layoutMaterial\": \"smooth\"",
              "\"smallestSize\": \"3\"", "\"texture\": \"silty-clay-loam\"", "\"protected\": \"yes\"",
              "\"pipeTexture\": \"gravel\"", "\"kind\": \"end-cap\"", "\"price\": 0.9144"})
            QVERIFY2(file.find(part) != std::string::npos, part);
        QVERIFY(readDesignText(file, catalogue()) == design);

        const Design plain = readDesignText(designFileText(newDesign()), catalogue());
        QVERIFY(plain.layout == LayoutChoices{});
        QVERIFY(plain.prices.empty());
        QVERIFY(designFileText(newDesign()).find("\"version\": 1,") != std::string::npos);
    }

    void badPricesInAFileAreRefused_data()
    {
        QTest::addColumn<QString>("prices");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a list") << "{}"
                                    << "The \"prices\" are {}, not a list of prices.";
        QTest::newRow("an unknown kind") << "[{\"kind\": \"elbow\", \"size\": 4, \"price\": 1}]"
                                         << "A price's \"kind\" is \"elbow\", not one of lateral, main";
        QTest::newRow("a size that is not standard") << "[{\"kind\": \"main\", \"size\": 7, \"price\": 1}]"
                                                     << "A price is refused: The price of main pipe of 7 in";
        QTest::newRow("a price below 0") << "[{\"kind\": \"tee\", \"size\": 8, \"price\": -2}]"
                                         << "A price is refused: The price of tee or wye 8 in is -2 each";
        QTest::newRow("an item twice") << "[{\"kind\": \"main\", \"size\": 8, \"price\": 1}, {\"kind\": "
                                          "\"main\", \"size\": 8, \"price\": 2}]"
                                       << "The file prices main 8 in twice.";
        QTest::newRow("a price in quotes") << "[{\"kind\": \"main\", \"size\": 8, \"price\": \"1\"}]"
                                           << "A price of main holds 8 and \"1\"";
        QTest::newRow("an unknown key") << "[{\"kind\": \"main\", \"size\": 8, \"price\": 1, \"each\": 1}]"
                                        << "A price holds an unknown key \"each\".";
    }
    void badPricesInAFileAreRefused()
    {
        QFETCH(QString, prices);
        QFETCH(QString, message);
        const std::string file =
            "{\"format\": \"quarnel-design\", \"version\": 2, \"prices\": " + prices.toStdString() + "}";
        try {
            readDesignText(file, catalogue());
            QFAIL("no refusal");
        } catch (const DesignFileError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
        }
    }

    // The steady report of Drummer at 77 ft states its drainage intensity, 0.600 in/day, 1.60
    // times its coefficient (tests/drainage/test_drainage_intensity.cpp works it by hand), and
    // lays the last layout out again at the design's own spacing: at 87 ft (start values) the
    // same field holds 15 rows (1,320/87 = 15.17).
    void theSteadyReportCarriesTheIntensityAndTheLayout()
    {
        DesignSession session;
        session.chooseCatalogueSoil(findCatalogueSoil(session.catalogue(), {"Drummer", 152}));
        session.calculateSteady();
        QCOMPARE(text(session.design().text("txtSpacing")), QString(" 77"));
        const auto intensity = steadyIntensity(session.lastSteady()->design);
        QVERIFY(intensity);
        QVERIFY(near(intensity->intensity, 0.600050, 2e-6));
        QCOMPARE(text(intensityText(*intensity, UnitSystem::Us)),
                 QString("0.600 in/day, 1.60 times the drainage coefficient"));
        const ReportContent plain = *session.lastSteadyReport({"May 4, 2025", "9.8.7"});
        QVERIFY(!plain.layout);
        bool found = false;
        for (const ReportSection& s : plain.sections)
            for (const ReportRow& r : s.rows)
                if (r.label == "Drainage intensity") {
                    QCOMPARE(text(r.value), QString("0.600 in/day"));
                    QVERIFY(r.note.find("1.60 times q") != std::string::npos);
                    found = true;
                }
        QVERIFY(found);

        session.calculateLayout();                                       // at the start spacing, 80 ft
        QCOMPARE(session.lastLayout()->design.layout.laterals.rows, 16); // 16.5, an exact half, down
        const ReportContent report = *session.lastSteadyReport({"May 4, 2025", "9.8.7"});
        QVERIFY(report.layout);
        QCOMPARE(text(report.layout->heading), QString("Drainage system"));
        QCOMPARE(report.layout->plan.rows, 17);
        QCOMPARE(report.layout->plan.spacing, 77.0);
        QVERIFY(reportFromBytes(reportBytes(report)) == report);

        // The transient report likewise, at the spacing the transient design found.
        const TransientResult drawdown = session.calculateTransient();
        const ReportContent transient = *session.lastTransientReport({"May 4, 2025", "9.8.7"});
        QVERIFY(transient.layout);
        QCOMPARE(transient.layout->plan.spacing, text(drawdown.text).trimmed().toDouble());
        // A spacing the field cannot take (wider than the field) leaves the section out.
        session.setBoxText("txtSpacing", "2000");
        session.setSteadyMode(SteadyMode::DrainageCoefficient);
        session.calculateSteady();
        QVERIFY(!session.lastSteadyReport({"May 4, 2025", "9.8.7"})->layout);
    }

    // Two layers meeting at drain level, Kb half of Kt = 3.152 ft/day: q = (8·Kb·de·h + 4·Kt·h²)/L²
    // = (8·1.576·0.939353·4 + 4·3.152·16)/5,929 = 0.0420141 ft/day, 0.504169 in/day.
    void theIntensityOfTwoLayers()
    {
        IntensityInputs in{4, 4.986876, 3.152, 77, 0.375, UnitSystem::Us};
        in.hydConBelow = 1.576;
        QVERIFY(near(drainageIntensity(in).intensity, 0.504169, 5e-6));
        in.hydConBelow = 3.152;
        in.radius = 2.0 / 30.0;
        QVERIFY(near(drainageIntensity(in).intensity, 0.600050, 2e-6));
        in.hydConBelow = 0;
        QVERIFY(refusalOf([&] {
                    drainageIntensity(in);
                }).startsWith("\"Hydraulic Conductivity below the drains"));
    }
};

QTEST_APPLESS_MAIN(TestLayoutDesign)
#include "test_layout_design.moc"
