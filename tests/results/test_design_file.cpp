// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design file: its exact layout, designs saved and opened again with the same texts
// and the same results to the bit, and every kind of file it refuses, a newer one too.
#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "drainage/input_table.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "results/design_file.h"
#include "soils/catalogue.h"
#include "support/cases.h"
#include "support/file_size_limit.h"

#include <QtTest>

#include <bit>
#include <fstream>

using namespace quarnel;

// Checks the design file by going round it both ways: designs built in memory are written, read
// back and compared as designs, as bytes and as calculated results, while hand-written JSON is
// read to check the values or the refusal it gives. The helpers before the class supply one shared
// catalogue, a filled start design and an Outcome that can be compared whole; reopened() does the
// save, open and compare step for the round trips. Rows made by a _data slot feed the slot of the
// same name. std::string is made a metatype so that rows can carry raw bytes, including text that
// is not UTF-8.
Q_DECLARE_METATYPE(std::string)

namespace {

// Loads the catalogue on the first call and hands out the same object from then on. It is const,
// so no test can change the soils that a later one reads.
const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

// Reads in binary so that line ends are compared as they stand in the file. A file that cannot be
// opened gives an empty string, which then shows up as a difference in the caller's comparison
// instead of an exception.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string dataFile(const char* name)
{
    return std::string(QUARNEL_TEST_DATA_DIR) + "/design/" + name;
}

// The golden file user_soil.quarnel holds exactly this design, so a text changed here must be
// changed there too. Other tests lean on it as well: one takes its soil as a UserSoil and expects
// the name North field in a message, and another needs its file text to be longer than 100 bytes.
Design startDesign()
{
    Design design;
    // The design tabs' boxes.
    design.boxes = {
        {"txtDrainDepth", "4"}, {"txtImpDepth", "6.5"}, {"txtMidDepth", "1"},    {"txtHydCon", "1.5"},
        {"txtDCoeff", "0.375"}, {"txtSpacing", "80"},   {"txtMidDepth2", "1"},   {"txtDCLow", "0.25"},
        {"txtDCHigh", "0.75"},  {"txtDCInc", "0.125"},  {"txtTDrainDepth", "4"}, {"txtTImpDepth", "6.5"},
        {"txtTIMidDepth", "1"}, {"txtTFMidDepth", "2"}, {"txtTHydCon", "1.5"},   {"txtTDrainPor", "0.06"},
        {"txtTime", "1"},       {"txtTSpacing", "80"},  {"txtDStart", "1"},      {"txtDEnd", "2"},
        {"txtStartTime", "1"},  {"txtEndTime", "2"},    {"txtIncTime", "0.25"}};
    design.transientMode = TransientMode::Time;
    design.shape = WaterTableShape::Parabolic;
    design.soil = UserSoil{"North field", "2B1", "1.5", "0.06", "6.5", "Measured in 2025"};
    design.field = "Home farm, north";
    design.designer = "Ann Lee";
    // The quotes and the line break make the writer escape characters in the golden file.
    design.note = "Second try: \"wetter\" spring\nfor the west half";
    return design;
}

// Every bit of the values a calculation computed.
std::vector<std::uint32_t> bitsOf(const DesignValues& w)
{
    std::vector<std::uint32_t> bits;
    // Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different,
    // and a NaN equals the same NaN, which == would deny. A value that is not in this list is not
    // compared, so a new field of DesignValues has to be added here to be covered.
    for (float v : {w.DrainDepth, w.ImpDepth, w.MidDepth, w.HydCon, w.DCoeffFtPerDay, w.WtHeight,
                    w.DrainToImp, w.Spacing, w.SpacingChange, w.EqDepth, w.DrainTime, w.TDrainDepth,
                    w.TImpDepth, w.TIMidDepth, w.TFMidDepth, w.DrainPor, w.WtHeight0})
        bits.push_back(std::bit_cast<std::uint32_t>(v));
    return bits;
}

// What a calculation gives: its text, steps and values, or its refusal.
struct Outcome {
    std::string text;
    int steps = 0;
    std::vector<std::uint32_t> bits;
    // Empty when the calculation succeeded. After a refusal it holds the message, and the other
    // members keep their defaults.
    std::string refusal;
    // Compares all members, so two outcomes are equal when both calculated the same or both were
    // refused with the same message; a result never equals a refusal that has a message.
    bool operator==(const Outcome&) const = default;
};

// Serves the steady and the transient calculation alike, since both results have text, steps and
// values. Only a CalculationError becomes a refusal; another exception leaves the function and
// reaches the test. The members are filled after calculate() has returned, so a refusal cannot
// leave half a result behind.
template <typename Calculation> Outcome outcomeOf(Calculation calculate)
{
    Outcome outcome;
    try {
        const auto result = calculate();
        outcome.text = result.text;
        outcome.steps = result.steps;
        outcome.bits = bitsOf(result.values);
    } catch (const CalculationError& error) {
        outcome.refusal = error.what();
    }
    return outcome;
}

// Returns the message of the refusal, or "(read)" when the text was accepted. No expected message
// is part of that word, so a file that is read by mistake fails its row and the failure shows why.
QString refusal(const std::string& text)
{
    try {
        readDesignText(text, catalogue());
    } catch (const DesignFileError& error) {
        return QString::fromUtf8(error.what());
    }
    return "(read)";
}

// An object left open: it ends after a comma, so each use must add at least one key and the
// closing brace. It is 43 characters long, and the row with a comma too many counts its column
// from that.
const std::string head = R"({"format": "quarnel-design", "version": 1, )";

} // namespace

