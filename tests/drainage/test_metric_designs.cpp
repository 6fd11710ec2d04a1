// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Designs typed in metric: each equals, to the bit in every working variable, the US design
// of the same inputs converted by hand; the worked textbook case derived by hand; the texts
// a metric design shows; the refusals quoting the values as typed; and the pipe and cost.
#include "common/calculation_error.h"
#include "common/numbers.h"
#include "common/units.h"
#include "drainage/drainage_cost.h"
#include "drainage/inputs.h"
#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

#include <cstdio>
#include <cstring>

using namespace quarnel;

Q_DECLARE_METATYPE(SteadyBoxes)
Q_DECLARE_METATYPE(SteadyMode)
Q_DECLARE_METATYPE(TransientBoxes)
Q_DECLARE_METATYPE(TransientMode)
Q_DECLARE_METATYPE(WaterTableShape)

namespace {

constexpr UnitSystem Metric = UnitSystem::Metric;

// A double as a text that ReadNumber reads back to exactly that double.
std::string exactText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// A metric box text as the US text of the same value, converted in double as the design
// converts it: m / 0.3048, mm / 25.4. An empty text stays empty.
std::string usText(const std::string& metric, double metricPerUs)
{
    if (metric.empty())
        return metric;
    return exactText(ReadNumber(metric) / metricPerUs);
}

SteadyBoxes usSteady(const SteadyBoxes& m)
{
    return {usText(m.drainDepth, 0.3048), usText(m.impDepth, 0.3048), usText(m.midDepth, 0.3048),
            usText(m.hydCon, 0.3048),     usText(m.dCoeff, 25.4),     usText(m.spacing, 0.3048)};
}

TransientBoxes usTransient(const TransientBoxes& m)
{
    return {usText(m.drainDepth, 0.3048),
            usText(m.impDepth, 0.3048),
            usText(m.initialDepth, 0.3048),
            usText(m.finalDepth, 0.3048),
            usText(m.hydCon, 0.3048),
            m.drainPor,
            m.time,
            usText(m.spacing, 0.3048)};
}

bool sameBits(const DesignValues& a, const DesignValues& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

SteadyBoxes metricSteady(const char* drainDepth, const char* impDepth, const char* midDepth,
                         const char* hydCon, const char* dCoeff, const char* spacing)
{
    return {drainDepth, impDepth, midDepth, hydCon, dCoeff, spacing, Metric};
}

TransientBoxes metricTransient(const char* drainDepth, const char* impDepth, const char* initialDepth,
                               const char* finalDepth, const char* hydCon, const char* drainPor,
                               const char* time, const char* spacing)
{
    return {drainDepth, impDepth, initialDepth, finalDepth, hydCon, drainPor, time, spacing, Metric};
}

} // namespace

class TestMetricDesigns : public QObject {
    Q_OBJECT

