// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Steady-state design: both modes against the independent case tables (to the bit,
// with the iteration's step count), the worked examples, and the limits.
#include "common/calculation_error.h"
#include "drainage/equivalent_depth.h"
#include "drainage/steady.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

using namespace quarnel;
using testsupport::caseFloat;

// Lets QVariant hold the two types, which addColumn and QFETCH need to pass them from a _data slot
// to its test. The macro specializes a Qt template, so it must stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(SteadyMode)

namespace {

// The boxes in order: drain depth, depth to the impermeable layer, depth of the water table
// midway, conductivity, drainage coefficient in in/day and spacing. Both modes read the first
// four; the fifth counts for the spacing mode and the sixth for the coefficient mode. Here the
// water table stands 4 - 1 = 3 ft above the drains and the layer lies 6 - 4 = 2 ft below them.
SteadyBoxes startValues()
{
    return SteadyBoxes{"4", "6", "1", "3", "0.375", "80"};
}

// Input columns of each case table, passed to refusalOf with the row. The two lists differ only in
// the last name: the quantity a mode solves for is not among its inputs.
const std::vector<std::string> spacingInputs{"drain_depth", "imp_depth", "mid_depth", "k", "dc_in_per_day"};
const std::vector<std::string> coefficientInputs{"drain_depth", "imp_depth", "mid_depth", "k",
                                                 "spacing_text"};

} // namespace

// The two table tests compare whole files of cases, the others pin single values worked by hand.
// Spacing mode iterates from a trial spacing of 100 ft, because the equivalent depth depends on
// the spacing sought; in coefficient mode the spacing is given.
class TestSteady : public QObject {
    Q_OBJECT

