// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two-layer profile of the steady design and the drain's effective radius of both
// designs and their sweeps: the worked examples derived by hand, tables of cases around them
// (derived independently, in double, with the same iteration), the refusals, boxes that a
// choice does not use left unread, and the default path to the bit.
#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/equivalent_depth.h"
#include "drainage/inputs.h"
#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

#include <cmath>
#include <cstring>

using namespace quarnel;

namespace {

constexpr UnitSystem Us = UnitSystem::Us;
constexpr UnitSystem Metric = UnitSystem::Metric;

RadiusBoxes typedRadius(const char* radius)
{
    return {RadiusChoice::Typed, radius, "", ""};
}

RadiusBoxes fromDrain(const char* size, const char* envelope)
{
    return {RadiusChoice::FromDrain, "", size, envelope};
}

// A steady Spacing design: one layer unless `below` is given.
SteadyBoxes steady(const char* drainDepth, const char* impDepth, const char* midDepth, const char* hydCon,
                   const char* dCoeff, const char* below = nullptr, RadiusBoxes radius = {},
                   UnitSystem units = Us)
{
    SteadyBoxes boxes{drainDepth, impDepth, midDepth, hydCon, dCoeff, "80", units};
    boxes.twoLayers = below != nullptr;
    boxes.hydConBelow = below ? below : "";
    boxes.radius = radius;
    return boxes;
}

bool sameBits(const DesignValues& a, const DesignValues& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Within `tolerance` of a value derived in double: the engine stores every step as a Single.
bool near(double value, double expected, double tolerance)
{
    return std::fabs(value - expected) <= tolerance;
}

} // namespace

Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(RadiusBoxes)

class TestLayersAndRadius : public QObject {
    Q_OBJECT

  private slots:
    // Kt 1.5, Kb 0.5 ft/day, drains at 4 ft, the layer at 8 ft, the water table at 1 ft,
    // 3/8 in/day. So m = 3 ft, d = 4 ft, q = 0.375 / 12 = 0.03125 ft/day, r = 2/30 ft, and
    // L² = (8·Kb·de·m + 4·Kt·m²) / q = (12·de + 54) / 0.03125.
    // Step 1, L = 100: x = 2π·4/100 = 0.251327 (closed form), F = π²/(4x) + ln(x/2π)
    //   = 9.81748 − 3.21888 = 6.59860; ln(100/(π·2/30)) = 6.16849;
    //   de = (π·100/8)/(6.59860 + 6.16849) = 3.07587; L² = (36.9104 + 54)/0.03125 = 2909.13,
    //   L = 53.9364 (change 46.06).
    // Step 2, L = 53.9364: x = 0.465970, F = 2.69368, ln = 5.55113, de = 2.56898,
    //   L² = 2714.49, L = 52.1008 (change 1.836).
    // Step 3, L = 52.1008: x = 0.482387, F = 2.54810, ln = 5.51650, de = 2.53701,
    //   L² = 2702.21, L = 51.9828 (change 0.118 ≤ 1 ft): shown " 52".
    // Iterated on to the end the spacing is 51.974 ft with de = 2.535: L ≈ 52.0, de ≈ 2.53.
    // One layer of K = 1.5, 0.5 and 1.0 ft/day gives, iterated alike, 70.432, 37.911 and
    // 56.190 ft (70.4, 37.8 and 56.2 when iterated to the end).
    void twoLayerWorkedExample()
    {
        const SteadyResult r =
            steadyCalculate(SteadyMode::Spacing, steady("4", "8", "1", "1.5", "0.375", "0.5"));
        QCOMPARE(r.text, std::string(" 52"));
        QCOMPARE(r.steps, 3);
        QVERIFY2(near(r.values.Spacing, 51.9828, 2e-3), qPrintable(QString::number(r.values.Spacing)));
        QVERIFY2(near(r.values.EqDepth, 2.53701, 1e-4), qPrintable(QString::number(r.values.EqDepth)));
        QVERIFY(near(r.values.Spacing, 52.0, 0.05));
        QCOMPARE(r.values.HydConBelow, 0.5f);

        const std::pair<const char*, double> oneLayer[] = {
            {"1.5", 70.4322}, {"0.5", 37.9112}, {"1.0", 56.1905}};
        for (const auto& [k, spacing] : oneLayer) {
            const SteadyResult homogeneous =
                steadyCalculate(SteadyMode::Spacing, steady("4", "8", "1", k, "0.375"));
            QVERIFY2(near(homogeneous.values.Spacing, spacing, 2e-3), k);
            // The slower subsoil lies between the homogeneous soils of its two conductivities.
            QVERIFY(homogeneous.values.Spacing != r.values.Spacing);
        }
    }

