// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Quantities and cost of a drainage system against values worked by hand: 43,560 / L feet of
// lateral per acre, the cost lines, the capital recovery factor and the simple payback.
#include "common/calculation_error.h"
#include "drainage/drainage_cost.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace quarnel;

// Checks drainageCost() and the capitalRecoveryFactor() behind its annual cost, from the text
// typed into the boxes to the results or the refusal message. fortyAcres() supplies a complete,
// valid set of boxes, and most tests change a few of them, so that a different outcome comes from
// that change alone. The refusal rows and the accepted limits meet at the same bounds, in US and
// metric units, and must move together. Registering CostBoxes as a metatype lets whole sets of
// boxes travel through the test tables; it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(CostBoxes)

namespace {

// The tolerance is relative to the hand value, so one setting suits both a cost of 25,222 and a
// factor of 0.08.
bool near(double value, double hand, double tolerance = 1e-9)
{
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

// 40 acres at 80 ft, laterals at 0.90 per ft, a main of 1,320 ft at 3.50, 25 per acre besides.
CostBoxes fortyAcres()
{
    // The boxes hold text rather than numbers, so parsing is tested along with the arithmetic,
    // including entries such as 1e400 that no double can hold.
    CostBoxes b;
    b.spacing = "80";
    b.area = "40";
    b.lateralCost = "0.90";
    b.mainLength = "1320";
    b.mainCost = "3.50";
    b.otherCost = "25";
    b.interest = "5";
    b.years = "20";
    b.returnPerAcre = "60";
    return b;
}

} // namespace

class TestDrainageCost : public QObject {
    Q_OBJECT

  private slots:
    // 43,560 / 80 = 544.5 ft per acre, 21,780 ft in all; 21,780·0.90 = 19,602, the main
    // 1,320·3.50 = 4,620, other 25·40 = 1,000: 25,222 in all, 630.55 per acre.
    // 1.05^20 = 2.6532977: CRF = 0.05·2.6532977 / 1.6532977 = 0.0802426, so 630.55·0.0802426 = 50.597
    // per acre a year; 630.55 / 60 = 10.509 years.
    void fortyAcreSystem()
    {
        const CostResult r = drainageCost(fortyAcres());
        QCOMPARE(r.lateralLengthPerAcre, 544.5);
        QCOMPARE(r.lateralLength, 21780.0);
        QVERIFY(near(r.cost, 25222));
        QVERIFY(near(r.costPerAcre, 630.55));
        QVERIFY(near(*r.crf, 0.0802425872, 1e-9));
        QVERIFY(near(*r.annualCostPerAcre, 630.55 * 0.0802425872, 1e-9));
        QVERIFY(near(*r.simplePayback, 630.55 / 60));
    }

    // Only the laterals: 21,780·0.90 = 19,602, 490.05 per acre; no factor and no payback.
    void withoutTheOptionalLines()
    {
        CostBoxes b = fortyAcres();
        // Only spacing, area and the lateral price are left, which is enough for a result. Main
        // length and price, and interest and life, must be cleared in pairs, because one without
        // the other is refused.
        b.mainLength = b.mainCost = b.otherCost = b.interest = b.years = b.returnPerAcre = std::nullopt;
        const CostResult r = drainageCost(b);
        QVERIFY(near(r.cost, 19602));
        QVERIFY(near(r.costPerAcre, 490.05));
        // The optional results are empty, not 0: a 0 would claim a payback that was calculated.
        QVERIFY(!r.crf);
        QVERIFY(!r.annualCostPerAcre);
        QVERIFY(!r.simplePayback);
    }

