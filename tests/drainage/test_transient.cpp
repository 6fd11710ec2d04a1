// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Transient design: both shapes and both modes against the independent case tables,
// the worked examples, the shared working variables, and the limits.
#include "common/calculation_error.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

using namespace quarnel;
using testsupport::caseFloat;

// Drives transientCalculate and calSpacing from box texts and compares the answer text, the step
// count and the working values with expected ones. Table rows and hand-written rows both become a
// TransientBoxes, pass through Qt Test data columns and are fetched again by name in the matching
// test slot. A row either expects a refusal, checked by its message, or a result, checked value by
// value. The metatype declarations let the project's own types travel in those columns.
Q_DECLARE_METATYPE(TransientBoxes)
Q_DECLARE_METATYPE(TransientMode)
Q_DECLARE_METATYPE(WaterTableShape)

namespace {

// Depths are measured down from the ground, so the heights above the drains come out as
// differences: m0 = 4 − 1 = 3, m = 4 − 2 = 2 and d = 6 − 4 = 2. The workedExamples figures hold
// for these texts only; changing one here means working them all out again.
TransientBoxes startValues()
{
    return TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
}

// An unknown name aborts the whole run through qFatal, which does not return, so a misspelt table
// entry cannot be tested as the wrong shape.
WaterTableShape shapeOf(const std::string& name)
{
    if (name == "elliptic")
        return WaterTableShape::Elliptic;
    if (name == "parabolic")
        return WaterTableShape::Parabolic;
    qFatal("unknown shape %s", name.c_str());
}

// Time and spacing are arguments because each table gives only one of them as an input text. The
// other is what the calculation solves for, and the caller puts a fixed text in its box. The
// braces fill the boxes by position, and since all of them are text, two swapped entries would
// still compile.
TransientBoxes boxesOf(const testsupport::CaseRow& row, const std::string& time, const std::string& spacing)
{
    return TransientBoxes{row["drain_depth"],
                          row["imp_depth"],
                          row["init_mid_depth"],
                          row["final_mid_depth"],
                          row["k"],
                          row["porosity"],
                          time,
                          spacing};
}

// The input columns of each table, handed to refusalOf with the row. The lists differ only in the
// last entry: time_text is an input when the spacing is solved for, spacing_text when the time is.
const std::vector<std::string> spacingInputs{"shape",           "drain_depth", "imp_depth", "init_mid_depth",
                                             "final_mid_depth", "k",           "porosity",  "time_text"};
const std::vector<std::string> timeInputs{"shape",           "drain_depth", "imp_depth", "init_mid_depth",
                                          "final_mid_depth", "k",           "porosity",  "spacing_text"};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot named with the
// suffix _data first, to fill the rows of the test it is paired with. Renaming one of a pair
// breaks that link without a compile error.
class TestTransient : public QObject {
    Q_OBJECT

  private slots:
    void spacingCases_data()
    {
        // The values streamed into a row must follow the order of these columns. Qt Test checks
        // the type of each value, but the last five columns are all QString, so a swap among them
        // would only show up as wrong comparisons.
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("eqDepth");
        QTest::addColumn<QString>("refusal");
        for (const auto& row : testsupport::readCases("transient_spacing.tsv"))
            QTest::newRow(testsupport::rowName("transient_spacing.tsv", row).constData())
                << shapeOf(row["shape"]) << boxesOf(row, row["time_text"], "80")
                << QString::fromStdString(row["steps"]) << QString::fromStdString(row["spacing_value"])
                << QString::fromStdString(row["shown_text"]) << QString::fromStdString(row["eq_depth"])
                << QString::fromStdString(
                       testsupport::refusalOf("transient_spacing.tsv", row, spacingInputs));
    }
    void spacingCases()
    {
        QFETCH(WaterTableShape, shape);
        QFETCH(TransientBoxes, boxes);
        QFETCH(QString, steps);
        QFETCH(QString, spacing);
        QFETCH(QString, shown);
        QFETCH(QString, eqDepth);
        QFETCH(QString, refusal);
        // A refused row ends here, before its expected numbers are converted, so its steps,
        // spacing_value and eq_depth need not hold usable numbers.
        if (!refusal.isEmpty()) {
            QVERIFY_REFUSED(transientCalculate(TransientMode::Spacing, shape, boxes), refusal);
            return;
        }
        const TransientResult result = transientCalculate(TransientMode::Spacing, shape, boxes);
        const DesignValues& w = result.values;
        QCOMPARE(QString::fromStdString(result.text), shown);
        QCOMPARE(result.steps, steps.toInt());
        // The expected value goes through caseFloat so that both sides are floats. Plain QCOMPARE
        // accepts floats that differ by about one part in 100,000, which would hide a change in
        // the last digits of the arithmetic.
        QCOMPARE_EXACT(w.Spacing, caseFloat(spacing.toStdString()));
        QCOMPARE_EXACT(w.EqDepth, caseFloat(eqDepth.toStdString()));
    }

