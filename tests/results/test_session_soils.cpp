// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The session's soil as a design file names it: a catalogue soil, one of the user's soils
// (its values in the boxes and the report saying whose it is), none, and a design's soil
// chosen again; and the design a new window starts with.
#include "common/numbers.h"
#include "results/design_file.h"
#include "results/design_session.h"

#include <QtTest>

using namespace quarnel;

namespace {

// The layer at the drains' level (d = 0, so de = 0): q = 4·K·m² / L² with K = 2 ft/day,
// m = 3 ft and L = 60 ft is 0.02 ft/day, shown as 0.24 in/day.
const UserSoil TileTest{"Tile test", "2B1", "2", "0.05", "4", "probe of May"};

std::string rowValue(const ReportSection& section, const std::string& label)
{
    for (const ReportRow& row : section.rows)
        if (row.label == label)
            return row.value;
    return "(no row " + label + ")";
}

std::string rowNote(const ReportSection& section, const std::string& label)
{
    for (const ReportRow& row : section.rows)
        if (row.label == label)
            return row.note;
    return "(no row " + label + ")";
}

} // namespace

class TestSessionSoils : public QObject {
    Q_OBJECT

  private slots:
    void aCatalogueSoilIsNamedByNameAndNumber()
    {
        DesignSession session;
        QVERIFY(std::holds_alternative<std::monostate>(session.designSoil()));
        session.chooseCatalogueSoil(findSoilByName(session.catalogue(), "Drummer"));
        QVERIFY(session.designSoil() == DesignSoil(CatalogueSoilChoice{"Drummer", 152}));
        QCOMPARE(session.soilTitle(), std::string("Drummer ( 152 )"));
    }

    void aUserSoilFillsTheBoxesAndIsReportedAsTheUsers()
    {
        DesignSession session;
        const SoilBoxTexts boxes = session.chooseUserSoil(TileTest);
        QVERIFY(boxes == (SoilBoxTexts{"4", "2", "0.05", "4", "2"}));
        QCOMPARE(session.soilTitle(), std::string("Tile test"));
        QCOMPARE(session.seriesName(), std::string("Tile test"));
        QVERIFY(session.designSoil() == DesignSoil(TileTest));
        QVERIFY(session.soil().userSoil);
        QCOMPARE(session.soil().index, 0);

        session.setNotes({"Home farm", "Ann Lee", "wet spring"});
        const SteadyResult result =
            session.calculateSteady(SteadyMode::DrainageCoefficient,
                                    {"4", boxes.steadyImpDepth, "1", boxes.steadyHydCon, "0.375", "60"});
        QCOMPARE(result.text, std::string("0.24"));
        const ReportContent report = *session.lastSteadyReport({"May 4, 2025", "9.8.7"});
        QVERIFY(report.notes == (DesignNotes{"Home farm", "Ann Lee", "wet spring"}));
        const ReportSection& soil = report.sections.at(0);
        QCOMPARE(soil.paragraphs.at(0), std::string("Tile test"));
        QCOMPARE(rowValue(soil, "Drainage group"), std::string("2B1"));
        // Written as the catalogue's values are: three significant digits, depths to 0.01 ft.
        QCOMPARE(rowValue(soil, "Hydraulic conductivity K"), std::string("2.00 ft/day"));
        QCOMPARE(rowValue(soil, "Drainable porosity f"), std::string("0.050"));
        QCOMPARE(rowValue(soil, "Depth to the impermeable layer"), std::string("4.00 ft"));
        QCOMPARE(rowValue(soil, "Note"), std::string("probe of May"));
        const ReportSection& inputs = report.sections.at(1);
        QCOMPARE(rowNote(inputs, "Hydraulic conductivity K"), std::string("My Soils: Tile test"));
        QCOMPARE(rowNote(inputs, "Depth to the impermeable layer"), std::string("My Soils: Tile test"));

        // A value typed over the soil's is the user's own.
        session.calculateSteady(SteadyMode::DrainageCoefficient, {"4", "4", "1", "2.0", "0.375", "60"});
        QCOMPARE(rowNote(session.lastSteadyReport({"May 4, 2025", "9.8.7"})->sections.at(1),
                         "Hydraulic conductivity K"),
                 std::string(TypedByUser));
    }

