// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Equivalent depth: the independent case table (x, branch, series terms, de to the bit)
// and the worked examples around the branch thresholds.
#include "common/calculation_error.h"
#include "drainage/design_values.h"
#include "drainage/equivalent_depth.h"
#include "support/cases.h"

#include <QtTest>

#include <cmath>

using namespace quarnel;
using testsupport::caseFloat;

// Drives effdpt2 with depths, spacings and radii, and checks both the returned depth and the trace
// it fills in: x = 2π·d/L, the branch taken and the number of series terms. The _data slots build
// rows that Qt Test feeds one at a time to the slot of the same name. The remaining slots pin the
// branch boundaries and the inputs that must throw. Registering the branch enum here lets it serve
// as a test column.
Q_DECLARE_METATYPE(EquivalentDepthTrace::Branch)

class TestEquivalentDepth : public QObject {
    Q_OBJECT

  private slots:
    void caseTable_data()
    {
        QTest::addColumn<float>("d");
        QTest::addColumn<float>("L");
        QTest::addColumn<float>("r");
        QTest::addColumn<float>("x");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("terms");
        QTest::addColumn<float>("de");
        for (const auto& row : testsupport::readCases("effdpt2.tsv"))
            QTest::newRow(testsupport::rowName("effdpt2.tsv", row).constData())
                << caseFloat(row["d"]) << caseFloat(row["L"]) << caseFloat(row["r"]) << caseFloat(row["x"])
                << QString::fromStdString(row["branch"]) << std::stoi(row["n_terms"]) << caseFloat(row["de"]);
    }
    // Checks x and the branch before the depth, so a mismatch shows at the earliest step that
    // differs.
    void caseTable()
    {
        QFETCH(float, d);
        QFETCH(float, L);
        QFETCH(float, r);
        QFETCH(float, x);
        QFETCH(QString, branch);
        QFETCH(int, terms);
        QFETCH(float, de);
        EquivalentDepthTrace trace;
        const float result = effdpt2(d, L, r, &trace);
        QCOMPARE_EXACT(trace.x, x);
        // Indexed by the enum's integer value, so the names must stay in the order of the Branch
        // enumerators.
        const char* names[] = {"small", "closed", "series"};
        QCOMPARE(QString(names[int(trace.branch)]), branch);
        QCOMPARE(trace.seriesTerms, terms);
        QCOMPARE_EXACT(result, de);
    }

    void workedExamples_data()
    {
        QTest::addColumn<float>("d");
        QTest::addColumn<float>("L");
        QTest::addColumn<double>("de");
        QTest::addColumn<EquivalentDepthTrace::Branch>("branch");
        using B = EquivalentDepthTrace::Branch;
        QTest::newRow("closed form, d 2, L 100") << 2.0f << 100.0f << 1.7938 << B::Closed;
        QTest::newRow("series, d 10, L 20") << 10.0f << 20.0f << 1.7199 << B::Series;
        // x = 2π·4/50.27 = 0.49996 here and 2π·4/50.26 = 0.50006 in the next row, so 0.01 of
        // spacing changes the branch.
        QTest::newRow("just below x = 0.5") << 4.0f << 50.27f << 2.5037 << B::Closed;
        QTest::newRow("just above x = 0.5") << 4.0f << 50.26f << 2.5035 << B::Series;
    }
    void workedExamples()
    {
        QFETCH(float, d);
        QFETCH(float, L);
        QFETCH(double, de);
        QFETCH(EquivalentDepthTrace::Branch, branch);
        EquivalentDepthTrace trace;
        const float result = effdpt2(d, L, DrainRadius, &trace);
        QCOMPARE(trace.branch, branch);
        // Half a unit in the fourth decimal, the precision to which the expected depths are given.
        QVERIFY2(std::fabs(result - de) < 0.00005, qPrintable(QString::number(result, 'g', 9)));
    }

    void seriesStopsAfterTwoTermsAtPi()
    {
        EquivalentDepthTrace trace;
        effdpt2(10.0f, 20.0f, DrainRadius, &trace);
        // d/L = 10/20 makes x equal to π; the literal is the float nearest π written out as a
        // double.
        QCOMPARE_EXACT(trace.x, 3.1415927410125732);
        QCOMPARE(trace.seriesTerms, 2);
    }

    void continuousAcrossTheThreshold()
    {
        const float below = effdpt2(4.0f, 50.27f, DrainRadius);
        const float above = effdpt2(4.0f, 50.26f, DrainRadius);
        // The worked depths either side are 2.5037 and 2.5035, so the limit leaves room for the
        // 0.0002 between them but not for a jump.
        QVERIFY(std::fabs(below - above) < 0.001f);
    }

    void smallXReturnsDepthItself_data()
    {
        QTest::addColumn<float>("d");
        QTest::addColumn<float>("L");
        QTest::newRow("impermeable layer at the drains") << 0.0f << 80.0f;
        QTest::newRow("impermeable layer above the drains") << -2.0f << 80.0f;
        // x = 2π/1e8 = 6.3e-8, positive but under the 1e-6 limit; the rows above reach the same
        // branch with x zero or negative.
        QTest::newRow("very wide spacing") << 1.0f << 1.0e8f;
    }
    void smallXReturnsDepthItself()
    {
        QFETCH(float, d);
        QFETCH(float, L);
        EquivalentDepthTrace trace;
        QCOMPARE_EXACT(effdpt2(d, L, DrainRadius, &trace), d);
        QCOMPARE(trace.branch, EquivalentDepthTrace::Branch::Small);
    }

    // Both limits belong to the closed form: the small branch needs x below 1e-6 and the series
    // needs x above 0.5.
    void thresholdValuesUseTheClosedForm()
    {
        const float pi = float(4.0 * std::atan(1.0));
        // L chosen so that x = 2·pi·d/L rounds to exactly 0.5 and exactly 1e-6.
        EquivalentDepthTrace trace;
        const float halfL = float(2.0 * double(pi) * 1.0 / 0.5);
        effdpt2(1.0f, halfL, DrainRadius, &trace);
        QCOMPARE_EXACT(trace.x, 0.5f);
        QCOMPARE(trace.branch, EquivalentDepthTrace::Branch::Closed);
        // Divides by the float 1e-6f widened to double, not the double 1e-6, because x is compared
        // with that float.
        const float tinyL = float(2.0 * double(pi) * 1.0 / double(1e-6f));
        effdpt2(1.0f, tinyL, DrainRadius, &trace);
        QCOMPARE_EXACT(trace.x, 1e-6f);
        QCOMPARE(trace.branch, EquivalentDepthTrace::Branch::Closed);
    }

    void limits_data()
    {
        QTest::addColumn<float>("d");
        QTest::addColumn<float>("L");
        QTest::newRow("spacing 0") << 2.0f << 0.0f;
        QTest::newRow("x beyond a float") << 3.0e38f << 1.0e-3f;
        // The two signs cancel in x = 2π·(-2)/(-80) = 0.157, so the small branch does not catch it
        // and the logarithm of the negative spacing is reached.
        QTest::newRow("negative spacing and depth: log of a negative") << -2.0f << -80.0f;
    }
    void limits()
    {
        QFETCH(float, d);
        QFETCH(float, L);
        QVERIFY_THROWS_EXCEPTION(CalculationError, effdpt2(d, L, DrainRadius));
    }
};

// Runs the slots without creating an application object. The moc include has to follow the class,
// since Q_OBJECT is used in a source file.
QTEST_APPLESS_MAIN(TestEquivalentDepth)
#include "test_equivalent_depth.moc"