    // i(1+i)^n / ((1+i)^n − 1): 8 % over 25 years, 1.08^25 = 6.8484752, 0.08·6.8484752 / 5.8484752
    // = 0.0936788; one year returns the capital and its interest, 1 + i; a long life tends to i;
    // no interest spreads the cost evenly, 1/n; a tiny rate is 1/n to first order, (1 + i(n+1)/2)/n.
    void capitalRecoveryFactors_data()
    {
        QTest::addColumn<double>("interest");
        QTest::addColumn<double>("years");
        QTest::addColumn<double>("crf");
        QTest::newRow("5 %, 20 years") << 5.0 << 20.0 << 0.0802425872;
        QTest::newRow("8 %, 25 years") << 8.0 << 25.0 << 0.0936787791;
        QTest::newRow("10 %, 1 year") << 10.0 << 1.0 << 1.1;
        // 1.05^20000 is about e^976, beyond the largest double near e^709.8, so the formula taken
        // literally would give infinity over infinity. The result must still be the limit i =
        // 0.05. The function is called directly here, as drainageCost() refuses a life above 100
        // years.
        QTest::newRow("5 %, 20000 years") << 5.0 << 20000.0 << 0.05;
        // At no interest the formula is 0/0, so the limit 1/20 = 0.05 is expected instead.
        QTest::newRow("0 %, 20 years") << 0.0 << 20.0 << 0.05;
        QTest::newRow("0 %, 1 year") << 0.0 << 1.0 << 1.0;
        // The rate is 1e-14 as a fraction, only about 45 steps of a double above 1. Forming 1 + i
        // and subtracting 1 again would be off by nearly 0.1 %, far outside the 1e-9 allowed.
        QTest::newRow("1e-12 %, 10 years") << 1e-12 << 10.0 << (1 + 1e-14 * 11 / 2) / 10;
    }
    void capitalRecoveryFactors()
    {
        QFETCH(double, interest);
        QFETCH(double, years);
        QFETCH(double, crf);
        // Seventeen significant digits identify a double exactly, so a failure shows the very
        // value returned.
        QVERIFY2(near(capitalRecoveryFactor(interest, years), crf, 1e-9),
                 qPrintable(QString::number(capitalRecoveryFactor(interest, years), 'g', 17)));
    }

    // Zero interest: 630.55 per acre over 20 years is 31.5275 a year.
    void zeroInterestSpreadsTheCost()
    {
        CostBoxes b = fortyAcres();
        // An interest of 0 is a given rate, unlike an empty box, so the factor and the annual cost
        // must be present.
        b.interest = "0";
        const CostResult r = drainageCost(b);
        QCOMPARE(*r.crf, 0.05);
        QVERIFY(near(*r.annualCostPerAcre, 31.5275));
    }

    // Free pipe and no other cost give a cost of 0 and a payback of 0 years.
    void zeroPricesAreAllowed()
    {
        CostBoxes b = fortyAcres();
        b.lateralCost = "0";
        b.mainCost = "0";
        b.otherCost = "0";
        const CostResult r = drainageCost(b);
        QCOMPARE(r.cost, 0.0);
        // The return of 60 is still given, so the payback is 0 / 60 = 0 years and not empty.
        QCOMPARE(*r.simplePayback, 0.0);
    }

