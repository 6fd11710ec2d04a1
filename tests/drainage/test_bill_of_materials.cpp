// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bill of materials, its prices and its cost, on the worked example: 1,320 × 1,320 ft at
// 77 ft, 3/8 in/day, corrugated plastic on 0.1 %, whose 17 laterals of 4 in feed a main of
// 4 in (reach 1), 5 in (2), 6 in (3-4), 8 in (5-9), 10 in (10-14) and 12 in (15-17).
#include "common/calculation_error.h"
#include "drainage/bill_of_materials.h"

#include <QtTest>

#include <cmath>

using namespace quarnel;

namespace {

// Checks the chain from a field layout to its bill of materials, the priced bill and the cost of
// the field against values worked by hand. quarterSection() runs the real layout calculation, so a
// change in pipe sizing shows up here too; its result goes through billOfMaterials(), priceBill()
// and layoutCost(), in that order. The shared price table has no entry for the 12 in main, so a
// bill is incomplete until a test adds that price. The refusal tests feed in one bad entry per row
// and compare the start of the error message.
bool near(double value, double hand, double tolerance = 1e-12)
{
    // The tolerance scales with the hand value: 1e-12 of 24,528.90 allows about 2.5e-8. A hand
    // value of 0 would accept only an exact 0, and a NaN result fails.
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

// Only the pattern and the smallest size vary between tests; the quantities expected below depend
// on the other inputs staying as they are.
FieldLayout quarterSection(LayoutPattern pattern = LayoutPattern::Edge, double smallestSize = 4)
{
    FieldLayoutInputs in;
    in.width = 1320;
    in.length = 1320;
    in.pattern = pattern;
    in.lateralGrade = 0.1;
    in.mainGrade = 0.1;
    in.spacing = 77;
    in.dCoeff = 0.375;
    in.smallestSize = smallestSize;
    return layOutField(in);
}

using Item = BillItem;

// Every price of the worked example but the 12 in main's.
PriceTable pricesWithoutTwelveInchMain()
{
    // A key pairs an item with one size: for a tee the main's size, not the branch's, and for a
    // reducer the larger end, so {Reducer, 5} prices the 5 to 4 in reducer. Laterals and end caps
    // have a price at 4 in only, so a layout with 3 in laterals would leave more lines unpriced.
    return {{{Item::LateralPipe, 4}, 0.90},
            {{Item::MainPipe, 4}, 1.10},
            {{Item::MainPipe, 5}, 1.60},
            {{Item::MainPipe, 6}, 2.25},
            {{Item::MainPipe, 8}, 3.50},
            {{Item::MainPipe, 10}, 5.00},
            {{Item::OutletPipe, 12}, 9.00},
            {{Item::Tee, 4}, 6},
            {{Item::Tee, 5}, 7},
            {{Item::Tee, 6}, 8},
            {{Item::Tee, 8}, 12},
            {{Item::Tee, 10}, 18},
            {{Item::Tee, 12}, 25},
            {{Item::Reducer, 5}, 4},
            {{Item::Reducer, 6}, 5},
            {{Item::Reducer, 8}, 8},
            {{Item::Reducer, 10}, 12},
            {{Item::Reducer, 12}, 16},
            {{Item::EndCap, 4}, 1.5}};
}

} // namespace

// Qt Test runs each private slot as a test, but a slot ending in _data only fills the table for
// the slot of the same name, which then runs once per row.
class TestBillOfMaterials : public QObject {
    Q_OBJECT

