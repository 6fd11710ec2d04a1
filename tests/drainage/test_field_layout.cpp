// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The field layout against values worked by hand. Manning's equation for a full pipe,
// Q = (1.486/n)·(πD²/4)·(D/4)^(2/3)·√S, gives at 0.1 % (√S = 0.0316228), with n 0.015 up to
// 8 in and 0.017 for 10 and 12 in (corrugated plastic):
//   3 in 0.024219, 4 in 0.052158, 5 in 0.052158·(5/4)^(8/3) = 0.094569,
//   6 in 0.052158·(3/2)^(8/3) = 0.153779, 8 in 0.052158·2^(8/3) = 0.331183,
//   10 in 0.331183·(5/4)^(8/3)·15/17 = 0.529830, 12 in 0.331183·(3/2)^(8/3)·15/17 = 0.861562 ft³/s.
// An acre at 3/8 in/day gives 0.375·43,560/12/86,400 = 0.01575521 ft³/s, so the sizes drain
// 1.537, 3.3105, 6.0024, 9.7605, 21.0205, 33.629 and 54.684 acres. The full-flow velocity Q/A:
// 3 in 0.493379, 4 in 0.597686, 5 in 0.693554, 6 in 0.783191, 8 in 0.948768, 10 in 0.971425,
// 12 in 1.096975 ft/s; at 2 % each is √20 = 4.472136 times as fast.
#include "common/calculation_error.h"
#include "drainage/field_layout.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

using namespace quarnel;

namespace {

bool near(double value, double hand, double tolerance = 1e-5)
{
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

// The worked example: 1,320 × 1,320 ft, laterals at 77 ft, 3/8 in/day, corrugated plastic,
// both grades 0.1 %.
FieldLayoutInputs quarterSection(LayoutPattern pattern = LayoutPattern::Edge)
{
    FieldLayoutInputs in;
    in.width = 1320;
    in.length = 1320;
    in.pattern = pattern;
    in.lateralGrade = 0.1;
    in.mainGrade = 0.1;
    in.spacing = 77;
    in.dCoeff = 0.375;
    return in;
}

// 17 rows (1,320/77 = 17.14). Reach k runs from (k − ½)·77 ft and carries k strips of
// 1,320·77 ft = 7/3 acres: 2.33 acres need 4 in, 4.67 5 in, 7.0 and 9.33 6 in, 11.67 to 21.0
// 8 in, 23.33 to 32.67 10 in and 35.0 to 39.67 12 in. The last reach runs from 1,270.5 ft to
// the corner at 1,320 ft: 49.5 ft.
const std::vector<double> quarterSectionSizes{4, 5, 6, 6, 8, 8, 8, 8, 8, 10, 10, 10, 10, 10, 12, 12, 12};
const std::vector<MainLength> quarterSectionMain{{4, 77},  {5, 77},   {6, 154},
                                                 {8, 385}, {10, 385}, {12, 203.5}};

void verifyQuarterSectionMain(const FieldLayout& f)
{
    QCOMPARE(f.reaches.size(), std::size_t(17));
    for (std::size_t i = 0; i < f.reaches.size(); ++i) {
        const MainReach& r = f.reaches[i];
        const int k = static_cast<int>(i) + 1;
        QCOMPARE(r.fromLateral, k);
        QCOMPARE(r.toLateral, k < 17 ? std::optional<int>(k + 1) : std::nullopt);
        QCOMPARE(r.stationFrom, (k - 0.5) * 77);
        QCOMPARE(r.stationTo, k < 17 ? (k + 0.5) * 77 : 1320.0);
        QCOMPARE(r.length, k < 17 ? 77.0 : 49.5);
        QVERIFY(near(r.area, 7.0 * k / 3));
        QVERIFY(near(r.flow, 7.0 * k / 3 * 0.01575521));
        QCOMPARE(r.size, quarterSectionSizes[i]);
        QCOMPARE(r.n, r.size <= 8 ? 0.015 : 0.017);
        QCOMPARE(r.warning, VelocityWarning::None);
    }
    QCOMPARE(f.mainBySize, quarterSectionMain);
    QCOMPARE(f.mainLength, 1281.5);
    QCOMPARE(f.fieldArea, 40.0);
    QVERIFY(near(f.drainedArea, 39.666667));
    QVERIFY(f.warnings.empty());
}

} // namespace

class TestFieldLayout : public QObject {
    Q_OBJECT

