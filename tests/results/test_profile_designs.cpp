// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two layers and the drain radius beyond the equations: design files of version 2 (and of
// version 1 whenever a design uses neither), the session that keeps the choices, My Soils'
// conductivity below the drains, and the reports' profile table, radius and notes.
#include "common/calculation_error.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "results/report_bytes.h"
#include "results/report_content.h"
#include "soils/catalogue.h"
#include "support/refusal.h"

#include <QtTest>

#include <cmath>
#include <fstream>

using namespace quarnel;

namespace {

// Loaded on the first call and kept until the program ends, so the tests share one read-only
// catalogue and soil indices found in it stay valid from one use to the next.
const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

// Read in binary so that line ends reach the comparison untranslated. A file that can't be opened
// gives an empty string, not an exception, so a wrong path shows up as a failed comparison or a
// refused design text.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// QUARNEL_TEST_DATA_DIR has to be defined by the build as a string; the test data lies in its
// design folder.
std::string dataFile(const char* name)
{
    return std::string(QUARNEL_TEST_DATA_DIR) + "/design/" + name;
}

// A fixed stamp keeps the report contents the same on any day and for any build.
const ReportStamp stamp{"May 4, 2025", "9.8.7"};

// The design of the file two_layers.quarnel.
Design twoLayerDesign()
{
    // Must stay equal, field for field, to what two_layers.quarnel holds, as the file is compared
    // with this design in both directions.
    Design design;
    design.boxes = {{"txtDrainDepth", "4"}, {"txtImpDepth", "8"},  {"txtMidDepth", "1"},
                    {"txtHydCon", "1.5"},   {"txtKBelow", "0.5"},  {"txtDrainSize", "4"},
                    {"txtEnvelope", "3"},   {"txtTRadius", "0.25"}};
    // The two radius choices differ on purpose: FromDrain goes with the drain size and envelope
    // boxes above, Typed with the radius box of 0.25. A mix-up of the two tabs' choices in the
    // file would therefore show.
    design.profile = {true, RadiusChoice::FromDrain, RadiusChoice::Typed};
    // The last text is the soil's conductivity below the drains. It repeats txtKBelow, as 1.5 and
    // 8 repeat txtHydCon and txtImpDepth.
    design.soil = UserSoil{"Low field", "", "1.5", "0.06", "8", "", "0.5"};
    return design;
}

// Gives the message of a refused design text, or an empty string when the text is read without
// complaint; an empty string contains none of the expected messages, so an accepted text fails the
// test. Exceptions of other types pass through.
QString refusal(const std::string& text)
{
    try {
        readDesignText(text, catalogue());
    } catch (const DesignFileError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// The result is calculated from the very boxes stored beside it, so a report's inputs and its
// spacing can't disagree.
SteadyDesign steadyDesignOf(SteadyMode mode, const SteadyBoxes& boxes)
{
    return {boxes, mode, steadyCalculate(mode, boxes)};
}

// A null below means one layer. The drain depth of 4 ft and the water table at 1 ft are fixed, so
// m = 3 ft in every design built here, and the layer depth alone sets d: 8 gives d = 4 ft, 12
// gives d = 8 ft.
SteadyBoxes steadyBoxes(const char* impDepth, const char* hydCon, const char* below, RadiusBoxes radius = {})
{
    SteadyBoxes boxes{"4", impDepth, "1", hydCon, "0.375", "80", UnitSystem::Us};
    boxes.twoLayers = below != nullptr;
    // The null has to be caught here, since a std::string can't be made from a null pointer.
    boxes.hydConBelow = below ? below : "";
    boxes.radius = radius;
    return boxes;
}

// Returns the first section with exactly this heading, or null, which the tests use to show that a
// section is left out. The pointer leads into the report, so the report must outlive it.
const ReportSection* section(const ReportContent& report, const std::string& heading)
{
    for (const ReportSection& s : report.sections)
        if (s.heading == heading)
            return &s;
    return nullptr;
}

// Matches the whole label, so "Hydraulic conductivity K" doesn't find the rows for Kt or Kb. Null
// when there is no such row; otherwise the pointer is good as long as the section is.
const ReportRow* row(const ReportSection& s, const std::string& label)
{
    for (const ReportRow& r : s.rows)
        if (r.label == label)
            return &r;
    return nullptr;
}

// Lets a test look for a phrase without fixing which paragraph holds it. The line break between
// texts keeps a phrase from matching across the end of one and the start of the next.
QString joined(const std::vector<std::string>& texts)
{
    QStringList all;
    for (const std::string& text : texts)
        all << QString::fromStdString(text);
    return all.join('\n');
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own designs and sessions; only the soil catalogue is
// shared.
class TestProfileDesigns : public QObject {
    Q_OBJECT

  private slots:
    // The layout of version 2, key by key, and the same design back.
    void writesVersionTwoExactly()
    {
        const std::string golden = bytesOf(dataFile("two_layers.quarnel"));
        // Compared byte for byte, so a change in key order, spacing or number text fails here even
        // where the file would still read back correctly.
        QCOMPARE(designFileText(twoLayerDesign()), golden);
        // Reading is checked apart from writing: a field that the writer and the reader both
        // dropped would still break the equality with the design.
        QVERIFY(readDesignText(golden, catalogue()) == twoLayerDesign());
    }

    // A design that uses nothing of version 2 is the version 1 file it always was, whether it
    // holds the new boxes at their start texts or not at all.
    void aDesignWithoutTheOptionsIsVersionOne()
    {
        Design design = newDesign();
        // The text before any version 2 box is set is the yardstick for the check after the loop.
        const std::string plain = designFileText(design);
        QVERIFY(plain.find("\"version\": 1,") != std::string::npos);
        // Puts each version 2 box into the design explicitly at its start text. The text must not
        // change, so what decides the version is whether a box differs from its start, not whether
        // it is present.
        for (const InputRow& row : inputTable())
            if (row.fileVersion == 2)
                design.boxes[std::string(row.name)] = std::string(row.start);
        QCOMPARE(designFileText(design), plain);
        QVERIFY(!needsDesignFileVersion2(design));
        // The same in metric, where a start text is the one startIn gives for those units.
        // Comparing metric boxes with the US start texts would turn an untouched metric design
        // into version 2.
        Design metric = newDesign(UnitSystem::Metric);
        const std::string metricPlain = designFileText(metric);
        for (const InputRow& row : inputTable())
            if (row.fileVersion == 2)
                metric.boxes[std::string(row.name)] = startIn(row, UnitSystem::Metric);
        QCOMPARE(designFileText(metric), metricPlain);
    }

    void eachOptionNeedsVersionTwo_data()
    {
        // The number picks the case in the switch of the test below, so the rows and the cases
        // must be kept in step. A number without a case of its own lands in the default, the user
        // soil.
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("holds");
        QTest::newRow("two layers") << 0 << "\"layers\": \"two\"";
        QTest::newRow("a steady radius typed") << 1 << "\"radius\": \"typed\"";
        QTest::newRow("a transient radius from the drain") << 2 << "\"transientRadius\": \"drain\"";
        QTest::newRow("a conductivity below the drains typed") << 3 << "\"txtKBelow\": \"0.8\"";
        QTest::newRow("an envelope typed, the radius standard") << 4 << "\"txtTEnvelope\": \"2\"";
        QTest::newRow("a user soil with two layers") << 5 << "\"hydConBelow\": \"0.4\"";
    }
    void eachOptionNeedsVersionTwo()
    {
        QFETCH(int, change);
        QFETCH(QString, holds);
        // Every row starts from an untouched design and makes a single change, which proves that
        // each option calls for version 2 by itself.
        Design design = newDesign();
        switch (change) {
        case 0:
            design.profile.twoLayers = true;
            break;
        case 1:
            design.profile.steadyRadius = RadiusChoice::Typed;
            break;
        case 2:
            design.profile.transientRadius = RadiusChoice::FromDrain;
            break;
        case 3:
            // The profile still has one layer here, so the conductivity isn't in use; the typed
            // text must be kept in the file all the same.
            design.boxes["txtKBelow"] = "0.8";
            break;
        case 4:
            // Likewise the envelope has no effect while the radius is standard, yet dropping it
            // would lose what the user typed.
            design.boxes["txtTEnvelope"] = "2";
            break;
        default:
            // Only the soil changes: the profile and txtKBelow stay at their start, and the soil's
            // second conductivity alone must raise the version.
            design.soil = UserSoil{"Wet corner", "", "1.2", "0.05", "7", "", "0.4"};
        }
        const std::string text = designFileText(design);
        QVERIFY(text.find("\"version\": 2,") != std::string::npos);
        // The layers key is expected in every version 2 file, also in the cases where the design
        // has one layer.
        QVERIFY(text.find("\"layers\": \"") != std::string::npos);
        QVERIFY2(QString::fromStdString(text).contains(holds), text.c_str());
        QVERIFY(readDesignText(text, catalogue()) == design);
        // Writing the design read back must give the same text, so that opening and saving a file
        // doesn't alter it.
        QCOMPARE(designFileText(readDesignText(text, catalogue())), text);
    }

    // Opening a version 1 file puts the options back to their start: one layer, the standard
    // radius, the new boxes at their start texts in the file's units.
    void aVersionOneFileOpensWithTheDefaults()
    {
        DesignSession session;
        // The session first takes a design with two layers and both radii changed. On a fresh
        // session the checks below would pass even if opening a file reset nothing.
        session.putDesign(twoLayerDesign());
        // Confirms that the session really holds a value other than the start text before the old
        // file is opened.
        QCOMPARE(session.design().text("txtKBelow"), std::string("0.5"));
        const Design old = readDesignText(bytesOf(dataFile("catalogue_soil.quarnel")), catalogue());
        session.putDesign(old);
        QVERIFY(session.design().profile == ProfileChoices{});
        // The file is in metric, so the start texts expected below are the metric ones.
        QCOMPARE(int(session.units()), int(UnitSystem::Metric));
        for (const InputRow& row : inputTable())
            if (row.fileVersion == 2)
                QCOMPARE(session.design().text(row.name), startIn(row, UnitSystem::Metric));
        // With a Design as its argument this calls the library's steadyBoxes, not the helper
        // above, and shows that the defaults reach the boxes used for calculating.
        QVERIFY(steadyBoxes(session.design()).radius.choice == RadiusChoice::Standard);
        QVERIFY(!steadyBoxes(session.design()).twoLayers);
    }

    void refusesWrongWordsAndSoils_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("message");
        // The object is left open after the version; each row adds its own modes or soil and the
        // closing brace.
        const std::string head = R"({"format": "quarnel-design", "version": 2, )";
        QTest::newRow("layers") << head + R"("modes": {"layers": "three"}})"
                                << "The soil profile is \"three\", not one or two.";
        QTest::newRow("radius") << head + R"("modes": {"radius": "big"}})"
                                << "The steady tab's drain radius is \"big\", not standard, typed or drain.";
        // A number where a word belongs is quoted back without quotation marks, as 2 and not "2".
        QTest::newRow("transient radius") << head + R"("modes": {"transientRadius": 2}})"
                                          << "The transient tab's drain radius is 2, not standard";
        // The other soil values are valid, so the refusal can come only from hydConBelow. The next
        // row gives 0.5 as a JSON number: it is refused for its type, since soil values are kept
        // as the texts the user typed.
        QTest::newRow("a soil's second conductivity not a number")
            << head + R"("soil": {"source": "user", "name": "X field", "hydCon": "1", "drainPor": "0.05",
                          "impDepth": "6", "hydConBelow": "slow"}})"
            << "The user soil is refused: The hydraulic conductivity below the drains (ft/day) must be a "
               "positive number, not \"slow\".";
        QTest::newRow("a soil's second conductivity a number")
            << head + R"("soil": {"source": "user", "name": "X field", "hydCon": "1", "drainPor": "0.05",
                          "impDepth": "6", "hydConBelow": 0.5}})"
            << "The user soil's \"hydConBelow\" holds 0.5, not a text in quotes.";
    }
    void refusesWrongWordsAndSoils()
    {
        QFETCH(std::string, text);
        QFETCH(QString, message);
        const QString refused = refusal(text);
        // Only a part of the message is asked for, so a row may give just its telling words.
        QVERIFY2(refused.contains(message), qPrintable(refused));
    }

    // My Soils' second conductivity fills txtKBelow and chooses two layers; a soil of one layer
    // leaves both alone. A switch of units converts it with the boxes.
    void aUserSoilWithTwoLayersChoosesThem()
    {
        DesignSession session;
        // The last member is left out and so is empty, which is how a user soil says it has one
        // layer. The "3" checked below is therefore the text the box had before.
        session.chooseUserSoil(UserSoil{"Plain field", "", "1.2", "0.05", "7", ""});
        QVERIFY(!session.design().profile.twoLayers);
        QCOMPARE(session.design().text("txtKBelow"), std::string("3"));
        const SoilBoxTexts boxes =
            session.chooseUserSoil(UserSoil{"Wet corner", "", "1.2", "0.05", "7", "", "0.4"});
        QCOMPARE(boxes.steadyHydConBelow, std::string("0.4"));
        QVERIFY(session.design().profile.twoLayers);
        QCOMPARE(session.design().text("txtKBelow"), std::string("0.4"));
        // Calculates from the boxes the soil has just filled, so the two values below show that
        // both conductivities reach the engine and aren't swapped.
        const SteadyResult result = session.calculateSteady();
        QCOMPARE(result.values.HydConBelow, 0.4f);
        QCOMPARE(result.values.HydCon, 1.2f);
        session.setUnits(UnitSystem::Metric);
        // 0.4 ft/day = 0.12192 m/day.
        QCOMPARE(session.design().text("txtKBelow"), std::string(" .12192"));
        // The texts kept with the chosen soil must be converted too, or they would no longer agree
        // with the boxes after the switch.
        QCOMPARE(session.soil().boxes.steadyHydConBelow, std::string(" .12192"));
        // A catalogue soil has one conductivity: the profile stays as it was.
        session.chooseCatalogueSoil(findSoilByName(catalogue(), "Drummer"));
        QVERIFY(session.design().profile.twoLayers);
        QCOMPARE(session.design().text("txtKBelow"), std::string(" .12192"));
    }

    // The steady report of the two-layer example: the profile as a table, both conductivities
    // in the inputs, the equation and its reference, the assumptions of two layers, and the
    // water table drawn from the two-layer profile (midway at m = 3 ft).
    void theReportStatesTheTwoLayers()
    {
        // Drains at 4 ft and the layer at 8 ft, so the profile table should split at 4.00 ft and
        // end at 8.00 ft.
        const SteadyDesign design = steadyDesignOf(SteadyMode::Spacing, steadyBoxes("8", "1.5", "0.5"));
        const ReportContent report = steadyReport(reportSoil(catalogue(), 0, "Field"), design, stamp);
        const ReportSection* inputs = section(report, "Inputs");
        QVERIFY(inputs);
        QVERIFY(row(*inputs, "Hydraulic conductivity above the drains Kt"));
        QCOMPARE(row(*inputs, "Hydraulic conductivity below the drains Kb")->value,
                 std::string("0.500 ft/day"));
        // The plain K label must be gone: with two layers it would leave open which conductivity
        // is meant.
        QVERIFY(!row(*inputs, "Hydraulic conductivity K"));
        QVERIFY(!row(*inputs, "Effective drain radius r"));
        const ReportSection* profile = section(report, "Soil profile");
        QVERIFY(profile);
        QCOMPARE(profile->rows.size(), std::size_t(3));
        QCOMPARE(profile->rows[0].label, std::string("Above the drains, 0.00 to 4.00 ft"));
        QCOMPARE(profile->rows[0].value, std::string("Kt = 1.50 ft/day"));
        QCOMPARE(profile->rows[1].label, std::string("Below the drains, 4.00 to 8.00 ft"));
        QCOMPARE(profile->rows[1].value, std::string("Kb = 0.500 ft/day"));
        QCOMPARE(profile->rows[2].value, std::string("from 8.00 ft"));
        const QString method = joined(section(report, "Method")->paragraphs);
        QVERIFY2(method.contains("L² = (8·Kb·de·m + 4·Kt·m²) / q (Hooghoudt 1940; Ritzema 1994)"),
                 qPrintable(method));
        QVERIFY(report.assumptions.front().find("two layers that meet at drain level") != std::string::npos);
        QVERIFY(joined(report.references).contains("Hooghoudt, S. B. (1940)"));
        QVERIFY(QString::fromStdString(report.pictureCaption).contains("Kb = 0.500 ft/day below them"));
        QVERIFY(report.profile && report.profile->twoLayers);
        QCOMPARE(report.profile->hydConBelow, 0.5);
        // The middle entry of the list is taken as the point midway between the drains. Heights
        // are measured from drain level, so it should stand at 4 − 1 = 3 ft.
        const WaterTablePoint middle = report.profile->points[report.profile->points.size() / 2];
        QVERIFY2(std::fabs(middle.y - 3.0) < 1e-4, qPrintable(QString::number(middle.y, 'g', 10)));
        // Half and twice both conductivities together.
        const ReportSection* weight = section(report, "How much the conductivity matters");
        // Both conductivities are scaled by the same factor: 1.5 and 0.5 become 0.750 and 0.250 at
        // half, 3.00 and 1.00 at twice.
        QCOMPARE(weight->rows[0].label,
                 std::string("Half the conductivities, Kt = 0.750 ft/day, Kb = 0.250 ft/day"));
        QCOMPARE(weight->rows[2].label,
                 std::string("Twice the conductivities, Kt = 3.00 ft/day, Kb = 1.00 ft/day"));
        // The report must survive being turned into bytes and back with its two-layer profile and
        // tables intact.
        QCOMPARE(reportFromBytes(reportBytes(report)), report);
    }

    // A radius given shows in the inputs, the method and the assumptions, with how much it
    // moves the spacing: at the deep layer (d = 8 ft) 80.914 ft with 2/30 ft against 87.888 ft
    // with 0.25 ft, 8.6 % more; at Drummer's shallow layer (d = 0.99 ft) under 1 %.
    void theReportStatesTheRadius()
    {
        const SteadyDesign deep = steadyDesignOf(
            SteadyMode::Spacing, steadyBoxes("12", "1.5", nullptr, {RadiusChoice::Typed, "0.25"}));
        const ReportContent report = steadyReport(reportSoil(catalogue(), 0, "Field"), deep, stamp);
        const ReportRow* radius = row(*section(report, "Inputs"), "Effective drain radius r");
        QVERIFY(radius);
        QCOMPARE(radius->value, std::string("0.250 ft"));
        QCOMPARE(radius->note, std::string("typed by the user"));
        const ReportSection* weight = section(report, "How much the drain radius matters");
        QVERIFY(weight);
        // The change is taken relative to the standard spacing: (87.888 − 80.914) / 80.914 = 8.6
        // %. Divided by the spacing for the given radius it would be 7.9 %. The spacings
        // themselves are shown in whole feet.
        QCOMPARE(weight->paragraphs.front(),
                 std::string("With the standard radius of 2/30 ft the required spacing is "
                             "81 ft: the radius given changes it by 8.6 %."));
        QCOMPARE(weight->rows[0].value, std::string("81 ft"));
        QCOMPARE(weight->rows[1].value, std::string("88 ft"));
        QVERIFY(joined(report.assumptions).contains("r = 0.250 ft, typed by the user"));
        QVERIFY(joined(section(report, "Method")->paragraphs).contains("r = 0.250 ft (typed by the user)"));

        const int drummer = findSoilByName(catalogue(), "Drummer");
        const ReportSoil soil = reportSoil(catalogue(), drummer, "Drummer ( 152 )");
        // A 4 in drain with a 1 in envelope gives 4/2 + 1 = 3 in = 0.25 ft, the same radius as
        // typed in the deep design. The typed radius stays empty because this choice doesn't need
        // it.
        SteadyBoxes shallow =
            steadyBoxes("4.986876", "3.152", nullptr, {RadiusChoice::FromDrain, "", "4", "1"});
        const ReportContent little = steadyReport(soil, steadyDesignOf(SteadyMode::Spacing, shallow), stamp);
        QCOMPARE(
            section(little, "How much the drain radius matters")->paragraphs.front(),
            std::string("With the standard radius of 2/30 ft the required spacing is 77 ft: the radius given "
                        "changes it by under 1 %, so here it matters little."));
        QCOMPARE(row(*section(little, "Inputs"), "Effective drain radius r")->note,
                 std::string("half the 4.00 in drain plus its 1.00 in envelope"));
        QVERIFY(
            joined(little.assumptions).contains("bare corrugated pipe's effective radius can be well below"));
        QVERIFY(joined(little.assumptions).contains("circle of the same perimeter"));
    }

    // The standard radius and one layer add nothing to a report.
    void theDefaultReportHasNoneOfIt()
    {
        const SteadyDesign design = steadyDesignOf(SteadyMode::Spacing, steadyBoxes("6", "3", nullptr));
        const ReportContent report = steadyReport(reportSoil(catalogue(), 0, "Field"), design, stamp);
        QVERIFY(!section(report, "Soil profile"));
        QVERIFY(!section(report, "How much the drain radius matters"));
        QVERIFY(!row(*section(report, "Inputs"), "Effective drain radius r"));
        // The standard radius is still stated as an assumption, though it has no row in the
        // inputs: 2/30 ft = 0.0667 ft = 0.8 in.
        QVERIFY(
            joined(report.assumptions).contains("r = 2/30 ft (0.0667 ft, 0.8 in) in the equivalent depth."));
        // The drawing's profile is there for one layer as well; only its two-layer mark is off.
        QVERIFY(report.profile && !report.profile->twoLayers);
    }

    // The transient report: the radius, and one homogeneous layer whatever the steady tab has.
    void theTransientReportStatesItsRadius()
    {
        // Drains at 4 ft, the layer at 6 ft and the water table falling from 1 to 2 ft, so m0 = 3
        // ft, m = 2 ft and d = 2 ft.
        TransientBoxes boxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
        boxes.radius = {RadiusChoice::Typed, "0.25"};
        const TransientDesign design{
            boxes, TransientMode::Spacing, WaterTableShape::Elliptic,
            transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, boxes)};
        // The percentage expected below comes from the spacings before rounding: 87.774 / 85.891
        // gives 2.2 %, while the whole feet shown, 88 / 86, would give 2.3 %.
        const ReportContent report = transientReport(reportSoil(catalogue(), 0, "Field"), design, stamp);
        QCOMPARE(row(*section(report, "Inputs"), "Effective drain radius r")->value, std::string("0.250 ft"));
        // 85.891 ft with the standard radius, 87.774 ft with 0.25 ft (the engine's example).
        QCOMPARE(
            section(report, "How much the drain radius matters")->paragraphs.front(),
            std::string("With the standard radius of 2/30 ft the required spacing is 86 ft: the radius given "
                        "changes it by 2.2 %."));
        QVERIFY(report.assumptions.front().find("homogeneous") != std::string::npos);
    }

    // The sweep report names the conductivity below the drains and the radius.
    void theSweepReportStatesBoth()
    {
        // The coefficient starts and ends at 0.375, so the series has a single value and only the
        // drain depth varies.
        SteadyRangeBoxes range{"8", "1", "1.5", "0.375", "0.375", "0.125"};
        range.twoLayers = true;
        range.hydConBelow = "0.5";
        range.radius = {RadiusChoice::Typed, "0.1"};
        SweepDesign design;
        design.steadyBoxes = range;
        // The sweep is run on the same range that the design holds, so the inputs the report
        // states are those of its results.
        const ReportContent report =
            sweepReport(reportSoil(catalogue(), 0, "Field"), design, steadySweep(range), stamp);
        const ReportSection* inputs = section(report, "Inputs");
        QCOMPARE(row(*inputs, "Hydraulic conductivity below the drains Kb")->value,
                 std::string("0.500 ft/day"));
        QVERIFY(row(*inputs, "Hydraulic conductivity above the drains Kt"));
        QCOMPARE(row(*inputs, "Effective drain radius r")->value, std::string("0.100 ft"));
        QVERIFY(joined(section(report, "Method")->paragraphs).contains("L² = (8·Kb·de·m + 4·Kt·m²) / q"));
        QVERIFY(report.assumptions.front().find("two layers") != std::string::npos);
    }
};

// Supplies main without creating an application object, which these tests do without. The moc file
// included after it is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_APPLESS_MAIN(TestProfileDesigns)
#include "test_profile_designs.moc"