  private slots:
    // A tee at each of the 17 laterals by the main's size below it (1, 1, 2, 5, 5 and 3 of 4 to
    // 12 in), a reducer at each of the 5 changes of size, an end cap on each lateral and one on
    // the main's 4 in upper end, 20 ft of 12 in outlet pipe.
    void workedExampleAlongTheEdge()
    {
        const BillOfMaterials bill = billOfMaterials(quarterSection());
        // Each line holds the item, its size, a second size and the quantity, in feet for pipe and
        // in pieces for fittings. The second size is a tee's branch or a reducer's smaller end,
        // and 0 where there is none. The order counts, because the vectors are compared element by
        // element and other tests pick lines by index.
        const std::vector<BillLine> lines{{Item::LateralPipe, 4, 0, 22440},
                                          {Item::MainPipe, 4, 0, 77},
                                          {Item::MainPipe, 5, 0, 77},
                                          {Item::MainPipe, 6, 0, 154},
                                          {Item::MainPipe, 8, 0, 385},
                                          {Item::MainPipe, 10, 0, 385},
                                          {Item::MainPipe, 12, 0, 203.5},
                                          {Item::OutletPipe, 12, 0, 20},
                                          {Item::Tee, 4, 4, 1},
                                          {Item::Tee, 5, 4, 1},
                                          {Item::Tee, 6, 4, 2},
                                          {Item::Tee, 8, 4, 5},
                                          {Item::Tee, 10, 4, 5},
                                          {Item::Tee, 12, 4, 3},
                                          {Item::Reducer, 5, 4, 1},
                                          {Item::Reducer, 6, 5, 1},
                                          {Item::Reducer, 8, 6, 1},
                                          {Item::Reducer, 10, 8, 1},
                                          {Item::Reducer, 12, 10, 1},
                                          {Item::EndCap, 4, 0, 18}};
        QCOMPARE(bill.lines, lines);
        QCOMPARE(bill.lateralFeet, 22440.0);
        // The 17 laterals have 16 spacings of 77 ft between them, 1,232 ft, and 49.5 ft follow the
        // last one. The main is 38.5 ft shorter than the field, half a spacing, as it starts at
        // the uppermost lateral.
        QCOMPARE(bill.mainFeet, 1281.5);
        QCOMPARE(bill.outletFeet, 20.0);
        QCOMPARE(bill.tees, 17);
        QCOMPARE(bill.reducers, 5);
        QCOMPARE(bill.endCaps, 18);
    }

    // Two tees at each row, 34 in all, and 35 end caps; with 3 in laterals the caps split into
    // 34 of 3 in and the main's one of 4 in, and the tees have a 3 in branch. No outlet pipe
    // when its length is 0.
    void workedExampleThroughTheMiddle()
    {
        // Each of the 17 rows becomes two laterals of half the length, so the total stays 34 · 660
        // = 22,440 ft while the tees double.
        BillOfMaterials bill = billOfMaterials(quarterSection(LayoutPattern::Middle), {40, UnitSystem::Us});
        QCOMPARE(bill.tees, 34);
        QCOMPARE(bill.endCaps, 35);
        QCOMPARE(bill.lines.front(), (BillLine{Item::LateralPipe, 4, 0, 22440}));
        QCOMPARE(bill.lines[7], (BillLine{Item::OutletPipe, 12, 0, 40}));
        QCOMPARE(bill.lines[8], (BillLine{Item::Tee, 4, 4, 2}));
        QCOMPARE(bill.lines[11], (BillLine{Item::Tee, 8, 4, 10}));
        QCOMPARE(bill.lines.back(), (BillLine{Item::EndCap, 4, 0, 35}));

        // A length of 0 drops the outlet line instead of listing 0 ft, so the lines after it move
        // up by one: the 4 in tee goes from index 8 to index 7.
        bill = billOfMaterials(quarterSection(LayoutPattern::Middle, 3), {0, UnitSystem::Us});
        QCOMPARE(bill.outletFeet, 0.0);
        QCOMPARE(bill.lines[0], (BillLine{Item::LateralPipe, 3, 0, 22440}));
        QCOMPARE(bill.lines[7], (BillLine{Item::Tee, 4, 3, 2}));
        QCOMPARE(bill.lines[bill.lines.size() - 2], (BillLine{Item::EndCap, 3, 0, 34}));
        QCOMPARE(bill.lines.back(), (BillLine{Item::EndCap, 4, 0, 1}));
    }

    // Without the 12 in main's price: laterals 22,440·0.90 = 20,196; main 77·1.10 + 77·1.60 +
    // 154·2.25 + 385·3.50 + 385·5.00 = 84.70 + 123.20 + 346.50 + 1,347.50 + 1,925 = 3,826.90;
    // outlet 20·9 = 180; tees 6 + 7 + 2·8 + 5·12 + 5·18 + 3·25 = 254; reducers 4 + 5 + 8 + 12 +
    // 16 = 45; caps 18·1.5 = 27: 24,528.90, incomplete. With 7.25 a foot for the 203.5 ft of
    // 12 in (1,475.375): 26,004.275, complete.
    void aBillWithAMissingPrice()
    {
        const BillOfMaterials bill = billOfMaterials(quarterSection());
        PriceTable prices = pricesWithoutTwelveInchMain();
        PricedBill priced = priceBill(bill, prices);
        QCOMPARE(priced.lines.size(), bill.lines.size());
        QVERIFY(!priced.complete);
        QCOMPARE(priced.unpriced, 1);
        QVERIFY(near(priced.total, 24528.90));
        // This refers into priced.lines, so it is valid only until priced is assigned again below.
        const PricedLine& twelve = priced.lines[6];
        QCOMPARE(twelve.line, (BillLine{Item::MainPipe, 12, 0, 203.5}));
        // Both are empty rather than 0, which would read as a free item.
        QVERIFY(!twelve.price && !twelve.cost);
        QCOMPARE(*priced.lines[0].cost, 22440 * 0.90);
        QCOMPARE(*priced.lines.back().price, 1.5);
        QCOMPARE(*priced.lines.back().cost, 27.0);

        // The key is not in the table yet, so operator[] inserts it; the same bill is then priced
        // afresh.
        prices[{Item::MainPipe, 12}] = 7.25;
        priced = priceBill(bill, prices);
        QVERIFY(priced.complete);
        QCOMPARE(priced.unpriced, 0);
        QVERIFY(near(priced.total, 26004.275));
    }

