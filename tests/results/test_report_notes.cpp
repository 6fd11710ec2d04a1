// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a report tells a reviewer beyond the numbers: values written to 0.01 ft and three
// significant digits, the assumptions of each kind of design, the warnings of an unusual
// design at and beside each limit, the references and the header's rows.
#include "common/numbers.h"
#include "results/report_content.h"
#include "results/report_notes.h"

#include <QtTest>

using namespace quarnel;

// QTest::addColumn and QFETCH carry each table value in a QVariant, so both types are registered
// with Qt's meta-type system. The macro specialises a Qt template and has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(SteadyMode)

namespace {

// Every report built here gets this fixed date, so referencesNameTheEquationsSources can compare
// the date exactly on whatever day the tests run.
const ReportStamp stamp{"May 4, 2025", "9.8.7"};

// The soil comes from an empty catalogue. A note such as "152 cm" in the assumptions therefore has
// to follow from the depth typed in the boxes, not from a chosen soil.
ReportSoil noSoil()
{
    SoilCatalogue none;
    return reportSoil(none, 0, std::string(NoSoilTitle));
}

// The result starts empty and is calculated from the same mode and boxes before the report is
// built. Skipping that step would give the report a design without its result.
ReportContent steady(SteadyMode mode, const SteadyBoxes& boxes)
{
    SteadyDesign design{boxes, mode, {}};
    design.result = steadyCalculate(mode, boxes);
    return steadyReport(noSoil(), design, stamp);
}

// The mode is Spacing for both the design and the calculation; only the water table's shape
// varies. The shape goes to both places, so the wording of the report and the calculated result
// belong to the same equation.
ReportContent transient(WaterTableShape shape, const TransientBoxes& boxes)
{
    TransientDesign design{boxes, TransientMode::Spacing, shape, {}};
    design.result = transientCalculate(TransientMode::Spacing, shape, boxes);
    return transientReport(noSoil(), design, stamp);
}

// The line break between items keeps a searched phrase from matching across the end of one
// sentence and the start of the next. An empty list gives an empty string, which contains none of
// the phrases looked for.
QString joined(const std::vector<std::string>& items)
{
    QStringList all;
    for (const std::string& item : items)
        all << QString::fromStdString(item);
    return all.join('\n');
}

} // namespace

// Qt runs each private slot as a test, and a slot with a partner named _data once for each row of
// that partner's table. The check above the slots is an ordinary method, so Qt does not run it by
// itself; two tests call it for their own tables.
class TestReportNotes : public QObject {
    Q_OBJECT