  private slots:
    // 17 laterals of 1,320 ft, 22,440 ft, each 7/3 acres: 0.0367622 ft³/s in a 4 in pipe
    // (0.052158 ft³/s), 70.48 % of it, at 0.597686 ft/s.
    void workedExampleMainAlongTheEdge()
    {
        const FieldLayout f = layOutField(quarterSection());
        const LayoutLaterals& l = f.laterals;
        QCOMPARE(l.rows, 17);
        QCOMPARE(l.count, 17);
        QCOMPARE(l.length, 1320.0);
        QCOMPARE(l.totalLength, 22440.0);
        QVERIFY(near(l.area, 2.333333));
        QVERIFY(near(l.flow, 0.0367622));
        QCOMPARE(l.size, 4.0);
        QCOMPARE(l.n, 0.015);
        QVERIFY(near(l.capacity, 0.052158));
        QVERIFY(near(l.velocity, 0.597686));
        QVERIFY(near(l.share, 0.704823));
        QCOMPARE(l.minVelocity, 0.5);
        QVERIFY(!l.maxVelocity);
        QCOMPARE(l.warning, VelocityWarning::None);
        verifyQuarterSectionMain(f);
        // The 12 in outlet reach: 39.67 acres, 0.624957 ft³/s of 0.861562, at 1.096975 ft/s.
        const MainReach& last = f.reaches.back();
        QVERIFY(near(last.share, 0.725376));
        QVERIFY(near(last.velocity, 1.096975));
        QVERIFY(near(last.capacity, 0.861562));
    }

    // 17 pairs of laterals 660 ft long on both sides: 34 laterals, 22,440 ft, each 7/6 acres
    // (0.0183811 ft³/s, 35.24 % of a 4 in pipe). A pair at each station gives the main the
    // same strips as the edge pattern, so the same reaches. With 3 in allowed, the laterals
    // are 3 in (76.0 % of 0.024219 ft³/s) at 0.493379 ft/s, under the 0.5 ft/s minimum; the main
    // keeps 4 in at its top, as 2.33 acres need more than 3 in's 1.537.
    void workedExampleMainThroughTheMiddle()
    {
        FieldLayout f = layOutField(quarterSection(LayoutPattern::Middle));
        QCOMPARE(f.laterals.rows, 17);
        QCOMPARE(f.laterals.count, 34);
        QCOMPARE(f.laterals.length, 660.0);
        QCOMPARE(f.laterals.totalLength, 22440.0);
        QVERIFY(near(f.laterals.area, 1.166667));
        QCOMPARE(f.laterals.size, 4.0);
        QVERIFY(near(f.laterals.share, 0.352412));
        verifyQuarterSectionMain(f);

        FieldLayoutInputs in = quarterSection(LayoutPattern::Middle);
        in.smallestSize = 3;
        f = layOutField(in);
        QCOMPARE(f.laterals.size, 3.0);
        QVERIFY(near(f.laterals.share, 0.758962));
        QVERIFY(near(f.laterals.velocity, 0.493379));
        QCOMPARE(f.laterals.warning, VelocityWarning::BelowMinimum);
        QCOMPARE(f.warnings.size(), std::size_t(1));
        QVERIFY(f.warnings[0].laterals);
        QVERIFY2(f.warnings[0].text.find("0.4934 ft/s") != std::string::npos, f.warnings[0].text.c_str());
        QCOMPARE(f.reaches.front().size, 4.0);
        QCOMPARE(f.mainBySize, quarterSectionMain);

        // Along the edge 7/3 acres need 4 in whatever the smallest size.
        in.pattern = LayoutPattern::Edge;
        QCOMPARE(layOutField(in).laterals.size, 4.0);
    }

