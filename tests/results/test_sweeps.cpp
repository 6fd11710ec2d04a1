// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The range sweeps as the engine runs them: the counts, one row per series value and
// depth in series-major order, the moved impermeable layer, the values of the last point,
// the results file, and a message for every limit.
#include "common/calculation_error.h"
#include "common/numbers.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "results/results_file.h"
#include "results/sweep_result.h"
#include "support/cases.h"

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace quarnel;

namespace {

// The start values of the steady range frame.
SteadyRangeBoxes steadyStart()
{
    // In order: depth to the impermeable layer, depth to the water table, conductivity, then the
    // range of drainage coefficients as from, to and step.
    return {"6", "1", "3", "0.25", "0.75", "0.125"};
}

// The start values of the transient range frame.
TransientRangeBoxes transientStart()
{
    // In order: depth to the impermeable layer, starting and ending depth of the water table,
    // conductivity, drainable porosity, then the range of times as from, to and step.
    return {"6", "1", "2", "3", "0.03", "1", "2", "0.25"};
}

// Turns a data row into boxes by position, in the order of steadyStart(). The list must hold at
// least six texts, since the indexing does not handle a shorter one.
SteadyRangeBoxes steadyBoxes(const QStringList& t)
{
    return {t[0].toStdString(), t[1].toStdString(), t[2].toStdString(),
            t[3].toStdString(), t[4].toStdString(), t[5].toStdString()};
}

// The same for the transient frame, in the order of transientStart(); here the list must hold at
// least eight texts.
TransientRangeBoxes transientBoxes(const QStringList& t)
{
    return {t[0].toStdString(), t[1].toStdString(), t[2].toStdString(), t[3].toStdString(),
            t[4].toStdString(), t[5].toStdString(), t[6].toStdString(), t[7].toStdString()};
}

std::string fileBytes(const std::string& name)
{
    // Opened in binary so that the golden file's line ends (\r\n) arrive unchanged on every
    // platform; the comparisons are byte by byte.
    std::ifstream in(testsupport::caseFilePath(name), std::ios::binary);
    // qFatal ends the whole test program, so a missing golden file cannot pass for an empty one.
    if (!in)
        qFatal("cannot open %s", name.c_str());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The spacing of the single steady design at one drain depth.
float steadySpacing(const std::string& drainDepth, const std::string& coefficient)
{
    // The layer, water table and conductivity are those of steadyStart(), so the result can be
    // compared only with sweeps that keep these values and whose layer stays at 6 ft. The 80 fills
    // the spacing box, while the spacing compared is the calculated one.
    return steadyCalculate(SteadyMode::Spacing, {drainDepth, "6", "1", "3", coefficient, "80"})
        .values.Spacing;
}

// The single transient design at one drain depth and time (start values otherwise).
TransientResult transientSpacing(WaterTableShape shape, const std::string& drainDepth,
                                 const std::string& time)
{
    // Layer, water table depths, conductivity and porosity repeat transientStart(), so an exact
    // comparison with a sweep holds only while the two stay in step.
    return transientCalculate(TransientMode::Spacing, shape,
                              {drainDepth, "6", "1", "2", "3", "0.03", time, "80"});
}

// QCOMPARE prints both QStrings when they differ, which makes a failing cell readable.
QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// A float as a box text that reads back to exactly its value.
std::string exactText(float value)
{
    char buffer[40];
    // Widening a float to double is exact, and 17 significant digits are enough to bring any
    // double back unchanged. The longest such text has 24 characters, so 40 leave room for the
    // terminating null.
    std::snprintf(buffer, sizeof buffer, "%.17g", double(value));
    return buffer;
}

} // namespace

// Qt Test runs each private slot as a test, and one with a _data partner once per row of it. The
// tests check a sweep in two ways: against counts and texts worked out by hand, and bit for bit
// against the single design calculated at the same depth and coefficient or time. Each test builds
// its own boxes, so none depends on the order they run in.
class TestSweeps : public QObject {
    Q_OBJECT