    // The coefficient a spacing of 52 ft removes with the same two layers: for L = 52,
    // x = 2π·4/52 = 0.483322, F = 2.54014, ln(52/(π·2/30)) = 5.51456, de = (π·52/8)/8.05470
    // = 2.53521; q = (8·0.5·2.53521·3 + 4·1.5·9)/52² = 84.4225/2704 = 0.0312213 ft/day,
    // or 0.374656 in/day: shown "0.375", the coefficient the 52 ft were found for.
    void twoLayerCoefficientWorkedExample()
    {
        SteadyBoxes boxes = steady("4", "8", "1", "1.5", "", "0.5");
        boxes.spacing = "52";
        const SteadyResult r = steadyCalculate(SteadyMode::DrainageCoefficient, boxes);
        QCOMPARE(r.text, std::string("0.375"));
        QVERIFY2(near(r.coefficientInPerDay, 0.374656, 2e-6),
                 qPrintable(QString::number(r.coefficientInPerDay)));
        QVERIFY(near(r.values.EqDepth, 2.53521, 1e-4));
    }

    // The same field in metric: drains at 1.2 m, the layer at 2.4 m, the water table at 0.3 m,
    // Kt 0.5 and Kb 0.15 m/day, 10 mm/day. In ft: d = 1.2/0.3048 = 3.93701, m = 2.95276,
    // Kt = 1.64042, Kb = 0.492126 ft/day, q = 10/25.4/12 = 0.0328084 ft/day.
    // Step 1, L = 100 ft: x = 0.247370, F = 6.73981, de = 3.04222, L² = 2821.71, L = 53.1197.
    // Step 2: x = 0.465683, F = 2.69633, ln = 5.53587, de = 2.53396, L = 51.3966.
    // Step 3: x = 0.481295, F = 2.55743, ln = 5.50289, de = 2.50404, L = 51.2934 ft (change
    // 0.103): 15.6342 m, shown " 15.6".
    void twoLayerMetricWorkedExample()
    {
        const SteadyResult r = steadyCalculate(SteadyMode::Spacing,
                                               steady("1.2", "2.4", "0.3", "0.5", "10", "0.15", {}, Metric));
        QCOMPARE(r.text, std::string(" 15.6"));
        QCOMPARE(r.steps, 3);
        QVERIFY2(near(r.values.Spacing, 51.2934, 2e-3), qPrintable(QString::number(r.values.Spacing)));
        QVERIFY(near(r.values.HydConBelow, 0.15 / 0.3048, 1e-6));
    }

