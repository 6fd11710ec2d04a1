// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The range sweeps in metric: drain depths 0.1 m apart, the series in mm/day or days, the
// grid's metric texts and headings, the spacings shown to the tenth of a metre, the curves
// and the results file; every point the US design of its inputs converted; and the limits.
#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/steady.h"
#include "drainage/sweeps.h"
#include "drainage/transient.h"
#include "results/result_table.h"
#include "results/results_file.h"
#include "results/sweep_result.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

#include <cstdio>

using namespace quarnel;

Q_DECLARE_METATYPE(SteadyRangeBoxes)

namespace {

constexpr UnitSystem Metric = UnitSystem::Metric;

std::string exactText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Drains below a water table at 0.3 m, the layer at 1.8 m, K = 0.9 m/day, 5 to 15 mm/day by 2.5.
SteadyRangeBoxes steadyMetric()
{
    return {"1.8", "0.3", "0.9", "5", "15", "2.5", Metric};
}

// The water table falls from 0.3 m to 0.6 m, the layer at 1.8 m, K = 0.9 m/day, f = 0.03, 1 to 2 days by 0.5.
TransientRangeBoxes transientMetric()
{
    return {"1.8", "0.3", "0.6", "0.9", "0.03", "1", "2", "0.5", Metric};
}

} // namespace

class TestMetricSweeps : public QObject {
    Q_OBJECT

  private slots:
    // Depths from 0.3 + 0.1 = 0.4 m to 1.7 m: (1.8 − 0.3 − 0.2)/0.1 + 1 = 14 of them, the layer
    // moved to 0.3 + 15·0.1 = 1.8 m, so d = 1.8 − D and m = D − 0.3. The first rows by hand with
    // Hooghoudt (see the textbook case in the metric designs' test for the equivalent depth),
    // L² = 4·0.9·m·(2·de + m)/q, from L = 30.48 m until a step changes L by 0.3048 m or less:
    //   q = 5 mm/day, D = 0.4 (m 0.1, d 1.4): L 30.48, 12.462, 10.688, 10.321, 10.2347 m → "10.3"
    //   q = 5, D = 0.5 (m 0.2, d 1.3): 30.48, 17.632, 16.368, 16.1682 m → "16.2"
    //   q = 5, D = 0.6 (m 0.3, d 1.2): 30.48, 21.573, 20.761, 20.6605 m → "20.7"
    //   q = 5, D = 1.7 (m 1.4, d 0.1): 30.48, 40.1503, 40.1526 m → "40.2"
    //   q = 7.5, D = 0.4: 30.48, 10.175, 8.328, 7.917, 7.8120 m → "7.9"
    //   q = 15, D = 1.7: 30.48, 23.1808, 23.1791 m → "23.2"
    // A spacing is shown rounded up to the next tenth of a metre, as the US grid rounds up to
    // the next whole foot.
    void steadySweepByHand()
    {
        const SweepResult r = steadySweep(steadyMetric());
        QCOMPARE(r.numY, std::int16_t(5));
        QCOMPARE(r.numX, std::int16_t(14));
        QCOMPARE(r.grid.rows(), 71);
        QCOMPARE(text(r.heading), QString("D. Coeff.(mm)"));
        QCOMPARE(text(r.grid.at(0, 0)), QString("D. Coeff.(mm)"));
        QCOMPARE(text(r.grid.at(0, 1)), QString("Depth(m)"));
        QCOMPARE(text(r.grid.at(0, 2)), QString("Spacing(m)"));
        QVERIFY(std::fabs(r.impDepth * 0.3048 - 1.8) < 1e-6);

        struct Row {
            int row;
            const char* value;
            const char* depth;
            double spacing;
            const char* shown;
        };
        const Row rows[] = {{1, " 5", " .4", 10.234681, "10.3"},  {2, " 5", " .5", 16.168241, "16.2"},
                            {3, " 5", " .6", 20.660543, "20.7"},  {14, " 5", " 1.7", 40.152556, "40.2"},
                            {15, " 7.5", " .4", 7.812016, "7.9"}, {70, " 15", " 1.7", 23.179092, "23.2"}};
        for (const Row& row : rows) {
            QCOMPARE(text(r.grid.at(row.row, 0)), QString(row.value));
            QCOMPARE(text(r.grid.at(row.row, 1)), QString(row.depth));
            QCOMPARE(text(r.grid.at(row.row, 2)), QString(row.shown));
            // The table keeps the metres before the rounding up.
            QVERIFY2(std::fabs(r.table(row.row, 3) - row.spacing) < 2e-4,
                     qPrintable(QString::number(r.table(row.row, 3), 'g', 9)));
        }
        // Every depth of a block, and a depth typed back into a box gives the point's depth.
        for (int j = 0; j < 14; ++j) {
            QCOMPARE(text(r.grid.at(j + 1, 1)), text(NumberText(float(0.4 + 0.1 * j))));
            QCOMPARE_EXACT(static_cast<float>(ReadNumber(r.grid.at(j + 1, 1)) / 0.3048),
                           r.points[std::size_t(j)].depth);
        }
        // The curves are drawn in metres, labelled in mm/day.
        QCOMPARE(r.curves.curves(), 5);
        QCOMPARE_EXACT(r.curves.depths[0], 0.4f);
        QCOMPARE_EXACT(r.curves.depths[13], 1.7f);
        QVERIFY(std::fabs(r.curves.y(0, 0) - 10.234681) < 2e-4);
        QCOMPARE(text(r.curves.labels[1]), QString(" 7.5"));
    }