  private slots:
    void steadyEqualsTheUsDesignOfTheConvertedInputs_data()
    {
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        const SteadyMode S = SteadyMode::Spacing;
        const SteadyMode D = SteadyMode::DrainageCoefficient;
        QTest::newRow("spacing, the start values in metric")
            << S << metricSteady("1.2", "1.8", "0.3", "0.9", "10", "");
        QTest::newRow("spacing, the textbook case") << S << metricSteady("1.5", "6.9", "0.8", "0.8", "7", "");
        QTest::newRow("spacing, awkward decimals")
            << S << metricSteady("2.25", "3.37", "0.35", "1.37", "12.7", "");
        QTest::newRow("spacing, a shallow layer") << S << metricSteady("1", "1.05", "0.2", "0.5", "5", "");
        QTest::newRow("spacing, a deep layer (closed form)")
            << S << metricSteady("1.2", "30", "0.5", "2", "3", "");
        QTest::newRow("spacing, layer at the drains") << S << metricSteady("1.2", "1.2", "0.4", "1", "8", "");
        QTest::newRow("spacing, a fast soil") << S << metricSteady("1.5", "4", "0.9", "5.5", "20", "");
        QTest::newRow("spacing, the range mode reads the same")
            << SteadyMode::Range << metricSteady("1.2", "1.8", "0.3", "0.9", "", "");
        QTest::newRow("coefficient, the start values in metric")
            << D << metricSteady("1.2", "1.8", "0.3", "0.9", "", "24");
        QTest::newRow("coefficient, the textbook spacing")
            << D << metricSteady("1.5", "6.9", "0.8", "0.8", "", "39.8");
        QTest::newRow("coefficient, awkward decimals")
            << D << metricSteady("0.9", "2", "0.3", "0.25", "", "12.5");
    }
    void steadyEqualsTheUsDesignOfTheConvertedInputs()
    {
        QFETCH(SteadyMode, mode);
        QFETCH(SteadyBoxes, boxes);
        const SteadyResult m = steadyCalculate(mode, boxes);
        const SteadyResult u = steadyCalculate(mode, usSteady(boxes));
        const DesignValues& us = u.values;
        QVERIFY(sameBits(m.values, us));
        QCOMPARE_EXACT(m.coefficientInPerDay, u.coefficientInPerDay);
        QCOMPARE(m.steps, u.steps);
        if (mode == SteadyMode::Spacing) {
            // The metres shown are the feet found, to a tenth of a metre.
            QVERIFY(std::fabs(ReadNumber(m.text) - us.Spacing * 0.3048) <= 0.05 + 1e-9);
            QCOMPARE(m.text.substr(0, 1), std::string(" "));
        } else if (mode == SteadyMode::DrainageCoefficient) {
            QVERIFY(std::fabs(ReadNumber(m.text) - u.coefficientInPerDay * 25.4) <= 0.005 + 1e-9);
        } else {
            QVERIFY(m.text.empty());
        }
    }

    void transientEqualsTheUsDesignOfTheConvertedInputs_data()
    {
        QTest::addColumn<TransientMode>("mode");
        QTest::addColumn<WaterTableShape>("shape");
        QTest::addColumn<TransientBoxes>("boxes");
        const TransientBoxes start = metricTransient("1.2", "1.8", "0.3", "0.6", "0.9", "0.03", "1", "24");
        const TransientBoxes wetter = metricTransient("1.5", "4", "0.3", "0.5", "1.2", "0.05", "2", "30");
        const TransientBoxes awkward =
            metricTransient("2", "2.6", "0.35", "0.9", "0.45", "0.08", "3.5", "18.5");
        for (WaterTableShape shape : {WaterTableShape::Elliptic, WaterTableShape::Parabolic}) {
            const char* name = shape == WaterTableShape::Elliptic ? "elliptic" : "parabolic";
            QTest::addRow("spacing, %s, start values", name) << TransientMode::Spacing << shape << start;
            QTest::addRow("spacing, %s, a wetter soil", name) << TransientMode::Spacing << shape << wetter;
            QTest::addRow("spacing, %s, awkward", name) << TransientMode::Spacing << shape << awkward;
            QTest::addRow("time, %s, start values", name) << TransientMode::Time << shape << start;
            QTest::addRow("time, %s, awkward", name) << TransientMode::Time << shape << awkward;
        }
    }
    void transientEqualsTheUsDesignOfTheConvertedInputs()
    {
        QFETCH(TransientMode, mode);
        QFETCH(WaterTableShape, shape);
        QFETCH(TransientBoxes, boxes);
        const TransientResult m = transientCalculate(mode, shape, boxes);
        const TransientResult u = transientCalculate(mode, shape, usTransient(boxes));
        const DesignValues& us = u.values;
        QVERIFY(sameBits(m.values, us));
        QCOMPARE(m.steps, u.steps);
        if (mode == TransientMode::Spacing)
            QVERIFY(std::fabs(ReadNumber(m.text) - us.Spacing * 0.3048) <= 0.05 + 1e-9);
        else
            QCOMPARE(m.text, u.text); // days in both
    }