  private slots:
    void steadySweepWithTheStartValues()
    {
        const SweepResult r = steadySweep(steadyStart());
        // (0.75 - 0.25) / 0.125 + 1 = 5 coefficients. The depths run in quarter feet strictly
        // between the water table at 1 ft and the layer at 6 ft: 5 / 0.25 - 1 = 19. That makes 95
        // points, and the grid has one row more for its heading.
        QCOMPARE(r.numY, std::int16_t(5));
        QCOMPARE(r.numX, std::int16_t(19));
        QCOMPARE(r.grid.rows(), 96);
        QCOMPARE(r.points.size(), std::size_t(95));
        QCOMPARE(text(r.heading), QString("D. Coeff.(in)"));
        QCOMPARE(text(r.grid.at(0, 0)), QString("D. Coeff.(in)"));
        QCOMPARE(text(r.grid.at(0, 1)), QString("Depth(ft)"));
        QCOMPARE(text(r.grid.at(0, 2)), QString("Spacing(ft)"));
        // The layer already lies a whole number of quarter feet below the water table, so it is
        // not moved.
        QCOMPARE_EXACT(r.impDepth, 6.0f);

        // The grid's numbers have a space where a minus would stand and no zero before the point,
        // so the expected texts must be spelled the same way.
        const char* values[] = {" .25", " .375", " .5", " .625", " .75"};
        // Depths 1.25, 1.5, ..., 5.75: exact in binary.
        const char* depths[] = {" 1.25", " 1.5",  " 1.75", " 2",    " 2.25", " 2.5",  " 2.75",
                                " 3",    " 3.25", " 3.5",  " 3.75", " 4",    " 4.25", " 4.5",
                                " 4.75", " 5",    " 5.25", " 5.5",  " 5.75"};
        // Row 0 is the heading, so row - 1 counts the points. The quotient by 19 is the
        // coefficient and the remainder the depth: row 31 gives 30 / 19 = 1 (.375) and 30 % 19 =
        // 11 (4 ft).
        for (int row = 1; row <= 95; ++row) {
            const int k = (row - 1) / 19;
            const int j = (row - 1) % 19;
            QCOMPARE(text(r.grid.at(row, 0)), QString(values[k]));
            QCOMPARE(text(r.grid.at(row, 1)), QString(depths[j]));
        }
        // The corners once more as plain literals, independent of the index arithmetic in the
        // loop.
        QCOMPARE(text(r.grid.at(1, 1)), QString(" 1.25"));
        QCOMPARE(text(r.grid.at(95, 0)), QString(" .75"));
        QCOMPARE(text(r.grid.at(95, 1)), QString(" 5.75"));

        // Row 31 is coefficient .375 at depth 4: the single design's 86.758 ft.
        const SweepPoint& point = r.points[30];
        // The points have no heading, so grid row 31 is points[30].
        QCOMPARE_EXACT(point.value, 0.375f);
        QCOMPARE_EXACT(point.depth, 4.0f);
        QCOMPARE_EXACT(point.spacing, steadySpacing("4", "0.375"));
        QVERIFY(std::fabs(point.spacing - 86.758) < 0.0005);
        // The grid shows the spacing in whole feet, while the table behind the chart keeps the
        // fraction. The table shares the grid's row numbers but counts its columns from 1, so
        // column 3 is the spacing.
        QCOMPARE(text(r.grid.at(31, 2)), QString("87"));
        QVERIFY(std::fabs(r.table(31, 3) - 86.758) < 0.0005);
        QCOMPARE_EXACT(r.table(31, 1), 0.375f);
        QCOMPARE_EXACT(r.table(31, 2), 4.0f);

        // Every row against the single design at its depth and coefficient.
        for (int row : {1, 19, 20, 77, 95})
            QCOMPARE_EXACT(r.points[std::size_t(row - 1)].spacing,
                           steadySpacing(r.grid.at(row, 1), r.grid.at(row, 0)));
    }

    void steadySweepsLastPointHasItsValues()
    {
        // The last point is the last coefficient at the deepest drain, 0.75 in/day at 5.75 ft; the
        // values below follow from it.
        const SweepPoints r = steadySweepPoints(steadyStart());
        const DesignValues& w = r.lastValues;
        QCOMPARE_EXACT(w.ImpDepth, 6.0f);
        QCOMPARE_EXACT(w.MidDepth, 1.0f);
        QCOMPARE_EXACT(w.HydCon, 3.0f);
        // 0.75 in/day over 12 in/ft.
        QCOMPARE_EXACT(w.DCoeffFtPerDay, 0.0625f);
        // Heights are measured up from the drains: 5.75 - 1 = 4.75 ft to the water table, and 6 -
        // 5.75 = 0.25 ft down to the layer.
        QCOMPARE_EXACT(w.WtHeight, 4.75f);
        QCOMPARE_EXACT(w.DrainToImp, 0.25f);
        QCOMPARE_EXACT(w.Spacing, r.points.back().spacing);
        QCOMPARE_EXACT(w.DrainDepth, 5.75f);
    }

    // The number of depths is (layer - water table) / 0.25 - 1, rounded, and the layer then moves
    // to one step below the deepest drain. For 6.2: 5.2 / 0.25 - 1 = 19.8 gives 20 depths and a
    // layer at 1 + 21 · 0.25 = 6.25. Halves go to the even count, so 6.125 moves down and 6.375
    // moves up to the same 6.25.
    void impermeableLayerMovesToAQuarterFootStep_data()
    {
        QTest::addColumn<QString>("impDepth");
        QTest::addColumn<int>("numX");
        QTest::addColumn<float>("moved");
        QTest::addColumn<QString>("deepestDrain");
        QTest::newRow("6 stays") << "6" << 19 << 6.0f << " 5.75";
        QTest::newRow("6.2 moves down to 6.25") << "6.2" << 20 << 6.25f << " 6";
        QTest::newRow("6.1 moves up to 6") << "6.1" << 19 << 6.0f << " 5.75";
        QTest::newRow("6.125, 19.5 depths, rounds to even 20") << "6.125" << 20 << 6.25f << " 6";
        QTest::newRow("6.375, 20.5 depths, rounds to even 20") << "6.375" << 20 << 6.25f << " 6";
    }
    void impermeableLayerMovesToAQuarterFootStep()
    {
        QFETCH(QString, impDepth);
        QFETCH(int, numX);
        QFETCH(float, moved);
        QFETCH(QString, deepestDrain);
        SteadyRangeBoxes boxes = steadyStart();
        // Only the layer differs from the start values, so there are still 5 coefficients and the
        // depths still begin at 1.25 ft.
        boxes.impDepth = impDepth.toStdString();
        const SweepResult r = steadySweep(boxes);
        QCOMPARE(int(r.numX), numX);
        QCOMPARE_EXACT(r.impDepth, moved);
        QCOMPARE(r.grid.rows(), 5 * numX + 1);
        // Row numX closes the first block of depths and row numX + 1 opens the second, so this
        // pair shows that the block length follows the new count.
        QCOMPARE(text(r.grid.at(numX, 1)), deepestDrain);
        QCOMPARE(text(r.grid.at(numX + 1, 1)), QString(" 1.25"));
        // The deepest drain lies a quarter foot above the moved layer.
        QCOMPARE_EXACT(steadySweepPoints(boxes).lastValues.DrainToImp, 0.25f);
    }