    // Every point is the US steady design of its inputs converted: the depth and the moved
    // layer as stored, K in ft/day and the coefficient v/25.4 in/day.
    void everySteadyPointIsTheUsDesign()
    {
        const SweepResult r = steadySweep(steadyMetric());
        const DesignValues w = steadySweepPoints(steadyMetric()).lastValues;
        for (int row : {1, 2, 13, 14, 15, 33, 50, 70}) {
            const SweepPoint& point = r.points[std::size_t(row - 1)];
            const SteadyResult us = steadyCalculate(
                SteadyMode::Spacing, {exactText(point.depth), exactText(r.impDepth), exactText(w.MidDepth),
                                      exactText(w.HydCon), exactText(double(point.value) / 25.4), ""});
            QCOMPARE_EXACT(point.spacing, us.values.Spacing);
        }
    }

    // Drains at 0.7 to 1.7 m below a water table falling from 0.3 to 0.6 m: 11 depths. By hand,
    // elliptic, L² = 10·K·de·t / (f·ln(m0·(2de + m) / (m·(2de + m0)))):
    //   t = 1 day, D = 0.7 (m0 0.4, m 0.1, d 1.1): L 30.48, 14.550, 13.2935, 13.1044 m → "13.2"
    //   t = 1, D = 0.8 (m0 0.5, m 0.2, d 1.0): 30.48, 17.866, 16.973, 16.8718 m → "16.9"
    //   t = 1.5, D = 0.7: 30.48, 17.820, 16.767, 16.6262 m → "16.7"
    void transientSweepByHand()
    {
        const SweepResult r = transientSweep(WaterTableShape::Elliptic, transientMetric());
        QCOMPARE(r.numY, std::int16_t(3));
        QCOMPARE(r.numX, std::int16_t(11));
        QCOMPARE(text(r.grid.at(0, 0)), QString("Time(day)"));
        QCOMPARE(text(r.grid.at(0, 1)), QString("Depth(m)"));
        QCOMPARE(text(r.grid.at(0, 2)), QString("Spacing(m)"));
        QCOMPARE(text(r.grid.at(1, 1)), QString(" .7"));
        QCOMPARE(text(r.grid.at(1, 2)), QString("13.2"));
        QVERIFY(std::fabs(r.table(1, 3) - 13.104370) < 2e-4);
        QCOMPARE(text(r.grid.at(2, 2)), QString("16.9"));
        QVERIFY(std::fabs(r.table(2, 3) - 16.871803) < 2e-4);
        QCOMPARE(text(r.grid.at(12, 0)), QString(" 1.5"));
        QCOMPARE(text(r.grid.at(12, 2)), QString("16.7"));
        QVERIFY(std::fabs(r.table(12, 3) - 16.626242) < 2e-4);
        // The boxes the sweep leaves: the last time, and the last spacing in metres.
        QCOMPARE(text(r.timeText), QString(" 2"));
        const SweepPoint& last = r.points.back();
        QCOMPARE(text(r.spacingText), text(MetricSpacingText(last.spacing * 0.3048)));
    }

    void everyTransientPointIsTheUsDesign()
    {
        for (WaterTableShape shape : {WaterTableShape::Elliptic, WaterTableShape::Parabolic}) {
            const SweepResult r = transientSweep(shape, transientMetric());
            const DesignValues w = transientSweepPoints(shape, transientMetric()).lastValues;
            for (int row : {1, 2, 11, 12, 23, 33}) {
                const SweepPoint& point = r.points[std::size_t(row - 1)];
                const TransientResult us = transientCalculate(
                    TransientMode::Spacing, shape,
                    {exactText(point.depth), exactText(r.impDepth), exactText(w.TIMidDepth),
                     exactText(w.TFMidDepth), exactText(w.HydCon), "0.03", NumberText(point.value), ""});
                QCOMPARE_EXACT(point.spacing, us.values.Spacing);
            }
        }
    }