    // Cases around the example, each iterated by hand in double as above (the change of no
    // step lies within 0.1 ft of 1 ft, so the Singles stop at the same step).
    void twoLayerCases_data()
    {
        QTest::addColumn<QString>("impDepth");
        QTest::addColumn<QString>("hydCon");
        QTest::addColumn<QString>("below");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<int>("steps");
        const struct {
            const char* imp;
            const char* kt;
            const char* kb;
            double spacing;
            int steps;
        } rows[] = {
            {"6", "1.5", "0.25", 45.10655, 2},  {"6", "1.5", "0.5", 48.48181, 2},
            {"6", "1.5", "3", 75.72694, 2},     {"8", "1.5", "0.25", 46.86335, 3},
            {"8", "1.5", "1", 61.60338, 3},     {"8", "1.5", "1.5", 70.43221, 3},
            {"8", "1.5", "3", 93.32622, 2},     {"8", "0.5", "1.5", 60.51867, 3},
            {"12", "1.5", "0.25", 48.32456, 3}, {"12", "1.5", "0.5", 55.16891, 3},
            {"12", "1.5", "1", 68.47428, 3},    {"12", "1.5", "3", 113.37620, 3},
        };
        for (const auto& row : rows)
            QTest::addRow("layer %s, Kt %s, Kb %s", row.imp, row.kt, row.kb)
                << row.imp << row.kt << row.kb << row.spacing << row.steps;
    }
    void twoLayerCases()
    {
        QFETCH(QString, impDepth);
        QFETCH(QString, hydCon);
        QFETCH(QString, below);
        QFETCH(double, spacing);
        QFETCH(int, steps);
        const std::string imp = impDepth.toStdString();
        const std::string kt = hydCon.toStdString();
        const std::string kb = below.toStdString();
        const SteadyResult r = steadyCalculate(
            SteadyMode::Spacing, steady("4", imp.c_str(), "1", kt.c_str(), "0.375", kb.c_str()));
        QVERIFY2(near(r.values.Spacing, spacing, 2e-5 * spacing),
                 qPrintable(QString::number(r.values.Spacing)));
        QCOMPARE(r.steps, steps);
        QCOMPARE(r.text, NumberText(RoundInt(r.values.Spacing)));
    }

    // With Kb = Kt the two-layer form is the one-layer equation: every case of the shared
    // table with the water table above the drains gives the one-layer spacing to a few units
    // in the last place of a Single. (The one-layer form takes a few cases of a water table
    // below the drains, which the two-layer form refuses.)
    void equalLayersAreOneLayer_data()
    {
        QTest::addColumn<SteadyBoxes>("boxes");
        for (const auto& row : testsupport::readCases("steady_spacing.tsv")) {
            const SteadyBoxes boxes{row["drain_depth"], row["imp_depth"],     row["mid_depth"],
                                    row["k"],           row["dc_in_per_day"], "80"};
            if (!testsupport::refusalMessage([&] { steadyCalculate(SteadyMode::Spacing, boxes); }).isNull())
                continue;
            if (steadyCalculate(SteadyMode::Spacing, boxes).values.WtHeight > 0.0f)
                QTest::newRow(testsupport::rowName("steady_spacing.tsv", row).constData()) << boxes;
        }
    }
    void equalLayersAreOneLayer()
    {
        QFETCH(SteadyBoxes, boxes);
        const SteadyResult one = steadyCalculate(SteadyMode::Spacing, boxes);
        SteadyBoxes two = boxes;
        two.twoLayers = true;
        two.hydConBelow = boxes.hydCon;
        const QString refused =
            testsupport::refusalMessage([&] { steadyCalculate(SteadyMode::Spacing, two); });
        QVERIFY2(refused.isNull(), qPrintable(refused));
        const SteadyResult both = steadyCalculate(SteadyMode::Spacing, two);
        QVERIFY2(std::fabs(both.values.Spacing - one.values.Spacing) <= 4e-6f * one.values.Spacing,
                 qPrintable(QString("%1 against %2").arg(both.values.Spacing).arg(one.values.Spacing)));
    }