    void negativeStepRunsDownward()
    {
        // Serves as the reference: the same five coefficients in the opposite order must give the
        // same spacings bit for bit.
        const SweepResult ascending = steadySweep(steadyStart());
        SteadyRangeBoxes boxes = steadyStart();
        boxes.from = "0.75";
        boxes.to = "0.25";
        boxes.step = "-0.125";
        const SweepResult r = steadySweep(boxes);
        // (0.25 - 0.75) / -0.125 + 1 = 5: the signs cancel, so a falling range is counted like a
        // rising one.
        QCOMPARE(r.numY, std::int16_t(5));
        QCOMPARE(r.grid.rows(), 96);
        QCOMPARE(text(r.grid.at(1, 0)), QString(" .75"));
        QCOMPARE(text(r.grid.at(20, 0)), QString(" .625"));
        QCOMPARE(text(r.grid.at(95, 0)), QString(" .25"));
        // Block k downward is block 4 - k upward.
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < 19; ++j)
                QCOMPARE_EXACT(r.points[std::size_t(k * 19 + j)].spacing,
                               ascending.points[std::size_t((4 - k) * 19 + j)].spacing);
        // The curves keep the order of the range too, so the first label is the largest
        // coefficient.
        QCOMPARE(text(r.curves.labels.front()), QString(" .75"));
    }

    // A coefficient or time of 0 or less is left out with its block of depths: the grid,
    // the results file and the chart hold the accepted values only, each computed as in a
    // range of those values alone.
    void valuesOfZeroOrLessAreLeftOut()
    {
        // The range holds -0.25, 0, 0.25 and 0.5, of which the last two are accepted. The second
        // set of boxes starts at 0.25 and so holds just those two.
        SteadyRangeBoxes steadyWide = steadyStart();
        steadyWide.from = "-0.25";
        steadyWide.to = "0.5";
        steadyWide.step = "0.25";
        SteadyRangeBoxes steadyAccepted = steadyWide;
        steadyAccepted.from = "0.25";
        const SweepResult wide = steadySweep(steadyWide);
        // numY counts the accepted values, not the four of the range, and the grid's size follows
        // from it.
        QCOMPARE(wide.numY, std::int16_t(2));
        QCOMPARE(wide.numX, std::int16_t(19));
        QCOMPARE(wide.grid.rows(), 2 * 19 + 1);
        QCOMPARE(text(wide.grid.at(1, 0)), QString(" .25"));
        QCOMPARE(text(wide.grid.at(38, 0)), QString(" .5"));
        QCOMPARE(wide.curves.labels.size(), std::size_t(2));
        const SweepResult accepted = steadySweep(steadyAccepted);
        // Comparing whole grids shows that the omitted blocks leave neither gaps nor shifted
        // values behind.
        QCOMPARE(wide.grid.cells, accepted.grid.cells);
        QCOMPARE(resultsFileBytes("Drummer ( 152 )", wide.grid),
                 resultsFileBytes("Drummer ( 152 )", accepted.grid));

        // Falling through zero: 2, 1.5, 1, .5, 0 and -.5, with the last two left out. The depths
        // lie between 2 and 6 ft: 4 / 0.25 - 1 = 15.
        TransientRangeBoxes transientWide = transientStart();
        transientWide.from = "2";
        transientWide.to = "-0.5";
        transientWide.step = "-0.5";
        const SweepResult falling = transientSweep(WaterTableShape::Elliptic, transientWide);
        QCOMPARE(falling.numY, std::int16_t(4));
        QCOMPARE(falling.grid.rows(), 4 * 15 + 1);
        QCOMPARE(text(falling.grid.at(4 * 15, 0)), QString(" .5"));
        // The time box ends on the last accepted time, not on the end of the range.
        QCOMPARE(text(falling.timeText), QString(" .5"));
        QCOMPARE(falling.curves.labels.size(), std::size_t(4));
    }

