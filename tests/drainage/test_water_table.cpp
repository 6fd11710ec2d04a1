// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The water table of a design: the steady profile meets m midway and the drawdown meets m
// at the design time, for the catalogue soils of the case tables and both shapes; the
// drain ends and a hand-derived point; the designs whose water table cannot be drawn; and
// no design the calculation accepts ever gives a point that is not a number.
#include "common/calculation_error.h"
#include "drainage/water_table.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

using namespace quarnel;

Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(SteadyMode)
Q_DECLARE_METATYPE(TransientBoxes)
Q_DECLARE_METATYPE(TransientMode)
Q_DECLARE_METATYPE(WaterTableShape)

namespace {

SteadyDesign steadyDesign(SteadyMode mode, const SteadyBoxes& boxes)
{
    return SteadyDesign{boxes, mode, steadyCalculate(mode, boxes)};
}

TransientDesign transientDesign(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes)
{
    return TransientDesign{boxes, mode, shape, transientCalculate(mode, shape, boxes)};
}

// The catalogue soils of a case table that the program computes; its other rows are
// random inputs and limits.
std::vector<testsupport::CaseRow> catalogueCases(const std::string& file)
{
    std::vector<testsupport::CaseRow> rows;
    for (auto& row : testsupport::readCases(file))
        if (row["source"].rfind("soil ", 0) == 0 && !testsupport::listedAsRefused(file, row))
            rows.push_back(std::move(row));
    return rows;
}

WaterTableShape shapeOf(const std::string& name)
{
    return name == "parabolic" ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
}

// A formula evaluated from stored Singles agrees with the value it solves for to about a
// millionth; 1e-5 of the value leaves room and still catches any wrong term.
bool near(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-5 * std::max(std::fabs(expected), 1e-3);
}

QString describe(double actual, double expected)
{
    return QStringLiteral("%1, expected %2").arg(actual, 0, 'g', 12).arg(expected, 0, 'g', 12);
}

} // namespace

class TestWaterTable : public QObject {
    Q_OBJECT

  private slots:
    void profileStandsAtTheMidDrainHeightMidway_data()
    {
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        for (const auto& row : catalogueCases("steady_spacing.tsv"))
            QTest::newRow(testsupport::rowName("steady_spacing.tsv", row).constData())
                << SteadyMode::Spacing
                << SteadyBoxes{row["drain_depth"], row["imp_depth"],     row["mid_depth"],
                               row["k"],           row["dc_in_per_day"], "80"};
        for (const auto& row : catalogueCases("steady_dc.tsv"))
            QTest::newRow(testsupport::rowName("steady_dc.tsv", row).constData())
                << SteadyMode::DrainageCoefficient
                << SteadyBoxes{row["drain_depth"], row["imp_depth"], row["mid_depth"],
                               row["k"],           "0.375",          row["spacing_text"]};
    }
    void profileStandsAtTheMidDrainHeightMidway()
    {
        QFETCH(SteadyMode, mode);
        QFETCH(SteadyBoxes, boxes);
        const SteadyDesign design = steadyDesign(mode, boxes);
        const SteadyProfile profile = steadyProfile(design, 64);
        const DesignValues& w = design.result.values;
        QCOMPARE(profile.points.size(), std::size_t(65));
        // At the drains −de + √(de²): drain level, unless the impermeable layer lies a little
        // above the drains (some catalogue soils), where de = d < 0 and the ends stand 2·|d| up.
        const double end = w.EqDepth < 0 ? -2.0 * w.EqDepth : 0.0;
        QCOMPARE_EXACT(profile.points.front().x, 0.0);
        QCOMPARE_EXACT(profile.points.front().y, end);
        QCOMPARE_EXACT(profile.points.back().x, double(w.Spacing));
        QCOMPARE_EXACT(profile.points.back().y, end);
        const WaterTablePoint middle = profile.points[32];
        QCOMPARE_EXACT(middle.x, double(w.Spacing) / 2);
        QVERIFY2(near(middle.y, w.WtHeight), qPrintable(describe(middle.y, w.WtHeight)));
        const double direct = profileHeight(w.Spacing / 2.0, w.Spacing, w.EqDepth, profile.dCoeff, w.HydCon);
        QVERIFY2(near(direct, w.WtHeight), qPrintable(describe(direct, w.WtHeight)));
        // Symmetric about the middle, highest there.
        for (std::size_t i = 0; i < profile.points.size(); ++i) {
            QVERIFY(std::fabs(profile.points[i].y - profile.points[64 - i].y) <= 1e-9 * w.WtHeight);
            QVERIFY(profile.points[i].y <= middle.y);
        }
    }