    // In metric the library's US values are converted as a switch converts them: 4 ft is
    // 4 × 0.3048 = 1.2192 m and 2 ft/day 0.6096 m/day; the porosity, a fraction, stays as
    // typed, through a switch too. A metric design with them is made with the soil's values.
    void aUserSoilFillsTheBoxesInTheSessionsUnits()
    {
        DesignSession session;
        session.setUnits(UnitSystem::Metric);
        const SoilBoxTexts boxes = session.chooseUserSoil(TileTest);
        QVERIFY(boxes == (SoilBoxTexts{" 1.2192", " .6096", "0.05", " 1.2192", " .6096"}));
        QVERIFY(session.soil().boxes == boxes);
        session.calculateSteady(SteadyMode::DrainageCoefficient,
                                {"1.2192", boxes.steadyImpDepth, ".3048", boxes.steadyHydCon, "9.525",
                                 "18.288", UnitSystem::Metric});
        const ReportContent report = *session.lastSteadyReport({"May 4, 2025", "9.8.7"});
        QCOMPARE(rowNote(report.sections.at(1), "Hydraulic conductivity K"),
                 std::string("My Soils: Tile test"));

        session.setUnits(UnitSystem::Us);
        QCOMPARE(session.soil().boxes.transientDrainPor, std::string("0.05"));
        QCOMPARE(ReadNumber(session.soil().boxes.steadyImpDepth), 4.0);
        QCOMPARE(ReadNumber(session.soil().boxes.transientHydCon), 2.0);
    }

    void aDesignsSoilIsChosenAgain()
    {
        DesignSession session;
        session.chooseDesignSoil(CatalogueSoilChoice{"Zwingle", 576});
        QCOMPARE(session.soilTitle(), std::string("Zwingle ( 576 )"));
        QCOMPARE(session.soil().name, std::string("Zwingle"));

        // A number that is not the name's is refused, and the soil stays as it was.
        QVERIFY_THROWS_EXCEPTION(DesignFileError,
                                 session.chooseDesignSoil(CatalogueSoilChoice{"Zwingle", 575}));
        QCOMPARE(session.soilTitle(), std::string("Zwingle ( 576 )"));

        session.chooseDesignSoil(TileTest);
        QCOMPARE(session.soilTitle(), std::string("Tile test"));
        QVERIFY(session.soil().userSoil);

        session.chooseDesignSoil(std::monostate{});
        QCOMPARE(session.soilTitle(), std::string(NoSoilTitle));
        QVERIFY(!session.soil().userSoil);
        QCOMPARE(session.soil().index, 0);
        QVERIFY(std::holds_alternative<std::monostate>(session.designSoil()));
    }

    // What the window shows at its start, box by box.
    void aNewDesignHoldsTheStartValues()
    {
        const Design design = newDesign();
        const std::pair<const char*, const char*> start[] = {
            {"txtDrainDepth", "4"},
            {"txtImpDepth", "6"},
            {"txtMidDepth", "1"},
            {"txtHydCon", "3"},
            {"txtDCoeff", "0.375"},
            {"txtSpacing", "80"},
            {"txtMidDepth2", "1"},
            {"txtDCLow", "0.25"},
            {"txtDCHigh", "0.75"},
            {"txtDCInc", "0.125"},
            {"txtTDrainDepth", "4"},
            {"txtTImpDepth", "6"},
            {"txtTIMidDepth", "1"},
            {"txtTFMidDepth", "2"},
            {"txtTHydCon", "3"},
            {"txtTDrainPor", "0.03"},
            {"txtTime", "1"},
            {"txtTSpacing", "80"},
            {"txtDStart", "1"},
            {"txtDEnd", "2"},
            {"txtStartTime", "1"},
            {"txtEndTime", "2"},
            {"txtIncTime", "0.25"},
            // Drain Pipes and Cost: a quarter-mile lateral or 20 acres on 0.2 %, no cost yet.
            {"txtPipeDCoeff", "0.375"},
            {"txtPipeSpacing", "80"},
            {"txtPipeArea", "20"},
            {"txtLateralLength", "1320"},
            {"txtGrade", "0.2"},
            {"txtRoughness", ""},
            {"txtPipeSize", ""},
            {"txtLateralCost", ""},
            {"txtMainLength", ""},
            {"txtMainCost", ""},
            {"txtOtherCost", ""},
            {"txtInterest", ""},
            {"txtYears", ""},
            {"txtReturn", ""}};
        QCOMPARE(design.boxes.size(), std::size(start));
        for (const auto& [name, text] : start)
            QVERIFY2(design.boxes.at(name) == text, name);
        QVERIFY(design.steadyMode == SteadyMode::Spacing);
        QVERIFY(design.transientMode == TransientMode::Spacing);
        QVERIFY(design.shape == WaterTableShape::Elliptic);
        QVERIFY(std::holds_alternative<std::monostate>(design.soil));
        QVERIFY(design.field.empty() && design.designer.empty() && design.note.empty());
    }
};

QTEST_GUILESS_MAIN(TestSessionSoils)
#include "test_session_soils.moc"