// What a case row shows, or "ERROR" for a row the program refuses (the refusals' messages
// are checked with the design tests; here only that a reopened design is refused alike).
QString expectedShown(const std::string& file, const testsupport::CaseRow& row)
{
    // A row listed as refused is expected as ERROR whatever its shown_text says; that column is
    // read only for the other rows.
    return testsupport::listedAsRefused(file, row) ? QString("ERROR")
                                                   : QString::fromStdString(row["shown_text"]);
}

class TestDesignFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    std::string inFolder(const char* name) const { return m_folder.filePath(name).toStdString(); }

    // Saves the design, opens it again and checks that the two are the same design and
    // that the file's text is the one the design gives.
    Design reopened(const Design& design, const char* name = "design.quarnel")
    {
        const std::string path = inFolder(name);
        // Most callers use the same file name, so a save usually replaces the file of an earlier
        // one. Text left over from a longer design would show in the comparison of bytes below.
        saveDesignFile(path, design);
        Design opened = openDesignFile(path, catalogue());
        // QVERIFY cannot be used here because it returns without a value. qFail records the
        // failure but does not leave the function, so the remaining check still runs and the
        // caller still gets the opened design.
        if (!(opened == design))
            QTest::qFail("the design opened differs from the design saved", __FILE__, __LINE__);
        // Compares the bytes on disk with the text made from the opened design. This also catches
        // a difference that the design's own == would not see.
        if (bytesOf(path) != designFileText(opened))
            QTest::qFail("the opened design gives another text", __FILE__, __LINE__);
        return opened;
    }

  private slots:
    // Qt Test runs this before the other slots and skips them when it fails, so no test builds a
    // path in a folder that was never made.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void writesTheLayoutExactly_data()
    {
        // The number tells the test which design to build, and it must stay paired with the golden
        // file in the same row.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("which");
        QTest::newRow("every box and a user soil") << "user_soil.quarnel" << 0;
        QTest::newRow("some boxes and a catalogue soil, metric") << "catalogue_soil.quarnel" << 1;
        QTest::newRow("no box and no soil") << "no_soil.quarnel" << 2;
    }

    void writesTheLayoutExactly()
    {
        QFETCH(QString, file);
        QFETCH(int, which);
        Design design;
        if (which == 0) {
            design = startDesign();
        } else if (which == 1) {
            // The boxes hold what was typed, not numbers: a leading space, a unit after the number
            // and a word with a two-byte UTF-8 letter must all reach the file unchanged.
            design.boxes = {{"txtDrainDepth", " 3.5"},
                            {"txtImpDepth", " 6.56168"},
                            {"txtSpacing", "80ft"},
                            {"txtTHydCon", "M\xC3\xBCller 1.5"}};
            design.steadyMode = SteadyMode::DrainageCoefficient;
            design.transientMode = TransientMode::Range;
            design.units = DesignUnits::Metric;
            // The name and the number must belong to the same catalogue soil, or the golden file
            // could not be read back: the same name with 778 is refused further down.
            design.soil = CatalogueSoilChoice{"Adrian muck", 777};
        } else {
            // Everything else keeps its default. The default steady mode is Spacing, so Range
            // shows that the mode is really written and read.
            design.steadyMode = SteadyMode::Range;
        }
        // The golden bytes are compared with the writer's text and also given to the reader. A
        // mistake that the writer and the reader share would survive a plain round trip, but not a
        // comparison with a fixed file.
        const std::string golden = bytesOf(dataFile(file.toUtf8().constData()));
        QCOMPARE(designFileText(design), golden);
        QVERIFY(readDesignText(golden, catalogue()) == design);
    }

    void opensWhatItSavesWithEveryText()
    {
        QVERIFY(reopened(startDesign()) == startDesign());

        Design awkward;
        // Texts that a writer or reader might alter: an empty one, spaces at the ends, numbers in
        // unusual forms, characters that JSON must escape, control characters, UTF-8 of three and
        // four bytes, and words that look like JSON values. The text null has to come back as four
        // letters, not as a missing value.
        const std::vector<std::string> texts{"",
                                             " 4 ",
                                             "4ft",
                                             "&H10",
                                             ".5",
                                             "1E400",
                                             "a\"b\\c/d",
                                             "\t\n",
                                             "\x01\x7F",
                                             "\xE2\x84\xA6",
                                             "\xF0\x9F\x8C\xB1",
                                             "null",
                                             "{}"};
        std::size_t k = 0;
        // Deals the 13 texts out in turn and starts again after the last: the box at index 0 gets
        // the empty text, index 12 gets {}, and index 13 the empty text again. Boxes added to the
        // table are covered without a change here.
        for (const InputRow& row : inputTable())
            awkward.boxes[std::string(row.name)] = texts[k++ % texts.size()];
        awkward.units = DesignUnits::Metric;
        awkward.field = "\xC3\x85s \"east\"";
        // The length is given because a string made from a plain literal would stop at the zero
        // byte. Three letters, the zero and six letters make 10; a wrong count would cut the text
        // or read past it.
        awkward.designer = std::string("nul\0inside", 10);
        // The carriage return must come back with the line feed, not be folded into a single line
        // end.
        awkward.note = "line one\r\nline two";
        // Goes through all 3 x 3 x 2 = 18 combinations, so a mode that is written under another
        // one's key or word is noticed.
        for (const SteadyMode steady :
             {SteadyMode::DrainageCoefficient, SteadyMode::Spacing, SteadyMode::Range})
            for (const TransientMode transient :
                 {TransientMode::Time, TransientMode::Spacing, TransientMode::Range})
                for (const WaterTableShape shape : {WaterTableShape::Elliptic, WaterTableShape::Parabolic}) {
                    awkward.steadyMode = steady;
                    awkward.transientMode = transient;
                    awkward.shape = shape;
                    QVERIFY(reopened(awkward) == awkward);
                }
        // One soil of each kind: none, one from the catalogue and one of the user's own. The user
        // soil has an empty text, spaces around a number, a unit and a line break, and they must
        // come back as typed.
        for (const DesignSoil& soil :
             {DesignSoil{}, DesignSoil{CatalogueSoilChoice{"Selma, bedrock substratum", 508}},
              DesignSoil{UserSoil{"Low ground, east", "", " 2.25 ", ".031", "8ft", "two\nlines"}}}) {
            // Makes sure first that the catalogue holds this name with this number, so that a
            // changed catalogue fails here and not as a puzzling refusal while opening. The index
            // is checked before it is used to reach SoilNumber.
            if (const auto* choice = std::get_if<CatalogueSoilChoice>(&soil)) {
                const int index = findSoilByName(catalogue(), choice->name);
                QVERIFY(index > 0);
                QCOMPARE(int(catalogue().SoilNumber[index]), choice->number);
            }
            awkward.soil = soil;
            QVERIFY(reopened(awkward) == awkward);
        }
    }

    // Writes two designs that were built separately, then one that has been through the reader.
    // The text may depend only on what the design holds, not on how or in which order it was
    // filled.
    void writesTheSameBytesEveryTime()
    {
        const std::string text = designFileText(startDesign());
        QCOMPARE(designFileText(startDesign()), text);
        QCOMPARE(designFileText(readDesignText(text, catalogue())), text);
    }

    void reopenedSteadyDesignsGiveTheSameResults_data()
    {
        QTest::addColumn<std::string>("drainDepth");
        QTest::addColumn<std::string>("impDepth");
        QTest::addColumn<std::string>("midDepth");
        QTest::addColumn<std::string>("hydCon");
        QTest::addColumn<std::string>("dCoeff");
        QTest::addColumn<std::string>("spacing");
        // Carried as an int and cast back in the test, so the enum needs no metatype. The values
        // in each row below must follow the order of these columns.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        // Spacing is the result in these rows, so its box just gets the start design's 80. The
        // rows of the second table do the same with the drainage coefficient and 0.375.
        for (const auto& row : testsupport::readCases("steady_spacing.tsv"))
            QTest::newRow(testsupport::rowName("steady_spacing.tsv", row).constData())
                << row["drain_depth"] << row["imp_depth"] << row["mid_depth"] << row["k"]
                << row["dc_in_per_day"] << std::string("80") << int(SteadyMode::Spacing)
                << expectedShown("steady_spacing.tsv", row);
        for (const auto& row : testsupport::readCases("steady_dc.tsv"))
            QTest::newRow(testsupport::rowName("steady_dc.tsv", row).constData())
                << row["drain_depth"] << row["imp_depth"] << row["mid_depth"] << row["k"]
                << std::string("0.375") << row["spacing_text"] << int(SteadyMode::DrainageCoefficient)
                << expectedShown("steady_dc.tsv", row);
    }

    void reopenedSteadyDesignsGiveTheSameResults()
    {
        QFETCH(std::string, drainDepth);
        QFETCH(std::string, impDepth);
        QFETCH(std::string, midDepth);
        QFETCH(std::string, hydCon);
        QFETCH(std::string, dCoeff);
        QFETCH(std::string, spacing);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        Design design;
        design.boxes = {{"txtDrainDepth", drainDepth}, {"txtImpDepth", impDepth}, {"txtMidDepth", midDepth},
                        {"txtHydCon", hydCon},         {"txtDCoeff", dCoeff},     {"txtSpacing", spacing}};
        design.steadyMode = SteadyMode(mode);
        const Design opened = reopened(design);
        // Calculated from the design in memory, which never went through a file, so it is the
        // measure for the reopened one.
        const Outcome saved =
            outcomeOf([&]() { return steadyCalculate(design.steadyMode, steadyBoxes(design)); });
        const Outcome again =
            outcomeOf([&]() { return steadyCalculate(opened.steadyMode, steadyBoxes(opened)); });
        // Checks the reopened design against the recorded table. Comparing it only with the saved
        // design would miss an error that both calculations share.
        QCOMPARE(QString::fromStdString(again.refusal.empty() ? again.text : "ERROR"), shown);
        // Two results can differ in their last bits and still show the same text, so the values,
        // the steps and the refusal message are compared as well.
        QVERIFY(again == saved);
    }

    void reopenedTransientDesignsGiveTheSameResults_data()
    {
        QTest::addColumn<std::string>("shape");
        QTest::addColumn<std::string>("drainDepth");
        QTest::addColumn<std::string>("impDepth");
        QTest::addColumn<std::string>("initialDepth");
        QTest::addColumn<std::string>("finalDepth");
        QTest::addColumn<std::string>("hydCon");
        QTest::addColumn<std::string>("drainPor");
        QTest::addColumn<std::string>("time");
        QTest::addColumn<std::string>("spacing");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        // As with the steady rows, the box that the mode works out gets a fixed text: 80 for the
        // spacing here, and 1 for the time in the second table.
        for (const auto& row : testsupport::readCases("transient_spacing.tsv"))
            QTest::newRow(testsupport::rowName("transient_spacing.tsv", row).constData())
                << row["shape"] << row["drain_depth"] << row["imp_depth"] << row["init_mid_depth"]
                << row["final_mid_depth"] << row["k"] << row["porosity"] << row["time_text"]
                << std::string("80") << int(TransientMode::Spacing)
                << expectedShown("transient_spacing.tsv", row);
        for (const auto& row : testsupport::readCases("transient_time.tsv"))
            QTest::newRow(testsupport::rowName("transient_time.tsv", row).constData())
                << row["shape"] << row["drain_depth"] << row["imp_depth"] << row["init_mid_depth"]
                << row["final_mid_depth"] << row["k"] << row["porosity"] << std::string("1")
                << row["spacing_text"] << int(TransientMode::Time)
                << expectedShown("transient_time.tsv", row);
    }

    void reopenedTransientDesignsGiveTheSameResults()
    {
        QFETCH(std::string, shape);
        QFETCH(std::string, drainDepth);
        QFETCH(std::string, impDepth);
        QFETCH(std::string, initialDepth);
        QFETCH(std::string, finalDepth);
        QFETCH(std::string, hydCon);
        QFETCH(std::string, drainPor);
        QFETCH(std::string, time);
        QFETCH(std::string, spacing);
        QFETCH(int, mode);
        QFETCH(QString, shown);
        Design design;
        design.boxes = {{"txtTDrainDepth", drainDepth},
                        {"txtTImpDepth", impDepth},
                        {"txtTIMidDepth", initialDepth},
                        {"txtTFMidDepth", finalDepth},
                        {"txtTHydCon", hydCon},
                        {"txtTDrainPor", drainPor},
                        {"txtTime", time},
                        {"txtTSpacing", spacing}};
        design.transientMode = TransientMode(mode);
        // Only the exact word parabolic gives that shape; any other word in the column is taken as
        // elliptic.
        design.shape = shape == "parabolic" ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
        const Design opened = reopened(design);
        const Outcome saved = outcomeOf(
            [&]() { return transientCalculate(design.transientMode, design.shape, transientBoxes(design)); });
        const Outcome again = outcomeOf(
            [&]() { return transientCalculate(opened.transientMode, opened.shape, transientBoxes(opened)); });
        QCOMPARE(QString::fromStdString(again.refusal.empty() ? again.text : "ERROR"), shown);
        // The shape and the mode have gone through the file too, so losing either could change the
        // outcome even when every box text came back.
        QVERIFY(again == saved);
    }

    void givesEachCalculationItsBoxes()
    {
        Design design;
        // Each box holds its own name as its text. Whatever a calculation receives therefore tells
        // which box it came from, and two boxes that were swapped show up by name.
        for (const InputRow& row : inputTable())
            design.boxes[std::string(row.name)] = std::string(row.name);
        const SteadyBoxes steady = steadyBoxes(design);
        QCOMPARE(QStringList() << steady.drainDepth.c_str() << steady.impDepth.c_str()
                               << steady.midDepth.c_str() << steady.hydCon.c_str() << steady.dCoeff.c_str()
                               << steady.spacing.c_str(),
                 QStringList() << "txtDrainDepth"
                               << "txtImpDepth"
                               << "txtMidDepth"
                               << "txtHydCon"
                               << "txtDCoeff"
                               << "txtSpacing");
        const TransientBoxes transient = transientBoxes(design);
        QCOMPARE(QStringList() << transient.drainDepth.c_str() << transient.impDepth.c_str()
                               << transient.initialDepth.c_str() << transient.finalDepth.c_str()
                               << transient.hydCon.c_str() << transient.drainPor.c_str()
                               << transient.time.c_str() << transient.spacing.c_str(),
                 QStringList() << "txtTDrainDepth"
                               << "txtTImpDepth"
                               << "txtTIMidDepth"
                               << "txtTFMidDepth"
                               << "txtTHydCon"
                               << "txtTDrainPor"
                               << "txtTime"
                               << "txtTSpacing");
        // A design without boxes gives empty texts; a missing box is not an error at this stage.
        QCOMPARE(steadyBoxes(Design{}).hydCon, std::string());
    }

    // A metric design opens in metric: its boxes are read as metres and mm/day.
    void givesEachCalculationTheDesignsUnits()
    {
        // The version stands before the format here: the order of the keys in a file does not
        // matter.
        const Design metric = readDesignText(
            R"({"version": 1, "format": "quarnel-design", "units": "metric", "boxes": {"txtDrainDepth": "1.2"}})",
            catalogue());
        QCOMPARE(int(steadyBoxes(metric).units), int(UnitSystem::Metric));
        QCOMPARE(int(transientBoxes(metric).units), int(UnitSystem::Metric));
        QCOMPARE(int(steadyBoxes(Design{}).units), int(UnitSystem::Us));
        // The file gave only the drain depth, so the other boxes needed for a spacing are filled
        // in here. The units still come from the design, which makes these texts metres and
        // millimetres per day.
        SteadyBoxes boxes = steadyBoxes(metric);
        boxes.impDepth = "1.8";
        boxes.midDepth = "0.3";
        boxes.hydCon = "0.9";
        boxes.dCoeff = "10";
        const DesignValues m = steadyCalculate(SteadyMode::Spacing, boxes).values;
        // The calculated values are in feet: 1.2 m is 1.2 / 0.3048 = 3.937 ft. The tolerance
        // leaves room for single precision rounding, while a depth taken as 1.2 ft would be far
        // outside it.
        QVERIFY(std::fabs(m.DrainDepth - 1.2 / 0.3048) < 1e-6);
    }

    // The pipe tab's choices come back as they were saved, and a word that is none of
    // them is refused.
    void pipeChoicesComeBack()
    {
        // Starts from newDesign(), not Design{}, because that one already has texts in the pipe
        // boxes. The grade is left alone and must come back as 0.2, next to the lateral cost that
        // is set here.
        Design design = newDesign();
        design.pipe = {true, PipeMaterial::Tile, true};
        design.boxes["txtLateralCost"] = "0.90";
        const Design opened = readDesignText(designFileText(design), catalogue());
        QVERIFY(opened.pipe == design.pipe);
        QCOMPARE(QString::fromStdString(opened.boxes.at("txtLateralCost")), QString("0.90"));
        QCOMPARE(QString::fromStdString(opened.boxes.at("txtGrade")), QString("0.2"));
        try {
            readDesignText(head + R"("modes": {"material": "steel"}})", catalogue());
            // QFAIL leaves the slot without raising a DesignFileError, so the handler below cannot
            // take it for the expected refusal.
            QFAIL("a material that is none of the three was read");
        } catch (const DesignFileError& error) {
            QVERIFY2(QString(error.what()).contains("The pipe material"), error.what());
        }
    }

    void readsWhatItLeavesOutAsTheWindowStarts()
    {
        const Design design = readDesignText(R"({"version": 1, "format": "quarnel-design"})", catalogue());
        QVERIFY(design == Design{});
        // Comparing with Design{} alone would still pass if a default were changed, and old files
        // that leave the key out would then open differently. These lines hold the defaults
        // themselves in place.
        QCOMPARE(int(design.units), int(DesignUnits::Us));
        QCOMPARE(int(design.steadyMode), int(SteadyMode::Spacing));
        // Giving one mode leaves the others at their defaults, and giving one box adds only that
        // box; the rest are not filled in with start texts.
        const Design some = readDesignText(
            head + R"("modes": {"shape": "parabolic"}, "boxes": {"txtTime": "2"}})", catalogue());
        QCOMPARE(int(some.shape), int(WaterTableShape::Parabolic));
        QCOMPARE(int(some.transientMode), int(TransientMode::Spacing));
        QCOMPARE(some.boxes.size(), std::size_t(1));
        // The escapes must become UTF-8. The pair d83c df31 stands for one character, 0x10000 +
        // 0x3c * 0x400 + 0x331 = 0x1F331, which is the four bytes F0 9F 8C B1, not two characters
        // of three bytes each.
        QCOMPARE(readDesignText(head + R"("note": "M\u00fcller \ud83c\udf31"})", catalogue()).note,
                 std::string("M\xC3\xBCller \xF0\x9F\x8C\xB1"));
        // A byte order mark before the first brace is skipped, so a file that an editor saved with
        // one still opens.
        QCOMPARE(readDesignText("\xEF\xBB\xBF" + head + R"("field": "x"})", catalogue()).field,
                 std::string("x"));
    }

    void refusesAFileThatIsNotADesign_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<QString>("message");
        // The message may be just a part of the full one, because the test looks for it inside the
        // refusal. Some rows therefore leave out the beginning or the position.
        auto row = [](const char* title, const std::string& text, const char* message) {
            QTest::newRow(title) << text << QString::fromUtf8(message);
        };
        // Version 3 is the first one refused. When the reader learns a newer version, this text,
        // the rows with version 3 and the test that names the file have to move on with it.
        const std::string newerRefusal =
            "The design was made by a newer Quarnel (file version 3; this Quarnel "
            "reads version 2 and older). Open it with a newer Quarnel.";
        row("empty", "", "The file is not a design file: it is not JSON text (line 1, column 1).");
        row("words", "Drain spacing 80 ft",
            "The file is not a design file: it is not JSON text (line 1, column 1).");
        // The third line has 13 characters, two spaces, the key, the colon and a space, so the
        // position reported is column 14, just past the end of the text.
        row("cut short", "{\n  \"format\": \"quarnel-design\",\n  \"version\": ",
            "The file is not a design file: it is not JSON text (line 3, column 14).");
        // After the 43 characters of head, the note and its comma fill columns 44 to 54. The brace
        // that may not follow a comma is at column 55.
        row("a comma too many", head + R"("note": "",})",
            "The file is not a design file: it is not JSON text (line 1, column 55).");
        row("two values", head + "\"note\": \"\"} {}", "The file is not a design file: it is not JSON text");
        // The byte FC is a letter in Latin-1 but never occurs in UTF-8, so the text is refused,
        // not converted.
        row("not UTF-8 in a text", head + "\"note\": \"M\xFCller\"}", "it is not JSON text");
        row("a surrogate alone", head + R"("note": "\ud83c"})", "it is not JSON text");
        // The number is correct JSON but above the largest double, about 1.8e308, so it has a
        // message of its own instead of the one for broken text.
        row("a number beyond a double", head + R"("note": 1e999})",
            "The file is not a design file: it holds a number too large to read.");
        // This row and the next are good JSON, but not objects. They must be refused like an
        // object without the key, before anything is looked up in them.
        row("an array", "[1, 2]", "The file is not a Quarnel design: it has no \"format\".");
        row("a text", "\"quarnel-design\"", "The file is not a Quarnel design: it has no \"format\".");
        row("no format", R"({"version": 1})", "The file is not a Quarnel design: it has no \"format\".");
        row("another format", R"({"format": "quarnel-results", "version": 1})",
            "The file is not a Quarnel design: its \"format\" is \"quarnel-results\", not "
            "\"quarnel-design\".");
        row("format in capitals", R"({"format": "Quarnel-Design", "version": 1})",
            "its \"format\" is \"Quarnel-Design\", not \"quarnel-design\".");
        row("format a number", R"({"format": 1, "version": 1})", "its \"format\" is 1, not");
        row("no version", R"({"format": "quarnel-design"})", "The design file has no \"version\".");
        row("version zero", R"({"format": "quarnel-design", "version": 0})",
            "The design file's \"version\" is 0, not a version number.");
        row("version negative", R"({"format": "quarnel-design", "version": -1})",
            "\"version\" is -1, not a version");
        row("version a text", R"({"format": "quarnel-design", "version": "1"})",
            "\"version\" is \"1\", not a version");
        row("version a fraction", R"({"format": "quarnel-design", "version": 1.5})", "is 1.5, not a version");
        row("version newer", R"({"format": "quarnel-design", "version": 3})", newerRefusal.c_str());
        // The version has to be judged before the keys. Otherwise this file would be refused for
        // its unknown key, and the user would not learn that a newer program can open it.
        row("version newer with keys this one does not know",
            R"({"format": "quarnel-design", "version": 3, "pipes": {"txtPipe": 4}, "boxes": {"txtNew": 1}})",
            newerRefusal.c_str());
        // The number does not fit in 32 bits, yet the message must show it whole.
        row("version far newer", R"({"format": "quarnel-design", "version": 12345678901234})",
            "made by a newer Quarnel (file version 12345678901234;");
        row("an unknown key", head + R"("colour": "blue"})",
            "The design file holds an unknown key \"colour\".");
        // A repeated key is refused, where many JSON readers would quietly keep one of the two
        // values. The rule holds inside nested objects as well, as the next row shows.
        row("a key twice", head + R"("note": "a", "note": "b"})",
            "The file holds the key \"note\" twice in one place.");
        row("a box twice", head + R"("boxes": {"txtTime": "1", "txtTime": "2"}})",
            "The file holds the key \"txtTime\" twice in one place.");
        row("boxes a list", head + R"("boxes": ["4"]})",
            "The \"boxes\" are [\"4\"], not the texts of the boxes.");
        row("an unknown box", head + R"("boxes": {"txtDrainDepth": "4", "txtPipeSizes": "6"}})",
            "The file names an unknown box \"txtPipeSizes\".");
        row("a box name in other capitals", head + R"("boxes": {"txtspacing": "80"}})",
            "The file names an unknown box \"txtspacing\".");
        // A number is not turned into text: the box keeps what was typed, and 80 without quotes
        // does not say how it was written.
        row("a box of a number", head + R"("boxes": {"txtSpacing": 80}})",
            "The box txtSpacing holds 80, not a text in quotes.");
        row("a box of null", head + R"("boxes": {"txtSpacing": null}})",
            "The box txtSpacing holds null, not a text in quotes.");
        row("a box of a list", head + R"("boxes": {"txtTime": ["1"]}})",
            "The box txtTime holds [\"1\"], not a text in quotes.");
        row("modes a text", head + R"("modes": "dc"})", "The \"modes\" are \"dc\", not the design's modes.");
        row("a steady mode in capitals", head + R"("modes": {"steady": "DC"}})",
            "The steady mode is \"DC\", not dc, spacing or range.");
        // Each mode has its own list of words; dc is valid for the steady mode only.
        row("a transient mode of the steady tab", head + R"("modes": {"transient": "dc"}})",
            "The transient mode is \"dc\", not time, spacing or range.");
        row("a shape unknown", head + R"("modes": {"shape": "round"}})",
            "The water table shape is \"round\", not elliptic or parabolic.");
        row("a mode a number", head + R"("modes": {"steady": 1}})",
            "The steady mode is 1, not dc, spacing or range.");
        row("an unknown mode", head + R"("modes": {"pipe": "x"}})",
            "The \"modes\" holds an unknown key \"pipe\".");
        row("units unknown", head + R"("units": "si"})", "The \"units\" is \"si\", not us or metric.");
        row("units null", head + R"("units": null})", "The \"units\" is null, not us or metric.");
        row("a soil of a number", head + R"("soil": 777})", "The soil is 777, neither null nor a soil.");
        row("a soil without a source", head + R"("soil": {"name": "Adrian muck"}})",
            "The soil's \"source\" is missing.");
        row("a soil of another source", head + R"("soil": {"source": "mine", "name": "A"}})",
            "The soil's \"source\" is \"mine\", not catalogue or user.");
        row("a catalogue soil it does not have",
            head + R"("soil": {"source": "catalogue", "name": "Zebra", "number": 5}})",
            "The catalogue has no soil \"Zebra\" numbered 5.");
        row("a catalogue soil with another's number",
            head + R"("soil": {"source": "catalogue", "name": "Adrian muck", "number": 778}})",
            "The catalogue has no soil \"Adrian muck\" numbered 778.");
        row("a catalogue soil in other capitals",
            head + R"("soil": {"source": "catalogue", "name": "adrian muck", "number": 777}})",
            "The catalogue has no soil \"adrian muck\" numbered 777.");
        row("a catalogue soil without a number",
            head + R"("soil": {"source": "catalogue", "name": "Adrian muck"}})",
            "The catalogue soil's \"number\" is missing.");
        row("a catalogue soil numbered in quotes",
            head + R"("soil": {"source": "catalogue", "name": "Adrian muck", "number": "777"}})",
            "The catalogue soil's \"number\" is \"777\", not a soil number.");
        // 66313 is 65536 + 777, so cutting it to 16 bits would give 777, the number of this very
        // soil. The range must be checked before the number is narrowed, or the wrong number would
        // be accepted.
        row("a catalogue soil numbered beyond 16 bits",
            head + R"("soil": {"source": "catalogue", "name": "Adrian muck", "number": 66313}})",
            "The catalogue soil's \"number\" is 66313, not a soil number.");
        // A catalogue soil is given by name and number alone. A value next to them could
        // contradict the catalogue, so it is refused as an unknown key.
        row("a catalogue soil with a value",
            head + R"("soil": {"source": "catalogue", "name": "Adrian muck", "number": 777, "hydCon": "8"}})",
            "The catalogue soil holds an unknown key \"hydCon\".");
        // The soil is complete and every text is in quotes, so only the check of the soil itself
        // can refuse it. That check's message follows the words "The user soil is refused".
        row("a user soil with a catalogue name",
            head +
                R"("soil": {"source": "user", "name": "Adrian muck", "hydCon": "1", "drainPor": ".05", "impDepth": "6"}})",
            "The user soil is refused: The name \"Adrian muck\" is a catalogue soil's name.");
        row("a user soil with a porosity of one",
            head +
                R"("soil": {"source": "user", "name": "A", "hydCon": "1", "drainPor": "1", "impDepth": "6"}})",
            "The user soil is refused: The drainable porosity must be a fraction below 1, not \"1\".");
        row("a user soil with a number for a text",
            head +
                R"("soil": {"source": "user", "name": "A", "hydCon": 1.5, "drainPor": ".05", "impDepth": "6"}})",
            "The user soil's \"hydCon\" holds 1.5, not a text in quotes.");
        row("a user soil without a depth",
            head + R"("soil": {"source": "user", "name": "A", "hydCon": "1", "drainPor": ".05"}})",
            "The user soil's \"impDepth\" is missing.");
        row("a user soil with an unknown key",
            head +
                R"("soil": {"source": "user", "name": "A", "hydCon": "1", "drainPor": ".05", "impDepth": "6", "map": ""}})",
            "The user soil holds an unknown key \"map\".");
        row("a field of a number", head + R"("field": 5})", "The \"field\" holds 5, not a text in quotes.");
        row("a designer of null", head + R"("designer": null})",
            "The \"designer\" holds null, not a text in quotes.");
        // One bad value refuses the whole file, even when the parts before it were good; the boxes
        // already read are not returned.
        row("a bad note after good boxes", head + R"("boxes": {"txtTime": "1"}, "note": ["a"]})",
            "The \"note\" holds [\"a\"], not a text in quotes.");
        // The brackets are balanced, so the depth is the only thing wrong with this text.
        row("nested too deep", head + "\"note\": " + std::string(100, '[') + std::string(100, ']') + "}",
            "The file nests its values deeper than a design file does.");
        // These brackets are never closed. The expected message shows that reading stops at the
        // depth limit, since going on to the end would give the message for text that is not JSON.
        row("nested very deep", std::string(100000, '['),
            "The file nests its values deeper than a design file does.");
    }

    void refusesAFileThatIsNotADesign()
    {
        QFETCH(std::string, text);
        QFETCH(QString, message);
        const QString refused = refusal(text);
        QVERIFY2(refused.contains(message), qPrintable(refused));
    }

    void opensNothingItRefusesAndNamesTheFile()
    {
        const std::string path = inFolder("newer.quarnel");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the file is opened below.
        std::ofstream(path) << R"({"format": "quarnel-design", "version": 3})";
        try {
            openDesignFile(path, catalogue());
            QFAIL("a newer design was opened");
        } catch (const DesignFileError& error) {
            // Compared whole, unlike the rows above: the path comes first and the reader's message
            // follows unchanged.
            QCOMPARE(std::string(error.what()),
                     "Cannot open the design \"" + path +
                         "\". The design was made by a newer Quarnel (file version 3; "
                         "this Quarnel reads version 2 and older). Open it with a "
                         "newer Quarnel.");
        }
        const std::string missing = inFolder("missing.quarnel");
        try {
            openDesignFile(missing, catalogue());
            QFAIL("a missing design was opened");
        } catch (const DesignFileError& error) {
            QCOMPARE(std::string(error.what()),
                     "Cannot open the design \"" + missing + "\": No such file or directory.");
        }
        const std::string large = inFolder("large.quarnel");
        // The texts around the x characters add 43 + 9 + 2 = 54 bytes to the maximum. The JSON is
        // complete and its key is known, so only the size can be the reason for the refusal.
        std::ofstream(large) << head << "\"note\": \"" << std::string(MaxDesignFileBytes, 'x') << "\"}";
        QVERIFY_THROWS_EXCEPTION(DesignFileError, openDesignFile(large, catalogue()));
    }

    void refusesToWriteWhatItCouldNotRead_data()
    {
        QTest::addColumn<int>("fault");
        // The number selects the one change that the test makes to the start design; the rest of
        // the design stays valid, so the message can come only from that change.
        QTest::addColumn<QString>("message");
        QTest::newRow("a box of another window")
            << 0 << "The box \"txtSerNo\" is not a box of a design file.";
        QTest::newRow("a box text not UTF-8")
            << 1 << "The text of txtHydCon is not UTF-8 text; the design cannot be saved.";
        QTest::newRow("a field not UTF-8") << 2 << "The field is not UTF-8 text; the design cannot be saved.";
        QTest::newRow("a user soil's note not UTF-8")
            << 3 << "A text of the soil \"North field\" is not UTF-8 text; the design cannot be saved.";
    }

    void refusesToWriteWhatItCouldNotRead()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        Design design = startDesign();
        if (fault == 0)
            design.boxes["txtSerNo"] = "Adrian muck ( 777 )";
        if (fault == 1)
            design.boxes["txtHydCon"] = "1.5\xFF";
        if (fault == 2)
            design.field = "M\xFCller";
        // C0 AF has the form of a two-byte character but is an overlong spelling of the slash,
        // which UTF-8 forbids. A check that looks only at the form of the bytes would let it
        // through. std::get would throw if the start design no longer had a user soil.
        if (fault == 3)
            std::get<UserSoil>(design.soil).note = "\xC0\xAF";
        const std::string path = inFolder("kept.quarnel");
        // Puts a good file in place first, so that the comparison at the end can show that a
        // refused save leaves the existing file untouched to the byte.
        saveDesignFile(path, startDesign());
        try {
            saveDesignFile(path, design);
            QFAIL("the design was written");
        } catch (const DesignFileError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(bytesOf(path), designFileText(startDesign()));
    }

    void aSaveThatFailsLeavesTheOldFile()
    {
        const std::string path = inFolder("old.quarnel");
        saveDesignFile(path, Design{});
        {
            // The start design's text is longer than 100 bytes, so the write itself fails, after
            // the design has passed the checks. The limit lives only in this block and is gone
            // before the file is opened again.
            const testsupport::FileSizeLimit limit(100);
            QVERIFY_THROWS_EXCEPTION(FileError, saveDesignFile(path, startDesign()));
        }
        // The old file must still open as the empty design; a save that wrote straight into it
        // would have left it cut short.
        QVERIFY(openDesignFile(path, catalogue()) == Design{});
    }
};

// No application object is created, so the tests in this class cannot use anything that needs one,
// such as an event loop or a widget.
QTEST_APPLESS_MAIN(TestDesignFile)
#include "test_design_file.moc"