    // Hooghoudt, L² = 4·K·m·(2·de + m)/q, with K = 0.8 m/day, q = 7 mm/day = 0.007 m/day,
    // m = 0.7 m (drains at 1.5 m, the water table midway at 0.8 m) and d = 5.4 m (the layer
    // at 6.9 m), so L² = 320·(2·de + 0.7) m². The equivalent depth, as the program has it:
    // de = π·L/8 / (F(x) + ln(L/(π·r))), x = 2π·d/L, r = 2/30 ft = 0.02032 m, and for x above
    // 0.5 F(x) = Σ 4·e^(−2nx)/(n·(1 − e^(−2nx))) over n = 1, 3, 5 ... until a term is 1E-05
    // or less. The program starts from L = 100 ft = 30.48 m and stops once a step changes L by
    // 1 ft (0.3048 m) or less:
    //   step 1: L = 30.480, x = 1.11316, F = 0.483924 + 0.001678 + 0.000012 + 0.0000001
    //           = 0.485614, ln(L/πr) = 6.168491, de = 11.96991/6.654105 = 1.798810 m,
    //           L = √(320·4.297620) = 37.0842 m (changed 6.604)
    //   step 2: L = 37.0842, x = 0.914923, F = 0.770006, ln = 6.364611, de = 2.041165,
    //           L = √(320·4.782330) = 39.1196 m (changed 2.035)
    //   step 3: L = 39.1196, x = 0.867319, F = 0.864612, ln = 6.418044, de = 2.109429,
    //           L = √(320·4.918858) = 39.6741 m (changed 0.554)
    //   step 4: L = 39.6741, x = 0.855198, F = 0.890863, ln = 6.432118, de = 2.127547,
    //           L = √(320·4.955094) = 39.8200 m (changed 0.146: done)
    // L = 39.820 m = 130.643 ft, shown to a tenth of a metre as " 39.8"; de 2.1275 m from the
    // last step. Back in Drainage Coefficient mode with L = 39.8 m: x = 0.852492, de = 2.131633,
    // q = 4·0.8·0.7·(2·2.131633 + 0.7)/39.8² = 0.00701858 m/day, shown "7.02".
    void workedTextbookCase()
    {
        const SteadyResult spacing =
            steadyCalculate(SteadyMode::Spacing, metricSteady("1.5", "6.9", "0.8", "0.8", "7", ""));
        const DesignValues& w = spacing.values;
        QCOMPARE(spacing.text, std::string(" 39.8"));
        QCOMPARE(spacing.steps, 4);
        QVERIFY2(std::fabs(w.Spacing * 0.3048 - 39.8200) < 0.0005,
                 qPrintable(QString::number(w.Spacing * 0.3048)));
        QVERIFY(std::fabs(w.EqDepth * 0.3048 - 2.127547) < 0.00005);
        QVERIFY(std::fabs(w.WtHeight * 0.3048 - 0.7) < 1e-6);
        QVERIFY(std::fabs(w.DrainToImp * 0.3048 - 5.4) < 1e-6);

        const SteadyResult coefficient = steadyCalculate(
            SteadyMode::DrainageCoefficient, metricSteady("1.5", "6.9", "0.8", "0.8", "", "39.8"));
        QCOMPARE(coefficient.text, std::string("7.02"));
        QVERIFY(std::fabs(coefficient.values.EqDepth * 0.3048 - 2.131633) < 0.00005);
        QVERIFY(std::fabs(coefficient.coefficientInPerDay * 25.4 - 7.01858) < 0.00005);
    }

    // The DC box in Spacing mode: mm/day to in/day to ft/day in double, rounded once; not
    // through an in/day Single, which gives another value for 1.002 and 1.007 mm/day.
    void coefficientIsRoundedOnce()
    {
        for (const char* text : {"1.002", "1.007", "7", "9.525", "12.7"}) {
            const DesignValues w =
                steadyCalculate(SteadyMode::Spacing, metricSteady("1.5", "6.9", "0.8", "0.8", text, ""))
                    .values;
            const double typed = ReadNumber(text);
            QCOMPARE_EXACT(w.DCoeffFtPerDay, static_cast<float>(typed / 25.4 / 12.0));
            if (typed < 1.01)
                QVERIFY(w.DCoeffFtPerDay != static_cast<float>(static_cast<float>(typed / 25.4) / 12.0));
        }
    }

