// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drain pipe sizing against values worked by hand from Manning's equation for a full pipe,
// Q = (1.486/n)·(πD²/4)·(D/4)^(2/3)·√S, and the design flow q·A·43,560/12/86,400 (ft³/s).
#include "common/calculation_error.h"
#include "drainage/pipe_sizing.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace quarnel;

// QtTest carries a column's value in a QVariant, so PipeBoxes has to be a known metatype before
// addColumn<PipeBoxes> and QFETCH can use it. The macro specializes a Qt template and so has to
// stay at global scope, outside the namespace below.
Q_DECLARE_METATYPE(PipeBoxes)

namespace {

// Agreement with a hand value, relative to it.
bool near(double value, double hand, double tolerance = 1e-4)
{
    // The tolerance scales with the hand value: at the default 1e-4, a hand value of 0.052158
    // accepts a difference of about 0.0000052. A hand value of 0 would demand an exact match, and
    // a NaN result fails because its comparison is false.
    return std::fabs(value - hand) <= tolerance * std::fabs(hand);
}

// Takes the texts as a user would type them. The fields not set here keep the defaults of
// PipeBoxes, and the tests build on those: US units, corrugated pipe, the material's own n and a
// size chosen by the calculation.
PipeBoxes boxes(std::string dc, std::string area, std::string grade)
{
    PipeBoxes b;
    b.dCoeff = std::move(dc);
    b.area = std::move(area);
    b.grade = std::move(grade);
    return b;
}

// Whether a text shows a value that is not finite: "inf" or "nan" as a word of its own.
bool showsNonFinite(const QString& text)
{
    // The word boundaries let "inf" match in "-inf" or "inf ft" but not inside a word such as
    // "information". The pattern is static so that it is compiled once for the many texts checked.
    static const QRegularExpression word("\\b(inf|nan)\\b", QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// 1 ft³ is 12³ = 1728 in³ and the US gallon 231 in³, so 1 ft³/s is 60·1728/231 = 448.831169 gpm.
constexpr double GpmPerCubicFootPerSecond = 60.0 * 1728 / 231;

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the slot named without that ending. The class has no fields, so no test depends on another
// having run. A failed QVERIFY or QCOMPARE returns from its slot, skipping the checks after it.
class TestPipeSizing : public QObject {
    Q_OBJECT

  private slots:
    // 4 in at 0.1 %: D = 1/3 ft, area π/36 = 0.087266 ft², (D/4)^(2/3) = (1/12)^(2/3) = 0.190785,
    // √0.001 = 0.0316228, 1.486/0.015 = 99.0667: Q = 99.0667·0.087266·0.190785·0.0316228 = 0.052158.
    // At 3/8 in/day an acre gives 0.375·0.0420139 = 0.0157552 ft³/s: 0.052158 / 0.0157552 = 3.3105 acres.
    void fourInchLateral()
    {
        // The arguments are the diameter in inches, Manning's n and the grade in percent, not as a
        // slope: 0.1 stands for S = 0.001.
        QVERIFY(near(fullPipeCapacity(4, 0.015, 0.1), 0.052158));
        QVERIFY(near(fullPipeVelocity(4, 0.015, 0.1), 0.052158 / 0.087266));
        // 3.3 acres sits just under the 3.3105 acres that a 4 in pipe can drain here, so a small
        // error in flow or capacity would move the choice to another size.
        const PipeSizing s = sizePipe(boxes("0.375", "3.3", "0.1"));
        // 3 in carries 0.052158·(3/4)^(8/3) = 0.024219 ft³/s, less than 3.3·0.0157552 = 0.051992.
        QCOMPARE(s.size, 4.0);
        // QCOMPARE suits values that come straight from a table, as it allows doubles to differ by
        // about one part in 10^12. Computed values are compared with near(), because the hand
        // figures are rounded.
        QCOMPARE(s.n, 0.015);
        QVERIFY(s.carries);
        QVERIFY(near(s.flow, 0.051992));
        QVERIFY(near(s.capacity, 0.052158));
        QVERIFY(near(s.maxArea, 3.3105));
        // This is the velocity of the full pipe, capacity over area. The design flow over the same
        // area would give 0.051992 / 0.087266 = 0.59579 ft/s, which the tolerance tells apart.
        QVERIFY(near(s.velocity, 0.59769));
        QCOMPARE(s.minVelocity, 0.5);
        QVERIFY(s.velocityOk);
        // The program's 448.831 is the gallon's definition to six digits: a wrong fifth digit fails.
        QVERIFY(near(s.gpm, s.flow * GpmPerCubicFootPerSecond, 1e-6));
    }

    // 40 acres at 1/2 in/day: Q = 0.5·40·0.0420139 = 0.840278 ft³/s. Manning solved for D:
    // D = (Q·n·4·4^(2/3) / (1.486·π·√S))^(3/8). With n 0.017: (0.840278·0.017·10.0794 / 0.147628)^(3/8)
    // = 0.975298^(3/8) = 0.990663 ft = 11.888 in; with 0.015: 0.860557^(3/8) = 0.945240 ft = 11.343 in.
    // 10 in (n 0.017) carries 0.52983 ft³/s, 12 in 0.86156 ft³/s.
    void fortyAcreMain()
    {
        const PipeSizing s = sizePipe(boxes("0.5", "40", "0.1"));
        QCOMPARE(s.size, 12.0);
        QCOMPARE(s.n, 0.017);
        QVERIFY(near(s.flow, 0.840278));
        QVERIFY(near(s.diameter, 11.888));
        // The same flow with the n of the smaller pipes needs half an inch less, which shows that
        // the reported diameter above depends on using the n of the 12 in pipe.
        QVERIFY(near(requiredDiameter(s.flow, 0.015, 0.1), 11.343));
        QVERIFY(near(s.capacity, 0.86156));
        // A 12 in pipe is 1 ft across, so its area is π/4 ft² and the velocity comes to about
        // 1.097 ft/s.
        QVERIFY(near(s.velocity, 0.86156 / (M_PI / 4)));
        // Dividing the capacity by the flow from one acre gives about 41.01 acres, just above the
        // 40 asked for, which agrees with the pipe carrying the flow.
        QVERIFY(near(s.maxArea, 0.86156 / (0.5 * 0.0420139)));
        // 121/144 ft³/s × 60·1728/231 = 2640/7 = 377.142857 gpm.
        QVERIFY(near(s.gpm, 2640.0 / 7, 1e-6));
    }

    // 20 acres at 3/8 in/day on 0.2 %: Q = 0.315104 ft³/s, √0.002 = 0.0447214:
    // D = (0.315104·0.015·10.0794 / 0.208777)^(3/8) = 0.228192^(3/8) = 0.574621 ft = 6.895 in.
    void twentyAcresNeedEightInches()
    {
        const PipeSizing s = sizePipe(boxes("0.375", "20", "0.2"));
        QVERIFY(near(s.diameter, 6.8951));
        // The required 6.895 in is rounded up to the next standard size. There is no 7 in pipe
        // among them, as the refusals below confirm, so the step goes from 6 to 8.
        QCOMPARE(s.size, 8.0);
        QCOMPARE(s.n, 0.015);
    }

    // 8 in at 0.1 % with n 0.015 carries 0.052158·2^(8/3) = 0.331183 ft³/s. Just below, 8 in is
    // chosen and the required diameter is just under 8 in; just above, 10 in with n 0.017, and the
    // required diameter, now with 0.017, jumps to 8·(17/15)^(3/8) = 8.3844 in.
    void roughnessChangesAtTenInches_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("diameter");
        // Manning's equation makes the diameter grow with Q^(3/8), so a flow 0.1 % lower shrinks
        // the 8 in by about 0.04 %, to 7.997 in.
        QTest::newRow("0.1 % below the 8 in capacity") << 0.999 << 8.0 << 0.015 << 8 * std::pow(0.999, 0.375);
        QTest::newRow("0.1 % above the 8 in capacity")
            << 1.001 << 10.0 << 0.017 << 8.38444 * std::pow(1.001, 0.375);
    }
    void roughnessChangesAtTenInches()
    {
        QFETCH(double, factor);
        QFETCH(double, size);
        QFETCH(double, n);
        QFETCH(double, diameter);
        // Passing PipeInputs goes straight to the calculation with numbers, so the flow can be set
        // more finely than is handy with typed text.
        PipeInputs inputs;
        inputs.dCoeff = 1;
        // Works the design flow backwards: with a coefficient of 1 in/day, area times 0.0420139 is
        // the flow. A factor of 1 would give 0.331183 / 0.0420139 = 7.8827 acres, the exact limit
        // of the 8 in pipe.
        inputs.area = 0.331183 * factor / 0.0420139;
        inputs.grade = 0.1;
        const PipeSizing s = sizePipe(inputs);
        QCOMPARE(s.size, size);
        QCOMPARE(s.n, n);
        // The tolerance is tighter than the default because the two rows lie close to the limit:
        // 0.1 % in flow moves the diameter by 0.0375 %, and 2e-5 still resolves that clearly.
        QVERIFY(near(s.diameter, diameter, 2e-5));
    }

    void roughnessByMaterial_data()
    {
        // The material travels as an int, which QtTest can store without a metatype for the enum.
        // The test casts it back.
        QTest::addColumn<int>("material");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("n");
        const int corrugated = int(PipeMaterial::Corrugated);
        QTest::newRow("corrugated 3 in") << corrugated << 3.0 << 0.015;
        // The corrugated rows stand on both sides of each step in n: 8 and 10 in for 0.015 to
        // 0.017, then 12 and 15 in for 0.017 to 0.020. Smooth pipe and tile are checked at a small
        // and a large size because their n does not vary between them.
        QTest::newRow("corrugated 8 in") << corrugated << 8.0 << 0.015;
        QTest::newRow("corrugated 10 in") << corrugated << 10.0 << 0.017;
        QTest::newRow("corrugated 12 in") << corrugated << 12.0 << 0.017;
        QTest::newRow("corrugated 15 in") << corrugated << 15.0 << 0.020;
        QTest::newRow("corrugated 36 in") << corrugated << 36.0 << 0.020;
        QTest::newRow("smooth 4 in") << int(PipeMaterial::Smooth) << 4.0 << 0.011;
        QTest::newRow("smooth 24 in") << int(PipeMaterial::Smooth) << 24.0 << 0.011;
        QTest::newRow("tile 6 in") << int(PipeMaterial::Tile) << 6.0 << 0.013;
        QTest::newRow("tile 18 in") << int(PipeMaterial::Tile) << 18.0 << 0.013;
    }
    void roughnessByMaterial()
    {
        QFETCH(int, material);
        QFETCH(double, size);
        QFETCH(double, n);
        QCOMPARE(pipeRoughness(PipeMaterial(material), size), n);
        // An n given by the user replaces the table value. It runs on each row, so the override is
        // shown to hold for all three materials and at each tested size.
        QCOMPARE(pipeRoughness(PipeMaterial(material), size, 0.012), 0.012);
    }

    // A smoother pipe carries more: 40 acres at 1/2 in/day on 0.1 % in smooth-wall pipe
    // (n 0.011) needs 11.343·(11/15)^(3/8) = 10.097 in, so 12 in; with a user's n of 0.009,
    // 10.097·(9/11)^(3/8) = 9.3655 in, so 10 in.
    void materialAndUsersRoughness()
    {
        PipeBoxes b = boxes("0.5", "40", "0.1");
        b.material = PipeMaterial::Smooth;
        PipeSizing s = sizePipe(b);
        QCOMPARE(s.size, 12.0);
        QCOMPARE(s.n, 0.011);
        QVERIFY(near(s.diameter, 10.097));
        // The boxes are reused with one change, so the drop from 12 to 10 in comes from the user's
        // n alone, which wins over the smooth pipe's 0.011.
        b.roughness = "0.009";
        s = sizePipe(b);
        QCOMPARE(s.size, 10.0);
        QCOMPARE(s.n, 0.009);
        QVERIFY(near(s.diameter, 9.3655));
    }

    // The 40-acre main checked at a size the user picks: 8 in (0.33118 ft³/s) does not carry
    // 0.840278 ft³/s; 15 in with n 0.020 does, its required diameter 11.888·(20/17)^(3/8) = 12.635 in.
    void aPickedSizeIsChecked()
    {
        PipeBoxes b = boxes("0.5", "40", "0.1");
        // Text in the size box turns the calculation from choosing a size into checking this one.
        // A picked pipe that is too small is reported through carries and does not throw, unlike
        // the case where no standard size is large enough.
        b.size = "8";
        PipeSizing s = sizePipe(b);
        QCOMPARE(s.size, 8.0);
        QVERIFY(!s.carries);
        QVERIFY(near(s.capacity, 0.331183));
        // The diameter the flow needs is given with the n of the 12 in pipe that would carry it
        // (0.017: 11.888 in), not the 8 in pipe's 0.015 (11.343 in).
        QCOMPARE(s.diameterN, 0.017);
        QVERIFY(near(s.diameter, 11.888));
        b.size = "15";
        s = sizePipe(b);
        QVERIFY(s.carries);
        QCOMPARE(s.n, 0.020);
        // Since the picked pipe carries the flow, the diameter is worked out with its own n of
        // 0.020 and not with that of the smallest pipe that would do.
        QVERIFY(near(s.diameter, 12.635));
    }

    // 1000 ft of lateral at 80 ft spacing drains 80,000 ft² = 1.83655 acres.
    void areaFromLateralLengthAndSpacing()
    {
        PipeBoxes b = boxes("0.375", "", "0.1");
        // This flag makes the area come from length times spacing, so the area box can stay empty.
        b.areaFromLength = true;
        b.lateralLength = "1000";
        // The unit typed after the number is accepted in the box.
        b.spacing = "80 ft";
        const PipeSizing s = sizePipe(b);
        QVERIFY(near(s.flow, 1.83655 * 0.375 * 0.0420139));
        // The flow is about 0.02894 ft³/s, above the 0.024219 a 3 in pipe carries at this grade
        // and below the 0.052158 of a 4 in pipe.
        QCOMPARE(s.size, 4.0);
        // Reading the boxes on their own exposes the area before any sizing. The expected value is
        // an unrounded quotient, so the close QCOMPARE can be used here.
        QCOMPARE(readPipeBoxes(b).area, 80000.0 / 43560.0);
    }

    // The 4 in lateral runs at 0.598 ft/s: enough for clean soil, too slow where silt can enter.
    void sedimentRaisesTheMinimumVelocity()
    {
        PipeBoxes b = boxes("0.375", "3.3", "0.1");
        b.sediment = true;
        const PipeSizing s = sizePipe(b);
        QCOMPARE(s.minVelocity, 1.4);
        // 0.598 ft/s passes the 0.5 limit of the first test but not 1.4. A slow pipe is still
        // returned as a result, and velocityOk is separate from carries, which stays true.
        QVERIFY(!s.velocityOk);
        QVERIFY(s.carries);
    }

    // 500 acres at 1 in/day: 21.007 ft³/s. 36 in at 0.1 % with n 0.020 carries 74.3·7.06858·0.825482·
    // 0.0316228 = 13.7097 ft³/s; the flow needs 36·(21.007/13.7097)^(3/8) = 42.25 in.
    void noStandardSizeCarriesTheFlow()
    {
        try {
            sizePipe(boxes("1", "500", "0.1"));
            // Reached when sizePipe returns instead of throwing. Another exception type would not
            // be caught below and would fail the test as well.
            QFAIL("sized");
        } catch (const CalculationError& error) {
            const QString message = error.what();
            // The message rounds to one decimal: the unrounded diameter is 42.248 in, so it shows
            // 42.2. Rounding the already rounded 42.25 again could suggest 42.3.
            QVERIFY2(message.contains("42.2 in"), qPrintable(message));
            QVERIFY2(message.contains("steeper grade"), qPrintable(message));
            QVERIFY2(message.contains("parallel mains"), qPrintable(message));
            QVERIFY2(message.contains("36 in"), qPrintable(message));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<PipeBoxes>("input");
        QTest::addColumn<QString>("message");
        // The starting boxes are valid, being those of the twenty-acre test, so a refusal in a row
        // built from them comes from what that row changes.
        const PipeBoxes start = boxes("0.375", "20", "0.2");
        // Each call changes a fresh copy, so rows do not affect one another. The parameter is auto
        // because every lambda passed in has its own type.
        auto with = [&](auto change) {
            PipeBoxes b = start;
            change(b);
            return b;
        };
        // The expected texts are fragments, matched with contains(), so a row pins the part that
        // names the problem and leaves the rest of the sentence free.
        QTest::newRow("coefficient 0")
            << with([](PipeBoxes& b) { b.dCoeff = "0"; }) << "drainage coefficient is 0 in/day";
        QTest::newRow("coefficient empty")
            << with([](PipeBoxes& b) { b.dCoeff = ""; }) << "\"Drainage coefficient (in/day)\" is empty";
        QTest::newRow("coefficient negative")
            << with([](PipeBoxes& b) { b.dCoeff = "-0.5"; }) << "drainage coefficient is -0.5 in/day";
        QTest::newRow("area 0") << with([](PipeBoxes& b) { b.area = "0"; })
                                << "area draining to the pipe is 0";
        QTest::newRow("area negative") << with([](PipeBoxes& b) { b.area = "-3"; }) << "is -3 acres";
        // Switching to length and spacing needs both boxes. The spacing gets a valid value so that
        // the zero length is what gets refused.
        QTest::newRow("length 0") << with([](PipeBoxes& b) {
            b.areaFromLength = true;
            b.lateralLength = "0";
            b.spacing = "80";
        }) << "lateral length is 0 ft";
        QTest::newRow("spacing negative") << with([](PipeBoxes& b) {
            b.areaFromLength = true;
            b.lateralLength = "1000";
            b.spacing = "-80";
        }) << "drain spacing is -80 ft";
        QTest::newRow("grade 0") << with([](PipeBoxes& b) { b.grade = "0"; }) << "grade of the pipe is 0 %";
        QTest::newRow("grade negative") << with([](PipeBoxes& b) { b.grade = "-0.1"; }) << "is -0.1 %";
        // 1e-323 is still a positive double, but divided by 100 to make a slope it rounds to 0. A
        // test for a positive grade alone would let it through.
        QTest::newRow("grade too small for a slope")
            << with([](PipeBoxes& b) { b.grade = "1e-323"; }) << "too small to calculate with";
        QTest::newRow("n 0") << with([](PipeBoxes& b) { b.roughness = "0"; }) << "Manning's n is 0";
        QTest::newRow("n negative") << with([](PipeBoxes& b) { b.roughness = "-0.015"; })
                                    << "Manning's n is -0.015";
        QTest::newRow("size not standard")
            << with([](PipeBoxes& b) { b.size = "7"; }) << "pipe size 7 in is not a standard size";
        QTest::newRow("size 0") << with([](PipeBoxes& b) { b.size = "0"; }) << "pipe size 0 in";
        // 1E400 exceeds the largest double, about 1.8e308, so the text cannot become a finite
        // number and the message names the box instead of showing a value.
        QTest::newRow("coefficient beyond a double") << with([](PipeBoxes& b) { b.dCoeff = "1E400"; })
                                                     << "\"Drainage coefficient (in/day)\" is too large";
        // Each number fits in a double, but their product of 1e400 does not. The coefficient is
        // also far above its 12 in/day limit, and the fragment expected here appears in that
        // refusal too.
        QTest::newRow("flow beyond a double") << with([](PipeBoxes& b) {
            b.dCoeff = "1e200";
            b.area = "1e200";
        }) << "too large to calculate with";
        // The value appears as 1e+200, not as the 1e200 typed: this message formats the number
        // that was read, while the one for a number beyond a double quotes the text.
        QTest::newRow("area beyond a double") << with([](PipeBoxes& b) {
            b.areaFromLength = true;
            b.lateralLength = "1e200";
            b.spacing = "1e200";
        }) << "lateral length of 1e+200 ft";
        // 1.486 divided by 1e-320 is beyond a double, so an n this small would make the capacity
        // infinite if it were let into the equation.
        QTest::newRow("capacity beyond a double")
            << with([](PipeBoxes& b) { b.roughness = "1e-320"; }) << "n 1e-320";
        QTest::newRow("no size carries") << with([](PipeBoxes& b) { b.area = "1e6"; }) << "parallel mains";
        // The plausible ranges, each refusal naming the box by its caption.
        QTest::newRow("coefficient above 12 in/day")
            << with([](PipeBoxes& b) { b.dCoeff = "12.5"; })
            << "The drainage coefficient of 12.5 in/day is too large to calculate with: enter at most 12 "
               "in/day in \"Drainage coefficient (in/day)\"";
        QTest::newRow("area above 100,000 acres")
            << with([](PipeBoxes& b) { b.area = "100000.5"; })
            << "The area of 100000.5 acres is too large to calculate with: enter at most 100,000 acres in "
               "\"Area (acres)\"";
        // At 80 ft spacing this length drains about 184 acres, well within the area limit, so the
        // refusal tests the length limit by itself.
        QTest::newRow("lateral length above 100,000 ft")
            << with([](PipeBoxes& b) {
                   b.areaFromLength = true;
                   b.lateralLength = "100001";
                   b.spacing = "80";
               })
            << "The lateral length of 100001 ft is too large to calculate with: enter at most 100,000 ft in "
               "\"Lateral length (ft)\"";
        QTest::newRow("spacing under 1 ft")
            << with([](PipeBoxes& b) {
                   b.areaFromLength = true;
                   b.lateralLength = "1000";
                   b.spacing = "0.9";
               })
            << "The drain spacing of 0.9 ft is too small to calculate with: enter at least 1 ft in "
               "\"Drain spacing (ft)\"";
        QTest::newRow("spacing 1e308") << with([](PipeBoxes& b) {
            b.areaFromLength = true;
            b.lateralLength = "1000";
            b.spacing = "1e308";
        }) << "The drain spacing of 1e+308 ft is too large to calculate with: enter at most 100,000 ft";
        // 100,000 × 50,000 / 43,560 = 114,784 acres.
        QTest::newRow("length and spacing drain more than any field")
            << with([](PipeBoxes& b) {
                   // Both entries are within their own limits of 100,000 ft. The check on the area
                   // they give together is what refuses them.
                   b.areaFromLength = true;
                   b.lateralLength = "100000";
                   b.spacing = "50000";
               })
            << "The lateral length of 100000 ft at a spacing of 50000 ft drains 114,784 acres, too large to "
               "calculate with";
        QTest::newRow("grade above 100 %")
            << with([](PipeBoxes& b) { b.grade = "100.5"; })
            << "The grade of 100.5 % is too large to calculate with: enter at most 100 % in \"Grade (%)\"";
        QTest::newRow("grade 1e308") << with([](PipeBoxes& b) { b.grade = "1e308"; })
                                     << "The grade of 1e+308 % is too large";
        QTest::newRow("n below 0.005")
            << with([](PipeBoxes& b) { b.roughness = "0.0049"; })
            << "Manning's n 0.0049 is too small to calculate with: enter at least 0.005 in \"Manning's n "
               "(blank: the material's)\"";
        QTest::newRow("n 1e-30") << with([](PipeBoxes& b) { b.roughness = "1e-30"; })
                                 << "Manning's n 1e-30 is too small";
        QTest::newRow("n above 0.05")
            << with([](PipeBoxes& b) { b.roughness = "0.051"; })
            << "Manning's n 0.051 is too large to calculate with: enter at most 0.05";
        // The metric counterpart of the helper above: 9.525 mm/day is 3/8 in/day and 8 ha is about
        // 19.8 acres, again a valid start for one change per row.
        const auto metric = [&](auto change) {
            PipeBoxes b = boxes("9.525", "8", "0.2");
            b.units = UnitSystem::Metric;
            change(b);
            return b;
        };
        // 12 in/day is 304.8 mm/day, 100,000 acres 40,468.564224 ha, 1 ft 0.3048 m.
        QTest::newRow("metric coefficient above 304.8 mm/day")
            << metric([](PipeBoxes& b) { b.dCoeff = "304.81"; })
            << "The drainage coefficient of 304.81 mm/day is too large to calculate with: enter at most "
               "304.8 "
               "mm/day in \"Drainage coefficient (mm/day)\"";
        // The entry is less than 0.001 ha above the limit, so a limit rounded to 40,469 ha would
        // let it pass.
        QTest::newRow("metric area above 40,468.564224 ha")
            << metric([](PipeBoxes& b) { b.area = "40468.565"; })
            << "The area of 40468.565 ha is too large to calculate with: enter at most 40,468.564224 ha in "
               "\"Area (ha)\"";
        QTest::newRow("metric spacing under 0.3048 m")
            << metric([](PipeBoxes& b) {
                   b.areaFromLength = true;
                   b.lateralLength = "300";
                   b.spacing = "0.3";
               })
            << "The drain spacing of 0.3 m is too small to calculate with: enter at least 0.3048 m in "
               "\"Drain spacing (m)\"";
        // 1e308 is a valid double in metres, but divided by 0.3048 it becomes 3.28e308 ft, beyond
        // the largest double. The overflow arises in the unit conversion, and the message still
        // quotes the typed text and the metric caption.
        QTest::newRow("metric length beyond a double in feet") << metric([](PipeBoxes& b) {
            b.areaFromLength = true;
            b.lateralLength = "1e308";
            b.spacing = "24";
        }) << "The number \"1e308\" in \"Lateral length (m)\" is too large to calculate with.";
    }
    void refusals()
    {
        QFETCH(PipeBoxes, input);
        QFETCH(QString, message);
        try {
            sizePipe(input);
            QFAIL("not refused");
        } catch (const CalculationError& error) {
            QVERIFY2(QString(error.what()).contains(message), error.what());
            // Checked on every refusal, since a fragment could match while another part of the
            // same message shows an overflowed number.
            QVERIFY2(!showsNonFinite(error.what()), error.what());
        }
    }

    // The limits themselves are plausible, typed in either units as the messages show them.
    void acceptsTheLimits_data()
    {
        QTest::addColumn<PipeBoxes>("input");
        PipeBoxes us = boxes("12", "100000", "100");
        us.roughness = "0.005";
        // The row stores a copy of the boxes, so the changes to the same variable further down
        // leave the rows already added as they were.
        QTest::newRow("US, the upper limits and the smoothest n") << us;
        us.roughness = "0.05";
        us.areaFromLength = true;
        us.lateralLength = "100000";
        us.spacing = "1";
        QTest::newRow("US, the longest lateral at the closest spacing and the roughest n") << us;
        // 43,560 ft at a spacing of 100,000 ft is exactly 100,000 acres, so this row puts the
        // spacing and the resulting area at their limits together.
        us.lateralLength = "43560";
        us.spacing = "100000";
        QTest::newRow("US, the widest spacing") << us;
        PipeBoxes metric = boxes("304.8", "40468.564224", "100");
        metric.units = UnitSystem::Metric;
        QTest::newRow("metric, the upper limits") << metric;
        metric.areaFromLength = true;
        metric.lateralLength = "30480";
        metric.spacing = "0.3048";
        QTest::newRow("metric, the longest lateral at the closest spacing") << metric;
        // 13,276.8 m is about 43,559.06 ft, which at 30,480 m (100,000 ft) of spacing drains about
        // 99,997.8 acres, just inside the area limit.
        metric.lateralLength = "13276.8";
        metric.spacing = "30480";
        QTest::newRow("metric, the widest spacing") << metric;
    }
    void acceptsTheLimits()
    {
        QFETCH(PipeBoxes, input);
        // The boxes are read but not sized: 12 in/day on 100,000 acres is about 50,417 ft³/s, more
        // than a standard pipe carries, so sizePipe would refuse for a reason other than the
        // limits. A refusal while reading would throw and fail the test.
        const PipeInputs inputs = readPipeBoxes(input);
        // The small allowance covers rounding when hectares or metres are converted, where an
        // entry at the limit can land a hair above 100,000 acres.
        QVERIFY(inputs.area > 0 && inputs.area <= 100000 * (1 + 1e-12));
    }

    // Every input at either end of its range: the pipe is sized, or refused, with finite numbers
    // and no "inf" or "nan" in any text.
    void extremesGiveFiniteTexts()
    {
        // Counts the combinations that give a result. Without it the loop could pass with every
        // combination refused and no number ever checked.
        int sized = 0;
        // The values span products that underflow, such as 1e-300 times 1e-300, which is 0 as a
        // double, and quotients that come near the upper end. All lie above zero and within the
        // upper limits, so extreme arithmetic is tested rather than the range checks.
        for (const char* dc : {"1e-300", "1e-10", "12"})
            for (const char* area : {"1e-300", "1e-10", "100000"})
                for (const char* grade : {"1e-300", "1e-10", "100"})
                    for (const char* n : {"0.005", "0.05"})
                        for (const bool check : {false, true}) {
                            PipeBoxes b = boxes(dc, area, grade);
                            b.roughness = n;
                            // Picking 36 in makes the calculation return a checked pipe even for
                            // flows it cannot carry, so more of the extreme combinations reach the
                            // number checks below.
                            if (check)
                                b.size = "36";
                            try {
                                const PipeSizing s = sizePipe(b);
                                // The maximum area is the most exposed: 36 in pipe with n 0.005 at
                                // 100 % carries about 1,734 ft³/s, and at 1e-300 in/day that
                                // serves about 4e304 acres, still below the largest double.
                                for (double v :
                                     {s.flow, s.gpm, s.diameter, s.capacity, s.velocity, s.maxArea})
                                    QVERIFY(std::isfinite(v));
                                ++sized;
                            } catch (const CalculationError& error) {
                                QVERIFY2(!showsNonFinite(error.what()), error.what());
                            }
                        }
        QVERIFY(sized > 0);
    }

    // Each curve is Q(size, n, S) / (q·0.0420139) at S = 0.05 %, 0.10 %, ... 1 %; area grows with √S,
    // so at 0.4 % twice that at 0.1 %. 4 in corrugated at 0.1 % and 3/8 in/day: 3.3105 acres.
    void capacityChartCurves()
    {
        const auto curves = capacityChart(0.375, PipeMaterial::Corrugated);
        QCOMPARE(curves.size(), std::size_t(7));
        // The chart stops at 12 in although larger standard sizes exist. The count is checked
        // first, so the loop cannot index past this array.
        const double sizes[] = {3, 4, 5, 6, 8, 10, 12};
        for (std::size_t c = 0; c < curves.size(); ++c) {
            QCOMPARE(curves[c].size, sizes[c]);
            QCOMPARE(curves[c].n, sizes[c] <= 8 ? 0.015 : 0.017);
            QCOMPARE(curves[c].points.size(), std::size_t(20));
            QCOMPARE(curves[c].points.front().grade, 0.05);
            QCOMPARE(curves[c].points.back().grade, 1.0);
            // Point i has the grade 0.05·(i + 1) %, so index 7 is 0.4 % and index 1 is 0.1 %. Both
            // values come from the program, which allows the tight tolerance.
            QVERIFY(near(curves[c].points[7].acres, 2 * curves[c].points[1].acres, 1e-12));
        }
        QCOMPARE(curves[1].points[1].grade, 0.1);
        QVERIFY(near(curves[1].points[1].acres, 3.3105));
        // 12 in, n 0.017, at 0.1 % and 3/8 in/day: 0.86156 / 0.0157552 = 54.684 acres.
        QVERIFY(near(curves[6].points[1].acres, 54.684));
        // The material is still corrugated: the n of 0.013 passed as the last argument replaces
        // its 0.015, and the area grows by 15/13 to about 3.82 acres.
        const auto tile = capacityChart(0.375, PipeMaterial::Corrugated, 0.013);
        QVERIFY(near(tile[1].points[1].acres, 3.3105 * 15 / 13));
        // The curves divide by the coefficient, so 0 has to be refused. On the next line a
        // negative n is refused too, and is not taken to mean the material's own value.
        QVERIFY_THROWS_EXCEPTION(CalculationError, capacityChart(0, PipeMaterial::Tile));
        QVERIFY_THROWS_EXCEPTION(CalculationError, capacityChart(0.5, PipeMaterial::Tile, -1.0));
    }
};

// Provides main() without creating an application object, which is enough because nothing here
// needs an event loop or a window. The .moc include that follows supplies the meta-object code for
// a Q_OBJECT class defined in a source file.
QTEST_APPLESS_MAIN(TestPipeSizing)
#include "test_pipe_sizing.moc"