    void timeCases_data()
    {
        // The QString columns stand in another order than in spacingCases_data: eqDepth comes
        // first here and there is no steps column. Rows cannot be copied from one to the other as
        // they are.
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("eqDepth");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        for (const auto& row : testsupport::readCases("transient_time.tsv")) {
            // The refusal is looked up before the row is added because the check below needs it.
            // Rows shown as ERROR are passed over before time_value is converted. A negative time
            // without a listed refusal stops the run while the data is being built, so the table
            // has to be settled first.
            const std::string refusal = testsupport::refusalOf("transient_time.tsv", row, timeInputs);
            // A negative time means a water table that rises: refused, though the equation gives it.
            if (refusal.empty() && row["shown_text"] != "ERROR" && caseFloat(row["time_value"]) < 0.0f)
                qFatal("transient_time.tsv:%d has a negative time and no refusal listed", row.line);
            QTest::newRow(testsupport::rowName("transient_time.tsv", row).constData())
                << shapeOf(row["shape"]) << boxesOf(row, "1", row["spacing_text"])
                << QString::fromStdString(row["eq_depth"]) << QString::fromStdString(row["time_value"])
                << QString::fromStdString(row["shown_text"]) << QString::fromStdString(refusal);
        }
    }
    void timeCases()
    {
        QFETCH(WaterTableShape, shape);
        QFETCH(TransientBoxes, boxes);
        QFETCH(QString, eqDepth);
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        if (!refusal.isEmpty()) {
            QVERIFY_REFUSED(transientCalculate(TransientMode::Time, shape, boxes), refusal);
            return;
        }
        const TransientResult result = transientCalculate(TransientMode::Time, shape, boxes);
        const DesignValues& w = result.values;
        QCOMPARE(QString::fromStdString(result.text), shown);
        QCOMPARE_EXACT(w.EqDepth, caseFloat(eqDepth.toStdString()));
        QCOMPARE_EXACT(w.DrainTime, caseFloat(time.toStdString()));
    }

    // The two data slots walk the table rows, so a listed refusal that matches no row would never
    // come up there. An empty list for both files rules that out.
    void everyListedRefusalNamesARow()
    {
        for (const char* file : {"transient_spacing.tsv", "transient_time.tsv"})
            QCOMPARE(testsupport::strayRefusals(file), std::vector<std::string>());
    }