    void refusalsQuoteTheValueAsTyped_data()
    {
        QTest::addColumn<SteadyMode>("mode");
        QTest::addColumn<SteadyBoxes>("boxes");
        QTest::addColumn<QString>("message");
        const SteadyMode S = SteadyMode::Spacing;
        const SteadyMode D = SteadyMode::DrainageCoefficient;
        QTest::newRow("negative drain depth") << S << metricSteady("-1", "1.8", "0.3", "0.9", "10", "")
                                              << "\"Drain Depth (m)\" is -1: depths are measured down";
        QTest::newRow("negative awkward depth") << S << metricSteady("1.2", "1.8", "-0.7", "0.9", "10", "")
                                                << "\"Depth to mid-drain water table (m)\" is -.7:";
        QTest::newRow("layer above the drains")
            << S << metricSteady("2", "1.5", "0.3", "0.9", "10", "")
            << "\"Depth to Impermeable layer (m)\" is 1.5, less than the drain depth of 2 m:";
        QTest::newRow("conductivity 0")
            << S << metricSteady("1.2", "1.8", "0.3", "0", "10", "")
            << "\"Hydraulic Conductivity (m/day)\" is 0: the hydraulic conductivity";
        QTest::newRow("coefficient negative")
            << S << metricSteady("1.2", "1.8", "0.3", "0.9", "-7", "")
            << "\"Drainage Coefficient (mm/day)\" is -7: the drainage coefficient";
        QTest::newRow("spacing 0") << D << metricSteady("1.2", "1.8", "0.3", "0.9", "", "0")
                                   << "\"Required Spacing (m)\" is 0: the drain spacing";
        QTest::newRow("water table below the drains")
            << D << metricSteady("1.2", "1.8", "1.5", "0.9", "", "24")
            << "\"Depth to mid-drain water table (m)\" is 1.5, greater than the drain depth of 1.2 m:";
        QTest::newRow("water table at the drains")
            << D << metricSteady("1.2", "1.8", "1.2", "0.9", "", "24")
            << "\"Depth to mid-drain water table (m)\" is 1.2 and equals";
        // 0.001 m/day with 300 mm/day comes out under a foot.
        QTest::newRow("closer than any layout")
            << S << metricSteady("1.2", "1.8", "0.3", "0.001", "300", "") << "under 0.3048 m";
        QTest::newRow("closer than any layout names the units")
            << S << metricSteady("1.2", "1.8", "0.3", "0.001", "300", "")
            << "a drainage coefficient of 300 mm/day is too large for a conductivity of .001 m/day";
        QTest::newRow("too large to show") << S << metricSteady("1.2", "1.8", "0.3", "1e6", "0.001", "")
                                           << "m, more than 9,987 m, too large to show";
        QTest::newRow("too large for a Single") << S << metricSteady("2E38", "1.8", "0.3", "0.9", "10", "")
                                                << "\"Drain Depth (m)\" is too large to calculate with";
    }
    void refusalsQuoteTheValueAsTyped()
    {
        QFETCH(SteadyMode, mode);
        QFETCH(SteadyBoxes, boxes);
        QFETCH(QString, message);
        QVERIFY_REFUSED(steadyCalculate(mode, boxes), message);
        // Refused where the US design of the same inputs is refused.
        QVERIFY(!testsupport::refusalMessage([&] { steadyCalculate(mode, usSteady(boxes)); }).isNull());
    }