    // With the impermeable layer at drain level de is 0 and the profile is the ellipse
    // y = m·√(4·x·(L − x)) / L: at a quarter of the spacing m·√3/2.
    void profileOnTheImpermeableLayerIsAnEllipse()
    {
        const SteadyDesign design =
            steadyDesign(SteadyMode::Spacing, SteadyBoxes{"4", "4", "1", "3", "0.375", "80"});
        const DesignValues& w = design.result.values;
        QCOMPARE_EXACT(w.EqDepth, 0.0);
        const SteadyProfile profile = steadyProfile(design, 4);
        QVERIFY2(near(profile.points[1].y, 3.0 * std::sqrt(3.0) / 2),
                 qPrintable(describe(profile.points[1].y, 2.598)));
        QVERIFY2(near(profile.points[3].y, 3.0 * std::sqrt(3.0) / 2),
                 qPrintable(describe(profile.points[3].y, 2.598)));
    }

    void drawdownEndsAtTheFinalHeightAtTheDesignTime_data()
    {
        QTest::addColumn<TransientMode>("mode");
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<TransientBoxes>("boxes");
        for (const auto& row : catalogueCases("transient_spacing.tsv"))
            QTest::newRow(testsupport::rowName("transient_spacing.tsv", row).constData())
                << TransientMode::Spacing << shapeOf(row["shape"])
                << TransientBoxes{
                       row["drain_depth"], row["imp_depth"], row["init_mid_depth"], row["final_mid_depth"],
                       row["k"],           row["porosity"],  row["time_text"],      "80"};
        for (const auto& row : catalogueCases("transient_time.tsv"))
            QTest::newRow(testsupport::rowName("transient_time.tsv", row).constData())
                << TransientMode::Time << shapeOf(row["shape"])
                << TransientBoxes{row["drain_depth"],
                                  row["imp_depth"],
                                  row["init_mid_depth"],
                                  row["final_mid_depth"],
                                  row["k"],
                                  row["porosity"],
                                  "1",
                                  row["spacing_text"]};
        const TransientBoxes start{"4", "6", "1", "2", "3", "0.03", "1", "80"};
        QTest::newRow("start values, elliptic spacing")
            << TransientMode::Spacing << WaterTableShape::Elliptic << start;
        QTest::newRow("start values, parabolic spacing")
            << TransientMode::Spacing << WaterTableShape::Parabolic << start;
        QTest::newRow("start values, elliptic time")
            << TransientMode::Time << WaterTableShape::Elliptic << start;
        QTest::newRow("start values, parabolic time")
            << TransientMode::Time << WaterTableShape::Parabolic << start;
    }
    void drawdownEndsAtTheFinalHeightAtTheDesignTime()
    {
        QFETCH(TransientMode, mode);
        QFETCH(WaterTableShape, shape);
        QFETCH(TransientBoxes, boxes);
        const TransientDesign design = transientDesign(mode, shape, boxes);
        const DesignValues& w = design.result.values;
        QVERIFY2(w.WtHeight0 > w.WtHeight, "every case is a falling water table");
        const Drawdown drawdown = transientDrawdown(design, 64);
        QCOMPARE(drawdown.points.size(), std::size_t(65));

        // The parabolic curve starts where 1.16·m0/A has come down to m0: A = 1.16.
        const double start =
            shape == WaterTableShape::Elliptic
                ? 0.0
                : double(w.DrainPor) * w.Spacing * w.Spacing * std::log(1.16) / (10.0 * w.HydCon * w.EqDepth);
        const WaterTablePoint first = drawdown.points.front();
        QVERIFY2(near(first.x, start), qPrintable(describe(first.x, start)));
        QVERIFY2(near(first.y, w.WtHeight0), qPrintable(describe(first.y, w.WtHeight0)));
        const WaterTablePoint last = drawdown.points.back();
        QCOMPARE_EXACT(last.x, double(w.DrainTime));
        QVERIFY2(near(last.y, w.WtHeight), qPrintable(describe(last.y, w.WtHeight)));
        const double direct =
            drawdownHeight(shape, w.DrainTime, w.WtHeight0, w.EqDepth, w.HydCon, w.DrainPor, w.Spacing);
        QVERIFY2(near(direct, w.WtHeight), qPrintable(describe(direct, w.WtHeight)));
        for (std::size_t i = 1; i < drawdown.points.size(); ++i) {
            QVERIFY(drawdown.points[i].x > drawdown.points[i - 1].x);
            QVERIFY(drawdown.points[i].y < drawdown.points[i - 1].y);
        }
    }