    void resultsFileInMetric()
    {
        const SweepResult r = steadySweep(steadyMetric());
        const std::string bytes = resultsFileBytes("Adrian muck ( 777 )", r.grid);
        QVERIFY(bytes.rfind("\r\nAdrian muck ( 777 )\r\nD. Coeff.(mm),Depth(m),Spacing(m)\r\n 5, .4,10.3\r\n"
                            " 5, .5,16.2\r\n 5, .6,20.7\r\n",
                            0) == 0);
    }

    void tenthsOfAMetre_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("a fraction goes up") << " 26.43"
                                            << "26.5";
        QTest::newRow("a tenth stays") << " 26.4"
                                       << "26.4";
        QTest::newRow("just above a tenth") << " 26.401"
                                            << "26.5";
        QTest::newRow("the 7th digit above a tenth") << " 2.300001"
                                                     << "2.4";
        QTest::newRow("whole metres") << " 26"
                                      << "26.0";
        QTest::newRow("under a tenth") << " .05"
                                       << "0.1";
        QTest::newRow("exponent form") << " 1E-05"
                                       << "0.1";
        QTest::newRow("empty") << ""
                               << "0.0";
        QTest::newRow("the largest") << " 9987.3"
                                     << "9987.3";
        QTest::newRow("beyond the largest") << " 9987.31"
                                            << "";
    }
    void tenthsOfAMetre()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        if (shown.isEmpty()) {
            QVERIFY_REFUSED(tenthsOfMetreText(cell.toStdString()), "");
            GridTexts grid;
            grid.cells = {"D. Coeff.(mm)", "Depth(m)", "Spacing(m)", " 5", " .4", cell.toStdString()};
            QVERIFY_REFUSED(GetGrid(grid, Metric),
                            "too large to show in tenths of a metre (9,987.3 m at most)");
            return;
        }
        QCOMPARE(text(tenthsOfMetreText(cell.toStdString())), shown);
    }

    void limitsGiveAMessage_data()
    {
        QTest::addColumn<SteadyRangeBoxes>("boxes");
        QTest::addColumn<QString>("message");
        QTest::newRow("layer too close") << SteadyRangeBoxes{"0.4", "0.3", "0.9", "5", "15", "2.5", Metric}
                                         << "must lie more than 0.15 m below the water table";
        QTest::newRow("more than 32,767 depths")
            << SteadyRangeBoxes{"3300", "0", "0.9", "5", "5", "1", Metric}
            << "0.1 m apart, are more than 32,767";
        QTest::newRow("step 0") << SteadyRangeBoxes{"1.8", "0.3", "0.9", "5", "15", "0", Metric}
                                << "\"Drainage Coefficient (mm/day) Step\" is 0";
        QTest::newRow("negative water table")
            << SteadyRangeBoxes{"1.8", "-0.3", "0.9", "5", "15", "2.5", Metric}
            << "\"Depth to steady state water table (m)\" is -.3";
        QTest::newRow("a point closer than any layout")
            << SteadyRangeBoxes{"1.8", "0.3", "0.00001", "5", "15", "2.5", Metric}
            << "At a drainage coefficient of 5 mm/day and a drain depth of .4 m: The spacing comes out under "
               "0.3048 m";
    }
    void limitsGiveAMessage()
    {
        QFETCH(SteadyRangeBoxes, boxes);
        QFETCH(QString, message);
        QVERIFY_REFUSED(steadySweep(boxes), message);
    }

    void transientLimitsNameTheMetricDepths()
    {
        TransientRangeBoxes boxes = transientMetric();
        boxes.endDepth = "0.3";
        QVERIFY_REFUSED(
            transientSweep(WaterTableShape::Elliptic, boxes),
            "\"Starting depth to mid-drain water table (m)\" is .3 and \"Ending depth to mid-drain "
            "water table (m)\" is .3");
        boxes = transientMetric();
        boxes.impDepth = "0.7";
        QVERIFY_REFUSED(transientSweep(WaterTableShape::Elliptic, boxes), "more than 0.15 m below");
    }

    void headings()
    {
        QCOMPARE(text(seriesHeading(SweepKind::Steady, Metric)), QString("D. Coeff.(mm)"));
        QCOMPARE(text(seriesHeading(SweepKind::Steady)), QString("D. Coeff.(in)"));
        QCOMPARE(text(seriesHeading(SweepKind::Transient, Metric)), QString("Time(day)"));
        QCOMPARE(text(seriesTitle(SweepKind::Steady, Metric)), QString("Drainage coefficient (mm/day)"));
        QCOMPARE(text(seriesTitle(SweepKind::Transient, Metric)), QString("Drawdown time (days)"));
        QCOMPARE(text(depthHeading(Metric)), QString("Depth(m)"));
        QCOMPARE(text(spacingHeading()), QString("Spacing(ft)"));
    }
};

QTEST_APPLESS_MAIN(TestMetricSweeps)
#include "test_metric_sweeps.moc"
