// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a report says: the result as the window shows it, the tile length, where each soil
// value came from, the weight of the conductivity (checked against how the equations scale
// with K), the limits of that re-run, the sweep's table, and the footer.
#include "common/numbers.h"
#include "results/report_content.h"
#include "soils/selection.h"
#include "support/cases.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace quarnel;

// Builds the three kinds of report content (steady design, transient design, sweep) from fixed box
// texts and checks the words and numbers they would show. The helpers form a short chain: start
// boxes go through the matching calculation into a design, the design with a soil and a fixed
// stamp goes into a report, and section() and row() then look values up by their visible headings
// and labels. The expected texts are written out as literals worked by hand, or read back from the
// sweep grid or the catalogue the report was made from. The loaded catalogue is the state the
// tests share; each test builds its own designs and reports, so they can run in any order.
Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(TransientBoxes)

namespace {

// A fixed date and version keep the expected footer the same on every day and in every build;
// currentReportStamp() has its own test at the end.
const ReportStamp stamp{"May 4, 2025", "9.8.7"};

const SoilCatalogue& catalogue()
{
    // The static local is filled by the lambda on the first call and reused afterwards, so the
    // soil data is loaded once per run. The lambda lets it be filled while still mutable and be
    // const from then on.
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

int drummer()
{
    // The result is an index into the catalogue's parallel lists, the form that reportSoil() and
    // selectSoilByIndex() take.
    return findSoilByName(catalogue(), "Drummer");
}

ReportSoil noSoil()
{
    // Index 0 together with this title is how a report is told that no soil was chosen; its soil
    // section then has no value rows.
    return reportSoil(catalogue(), 0, std::string(NoSoilTitle));
}

SteadyBoxes steadyStart()
{
    // In order: drain depth, depth to the impermeable layer, depth to the mid-drain water table,
    // K, drainage coefficient, spacing. The derived heights are m = 4 − 1 = 3 ft and d = 6 − 4 = 2
    // ft. The 80 ft counts when the coefficient is computed; in spacing mode the answer is 87 ft
    // instead.
    return SteadyBoxes{"4", "6", "1", "3", "0.375", "80"};
}

TransientBoxes transientStart()
{
    // The water table has two depths here, 1 ft at the start and 2 ft at the end, so m0 = 4 − 1 =
    // 3 ft and m = 4 − 2 = 2 ft. After them come K, the drainable porosity, the time in days and
    // the spacing.
    return TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
}

SteadyDesign steadyDesign(SteadyMode mode, const SteadyBoxes& boxes)
{
    // The result starts empty and is filled on the next line from the same mode and boxes. The
    // report takes its inputs from the boxes and its answer from the result, so a result from
    // other boxes would give a report that contradicts itself.
    SteadyDesign design{boxes, mode, {}};
    design.result = steadyCalculate(mode, boxes);
    return design;
}

TransientDesign transientDesign(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes)
{
    // The shape goes both into the design, which picks the wording and formula, and into the
    // calculation; the two have to agree.
    TransientDesign design{boxes, mode, shape, {}};
    design.result = transientCalculate(mode, shape, boxes);
    return design;
}

// Returns the first section with this heading, as a reference into the report. The report must
// therefore outlive the result: keep it in a named variable and don't pass a temporary.
const ReportSection& section(const ReportContent& report, const std::string& heading)
{
    for (const ReportSection& s : report.sections)
        if (s.heading == heading)
            return s;
    // qFatal ends the process, so no return is needed after the loop. A missing heading stops the
    // whole run, not just the current test.
    qFatal("no section %s", heading.c_str());
}

const ReportRow& row(const ReportContent& report, const std::string& heading, const std::string& label)
{
    // Labels are looked up within one section because the same label can stand in several:
    // "Hydraulic conductivity K" is in both "Inputs" and "Soil". The reference returned points
    // into the report, as with section().
    for (const ReportRow& r : section(report, heading).rows)
        if (r.label == label)
            return r;
    qFatal("no row %s in %s", label.c_str(), heading.c_str());
}

QString text(const std::string& s)
{
    // Decodes UTF-8, which the labels and formulas with "²", "·" and "√" need, and lets QCOMPARE
    // print both texts when they differ.
    return QString::fromStdString(s);
}

// The number a value text begins with ("61 ft", "0.22 in/day").
double leadingNumber(const std::string& value)
{
    // Trimming comes first, since a leading blank would make the first field empty. Text that is
    // no number gives 0, so "cannot be computed" reads as 0. A number grouped in thousands, such
    // as "1,815.0", would give 0 as well.
    return QString::fromStdString(value).trimmed().section(' ', 0, 0).toDouble();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is no test
// itself: it fills the table of rows for the slot of the same name, which then runs once per row.
class TestReportContent : public QObject {
    Q_OBJECT

  private slots:
    void steadyReportStatesTheWorkedExample()
    {
        const SteadyDesign design = steadyDesign(SteadyMode::Spacing, steadyStart());
        const ReportContent report = steadyReport(noSoil(), design, stamp);
        QCOMPARE(text(row(report, "Result", "Required spacing, as shown").value), QString("87 ft"));
        // How the iteration went is the appendix's, after the references.
        QCOMPARE(report.appendix.size(), std::size_t(1));
        // A failed QCOMPARE leaves the function, so the element is read just when the size check
        // above has passed.
        QCOMPARE(text(report.appendix[0].heading), QString("Appendix: the calculation"));
        QCOMPARE(text(report.appendix[0].rows[0].label), QString("Iteration steps"));
        QCOMPARE(text(report.appendix[0].rows[0].value), QString("2"));
        // The step count must not appear a second time in the main sections, where it would come
        // between the reader and the result.
        for (const ReportSection& s : report.sections)
            for (const ReportRow& r : s.rows)
                QVERIFY2(r.label != "Iteration steps", s.heading.c_str());
        // 43,560 / 87, the spacing as shown (not the 86.758 ft before rounding).
        QCOMPARE(text(row(report, "Tile length", "Drain per acre").value), QString("500.7 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drainage coefficient q").value), QString("0.375 in/day"));
        QCOMPARE(text(row(report, "Inputs", "Drain depth").value), QString("4.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Depth to the mid-drain water table").value), QString("1.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Hydraulic conductivity K").value), QString("3.00 ft/day"));
        // m and d are not typed but derived from the three depths: 4 − 1 = 3 ft and 6 − 4 = 2 ft.
        QCOMPARE(text(row(report, "Inputs", "Water table above the drains m").value), QString("3.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drains to the impermeable layer d").value), QString("2.00 ft"));
        // The spacing appears twice in the result section: here to the hundredth as calculated,
        // and above as the whole 87 ft on which the tile length is based.
        QCOMPARE(text(row(report, "Result", "Spacing L").value), QString("86.76 ft"));
        const std::string method = section(report, "Method").paragraphs.front();
        QVERIFY(text(method).contains("L² = 4·K·m·(2·de + m) / q"));
        // The drain radius may be stated in any paragraph of the method, so all of them are
        // searched; only the formula has to be in the first.
        bool radius = false;
        for (const std::string& p : section(report, "Method").paragraphs)
            radius = radius || text(p).contains("r = 2/30 ft");
        QVERIFY(radius);
        QVERIFY(report.profile);
        // The picture is drawn from the calculated spacing and not from the 87 ft shown. A plain
        // QCOMPARE of two doubles would accept a small relative difference, hence the exact form.
        QCOMPARE_EXACT(report.profile->spacing, double(design.result.values.Spacing));
        QVERIFY(text(report.footer).contains("9.8.7"));
        QVERIFY(text(report.footer).contains("May 4, 2025"));
        // Page 1's summary: the 87 ft large, then the drain depth, the coefficient typed and
        // 43,560 / 87 = 500.69 ft of tile per acre.
        QCOMPARE(text(report.summary.heading), QString("Summary"));
        // Comparing whole rows also requires the note, the third text, to be empty.
        QCOMPARE(report.summary.result, (ReportRow{"Required spacing", "87 ft", ""}));
        QCOMPARE(report.summary.rows, (std::vector<ReportRow>{{"Drain depth", "4.00 ft", ""},
                                                              {"Drainage coefficient", "0.375 in/day", ""},
                                                              {"Tile length", "500.7 ft/acre", ""}}));
    }

    // The transient start design: 86 ft; the water table falls from 1 to 2 ft below the
    // surface in 1 day, f·(m0 − m)/t = 0.03 × (3 − 2) ft a day = 0.36 in/day on average;
    // 43,560 / 86 = 506.51 ft of tile per acre. Given the spacing instead, the time leads.
    void transientSummaryStatesTheDrawdown()
    {
        const ReportContent spacing = transientReport(
            noSoil(), transientDesign(TransientMode::Spacing, WaterTableShape::Elliptic, transientStart()),
            stamp);
        QCOMPARE(spacing.summary.result, (ReportRow{"Required spacing", "86 ft", ""}));
        // The list is compared as a whole, which fixes the number and order of the rows as well as
        // their texts.
        QCOMPARE(spacing.summary.rows,
                 (std::vector<ReportRow>{{"Drain depth", "4.00 ft", ""},
                                         {"Drawdown", "1.00 to 2.00 ft deep in 1 day", ""},
                                         {"Outflow on average", "0.360 in/day", ""},
                                         {"Tile length", "506.5 ft/acre", ""}}));
        const ReportContent time = transientReport(
            noSoil(), transientDesign(TransientMode::Time, WaterTableShape::Elliptic, transientStart()),
            stamp);
        QCOMPARE(time.summary.result, (ReportRow{"Time", "0.872 days", ""}));
        // With the time computed, the 80 ft typed is an input and moves to the head of the rows.
        // The drawdown row then drops its "in 1 day", because the time is now the answer.
        QCOMPARE(time.summary.rows.front(), (ReportRow{"Drain spacing", "80 ft", ""}));
        QCOMPARE(time.summary.rows[2], (ReportRow{"Drawdown", "1.00 to 2.00 ft deep", ""}));
    }

    // A value starts where its column does: no value of any report begins with the blank
    // that a shown number text carries.
    void noValueStartsWithABlank()
    {
        const SteadyRangeBoxes range{"6", "1", "3", "0.25", "0.75", "0.125"};
        SweepDesign sweep;
        sweep.steadyBoxes = range;
        // One report from each path that formats values: both steady modes, both transient modes
        // with one shape each, and a sweep, which alone fills the matrices.
        const std::vector<ReportContent> reports{
            steadyReport(noSoil(), steadyDesign(SteadyMode::Spacing, steadyStart()), stamp),
            steadyReport(noSoil(), steadyDesign(SteadyMode::DrainageCoefficient, steadyStart()), stamp),
            transientReport(
                noSoil(),
                transientDesign(TransientMode::Spacing, WaterTableShape::Parabolic, transientStart()), stamp),
            transientReport(noSoil(),
                            transientDesign(TransientMode::Time, WaterTableShape::Elliptic, transientStart()),
                            stamp),
            sweepReport(noSoil(), sweep, steadySweep(range), stamp)};
        int values = 0;
        for (const ReportContent& report : reports) {
            // A copy, so that the summary's result and the rows of all sections can be gathered
            // into one list and checked by one loop.
            std::vector<ReportRow> rows = report.summary.rows;
            rows.push_back(report.summary.result);
            // Looping over pointers visits the sections and the appendix without copying either
            // list.
            for (const auto* sections : {&report.sections, &report.appendix})
                for (const ReportSection& s : *sections)
                    rows.insert(rows.end(), s.rows.begin(), s.rows.end());
            for (const ReportRow& r : rows) {
                // Emptiness is tested first because front() on an empty string is undefined. An
                // empty value fails too: each row must show something.
                QVERIFY2(!r.value.empty() && r.value.front() != ' ',
                         (r.label + ": '" + r.value + "'").c_str());
                ++values;
            }
            // Matrix cells obey the same rule but are not added to the count, so the total below
            // speaks for the rows alone.
            for (const ReportMatrix& m : report.matrices)
                for (const auto& cells : m.cells)
                    for (const std::string& cell : cells)
                        QVERIFY2(!cell.empty() && cell.front() != ' ', cell.c_str());
        }
        // Guards against passing for want of data: with reports that had lost their rows, the
        // loops above would check nothing and still succeed.
        QVERIFY(values > 60);
    }

    void eachModeShowsItsResult_data()
    {
        // One table serves both families. This flag says whether the mode number is a SteadyMode
        // or a TransientMode, and the shape, 0 in the steady row, is used for transient designs
        // only. The steady spacing mode is left to the worked example above.
        QTest::addColumn<bool>("steady");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("headline");
        // 43,560 / 80 = 544.5; the shown transient spacings 86 and 55 ft give 506.51 and 792.0.
        QTest::newRow("steady coefficient")
            << true << int(SteadyMode::DrainageCoefficient) << 0 << "Drainage coefficient, as shown"
            << "0.439 in/day"
            << "544.5 ft"
            << "q = 4·K·m·(2·de + m) / L²"
            << "Drainage coefficient";
        QTest::newRow("transient spacing, elliptic")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Elliptic)
            << "Required spacing, as shown"
            << "86 ft"
            << "506.5 ft"
            << "ln(m0·(2·de + m) / (m·(2·de + m0)))"
            << "Required spacing";
        QTest::newRow("transient spacing, parabolic")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Parabolic)
            << "Required spacing, as shown"
            << "55 ft"
            << "792.0 ft"
            << "ln(1.16·m0 / m)"
            << "Required spacing";
        // The times agree with the spacings in the rows above, as t grows nearly with L². If 80 ft
        // takes 0.872 days, 1 day allows about 80 / √0.872 = 85.7 ft, against 86 shown. For the
        // parabola, 80 / √2.027 = 56.2 ft, against 55; the remainder comes from de changing with
        // L.
        QTest::newRow("transient time, elliptic")
            << false << int(TransientMode::Time) << int(WaterTableShape::Elliptic) << "Time, as shown"
            << "0.872 days"
            << "544.5 ft"
            << "factor 10"
            << "Time";
        QTest::newRow("transient time, parabolic")
            << false << int(TransientMode::Time) << int(WaterTableShape::Parabolic) << "Time, as shown"
            << "2.027 days"
            << "544.5 ft"
            << "ln(1.16·m0 / m)"
            << "Time";
    }
    void eachModeShowsItsResult()
    {
        QFETCH(bool, steady);
        QFETCH(int, mode);
        QFETCH(int, shape);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(QString, tile);
        QFETCH(QString, method);
        QFETCH(QString, headline);
        const ReportContent report =
            steady
                ? steadyReport(noSoil(), steadyDesign(SteadyMode(mode), steadyStart()), stamp)
                : transientReport(
                      noSoil(),
                      transientDesign(TransientMode(mode), WaterTableShape(shape), transientStart()), stamp);
        QCOMPARE(text(row(report, "Result", label.toStdString()).value), shown);
        if (!tile.isEmpty())
            QCOMPARE(text(row(report, "Tile length", "Drain per acre").value), tile);
        // The formula looked for may be in any paragraph, so they are joined, which also lets a
        // failure print the whole method text.
        QString words;
        for (const std::string& p : section(report, "Method").paragraphs)
            words += text(p) + '\n';
        QVERIFY2(words.contains(method), qPrintable(words));
        // A steady design is pictured by its water table profile, a transient one by its drawdown.
        QVERIFY(steady ? report.profile.has_value() : report.drawdown.has_value());
        // The summary leads with what the mode computed, as the result section shows it, and
        // gives the tile length of the spacing as shown; the picture comes right after it.
        QCOMPARE(text(report.summary.result.label), headline);
        QCOMPARE(text(report.summary.result.value), shown);
        // Points into the report's own summary, which lives to the end of the test; it stays null
        // when no row has the label, and that is checked before it is used.
        const ReportRow* tileRow = nullptr;
        for (const ReportRow& r : report.summary.rows)
            if (r.label == "Tile length")
                tileRow = &r;
        QVERIFY(tileRow);
        // The summary has the same number with the unit spelled out, so "506.5 ft" in the table
        // becomes "506.5 ft/acre" here.
        QCOMPARE(text(tileRow->value), QString(tile).replace(" ft", " ft/acre"));
        QCOMPARE(report.pictureAfter, std::size_t(0));
        // A result without iterating says so in the appendix.
        const ReportRow& steps = report.appendix.at(0).rows.at(0);
        // Finding a spacing takes iteration because de depends on the spacing sought. With the
        // spacing given, de follows at once, so the coefficient and time modes report "none" and
        // say why.
        if (label.startsWith("Required"))
            QVERIFY2(text(steps.value).toInt() >= 1, steps.value.c_str());
        else
            QVERIFY2(steps.value == "none" && text(steps.note).endsWith("follows from the spacing directly"),
                     steps.note.c_str());
    }

    // Hooghoudt's L² grows with K (de changes a little with L), q and 1/t exactly with K.
    void conductivityWeightFollowsTheEquations_data()
    {
        QTest::addColumn<bool>("steady");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shape");
        // The result at half the conductivity divided by the result as designed. The ratio for
        // twice the conductivity is not listed, since a power law makes it the inverse: √0.5 for
        // half gives √2 for twice.
        QTest::addColumn<double>("halfRatio");
        QTest::addColumn<double>("tolerance");
        // The wide 5 % leaves room for de, which moves with L, and for spacings shown in whole
        // feet. The ratio for half may lie between 0.672 and 0.742.
        QTest::newRow("steady spacing: L by √2")
            << true << int(SteadyMode::Spacing) << 0 << std::sqrt(0.5) << 0.05;
        QTest::newRow("steady coefficient: q by 2")
            << true << int(SteadyMode::DrainageCoefficient) << 0 << 0.5 << 0.005;
        QTest::newRow("transient spacing: L by √2")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Elliptic) << std::sqrt(0.5)
            << 0.05;
        // Time goes against K: half the conductivity takes twice as long. At 0.5 % the ratio must
        // lie between 1.99 and 2.01.
        QTest::newRow("transient time: t by 1/2")
            << false << int(TransientMode::Time) << int(WaterTableShape::Parabolic) << 2.0 << 0.005;
    }
    void conductivityWeightFollowsTheEquations()
    {
        QFETCH(bool, steady);
        QFETCH(int, mode);
        QFETCH(int, shape);
        QFETCH(double, halfRatio);
        QFETCH(double, tolerance);
        const ReportContent report =
            steady
                ? steadyReport(noSoil(), steadyDesign(SteadyMode(mode), steadyStart()), stamp)
                : transientReport(
                      noSoil(),
                      transientDesign(TransientMode(mode), WaterTableShape(shape), transientStart()), stamp);
        const auto& rows = section(report, "How much the conductivity matters").rows;
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(text(rows[0].label), QString("Half the conductivity, K = 1.50 ft/day"));
        QCOMPARE(text(rows[1].label), QString("As designed, K = 3.00 ft/day"));
        QCOMPARE(text(rows[2].label), QString("Twice the conductivity, K = 6.00 ft/day"));
        // The ratios are formed from the texts shown, so the tolerances have to absorb their
        // rounding too. For a coefficient near 0.22 in/day, half a unit in the third decimal is
        // about 0.2 %, inside the 0.5 % allowed.
        const double designed = leadingNumber(rows[1].value);
        const double half = leadingNumber(rows[0].value) / designed;
        const double twice = leadingNumber(rows[2].value) / designed;
        QVERIFY2(std::fabs(half - halfRatio) <= tolerance * halfRatio, qPrintable(QString::number(half)));
        // The tolerance is relative to the expected 1 / halfRatio. For a spacing that is 1.414 ±
        // 0.071.
        QVERIFY2(std::fabs(twice - 1 / halfRatio) <= tolerance / halfRatio,
                 qPrintable(QString::number(twice)));
    }

    void conductivityBeyondTheLimitIsSaidSo()
    {
        SteadyBoxes boxes = steadyStart();
        // Chosen so that the design itself can still be shown while the re-run at 600,000 ft/day
        // cannot. The section must keep its three rows and explain the one that failed.
        boxes.hydCon = "300000";
        const SteadyDesign design = steadyDesign(SteadyMode::Spacing, boxes);
        const ReportContent report = steadyReport(noSoil(), design, stamp);
        const auto& rows = section(report, "How much the conductivity matters").rows;
        QCOMPARE(text(rows[1].value), text(design.result.text).trimmed() + " ft");
        // Also proves that the row holds a number, since a refusal in words would be read as 0.
        QVERIFY(leadingNumber(rows[0].value) > 0);
        QCOMPARE(text(rows[2].value), QString("cannot be computed"));
        QVERIFY2(text(rows[2].note).contains("too large to show"), rows[2].note.c_str());
    }

    void soilValuesSayWhereTheyCameFrom_data()
    {
        // Selecting a soil fills the boxes with texts; these serve as the untouched catalogue
        // values that the rows below keep or edit.
        const SoilSelection chosen = selectSoilByIndex(catalogue(), drummer(), "");
        const auto& b = chosen.boxes;
        const QString fromCatalogue = "catalogue: Drummer";
        const QString typed = TypedByUser;
        QTest::addColumn<int>("index");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("conductivity");
        QTest::addColumn<QString>("porosity");
        // Varies the three boxes a soil fills and keeps the others at the start design, so a
        // changed note can come from these three alone.
        const auto with = [&](const std::string& depth, const std::string& k, const std::string& f) {
            return TransientBoxes{"4", depth, "1", "2", k, f, "1", "80"};
        };
        // Texts equal to a soil's values are not enough: without a chosen soil they count as
        // typed.
        QTest::newRow("no soil chosen, catalogue texts typed")
            << 0 << with(b.transientImpDepth, b.transientHydCon, b.transientDrainPor) << typed << typed
            << typed;
        QTest::newRow("as the soil wrote them")
            << drummer() << with(b.transientImpDepth, b.transientHydCon, b.transientDrainPor) << fromCatalogue
            << fromCatalogue << fromCatalogue;
        // Each value is judged by itself, so editing one box leaves the other two credited to the
        // catalogue.
        QTest::newRow("conductivity edited")
            << drummer() << with(b.transientImpDepth, "3", b.transientDrainPor) << fromCatalogue << typed
            << fromCatalogue;
        // The comparison is of texts, not numbers. The catalogue's text starts with a blank, and
        // the same depth without it counts as typed.
        QTest::newRow("depth retyped without its leading blank")
            << drummer()
            << with(QString::fromStdString(b.transientImpDepth).trimmed().toStdString(), b.transientHydCon,
                    b.transientDrainPor)
            << typed << fromCatalogue << fromCatalogue;
        QTest::newRow("porosity edited") << drummer() << with(b.transientImpDepth, b.transientHydCon, "0.05")
                                         << fromCatalogue << fromCatalogue << typed;
    }
    void soilValuesSayWhereTheyCameFrom()
    {
        QFETCH(int, index);
        QFETCH(TransientBoxes, boxes);
        QFETCH(QString, depth);
        QFETCH(QString, conductivity);
        QFETCH(QString, porosity);
        const ReportSoil soil =
            reportSoil(catalogue(), index, index ? "Drummer ( 152 )" : std::string(NoSoilTitle));
        const ReportContent transient = transientReport(
            soil, transientDesign(TransientMode::Spacing, WaterTableShape::Elliptic, boxes), stamp);
        QCOMPARE(text(row(transient, "Inputs", "Depth to the impermeable layer").note), depth);
        QCOMPARE(text(row(transient, "Inputs", "Hydraulic conductivity K").note), conductivity);
        QCOMPARE(text(row(transient, "Inputs", "Drainable porosity f").note), porosity);

        // The steady tab's two soil boxes take the same texts from the same choice.
        const SteadyBoxes steadyBoxes{"4", boxes.impDepth, "1", boxes.hydCon, "0.375", "80"};
        // Porosity is not checked here because the steady boxes have none.
        const ReportContent steady =
            steadyReport(soil, steadyDesign(SteadyMode::Spacing, steadyBoxes), stamp);
        QCOMPARE(text(row(steady, "Inputs", "Depth to the impermeable layer").note), depth);
        QCOMPARE(text(row(steady, "Inputs", "Hydraulic conductivity K").note), conductivity);
    }

    void soilSectionCarriesTheCatalogueValues()
    {
        const ReportSoil soil = reportSoil(catalogue(), drummer(), "Drummer ( 152 )");
        const ReportContent report =
            steadyReport(soil, steadyDesign(SteadyMode::Spacing, steadyStart()), stamp);
        const ReportSection& s = section(report, "Soil");
        QCOMPARE(text(s.paragraphs.front()), QString("Drummer ( 152 )"));
        const auto i = std::size_t(drummer());
        // The group is compared with the catalogue entry at the same index, so it follows the
        // data; the three numbers below are fixed texts.
        QCOMPARE(text(row(report, "Soil", "Drainage group").value), text(catalogue().SoilGroup[i]));
        // Drummer's 3.152 ft/day, 0.076 and 152 cm, as an engineer writes them: a porosity to
        // three decimals, as the catalogue gives it.
        QCOMPARE(text(row(report, "Soil", "Hydraulic conductivity K").value), QString("3.15 ft/day"));
        QCOMPARE(text(row(report, "Soil", "Drainable porosity f").value), QString("0.076"));
        // 152 cm / 30.48 cm per ft = 4.987 ft, shown as 4.99.
        QCOMPARE(text(row(report, "Soil", "Depth to the impermeable layer").value), QString("4.99 ft"));

        const ReportContent none =
            steadyReport(noSoil(), steadyDesign(SteadyMode::Spacing, steadyStart()), stamp);
        QVERIFY(section(none, "Soil").rows.empty());
        // With no values to list, the section's last paragraph says instead that the soil values
        // were typed.
        QVERIFY(text(section(none, "Soil").paragraphs.back()).contains(TypedByUser));
    }

    void sweepReportHasTheGridAndTheTileLengths()
    {
        // Layer depth, water table depth and K, then the coefficient's start, end and step: (0.75
        // − 0.25) / 0.125 + 1 = 5 coefficients.
        const SteadyRangeBoxes boxes{"6", "1", "3", "0.25", "0.75", "0.125"};
        // Kept in a variable because its grid is both the report's source and the reference the
        // matrices are checked against.
        const SweepResult sweep = steadySweep(boxes);
        SweepDesign design;
        design.steadyBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        // The designs as matrices by drain depth (rows) and coefficient (columns), in place
        // of the grid's long list.
        QVERIFY(report.table.headings.empty() && report.table.rows.empty());
        QCOMPARE(report.matrices.size(), std::size_t(2));
        const ReportMatrix& spacings = report.matrices[0];
        const ReportMatrix& tiles = report.matrices[1];
        QCOMPARE(text(spacings.rowTitle), QString("Drain depth (ft)"));
        QCOMPARE(text(spacings.columnTitle), QString("Spacing (ft) for a drainage coefficient (in/day) of"));
        QCOMPARE(text(tiles.columnTitle),
                 QString("Drain per acre (ft) for a drainage coefficient (in/day) of"));
        QCOMPARE(spacings.columnLabels, (std::vector<std::string>{"0.25", "0.375", "0.5", "0.625", "0.75"}));
        // 19 depths, 0.25 ft apart from 1.25 ft, to the hundredth.
        QCOMPARE(spacings.rowLabels.size(), std::size_t(19));
        QCOMPARE(text(spacings.rowLabels.front()), QString("1.25"));
        // Index 11 is 1.25 + 11 × 0.25 = 4.00 ft, the drain depth of the worked example; the last,
        // index 18, is 5.75 ft, 0.25 ft above the layer.
        QCOMPARE(text(spacings.rowLabels[11]), QString("4.00"));
        QCOMPARE(text(spacings.rowLabels.back()), QString("5.75"));
        QCOMPARE(tiles.rowLabels, spacings.rowLabels);
        // Every cell is the grid's spacing at its depth and coefficient, and 43,560 / L of it.
        int cells = 0;
        // After row 0 the grid lists all 19 depths for one coefficient, then for the next, so r −
        // 1 = 19·k + j. Row 31 gives 30 = 19 × 1 + 11: coefficient index 1 (0.375 in/day) and
        // depth index 11 (4.00 ft), the worked example's cell.
        for (int r = 1; r < sweep.grid.rows(); ++r) {
            const std::size_t k = std::size_t(r - 1) / 19;
            const std::size_t j = std::size_t(r - 1) % 19;
            QCOMPARE(text(spacings.cells[j][k]), text(sweep.grid.at(r, 2)));
            // The tile length is worked from the spacing as the grid shows it, so a reader can
            // recompute it from the printed number.
            QCOMPARE(text(tiles.cells[j][k]), text(tileLengthText(ReadNumber(sweep.grid.at(r, 2)))));
            ++cells;
        }
        // 5 coefficients × 19 depths: no cell was skipped and no grid row is left over.
        QCOMPARE(cells, 95);
        // The worked example: 0.375 in/day at 4 ft, shown 87 (86.758 ft before rounding),
        // 43,560 / 87 = 500.69 ft per acre.
        QCOMPARE(text(spacings.cells[11][1]), QString("87"));
        QCOMPARE(text(tiles.cells[11][1]), QString("500.7"));
        // Nothing was left out, so no dash is explained.
        QVERIFY(!text(spacings.paragraphs.front()).contains(NoValue));
        // The summary spans the designs: 43,560 / 120 = 363.0 and 43,560 / 11 = 3,960.0 ft per
        // acre for the widest and narrowest spacings of the matrix.
        QCOMPARE(report.summary.result, (ReportRow{"Spacings", "11 to 120 ft", ""}));
        // The extremes stand in opposite corners: the shallowest drains with the largest
        // coefficient need the narrowest spacing, the deepest with the smallest allow the widest.
        QCOMPARE(text(spacings.cells.front().back()), QString("11"));
        QCOMPARE(text(spacings.cells.back().front()), QString("120"));
        QCOMPARE(report.summary.rows,
                 (std::vector<ReportRow>{{"Drain depths", "1.25 to 5.75 ft", ""},
                                         {"Drainage coefficients", "0.25 to 0.75 in/day", ""},
                                         {"Tile length", "363.0 to 3,960.0 ft/acre", ""}}));
        QCOMPARE(report.pictureAfter, std::size_t(0));
        QVERIFY(report.chart);
        QCOMPARE(report.chart->curves(), 5);
        // 4·(6 − 1) − 1 = 19 depths from 0.25 ft below the water table.
        QCOMPARE(text(row(report, "Inputs", "Drain depths from").value), QString("1.25 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drain depths to").value), QString("5.75 ft"));
        // A sweep covers many designs, so it carries the chart and no picture of a single one.
        QVERIFY(!report.profile && !report.drawdown);
    }

    // The sweep's depth grid moves the layer (4.88 ft: 15 depths from 1.25 ft put it at 5.00 ft,
    // 0.25 ft below the deepest drains); the report names both. What the range left out
    // has a section of its own.
    void sweepReportSaysTheLayerItUsedAndWhatItLeftOut()
    {
        // By the rule of four depths to the foot, 4 × (4.88 − 1) − 1 = 14.52, and the sweep takes
        // 15. The deepest drains are then at 1.25 + 14 × 0.25 = 4.75 ft.
        const SteadyRangeBoxes moved{"4.88", "1", "1.5", "0.25", "0.75", "0.125"};
        SweepDesign design;
        design.steadyBoxes = moved;
        const ReportContent report = sweepReport(noSoil(), design, steadySweep(moved), stamp);
        QCOMPARE(text(row(report, "Inputs", "Depth to the impermeable layer").value), QString("4.88 ft"));
        QCOMPARE(text(row(report, "Inputs", "Impermeable layer as the sweep used it").value),
                 QString("5.00 ft"));
        QVERIFY2(
            text(report.pictureCaption).endsWith("with the impermeable layer at 5.00 ft (typed 4.88 ft)."),
            report.pictureCaption.c_str());
        // The section exists only when points were left out; a complete sweep does not get an
        // empty one.
        QVERIFY(std::none_of(report.sections.begin(), report.sections.end(),
                             [](const ReportSection& s) { return s.heading == "Points left out"; }));

        // Six coefficients from −0.125 to 0.5 at 19 depths make 114 points. Two coefficients not
        // above 0 lose 2 × 19 = 38 and two single points bring it to 40. The shallowest drains are
        // at 0.5 + 0.25 = 0.75 ft.
        const SteadyRangeBoxes booker{"5.577428", "0.5", "0.02952756", "-0.125", "0.5", "0.125"};
        // The design must hold the boxes of the sweep it is reported with, since the report takes
        // its inputs from the one and its results from the other.
        design.steadyBoxes = booker;
        const SweepResult sweep = steadySweep(booker);
        const ReportContent gaps = sweepReport(noSoil(), design, sweep, stamp);
        // Five paragraphs: the count, one for each of the two refused coefficients, whose 19
        // depths are not listed singly, and one for each single point.
        const ReportSection& leftOut = section(gaps, "Points left out");
        // -0.125 and 0 with their 19 depths, and the shallowest at 0.375 and 0.5 in/day.
        QCOMPARE(leftOut.paragraphs.size(), std::size_t(5));
        QCOMPARE(text(leftOut.paragraphs[0]),
                 QString("40 of 114 points were left out, each with its row, and the others computed:"));
        QVERIFY(
            text(leftOut.paragraphs[1]).startsWith("The drainage coefficient -.125 in/day is not above 0"));
        QVERIFY(text(leftOut.paragraphs[4])
                    .startsWith("At a drainage coefficient of .5 in/day and a drain depth of .75 ft"));
        // The four coefficients above 0 are the columns; the two points left out alone, the
        // shallowest (0.75 ft) at 0.375 and 0.5 in/day, are dashes, and every other cell a spacing.
        const ReportMatrix& spacings = gaps.matrices.at(0);
        QCOMPARE(spacings.columnLabels, (std::vector<std::string>{"0.125", "0.25", "0.375", "0.5"}));
        QCOMPARE(text(spacings.rowLabels.front()), QString("0.75"));
        // The first two cells are compared with themselves, so this fixes the row's length and its
        // two dashes; the count below checks that the other cells hold spacings.
        QCOMPARE(spacings.cells.front(),
                 (std::vector<std::string>{spacings.cells[0][0], spacings.cells[0][1], NoValue, NoValue}));
        // A point without a spacing has no tile length either, so the second matrix has its dash
        // in the same place.
        QCOMPARE(gaps.matrices.at(1).cells[0][2], std::string(NoValue));
        int computed = 0;
        for (const auto& cells : spacings.cells)
            for (const std::string& cell : cells)
                computed += cell != NoValue && ReadNumber(cell) > 0;
        // The same total from the matrix side: 4 columns × 19 depths − 2 dashes = 74.
        QCOMPARE(computed, 114 - 40);
        QVERIFY(text(spacings.paragraphs.front())
                    .endsWith(QString(NoValue) + " marks a point the sweep left out."));
        QCOMPARE(text(gaps.summary.rows.back().label), QString("Points left out"));
        QCOMPARE(text(gaps.summary.rows.back().value), QString("40 of 114"));
        // One curve for each column; the two refused coefficients have none.
        QCOMPARE(gaps.chart->curves(), 4);
        // The chart stands on page 1, under the summary; the gaps are explained after it.
        QCOMPARE(gaps.pictureAfter, std::size_t(0));
    }

    void transientSweepReportNamesItsShape()
    {
        // After the porosity come the first time, the last time and the step: 1 to 2 days by 0.25
        // gives the five columns.
        const TransientRangeBoxes boxes{"6", "1", "2", "3", "0.03", "1", "2", "0.25"};
        const SweepResult sweep = transientSweep(WaterTableShape::Parabolic, boxes);
        SweepDesign design;
        // The kind tells the report which set of boxes to read, and the shape must repeat the one
        // given to transientSweep(), as the result is passed separately.
        design.kind = SweepKind::Transient;
        design.shape = WaterTableShape::Parabolic;
        design.transientBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        QVERIFY(text(report.subtitle).contains("parabolic"));
        QCOMPARE(text(report.matrices.at(0).columnTitle),
                 QString("Spacing (ft) for a drawdown time (days) of"));
        QCOMPARE(report.matrices.at(0).columnLabels,
                 (std::vector<std::string>{"1", "1.25", "1.5", "1.75", "2"}));
        QCOMPARE(report.summary.rows[1], (ReportRow{"Drawdown times", "1 to 2 days", ""}));
        QCOMPARE(text(row(report, "Inputs", "Drainable porosity f").value), QString("0.030"));
        QCOMPARE(text(row(report, "Inputs", "Hydraulic conductivity K").value), QString("3.00 ft/day"));
        QCOMPARE(text(row(report, "Inputs", "Depth to the impermeable layer").value), QString("6.00 ft"));
    }

    void tileLengthIsAnAcreOverTheSpacing_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("tile");
        // The function divides by the spacing it is given: 43,560 / 86.758 = 502.09. The reports
        // show 500.7 for this design because they pass it the rounded 87 ft.
        QTest::newRow("worked example") << 86.758 << "502.1";
        QTest::newRow("80 ft") << 80.0 << "544.5";
        QTest::newRow("an acre's length") << 43560.0 << "1.0";
        // Grouped in thousands.
        QTest::newRow("24 ft") << 24.0 << "1,815.0";
        QTest::newRow("1 ft") << 1.0 << "43,560.0";
        QTest::newRow("a tenth of a foot") << 0.1 << "435,600.0";
    }
    void tileLengthIsAnAcreOverTheSpacing()
    {
        QFETCH(double, spacing);
        QFETCH(QString, tile);
        QCOMPARE(text(tileLengthText(spacing)), tile);
    }

    void stampIsTodayInWords()
    {
        const ReportStamp now = currentReportStamp();
        // Today's date cannot be a literal, so its form is checked: an English month name whatever
        // the system's language, a day without a leading zero, and a year from 2000 to 2099.
        const QRegularExpression date(
            "^(January|February|March|April|May|June|July|August|September|October|November|December) "
            "[1-9][0-9]?, 20[0-9][0-9]$");
        QVERIFY2(date.match(text(now.date)).hasMatch(), now.date.c_str());
        QVERIFY(!now.version.empty());
    }
};

// Runs the tests without creating an application object, as report content needs no window or
// event loop. The .moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestReportContent)
#include "test_report_content.moc"