    // K 1.5 ft/day, the layer at 12 ft, drains at 4 ft, the water table at 1 ft, 3/8 in/day:
    // m = 3, d = 8 ft, q = 0.03125, L² = 4·1.5·3·(2·de + 3)/0.03125 = 576·(2·de + 3). At L = 100
    // ft, x = 2π·8/100 = 0.502655 (the series, six terms), F = 2.38301.
    // r = 0.02 ft: ln(100/(0.02π)) = 7.37246, de = 39.2699/9.75547 = 4.02542, L = 79.7828; then
    //   x = 0.630029, F = 1.61646, ln = 7.14660, de = 3.57530, L = 76.4641; then x = 0.657374,
    //   F = 1.49604, ln = 7.10411, de = 3.49149, L = 75.8301 (change 0.634): shown " 76".
    // r = 2/30 ft: ln = 6.16849, de = 4.59217, L = 83.7746; de = 4.24217, L = 81.3325;
    //   de = 4.18317, L = 80.9136: shown " 81".
    // r = 0.25 ft: ln = 4.84673, de = 5.43172, L = 89.3607; de = 5.23174, L = 88.0623;
    //   de = 5.20519, L = 87.8884: shown " 88".
    // To the end of the iteration: 75.67, 80.82 and 87.86 ft, the L ≈ 75.7, 80.9, 87.9 asked for.
    // A 4 in drain in a 1 in envelope has r = (4/2 + 1)/12 = 0.25 ft: the typed 0.25 to the bit.
    void radiusWorkedExample()
    {
        const SteadyResult fine = steadyCalculate(
            SteadyMode::Spacing, steady("4", "12", "1", "1.5", "0.375", nullptr, typedRadius("0.02")));
        const SteadyResult standard =
            steadyCalculate(SteadyMode::Spacing, steady("4", "12", "1", "1.5", "0.375"));
        const SteadyResult wide = steadyCalculate(
            SteadyMode::Spacing, steady("4", "12", "1", "1.5", "0.375", nullptr, typedRadius("0.25")));
        QCOMPARE(fine.text, std::string(" 76"));
        QCOMPARE(standard.text, std::string(" 81"));
        QCOMPARE(wide.text, std::string(" 88"));
        QVERIFY2(near(fine.values.Spacing, 75.8301, 2e-3), qPrintable(QString::number(fine.values.Spacing)));
        QVERIFY2(near(standard.values.Spacing, 80.9136, 2e-3),
                 qPrintable(QString::number(standard.values.Spacing)));
        QVERIFY2(near(wide.values.Spacing, 87.8884, 2e-3), qPrintable(QString::number(wide.values.Spacing)));
        QVERIFY(near(fine.values.EqDepth, 3.49149, 1e-4));
        QCOMPARE(fine.values.Radius, 0.02f);

        const SteadyResult drain = steadyCalculate(
            SteadyMode::Spacing, steady("4", "12", "1", "1.5", "0.375", nullptr, fromDrain("4", "1")));
        QCOMPARE(drain.values.Radius, 0.25f);
        QVERIFY(sameBits(drain.values, wide.values));
        QCOMPARE(drain.text, wide.text);
    }

    // The coefficient 80 ft remove at the same field: de(8, 80, 0.25) = 5.02816, so q = 4·1.5·3·
    // (2·5.02816 + 3)/80² = 0.0367209 ft/day, 0.440651 in/day, shown "0.441"; with 2/30 ft,
    // de = 4.15019, 0.381388 in/day, "0.381".
    void radiusCoefficientWorkedExample()
    {
        SteadyBoxes boxes = steady("4", "12", "1", "1.5", "", nullptr, typedRadius("0.25"));
        boxes.spacing = "80";
        const SteadyResult wide = steadyCalculate(SteadyMode::DrainageCoefficient, boxes);
        QCOMPARE(wide.text, std::string("0.441"));
        QVERIFY(near(wide.coefficientInPerDay, 0.440651, 2e-6));
        boxes.radius = {};
        const SteadyResult standard = steadyCalculate(SteadyMode::DrainageCoefficient, boxes);
        QCOMPARE(standard.text, std::string("0.381"));
        QVERIFY(near(standard.coefficientInPerDay, 0.381388, 2e-6));
    }