    // The elliptic curve starts at m0 itself: A = 1 gives 2·de·m0 / (2·de).
    void ellipticDrawdownStartsAtTheInitialHeight()
    {
        const TransientDesign design =
            transientDesign(TransientMode::Spacing, WaterTableShape::Elliptic,
                            TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"});
        const Drawdown drawdown = transientDrawdown(design);
        QCOMPARE_EXACT(drawdown.points.front().x, 0.0);
        QCOMPARE_EXACT(drawdown.points.front().y, 3.0);
    }

    // A conductivity or porosity of 0 is refused by the design itself; a design whose
    // variables hold one anyway is still not drawn.
    void designsWithoutAWaterTableToDraw_data()
    {
        QTest::addColumn<bool>("steady");
        QTest::addColumn<SteadyBoxes>("steadyBoxes");
        QTest::addColumn<TransientBoxes>("transientBoxes");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("cause");
        QTest::newRow("coefficient mode with a conductivity of 0")
            << true << SteadyBoxes{"4", "6", "1", "0", "0.375", "80"} << TransientBoxes{}
            << "\"Hydraulic Conductivity (ft/day)\" is 0:"
            << "conductivity is 0";
        QTest::newRow("time mode with a porosity of 0")
            << false << SteadyBoxes{} << TransientBoxes{"4", "6", "1", "2", "3", "0", "1", "80"}
            << "\"Drainable Porosity\" is 0:"
            << "porosity is 0";
    }
    void designsWithoutAWaterTableToDraw()
    {
        QFETCH(bool, steady);
        QFETCH(SteadyBoxes, steadyBoxes);
        QFETCH(TransientBoxes, transientBoxes);
        QFETCH(QString, refusal);
        QFETCH(QString, cause);
        if (steady) {
            QVERIFY_REFUSED(steadyDesign(SteadyMode::DrainageCoefficient, steadyBoxes), refusal);
            SteadyBoxes valid = steadyBoxes;
            valid.hydCon = "3";
            SteadyDesign design = steadyDesign(SteadyMode::DrainageCoefficient, valid);
            design.result.values.HydCon = 0;
            QVERIFY_REFUSED(steadyProfile(design), cause);
        } else {
            QVERIFY_REFUSED(transientDesign(TransientMode::Time, WaterTableShape::Elliptic, transientBoxes),
                            refusal);
            TransientBoxes valid = transientBoxes;
            valid.drainPor = "0.03";
            TransientDesign design = transientDesign(TransientMode::Time, WaterTableShape::Elliptic, valid);
            design.result.values.DrainPor = 0;
            QVERIFY_REFUSED(transientDrawdown(design), cause);
        }
    }

    // Random box texts, zeros and negatives included: whatever the calculation accepts is
    // either drawn with numbers only or refused with a message, and a design with positive
    // soil values above the drains is always drawn.
    void acceptedDesignsNeverGiveANonNumber()
    {
        std::mt19937 random(20240611);
        const auto value = [&](double low, double high) {
            std::uniform_real_distribution<double> pick(low, high);
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            if (kind == 0)
                return std::string("0");
            return QString::number(pick(random), 'g', 1 + kind % 7).toStdString();
        };
        const auto allFinite = [](const std::vector<WaterTablePoint>& points) {
            return std::all_of(points.begin(), points.end(), [](const WaterTablePoint& p) {
                return std::isfinite(p.x) && std::isfinite(p.y);
            });
        };
        int drawn = 0;
        for (int i = 0; i < 20000; ++i) {
            const SteadyMode steadyMode = i % 2 ? SteadyMode::Spacing : SteadyMode::DrainageCoefficient;
            const SteadyBoxes s{value(-1, 8),    value(-1, 12),  value(-1, 6),
                                value(-0.5, 40), value(-0.1, 3), value(-10, 400)};
            std::optional<SteadyDesign> steady;
            try {
                steady = steadyDesign(steadyMode, s);
            } catch (const CalculationError&) {
            }
            if (steady) {
                try {
                    const SteadyProfile profile = steadyProfile(*steady, 16);
                    QVERIFY2(allFinite(profile.points), s.hydCon.c_str());
                    ++drawn;
                } catch (const CalculationError&) {
                    QVERIFY2(!(steady->result.values.HydCon > 0.0f), s.hydCon.c_str());
                }
            }

            const TransientMode transientMode = i % 2 ? TransientMode::Spacing : TransientMode::Time;
            const WaterTableShape shape = i % 3 ? WaterTableShape::Elliptic : WaterTableShape::Parabolic;
            const TransientBoxes t{value(-1, 8),    value(-1, 12),     value(-1, 6),    value(-1, 8),
                                   value(-0.5, 40), value(-0.05, 0.4), value(-0.5, 10), value(-10, 400)};
            std::optional<TransientDesign> transient;
            try {
                transient = transientDesign(transientMode, shape, t);
            } catch (const CalculationError&) {
                continue;
            }
            const DesignValues& w = transient->result.values;
            try {
                const Drawdown drawdown = transientDrawdown(*transient, 16);
                QVERIFY(allFinite(drawdown.points));
                ++drawn;
            } catch (const CalculationError& error) {
                const bool sensible =
                    w.DrainPor > 0.0f && w.HydCon > 0.0f && w.WtHeight0 > 0.0f && w.WtHeight > 0.0f;
                QVERIFY2(!sensible, error.what());
            }
        }
        // The inputs are wide, but not so wide that nothing is ever accepted.
        QVERIFY(drawn > 2000);
    }
};

QTEST_APPLESS_MAIN(TestWaterTable)
#include "test_water_table.moc"