    // Over the field's 40 acres: 24,528.90 / 40 = 613.2225 per acre. 1.05^20 = 2.6532977:
    // CRF = 0.05·2.6532977/1.6532977 = 0.0802426, 49.2066 per acre a year; 613.2225/60 = 10.2204
    // years. Other costs of 25 an acre add 1,000: 25,528.90, 638.2225 per acre.
    void costOfTheField()
    {
        const FieldLayout layout = quarterSection();
        const PricedBill priced = priceBill(billOfMaterials(layout), pricesWithoutTwelveInchMain());
        CostTerms terms;
        terms.interest = 5;
        terms.years = 20;
        terms.returnPerAcre = 60;
        LayoutCost cost = layoutCost(priced, layout.fieldArea, terms);
        // The missing price carries through: the cost is still worked out from the priced lines,
        // but flagged as incomplete.
        QVERIFY(!cost.complete);
        QCOMPARE(cost.fieldArea, 40.0);
        QVERIFY(near(cost.total, 24528.90));
        QVERIFY(near(cost.costPerAcre, 613.2225));
        // The factor is written here to nine significant digits, so neither it nor the annual cost
        // built on it can be held to the default 1e-12.
        QVERIFY(near(*cost.crf, 0.0802425872, 1e-9));
        QVERIFY(near(*cost.annualCostPerAcre, 613.2225 * 0.0802425872, 1e-9));
        QVERIFY(near(*cost.simplePayback, 10.220375));

        terms.otherCostPerAcre = 25;
        // Interest and life are cleared as a pair, since either one alone is refused. Without them
        // there is no recovery factor and so no annual cost.
        terms.interest.reset();
        terms.years.reset();
        cost = layoutCost(priced, layout.fieldArea, terms);
        QVERIFY(near(cost.total, 25528.90));
        QVERIFY(near(cost.costPerAcre, 638.2225));
        QVERIFY(!cost.crf && !cost.annualCostPerAcre);
    }