    // Metric: K 0.5 m/day, drains at 1.2 m, the layer at 3.6 m, the water table at 0.3 m,
    // 10 mm/day; in ft d = 7.87402, m = 2.95276, K = 1.64042 ft/day, q = 0.0328084 ft/day.
    // Iterated as above: r = 0.1 m (0.328084 ft) gives 90.4135 ft (2 steps), 27.558 m, " 27.6";
    // a 100 mm drain in a 75 mm envelope, r = 0.05 + 0.075 = 0.125 m, gives 27.975 m, " 28.0";
    // r = 0.02 m gives 24.880 m, " 24.9"; the standard 2/30 ft (0.02032 m) 24.903 m, " 24.9".
    void radiusMetricWorkedExample_data()
    {
        QTest::addColumn<RadiusBoxes>("radius");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed 0.1 m") << typedRadius("0.1") << 27.5580 << " 27.6";
        QTest::newRow("a 100 mm drain in 75 mm of gravel") << fromDrain("100", "75") << 27.9755 << " 28.0";
        QTest::newRow("typed 0.02 m") << typedRadius("0.02") << 24.8804 << " 24.9";
        QTest::newRow("standard") << RadiusBoxes{} << 24.9030 << " 24.9";
    }
    void radiusMetricWorkedExample()
    {
        QFETCH(RadiusBoxes, radius);
        QFETCH(double, metres);
        QFETCH(QString, shown);
        const SteadyResult r = steadyCalculate(
            SteadyMode::Spacing, steady("1.2", "3.6", "0.3", "0.5", "10", nullptr, radius, Metric));
        QCOMPARE(QString::fromStdString(r.text), shown);
        QVERIFY2(near(r.values.Spacing * 0.3048, metres, 5e-4),
                 qPrintable(QString::number(r.values.Spacing)));
    }

    // The radius at the deep layer of the example (d = 8 ft) and at a shallow one (d = 1 ft),
    // iterated by hand alike: from r = 0.01 to 1 ft the deep spacing grows by a third (73.4 to
    // 97.1 ft), the shallow one from 0.01 to 0.5 ft by 3 % (52.1 to 53.9 ft).
    void radiusCases_data()
    {
        QTest::addColumn<QString>("impDepth");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<double>("spacing");
        const struct {
            const char* imp;
            const char* r;
            double spacing;
        } rows[] = {
            {"12", "0.01", 73.35178}, {"12", "0.05", 79.59935}, {"12", "0.1", 82.88323},
            {"12", "0.5", 92.31204},  {"12", "1", 97.13792},    {"5", "0.01", 52.10766},
            {"5", "0.05", 52.78454},  {"5", "0.1", 53.10062},   {"5", "0.25", 53.54371},
            {"5", "0.5", 53.89959},
        };
        for (const auto& row : rows)
            QTest::addRow("layer %s, r %s", row.imp, row.r) << row.imp << row.r << row.spacing;
    }
    void radiusCases()
    {
        QFETCH(QString, impDepth);
        QFETCH(QString, radius);
        QFETCH(double, spacing);
        const std::string imp = impDepth.toStdString();
        const std::string r = radius.toStdString();
        const SteadyResult result =
            steadyCalculate(SteadyMode::Spacing,
                            steady("4", imp.c_str(), "1", "1.5", "0.375", nullptr, typedRadius(r.c_str())));
        QVERIFY2(near(result.values.Spacing, spacing, 2e-5 * spacing),
                 qPrintable(QString::number(result.values.Spacing)));
    }

