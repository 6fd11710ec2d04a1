// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the session records of the pipe tab: a pipe and a cost recorded together or not at
// all, a cost dropped when the tab has none, and the coefficient and spacing the tab takes
// from a steady design.
#include "common/calculation_error.h"
#include "results/design_session.h"
#include "results/pipe_report.h"
#include "results/results_file.h"
#include "soils/catalogue.h"

#include <QtTest>

using namespace quarnel;

namespace {

// 20 acres at 3/8 in/day on 0.2 %: Q = 0.31510 ft³/s, which 6 in (0.21748) does not carry and
// 8 in (0.46836) does.
PipeBoxes twentyAcres()
{
    // Boxes hold text as typed. The ones left unset keep their defaults, and the tests below copy
    // these boxes and alter only what they need.
    PipeBoxes b;
    b.dCoeff = "0.375";
    b.area = "20";
    b.grade = "0.2";
    return b;
}

// 43,560 / 80 × 20 = 10,890 ft at 0.90: 9,801.00.
CostBoxes lateralsOnly()
{
    CostBoxes b;
    b.spacing = "80";
    b.area = "20";
    b.lateralCost = "0.90";
    return b;
}

} // namespace

class TestDesignSession : public QObject {
    Q_OBJECT

  private slots:
    // Drummer, 1 to 2 ft in 1 day: the transient spacing comes out 46.73 ft (shown 47), the
    // steady one 77. The pipe tab follows the steady design (77 ft, 1,320 ft laterals); each
    // report's pipes and laterals are those of its own design: 43,560 / 47 = 926.8 ft an acre
    // in the transient one, 565.7 in the steady one. The drawdown's outflow, by hand with the
    // design's de = 0.91094 ft: f·(m0 − m)/t = 0.076 ft/day = 0.912 in/day on average;
    // 4·3.152·3·(2·0.91094 + 3)/46.73² ft/day = 1.00 in/day at the start, with m = 2 ft 0.530 at
    // the end; a pipe sized for 0.375 in/day is warned of.
    void eachReportsPipesAreItsOwnDesigns()
    {
        DesignSession session;
        session.chooseCatalogueSoil(findSoilByName(session.catalogue(), "Drummer"));
        const SteadyResult steady = session.calculateSteady();
        QCOMPARE(steady.text, std::string(" 77"));
        const TransientResult transient = session.calculateTransient();
        QCOMPARE(transient.text, std::string(" 47"));
        session.followSteadyDesign();
        session.setPipeChoices({true, PipeMaterial::Corrugated, false});
        session.setBoxText("txtFieldArea", "40");
        session.setBoxText("txtLateralCost", "0.90");
        session.calculatePipeAndCost();
        const TransientOutflow outflow = transientOutflow(transient.values);
        QVERIFY(std::fabs(outflow.average - 0.912) < 1e-6);
        QVERIFY(std::fabs(outflow.start - 1.0022) < 0.0005);
        QVERIFY(std::fabs(outflow.end - 0.5296) < 0.0005);
        const auto rowOf = [](const ReportContent& report, const std::string& label) {
            for (const ReportSection& section : report.sections)
                for (const ReportRow& row : section.rows)
                    if (row.label.starts_with(label))
                        return row.value;
            return std::string();
        };
        const ReportStamp stamp{"2027-01-02", "0"};
        const ReportContent fromTransient = *session.lastTransientReport(stamp);
        QCOMPARE(rowOf(fromTransient, "Laterals per acre"), std::string("926.8 ft"));
        QCOMPARE(rowOf(fromTransient, "Outflow on average"), std::string("0.912 in/day"));
        QCOMPARE(rowOf(fromTransient, "Outflow at the start"), std::string("1.00 in/day"));
        QCOMPARE(rowOf(fromTransient, "Outflow at the end"), std::string("0.530 in/day"));
        bool warned = false;
        for (const std::string& warning : fromTransient.warnings)
            warned = warned || warning.find("less than the average outflow of this design, 0.912 in/day") !=
                                   std::string::npos;
        QVERIFY(warned);
        const ReportContent fromSteady = *session.lastSteadyReport(stamp);
        QCOMPARE(rowOf(fromSteady, "Laterals per acre"), std::string("565.7 ft"));
        for (const std::string& warning : fromSteady.warnings)
            QVERIFY2(warning.find("outflow") == std::string::npos, warning.c_str());
    }