    // The loops run by count: rows that accumulating counters would skip or shift are
    // written like every other.
    void everySizedRowIsWritten_data()
    {
        // Neither 0.1 nor 1.2 is exact in binary, so a running sum could drift past the end and
        // lose the last value. By count, 0.5 / 0.1 + 1 gives 6 coefficients, and 3 / 0.25 - 1
        // gives 11 depths from 1.45 to 3.95 ft.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("shallowest");
        QTest::addColumn<QString>("deepest");
        QTest::newRow("coefficients .25 to .75 by .1")
            << QStringList{"6", "1", "3", "0.25", "0.75", "0.1"}
            << QStringList{" .25", " .35", " .45", " .55", " .65", " .75"} << " 1.25"
            << " 5.75";
        QTest::newRow("water table at 1.2 over a layer at 4.2")
            << QStringList{"4.2", "1.2", "3", "0.25", "0.75", "0.125"}
            << QStringList{" .25", " .375", " .5", " .625", " .75"} << " 1.45"
            << " 3.95";
    }
    void everySizedRowIsWritten()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, values);
        QFETCH(QString, shallowest);
        QFETCH(QString, deepest);
        const SweepResult r = steadySweep(steadyBoxes(boxes));
        // The list of expected texts also fixes the count, which must hold before values[k] is
        // read below.
        QCOMPARE(int(r.numY), values.size());
        const int numX = r.numX;
        QCOMPARE(r.grid.rows(), r.numY * numX + 1);
        QCOMPARE(r.points.size(), std::size_t(r.numY * numX));
        for (int k = 0; k < r.numY; ++k) {
            // The coefficient is checked in each row of the block, the depth at the block's two
            // ends.
            for (int j = 0; j < numX; ++j)
                QCOMPARE(text(r.grid.at(k * numX + j + 1, 0)), values[k]);
            QCOMPARE(text(r.grid.at(k * numX + 1, 1)), shallowest);
            QCOMPARE(text(r.grid.at((k + 1) * numX, 1)), deepest);
        }
    }

    void largestSweepsFit_data()
    {
        // 0.75 / 0.25 - 1 = 2 depths and 1.6382 / 0.0001 + 1 = 16383 coefficients make 32766
        // results, which with the heading reach 32767, the largest signed 16-bit number. The
        // second row has fewer but longer curves: 8.25 / 0.25 - 1 = 32 depths for 1000
        // coefficients.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("numY");
        QTest::addColumn<int>("numX");
        // 16,383 curves of two points: 32,766 results and the heading fill 16 bits.
        QTest::newRow("16,383 coefficients over 2 depths")
            << QStringList{"1.75", "1", "3", "0.25", "1.8882", "0.0001"} << 16383 << 2;
        QTest::newRow("1,000 coefficients over 32 depths")
            << QStringList{"9.25", "1", "3", "0.01", "10", "0.01"} << 1000 << 32;
    }
    void largestSweepsFit()
    {
        QFETCH(QStringList, boxes);
        QFETCH(int, numY);
        QFETCH(int, numX);
        const SweepResult r = steadySweep(steadyBoxes(boxes));
        QCOMPARE(int(r.numY), numY);
        QCOMPARE(int(r.numX), numX);
        QCOMPARE(r.grid.rows(), numY * numX + 1);
        QCOMPARE(r.curves.curves(), numY);
        // A filled last cell shows that the grid was written to its end and not merely sized.
        QVERIFY(!r.grid.cells.back().empty());
        QCOMPARE(text(r.curves.labels.back()), text(r.grid.at(numY * numX, 0)));
        // Points across the whole sweep against the single design at their depth and
        // coefficient, the coefficient written out to the last bit.
        for (std::size_t i = 0; i < r.points.size(); i += 997) {
            const SweepPoint& p = r.points[i];
            // Depth and coefficient come from the point itself, as a shortened grid text could
            // read back as a neighbouring float. The layer can be passed as typed because it
            // already lies on a quarter-foot step in both data rows.
            const SteadyResult single = steadyCalculate(
                SteadyMode::Spacing, {exactText(p.depth), boxes[0].toStdString(), boxes[1].toStdString(),
                                      boxes[2].toStdString(), exactText(p.value), "80"});
            QCOMPARE_EXACT(p.spacing, single.values.Spacing);
        }
    }

    // Points run side by side in large sweeps; those left out are still listed in the order
    // of the range, the first that fails first.
    void largeSweepListsWhatItLeavesOutInOrder()
    {
        // At 0.1 ft/day the shallowest drains come under 1 ft apart from 1 in/day on (by hand:
        // 0.98 ft at 1 in/day, 1.17 ft at 0.75), and deeper ones at larger coefficients.
        const SweepResult r = steadySweep({"176.25", "1", "0.1", "0.25", "9", "0.25"});
        // Guards the front() calls that follow, which are undefined on an empty list.
        QVERIFY(!r.leftOut.empty());
        QVERIFY2(text(r.leftOut.front().why)
                     .startsWith("At a drainage coefficient of 1 in/day and a drain depth of 1.25 ft:"),
                 r.leftOut.front().why.c_str());
        // Strictly rising places show both the order and that no place is listed twice, however
        // the parallel work was divided.
        for (std::size_t i = 1; i < r.leftOut.size(); ++i)
            QVERIFY(r.leftOut[i - 1].place < r.leftOut[i].place);
        // 0.25 to 9 by 0.25 is 36 coefficients. Each possible point must be either computed or
        // left out, so the two counts add up to the total.
        QCOMPARE(r.total, std::int64_t(36) * r.numX);
        QCOMPARE(std::int64_t(r.points.size()) + leftOutCount(r.leftOut), r.total);
        // The shallowest depth at 0.75 in/day is still designed; the next row is at 1 in/day and
        // the second depth, the first left out.
        QCOMPARE(text(r.grid.at(2 * r.numX + 1, 0)), QString(" .75"));
        // Two full blocks, .25 and .5, come before this row, so 2 · numX + 1 opens the block of
        // .75.
        QCOMPARE(text(r.grid.at(2 * r.numX + 1, 1)), QString(" 1.25"));
        // The block of .75 is complete as well, so the block of 1 in/day opens at 3 · numX + 1.
        // Its first depth is missing, and the row that would have held it now shows 1.5 ft.
        QCOMPARE(text(r.grid.at(3 * r.numX + 1, 0)), QString(" 1"));
        QCOMPARE(text(r.grid.at(3 * r.numX + 1, 1)), QString(" 1.5"));
    }

    // A point the rules refuse is left out with its row and the others computed, as a value
    // of 0 or less is; each point left out is one whose single design is refused too, and
    // each computed one is that single design.
    void refusedPointsAreLeftOut_data()
    {
        // Boxes in the order of steadyStart(), the number of points left out, the number in the
        // whole range, and the start of the first reason given.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("leftOut");
        // The total includes the values of 0 or less: -0.125 to 0.375 by 0.125 is 5 values of 19
        // depths, 95 in all. Of these, 2 · 19 go with the values -0.125 and 0, and one more for
        // its spacing.
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("first");
        // Booker with the water table at 0.5 ft: the shallowest drains at 0.375 and 0.5 in/day
        // come under 1 ft apart.
        QTest::newRow("points under 1 ft")
            << QStringList{"5.577428", "0.5", "0.02952756", "0.25", "0.5", "0.125"} << 2 << 57
            << "At a drainage coefficient of .375 in/day and a drain depth of .75 ft: ";
        // The values below 0 with their 19 depths, and the first point under 1 ft.
        QTest::newRow("values of 0 or less and a point under 1 ft")
            << QStringList{"5.577428", "0.5", "0.02952756", "-0.125", "0.375", "0.125"} << 2 * 19 + 1
            << 5 * 19
            << "The drainage coefficient -.125 in/day is not above 0: it is left out with its 19 "
               "drain depths.";
        // At 1,000,000 ft/day only the two shallowest drains stay within 32,767 ft.
        QTest::newRow("spacings beyond whole feet")
            << QStringList{"6", "1", "1000000", "0.25", "0.25", "0.125"} << 17 << 19
            << "At a drainage coefficient of .25 in/day and a drain depth of 1.75 ft: The spacing comes out "
               "at ";
    }
    // Checks the counts and the message first, then recalculates each place of the accepted values
    // as a single design, and last compares the curves with the computed points.
    void refusedPointsAreLeftOut()
    {
        QFETCH(QStringList, boxes);
        QFETCH(int, leftOut);
        QFETCH(int, total);
        QFETCH(QString, first);
        const SweepResult r = steadySweep(steadyBoxes(boxes));
        QCOMPARE(leftOutCount(r.leftOut), std::int64_t(leftOut));
        QCOMPARE(r.total, std::int64_t(total));
        QCOMPARE(std::int64_t(r.points.size()) + leftOutCount(r.leftOut), r.total);
        // Points left out take no row: the grid closes up and holds the computed points and the
        // heading.
        QCOMPARE(r.grid.rows(), int(r.points.size()) + 1);
        QVERIFY2(text(r.leftOut.front().why).startsWith(first), r.leftOut.front().why.c_str());
        const QString summary = text(leftOutText(r.leftOut, r.total));
        QVERIFY2(summary.startsWith(QStringLiteral("%1 of %2 points were left out").arg(leftOut).arg(total)),
                 qPrintable(summary));
        QVERIFY(summary.contains(first));

        // Every place of the grid of accepted values, computed or left out.
        const std::size_t complete = std::size_t(r.numY) * std::size_t(r.numX);
        // Maps a place to its grid row, counted from 1 because row 0 is the heading; 0 marks a
        // place left out.
        std::vector<int> row(complete, 0);
        // An empty list of places stands for a sweep without gaps, where a point's index is its
        // place.
        for (std::size_t i = 0; i < r.points.size(); ++i)
            row[r.places.empty() ? i : std::size_t(r.places[i])] = int(i) + 1;
        for (std::size_t place = 0; place < complete; ++place) {
            const int k = int(place) / r.numX;
            const int j = int(place) % r.numX;
            // The value from a computed point of the same block; the depth as the chart has it.
            float value = 0;
            // A place left out has no point to read its coefficient from, so any computed point of
            // the same block supplies it. This needs at least one computed point per block;
            // otherwise value stays 0 and the check below fails.
            for (std::size_t p = 0; p < complete; ++p)
                if (row[p] && int(p) / r.numX == k)
                    value = r.points[std::size_t(row[p] - 1)].value;
            const float depth = r.curves.depths[std::size_t(j)];
            QVERIFY(value > 0 && depth > 0);
            // The layer as the sweep moved it, written out to the last bit.
            bool refused = false;
            float single = 0;
            try {
                // The sweep calculates with the moved layer, so the single design must too. The
                // first data row types 5.577428, which gives 19 depths and a layer at 0.5 + 20 ·
                // 0.25 = 5.5 ft; the typed depth would give other spacings.
                single = steadyCalculate(SteadyMode::Spacing,
                                         {exactText(depth), exactText(r.impDepth), boxes[1].toStdString(),
                                          boxes[2].toStdString(), exactText(value), "80"})
                             .values.Spacing;
            } catch (const CalculationError&) {
                refused = true;
            }
            // Checked in both directions: a computed point must have a single design of exactly
            // its spacing, and a place left out must have a reason to be.
            if (row[place]) {
                QVERIFY(!refused);
                QCOMPARE_EXACT(r.points[std::size_t(row[place] - 1)].spacing, single);
            } else {
                // Refused by the rules, or a spacing beyond what the grid shows.
                QVERIFY2(refused || single > 32767.0f,
                         qPrintable(QStringLiteral("%1 at %2").arg(value).arg(depth)));
            }
        }
        // The curves draw the computed points only, each where it belongs.
        QCOMPARE(r.curves.curves(), int(r.numY));
        int drawn = 0;
        for (int k = 0; k < r.curves.curves(); ++k)
            for (int e = 0; e < r.curves.points; ++e)
                if (r.curves.has(k, e)) {
                    ++drawn;
                    // A curve's slot e is the depth's index, so k · numX + e is the same place as
                    // above, and row gives the table's row for it.
                    const int at = row[std::size_t(k * r.numX + e)];
                    QVERIFY(at > 0);
                    QCOMPARE_EXACT(r.curves.y(k, e), r.table(at, 3));
                }
        // Each drawn point was matched to a computed one, so equal counts show that none is
        // missing from the chart.
        QCOMPARE(drawn, int(r.points.size()));
    }

    // A transient point beyond the grid's 16 bits is left out as a steady one is.
    void transientPointsAreLeftOut()
    {
        // The start values but for the conductivity, which is large enough to push most spacings
        // past the grid's range.
        const SweepResult r = transientSweep(
            WaterTableShape::Elliptic, transientBoxes({"6", "1", "2", "1000000", "0.03", "1", "2", "0.25"}));
        QCOMPARE(r.total, std::int64_t(5 * 15));
        // At 1 day just the drain at 2.25 ft remains, the one at 2.5 ft being the first left out.
        // The other point belongs to 1.25 days, and the later times have none, which leaves two
        // curves.
        QCOMPARE(r.points.size(), std::size_t(2));
        QCOMPARE(leftOutCount(r.leftOut), std::int64_t(73));
        QVERIFY2(text(r.leftOut.front().why).startsWith("At a time of 1 day and a drain depth of 2.5 ft: "),
                 r.leftOut.front().why.c_str());
        // The boxes are left as the last computed point leaves them.
        QCOMPARE(text(r.timeText), QString(" 1.25"));
        QCOMPARE(r.curves.curves(), 2);
    }

    void transientSweepWithTheStartValues()
    {
        const SweepResult r = transientSweep(WaterTableShape::Elliptic, transientStart());
        // (2 - 1) / 0.25 + 1 = 5 times. The depths start a quarter foot below the ending water
        // table at 2 ft, not the starting one at 1 ft: (6 - 2) / 0.25 - 1 = 15. With the heading
        // that is 76 rows.
        QCOMPARE(r.numY, std::int16_t(5));
        QCOMPARE(r.numX, std::int16_t(15));
        QCOMPARE(r.grid.rows(), 76);
        QCOMPARE(text(r.heading), QString("Time(day)"));
        QCOMPARE(text(r.grid.at(1, 0)), QString(" 1"));
        QCOMPARE(text(r.grid.at(1, 1)), QString(" 2.25"));
        QCOMPARE(text(r.grid.at(15, 1)), QString(" 5.75"));
        QCOMPARE(text(r.grid.at(75, 0)), QString(" 2"));
        QCOMPARE_EXACT(r.impDepth, 6.0f);
        QCOMPARE(text(r.timeText), QString(" 2"));

        // The last point is the single design at depth 5.75 and 2 days.
        const TransientResult last = transientSpacing(WaterTableShape::Elliptic, "5.75", "2");
        // The sweep also leaves the spacing box as the single design at its last point would show
        // it.
        QCOMPARE(text(r.spacingText), text(last.text));
        QCOMPARE_EXACT(r.points.back().spacing, last.values.Spacing);
        // 1.5 days at depth 4: row 2·15 + 8.
        QCOMPARE(text(r.grid.at(38, 0)), QString(" 1.5"));
        // The row is the eighth of its block: 2.25 + 7 · 0.25 = 4 ft.
        QCOMPARE(text(r.grid.at(38, 1)), QString(" 4"));
        QCOMPARE_EXACT(r.points[37].spacing,
                       transientSpacing(WaterTableShape::Elliptic, "4", "1.5").values.Spacing);

        // Here the last point has two heights above the drains, before and after the drawdown:
        // 5.75 - 1 = 4.75 ft and 5.75 - 2 = 3.75 ft.
        const DesignValues w = transientSweepPoints(WaterTableShape::Elliptic, transientStart()).lastValues;
        QCOMPARE_EXACT(w.TDrainDepth, 5.75f);
        QCOMPARE_EXACT(w.WtHeight0, 4.75f);
        QCOMPARE_EXACT(w.WtHeight, 3.75f);
        QCOMPARE_EXACT(w.DrainToImp, 0.25f);
        QCOMPARE_EXACT(w.DrainTime, 2.0f);
    }

    void transientSweepUsesTheChosenShape()
    {
        const SweepResult r = transientSweep(WaterTableShape::Parabolic, transientStart());
        const TransientResult one = transientSpacing(WaterTableShape::Parabolic, "4", "1");
        // A fixed text for the parabolic result, so the comparison below does not rest on two
        // calculations agreeing with each other alone.
        QCOMPARE(text(one.text), QString(" 55"));
        QCOMPARE(text(r.grid.at(8, 1)), QString(" 4"));
        // The eighth point of the first block, at 1 day and 4 ft.
        QCOMPARE_EXACT(r.points[7].spacing, one.values.Spacing);
    }

    // The time travels as txtTime's text, so calSpacing sees it to 7 digits only.
    void transientTimeIsReadBackFromItsText()
    {
        TransientRangeBoxes boxes = transientStart();
        // Equal ends with a step of 1 give 0 / 1 + 1 = 1 value, so the last point has the only
        // time there is. Its nine digits are more than the text keeps.
        boxes.from = "1.23456789";
        boxes.to = "1.23456789";
        boxes.step = "1";
        const SweepResult r = transientSweep(WaterTableShape::Elliptic, boxes);
        QCOMPARE(r.numY, std::int16_t(1));
        QCOMPARE(text(r.timeText), QString(" 1.234568"));
        const float time = transientSweepPoints(WaterTableShape::Elliptic, boxes).lastValues.DrainTime;
        QCOMPARE_EXACT(time, 1.234568f);
        // The point keeps the time of the range, while the calculation used the rounded one. The
        // spacing must therefore equal the single design at 1.234568 days, not at the typed time.
        QVERIFY(r.points.back().value != time);
        QCOMPARE_EXACT(r.points.back().spacing,
                       transientSpacing(WaterTableShape::Elliptic, "5.75", "1.234568").values.Spacing);
    }

    void resultsFileIsByteForByte_data()
    {
        // The golden files fix the title line, the line ends and the number texts together, so a
        // change to any of them shows here.
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("golden");
        QTest::newRow("steady start values, no soil chosen") << false << " Select a Soil Series"
                                                             << "sweep_steady_start_values.csv";
        QTest::newRow("transient start values") << true << " Select a Soil Series"
                                                << "sweep_transient_start_values.csv";
        QTest::newRow("a title with a comma") << false << "Drummer, silty clay loam ( 152 )"
                                              << "sweep_steady_title_with_comma.csv";
    }
    void resultsFileIsByteForByte()
    {
        QFETCH(bool, transient);
        QFETCH(QString, title);
        QFETCH(QString, golden);
        const SweepResult r = transient ? transientSweep(WaterTableShape::Elliptic, transientStart())
                                        : steadySweep(steadyStart());
        const std::string bytes = resultsFileBytes(title.toStdString(), r.grid);
        const std::string expected = fileBytes(golden.toStdString());
        // As byte arrays, so that no text decoding can hide a difference.
        QCOMPARE(QByteArray::fromStdString(bytes), QByteArray::fromStdString(expected));
    }

    // A soil title that a spreadsheet would run is written as a text cell; any other title as it
    // stands; the grid's lines are the golden file's whatever the title.
    void aTitleASpreadsheetWouldRunIsText_data()
    {
        // Titles that begin with =, +, @, a tab, or a minus before a word get an apostrophe in
        // front and quotes around the cell, with quotes inside doubled. A plain number such as -3
        // stays bare, and so does a title whose quotes come later in the text.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a hyperlink") << "=HYPERLINK(\"http://x.example\",\"x\")"
                                     << QByteArray("\"'=HYPERLINK(\"\"http://x.example\"\",\"\"x\"\")\"");
        QTest::newRow("a command") << "=cmd|' /C calc'!A0" << QByteArray("\"'=cmd|' /C calc'!A0\"");
        QTest::newRow("plus, with a comma") << "+North, east" << QByteArray("\"'+North, east\"");
        QTest::newRow("at") << "@North" << QByteArray("\"'@North\"");
        QTest::newRow("a tab") << "\tNorth" << QByteArray("\"'\tNorth\"");
        QTest::newRow("a minus before a word") << "-North" << QByteArray("\"'-North\"");
        QTest::newRow("a number") << "-3" << QByteArray("-3");
        QTest::newRow("quotes, no formula") << "North \"wet\" field" << QByteArray("North \"wet\" field");
    }
    void aTitleASpreadsheetWouldRunIsText()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, line);
        const SweepResult r = steadySweep(steadyStart());
        const std::string golden = fileBytes("sweep_steady_start_values.csv");
        // The file opens with an empty line and then the title's line. The check that follows must
        // hold before these bytes are cut off by length.
        const std::string headOfGolden = "\r\n Select a Soil Series\r\n";
        QVERIFY(golden.starts_with(headOfGolden));
        // The expected file is the golden one with its title line exchanged, so the grid's lines
        // are compared as well.
        const std::string expected =
            "\r\n" + line.toStdString() + "\r\n" + golden.substr(headOfGolden.size());
        QCOMPARE(QByteArray::fromStdString(resultsFileBytes(title.toStdString(), r.grid)),
                 QByteArray::fromStdString(expected));
    }

    void limitsGiveAMessage_data()
    {
        // Causes are fragments that the message must contain, not the whole message; most of them
        // name the box at fault, its value or the limit.
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("causes");
        // These two helpers put the frame's flag in front, so that a row lists only its name,
        // boxes and causes.
        const auto steady = [](const char* name, QStringList boxes, QStringList causes) {
            QTest::newRow(name) << false << boxes << causes;
        };
        const auto transient = [](const char* name, QStringList boxes, QStringList causes) {
            QTest::newRow(name) << true << boxes << causes;
        };
        steady("step 0", {"6", "1", "3", "0.25", "0.75", "0"},
               {"\"Drainage Coefficient (in/day) Step\" is 0", "from .25 to .75"});
        steady("step box empty", {"6", "1", "3", "0.25", "0.75", ""},
               {"\"Drainage Coefficient (in/day) Step\" is empty"});
        // The count would be -0.5 / 0.125 + 1 = -3.
        steady("end below the start with a positive step", {"6", "1", "3", "0.75", "0.25", "0.125"},
               {"from .75 to .25 by .125", "hold no value"});
        // -0.25 / 0.5 + 1 = 0.5, and the half rounds to the even 0.
        steady("count rounding to 0", {"6", "1", "3", "0.5", "0.25", "0.5"}, {"hold no value"});
        // 1000 / 0.01 + 1 is about 100001 values.
        steady("count beyond 16 bits", {"6", "1", "3", "0", "1000", "0.01"}, {"32,767 values"});
        // 0.375 / 0.25 - 1 = 0.5 rounds to 0 depths, so 0.375 ft itself is refused and the layer
        // must lie deeper than that.
        steady("layer 0.375 ft below the water table", {"1.375", "1", "3", "0.25", "0.75", "0.125"},
               {"\"Depth to Impermeable layer (ft)\" is 1.375",
                "\"Depth to steady state water table (ft)\" is 1",
                "more than 0.375 ft below the water table"});
        steady("layer above the water table", {"0.5", "1", "3", "0.25", "0.75", "0.125"},
               {"more than 0.375 ft"});
        // 9999 / 0.25 - 1 = 39995 depths, beyond 16 bits before any coefficient is counted.
        steady("depth count beyond 16 bits", {"10000", "1", "3", "0.25", "0.75", "0.125"}, {"32,767"});
        // Each count fits by itself, but 1000 · 39 = 39000 results do not.
        steady("results beyond the grid", {"11", "1", "3", "0.01", "10", "0.01"},
               {"1000 drainage coefficients and 39 drain depths", "32,766"});
        // One depth (0.5 / 0.25 - 1) for 32767 coefficients: the results alone would fit 16 bits,
        // but not with the heading row.
        steady("results plus the heading beyond 16 bits", {"1.5", "1", "3", "1", "32767", "1"},
               {"32767 results", "32,766"});
        // 16384 results of one depth each would fit the grid, so here the chart's limit on curves
        // decides.
        steady("more curves than the chart holds", {"1.5", "1", "3", "1", "16384", "1"},
               {"16384 drainage coefficients", "16,383 curves"});
        // The range is valid and counts one value, but that value is not above 0. With nothing
        // left to compute, the sweep fails instead of returning an empty grid.
        steady("coefficients of 0 only", {"6", "1", "3", "0", "0", "0.25"},
               {"from 0 to 0 by .25 hold no value above 0", "the drainage coefficient must be above 0"});
        steady("negative coefficients only", {"6", "1", "3", "-0.5", "0", "0.25"},
               {"from -.5 to 0 by .25 hold no value above 0"});
        steady("conductivity 0", {"6", "1", "0", "0.25", "0.75", "0.125"},
               {"\"Hydraulic Conductivity (ft/day)\" is 0"});
        steady("negative conductivity", {"6", "1", "-3", "0.25", "0.75", "0.125"},
               {"\"Hydraulic Conductivity (ft/day)\" is -3"});
        steady("negative water table depth", {"6", "-1", "3", "0.25", "0.75", "0.125"},
               {"\"Depth to steady state water table (ft)\" is -1", "cannot be negative"});
        steady("negative impermeable layer", {"-6", "1", "3", "0.25", "0.75", "0.125"},
               {"\"Depth to Impermeable layer (ft)\" is -6", "cannot be negative"});
        // Single points would be left out quietly; when all 19 are refused the sweep throws, and
        // its message starts with the first of them.
        steady("spacing under 1 ft at every point", {"6", "1", "3", "1E9", "1E9", "1"},
               {"At a drainage coefficient of 1E+09 in/day and a drain depth of 1.25 ft: ",
                "closer than any drain layout", "every one was refused"});
        // A comma is refused with advice on the separator, where reading only the digits before it
        // would have started the range at 0.
        steady("decimal comma", {"6", "1", "3", "0,25", "0.75", "0.125"},
               {"\"Drainage Coefficient (in/day) From\"", "use a period as the decimal separator"});
        // A hundred times the conductivity of the refusedPointsAreLeftOut row, where two points
        // remained; here none does.
        steady("spacing beyond whole feet at every point", {"6", "1", "100000000", "0.25", "0.25", "0.125"},
               {"too large to show in whole feet", "every one was refused"});
        transient("time step 0", {"6", "1", "2", "3", "0.03", "1", "2", "0"},
                  {"\"Time for Drawdown (days) Step\" is 0"});
        transient("times of 0 or less only", {"6", "1", "2", "3", "0.03", "-1", "0", "0.5"},
                  {"times from -1 to 0 by .5 hold no value above 0", "the time must be above 0"});
        // Both ends are excluded: this row has a porosity of 0 and the next one of 1.
        transient("porosity 0", {"6", "1", "2", "3", "0", "1", "2", "0.25"}, {"\"Drainable Porosity\" is 0"});
        transient("porosity 1", {"6", "1", "2", "3", "1", "1", "2", "0.25"},
                  {"\"Drainable Porosity\" is 1", "between 0 and 1"});
        transient("conductivity 0, transient", {"6", "1", "2", "0", "0.03", "1", "2", "0.25"},
                  {"\"Hydraulic Conductivity (ft/day)\" is 0"});
        transient("negative starting depth", {"6", "-1", "2", "3", "0.03", "1", "2", "0.25"},
                  {"\"Starting depth to mid-drain water table (ft)\" is -1"});
        transient("negative ending depth", {"6", "1", "-2", "3", "0.03", "1", "2", "0.25"},
                  {"\"Ending depth to mid-drain water table (ft)\" is -2"});
        transient("starting depth below the ending depth", {"6", "2.5", "2", "3", "0.03", "1", "2", "0.25"},
                  {"\"Starting depth to mid-drain water table (ft)\" is 2.5 and \"Ending depth to mid-drain "
                   "water table (ft)\" is 2: the water table must fall"});
        transient("spacing under 1 ft at every point", {"6", "1", "2", "1E-9", "0.03", "1", "2", "0.25"},
                  {"At a time of 1 day and a drain depth of 2.25 ft: ", "closer than any drain layout",
                   "every one was refused"});
        // Equal depths mean no drawdown and have a message of their own; the next row, with 2.1
        // above 2, has the one about a falling water table.
        transient("initial depth equal to the final", {"6", "2", "2", "3", "0.03", "1", "2", "0.25"},
                  {"are the same"});
        transient("initial depth below the final", {"6", "2.1", "2", "3", "0.03", "1", "2", "0.25"},
                  {"water table must fall"});
        // The distance to the layer is measured from the ending depth: (2.375 - 2) / 0.25 - 1 =
        // 0.5 rounds to 0 depths, although the layer lies well below the starting depth.
        transient("layer 0.375 ft below the final depth", {"2.375", "1", "2", "3", "0.03", "1", "2", "0.25"},
                  {"\"Ending depth to mid-drain water table (ft)\" is 2"});
        transient("spacing beyond 16 bits at every point",
                  {"6", "1", "2", "100000000", "0.03", "1", "2", "0.25"},
                  {"too large to show", "every one was refused"});
    }
    void limitsGiveAMessage()
    {
        QFETCH(bool, transient);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, causes);
        try {
            // The result is discarded, since the call is expected to throw. Transient rows use the
            // elliptic shape.
            if (transient)
                transientSweep(WaterTableShape::Elliptic, transientBoxes(boxes));
            else
                steadySweep(steadyBoxes(boxes));
        } catch (const CalculationError& error) {
            const QString message = QString::fromStdString(error.what());
            for (const QString& cause : causes)
                QVERIFY2(message.contains(cause), qPrintable(message));
            // Leaves the test once the causes are found, so the failure at the end is reached only
            // when nothing was thrown.
            return;
        }
        QFAIL("the sweep went through");
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSweeps)
#include "test_sweeps.moc"
