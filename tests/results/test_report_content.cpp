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

Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(TransientBoxes)

namespace {

const ReportStamp stamp{"May 4, 2025", "9.8.7"};

const SoilCatalogue& catalogue()
{
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

int drummer()
{
    return findSoilByName(catalogue(), "Drummer");
}

ReportSoil noSoil()
{
    return reportSoil(catalogue(), 0, std::string(NoSoilTitle));
}

SteadyBoxes steadyStart()
{
    return SteadyBoxes{"4", "6", "1", "3", "0.375", "80"};
}

TransientBoxes transientStart()
{
    return TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"};
}

SteadyDesign steadyDesign(SteadyMode mode, const SteadyBoxes& boxes)
{
    SteadyDesign design{boxes, mode, {}};
    design.result = steadyCalculate(mode, boxes);
    return design;
}

TransientDesign transientDesign(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes)
{
    TransientDesign design{boxes, mode, shape, {}};
    design.result = transientCalculate(mode, shape, boxes);
    return design;
}

const ReportSection& section(const ReportContent& report, const std::string& heading)
{
    for (const ReportSection& s : report.sections)
        if (s.heading == heading)
            return s;
    qFatal("no section %s", heading.c_str());
}

const ReportRow& row(const ReportContent& report, const std::string& heading, const std::string& label)
{
    for (const ReportRow& r : section(report, heading).rows)
        if (r.label == label)
            return r;
    qFatal("no row %s in %s", label.c_str(), heading.c_str());
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The number a value text begins with ("61 ft", "0.22 in/day").
double leadingNumber(const std::string& value)
{
    return QString::fromStdString(value).trimmed().section(' ', 0, 0).toDouble();
}

} // namespace

class TestReportContent : public QObject {
    Q_OBJECT

  private slots:
    void steadyReportStatesTheWorkedExample()
    {
        const SteadyDesign design = steadyDesign(SteadyMode::Spacing, steadyStart());
        const ReportContent report = steadyReport(noSoil(), design, stamp);
        QCOMPARE(text(row(report, "Result", "Required spacing, as shown").value), QString(" 87 ft"));
        QCOMPARE(text(row(report, "Result", "Iteration steps").value), QString("2"));
        // 43,560 / 87, the spacing as shown (not the 86.758 ft before rounding).
        QCOMPARE(text(row(report, "Tile length", "Drain per acre").value), QString("500.7 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drainage coefficient q").value), QString("0.375 in/day"));
        QCOMPARE(text(row(report, "Inputs", "Drain depth").value), QString("4.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Depth to the mid-drain water table").value), QString("1.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Hydraulic conductivity K").value), QString("3.00 ft/day"));
        QCOMPARE(text(row(report, "Inputs", "Water table above the drains m").value), QString("3.00 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drains to the impermeable layer d").value), QString("2.00 ft"));
        QCOMPARE(text(row(report, "Result", "Spacing L").value), QString("86.76 ft"));
        const std::string method = section(report, "Method").paragraphs.front();
        QVERIFY(text(method).contains("L² = 4·K·m·(2·de + m) / q"));
        bool radius = false;
        for (const std::string& p : section(report, "Method").paragraphs)
            radius = radius || text(p).contains("r = 2/30 ft");
        QVERIFY(radius);
        QVERIFY(report.profile);
        QCOMPARE_EXACT(report.profile->spacing, double(design.result.values.Spacing));
        QVERIFY(text(report.footer).contains("9.8.7"));
        QVERIFY(text(report.footer).contains("May 4, 2025"));
    }

    void eachModeShowsItsResult_data()
    {
        QTest::addColumn<bool>("steady");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("method");
        // 43,560 / 80 = 544.5; the shown transient spacings 86 and 55 ft give 506.51 and 792.0.
        QTest::newRow("steady coefficient")
            << true << int(SteadyMode::DrainageCoefficient) << 0 << "Drainage coefficient, as shown"
            << "0.439 in/day"
            << "544.5 ft"
            << "q = 4·K·m·(2·de + m) / L²";
        QTest::newRow("transient spacing, elliptic")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Elliptic)
            << "Required spacing, as shown"
            << " 86 ft"
            << "506.5 ft"
            << "ln(m0·(2·de + m) / (m·(2·de + m0)))";
        QTest::newRow("transient spacing, parabolic")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Parabolic)
            << "Required spacing, as shown"
            << " 55 ft"
            << "792.0 ft"
            << "ln(1.16·m0 / m)";
        QTest::newRow("transient time, elliptic")
            << false << int(TransientMode::Time) << int(WaterTableShape::Elliptic) << "Time, as shown"
            << "0.872 days"
            << "544.5 ft"
            << "factor 10";
        QTest::newRow("transient time, parabolic")
            << false << int(TransientMode::Time) << int(WaterTableShape::Parabolic) << "Time, as shown"
            << "2.027 days"
            << "544.5 ft"
            << "ln(1.16·m0 / m)";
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
        const ReportContent report =
            steady
                ? steadyReport(noSoil(), steadyDesign(SteadyMode(mode), steadyStart()), stamp)
                : transientReport(
                      noSoil(),
                      transientDesign(TransientMode(mode), WaterTableShape(shape), transientStart()), stamp);
        QCOMPARE(text(row(report, "Result", label.toStdString()).value), shown);
        if (!tile.isEmpty())
            QCOMPARE(text(row(report, "Tile length", "Drain per acre").value), tile);
        QString words;
        for (const std::string& p : section(report, "Method").paragraphs)
            words += text(p) + '\n';
        QVERIFY2(words.contains(method), qPrintable(words));
        QVERIFY(steady ? report.profile.has_value() : report.drawdown.has_value());
    }

    // Hooghoudt's L² grows with K (de changes a little with L), q and 1/t exactly with K.
    void conductivityWeightFollowsTheEquations_data()
    {
        QTest::addColumn<bool>("steady");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shape");
        QTest::addColumn<double>("halfRatio");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("steady spacing: L by √2")
            << true << int(SteadyMode::Spacing) << 0 << std::sqrt(0.5) << 0.05;
        QTest::newRow("steady coefficient: q by 2")
            << true << int(SteadyMode::DrainageCoefficient) << 0 << 0.5 << 0.005;
        QTest::newRow("transient spacing: L by √2")
            << false << int(TransientMode::Spacing) << int(WaterTableShape::Elliptic) << std::sqrt(0.5)
            << 0.05;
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
        const auto& rows = section(report, "Weight of the conductivity").rows;
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(text(rows[0].label), QString("Half the conductivity, K = 1.50 ft/day"));
        QCOMPARE(text(rows[1].label), QString("As designed, K = 3.00 ft/day"));
        QCOMPARE(text(rows[2].label), QString("Twice the conductivity, K = 6.00 ft/day"));
        const double designed = leadingNumber(rows[1].value);
        const double half = leadingNumber(rows[0].value) / designed;
        const double twice = leadingNumber(rows[2].value) / designed;
        QVERIFY2(std::fabs(half - halfRatio) <= tolerance * halfRatio, qPrintable(QString::number(half)));
        QVERIFY2(std::fabs(twice - 1 / halfRatio) <= tolerance / halfRatio,
                 qPrintable(QString::number(twice)));
    }

    void conductivityBeyondTheLimitIsSaidSo()
    {
        SteadyBoxes boxes = steadyStart();
        boxes.hydCon = "300000";
        const SteadyDesign design = steadyDesign(SteadyMode::Spacing, boxes);
        const ReportContent report = steadyReport(noSoil(), design, stamp);
        const auto& rows = section(report, "Weight of the conductivity").rows;
        QCOMPARE(text(rows[1].value), text(design.result.text + " ft"));
        QVERIFY(leadingNumber(rows[0].value) > 0);
        QCOMPARE(text(rows[2].value), QString("cannot be computed"));
        QVERIFY2(text(rows[2].note).contains("too large to show"), rows[2].note.c_str());
    }

    void soilValuesSayWhereTheyCameFrom_data()
    {
        const SoilSelection chosen = selectSoilByIndex(catalogue(), drummer(), "");
        const auto& b = chosen.boxes;
        const QString fromCatalogue = "catalogue: Drummer";
        const QString typed = TypedByUser;
        QTest::addColumn<int>("index");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("conductivity");
        QTest::addColumn<QString>("porosity");
        const auto with = [&](const std::string& depth, const std::string& k, const std::string& f) {
            return TransientBoxes{"4", depth, "1", "2", k, f, "1", "80"};
        };
        QTest::newRow("no soil chosen, catalogue texts typed")
            << 0 << with(b.transientImpDepth, b.transientHydCon, b.transientDrainPor) << typed << typed
            << typed;
        QTest::newRow("as the soil wrote them")
            << drummer() << with(b.transientImpDepth, b.transientHydCon, b.transientDrainPor) << fromCatalogue
            << fromCatalogue << fromCatalogue;
        QTest::newRow("conductivity edited")
            << drummer() << with(b.transientImpDepth, "3", b.transientDrainPor) << fromCatalogue << typed
            << fromCatalogue;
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
        QCOMPARE(text(row(report, "Soil", "Drainage group").value), text(catalogue().SoilGroup[i]));
        // Drummer's 3.152 ft/day, 0.076 and 152 cm, as an engineer writes them.
        QCOMPARE(text(row(report, "Soil", "Hydraulic conductivity K").value), QString("3.15 ft/day"));
        QCOMPARE(text(row(report, "Soil", "Drainable porosity f").value), QString("0.0760"));
        QCOMPARE(text(row(report, "Soil", "Depth to the impermeable layer").value), QString("4.99 ft"));

        const ReportContent none =
            steadyReport(noSoil(), steadyDesign(SteadyMode::Spacing, steadyStart()), stamp);
        QVERIFY(section(none, "Soil").rows.empty());
        QVERIFY(text(section(none, "Soil").paragraphs.back()).contains(TypedByUser));
    }

    void sweepReportHasTheGridAndTheTileLengths()
    {
        const SteadyRangeBoxes boxes{"6", "1", "3", "0.25", "0.75", "0.125"};
        const SweepResult sweep = steadySweep(boxes);
        SweepDesign design;
        design.steadyBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        QCOMPARE(report.table.headings,
                 (std::vector<std::string>{"D. Coeff.(in)", "Depth(ft)", "Spacing(ft)", "Tile(ft/acre)"}));
        QCOMPARE(int(report.table.rows.size()), sweep.grid.rows() - 1);
        // Grid row 31: 0.375 in/day at 4 ft, shown 87 (86.758 ft before rounding): 43,560 / 87.
        const auto& design31 = report.table.rows[30];
        QCOMPARE(text(design31[0]), text(sweep.grid.at(31, 0)));
        QCOMPARE(text(design31[2]), QString("87"));
        QCOMPARE(text(design31[3]), QString("500.7"));
        QVERIFY(report.chart);
        QCOMPARE(report.chart->curves(), 5);
        // 4·(6 − 1) − 1 = 19 depths from 0.25 ft below the water table.
        QCOMPARE(text(row(report, "Inputs", "Drain depths from").value), QString("1.25 ft"));
        QCOMPARE(text(row(report, "Inputs", "Drain depths to").value), QString("5.75 ft"));
        QVERIFY(!report.profile && !report.drawdown);
    }

    // The sweep's depth grid moves the layer (4.88 ft: 15 depths from 1.25 ft put it at 5.00 ft,
    // 0.25 ft below the deepest drains); the report names both. What the range left out
    // has a section of its own.
    void sweepReportSaysTheLayerItUsedAndWhatItLeftOut()
    {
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
        QVERIFY(std::none_of(report.sections.begin(), report.sections.end(),
                             [](const ReportSection& s) { return s.heading == "Points left out"; }));

        const SteadyRangeBoxes booker{"5.577428", "0.5", "0.02952756", "-0.125", "0.5", "0.125"};
        design.steadyBoxes = booker;
        const SweepResult sweep = steadySweep(booker);
        const ReportContent gaps = sweepReport(noSoil(), design, sweep, stamp);
        const ReportSection& leftOut = section(gaps, "Points left out");
        // -0.125 and 0 with their 19 depths, and the shallowest at 0.375 and 0.5 in/day.
        QCOMPARE(leftOut.paragraphs.size(), std::size_t(5));
        QCOMPARE(text(leftOut.paragraphs[0]),
                 QString("40 of 114 points were left out, each with its row, and the others computed:"));
        QVERIFY(
            text(leftOut.paragraphs[1]).startsWith("The drainage coefficient -.125 in/day is not above 0"));
        QVERIFY(text(leftOut.paragraphs[4])
                    .startsWith("At a drainage coefficient of .5 in/day and a drain depth of .75 ft"));
        QCOMPARE(int(gaps.table.rows.size()), 114 - 40);
        QCOMPARE(gaps.chart->curves(), 4);
        QCOMPARE(gaps.sections.size(), gaps.pictureAfter);
    }

    void transientSweepReportNamesItsShape()
    {
        const TransientRangeBoxes boxes{"6", "1", "2", "3", "0.03", "1", "2", "0.25"};
        const SweepResult sweep = transientSweep(WaterTableShape::Parabolic, boxes);
        SweepDesign design;
        design.kind = SweepKind::Transient;
        design.shape = WaterTableShape::Parabolic;
        design.transientBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        QVERIFY(text(report.subtitle).contains("parabolic"));
        QCOMPARE(text(report.table.headings.front()), QString("Time(day)"));
        QCOMPARE(text(row(report, "Inputs", "Drainable porosity f").value), QString("0.0300"));
        QCOMPARE(text(row(report, "Inputs", "Hydraulic conductivity K").value), QString("3.00 ft/day"));
        QCOMPARE(text(row(report, "Inputs", "Depth to the impermeable layer").value), QString("6.00 ft"));
    }

    void tileLengthIsAnAcreOverTheSpacing_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("tile");
        QTest::newRow("worked example") << 86.758 << "502.1";
        QTest::newRow("80 ft") << 80.0 << "544.5";
        QTest::newRow("an acre's length") << 43560.0 << "1.0";
        QTest::newRow("1 ft") << 1.0 << "43560.0";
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
        const QRegularExpression date(
            "^(January|February|March|April|May|June|July|August|September|October|November|December) "
            "[1-9][0-9]?, 20[0-9][0-9]$");
        QVERIFY2(date.match(text(now.date)).hasMatch(), now.date.c_str());
        QVERIFY(!now.version.empty());
    }
};

QTEST_APPLESS_MAIN(TestReportContent)
#include "test_report_content.moc"