  private slots:
    // Makes one test row of each case in the file. The spacing box is a fixed 80, as this mode
    // does not solve from it. A row that must be refused carries the expected refusal text; for
    // the others that column is empty.
    void spacingCases_data()
    {
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("eqDepth");
        QTest::addColumn<QString>("refusal");
        for (const auto& row : testsupport::readCases("steady_spacing.tsv"))
            QTest::newRow(testsupport::rowName("steady_spacing.tsv", row).constData())
                << SteadyBoxes{row["drain_depth"], row["imp_depth"],     row["mid_depth"],
                               row["k"],           row["dc_in_per_day"], "80"}
                << QString::fromStdString(row["steps"]) << QString::fromStdString(row["spacing_value"])
                << QString::fromStdString(row["shown_text"]) << QString::fromStdString(row["eq_depth"])
                << QString::fromStdString(testsupport::refusalOf("steady_spacing.tsv", row, spacingInputs));
    }
    void spacingCases()
    {
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, steps);
        QFETCH(QString, spacing);
        QFETCH(QString, shown);
        QFETCH(QString, eqDepth);
        QFETCH(QString, refusal);
        // Comes before the results are read: a refused case returns none, so its value columns are
        // not compared.
        if (!refusal.isEmpty()) {
            QVERIFY_REFUSED(steadyCalculate(SteadyMode::Spacing, boxes), refusal);
            return;
        }
        const SteadyResult result = steadyCalculate(SteadyMode::Spacing, boxes);
        const DesignValues& w = result.values;
        QCOMPARE(QString::fromStdString(result.text), shown);
        // The step count is pinned as well as the values: a changed stopping rule could reach
        // nearly the same spacing in another number of steps.
        QCOMPARE(result.steps, steps.toInt());
        // Compared without tolerance, so even another order of float operations or a switch to
        // double partway can fail these rows.
        QCOMPARE_EXACT(w.Spacing, caseFloat(spacing.toStdString()));
        QCOMPARE_EXACT(w.EqDepth, caseFloat(eqDepth.toStdString()));
    }

    // The same scheme for the other mode: the coefficient box is a fixed 0.375, and the spacing
    // comes from the table.
    void coefficientCases_data()
    {
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("eqDepth");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        for (const auto& row : testsupport::readCases("steady_dc.tsv"))
            QTest::newRow(testsupport::rowName("steady_dc.tsv", row).constData())
                << SteadyBoxes{row["drain_depth"], row["imp_depth"], row["mid_depth"],
                               row["k"],           "0.375",          row["spacing_text"]}
                << QString::fromStdString(row["eq_depth"]) << QString::fromStdString(row["dc_value"])
                << QString::fromStdString(row["shown_text"])
                << QString::fromStdString(testsupport::refusalOf("steady_dc.tsv", row, coefficientInputs));
    }
    void coefficientCases()
    {
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, eqDepth);
        QFETCH(QString, coefficient);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        if (!refusal.isEmpty()) {
            QVERIFY_REFUSED(steadyCalculate(SteadyMode::DrainageCoefficient, boxes), refusal);
            return;
        }
        const SteadyResult result = steadyCalculate(SteadyMode::DrainageCoefficient, boxes);
        const DesignValues& w = result.values;
        QCOMPARE(QString::fromStdString(result.text), shown);
        QCOMPARE_EXACT(w.EqDepth, caseFloat(eqDepth.toStdString()));
        // The result carries the coefficient in in/day, the unit of the input box, while the
        // values beside it hold a field in ft/day. The table's dc_value is in in/day too.
        QCOMPARE_EXACT(result.coefficientInPerDay, caseFloat(coefficient.toStdString()));
    }

    // A refusal listed for a case that has since been renamed or removed would match no row and so
    // go unnoticed; this makes it fail. A mismatch in the first file ends the test before the
    // second is looked at.
    void everyListedRefusalNamesARow()
    {
        for (const char* file : {"steady_spacing.tsv", "steady_dc.tsv"})
            QCOMPARE(testsupport::strayRefusals(file), std::vector<std::string>());
    }

    void startValuesSpacing()
    {
        // From 100 ft the first step gives 87.115 ft, a change of 12.885, so a second step runs;
        // it gives 86.758 ft, a change of 0.357. That is within 1 ft, and the iteration ends after
        // 2 steps.
        const SteadyResult result = steadyCalculate(SteadyMode::Spacing, startValues());
        const DesignValues& w = result.values;
        // The leading blank is part of the shown text; 86.758 is shown in whole feet.
        QCOMPARE(result.text, std::string(" 87"));
        QCOMPARE(result.steps, 2);
        QVERIFY(std::fabs(w.Spacing - 86.758f) < 0.0005f);
        // The second step changed the spacing by 0.357 ft, the first by 12.885 ft.
        QVERIFY(std::fabs(w.SpacingChange - 0.357f) < 0.0005f);
        // Heights are taken from the depths: 4 - 1 = 3 ft and 6 - 4 = 2 ft. These and 0.375/12 =
        // 0.03125 are exact in a float, so they can be compared to the bit.
        QCOMPARE_EXACT(w.WtHeight, 3.0f);
        QCOMPARE_EXACT(w.DrainToImp, 2.0f);
        QCOMPARE_EXACT(w.DCoeffFtPerDay, float(0.375 / 12.0));
    }

    // Repeats the first step outside steadyCalculate, to back the 12.885 ft quoted in
    // startValuesSpacing. Only the equivalent depth comes from the program, about 1.794 ft for a
    // layer 2 ft below the drains at the trial spacing of 100 ft.
    void firstStepOfTheStartValues()
    {
        // One step by hand: de(2, 100) and L = sqrt(K·4·m·(2de + m)/q).
        const float de = effdpt2(2.0f, 100.0f, DrainRadius);
        const double first = std::sqrt(3.0 * 4.0 * 3.0 * (2.0 * de + 3.0) / (0.375 / 12.0));
        QVERIFY(std::fabs(first - 87.115) < 0.0005);
        QVERIFY(std::fabs((100.0 - first) - 12.885) < 0.0005);
    }

    // With the spacing given, the formula is solved for q: de at 80 ft is 1.7488, so q =
    // 3·4·3·(2·1.7488 + 3)/80² = 0.036549 ft/day, or 0.4386 in/day, shown as 0.439.
    void startValuesCoefficient()
    {
        const SteadyResult result = steadyCalculate(SteadyMode::DrainageCoefficient, startValues());
        const DesignValues& w = result.values;
        QCOMPARE(result.text, std::string("0.439"));
        QVERIFY(std::fabs(w.EqDepth - 1.7488f) < 0.00005f);
        QCOMPARE_EXACT(w.Spacing, 80.0f);
        // The value by hand is in ft/day to six decimals, so both it and its tolerance are
        // multiplied by 12.
        QVERIFY(std::fabs(result.coefficientInPerDay - 0.036549f * 12) < 0.000005f * 12);
    }

    // This mode accepts an empty coefficient and an empty spacing, and still derives the heights:
    // 5 - 1.5 = 3.5 and 7.5 - 5 = 2.5.
    void rangeModeReadsInputsAndShowsNothing()
    {
        const SteadyResult result =
            steadyCalculate(SteadyMode::Range, SteadyBoxes{"5", "7.5", "1.5", "2", "", ""});
        const DesignValues& w = result.values;
        QVERIFY(result.text.empty());
        QCOMPARE_EXACT(w.DrainDepth, 5.0f);
        QCOMPARE_EXACT(w.ImpDepth, 7.5f);
        QCOMPARE_EXACT(w.MidDepth, 1.5f);
        QCOMPARE_EXACT(w.HydCon, 2.0f);
        QCOMPARE_EXACT(w.WtHeight, 3.5f);
        QCOMPARE_EXACT(w.DrainToImp, 2.5f);
        // No step is run: the spacing is still the 100 ft from which the iteration starts, and the
        // change of 20 ft is not the outcome of a step.
        QCOMPARE_EXACT(w.Spacing, 100.0f);
        QCOMPARE_EXACT(w.SpacingChange, 20.0f);
    }

    // With d = 0 the spacing is sqrt(4·K·m²/q) at once: K chosen so that the first
    // step's change from 100 ft is exactly 1 ft, just below and just above.
    void iterationStopsAtAChangeOfOneFoot_data()
    {
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("spacing");
        // The water table stands 4 - 3 = 1 ft above the drains and 12 in/day is 1 ft/day, so the
        // spacing is sqrt(4·K). K = 2450.25 gives sqrt(9801) = 99 ft, a change of exactly 1 ft,
        // which must already stop the iteration.
        QTest::newRow("change exactly 1 ft") << "2450.25" << 1 << 99.0f;
        QTest::newRow("change below 1 ft") << "2450.5" << 1 << float(std::sqrt(9802.0));
        // sqrt(9800) is 98.995 ft, a change of 1.005 ft, so a second step must follow. With de = 0
        // it gives the same spacing again, and only the step count shows that it ran.
        QTest::newRow("change just above 1 ft") << "2450" << 2 << float(std::sqrt(9800.0));
    }
    void iterationStopsAtAChangeOfOneFoot()
    {
        QFETCH(QString, k);
        QFETCH(int, steps);
        QFETCH(float, spacing);
        const SteadyResult result =
            steadyCalculate(SteadyMode::Spacing, SteadyBoxes{"4", "4", "3", k.toStdString(), "12", ""});
        const DesignValues& w = result.values;
        QCOMPARE(result.steps, steps);
        QCOMPARE_EXACT(w.Spacing, spacing);
        QCOMPARE_EXACT(w.EqDepth, 0.0f);
    }

    // The layer exactly at drain level is a field: de = 0, so L² = 4·K·m²/q and
    // q = 4·K·m²/L² (by hand: 58.79 ft; 0.2025 in/day, stored a hair above).
    void impermeableLayerAtDrainLevelIsComputed()
    {
        const SteadyResult spacing = steadyCalculate(SteadyMode::Spacing, {"4", "4", "1", "3", "0.375", ""});
        QCOMPARE(spacing.text, std::string(" 59"));
        QCOMPARE_EXACT(spacing.values.EqDepth, 0.0f);
        // 0.2025 lies halfway between 0.202 and 0.203, so the last digit shown hangs on how the
        // float was rounded. A change in the arithmetic can turn it without being wrong by more
        // than a hair.
        QCOMPARE(steadyCalculate(SteadyMode::DrainageCoefficient, {"4", "4", "1", "3", "", "80"}).text,
                 std::string("0.203"));
    }

    // Each row is one input at or past a limit, with a fragment of the message it must give. The
    // box that the mode does not read is left empty, so it cannot be the cause of the refusal.
    void limitsNameTheirCause_data()
    {
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("cause");
        const auto S = SteadyMode::Spacing;
        const auto D = SteadyMode::DrainageCoefficient;
        QTest::newRow("coefficient 0")
            << S << SteadyBoxes{"4", "6", "1", "3", "0", ""} << "\"Drainage Coefficient (in/day)\" is 0:";
        QTest::newRow("coefficient empty")
            << S << SteadyBoxes{"4", "6", "1", "3", "", ""} << "\"Drainage Coefficient (in/day)\" is empty:";
        QTest::newRow("coefficient not a number")
            << S << SteadyBoxes{"4", "6", "1", "3", "-", ""}
            << "\"-\" in \"Drainage Coefficient (in/day)\" is not a number";
        QTest::newRow("conductivity 0") << S << SteadyBoxes{"4", "6", "1", "0", "0.375", ""}
                                        << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("water table at the drains")
            << S << SteadyBoxes{"4", "6", "4", "3", "0.375", ""} << "equals the drain depth";
        QTest::newRow("water table below the drains")
            << S << SteadyBoxes{"4", "6", "5", "3", "0.375", ""} << "must stand above the drains";
        QTest::newRow("negative conductivity") << S << SteadyBoxes{"4", "6", "1", "-3", "0.375", ""}
                                               << "\"Hydraulic Conductivity (ft/day)\" is -3:";
        // The message gives the number as read and formatted, without the zero before the point,
        // not the text typed in the box.
        QTest::newRow("negative coefficient") << S << SteadyBoxes{"4", "6", "1", "3", "-0.375", ""}
                                              << "\"Drainage Coefficient (in/day)\" is -.375:";
        // The layer at 1 ft is 3 ft above the drains. At exactly 4 ft it is accepted, as
        // impermeableLayerAtDrainLevelIsComputed shows, so the limit lies just above drain level.
        QTest::newRow("impermeable layer far above")
            << S << SteadyBoxes{"4", "1", "1", "3", "0.375", ""} << "impermeable layer lies above the drains";
        // Even with de = 0 the spacing would be sqrt(4·3e6·3²/(0.001/12)), more than a million ft,
        // so this is far over the limit.
        QTest::newRow("spacing too large to show")
            << S << SteadyBoxes{"4", "6", "1", "3e6", "0.001", ""} << "32,768 ft or more";
        // A float ends near 3.4e38, so 1e39 is a good double but no float. The 1E400 of the next
        // row is beyond a double as well, and both must be refused as too large, by the name of
        // their box.
        QTest::newRow("number too large for a float")
            << S << SteadyBoxes{"1e39", "6", "1", "3", "0.375", ""} << "\"Drain Depth (ft)\" is too large";
        QTest::newRow("number beyond a double") << S << SteadyBoxes{"4", "1E400", "1", "3", "0.375", ""}
                                                << "\"Depth to Impermeable layer (ft)\" is too large";
        QTest::newRow("spacing 0") << D << SteadyBoxes{"4", "6", "1", "3", "", "0"}
                                   << "\"Required Spacing (ft)\" is 0:";
        // 1e38 itself fits a float, so the box is accepted; multiplying it by 4 already passes the
        // largest float. Dividing by a spacing of 1 squared does not bring it back, so the refusal
        // must come from the result.
        QTest::newRow("coefficient overflows")
            << D << SteadyBoxes{"4", "6", "1", "1e38", "", "1"} << "too large to compute";
        QTest::newRow("water table below the drains, coefficient mode")
            << D << SteadyBoxes{"4", "6", "5", "3", "", "80"} << "must stand above the drains";
        QTest::newRow("water table at the drains, coefficient mode")
            << D << SteadyBoxes{"4", "6", "4", "3", "", "80"} << "needs no drains";
    }
    void limitsNameTheirCause()
    {
        QFETCH(SteadyMode, mode);
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, cause);
        try {
            // The result is dropped, as the call has to throw. If it returns, QFAIL ends the test;
            // an exception that is not a CalculationError is not caught here and fails it too.
            steadyCalculate(mode, boxes);
            QFAIL("the calculation was expected to be refused");
        } catch (const CalculationError& error) {
            QVERIFY2(QString(error.what()).contains(cause), error.what());
        }
    }

    // Text after a number is left out, as before; only a box without any number is refused.
    void aNumberWithItsUnitAfterItReadsAsTheNumber()
    {
        QCOMPARE(steadyCalculate(SteadyMode::DrainageCoefficient, {"4 ft", "6", "1", "3", "", "80 ft"}).text,
                 steadyCalculate(SteadyMode::DrainageCoefficient, {"4", "6", "1", "3", "", "80"}).text);
        // The start values again, written with a unit joined to the number, a leading blank and no
        // zero before the point; they must still give 87 ft.
        QCOMPARE(steadyCalculate(SteadyMode::Spacing, {"4", "6ft", " 1", "3", ".375in", ""}).text,
                 std::string(" 87"));
    }

    // A refused call must leave nothing behind that changes the next one: the start values still
    // give 87 ft after the conductivity of 0 was refused.
    void coefficientInputStaysUsableAfterALimit()
    {
        QVERIFY_THROWS_EXCEPTION(
            CalculationError,
            steadyCalculate(SteadyMode::Spacing, SteadyBoxes{"4", "6", "1", "0", "0.375", ""}));
        QCOMPARE(steadyCalculate(SteadyMode::Spacing, startValues()).text, std::string(" 87"));
    }
};

QTEST_APPLESS_MAIN(TestSteady)
#include "test_steady.moc"