    void workedExamples_data()
    {
        QTest::addColumn<TransientMode>("mode");
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<QString>("spacingText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("value");
        const auto E = WaterTableShape::Elliptic;
        const auto P = WaterTableShape::Parabolic;
        QTest::newRow("spacing, elliptic") << TransientMode::Spacing << E << "80"
                                           << " 86" << 2 << 85.891;
        QTest::newRow("spacing, parabolic") << TransientMode::Spacing << P << "80"
                                            << " 55" << 3 << 54.635;
        QTest::newRow("time, elliptic") << TransientMode::Time << E << "80"
                                        << "0.872" << 0 << 0.87226;
        // Traced with de = 1.7488 at 80 ft: f·L²/(10·K·de) = 0.03·6400/(10·3·1.7488) = 3.660, and
        // ln(1.16·m0/m) = ln(1.74) = 0.5539, which gives 2.027 days.
        QTest::newRow("time, parabolic") << TransientMode::Time << P << "80"
                                         << "2.027" << 0 << 2.02705;
        // The spacing is shown in whole feet, so 85.891 becomes 86. Fed back, the slightly wider
        // spacing takes slightly longer than the one day it was designed for: 1.003 and not 1.
        QTest::newRow("shown spacing fed back") << TransientMode::Time << E << "86"
                                                << "1.003" << 0 << 1.003;
    }
    void workedExamples()
    {
        QFETCH(TransientMode, mode);
        QFETCH(WaterTableShape, shape);
        QFETCH(QString, spacingText);
        QFETCH(QString, shown);
        QFETCH(int, steps);
        QFETCH(double, value);
        TransientBoxes boxes = startValues();
        boxes.spacing = spacingText.toStdString();
        const TransientResult result = transientCalculate(mode, shape, boxes);
        const DesignValues& w = result.values;
        QCOMPARE(QString::fromStdString(result.text), shown);
        QCOMPARE(result.steps, steps);
        const double computed = mode == TransientMode::Spacing ? w.Spacing : w.DrainTime;
        // The expected values are given to at least three decimals, so the tolerance is half a
        // unit in the third. The message prints nine digits, enough to tell any two floats apart.
        QVERIFY2(std::fabs(computed - value) < 0.0005, qPrintable(QString::number(computed, 'g', 9)));
        QCOMPARE_EXACT(w.WtHeight0, 3.0f);
        QCOMPARE_EXACT(w.WtHeight, 2.0f);
        QCOMPARE_EXACT(w.DrainToImp, 2.0f);
        // The equivalent depth depends on the spacing, so this figure belongs to 80 ft alone. The
        // spacing rows end at another spacing, and the fed-back row uses 86.
        if (mode == TransientMode::Time && spacingText == "80")
            QVERIFY(std::fabs(w.EqDepth - 1.7488f) < 0.00005f);
    }

    // The sweep's contract: calSpacing reads the time text at every call and returns its
    // results with the values it was given, from m0, m and d as the caller set them.
    void calSpacingWorksOnTheValuesItIsGiven()
    {
        DesignValues inputs = readTransientInputs(startValues()).values;
        const CalSpacingResult first = calSpacing(inputs, WaterTableShape::Elliptic, "1");
        QCOMPARE(first.text, std::string(" 86"));
        QCOMPARE_EXACT(first.values.DrainTime, 1.0f);
        const float oneDay = first.values.Spacing;
        QVERIFY(first.values.SpacingChange <= 1.0f);
        // The inputs are as they were: a second call starts from them alone.
        QCOMPARE_EXACT(inputs.Spacing, 0.0f);
        // The leading blank in the time text is deliberate: it must still read as 2. Twice the
        // time allows a wider spacing.
        const CalSpacingResult second = calSpacing(inputs, WaterTableShape::Elliptic, " 2");
        QCOMPARE_EXACT(second.values.DrainTime, 2.0f);
        QVERIFY(second.values.Spacing > oneDay);
        // By hand with the same equations in double precision: 122.742 ft.
        QCOMPARE(second.text, std::string(" 123"));
        // Only d is overwritten, while the depth boxes it came from still say 6 and 4. Had
        // calSpacing worked d out again from those, it would get 2 and the same spacing as before,
        // and the comparison would fail. This step comes last because it alters the shared inputs.
        inputs.DrainToImp = 0.5f;
        QVERIFY(calSpacing(inputs, WaterTableShape::Elliptic, "1").values.Spacing < oneDay);
    }

    // The time and spacing boxes are left empty, and this mode must accept that. The heights still
    // follow from the depths: 5 − 1.5 = 3.5, 5 − 2.5 = 2.5 and 8 − 5 = 3.
    void rangeModeReadsInputsAndShowsNothing()
    {
        const TransientResult result =
            transientCalculate(TransientMode::Range, WaterTableShape::Elliptic,
                               TransientBoxes{"5", "8", "1.5", "2.5", "2", "0.1", "", ""});
        const DesignValues& w = result.values;
        QVERIFY(result.text.empty());
        QCOMPARE_EXACT(w.TDrainDepth, 5.0f);
        QCOMPARE_EXACT(w.TImpDepth, 8.0f);
        QCOMPARE_EXACT(w.TIMidDepth, 1.5f);
        QCOMPARE_EXACT(w.TFMidDepth, 2.5f);
        QCOMPARE_EXACT(w.HydCon, 2.0f);
        QCOMPARE_EXACT(w.DrainPor, 0.1f);
        QCOMPARE_EXACT(w.WtHeight0, 3.5f);
        QCOMPARE_EXACT(w.WtHeight, 2.5f);
        QCOMPARE_EXACT(w.DrainToImp, 3.0f);
    }

    // Each calculation reads its own boxes: a steady design before it leaves nothing behind.
    void eachCalculationHasItsOwnValues()
    {
        // The conductivity is 1.5 here and 3 in the steady design between the two runs, so a value
        // carried over would change the second result.
        TransientBoxes boxes = startValues();
        boxes.hydCon = "1.5";
        const TransientResult fresh =
            transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes);
        QCOMPARE_EXACT(fresh.values.HydCon, 1.5f);
        const SteadyResult steady =
            steadyCalculate(SteadyMode::Spacing, SteadyBoxes{"4", "6", "1", "3", "0.375", ""});
        QCOMPARE_EXACT(steady.values.HydCon, 3.0f);
        const TransientResult after =
            transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes);
        QCOMPARE(after.text, fresh.text);
        QCOMPARE_EXACT(after.values.Spacing, fresh.values.Spacing);
        QCOMPARE_EXACT(after.values.HydCon, 1.5f);
    }