    // The rows are the whole number nearest W / S, an exact half down; the last reach runs from
    // (n − ½)·S to W, so the main is W − S/2 long whatever the rows.
    void widthNotAWholeNumberOfSpacings_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("lastReach");
        // 1,000 / 77 = 12.99: 13 rows, the last reach 1,000 − 12.5·77 = 37.5 ft.
        QTest::newRow("rounded up") << 1000.0 << 77.0 << 13 << 37.5;
        // 990 / 80 = 12.375: 12 rows, 990 − 11.5·80 = 70 ft.
        QTest::newRow("rounded down") << 990.0 << 80.0 << 12 << 70.0;
        // 1,000 / 80 = 12.5: 12 rows, 1,000 − 920 = 80 ft, a full spacing.
        QTest::newRow("an exact half, down") << 1000.0 << 80.0 << 12 << 80.0;
        // 1,010 / 80 = 12.625: 13 rows, 1,010 − 1,000 = 10 ft.
        QTest::newRow("just over a half") << 1010.0 << 80.0 << 13 << 10.0;
        // One spacing: one lateral at 38.5 ft, the main 38.5 ft.
        QTest::newRow("one spacing") << 77.0 << 77.0 << 1 << 38.5;
        // 115.5 / 77 = 1.5: one row; the next double above 115.5 is a whisker over the half, two
        // rows and a last reach of that whisker, 2^-46 ft.
        QTest::newRow("1.5 spacings") << 115.5 << 77.0 << 1 << 77.0;
        QTest::newRow("a whisker over 1.5 spacings")
            << std::nextafter(115.5, 200.0) << 77.0 << 2 << std::ldexp(1.0, -46);
    }
    void widthNotAWholeNumberOfSpacings()
    {
        QFETCH(double, width);
        QFETCH(double, spacing);
        QFETCH(int, rows);
        QFETCH(double, lastReach);
        FieldLayoutInputs in = quarterSection();
        in.width = width;
        in.spacing = spacing;
        in.length = 500;
        const FieldLayout f = layOutField(in);
        QCOMPARE(lateralRows(width, spacing), rows);
        QCOMPARE(f.laterals.rows, rows);
        QCOMPARE(f.reaches.size(), std::size_t(rows));
        QCOMPARE(f.reaches.back().length, lastReach);
        QCOMPARE(f.reaches.back().stationTo, width);
        QVERIFY(near(f.mainLength, width - spacing / 2, 1e-12));
        QVERIFY(near(f.drainedArea, rows * 500 * spacing / 43560, 1e-12));
    }