    void refusals_data()
    {
        QTest::addColumn<CostBoxes>("input");
        QTest::addColumn<QString>("message");
        // Copies the valid boxes and applies one change to the copy, so rows cannot affect each
        // other and the refusal is due to that change.
        auto with = [](auto change) {
            CostBoxes b = fortyAcres();
            change(b);
            return b;
        };
        QTest::newRow("spacing 0") << with([](CostBoxes& b) { b.spacing = "0"; }) << "drain spacing is 0 ft";
        QTest::newRow("spacing negative") << with([](CostBoxes& b) { b.spacing = "-80"; }) << "is -80 ft";
        QTest::newRow("area 0") << with([](CostBoxes& b) { b.area = "0"; }) << "area is 0 acres";
        QTest::newRow("area negative") << with([](CostBoxes& b) { b.area = "-40"; }) << "area is -40 acres";
        QTest::newRow("lateral price negative")
            << with([](CostBoxes& b) { b.lateralCost = "-0.9"; }) << "price of the laterals is -0.9 per ft";
        QTest::newRow("main price negative")
            << with([](CostBoxes& b) { b.mainCost = "-3.5"; }) << "price of the main is -3.5 per ft";
        QTest::newRow("main length negative")
            << with([](CostBoxes& b) { b.mainLength = "-1320"; }) << "length of the main is -1320 ft";
        QTest::newRow("other cost negative")
            << with([](CostBoxes& b) { b.otherCost = "-25"; }) << "other cost is -25 per acre";
        QTest::newRow("interest negative")
            << with([](CostBoxes& b) { b.interest = "-1"; }) << "interest rate is -1 %";
        QTest::newRow("life under a year")
            << with([](CostBoxes& b) { b.years = "0.5"; }) << "life of the system is 0.5 years";
        QTest::newRow("life 0") << with([](CostBoxes& b) { b.years = "0"; })
                                << "life of the system is 0 years";
        QTest::newRow("return 0") << with([](CostBoxes& b) { b.returnPerAcre = "0"; })
                                  << "return is 0 per acre a year";
        QTest::newRow("return negative")
            << with([](CostBoxes& b) { b.returnPerAcre = "-60"; }) << "return is -60 per acre a year";
        QTest::newRow("main length without its price")
            << with([](CostBoxes& b) { b.mainCost = std::nullopt; })
            << "length of the main is given (1320 ft)";
        // The box holds 3.50 but the message shows 3.5: it prints the parsed number, not the typed
        // text.
        QTest::newRow("main price without its length")
            << with([](CostBoxes& b) { b.mainLength = std::nullopt; }) << "price of the main is given (3.5";
        QTest::newRow("interest without a life")
            << with([](CostBoxes& b) { b.years = std::nullopt; }) << "interest rate is given (5 %)";
        QTest::newRow("life without interest")
            << with([](CostBoxes& b) { b.interest = std::nullopt; }) << "life is given (20 years)";
        QTest::newRow("price beyond a double") << with([](CostBoxes& b) { b.lateralCost = "1e400"; })
                                               << "\"Lateral price (per ft)\" is too large";
        // The number itself fits in a double, but 43,560 / 1e-310 feet of lateral per acre would
        // not.
        QTest::newRow("spacing too small")
            << with([](CostBoxes& b) { b.spacing = "1e-310"; }) << "drain spacing of 1e-310 ft is too small";
        // Each entry fits in a double, but their product, 1e600, does not.
        QTest::newRow("cost beyond a double") << with([](CostBoxes& b) {
            b.mainCost = "1e300";
            b.mainLength = "1e300";
        }) << "main length 1e+300 ft";
        // The plausible ranges, each refusal naming the box by its caption.
        QTest::newRow("spacing 1e308")
            << with([](CostBoxes& b) { b.spacing = "1e308"; })
            << "The drain spacing of 1e+308 ft is too large to calculate with: enter at most 100,000 ft in "
               "\"Drain spacing (ft)\"";
        QTest::newRow("spacing under 1 ft")
            << with([](CostBoxes& b) { b.spacing = "0.99"; })
            << "The drain spacing of 0.99 ft is too small to calculate with: enter at least 1 ft in "
               "\"Drain spacing (ft)\"";
        QTest::newRow("area above 100,000 acres")
            << with([](CostBoxes& b) { b.area = "100001"; })
            << "The area of 100001 acres is too large to calculate with: enter at most 100,000 acres in "
               "\"Field area (acres)\"";
        QTest::newRow("main above 100,000 ft")
            << with([](CostBoxes& b) { b.mainLength = "100000.1"; })
            << "The main length 100000.1 ft is too large to calculate with: enter at most 100,000 ft in "
               "\"Main length (ft)\"";
        QTest::newRow("interest above 100 %")
            << with([](CostBoxes& b) { b.interest = "100.5"; })
            << "The interest rate of 100.5 % is too large to calculate with: enter at most 100 % in "
               "\"Interest rate (%/year)\"";
        QTest::newRow("life above 100 years") << with([](CostBoxes& b) { b.years = "101"; })
                                              << "The life of 101 years is too large to calculate with: "
                                                 "enter at most 100 years in \"Life (years)\"";
        // Starts from a smaller set than fortyAcres(), with the optional boxes empty. The entries
        // are in metric units, and the messages must give captions and limits in those units too.
        const auto metric = [](auto change) {
            CostBoxes b;
            b.spacing = "24";
            b.area = "16";
            b.lateralCost = "3";
            b.units = UnitSystem::Metric;
            change(b);
            return b;
        };
        // 100,000 ft is 30,480 m, 1 ft 0.3048 m, 100,000 acres 40,468.564224 ha.
        QTest::newRow("metric spacing under 0.3048 m")
            << metric([](CostBoxes& b) { b.spacing = "0.3"; })
            << "The drain spacing of 0.3 m is too small to calculate with: enter at least 0.3048 m in "
               "\"Drain spacing (m)\"";
        QTest::newRow("metric main above 30,480 m")
            << metric([](CostBoxes& b) {
                   // The price is given as well, so that the length is refused for its size and
                   // not for lacking a price.
                   b.mainLength = "30481";
                   b.mainCost = "10";
               })
            << "The main length 30481 m is too large to calculate with: enter at most 30,480 m in "
               "\"Main length (m)\"";
        // 1e308 ha can be held, but at about 2.47 acres per ha it overflows once converted.
        QTest::newRow("metric area beyond a double in acres")
            << metric([](CostBoxes& b) { b.area = "1e308"; })
            << "The number \"1e308\" in \"Field area (ha)\" is too large to calculate with.";
        // 10,000 m of laterals per ha at 1.8e304 per m is 1.8e308 per ha: beyond a double as shown,
        // though not as held (7.3e307 per acre).
        QTest::newRow("metric cost per ha beyond a double") << metric([](CostBoxes& b) {
            // The area is about one acre, so the total stays near 7.3e307 and only the figure per
            // ha passes the largest double, about 1.7977e308. A spacing of 1 m is within the
            // limits and gives the 10,000 m per ha.
            b.spacing = "1";
            b.area = "0.4046856422";
            b.lateralCost = "1.8e304";
        }) << "The cost cannot be calculated for these values";
    }
    void refusals()
    {
        QFETCH(CostBoxes, input);
        QFETCH(QString, message);
        try {
            drainageCost(input);
            QFAIL("not refused");
        } catch (const CalculationError& error) {
            // The rows hold fragments, so the text may stand anywhere in the message.
            QVERIFY2(QString(error.what()).contains(message), error.what());
            // No refusal may show an overflowed number to the user. The word boundaries keep
            // longer words that merely contain these letters from matching.
            static const QRegularExpression word("\\b(inf|nan)\\b",
                                                 QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(!word.match(error.what()).hasMatch(), error.what());
        }
    }

    // The limits themselves are plausible, typed in either units as the messages show them.
    void acceptsTheLimits_data()
    {
        QTest::addColumn<CostBoxes>("input");
        CostBoxes us = fortyAcres();
        us.spacing = "1";
        us.area = "100000";
        us.mainLength = "100000";
        us.interest = "100";
        us.years = "100";
        QTest::newRow("US, the closest spacing and the upper limits") << us;
        // The first row already holds its own copy, so changing us here affects only the rows that
        // follow.
        us.spacing = "100000";
        QTest::newRow("US, the widest spacing") << us;
        CostBoxes metric = us;
        metric.units = UnitSystem::Metric;
        // The limits are the US ones converted, such as 100,000 · 0.3048 = 30,480 m. Rounding on
        // the way back to feet or acres must not push an entry at the limit just outside it.
        metric.spacing = "0.3048";
        metric.area = "40468.564224";
        metric.mainLength = "30480";
        QTest::newRow("metric, the closest spacing and the upper limits") << metric;
        metric.spacing = "30480";
        QTest::newRow("metric, the widest spacing") << metric;
    }
    void acceptsTheLimits()
    {
        QFETCH(CostBoxes, input);
        const CostResult r = drainageCost(input);
        // No hand values here: it is enough that the extremes, such as 100 % over 100 years, give
        // a positive, finite cost and no refusal.
        QVERIFY(r.cost > 0 && std::isfinite(r.cost));
    }
};

// As the class is defined in this .cpp file, its meta-object code comes from the .moc include that
// follows.
QTEST_APPLESS_MAIN(TestDrainageCost)
#include "test_drainage_cost.moc"