    // The transient design takes the radius as the equivalent depth does: at the window's start
    // values (d = 2 ft, m0 = 3, m = 2 ft, K 3 ft/day, f 0.03, a day, elliptic) the spacing
    // L² = 10·K·de·t / (f·G), G = ln(m0·(2de + m)/(m·(2de + m0))), with r = 0.25 ft by hand:
    // L = 100: x = 0.125664, F = 15.7229, ln(100/(0.25π)) = 4.84673, de = 1.90912,
    //   G = 0.246861, L² = 7733.56, L = 87.9407 (change 12.06);
    // L = 87.9407: x = 0.142896, F = 13.4836, ln = 4.71823, de = 1.89729, G = 0.246263,
    //   L² = 7704.34, L = 87.7744 (change 0.166): shown " 88". The standard radius gives
    //   86.3056 and then 85.8912 ft, " 86".
    void transientRadiusWorkedExample()
    {
        TransientBoxes boxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
        const TransientResult standard =
            transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes);
        boxes.radius = typedRadius("0.25");
        const TransientResult wide =
            transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes);
        QCOMPARE(standard.text, std::string(" 86"));
        QCOMPARE(wide.text, std::string(" 88"));
        QVERIFY2(near(wide.values.Spacing, 87.7744, 2e-3), qPrintable(QString::number(wide.values.Spacing)));
        QVERIFY(near(standard.values.Spacing, 85.8912, 2e-3));
        boxes.radius = fromDrain("4", "1");
        QVERIFY(sameBits(transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes).values,
                         wide.values));
    }

    // Every refusal names its box and the rule it breaks; the standard radius never is.
    void refusals_data()
    {
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("message");
        QTest::newRow("Kb 0") << steady("4", "8", "1", "1.5", "0.375", "0")
                              << "\"Hydraulic Conductivity below the drains (ft/day)\" is 0: the hydraulic "
                                 "conductivity below the drains must be above 0";
        QTest::newRow("Kb negative") << steady("4", "8", "1", "1.5", "0.375", "-0.5")
                                     << "\"Hydraulic Conductivity below the drains (ft/day)\" is -.5:";
        QTest::newRow("Kb empty")
            << steady("4", "8", "1", "1.5", "0.375", "")
            << "\"Hydraulic Conductivity below the drains (ft/day)\" is empty: enter its value.";
        QTest::newRow("Kb metric") << steady("1.2", "2.4", "0.3", "0.5", "10", "-0.1", {}, Metric)
                                   << "\"Hydraulic Conductivity below the drains (m/day)\" is -.1:";
        QTest::newRow("radius 0")
            << steady("4", "8", "1", "1.5", "0.375", nullptr, typedRadius("0"))
            << "\"Effective radius (ft)\" is 0: the effective drain radius must be above 0";
        QTest::newRow("radius negative")
            << steady("4", "8", "1", "1.5", "0.375", nullptr, typedRadius("-0.1"))
            << "\"Effective radius (ft)\" is -.1:";
        QTest::newRow("radius at the drain depth")
            << steady("4", "12", "1", "1.5", "0.375", nullptr, typedRadius("4"))
            << "\"Effective radius (ft)\" is 4: the effective drain radius must be less than the drain depth "
               "of 4 ft";
        QTest::newRow("radius below the surface")
            << steady("2", "12", "1", "1.5", "0.375", nullptr, typedRadius("2.5"))
            << "must be less than the drain depth of 2 ft, or the drain would reach the ground surface";
        QTest::newRow("radius at the layer")
            << steady("4", "6", "1", "1.5", "0.375", nullptr, typedRadius("2"))
            << "\"Effective radius (ft)\" is 2: the effective drain radius must be less than the 2 ft from "
               "the "
               "drains down to the impermeable layer";
        QTest::newRow("radius past the layer")
            << steady("4", "4.5", "1", "1.5", "0.375", nullptr, typedRadius("1"))
            << "less than the .5 ft from the drains down to the impermeable";
        QTest::newRow("radius metric, past the layer")
            << steady("1.2", "1.5", "0.3", "0.5", "10", nullptr, typedRadius("0.3"), Metric)
            << "\"Effective radius (m)\" is .3: the effective drain radius must be less than the .3 m from";
        QTest::newRow("drain size 0") << steady("4", "8", "1", "1.5", "0.375", nullptr, fromDrain("0", "2"))
                                      << "\"Drain size (in)\" is 0: the drain size must be above 0";
        QTest::newRow("envelope negative")
            << steady("4", "8", "1", "1.5", "0.375", nullptr, fromDrain("4", "-1"))
            << "\"Envelope thickness (in)\" is -1: the thickness of the envelope "
               "cannot be negative";
        QTest::newRow("envelope metric")
            << steady("1.2", "2.4", "0.3", "0.5", "10", nullptr, fromDrain("100", "-5"), Metric)
            << "\"Envelope thickness (mm)\" is -5:";
        QTest::newRow("a drain wider than its depth")
            << steady("1", "8", "0.5", "1.5", "0.375", nullptr, fromDrain("24", "0"))
            << "The effective radius of a 24 in drain with an envelope 0 in thick (\"Drain size (in)\" and "
               "\"Envelope thickness (in)\") is 1 ft: the effective drain radius must be less than the drain "
               "depth of 1 ft";
        QTest::newRow("an envelope reaching the layer")
            << steady("4", "4.5", "1", "1.5", "0.375", nullptr, fromDrain("4", "4.5"))
            << "is .5416667 ft: the effective drain radius must be less than the .5 ft from the drains down";
    }
    void refusals()
    {
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, message);
        QVERIFY_REFUSED(steadyCalculate(SteadyMode::Spacing, boxes), message);
        boxes.spacing = "60";
        QVERIFY_REFUSED(steadyCalculate(SteadyMode::DrainageCoefficient, boxes), message);
    }

    void twoLayersRefuseAWaterTableBelowTheDrains()
    {
        QVERIFY_REFUSED(
            steadyCalculate(SteadyMode::Spacing, steady("4", "8", "5.5", "1.5", "0.375", "1.5")),
            "\"Depth to mid-drain water table (ft)\" is 5.5, greater than the drain depth of 4 ft");
    }

    // Where the layer lies at the drains (d = 0) only the drain depth bounds the radius.
    void aLayerAtTheDrainsBoundsNoRadius()
    {
        SteadyBoxes boxes = steady("4", "4", "1", "1.5", "0.375", nullptr, typedRadius("1"));
        boxes.spacing = "60";
        QVERIFY(testsupport::refusalMessage([&] {
                    steadyCalculate(SteadyMode::DrainageCoefficient, boxes);
                }).isNull());
    }

    void transientRefusals_data()
    {
        QTest::addColumn<RadiusBoxes>("radius");
        QTest::addColumn<QString>("message");
        QTest::newRow("radius 0") << typedRadius("0") << "\"Effective radius (ft)\" is 0:";
        QTest::newRow("radius at the drain depth")
            << typedRadius("4") << "must be less than the drain depth of 4 ft";
        QTest::newRow("radius at the layer") << typedRadius("2") << "less than the 2 ft from the drains down";
        QTest::newRow("drain size negative") << fromDrain("-4", "0") << "\"Drain size (in)\" is -4:";
        QTest::newRow("envelope negative") << fromDrain("4", "-0.5") << "\"Envelope thickness (in)\" is -.5:";
    }
    void transientRefusals()
    {
        QFETCH(RadiusBoxes, radius);
        QFETCH(QString, message);
        TransientBoxes boxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
        boxes.radius = radius;
        QVERIFY_REFUSED(transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes),
                        message);
        QVERIFY_REFUSED(transientCalculate(TransientMode::Time, WaterTableShape::Parabolic, boxes), message);
    }

    // A box the choices do not use is not read: nonsense in it changes nothing.
    void unusedBoxesAreNotRead()
    {
        SteadyBoxes boxes = steady("4", "6", "1", "3", "0.375");
        const SteadyResult start = steadyCalculate(SteadyMode::Spacing, boxes);
        boxes.hydConBelow = "1e99999";
        boxes.radius = {RadiusChoice::Standard, "-1", "abc", "-3"};
        QVERIFY(sameBits(steadyCalculate(SteadyMode::Spacing, boxes).values, start.values));
        boxes.radius = {RadiusChoice::Typed, "0.25", "-1", "-1"};
        QCOMPARE(steadyCalculate(SteadyMode::Spacing, boxes).values.Radius, 0.25f);
        boxes.radius = {RadiusChoice::FromDrain, "-1", "6", "0"};
        QCOMPARE(steadyCalculate(SteadyMode::Spacing, boxes).values.Radius, 0.25f);
    }

    // The radius typed as 2/30 ft stores the standard's very Single, so the design is the
    // standard design to the bit, over every case of the shared tables; and the values of a
    // design left at one layer and the standard radius carry the standard r and no Kb.
    void theStandardRadiusTypedIsTheDefaultToTheBit_data()
    {
        QTest::addColumn<SteadyBoxes>("boxes");
        for (const auto& row : testsupport::readCases("steady_spacing.tsv"))
            QTest::newRow(testsupport::rowName("steady_spacing.tsv", row).constData()) << SteadyBoxes{
                row["drain_depth"], row["imp_depth"], row["mid_depth"], row["k"], row["dc_in_per_day"], "80"};
    }
    void theStandardRadiusTypedIsTheDefaultToTheBit()
    {
        QFETCH(SteadyBoxes, boxes);
        QCOMPARE(readBox("0.06666667", "r"), DrainRadius);
        SteadyBoxes typed = boxes;
        typed.radius = typedRadius("0.06666667");
        const QString standardRefusal =
            testsupport::refusalMessage([&] { steadyCalculate(SteadyMode::Spacing, boxes); });
        if (!standardRefusal.isNull())
            return; // refused alike unless the typed radius is the cause, which the refusals test
        const SteadyResult a = steadyCalculate(SteadyMode::Spacing, boxes);
        QCOMPARE(a.values.Radius, DrainRadius);
        QCOMPARE(a.values.HydConBelow, 0.0f);
        const QString typedRefusal =
            testsupport::refusalMessage([&] { steadyCalculate(SteadyMode::Spacing, typed); });
        if (!typedRefusal.isNull()) {
            // Only a field too shallow for a drain of that radius.
            QVERIFY2(typedRefusal.contains("effective drain radius must be less than"),
                     qPrintable(typedRefusal));
            return;
        }
        const SteadyResult b = steadyCalculate(SteadyMode::Spacing, typed);
        QVERIFY(sameBits(a.values, b.values));
        QCOMPARE(a.text, b.text);
        QCOMPARE(a.steps, b.steps);
    }

    // Each point of a sweep is the single design at its drain depth, two layers and radius
    // included; a radius too wide for the deepest drains leaves that point out, and the rest
    // are computed.
    void sweepsTakeTheProfile()
    {
        SteadyRangeBoxes range{"8", "1", "1.5", "0.375", "0.375", "0.125"};
        range.twoLayers = true;
        range.hydConBelow = "0.5";
        range.radius = typedRadius("0.1");
        const SweepPoints points = steadySweepPoints(range);
        QCOMPARE(int(points.numY), 1);
        QVERIFY(points.numX > 20);
        for (const SweepPoint& point : points.points) {
            const std::string depth = std::to_string(point.depth);
            SteadyBoxes single = steady(depth.c_str(), "8", "1", "1.5", "0.375", "0.5", typedRadius("0.1"));
            QCOMPARE(steadyCalculate(SteadyMode::Spacing, single).values.Spacing, point.spacing);
        }
        range.radius = typedRadius("0.25");
        const SweepPoints wider = steadySweepPoints(range);
        QCOMPARE(wider.points.size(), points.points.size() - 1);
        QCOMPARE(wider.leftOut.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(wider.leftOut.front().why)
                     .startsWith("At a drainage coefficient of .375 in/day and a drain depth of 7.75 ft: "
                                 "\"Effective radius "
                                 "(ft)\" is .25: the effective drain radius must be less than the .25 ft"),
                 wider.leftOut.front().why.c_str());
        range.twoLayers = false;
        range.radius = typedRadius("0");
        QVERIFY_REFUSED(steadySweepPoints(range), "\"Effective radius (ft)\" is 0:");
        range.radius = {};
        range.twoLayers = true;
        range.hydConBelow = "0";
        QVERIFY_REFUSED(steadySweepPoints(range),
                        "\"Hydraulic Conductivity below the drains (ft/day)\" is 0:");

        TransientRangeBoxes transient{"6", "1", "2", "3", "0.03", "1", "1", "0.25"};
        const SweepPoints standard = transientSweepPoints(WaterTableShape::Elliptic, transient);
        transient.radius = typedRadius("0.2");
        const SweepPoints wide = transientSweepPoints(WaterTableShape::Elliptic, transient);
        QCOMPARE(wide.points.size(), standard.points.size());
        for (std::size_t k = 0; k < wide.points.size(); ++k)
            QVERIFY(wide.points[k].spacing > standard.points[k].spacing);
        transient.radius = typedRadius("0.3");
        const SweepPoints widest = transientSweepPoints(WaterTableShape::Elliptic, transient);
        QCOMPARE(widest.points.size(), standard.points.size() - 1);
        QVERIFY(QString::fromStdString(widest.leftOut.front().why)
                    .contains("must be less than the .25 ft from the drains down to the impermeable layer"));
    }
};

QTEST_APPLESS_MAIN(TestLayersAndRadius)
#include "test_layers_and_radius.moc"
