// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drainage intensity against Hooghoudt's equation worked by hand, q = 4·K·h·(2·de + h)/L²
// with the water table at the surface midway (h the drain depth).
#include "common/calculation_error.h"
#include "drainage/drainage_intensity.h"

#include <QtTest>

#include <cmath>

using namespace quarnel;

namespace {

bool near(double value, double hand, double tolerance)
{
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

// Drummer in the catalogue: K 3.152 ft/day, the impermeable layer at 4.986876 ft.
IntensityInputs drummer()
{
    IntensityInputs in;
    in.drainDepth = 4;
    in.impDepth = 4.986876;
    in.hydCon = 3.152;
    in.spacing = 77;
    in.dCoeff = 0.375;
    return in;
}

} // namespace

class TestDrainageIntensity : public QObject {
    Q_OBJECT

  private slots:
    // d = 0.986876 ft below drains at 4 ft, L = 77: x = 2π·0.986876/77 = 0.0805289, the closed
    // form: F = π²/(4x) + ln(x/2π) = 30.64000 − 4.35707 = 26.28293; ln(L/(π·r)) with r = 2/30 ft:
    // ln(367.6479) = 5.907126; de = π·77/8 / (26.28293 + 5.907126) = 30.23783/32.19006 = 0.939353 ft.
    // q = 4·3.152·4·(2·0.939353 + 4)/77² = 50.432·5.878706/5929 = 0.0500042 ft/day = 0.600050 in/day,
    // 1.60013 times the 0.375 in/day the spacing was designed for.
    void drummerAtSeventySevenFeet()
    {
        const DrainageIntensity r = drainageIntensity(drummer());
        QVERIFY(near(r.eqDepth, 0.939353, 2e-6));
        QVERIFY(near(r.intensity, 0.600050, 2e-6));
        QVERIFY(near(*r.ratio, 1.60013, 5e-6));
    }

    // With the impermeable layer at the drains, de = d = 0: q = 4·1·4·4/80² = 0.01 ft/day,
    // 0.12 in/day; without a coefficient there is no ratio.
    void impermeableLayerAtTheDrains()
    {
        IntensityInputs in;
        in.drainDepth = 4;
        in.impDepth = 4;
        in.hydCon = 1;
        in.spacing = 80;
        const DrainageIntensity r = drainageIntensity(in);
        QCOMPARE(r.eqDepth, 0.0);
        QVERIFY(near(r.intensity, 0.12, 1e-15));
        QVERIFY(!r.ratio);
    }

    void refusals_data()
    {
        QTest::addColumn<double>("drainDepth");
        QTest::addColumn<double>("impDepth");
        QTest::addColumn<double>("hydCon");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("dCoeff");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("message");
        QTest::newRow("drains at the surface")
            << 0.0 << 6.0 << 1.5 << 77.0 << 0.375 << false << "\"Drain Depth (ft)\" is 0: a water table";
        QTest::newRow("drains above the surface")
            << -1.0 << 6.0 << 1.5 << 77.0 << 0.375 << false << "\"Drain Depth (ft)\" is -1: a water table";
        QTest::newRow("impermeable layer above the drains")
            << 4.0 << 3.5 << 1.5 << 77.0 << 0.375 << false
            << "\"Depth to Impermeable layer (ft)\" is 3.5: less than the drain depth of 4 ft";
        QTest::newRow("no conductivity")
            << 4.0 << 6.0 << 0.0 << 77.0 << 0.375 << false
            << "\"Hydraulic Conductivity (ft/day)\" is 0: the hydraulic conductivity";
        QTest::newRow("spacing under 1 ft") << 4.0 << 6.0 << 1.5 << 0.9 << 0.375 << false
                                            << "\"Required Spacing (ft)\" is 0.9: closer than any drain "
                                               "layout. Enter a spacing of at least 1 ft.";
        QTest::newRow("no coefficient")
            << 4.0 << 6.0 << 1.5 << 77.0 << 0.0 << false << "\"Drainage Coefficient (in/day)\" is 0";
        QTest::newRow("spacing beyond a Single") << 4.0 << 6.0 << 1.5 << 1e39 << 0.375 << false
                                                 << "\"Required Spacing (ft)\" (1e+39) is too large";
        QTest::newRow("metric spacing under 1 ft") << 4.0 << 6.0 << 1.5 << 0.5 << 0.375 << true
                                                   << "\"Required Spacing (m)\" is 0.1524: closer than any "
                                                      "drain layout. Enter a spacing of at least "
                                                      "0.3048 m.";
    }
    void refusals()
    {
        QFETCH(double, drainDepth);
        QFETCH(double, impDepth);
        QFETCH(double, hydCon);
        QFETCH(double, spacing);
        QFETCH(double, dCoeff);
        QFETCH(bool, metric);
        QFETCH(QString, message);
        const IntensityInputs in{drainDepth, impDepth, hydCon,
                                 spacing,    dCoeff,   metric ? UnitSystem::Metric : UnitSystem::Us};
        try {
            drainageIntensity(in);
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
    }
};

QTEST_APPLESS_MAIN(TestDrainageIntensity)
#include "test_drainage_intensity.moc"