    void transientRefusalsQuoteTheValueAsTyped_data()
    {
        QTest::addColumn<TransientMode>("mode");
        QTest::addColumn<TransientBoxes>("boxes");
        QTest::addColumn<QString>("message");
        const TransientMode S = TransientMode::Spacing;
        QTest::newRow("negative final depth")
            << S << metricTransient("1.2", "1.8", "0.3", "-0.6", "0.9", "0.03", "1", "")
            << "\"Final depth to mid-drain water table (m)\" is -.6:";
        QTest::newRow("layer above the drains")
            << S << metricTransient("1.2", "0.9", "0.3", "0.6", "0.9", "0.03", "1", "")
            << "\"Depth to Impermeable layer (m)\" is .9, less than the drain depth of 1.2 m:";
        QTest::newRow("final depth below the drains")
            << S << metricTransient("1.2", "1.8", "0.3", "1.5", "0.9", "0.03", "1", "")
            << "\"Final depth to mid-drain water table (m)\" is 1.5, greater than the drain depth of 1.2 m:";
        QTest::newRow("water table rises")
            << S << metricTransient("1.2", "1.8", "0.6", "0.3", "0.9", "0.03", "1", "")
            << "\"Initial Depth to mid-drain water table (m)\" is .6 and";
        QTest::newRow("porosity 1") << S << metricTransient("1.2", "1.8", "0.3", "0.6", "0.9", "1", "1", "")
                                    << "\"Drainable Porosity\" is 1:";
        QTest::newRow("spacing 0") << TransientMode::Time
                                   << metricTransient("1.2", "1.8", "0.3", "0.6", "0.9", "0.03", "", "0")
                                   << "\"Required Spacing (m)\" is 0: the drain spacing";
        QTest::newRow("closer than any layout")
            << S << metricTransient("1.2", "1.8", "0.3", "0.6", "0.00001", "0.3", "0.01", "")
            << "under 0.3048 m";
    }
    void transientRefusalsQuoteTheValueAsTyped()
    {
        QFETCH(TransientMode, mode);
        QFETCH(TransientBoxes, boxes);
        QFETCH(QString, message);
        QVERIFY_REFUSED(transientCalculate(mode, WaterTableShape::Elliptic, boxes), message);
        QVERIFY(!testsupport::refusalMessage([&] {
                     transientCalculate(mode, WaterTableShape::Elliptic, usTransient(boxes));
                 }).isNull());
    }

    // A message names a working variable by the metric number that stores it: an input of up
    // to six significant digits reads as typed, though its metric Single one time in four
    // lies a unit off (0.7 m stored in feet and back gives .6999999 as a Single).
    void messagesShowInputsAsTyped()
    {
        int singleOff = 0;
        for (const char* text : {"0.7", "5.4", "1.2", "0.3", "123.456", "9.87654", "0.000123", "1", "-2.5",
                                 "0.8", "6.9", "0.35", "2.25", "3.37", "1.37", "7.3", "12.7", "99.9999"}) {
            const double typed = ReadNumber(text);
            const float stored = static_cast<float>(typed / 0.3048);
            QCOMPARE(QString::fromStdString(valueText(stored, Quantity::Length, Metric)),
                     QString::fromStdString(valueText(static_cast<float>(typed))));
            if (static_cast<float>(stored * 0.3048) != static_cast<float>(typed))
                ++singleOff;
        }
        QVERIFY(singleOff > 0); // the case the search is there for
        QCOMPARE(valueWithUnit(static_cast<float>(7 / 25.4), Quantity::DrainageCoefficient, Metric),
                 std::string("7 mm/day"));
        QCOMPARE(valueWithUnit(0.03f, Quantity::Porosity, Metric), std::string(".03"));
        QCOMPARE(valueWithUnit(4.0f, Quantity::Length, UnitSystem::Us), std::string("4 ft"));
    }

    // Below the smallest normal Single (2^-126, about 1.175494E-38) a Single keeps fewer
    // digits: 1E-40 is stored as 71362 · 2^-149 = 9.99994610...E-41, whose seven digits
    // (9.999946E-41) are not what was typed. A message quotes it by the fewest digits that
    // give the same Single, in US and in metric boxes alike.
    void aValueBelowTheSmallestNormalSingleReadsAsTyped_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::addColumn<SteadyBoxes>("steady");
        QTest::addColumn<TransientBoxes>("falling");
        QTest::addColumn<QString>("message");
        const TransientBoxes noTransient;
        const SteadyBoxes noSteady;
        QTest::newRow("metric conductivity")
            << false << metricSteady("1.2", "1.8", "0.3", "1e-40", "7", "") << noTransient
            << "a drainage coefficient of 7 mm/day is too large for a conductivity of 1E-40 m/day. Check "
               "\"Hydraulic Conductivity (m/day)\" (1E-40) and";
        QTest::newRow("US conductivity")
            << false << SteadyBoxes{"4", "6.5", "1", "1e-40", "7", ""} << noTransient
            << "a drainage coefficient of 7 in/day is too large for a conductivity of 1E-40 ft/day. Check "
               "\"Hydraulic Conductivity (ft/day)\" (1E-40) and";
        QTest::newRow("metric conductivity negative")
            << false << metricSteady("1.2", "1.8", "0.3", "-1e-40", "7", "") << noTransient
            << "\"Hydraulic Conductivity (m/day)\" is -1E-40: the hydraulic conductivity must be above 0";
        QTest::newRow("metric depth negative")
            << false << metricSteady("-2.5e-39", "1.8", "0.3", "0.9", "7", "") << noTransient
            << "\"Drain Depth (m)\" is -2.5E-39: depths are measured down";
        QTest::newRow("metric transient conductivity")
            << true << noSteady << metricTransient("1.2", "1.8", "0.3", "0.6", "1e-40", "0.03", "1", "")
            << "for a conductivity of 1E-40 m/day, a porosity of .03 and a time of 1 day.";
        QTest::newRow("porosity") << true << noSteady
                                  << metricTransient("1.2", "1.8", "0.3", "0.6", "0.9", "1e-40", "1", "")
                                  << "for a conductivity of .9 m/day, a porosity of 1E-40 and a time";
    }
    void aValueBelowTheSmallestNormalSingleReadsAsTyped()
    {
        QFETCH(bool, transient);
        QFETCH(SteadyBoxes, steady);
        QFETCH(TransientBoxes, falling);
        QFETCH(QString, message);
        if (transient)
            QVERIFY_REFUSED(transientCalculate(TransientMode::Spacing, WaterTableShape::Elliptic, falling),
                            message);
        else
            QVERIFY_REFUSED(steadyCalculate(SteadyMode::Spacing, steady), message);
    }