    // The worked example's reach 9 drains 21 acres, 0.375·21·43,560/1,036,800 = 0.330859375 ft³/s
    // exactly, 99.9024 % of the 8 in pipe's 0.3311825253 ft³/s. A coefficient that brings the
    // reach within one part in 10^12 of that capacity, either side, puts the change to 10 in
    // after reach 9 or at it: 0.3311825253057126 / (21·43,560/1,036,800) = 0.37536626244803 in/day.
    void sizeChangesAtAKnifeEdgeReach_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("eightInchReaches");
        QTest::newRow("just within 8 in") << 1 - 1e-12 << 5;
        QTest::newRow("just beyond 8 in") << 1 + 1e-12 << 4;
    }
    void sizeChangesAtAKnifeEdgeReach()
    {
        QFETCH(double, factor);
        QFETCH(int, eightInchReaches);
        const FieldLayout worked = layOutField(quarterSection());
        QCOMPARE(worked.reaches[8].flow, 0.330859375);
        QCOMPARE(worked.reaches[8].size, 8.0);
        QVERIFY(near(worked.reaches[8].share, 0.999024253, 1e-9));
        QCOMPARE(worked.reaches[9].size, 10.0);

        FieldLayoutInputs in = quarterSection();
        in.dCoeff = 0.37536626244803317 * factor;
        const FieldLayout f = layOutField(in);
        QCOMPARE(f.reaches[8].size, eightInchReaches == 5 ? 8.0 : 10.0);
        QCOMPARE(f.reaches[7].size, 8.0);
        QCOMPARE(f.mainBySize[3], (MainLength{8, 77.0 * eightInchReaches}));
        if (eightInchReaches == 5)
            QVERIFY(near(f.reaches[8].share, 1 - 1e-12, 1e-14));
    }

    // A field 2,640 ft wide: 34 rows (34.29), the main on 2 %. There 4 in carries 14.805 acres,
    // 5 in 26.843, 6 in 43.650, 8 in 94.007: reaches 1-6 (7k/3 acres, up to 14.0) are 4 in,
    // 7-11 5 in, 12-18 6 in and 19-34 8 in, running at 2.672935, 3.101666, 3.502536 and
    // 4.243020 ft/s. In sand or sandy loam (3.5 ft/s) reaches 12 to 34 run too fast, unless the
    // drains are protected; in silt loam (5.0) none. Where silt can enter, the laterals at 0.1 %
    // (0.597686 ft/s) are under 1.4 ft/s; the main on 2 % is not.
    void velocityWarnings_data()
    {
        QTest::addColumn<int>("texture");
        QTest::addColumn<bool>("protectedDrains");
        QTest::addColumn<bool>("sediment");
        QTest::addColumn<bool>("lateralsSlow");
        QTest::addColumn<bool>("mainFast");
        const int sandy = int(SoilTexture::SandOrSandyLoam);
        QTest::newRow("sandy loam") << sandy << false << false << false << true;
        QTest::newRow("sandy loam, protected") << sandy << true << false << false << false;
        QTest::newRow("silt loam") << int(SoilTexture::SiltOrSiltLoam) << false << false << false << false;
        QTest::newRow("texture not given") << int(SoilTexture::NotGiven) << false << false << false << false;
        QTest::newRow("sandy loam where silt can enter") << sandy << false << true << true << true;
    }
    void velocityWarnings()
    {
        QFETCH(int, texture);
        QFETCH(bool, protectedDrains);
        QFETCH(bool, sediment);
        QFETCH(bool, lateralsSlow);
        QFETCH(bool, mainFast);
        FieldLayoutInputs in = quarterSection();
        in.width = 2640;
        in.mainGrade = 2;
        in.texture = SoilTexture(texture);
        in.protectedDrains = protectedDrains;
        in.sediment = sediment;
        const FieldLayout f = layOutField(in);
        QCOMPARE(f.reaches.size(), std::size_t(34));
        QCOMPARE(f.mainBySize, (std::vector<MainLength>{{4, 462}, {5, 385}, {6, 539}, {8, 15 * 77 + 60.5}}));
        QVERIFY(near(f.reaches[10].velocity, 3.101666));
        QVERIFY(near(f.reaches[11].velocity, 3.502536));
        QVERIFY(near(f.reaches.back().velocity, 4.243020));
        QCOMPARE(f.laterals.warning, lateralsSlow ? VelocityWarning::BelowMinimum : VelocityWarning::None);
        for (std::size_t i = 0; i < f.reaches.size(); ++i)
            QCOMPARE(f.reaches[i].warning,
                     mainFast && i >= 11 ? VelocityWarning::AboveMaximum : VelocityWarning::None);
        std::vector<LayoutWarning> expected;
        if (lateralsSlow)
            expected.push_back({VelocityWarning::BelowMinimum, true, 0, 0, {}});
        if (mainFast)
            expected.push_back({VelocityWarning::AboveMaximum, false, 12, 34, {}});
        QCOMPARE(f.warnings.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(f.warnings[i].kind, expected[i].kind);
            QCOMPARE(f.warnings[i].laterals, expected[i].laterals);
            QCOMPARE(f.warnings[i].firstReach, expected[i].firstReach);
            QCOMPARE(f.warnings[i].lastReach, expected[i].lastReach);
        }
        if (mainFast) {
            const std::string& text = f.warnings.back().text;
            for (const char* part :
                 {"Reaches 12 to 34", "3.503 to 4.243 ft/s", "3.5 ft/s", "sand or sandy loam"})
                QVERIFY2(text.find(part) != std::string::npos, text.c_str());
        }
        QCOMPARE(f.reaches.back().maxVelocity.has_value(),
                 !protectedDrains && texture != int(SoilTexture::NotGiven));
    }

    void maximumVelocityByTexture()
    {
        QCOMPARE(maxVelocity(SoilTexture::SandOrSandyLoam), std::optional<double>(3.5));
        QCOMPARE(maxVelocity(SoilTexture::SiltOrSiltLoam), std::optional<double>(5.0));
        QCOMPARE(maxVelocity(SoilTexture::SiltyClayLoam), std::optional<double>(6.0));
        QCOMPARE(maxVelocity(SoilTexture::ClayOrClayLoam), std::optional<double>(7.0));
        QCOMPARE(maxVelocity(SoilTexture::CoarseSandOrGravel), std::optional<double>(9.0));
        QCOMPARE(maxVelocity(SoilTexture::NotGiven), std::nullopt);
    }

    // Where silt can enter, nothing in the worked example reaches 1.4 ft/s (the 12 in runs at
    // 1.096975): the laterals and all 17 reaches, one warning for the run.
    void slowMainWhereSiltCanEnter()
    {
        FieldLayoutInputs in = quarterSection();
        in.sediment = true;
        const FieldLayout f = layOutField(in);
        QCOMPARE(f.warnings.size(), std::size_t(2));
        QVERIFY(f.warnings[0].laterals);
        QCOMPARE(f.warnings[1].firstReach, 1);
        QCOMPARE(f.warnings[1].lastReach, 17);
        QCOMPARE(f.warnings[1].kind, VelocityWarning::BelowMinimum);
        QCOMPARE(f.reaches[5].minVelocity, 1.4);
    }

    // A user's n for every size: 0.011 at 0.1 % multiplies each capacity by 15/11 (up to 8 in),
    // so 8 in carries 0.451613 ft³/s, 28.66 acres: reaches 10 to 12 (23.3 to 28.0 acres), which
    // need 10 in with the material's n, take 8 in.
    void usersRoughnessForEverySize()
    {
        FieldLayoutInputs in = quarterSection();
        in.roughness = 0.011;
        const FieldLayout f = layOutField(in);
        QCOMPARE(f.reaches[11].size, 8.0);
        QCOMPARE(f.reaches[12].size, 10.0);
        QCOMPARE(f.reaches[11].n, 0.011);
        QVERIFY(near(f.reaches[11].capacity, 0.451613));
    }

    // 36 in (n 0.020) at 0.1 % carries 0.052158·9^(8/3)·15/20 = 13.7097 ft³/s, 870.17 acres:
    // reach 373 (870.33 acres) of a 100,000 ft main is beyond it. A lateral of 100,000 ft at
    // 1,000 ft drains 2,295.7 acres, 1,157.4 ft³/s at 12 in/day.
    void flowsNoStandardSizeCarries()
    {
        FieldLayoutInputs in = quarterSection();
        in.width = 100000;
        try {
            layOutField(in);
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(
                std::string(e.what()).starts_with("No standard pipe up to 36 in carries the flow of reach "
                                                  "373 of the main"),
                e.what());
        }
        in = quarterSection();
        in.length = 100000;
        in.width = 1000;
        in.spacing = 1000;
        in.dCoeff = 12;
        try {
            layOutField(in);
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(std::string(e.what()).starts_with(
                         "No standard pipe up to 36 in carries the flow of a lateral "
                         "(1157 ft³/s"),
                     e.what());
        }
    }

    void refusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        using Change = std::function<void(FieldLayoutInputs&)>;
        static const std::vector<std::pair<Change, const char*>> rows{
            {[](auto& in) { in.width = 50; },
             "\"Field width (ft)\" is 50: the field is narrower than one drain spacing (77 ft)"},
            {[](auto& in) { in.width = 76.99; }, "\"Field width (ft)\" is 76.99: the field is narrower"},
            {[](auto& in) { in.width = 0; }, "\"Field width (ft)\" is 0: enter a width above 0."},
            {[](auto& in) { in.width = -1320; }, "\"Field width (ft)\" is -1320: enter a width above 0."},
            {[](auto& in) { in.width = 100001; }, "\"Field width (ft)\" is 100001: longer than any field. "
                                                  "Enter a width of at most 100000 ft."},
            {[](auto& in) { in.length = 0; }, "\"Field length (ft)\" is 0: enter a length above 0."},
            {[](auto& in) { in.length = 1e6; }, "\"Field length (ft)\" is 1000000: longer than any field."},
            {[](auto& in) { in.spacing = 0; }, "\"Drain spacing (ft)\" is 0: enter a spacing above 0."},
            {[](auto& in) { in.spacing = -77; }, "\"Drain spacing (ft)\" is -77: enter a spacing above 0."},
            {[](auto& in) { in.spacing = 0.5; },
             "\"Drain spacing (ft)\" is 0.5: closer than any drain layout. "
             "Enter a spacing of at least 1 ft."},
            {[](auto& in) { in.lateralGrade = 0; },
             "\"Lateral grade (%)\" is 0: the laterals must fall towards "
             "the outlet. Enter a grade above 0."},
            {[](auto& in) { in.lateralGrade = -0.1; },
             "\"Lateral grade (%)\" is -0.1: the laterals must fall"},
            {[](auto& in) { in.lateralGrade = 101; },
             "\"Lateral grade (%)\" is 101: enter a grade of at most "
             "100 %."},
            {[](auto& in) { in.mainGrade = 0; },
             "\"Main grade (%)\" is 0: the main must fall towards the outlet."},
            {[](auto& in) { in.mainGrade = -2; }, "\"Main grade (%)\" is -2: the main must fall"},
            {[](auto& in) { in.mainGrade = 1e-323; }, "\"Main grade (%)\" is 1e-323: too small"},
            {[](auto& in) { in.dCoeff = 0; }, "\"Drainage coefficient (in/day)\" is 0: enter a drainage "
                                              "coefficient above 0."},
            {[](auto& in) { in.dCoeff = -0.375; }, "\"Drainage coefficient (in/day)\" is -0.375: enter"},
            {[](auto& in) { in.dCoeff = 12.5; },
             "\"Drainage coefficient (in/day)\" is 12.5: more than any "
             "drains are designed to remove. Enter a drainage coefficient of "
             "at most 12 in/day."},
            {[](auto& in) { in.roughness = 0; }, "\"Manning's n\" is 0: enter a roughness from 0.005 to 0.1 "
                                                 "(0.015 for corrugated plastic pipe)."},
            {[](auto& in) { in.roughness = -0.015; }, "\"Manning's n\" is -0.015: enter a roughness from"},
            {[](auto& in) { in.roughness = 0.004; }, "\"Manning's n\" is 0.004: enter a roughness from"},
            {[](auto& in) { in.roughness = 0.2; }, "\"Manning's n\" is 0.2: enter a roughness from"},
            {[](auto& in) { in.smallestSize = 5; }, "\"Smallest pipe size (in)\" is 5: choose 3 or 4."},
            {[](auto& in) { in.smallestSize = 0; }, "\"Smallest pipe size (in)\" is 0: choose 3 or 4."},
            // Metric messages show the metric values: 10 m against 77 ft = 23.4696 m.
            {[](auto& in) {
                 in.units = UnitSystem::Metric;
                 in.width = 10 / 0.3048;
             },
             "\"Field width (m)\" is 10: the field is narrower than one drain spacing (23.4696 m)"},
            {[](auto& in) {
                 in.units = UnitSystem::Metric;
                 in.dCoeff = 0;
             },
             "\"Drainage coefficient (mm/day)\" is 0: enter a drainage coefficient above 0."},
            {[](auto& in) {
                 in.units = UnitSystem::Metric;
                 in.dCoeff = 20;
             },
             "\"Drainage coefficient (mm/day)\" is 508: more than any drains are designed to remove. Enter a "
             "drainage coefficient of at most 304.8 mm/day."},
            {[](auto& in) {
                 in.units = UnitSystem::Metric;
                 in.spacing = 0.5;
             },
             "\"Drain spacing (m)\" is 0.1524: closer than any drain layout. Enter a spacing of at least "
             "0.3048 m."},
            {[](auto& in) {
                 in.units = UnitSystem::Metric;
                 in.smallestSize = 6;
             },
             "\"Smallest pipe size (mm)\" is 152.4: choose 76 or 102."},
        };
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].second) << int(i) << QString::fromUtf8(rows[i].second);
        refusalChanges = [](int row, FieldLayoutInputs& in) {
            rows[static_cast<std::size_t>(row)].first(in);
        };
    }
    void refusals()
    {
        QFETCH(int, row);
        QFETCH(QString, message);
        FieldLayoutInputs in = quarterSection();
        refusalChanges(row, in);
        try {
            layOutField(in);
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
        // The check alone refuses it the same.
        QVERIFY_THROWS_EXCEPTION(CalculationError, checkFieldLayoutInputs(in));
    }

  private:
    std::function<void(int, FieldLayoutInputs&)> refusalChanges;
};

QTEST_APPLESS_MAIN(TestFieldLayout)
#include "test_field_layout.moc"