    // Nearly every row alters one box of the start values, so that one limit is met at a time. The
    // cause is a fragment of the message; rewording a message means changing it here too.
    void limitsNameTheirCause_data()
    {
        QTest::addColumn<TransientMode>("mode");
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("cause");
        const auto S = TransientMode::Spacing;
        const auto T = TransientMode::Time;
        const auto E = WaterTableShape::Elliptic;
        const auto P = WaterTableShape::Parabolic;
        //                                                  drain  imp   init  final  K      f       t      L
        QTest::newRow("d = 0, elliptic")
            << S << E << TransientBoxes{"4", "4", "1", "2", "3", "0.03", "1", "80"} << "at the drains' level";
        QTest::newRow("d = 0, parabolic")
            << S << P << TransientBoxes{"4", "4", "1", "2", "3", "0.03", "1", "80"} << "at the drains' level";
        QTest::newRow("d = 0, time") << T << E << TransientBoxes{"4", "4", "1", "2", "3", "0.03", "1", "80"}
                                     << "at the drains' level";
        QTest::newRow("m = 0") << S << E << TransientBoxes{"4", "6", "1", "4", "3", "0.03", "1", "80"}
                               << "equals the drain depth";
        QTest::newRow("m = 0, parabolic time")
            << T << P << TransientBoxes{"4", "6", "1", "4", "3", "0.03", "1", "80"}
            << "equals the drain depth";
        // With m0 = 0 and m = 2 the water table would also rise, yet the message about the start
        // is expected. This fixes which check speaks first.
        QTest::newRow("m0 = 0") << S << E << TransientBoxes{"4", "6", "4", "2", "3", "0.03", "1", "80"}
                                << "start above the drains";
        QTest::newRow("final below the drains")
            << S << P << TransientBoxes{"4", "6", "1", "5", "3", "0.03", "1", "80"}
            << "cannot fall below the drains";
        // Equal heights have their own message, apart from the "must fall" of a rising water
        // table.
        QTest::newRow("m0 = m, elliptic")
            << S << E << TransientBoxes{"4", "6", "2", "2", "3", "0.03", "1", "80"} << "are the same";
        QTest::newRow("rising water table, spacing")
            << S << E << TransientBoxes{"4", "6", "2.5", "2", "3", "0.03", "1", "80"} << "must fall";
        QTest::newRow("rising water table, parabolic")
            << S << P << TransientBoxes{"4", "6", "2.5", "2", "3", "0.03", "1", "80"} << "must fall";
        QTest::newRow("rising water table, time")
            << T << E << TransientBoxes{"4", "6", "2.5", "2", "3", "0.03", "1", "80"} << "must fall";
        QTest::newRow("porosity 0") << S << E << TransientBoxes{"4", "6", "1", "2", "3", "0", "1", "80"}
                                    << "\"Drainable Porosity\" is 0:";
        QTest::newRow("conductivity 0")
            << S << E << TransientBoxes{"4", "6", "1", "2", "0", "0.03", "1", "80"}
            << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("conductivity 0, time")
            << T << E << TransientBoxes{"4", "6", "1", "2", "0", "0.03", "1", "80"}
            << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("time 0") << S << E << TransientBoxes{"4", "6", "1", "2", "3", "0.03", "0", "80"}
                                << "\"Time (day)\" is 0:";
        QTest::newRow("negative time")
            << S << E << TransientBoxes{"4", "6", "1", "2", "3", "0.03", "-1", "80"}
            << "\"Time (day)\" is -1:";
        QTest::newRow("spacing 0") << T << E << TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "0"}
                                   << "\"Required Spacing (ft)\" is 0:";
        QTest::newRow("spacing too large to show")
            << S << E << TransientBoxes{"4", "6", "1", "2", "3e6", "0.0001", "100", "80"}
            << "32,768 ft or more";
        // 1e39 is a valid number in double precision but lies above the largest float, about
        // 3.4e38.
        QTest::newRow("depth too large for a float")
            << S << E << TransientBoxes{"4", "1e39", "1", "2", "3", "0.03", "1", "80"} << "too large";
    }
    void limitsNameTheirCause()
    {
        QFETCH(TransientMode, mode);
        QFETCH(WaterTableShape, shape);
        QFETCH(TransientBoxes, boxes);
        QFETCH(QString, cause);
        try {
            transientCalculate(mode, shape, boxes);
            // QFAIL records the failure and leaves the slot, so a calculation that is accepted
            // does not pass unnoticed. Only CalculationError counts as a refusal; another
            // exception type is not caught here.
            QFAIL("the calculation was expected to be refused");
        } catch (const CalculationError& error) {
            QVERIFY2(QString(error.what()).contains(cause), error.what());
        }
    }
};

// The tests need no application object, so this main creates none. The moc file is included after
// the class because Q_OBJECT is used in a source file, and the generated code needs the full class
// definition.
QTEST_APPLESS_MAIN(TestTransient)
#include "test_transient.moc"