    void onlyValuesBelowTheSmallestNormalSingleReadOtherwise()
    {
        QCOMPARE(valueText(1e-40f), std::string("1E-40"));
        QCOMPARE(valueText(-1e-45f), std::string("-1E-45")); // the smallest of all, 2^-149
        QCOMPARE(valueText(static_cast<float>(1e-40 / 0.3048), Quantity::Length, Metric),
                 std::string("1E-40"));
        // From 2^-126 on, seven digits as always: 2^-126 = 1.17549435...E-38.
        QCOMPARE(valueText(std::ldexp(1.0f, -126)), std::string("1.175494E-38"));
        QCOMPARE(valueText(1e-30f), std::string("1E-30"));
        QCOMPARE(valueText(std::ldexp(1.0f, -126), Quantity::Porosity, Metric), std::string("1.175494E-38"));
    }

    // 10 mm/day over 8 ha on 0.2 %: the US design of 10/25.4 in/day over 8/0.40468564224 acres.
    void pipeEqualsTheUsDesignOfTheConvertedInputs()
    {
        PipeBoxes metric;
        metric.units = Metric;
        metric.dCoeff = "10";
        metric.area = "8";
        metric.grade = "0.2";
        PipeBoxes us;
        us.dCoeff = exactText(10 / 25.4);
        us.area = exactText(8 / 0.40468564224);
        us.grade = "0.2";
        const PipeSizing m = sizePipe(metric);
        const PipeSizing u = sizePipe(us);
        QCOMPARE(m.flow, u.flow);
        QCOMPARE(m.size, u.size);
        QCOMPARE(m.diameter, u.diameter);
        QCOMPARE(m.capacity, u.capacity);
        QCOMPARE(m.maxArea, u.maxArea);
        // 10 mm/day over 80,000 m²: 800 m³/day, 9.259 L/s.
        QVERIFY(std::fabs(fromUs(Quantity::Flow, m.flow) - 800.0 * 1000 / 86400) < 1e-9);

        // From a lateral length and spacing in metres: 400 m × 20 m is 0.8 ha.
        metric.areaFromLength = true;
        metric.lateralLength = "400";
        metric.spacing = "20";
        const PipeInputs fromLength = readPipeBoxes(metric);
        QVERIFY(std::fabs(fromUs(Quantity::Area, fromLength.area) - 0.8) < 1e-12);
        QCOMPARE(*fromLength.lateralLength, 400 / 0.3048);
    }

