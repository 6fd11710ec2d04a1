// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The price file read and written, its refusals by line, and the bill written as CSV.
#include "drainage/price_file.h"

#include <QtTest>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace quarnel;

namespace {

using Item = BillItem;

// Turns the reader's exception into a value that a test can compare. An empty list means the text
// was read without a refusal. Only PriceFileError is caught, so an exception of another type would
// reach QtTest and fail the test. The list is returned by value, so it outlives the exception it
// came from.
std::vector<PriceFileProblem> problemsOf(std::string_view text, UnitSystem units = UnitSystem::Us)
{
    try {
        readPriceFile(text, units);
    } catch (const PriceFileError& e) {
        return e.problems();
    }
    return {};
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the rows for
// the slot of the same name without the suffix. The class has no fields, so no test depends on
// what another one left behind.
class TestPriceFile : public QObject {
    Q_OBJECT

  private slots:
    // A byte order mark, CR LF and LF, a blank line, blanks around cells, quoted cells, a plus
    // sign and an exponent.
    void readsAUsFile()
    {
        // A hex escape takes in all the hex digits that follow it; the "k" is not one, so the
        // third byte of the mark ends there. A heading starting with a letter from a to f would
        // need the literal split at that point.
        const PriceTable prices = readPriceFile("\xEF\xBB\xBFkind,size,price\r\n"
                                                "lateral,4,0.90\r\n"
                                                "\r\n"
                                                " main , 12 , 7.25 \r\n"
                                                "\"tee\",\"8\",\"12.5\"\r\n"
                                                "end-cap,4,+1.5e0\n"
                                                "reducer,10,0\n");
        // A price of 0 is a price: the reducer must stay in the table with 0 and not be dropped
        // like an item without a price.
        const PriceTable expected{{{Item::LateralPipe, 4}, 0.90},
                                  {{Item::MainPipe, 12}, 7.25},
                                  {{Item::Tee, 8}, 12.5},
                                  {{Item::EndCap, 4}, 1.5},
                                  {{Item::Reducer, 10}, 0}};
        QVERIFY(prices == expected);
    }

    // Sizes in mm (whole or exact), pipe prices per m: 3 per m is 3·0.3048 = 0.9144 per ft;
    // a tee's price is each in both units.
    void readsAMetricFile()
    {
        // 4 in is 101.6 mm, which rounds to 102, and 8 in is 203.2 mm, which rounds to 203. Both
        // spellings of 4 in must end at the same key size 4; they stand on different kinds here,
        // so they do not count as a repeated item.
        const PriceTable prices = readPriceFile(
            "kind,size,price\nlateral,102,3\nmain,101.6,10\ntee,203,12.5\n", UnitSystem::Metric);
        QCOMPARE(prices.size(), std::size_t(3));
        // QCOMPARE on doubles allows a tiny relative difference, so this checks the conversion to
        // a price per ft but not its last bit.
        QCOMPARE(prices.at({Item::LateralPipe, 4}), 3 * 0.3048);
        QCOMPARE(prices.at({Item::MainPipe, 4}), 10 * 0.3048);
        QCOMPARE(prices.at({Item::Tee, 8}), 12.5);
    }

    // Every bad row is listed by its line; the good ones do not make the file good.
    void refusesBadRowsByLine()
    {
        const std::vector<PriceFileProblem> problems = problemsOf("kind,size,price\n"
                                                                  "lateral,4,-1\n"
                                                                  "pipe,4,1\n"
                                                                  "main,7,2\n"
                                                                  "main,8,3.5\n"
                                                                  "main,8,4\n"
                                                                  "tee,4,\n"
                                                                  "tee,5,abc\n"
                                                                  "tee,6\n"
                                                                  "end-cap,4,$1\n"
                                                                  "main,4,1e400\n"
                                                                  "outlet,4,inf\n"
                                                                  "main,5,2000000\n"
                                                                  "main,4 in,2\n"
                                                                  "reducer,8,\"1,000\"\n"
                                                                  "lateral,5,1.5\n");
        const std::vector<std::pair<int, std::string>> expected{
            {2, "the price -1 per ft is below 0: enter 0 or more"},
            {3, "the kind \"pipe\" is not one of lateral, main, outlet, tee, reducer or end-cap"},
            {4, "the size \"7\" is not a standard size: choose 3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30, 36 in"},
            {6, "main 8 in is priced on line 5 already"},
            {7, "the price is missing: leave out the row of an item without a price"},
            {8, "the price \"abc\" is not a number"},
            {9, "the row has 2 fields, not the 3 of the heading kind,size,price"},
            {10, "the price \"$1\" is not a number"},
            {11, "the price \"1e400\" is not a number"},
            {12, "the price \"inf\" is not a number"},
            {13, "the price 2000000 per ft is more than any drain costs: enter at most 1000000 per ft"},
            {14, "the size \"4 in\" is not a number"},
            {15, "the price \"1,000\" is not a number"},
        };
        // Must come before the loop: a failed QCOMPARE leaves the test, so problems[i] is not read
        // past the end of a shorter list.
        QCOMPARE(problems.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(problems[i].line, expected[i].first);
            // The expected texts are only beginnings: a message may go on after them. The whole
            // message is printed on a mismatch.
            QVERIFY2(problems[i].message.starts_with(expected[i].second), problems[i].message.c_str());
        }
        // The same kind of refusal caught as a CalculationError: a caller that knows only that
        // type still gets the line number and the cause through what().
        try {
            readPriceFile("kind,size,price\nlateral,4,-1\n");
            QFAIL("no refusal");
        } catch (const CalculationError& e) {
            QCOMPARE(
                std::string(e.what()),
                std::string("The price file cannot be read:\nLine 2: the price -1 per ft is below 0: enter 0 "
                            "or more."));
        }
    }

    // Each row must give exactly one problem, so a fault of the whole file must not bring a string
    // of follow-up problems with it. The message column holds the beginning of the expected text.
    void refusesTheFileAsAWhole_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << false << 1
                               << "the file has no heading line kind,size,price";
        QTest::newRow("blank lines only")
            << QByteArray("\n\n") << false << 1 << "the file has no heading line";
        QTest::newRow("another heading") << QByteArray("\nkind,size,cost\nlateral,4,1\n") << false << 2
                                         << "the first line must be the heading kind,size,price";
        // The open quote takes in the rest of the text, line end included; the line reported is
        // the one where the quote opens.
        QTest::newRow("a quote never closed") << QByteArray("kind,size,price\nlateral,\"4,1\n") << false << 2
                                              << "a quoted field is never closed";
        // The byte FF cannot occur in UTF-8. The row gives this one problem and not a second one
        // about its unknown kind.
        QTest::newRow("not UTF-8") << QByteArray("kind,size,price\nlat\xFF,4,1\n") << false << 2
                                   << "the text is not UTF-8";
        // 100 mm is near 4 in but is neither the whole 102 nor the exact 101.6, and a near size is
        // not rounded to a standard one. The sizes offered are the inch sizes in whole mm: 36 in
        // is 914.4, shown as 914.
        QTest::newRow("a metric size that is not standard")
            << QByteArray("kind,size,price\nmain,100,1\n") << true << 2
            << "the size \"100\" is not a standard size: choose 76, 102, 127, 152, 203, 254, 305, 381, 457, "
               "610, "
               "762, 914 mm";
        // 4000000 per m is 1219200 per ft, so the price is over 1000000 in either unit. The
        // message must give the price as typed, with the unit of the file.
        QTest::newRow("a metric price over the cap")
            << QByteArray("kind,size,price\nmain,102,4000000\n") << true << 2
            << "the price 4000000 per m is more than any drain costs: enter at most 1000000 per m";
        QTest::newRow("a metric price below 0") << QByteArray("kind,size,price\nmain,102,-0.5\n") << true << 2
                                                << "the price -0.5 per m is below 0";
    }
    void refusesTheFileAsAWhole()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, metric);
        QFETCH(int, line);
        QFETCH(QString, message);
        // problemsOf takes a view, and the temporary string behind it lives until the call has
        // returned. The conversion goes by bytes, so the FF of the row that is not UTF-8 reaches
        // the reader unchanged.
        const std::vector<PriceFileProblem> problems =
            problemsOf(text.toStdString(), metric ? UnitSystem::Metric : UnitSystem::Us);
        QCOMPARE(problems.size(), std::size_t(1));
        QCOMPARE(problems[0].line, line);
        QVERIFY2(QString::fromStdString(problems[0].message).startsWith(message),
                 problems[0].message.c_str());
    }

    // Rows in the order of the kinds and sizes, CR LF; a US price to the bit (0.1 + 0.2 needs
    // 17 digits), a metric pipe price per m to 15 digits (0.9144 per ft is 3 per m).
    void writesAndReadsBack()
    {
        // Listed out of order on purpose: the rows of the text must follow the kinds and sizes,
        // not the order in which the prices were given.
        const PriceTable prices{{{Item::EndCap, 4}, 1.5},
                                {{Item::Tee, 8}, 12.5},
                                {{Item::LateralPipe, 4}, 0.1 + 0.2},
                                {{Item::MainPipe, 12}, 7.25},
                                {{Item::Reducer, 10}, 0}};
        const std::string us = priceFileText(prices);
        QCOMPARE(us, std::string("kind,size,price\r\n"
                                 "lateral,4,0.30000000000000004\r\n"
                                 "main,12,7.25\r\n"
                                 "tee,8,12.5\r\n"
                                 "reducer,10,0\r\n"
                                 "end-cap,4,1.5\r\n"));
        QVERIFY(readPriceFile(us) == prices);

        // The table holds prices per ft, so the writer has to divide the pipe price by 0.3048 to
        // show 3, and leave the tee at 12.5.
        const PriceTable metricPrices{{{Item::LateralPipe, 4}, 3 * 0.3048}, {{Item::Tee, 8}, 12.5}};
        const std::string metric = priceFileText(metricPrices, UnitSystem::Metric);
        QCOMPARE(metric, std::string("kind,size,price\r\nlateral,102,3\r\ntee,203,12.5\r\n"));
        // This equality has no tolerance: the 3 read back must give the very product 3 * 0.3048,
        // and 102 must become size 4 again.
        QVERIFY(readPriceFile(metric, UnitSystem::Metric) == metricPrices);

        // The writer refuses a price below 0 just as the reader does, so it cannot write a file
        // that would be refused when read back.
        QVERIFY_THROWS_EXCEPTION(CalculationError, priceFileText({{{Item::Tee, 8}, -1}}));
    }

    // Two rows 154 ft wide at 77 ft, laterals 500 ft: 1,000 ft of 4 in laterals, a 4 in main from
    // 38.5 ft to 154 ft (115.5 ft), 20 ft of outlet, 2 tees and 3 end caps. Priced 0.90, 1.10 and
    // 6: 900 + 127.05 + 12 = 1,039.05, the outlet and the caps without a price. In metric,
    // 1,000 ft is 304.8 m and 0.90 per ft 0.9/0.3048 = 2.95275590551181 per m.
    void writesTheBill()
    {
        FieldLayoutInputs in;
        in.width = 154;
        in.length = 500;
        in.spacing = 77;
        in.lateralGrade = 0.1;
        in.mainGrade = 0.1;
        in.dCoeff = 0.375;
        const BillOfMaterials bill = billOfMaterials(layOutField(in));
        // The outlet and the end caps get no price here, so that the bill has items whose price
        // and cost cells stay empty and a total marked incomplete.
        const PricedBill priced = priceBill(
            bill, {{{Item::LateralPipe, 4}, 0.90}, {{Item::MainPipe, 4}, 1.10}, {{Item::Tee, 4}, 6}});
        // Only the tee fills the branch column. The total row keeps all seven columns, with five
        // empty cells before the cost. Prices are written without padding, costs with two
        // decimals.
        QCOMPARE(billFileText(priced), std::string("kind,size,branch,quantity,unit,price,cost\r\n"
                                                   "lateral,4,,1000,ft,0.9,900.00\r\n"
                                                   "main,4,,115.5,ft,1.1,127.05\r\n"
                                                   "outlet,4,,20,ft,,\r\n"
                                                   "tee,4,4,2,each,6,12.00\r\n"
                                                   "end-cap,4,,3,each,,\r\n"
                                                   "total (incomplete),,,,,,1039.05\r\n"));
        // Quantities are multiplied by 0.3048 and pipe prices divided by it, so the costs stay as
        // they were: 35.2044 m at 3.60892388451444 is again 127.05. The tee's count and price do
        // not change.
        QCOMPARE(billFileText(priced, UnitSystem::Metric),
                 std::string("kind,size,branch,quantity,unit,price,cost\r\n"
                             "lateral,102,,304.8,m,2.95275590551181,900.00\r\n"
                             "main,102,,35.2044,m,3.60892388451444,127.05\r\n"
                             "outlet,102,,6.096,m,,\r\n"
                             "tee,102,102,2,each,6,12.00\r\n"
                             "end-cap,102,,3,each,,\r\n"
                             "total (incomplete),,,,,,1039.05\r\n"));
    }
};

// Makes a main() without an application object, which is enough as no test here needs an event
// loop. The moc include has to follow the class, since Q_OBJECT stands in a .cpp file.
QTEST_APPLESS_MAIN(TestPriceFile)
#include "test_price_file.moc"