    // Calculations share nothing: a sweep made after any single design gives the bytes the
    // same sweep gives in a fresh session, and a single design after a sweep what it gives
    // fresh. The designs before have other inputs than the start design (drains at 5 ft, K 1.5).
    void noCalculationSeesAnother_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("sweep");
        for (const char* before :
             {"steady spacing", "steady coefficient", "transient spacing", "transient time", "pipe", "cost"})
            for (const char* sweep : {"steady", "elliptic", "parabolic"})
                QTest::addRow("%s, then a %s sweep", before, sweep) << QString(before) << QString(sweep);
    }
    void noCalculationSeesAnother()
    {
        QFETCH(QString, before);
        QFETCH(QString, sweep);
        const auto design = [&](DesignSession& session) -> std::string {
            Design changed = newDesign();
            for (const char* name : {"txtDrainDepth", "txtTDrainDepth"})
                changed.boxes[name] = "5";
            for (const char* name : {"txtHydCon", "txtTHydCon"})
                changed.boxes[name] = "1.5";
            changed.boxes["txtLateralCost"] = "0.9";
            changed.boxes["txtFieldArea"] = "20";
            changed.steadyMode =
                before.endsWith("coefficient") ? SteadyMode::DrainageCoefficient : SteadyMode::Spacing;
            changed.transientMode = before.endsWith("time") ? TransientMode::Time : TransientMode::Spacing;
            if (before.startsWith("steady"))
                return session.calculateSteady(changed.steadyMode, steadyBoxes(changed)).text;
            if (before.startsWith("transient"))
                return session
                    .calculateTransient(changed.transientMode, changed.shape, transientBoxes(changed))
                    .text;
            if (before == "pipe")
                return pipeLine(session.calculatePipe(pipeBoxes(changed)));
            return costLine(session.calculateCost(*costBoxes(changed)));
        };
        const auto swept = [&](DesignSession& session) {
            const Design start = newDesign();
            const auto record = sweep == "steady"
                                    ? session.sweepSteady(steadyRangeBoxes(start))
                                    : session.sweepTransient(sweep == "elliptic" ? WaterTableShape::Elliptic
                                                                                 : WaterTableShape::Parabolic,
                                                             transientRangeBoxes(start));
            return resultsFileBytes(session.soilTitle(), record->result.grid);
        };
        DesignSession fresh;
        const std::string alone = swept(fresh);
        DesignSession after;
        const std::string first = design(after);
        QCOMPARE(swept(after), alone);
        DesignSession freshDesign;
        QCOMPARE(design(after), design(freshDesign));
        QCOMPARE(design(after), first);
    }

    // A soil chosen in metric fills its boxes in metric; switching converts the soil's texts as
    // a switch converts the boxes, so a box that still holds the soil's value is the soil's.
    void soilBoxesFollowTheUnits()
    {
        DesignSession session;
        QCOMPARE(int(session.units()), int(UnitSystem::Us));
        session.setUnits(UnitSystem::Metric);
        const int adrian = findSoilByName(session.catalogue(), "Adrian muck");
        const SoilSelection chosen = session.chooseCatalogueSoil(adrian);
        QCOMPARE(chosen.boxes.steadyHydCon, std::string(" 2.544"));
        QCOMPARE(chosen.boxes.steadyImpDepth, std::string(" 2"));
        QVERIFY(session.soil().boxes == chosen.boxes);

        session.setUnits(UnitSystem::Us);
        const SoilBoxTexts& us = session.soil().boxes;
        QCOMPARE(us.steadyHydCon,
                 convertBoxText(" 2.544", Quantity::Conductivity, UnitSystem::Metric, UnitSystem::Us));
        QCOMPARE(us.transientImpDepth,
                 convertBoxText(" 2", Quantity::Length, UnitSystem::Metric, UnitSystem::Us));
        QCOMPARE(us.transientDrainPor, std::string(" .0811"));
        // Switching to the units it holds changes nothing.
        session.setUnits(UnitSystem::Us);
        QVERIFY(session.soil().boxes == us);
    }

    // The records keep the boxes as typed, in their units; the values are US.
    void recordsAMetricDesign()
    {
        DesignSession session;
        const SteadyBoxes boxes{"1.5", "6.9", "0.8", "0.8", "7", "", UnitSystem::Metric};
        const SteadyResult result = session.calculateSteady(SteadyMode::Spacing, boxes);
        QCOMPARE(result.text, std::string(" 39.8"));
        QVERIFY(session.lastSteady().has_value());
        QCOMPARE(int(session.lastSteady()->design.boxes.units), int(UnitSystem::Metric));
        const ShownCoefficientAndSpacing shown = shownCoefficientAndSpacing(session.lastSteady()->design);
        QCOMPARE(shown.dCoeff, std::string("7"));
        QCOMPARE(shown.spacing, std::string("39.8"));
        QVERIFY(std::fabs(session.lastSteady()->design.result.values.Spacing * 0.3048 - 39.82) < 0.001);
    }

    // The steps share one session and build on each other: each refusal is checked against the
    // record left by the first success, so their order matters.
    void pipeAndCostAreRecordedTogether()
    {
        DesignSession session;
        QVERIFY(!session.lastPipe() && !session.lastCost());
        const PipeCostDesign design = session.calculatePipeAndCost(twentyAcres(), lateralsOnly());
        QCOMPARE(design.pipe.sizing.size, 8.0);
        // A failed QVERIFY leaves the test function, so the next line never dereferences an absent
        // cost.
        QVERIFY(design.cost);
        QCOMPARE(design.cost->result.cost, 9801.0);
        QVERIFY(session.lastPipe() && session.lastCost());
        QCOMPARE(session.lastPipe()->boxes.area, std::string("20"));
        // A record keeps both the typed text, "20", and the number read from it, 20.0.
        QCOMPARE(session.lastPipe()->design.inputs.area, 20.0);
        QCOMPARE(session.lastCost()->boxes.lateralCost, std::string("0.90"));

        // A refused cost records neither, though its pipe (10 acres, 6 in) sizes.
        PipeBoxes other = twentyAcres();
        other.area = "10";
        CostBoxes refused = lateralsOnly();
        // Only these two boxes differ from the cost accepted above, so the refusal comes from
        // them.
        refused.years = "0.5";
        refused.interest = "5";
        QVERIFY_THROWS_EXCEPTION(CalculationError, session.calculatePipeAndCost(other, refused));
        QCOMPARE(session.lastPipe()->boxes.area, std::string("20"));
        QCOMPARE(session.lastCost()->design.result.cost, 9801.0);

        // A refused pipe records nothing either.
        PipeBoxes flat = twentyAcres();
        // The area stays at 20 acres, so a wrongly recorded pipe would show only in its grade;
        // that is why the check below reads 0.2.
        flat.grade = "0";
        QVERIFY_THROWS_EXCEPTION(CalculationError, session.calculatePipeAndCost(flat, lateralsOnly()));
        QCOMPARE(session.lastPipe()->design.inputs.grade, 0.2);

        // No cost boxes: the cost goes, since it would describe another design.
        session.calculatePipeAndCost(other, std::nullopt);
        // These are the pipe boxes that went unrecorded beside the refused cost. Now 10 replaces
        // 20, which shows that the cost alone had held them back.
        QCOMPARE(session.lastPipe()->design.inputs.area, 10.0);
        QVERIFY(!session.lastCost());
    }

    void eachAloneIsRecordedAsTheLastOfItsKind()
    {
        DesignSession session;
        QCOMPARE(session.calculateCost(lateralsOnly()).result.lateralLength, 10890.0);
        QVERIFY(session.lastCost() && !session.lastPipe());
        QCOMPARE(session.calculatePipe(twentyAcres()).sizing.size, 8.0);
        // A pipe calculated alone leaves the earlier cost in place, unlike the paired call without
        // cost boxes, which clears it.
        QVERIFY(session.lastCost() && session.lastPipe());
        CostBoxes negative = lateralsOnly();
        negative.lateralCost = "-1";
        QVERIFY_THROWS_EXCEPTION(CalculationError, session.calculateCost(negative));
        // 0.9 is the rate of the earlier success; had the refused boxes been recorded, this would
        // be -1.
        QCOMPARE(session.lastCost()->design.inputs.lateralCost, 0.9);
    }

    void coefficientAndSpacingAsTheSteadyTabShowsThem_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("dCoeff");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shownDCoeff");
        QTest::addColumn<QString>("shownSpacing");
        // The typed spacing of 12 differs from the result on purpose: returning the box instead of
        // the found 87 would fail. The result's leading blank must go too.
        QTest::newRow("spacing found") << int(SteadyMode::Spacing) << "0.375"
                                       << "12"
                                       << " 87"
                                       << "0.375"
                                       << "87";
        QTest::newRow("coefficient found") << int(SteadyMode::DrainageCoefficient) << "0.375"
                                           << "80"
                                           << "0.439"
                                           << "0.439"
                                           << "80";
        // Only the blanks are dropped: "  .5" becomes ".5", not "0.5".
        QTest::newRow("typed with leading blanks") << int(SteadyMode::Spacing) << "  .5"
                                                   << "80"
                                                   << " 62"
                                                   << ".5"
                                                   << "62";
    }
    void coefficientAndSpacingAsTheSteadyTabShowsThem()
    {
        QFETCH(int, mode);
        QFETCH(QString, dCoeff);
        QFETCH(QString, spacing);
        QFETCH(QString, result);
        QFETCH(QString, shownDCoeff);
        QFETCH(QString, shownSpacing);
        // The design is filled in by hand and nothing is calculated, so the result texts need not
        // follow from the boxes.
        SteadyDesign design;
        design.mode = SteadyMode(mode);
        design.boxes.dCoeff = dCoeff.toStdString();
        design.boxes.spacing = spacing.toStdString();
        design.result.text = result.toStdString();
        const ShownCoefficientAndSpacing shown = shownCoefficientAndSpacing(design);
        QCOMPARE(QString::fromStdString(shown.dCoeff), shownDCoeff);
        QCOMPARE(QString::fromStdString(shown.spacing), shownSpacing);
    }

    // Which results an input change leaves out of date: those that read it, not the tab's own
    // result box typed in, and not a calculation's own writing; a new or opened design and a
    // switch of units leave them current.
    void resultsGoOutOfDateWithTheirInputs()
    {
        using R = DesignSession::ResultsOf;
        DesignSession session;
        const auto current = [&session] {
            return std::array{session.resultsCurrent(R::Steady), session.resultsCurrent(R::Transient),
                              session.resultsCurrent(R::Pipe)};
        };
        QCOMPARE(current(), (std::array{true, true, true}));
        session.setBoxText("txtHydCon", "2");
        QCOMPARE(current(), (std::array{false, true, true}));
        session.calculateSteady();
        QCOMPARE(current(), (std::array{true, true, true}));
        // The same text again changes nothing; the result box typed in is no input.
        session.setBoxText("txtHydCon", "2");
        session.setBoxText("txtSpacing", "60");
        QVERIFY(session.resultsCurrent(R::Steady));
        // A soil writes both design tabs' soil boxes.
        session.calculateTransient();
        session.chooseCatalogueSoil(findCatalogueSoil(session.catalogue(), {"Drummer", 152}));
        QCOMPARE(current(), (std::array{false, false, true}));
        session.calculateSteady();
        session.calculateTransient();
        session.setShape(WaterTableShape::Parabolic);
        QCOMPARE(current(), (std::array{true, false, true}));
        session.calculateTransient();
        session.setSteadyMode(SteadyMode::DrainageCoefficient);
        QCOMPARE(current(), (std::array{false, true, true}));
        QCOMPARE(std::string(session.resultBox(R::Steady)), std::string("txtDCoeff"));
        session.calculateSteady();
        session.setUnits(UnitSystem::Metric);
        QCOMPARE(current(), (std::array{true, true, true}));

        session.setUnits(UnitSystem::Us);
        for (const auto& [name, text] : {std::pair{"txtPipeDCoeff", "0.5"},
                                         {"txtPipeSpacing", "80"},
                                         {"txtPipeArea", "40"},
                                         {"txtGrade", "0.1"}})
            session.setBoxText(name, text);
        QVERIFY(!session.resultsCurrent(R::Pipe));
        session.calculatePipeAndCost();
        QVERIFY(session.resultsCurrent(R::Pipe));
        session.setBoxText("txtLateralCost", "0.9");
        QCOMPARE(current(), (std::array{true, true, false}));
        session.calculatePipeAndCost();
        PipeChoices tile = session.design().pipe;
        tile.material = PipeMaterial::Tile;
        session.setPipeChoices(tile);
        QVERIFY(!session.resultsCurrent(R::Pipe));

        session.putDesign(session.design());
        QCOMPARE(current(), (std::array{true, true, true}));
    }
};

QTEST_APPLESS_MAIN(TestDesignSession)
#include "test_design_session.moc"