    void metricPipeSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("inches"); // 0: refused
        QTest::newRow("102 mm as shown") << "102" << 4.0;
        QTest::newRow("101.6 mm exact") << "101.6" << 4.0;
        QTest::newRow("76 mm") << "76" << 3.0;
        QTest::newRow("914 mm") << "914" << 36.0;
        QTest::newRow("100 mm is no standard size") << "100" << 0.0;
        QTest::newRow("4 is inches, not millimetres") << "4" << 0.0;
    }
    void metricPipeSizes()
    {
        QFETCH(QString, text);
        QFETCH(double, inches);
        PipeBoxes boxes;
        boxes.units = Metric;
        boxes.dCoeff = "10";
        boxes.area = "8";
        boxes.grade = "0.2";
        boxes.size = text.toStdString();
        if (inches == 0) {
            QVERIFY_REFUSED(readPipeBoxes(boxes), "mm is not a standard size: choose 76, 102, 127");
            return;
        }
        QCOMPARE(*readPipeBoxes(boxes).size, inches);
    }

    void pipeRefusalsQuoteTheValueAsTyped()
    {
        PipeBoxes boxes;
        boxes.units = Metric;
        boxes.dCoeff = "-7";
        boxes.area = "8";
        boxes.grade = "0.2";
        QVERIFY_REFUSED(readPipeBoxes(boxes), "The drainage coefficient is -7 mm/day: enter");
        boxes.dCoeff = "7";
        boxes.area = "0";
        QVERIFY_REFUSED(readPipeBoxes(boxes), "The area draining to the pipe is 0 ha: enter");
        boxes.areaFromLength = true;
        boxes.lateralLength = "402.3";
        boxes.spacing = "-24.4";
        QVERIFY_REFUSED(readPipeBoxes(boxes), "The drain spacing is -24.4 m: enter");
        // Too much water for the largest pipe: the flow in L/s and the diameter in mm.
        boxes.areaFromLength = false;
        boxes.area = "5000";
        boxes.dCoeff = "25";
        QVERIFY_REFUSED(sizePipe(boxes), "No standard pipe up to 36 in (914 mm) carries the design flow of");
        QVERIFY_REFUSED(sizePipe(boxes), "L/s on a grade of 0.2 %: it needs");
        QVERIFY_REFUSED(sizePipe(boxes), " mm inside diameter");
    }

    // 24.384 m (80 ft) apart on 8.093713 ha (20 acres) at 3.28084 per m (1 per ft): the US cost
    // of the converted values; the laterals are 10,000/24.384 = 410.105 m per ha.
    void costEqualsTheUsCostOfTheConvertedInputs()
    {
        CostBoxes metric;
        metric.units = Metric;
        metric.spacing = "24.384";
        metric.area = "8.0937128448";
        metric.lateralCost = "3.2808398950131233";
        metric.mainLength = "100";
        metric.mainCost = "10";
        metric.otherCost = "247.105";
        metric.interest = "6";
        metric.years = "20";
        metric.returnPerAcre = "123.5";
        CostBoxes us;
        us.spacing = exactText(24.384 / 0.3048);
        us.area = exactText(8.0937128448 / 0.40468564224);
        us.lateralCost = exactText(3.2808398950131233 * 0.3048);
        us.mainLength = exactText(100 / 0.3048);
        us.mainCost = exactText(10 * 0.3048);
        us.otherCost = exactText(247.105 * 0.40468564224);
        us.interest = "6";
        us.years = "20";
        us.returnPerAcre = exactText(123.5 * 0.40468564224);
        const CostResult m = drainageCost(metric);
        const CostResult u = drainageCost(us);
        QCOMPARE(m.lateralLengthPerAcre, u.lateralLengthPerAcre);
        QCOMPARE(m.cost, u.cost);
        QCOMPARE(m.costPerAcre, u.costPerAcre);
        QCOMPARE(*m.annualCostPerAcre, *u.annualCostPerAcre);
        QCOMPARE(*m.simplePayback, *u.simplePayback);
        QVERIFY(std::fabs(fromUs(Quantity::LengthPerArea, m.lateralLengthPerAcre) - 410.1049868766) < 1e-9);

        metric.mainCost.reset();
        QVERIFY_REFUSED(drainageCost(metric),
                        "The length of the main is given (100 m) but not the price of the main per m");
        metric.mainLength.reset();
        metric.otherCost = "-5";
        QVERIFY_REFUSED(drainageCost(metric), "The other cost is -5 per ha: it cannot be negative");
    }
};

QTEST_APPLESS_MAIN(TestMetricDesigns)
#include "test_metric_designs.moc"
