// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GetGrid and the chart's data: the grid texts read back into ResultTable, the spacings
// shown in whole feet, and the curves taken block by block.
#include "common/calculation_error.h"
#include "results/curve_data.h"
#include "results/result_table.h"
#include "support/cases.h"

using namespace quarnel;

namespace {

// Cells are appended row after row in one flat list, so the first row given becomes row 0, the
// headings, and the data rows start at 1.
GridTexts gridOf(std::initializer_list<std::array<const char*, 3>> rows)
{
    GridTexts grid;
    grid.columns = 3;
    for (const auto& row : rows)
        for (const char* cell : row)
            grid.cells.emplace_back(cell);
    return grid;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Returns the text of a CalculationError, or an empty string when the action completes, so an
// empty result means that nothing was refused. An exception of another type passes through and
// fails the test.
QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CalculationError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

} // namespace

class TestResultTable : public QObject {
    Q_OBJECT

  private slots:
    // Each row is one run of the test of the same name without _data. A fraction goes up to the
    // next foot and not to the nearest, so 86.2 gives 87; a whole number stays, and an empty cell
    // counts as 0.
    void spacingsShowInWholeFeet_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::newRow("86.758 rounds up") << " 86.758"
                                          << "87";
        QTest::newRow("86.2 rounds up") << " 86.2"
                                        << "87";
        QTest::newRow("86.5 rounds up") << " 86.5"
                                        << "87";
        QTest::newRow("46 stays") << " 46"
                                  << "46";
        QTest::newRow("47 stays") << " 47"
                                  << "47";
        QTest::newRow("a small fraction") << " .0001"
                                          << "1";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("exponent form") << " 1.2345E+04"
                                       << "12345";
        QTest::newRow("largest whole number") << " 32767"
                                              << "32767";
        // Rounding up lands exactly on 32767, the largest signed 16-bit number.
        QTest::newRow("largest fraction") << " 32766.01"
                                          << "32767";
    }
    void spacingsShowInWholeFeet()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QCOMPARE(text(wholeFeetText(cell.toStdString())), shown);
    }

    void spacingBeyond16BitsCannotBeShown_data()
    {
        QTest::addColumn<QString>("cell");
        // The limit holds for the rounded value: 32767.01 would go up to 32768, one more than 16
        // bits hold.
        QTest::newRow("a fraction above 32767") << " 32767.01";
        QTest::newRow("32768") << " 32768";
        QTest::newRow("exponent form") << " 1.5E+07";
    }
    void spacingBeyond16BitsCannotBeShown()
    {
        QFETCH(QString, cell);
        QVERIFY(!messageOf([&] { wholeFeetText(cell.toStdString()); }).isEmpty());
    }

    // GetGrid works both ways: it returns the numbers it read and overwrites the spacing cells of
    // the grid passed in, so the table and the grid are checked separately.
    void getGridReadsEveryRowAndRewritesTheSpacings()
    {
        GridTexts grid = gridOf({{"D. Coeff.(in)", "Depth(ft)", "Spacing(ft)"},
                                 {" .375", " 4", " 86.758"},
                                 {"", "", ""},
                                 {"-1.5", " 4.25", " 47"}});
        const ResultTable table = GetGrid(grid);
        // Four grid rows less the heading leave 3. The table counts its columns from 1 and the
        // grid from 0, so table(1, 3) and grid.at(1, 2) are the same cell.
        QCOMPARE(table.lastRow(), 3);
        QCOMPARE_EXACT(table(1, 1), 0.375f);
        QCOMPARE_EXACT(table(1, 2), 4.0f);
        // The table keeps the spacing from before the rewrite.
        QCOMPARE_EXACT(table(1, 3), 86.758f);
        // Empty cells are read as 0 and don't end the reading: row 3 after them is still filled.
        for (int j = 1; j <= 3; ++j)
            QCOMPARE_EXACT(table(2, j), 0.0f);
        QCOMPARE_EXACT(table(3, 1), -1.5f);
        QCOMPARE_EXACT(table(3, 3), 47.0f);
        // Row 0 and column 0 of the table stay 0; the heading texts are not turned into numbers.
        for (int i = 0; i <= 3; ++i)
            QCOMPARE_EXACT(table(i, 0), 0.0f);
        for (int j = 0; j <= 3; ++j)
            QCOMPARE_EXACT(table(0, j), 0.0f);

        QCOMPARE(text(grid.at(1, 2)), QString("87"));
        QCOMPARE(text(grid.at(2, 2)), QString("0"));
        QCOMPARE(text(grid.at(3, 2)), QString("47"));
        // The headings and the first two columns stay as written.
        QCOMPARE(text(grid.at(0, 2)), QString("Spacing(ft)"));
        QCOMPARE(text(grid.at(1, 0)), QString(" .375"));
        QCOMPARE(text(grid.at(2, 1)), QString(""));
    }

    // The row in the message is counted without the heading, and its depth is given too. Row 1
    // passes with 40 ft, so the message must come from the second data row, whose 40000 ft is
    // beyond 32767.
    void getGridNamesTheRowOfASpacingTooLarge()
    {
        GridTexts grid = gridOf(
            {{"Time(day)", "Depth(ft)", "Spacing(ft)"}, {" 1", " 2.25", " 40"}, {" 1", " 2.5", " 40000"}});
        const QString message = messageOf([&] { GetGrid(grid); });
        QVERIFY2(message.contains("row 2"), qPrintable(message));
        QVERIFY2(message.contains("2.5 ft"), qPrintable(message));
        QVERIFY2(message.contains("40000 ft"), qPrintable(message));
    }

    // Curve k takes its x from the first block and its y from block k; its label is the
    // series value of its block's last row.
    void curvesPairTheFirstBlocksDepthsWithEachBlocksSpacings()
    {
        ResultTable table(6);
        // Row 0 is a filler that lets i match the table's row number. The second block has depth 9
        // throughout, so taking x from block k instead of the first block would show. The first
        // block's series value changes to .25 only in its last row, which pins where the label
        // comes from.
        const float rows[7][3] = {{0, 0, 0},     {0.2f, 1, 10}, {0.2f, 2, 20}, {0.25f, 3, 30},
                                  {0.5f, 9, 40}, {0.5f, 9, 50}, {0.75f, 9, 60}};
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 3; ++j)
                table(i, j) = rows[i][j - 1];
        // The 3 is the number of depths in a block and the 2 the number of blocks; together they
        // account for the six rows.
        const CurveData curves = curveData(table, 3, 2);
        QCOMPARE(curves.curves(), 2);
        QCOMPARE(curves.points, 3);
        QCOMPARE(text(curves.labels[0]), QString(" .25"));
        QCOMPARE(text(curves.labels[1]), QString(" .75"));
        const float depths[] = {1, 2, 3};
        const float spacings[2][3] = {{10, 20, 30}, {40, 50, 60}};
        for (int k = 0; k < 2; ++k)
            for (int e = 0; e < 3; ++e) {
                QCOMPARE_EXACT(curves.x(k, e), depths[e]);
                QCOMPARE_EXACT(curves.y(k, e), spacings[k][e]);
            }
    }

    void curvesNeedCountsTheTableHolds_data()
    {
        QTest::addColumn<int>("numX");
        QTest::addColumn<int>("numY");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no depth") << 0 << 2 << "no drain depth";
        QTest::newRow("no series value") << 3 << 0 << "no series value";
        // -3 is refused with the same message as a count of 0.
        QTest::newRow("negative count") << -3 << 2 << "no drain depth";
        // Twice 16384 is 32768, just beyond 16 bits. Six rows are too few for it as well, but the
        // message has to be the one about the curves.
        QTest::newRow("2 numY beyond 16 bits") << 1 << 16384 << "16,383 curves";
        // Three depths by three series values need 9 rows and the table has 6.
        QTest::newRow("more rows than the table") << 3 << 3 << "fewer rows";
    }
    void curvesNeedCountsTheTableHolds()
    {
        QFETCH(int, numX);
        QFETCH(int, numY);
        QFETCH(QString, cause);
        const ResultTable table(6);
        // The counts travel through the data table as int and are narrowed here; the values used
        // all fit 16 bits.
        const QString message = messageOf([&] { curveData(table, std::int16_t(numX), std::int16_t(numY)); });
        QVERIFY2(message.contains(cause), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestResultTable)
#include "test_result_table.moc"