    void priceRefusals_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QString>("message");
        QTest::newRow("a price below 0")
            << int(Item::MainPipe) << 8.0 << -1.0 << false
            << "The price of main pipe 8 in is -1 per ft: it cannot be negative.";
        QTest::newRow("a fitting's price below 0") << int(Item::Tee) << 4.0 << -0.5 << false
                                                   << "The price of tee or wye 4 in is -0.5 each: it cannot";
        // Prices are held per foot even for metric messages: -0.3048 per ft / 0.3048 = -1 per m.
        QTest::newRow("a metric price below 0")
            << int(Item::LateralPipe) << 4.0 << -0.3048 << true
            << "The price of perforated lateral pipe 4 in (102 mm) is -1 per m: it cannot be negative.";
        QTest::newRow("a price above the cap")
            << int(Item::EndCap) << 4.0 << 2e6 << false
            << "The price of end cap 4 in is 2000000 each: more than any drain";
        // 400,000 per ft is 1,312,336 per m.
        QTest::newRow("a metric price above the cap")
            << int(Item::MainPipe) << 36.0 << 400000.0 << true
            << "The price of main pipe 36 in (914 mm) is 1312335.95800525 per m: more than any drain costs. "
               "Enter "
               "at most 1000000 per m.";
        // Neither 7 in main pipe nor the 36 in of the row above occurs in the bill, yet both are
        // refused: entries the bill does not use are checked too.
        QTest::newRow("a size that is not standard") << int(Item::MainPipe) << 7.0 << 1.0 << false
                                                     << "The price of main pipe of 7 in is for a size that";
    }
    void priceRefusals()
    {
        QFETCH(int, item);
        QFETCH(double, size);
        QFETCH(double, price);
        QFETCH(bool, metric);
        QFETCH(QString, message);
        PriceTable prices = pricesWithoutTwelveInchMain();
        prices[{BillItem(item), size}] = price;
        try {
            priceBill(billOfMaterials(quarterSection()), prices,
                      metric ? UnitSystem::Metric : UnitSystem::Us);
            // QFAIL records the failure and returns; it is no CalculationError, so the catch below
            // cannot hide it.
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
    }

    // The row number selects the case in costRefusals(), so the two must be changed together.
    void costRefusals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("outlet length below 0")
            << 0 << "\"Outlet pipe length (ft)\" is -1: it cannot be negative.";
        QTest::newRow("outlet length over 100,000 ft")
            << 1 << "\"Outlet pipe length (ft)\" is 100001: enter a length of at most 100000 ft.";
        QTest::newRow("metric outlet length below 0")
            << 2 << "\"Outlet pipe length (m)\" is -3.048: it cannot";
        QTest::newRow("other costs below 0")
            << 3 << "\"Other costs (per acre)\" is -25: it cannot be negative.";
        QTest::newRow("interest without a life")
            << 4 << "\"Interest rate (%)\" is 5: given without the life in years.";
        QTest::newRow("life without interest")
            << 5 << "\"Life (years)\" is 20: given without the interest rate.";
        QTest::newRow("interest below 0") << 6 << "\"Interest rate (%)\" is -1: it cannot be negative.";
        QTest::newRow("life under a year") << 7 << "\"Life (years)\" is 0.5: enter a life of 1 year or more.";
        QTest::newRow("return of 0")
            << 8 << "\"Return (per acre a year)\" is 0: the payback needs a return above 0.";
        QTest::newRow("metric return below 0")
            << 9 << "\"Return (per ha a year)\" is -100: the payback needs a return above 0.";
        QTest::newRow("no field area") << 10 << "The field's area is 0 acres";
    }
    void costRefusals()
    {
        QFETCH(int, row);
        QFETCH(QString, message);
        const FieldLayout layout = quarterSection();
        BillOptions options;
        CostTerms terms;
        double area = layout.fieldArea;
        switch (row) {
        case 0:
            options.outletLength = -1;
            break;
        case 1:
            options.outletLength = 100001;
            break;
        case 2:
            // The length is held in feet whatever the units: -10 ft · 0.3048 = -3.048 m in the
            // message.
            options = {-10, UnitSystem::Metric};
            break;
        case 3:
            terms.otherCostPerAcre = -25;
            break;
        case 4:
            terms.interest = 5;
            break;
        case 5:
            terms.years = 20;
            break;
        case 6:
            // The life is set as well, so that the refusal is for the negative rate and not for a
            // missing partner.
            terms.interest = -1;
            terms.years = 20;
            break;
        case 7:
            terms.interest = 5;
            terms.years = 0.5;
            break;
        case 8:
            terms.returnPerAcre = 0;
            break;
        case 9:
            // 100 per ha is 40.468564224 per acre.
            terms.returnPerAcre = -40.468564224;
            terms.units = UnitSystem::Metric;
            break;
        case 10:
            area = 0;
            break;
        }
        try {
            // The missing 12 in price does not disturb these rows, as an incomplete bill is still
            // costed. One try block spans the whole chain because the outlet options go to
            // billOfMaterials() and the terms to layoutCost().
            const PricedBill priced =
                priceBill(billOfMaterials(layout, options), pricesWithoutTwelveInchMain());
            layoutCost(priced, area, terms);
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
    }

    void itemWords()
    {
        // Each item's word must parse back to that same item, which would also fail if two items
        // shared a word.
        for (BillItem item : BillItems)
            QCOMPARE(parseBillItem(billItemWord(item)), std::optional<BillItem>(item));
        QCOMPARE(parseBillItem("Tee"), std::nullopt);
        QCOMPARE(parseBillItem("endcap"), std::nullopt);
        // This split also decides whether a price is worded per ft or each in the refusals above.
        QVERIFY(pricedPerLength(Item::OutletPipe));
        QVERIFY(!pricedPerLength(Item::Reducer));
    }
};

// Builds a main() without an application object. The .moc include after it supplies the
// meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_APPLESS_MAIN(TestBillOfMaterials)
#include "test_bill_of_materials.moc"