    // The steady design of the row's mode and boxes has the row's warning, or none.
    void checkTheWarningOfTheRow()
    {
        // QFETCH finds a column by the variable's name and checks its type, so a table that uses
        // this check must have columns named mode, boxes and warning with exactly these types.
        QFETCH(SteadyMode, mode);
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, warning);
        const ReportContent report = steady(mode, boxes);
        if (warning.isEmpty()) {
            QVERIFY2(report.warnings.empty(), qPrintable(joined(report.warnings)));
        } else {
            // Exactly one warning is allowed, so a row has to pass one limit and stay clear of the
            // other two. A failed check returns only from this method, which is enough because its
            // callers do nothing after it.
            QCOMPARE(report.warnings.size(), std::size_t(1));
            QVERIFY2(joined(report.warnings).contains(warning), qPrintable(joined(report.warnings)));
        }
    }

  private slots:
    void valuesAsAnEngineerWritesThem_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("significant");
        QTest::addColumn<QString>("depth");
        QTest::newRow("whole") << 3.0 << "3.00"
                               << "3.00";
        // The nearest single to 0.03 is about 0.0299999993 once widened to double. The text must
        // round that away and still show three digits, hence 0.0300.
        QTest::newRow("a single's 0.03") << double(0.03f) << "0.0300"
                                         << "0.03";
        QTest::newRow("Drummer's conductivity") << double(3.152f) << "3.15"
                                                << "3.15";
        QTest::newRow("the catalogue's 152 cm") << double(4.986876f) << "4.99"
                                                << "4.99";
        // Zeros ahead of the first nonzero digit do not count as significant, so 0.0295 has four
        // decimals, while the depth form stays at two and gives 0.03.
        QTest::newRow("the lowest catalogue conductivity") << double(0.02952756f) << "0.0295"
                                                           << "0.03";
        // The number of decimals has to follow the rounded value: 9.996 has one digit before the
        // point, but rounds to 10.0. Choosing two decimals from the unrounded value would give
        // 10.00, which is four digits.
        QTest::newRow("rounding into the next decade") << 9.996 << "10.0"
                                                       << "10.00";
        QTest::newRow("rounding up to one") << 0.9996 << "1.00"
                                            << "1.00";
        QTest::newRow("tens") << 12.5 << "12.5"
                              << "12.50";
        QTest::newRow("hundreds") << 150.0 << "150"
                                  << "150.00";
        // Digits beyond the third become zeros before the point, so 1234 is written 1230. A depth
        // is rounded by decimals instead and keeps all four.
        QTest::newRow("thousands keep three digits") << 1234.0 << "1230"
                                                     << "1234.00";
        // Zero has no leading digit from which to count three, so its form, 0.00, is a case of its
        // own.
        QTest::newRow("zero") << 0.0 << "0.00"
                              << "0.00";
    }
    void valuesAsAnEngineerWritesThem()
    {
        QFETCH(double, value);
        QFETCH(QString, significant);
        QFETCH(QString, depth);
        QCOMPARE(QString::fromStdString(significantText(value)), significant);
        QCOMPARE(QString::fromStdString(depthText(value)), depth);
    }

    // A porosity to three decimals, as the catalogue gives it; one so small that three
    // decimals would leave a single digit or none, to three significant digits.
    void porositiesToThreeDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("Drummer's 0.076") << double(0.076f) << "0.076";
        QTest::newRow("the start value 0.03") << double(0.03f) << "0.030";
        // An exact half to the even digit, as every depth of the report (FixedText).
        QTest::newRow("an exact half") << 0.0625 << "0.062";
        // Although 0.0096 is below 0.01, three decimals give 0.010, which still shows two digits.
        // The switch to significant digits thus depends on the rounded value, not on the value
        // itself.
        QTest::newRow("just under a hundredth rounds to it") << 0.0096 << "0.010";
        // Three decimals would leave the single digit of 0.005, so three significant digits are
        // written instead.
        QTest::newRow("below a hundredth") << 0.005 << "0.00500";
        QTest::newRow("a ten-thousandth") << 0.0001234 << "0.000123";
        // Three decimals are kept here, giving 1.000, where significantText writes the same value
        // as 1.00.
        QTest::newRow("nearly one") << 0.9996 << "1.000";
    }
    void porositiesToThreeDecimals()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(porosityText(value)), written);
    }

    void digitsGroupedInThousands_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("under a thousand") << "500.7"
                                          << "500.7";
        QTest::newRow("a thousand") << "1000.0"
                                    << "1,000.0";
        // Groups are counted leftwards from the decimal point, so 43560.0 splits into 43 and 560,
        // and the decimals are left as they are.
        QTest::newRow("an acre") << "43560.0"
                                 << "43,560.0";
        QTest::newRow("millions, no decimals") << "1234567"
                                               << "1,234,567";
        // The minus sign is not a digit: it stays in front of the first group and does not shift
        // the commas.
        QTest::newRow("negative") << "-1815.5"
                                  << "-1,815.5";
        QTest::newRow("no digits") << "-"
                                   << "-";
    }
    void digitsGroupedInThousands()
    {
        QFETCH(QString, plain);
        QFETCH(QString, grouped);
        QCOMPARE(QString::fromStdString(groupedDigits(plain.toStdString())), grouped);
    }

    void assumptionsOfEachKindOfDesign_data()
    {
        QTest::addColumn<int>("kind"); // 0 steady, 1 elliptic, 2 parabolic
        QTest::addColumn<QString>("impDepth");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("unsaid");
        // The radius is the same in every kind of design: 2/30 ft is 0.0667 ft, and times 12 it is
        // 0.8 in.
        const QStringList common{"homogeneous down to the impermeable layer",
                                 "r = 2/30 ft (0.0667 ft, 0.8 in)"};
        QTest::newRow("steady") << 0 << "6" << common + QStringList{"equals the drainage coefficient q"}
                                << QStringList{"No recharge", "factor 10", "152 cm"};
        // The square roots compare spacings: the squared spacing is proportional to the equation's
        // factor, so 10 in place of 9 widens it by √(10/9) ≈ 1.054, about 5 %. For the parabola,
        // 10 in place of π² gives only 1.007.
        QTest::newRow("transient, elliptic")
            << 1 << "6"
            << common + QStringList{"No recharge reaches the water table during the drawdown",
                                    "factor 10 where van Schilfgaarde's equation",
                                    "has 9",
                                    "Glover–Dumm equation π² ≈ 9.87",
                                    "√(10/9) ≈ 1.054",
                                    "about 5 % wider"}
            << QStringList{"equals the drainage coefficient", "152 cm"};
        QTest::newRow("transient, parabolic")
            << 2 << "6"
            << common + QStringList{"Glover–Dumm equation with the factor 10", "√(10/π²) ≈ 1.007",
                                    "van Schilfgaarde's factor 9"}
            << QStringList{"152 cm"};
        // NumberText writes the catalogue's depth as it would stand in the box. The report shows
        // it rounded, as 4.99 ft, but still has to recognise it as 152 cm.
        QTest::newRow("the catalogue's depth")
            << 0 << QString::fromStdString(NumberText(4.986876f))
            << QStringList{"4.99 ft (152 cm)", "the soil survey describes the soil, not a measured barrier"}
            << QStringList{};
        // 4.99 ft is about 152.1 cm, so it is not the catalogue's depth even though both are
        // displayed as 4.99. The comparison must use the value before it is rounded for display.
        QTest::newRow("a typed 4.99 ft") << 1 << "4.99" << QStringList{} << QStringList{"152 cm"};
    }
    void assumptionsOfEachKindOfDesign()
    {
        QFETCH(int, kind);
        QFETCH(QString, impDepth);
        QFETCH(QStringList, said);
        QFETCH(QStringList, unsaid);
        const std::string depth = impDepth.toStdString();
        const ReportContent report =
            kind == 0 ? steady(SteadyMode::Spacing, SteadyBoxes{"4", depth, "1", "3", "0.375", "80"})
                      : transient(kind == 1 ? WaterTableShape::Elliptic : WaterTableShape::Parabolic,
                                  TransientBoxes{"4", depth, "1", "2", "3", "0.03", "1", "80"});
        const QString words = joined(report.assumptions);
        for (const QString& text : said)
            QVERIFY2(words.contains(text), qPrintable(text + " not in: " + words));
        // These phrases guard against wording of one kind of design slipping into another, for
        // example the falling water table's "No recharge" into a steady report.
        for (const QString& text : unsaid)
            QVERIFY2(!words.contains(text), qPrintable(text + " in: " + words));
    }

    // Each limit on both sides; `warning` empty: no warning at all.
    void unusualDesignsAreWarned_data()
    {
        // The boxes are, in order, drain depth, depth to the layer, depth to the water table,
        // conductivity, drainage coefficient and spacing. The unit system is left out here, and
        // the report is then in feet.
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("warning");
        // In this mode the spacing is an input, the last box, so a row can put it exactly at or
        // beside the limit. In Spacing mode it is calculated, and the warning goes by the
        // calculated value, not by the 80 in the box.
        const auto coefficientMode = SteadyMode::DrainageCoefficient;
        QTest::newRow("the worked example")
            << SteadyMode::Spacing << SteadyBoxes{"4", "6", "1", "3", "0.375", "80"} << "";
        QTest::newRow("drains 15 ft apart")
            << coefficientMode << SteadyBoxes{"4", "6", "1", "3", "0.375", "15"}
            << "The spacing, 15 ft, is under 20 ft: consider surface drainage, or check the conductivity.";
        // 19.5 would round to 20 as a whole number, so this row shows that the spacing is neither
        // compared nor written after such rounding.
        QTest::newRow("drains 19.5 ft apart")
            << coefficientMode << SteadyBoxes{"4", "6", "1", "3", "0.375", "19.5"} << "The spacing, 19.5 ft,";
        // The limit itself is not warned about: only a spacing below 20 ft is.
        QTest::newRow("drains 20 ft apart")
            << coefficientMode << SteadyBoxes{"4", "6", "1", "3", "0.375", "20"} << "";
        // L² = 4·0.1·3·(2·de + 3) / (1/12) with de under 2 ft: L under 10.1 ft.
        QTest::newRow("a spacing computed under 20 ft")
            << SteadyMode::Spacing << SteadyBoxes{"4", "6", "1", "0.1", "1", "80"} << "is under 20 ft";
        // Only the depth limit is passed. The drains are 3.75 ft above the layer, and with the
        // water table 1.25 ft above them L² is at least 4·3·1.25·1.25 / (0.375/12) = 600, so the
        // spacing is over 24 ft.
        QTest::newRow("drains 2.25 ft deep")
            << SteadyMode::Spacing << SteadyBoxes{"2.25", "6", "1", "3", "0.375", "80"}
            << "The drains lie 2.25 ft deep, less than 2.5 ft: check that the cover above them is enough for "
               "field traffic.";
        QTest::newRow("drains 2.5 ft deep")
            << SteadyMode::Spacing << SteadyBoxes{"2.5", "6", "1", "3", "0.375", "80"} << "";
        // Unlike the limits on spacing and depth, this one includes its own value: 4.5 − 4 is
        // exactly 0.5 ft and is warned about.
        QTest::newRow("layer 0.5 ft below the drains")
            << SteadyMode::Spacing << SteadyBoxes{"4", "4.5", "1", "3", "0.375", "80"}
            << "The drains lie 0.50 ft above the impermeable layer, within 0.5 ft of it";
        QTest::newRow("layer 0.51 ft below the drains")
            << SteadyMode::Spacing << SteadyBoxes{"4", "4.51", "1", "3", "0.375", "80"} << "";
    }
    void unusualDesignsAreWarned() { checkTheWarningOfTheRow(); }

    // Both limits are passed in one design, 2 ft deep and 2.25 − 2 = 0.25 ft above the layer, so
    // one warning must not suppress the other. The shared check cannot be used because it accepts
    // a single warning.
    void transientDesignsAreWarnedToo()
    {
        const ReportContent report = transient(
            WaterTableShape::Elliptic, TransientBoxes{"2", "2.25", "0.5", "1", "3", "0.03", "1", "80"});
        const QString words = joined(report.warnings);
        QVERIFY2(words.contains("The drains lie 2.00 ft deep, less than 2.5 ft"), qPrintable(words));
        QVERIFY2(words.contains("The drains lie 0.25 ft above the impermeable layer"), qPrintable(words));
    }

    // 19 drain depths from 1.25 to 5.75 ft for each of 5 coefficients: 1.25 to 2.25 ft are
    // shallow (5 each), 5.5 and 5.75 ft lie within 0.5 ft of the layer at 6 ft (2 each).
    void aRangeCountsItsUnusualDesigns()
    {
        // The boxes are the layer, the water table, the conductivity, then the lowest and highest
        // coefficient and their step: (0.75 − 0.25) / 0.125 + 1 = 5 coefficients, and 19 · 5 = 95
        // designs.
        const SteadyRangeBoxes boxes{"6", "1", "3", "0.25", "0.75", "0.125"};
        const SweepResult sweep = steadySweep(boxes);
        SweepDesign design;
        // The report receives the design and the sweep separately, so both must come from the same
        // boxes for the layer's depth and the counts to agree.
        design.steadyBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        const QString words = joined(report.warnings);
        QVERIFY2(words.contains("25 of the 95 designs have drains less than 2.5 ft deep"), qPrintable(words));
        QVERIFY2(words.contains("10 of the 95 designs have drains within 0.5 ft of the impermeable layer at "
                                "6.00 ft"),
                 qPrintable(words));
        // The expected count is taken from the sweep's own table, where column 2 holds the spacing
        // as text. Row 0 is not a design and is skipped; text that is not a number would read as 0
        // and be counted as narrow.
        int narrow = 0;
        for (int r = 1; r < sweep.grid.rows(); ++r)
            narrow += QString::fromStdString(sweep.grid.at(r, 2)).toDouble() < 20;
        // Makes sure that the range really reaches spacings under the limit, so the sentence
        // checked next has a count above zero.
        QVERIFY(narrow > 0);
        QVERIFY2(words.contains(
                     QString("%1 of the 95 designs of the range have spacings under 20 ft").arg(narrow)),
                 qPrintable(words));
        QVERIFY(joined(report.assumptions).contains("equals the drainage coefficient q"));
    }

    // The limits as a metric engineer states them, each on both sides: 6 m, 0.75 m and 0.15 m.
    void unusualMetricDesignsAreWarnedInMetres_data()
    {
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("warning");
        const auto coefficientMode = SteadyMode::DrainageCoefficient;
        // The metric limits are not the foot limits converted: 6 m is 19.7 ft and 0.75 m is 2.46
        // ft. The rows at 6 m and 0.75 m would be warned about if the comparison were made against
        // 20 ft and 2.5 ft.
        const auto metric = UnitSystem::Metric;
        QTest::newRow("drains 5.9 m apart")
            << coefficientMode << SteadyBoxes{"1.2", "1.8", "0.3", "1", "10", "5.9", metric}
            << "The spacing, 5.9 m, is under 6 m: consider surface drainage, or check the conductivity.";
        QTest::newRow("drains 6 m apart")
            << coefficientMode << SteadyBoxes{"1.2", "1.8", "0.3", "1", "10", "6", metric} << "";
        // The spacing box may stay empty in Spacing mode, since the spacing is what is calculated.
        QTest::newRow("drains 0.7 m deep")
            << SteadyMode::Spacing << SteadyBoxes{"0.7", "1.8", "0.3", "1", "10", "", metric}
            << "The drains lie 0.70 m deep, less than 0.75 m: check that the cover above them is enough for "
               "field traffic.";
        QTest::newRow("drains 0.75 m deep")
            << SteadyMode::Spacing << SteadyBoxes{"0.75", "1.8", "0.3", "1", "10", "", metric} << "";
        // 1.35 − 1.2 is 0.15000000000000013 in double: still within 0.15 m.
        QTest::newRow("layer 0.15 m below the drains")
            << SteadyMode::Spacing << SteadyBoxes{"1.2", "1.35", "0.3", "1", "10", "", metric}
            << "The drains lie 0.15 m above the impermeable layer, within 0.15 m of it";
        // The tolerance that lets 0.15 m count despite its rounding error must stay well under a
        // centimetre, or this row would be warned about too.
        QTest::newRow("layer 0.16 m below the drains")
            << SteadyMode::Spacing << SteadyBoxes{"1.2", "1.36", "0.3", "1", "10", "", metric} << "";
    }
    void unusualMetricDesignsAreWarnedInMetres() { checkTheWarningOfTheRow(); }

    void metricAssumptionsGiveTheRadiusAndTheSurveyDepthInMetres()
    {
        // 152 cm typed as 1.52 m is the catalogue's depth of 152 / 30.48 ft.
        const ReportContent report =
            steady(SteadyMode::Spacing, SteadyBoxes{"1.2", "1.52", "0.3", "1", "10", "", UnitSystem::Metric});
        const QString words = joined(report.assumptions);
        // The radius stays defined in feet and only its value is converted: 2/30 · 0.3048 =
        // 0.02032 m, written as 0.0203 m and 20 mm.
        QVERIFY2(words.contains("r = 2/30 ft (0.0203 m, 20 mm)"), qPrintable(words));
        QVERIFY2(words.contains("The depth to the impermeable layer, 1.52 m, is the catalogue's depth"),
                 qPrintable(words));
    }

    // Water table at 0.3 m, layer at 1.2 m: drain depths 0.4 to 1.1 m, 0.1 m apart (8 of them);
    // 0.4 to 0.7 m are shallow (4), 1.1 m lies within 0.15 m of the layer (1).
    void aMetricRangeCountsItsUnusualDesignsInMetres()
    {
        // The lowest and highest coefficient are both 10, so there is one coefficient and each
        // drain depth gives one design.
        const SteadyRangeBoxes boxes{"1.2", "0.3", "0.3", "10", "10", "1", UnitSystem::Metric};
        const SweepResult sweep = steadySweep(boxes);
        SweepDesign design;
        design.steadyBoxes = boxes;
        const ReportContent report = sweepReport(noSoil(), design, sweep, stamp);
        const QString words = joined(report.warnings);
        // Eight designs and the row above them make 9. A depth lost or gained through rounding in
        // the 0.1 m steps would show here before the counts are checked.
        QCOMPARE(sweep.grid.rows(), 9);
        QVERIFY2(words.contains("4 of the 8 designs have drains less than 0.75 m deep"), qPrintable(words));
        QVERIFY2(
            words.contains("1 of the 8 designs have drains within 0.15 m of the impermeable layer at 1.20 m"),
            qPrintable(words));
        int narrow = 0;
        for (int r = 1; r < sweep.grid.rows(); ++r)
            narrow += QString::fromStdString(sweep.grid.at(r, 2)).toDouble() < 6;
        QVERIFY(narrow > 0);
        QVERIFY2(
            words.contains(QString("%1 of the 8 designs of the range have spacings under 6 m").arg(narrow)),
            qPrintable(words));
    }

    void referencesNameTheEquationsSources()
    {
        const ReportContent steadyOne =
            steady(SteadyMode::Spacing, SteadyBoxes{"4", "6", "1", "3", "0.375", "80"});
        const ReportContent transientOne =
            transient(WaterTableShape::Elliptic, TransientBoxes{"4", "6", "1", "2", "3", "0.03", "1", "80"});
        const QString steadyWords = joined(steadyOne.references);
        const QString transientWords = joined(transientOne.references);
        // These sources belong to both kinds of report, while the next loop takes those that only
        // a falling water table needs and that a steady report must leave out.
        for (const char* both : {"Hooghoudt, S. B. (1940)", "van der Molen, W. H., and J. Wesseling (1991)",
                                 "ILRI Publication 16"}) {
            QVERIFY2(steadyWords.contains(both), qPrintable(both));
            QVERIFY2(transientWords.contains(both), qPrintable(both));
        }
        for (const char* falling : {"Dumm, L. D. (1954)", "Glover–Dumm", "van Schilfgaarde, J. (1963)"}) {
            QVERIFY2(!steadyWords.contains(falling), qPrintable(falling));
            QVERIFY2(transientWords.contains(falling), qPrintable(falling));
        }
        QVERIFY(QString::fromStdString(steadyOne.disclaimer).contains("qualified engineer"));
        QCOMPARE(QString::fromStdString(steadyOne.date), QString("May 4, 2025"));
    }

    void headerLeavesLinesToFillIn()
    {
        // The notes hold the field, the designer and a remark, in that order. They have no
        // landowner, so that row is present with an empty value, and the empty remark adds no row.
        const auto rows = headerRows(DesignNotes{"North 40", "A. Designer", ""}, "May 4, 2025");
        QStringList labels;
        QStringList values;
        for (const ReportRow& row : rows) {
            labels << QString::fromStdString(row.label);
            values << QString::fromStdString(row.value);
        }
        QCOMPARE(labels, (QStringList{"Field or site", "Landowner", "Designer", "Date"}));
        QCOMPARE(values, (QStringList{"North 40", "", "A. Designer", "May 4, 2025"}));
        // A remark adds a fifth row at the end. The empty field name keeps its row at the front,
        // with a blank value to be filled in by hand.
        const auto withNote = headerRows(DesignNotes{"", "", "Outlet at the east ditch"}, "May 4, 2025");
        QCOMPARE(withNote.size(), std::size_t(5));
        QCOMPARE(QString::fromStdString(withNote.back().value), QString("Outlet at the east ditch"));
        QCOMPARE(QString::fromStdString(withNote.front().value), QString());
        // The designer the header names signs as "Designed by"; the checker's line stays blank.
        const auto lines = approvalLines(DesignNotes{"North 40", "A. Designer", ""});
        // The size is checked before the lines are indexed: a failed QCOMPARE leaves the test, so
        // lines[1] is not read from a shorter list.
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(lines[0].role), QString("Designed by"));
        QCOMPARE(QString::fromStdString(lines[0].name), QString("A. Designer"));
        QCOMPARE(QString::fromStdString(lines[1].role), QString("Checked and approved by"));
        QVERIFY(lines[1].name.empty());
        QVERIFY(approvalLines(DesignNotes{})[0].name.empty());
    }
};

// This main creates no application object, which is enough for tests that only compare text and
// numbers. The moc file is included after the class because a class with Q_OBJECT in a .cpp file
// needs its generated code compiled here.
QTEST_APPLESS_MAIN(TestReportNotes)
#include "test_report_notes.moc"
