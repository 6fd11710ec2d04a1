// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Units: every quantity converted both ways against values worked out from the defining
// constants, the names and labels, the pipe sizes, the metric result texts, and a box's text
// switched between the systems and back.
#include "common/numbers.h"
#include "common/units.h"

#include <QtTest>

#include <cmath>
#include <string>

using namespace quarnel;

// Checks the unit conversions, labels and number texts by running tables of values worked out
// beforehand through the library and comparing the results. The metatype declarations let Quantity
// and UnitSystem travel through Qt Test's data columns: an _data slot fills the table and the slot
// of the same name fetches one row at a time. The first slots cover plain conversions in doubles,
// the middle ones the texts made from numbers, and the last ones text that is read, converted and
// written again. The slots share no state, so a row can be added or run alone. The round-trip test
// also works out its own error bound from the texts it gets back.
Q_DECLARE_METATYPE(Quantity)
Q_DECLARE_METATYPE(UnitSystem)

namespace {

// Within two units in the last place of a double: one for the conversion, one for the
// decimal value written below.
bool nearlyEqual(double actual, double expected)
{
    // The tolerance is relative: it scales with the expected value, so an expected 0 would accept
    // nothing but 0. Near 1.0 neighbouring doubles lie 2.2e-16 apart, and 4.5e-16 just covers two
    // such steps. A NaN on either side makes the comparison false.
    return std::fabs(actual - expected) <= 4.5e-16 * std::fabs(expected);
}

// The unit of the last digit of a NumberText: " 24.384" 0.001, " 1.5E-05" 0.000001, " 1234567" 1.
double lastDigitUnit(const std::string& text)
{
    // A capital E is the sole exponent mark looked for, so this is meant for texts the library has
    // written, not for typed ones such as "1.5e-5". Without an E, find gives npos and the substr
    // below takes the whole text as the mantissa.
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    // stoi reads the sign and leading zeros of the exponent, so "-05" gives -5 and "+07" gives 7.
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::size_t point = mantissa.find('.');
    // Counts the characters behind the point: " 24.384" has size 7 and its point at index 3, so 7
    // - 3 - 1 = 3 digits. For " 1.5E-05" the mantissa gives 1, and with the exponent -5 the result
    // is 10 to the power -6.
    const int fractionDigits = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    return std::pow(10.0, exponent - fractionDigits);
}

} // namespace

class TestUnits : public QObject {
    Q_OBJECT

  private slots:
    // Each metric value and its US value by hand from 1 ft = 0.3048 m, 1 in = 25.4 mm,
    // 1 acre = 0.40468564224 ha, 1 ft³ = 0.3048³ m³ = 28.316846592 L, 1 gal = 3.785411784 L.
    void everyQuantityBothWays_data()
    {
        // Columns must exist before the first row, and each row streams its values in column order
        // with the column's type. That is why whole numbers are written 5280.0: an int would not
        // match a double column.
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<double>("metric");
        QTest::addColumn<double>("us");
        QTest::newRow("length: 1609.344 m is 5280 ft") << Quantity::Length << 1609.344 << 5280.0;
        QTest::newRow("length: 1 m is 1/0.3048 ft") << Quantity::Length << 1.0 << 3.2808398950131233596;
        QTest::newRow("conductivity: 0.8 m/day") << Quantity::Conductivity << 0.8 << 2.6246719160104986877;
        QTest::newRow("coefficient: 9.525 mm/day is 3/8 in/day")
            << Quantity::DrainageCoefficient << 9.525 << 0.375;
        QTest::newRow("coefficient: 7 mm/day")
            << Quantity::DrainageCoefficient << 7.0 << 0.27559055118110236220;
        QTest::newRow("time: days in both") << Quantity::Time << 2.5 << 2.5;
        QTest::newRow("porosity: a fraction in both") << Quantity::Porosity << 0.03 << 0.03;
        QTest::newRow("area: 20 acres") << Quantity::Area << 8.0937128448 << 20.0;
        QTest::newRow("area: 1 ha") << Quantity::Area << 1.0 << 2.4710538146716534225;
        QTest::newRow("diameter: 101.6 mm is 4 in") << Quantity::PipeDiameter << 101.6 << 4.0;
        QTest::newRow("diameter: 914.4 mm is 36 in") << Quantity::PipeDiameter << 914.4 << 36.0;
        QTest::newRow("flow: 1 ft3/s") << Quantity::Flow << 28.316846592 << 1.0;
        QTest::newRow("flow: 1 L/s") << Quantity::Flow << 1.0 << 0.035314666721488590250;
        QTest::newRow("flow: 448.831 gpm") << Quantity::FlowPerMinute << 1699.010156424504 << 448.831;
        QTest::newRow("velocity: 0.5 ft/s") << Quantity::Velocity << 0.1524 << 0.5;
        // A price goes the other way from a length: the unit is in the denominator, so 10 per m
        // times 0.3048 m per ft gives 3.048 per ft, where 10 m would be divided by 0.3048.
        QTest::newRow("price: 10 per m is 3.048 per ft") << Quantity::PricePerLength << 10.0 << 3.048;
        QTest::newRow("price: 1 per ft") << Quantity::PricePerLength << 3.2808398950131233596 << 1.0;
        QTest::newRow("price: 100 per ha is 40.47 per acre")
            << Quantity::PricePerArea << 100.0 << 40.468564224;
        QTest::newRow("price: 1 per acre") << Quantity::PricePerArea << 2.4710538146716534225 << 1.0;
        // Laterals 80 ft apart need 43560 / 80 = 544.5 ft on an acre of 43560 square feet. Both
        // units change at once: 544.5 × 0.3048 / 0.40468564224 = 410.105 m/ha, the same as 10000
        // m² over 24.384 m.
        QTest::newRow("laterals: 544.5 ft/acre (80 ft apart)")
            << Quantity::LengthPerArea << 410.10498687664041995 << 544.5;
        QTest::newRow("laterals: 410 m/ha") << Quantity::LengthPerArea << 410.0 << 544.36060799999999999;
    }
    void everyQuantityBothWays()
    {
        QFETCH(Quantity, quantity);
        QFETCH(double, metric);
        QFETCH(double, us);
        // Both directions are tested from the same row, so a factor that is applied the wrong way
        // round shows up in at least one of them. The message prints 17 significant digits, enough
        // to tell any two doubles apart.
        QVERIFY2(nearlyEqual(toUs(quantity, metric), us),
                 qPrintable(QString::number(toUs(quantity, metric), 'g', 17)));
        QVERIFY2(nearlyEqual(fromUs(quantity, us), metric),
                 qPrintable(QString::number(fromUs(quantity, us), 'g', 17)));
        // In the overloads that take a system, it names the unit on the far side: what the value
        // is in for toUs, what it is wanted in for fromUs. Metric must therefore agree with the
        // two-argument form.
        QCOMPARE(toUs(quantity, UnitSystem::Metric, metric), toUs(quantity, metric));
        QCOMPARE(fromUs(quantity, UnitSystem::Metric, us), fromUs(quantity, us));
        // A US value passes through untouched, to the bit.
        QCOMPARE(toUs(quantity, UnitSystem::Us, us), us);
        QCOMPARE(fromUs(quantity, UnitSystem::Us, us), us);
    }

    void definingConstantsAreExact()
    {
        // The value of one unit is the constant itself, and divides back to exactly 1.
        QCOMPARE(toUs(Quantity::Length, 0.3048), 1.0);
        QCOMPARE(fromUs(Quantity::Length, 1.0), 0.3048);
        QCOMPARE(toUs(Quantity::DrainageCoefficient, 25.4), 1.0);
        QCOMPARE(fromUs(Quantity::PipeDiameter, 1.0), 25.4);
        QCOMPARE(toUs(Quantity::Area, 0.40468564224), 1.0);
        QCOMPARE(fromUs(Quantity::Flow, 1.0), 28.316846592);
        QCOMPARE(fromUs(Quantity::FlowPerMinute, 1.0), 3.785411784);
        // A cubic foot is 1728 cubic inches and a gallon 231: the two litre constants agree.
        QVERIFY(nearlyEqual(LitresPerCubicFoot / LitresPerGallon, 1728.0 / 231.0));
        // A cubic metre holds 1000 litres, hence the last factor. The products round in binary
        // along the way, so the result is held to the tolerance and not to equality.
        QVERIFY(nearlyEqual(LitresPerCubicFoot, 0.3048 * 0.3048 * 0.3048 * 1000));
    }

    void systemNames_data()
    {
        QTest::addColumn<QString>("name");
        // An int column carries both outcomes, a parsed system as its enumerator's number and a
        // refused name as -1. This relies on no enumerator having the value -1.
        QTest::addColumn<int>("units"); // -1: not a name
        QTest::newRow("us") << "us" << int(UnitSystem::Us);
        QTest::newRow("metric") << "metric" << int(UnitSystem::Metric);
        // The rows from here on are near misses: the parser is expected to match case and blanks
        // strictly, with no trimming and no folding to lower case.
        QTest::newRow("capitals") << "Metric" << -1;
        QTest::newRow("US in capitals") << "US" << -1;
        QTest::newRow("blank before") << " metric" << -1;
        QTest::newRow("another name") << "si" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void systemNames()
    {
        QFETCH(QString, name);
        QFETCH(int, units);
        const auto parsed = parseUnitSystem(name.toStdString());
        // The optional result is flattened to the table's int. For an accepted name the check that
        // follows goes back through unitSystemName, so the reading and writing of names cannot
        // drift apart.
        QCOMPARE(parsed ? int(*parsed) : -1, units);
        if (parsed)
            QCOMPARE(QString::fromStdString(std::string(unitSystemName(*parsed))), name);
    }

    void labels_data()
    {
        QTest::addColumn<Quantity>("quantity");
        // The US text comes first here, while the conversion table above puts metric first. Both
        // columns are QString, so swapped entries would not be caught by their type.
        QTest::addColumn<QString>("us");
        QTest::addColumn<QString>("metric");
        QTest::newRow("length") << Quantity::Length << "ft"
                                << "m";
        QTest::newRow("conductivity") << Quantity::Conductivity << "ft/day"
                                      << "m/day";
        QTest::newRow("coefficient") << Quantity::DrainageCoefficient << "in/day"
                                     << "mm/day";
        QTest::newRow("time") << Quantity::Time << "days"
                              << "days";
        // A porosity is a plain fraction, so its label is an empty text in both systems, and code
        // that joins value and label has to allow for that.
        QTest::newRow("porosity") << Quantity::Porosity << ""
                                  << "";
        QTest::newRow("area") << Quantity::Area << "acres"
                              << "ha";
        QTest::newRow("diameter") << Quantity::PipeDiameter << "in"
                                  << "mm";
        // The superscript three is more than one byte in UTF-8. The expected text and the label
        // are both decoded as UTF-8 before they are compared, so this source has to stay in that
        // encoding.
        QTest::newRow("flow") << Quantity::Flow << "ft³/s"
                              << "L/s";
        QTest::newRow("flow a minute") << Quantity::FlowPerMinute << "gpm"
                                       << "L/min";
        QTest::newRow("velocity") << Quantity::Velocity << "ft/s"
                                  << "m/s";
        QTest::newRow("price per length") << Quantity::PricePerLength << "per ft"
                                          << "per m";
        QTest::newRow("price per area") << Quantity::PricePerArea << "per acre"
                                        << "per ha";
        QTest::newRow("length per area") << Quantity::LengthPerArea << "ft/acre"
                                         << "m/ha";
    }
    void labels()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, us);
        QFETCH(QString, metric);
        QCOMPARE(QString::fromStdString(std::string(unitLabel(quantity, UnitSystem::Us))), us);
        QCOMPARE(QString::fromStdString(std::string(unitLabel(quantity, UnitSystem::Metric))), metric);
    }

    // 25.4 mm an inch, to the whole millimetre: 76.2 gives 76, 101.6 gives 102, 914.4 gives 914.
    void standardPipeSizes_data()
    {
        QTest::addColumn<double>("inches");
        QTest::addColumn<QString>("metric");
        // The sizes cover rounding both ways: 8 in is 203.2 mm and gives 203, 12 in is 304.8 mm
        // and gives 305, 24 in is 609.6 mm and gives 610. The text serves as row name and as
        // expected value.
        const std::pair<double, const char*> sizes[] = {
            {3, "3 in (76 mm)"},    {4, "4 in (102 mm)"},   {5, "5 in (127 mm)"},   {6, "6 in (152 mm)"},
            {8, "8 in (203 mm)"},   {10, "10 in (254 mm)"}, {12, "12 in (305 mm)"}, {15, "15 in (381 mm)"},
            {18, "18 in (457 mm)"}, {24, "24 in (610 mm)"}, {30, "30 in (762 mm)"}, {36, "36 in (914 mm)"}};
        for (const auto& [inches, text] : sizes)
            QTest::newRow(text) << inches << text;
    }
    void standardPipeSizes()
    {
        QFETCH(double, inches);
        QFETCH(QString, metric);
        QCOMPARE(QString::fromStdString(pipeSizeText(inches, UnitSystem::Metric)), metric);
        // The US text is the part before the bracket, so "4 in (102 mm)" also gives the expected
        // "4 in" and needs no column of its own.
        QCOMPARE(QString::fromStdString(pipeSizeText(inches, UnitSystem::Us)), metric.section(" (", 0, 0));
    }

    void decimalTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 2.675 lies just below its decimal in binary, 9.525 and 0.45 just above.
        QTest::newRow("2.675 just below a half") << 2.675 << 2 << "2.67";
        QTest::newRow("9.525 just above a half") << 9.525 << 2 << "9.53";
        QTest::newRow("0.45 just above a half") << 0.45 << 1 << "0.5";
        // Rounding has to look at the exact binary value. Scaling first would hide the difference:
        // 0.35 × 10 comes out as exactly 3.5 in doubles and would then round up to 0.4.
        QTest::newRow("0.35 just below a half") << 0.35 << 1 << "0.3";
        // Exact halves in binary go away from zero.
        QTest::newRow("exact half 0.125") << 0.125 << 2 << "0.13";
        QTest::newRow("exact half 0.375") << 0.375 << 2 << "0.38";
        QTest::newRow("exact half negative") << -0.125 << 2 << "-0.13";
        QTest::newRow("exact half 0.25") << 0.25 << 1 << "0.3";
        // Rounding ties to even would give 2 here. With no decimals asked for, the point is left
        // out too, unlike the "10.0" below.
        QTest::newRow("exact half 2.5 whole") << 2.5 << 0 << "3";
        QTest::newRow("whole 914.4 to whole") << 914.4 << 0 << "914";
        // The decimals are an upper limit: trailing zeros go, but one digit stays behind the
        // point, so 9.50 becomes 9.5 and 10.00 becomes 10.0.
        QTest::newRow("trailing zero dropped") << 9.5 << 2 << "9.5";
        QTest::newRow("one decimal kept") << 10.0 << 2 << "10.0";
        QTest::newRow("zero") << 0.0 << 2 << "0.0";
        // The sign outlives the rounding: -0.001 to two decimals is zero, yet its text keeps the
        // minus.
        QTest::newRow("negative to zero") << -0.001 << 2 << "-0.0";
        // The value is beyond a 64-bit integer (about 9.2E18) and must still be written out in
        // full, without an exponent.
        QTest::newRow("large") << 1e20 << 1 << "100000000000000000000.0";
    }
    void decimalTexts()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(DecimalText(value, decimals)), text);
    }

    void metricResultTexts()
    {
        // Spacing texts start with a blank where a minus would stand and keep one decimal.
        // Coefficient texts, further down, have no blank and up to two decimals.
        QCOMPARE(MetricSpacingText(23.44), std::string(" 23.4"));
        QCOMPARE(MetricSpacingText(23.45), std::string(" 23.4")); // just below the half in binary
        QCOMPARE(MetricSpacingText(39.819967), std::string(" 39.8"));
        QCOMPARE(MetricSpacingText(26.4), std::string(" 26.4"));
        QCOMPARE(MetricSpacingText(24.0), std::string(" 24.0"));
        QCOMPARE(MetricSpacingText(0.3048), std::string(" 0.3"));
        QCOMPARE(MetricSpacingText(0.25), std::string(" 0.3"));
        QCOMPARE(MetricCoefficientText(9.53), std::string("9.53"));
        QCOMPARE(MetricCoefficientText(7.0), std::string("7.0"));
        // Rounded to two decimals this is 7.00, and the second zero is then dropped as in the row
        // before.
        QCOMPARE(MetricCoefficientText(7.004999), std::string("7.0"));
        QCOMPARE(MetricCoefficientText(0.375), std::string("0.38"));
        // A value that is not finite must end in a CalculationError and not in a text such as
        // "inf" among the results.
        QVERIFY_THROWS_EXCEPTION(CalculationError, MetricSpacingText(INFINITY));
    }

    // The catalogue's values were metric: 2.544 m/day, 1.52 m and .009 m/day stored in ft/day
    // and ft as Singles; the metric Single of the last would show .009000001. 1.570866 ft/day
    // was rounded to 7 digits in feet, so no shorter metric number stores it.
    void numberTextInMetric_data()
    {
        QTest::addColumn<float>("us");
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("metric");
        QTest::newRow("8.346457 ft/day") << 8.346457f << Quantity::Conductivity << " 2.544";
        QTest::newRow("4.986876 ft") << 4.986876f << Quantity::Length << " 1.52";
        QTest::newRow("1.570866 ft/day") << 1.570866f << Quantity::Conductivity << " .4787999";
        QTest::newRow("0.02952756 ft/day") << 0.02952756f << Quantity::Conductivity << " .009";
        QTest::newRow("a negative depth") << static_cast<float>(-1 / 0.3048) << Quantity::Length << "-1";
        QTest::newRow("3/8 in/day") << 0.375f << Quantity::DrainageCoefficient << " 9.525";
        QTest::newRow("a porosity as it is") << 0.0811f << Quantity::Porosity << " .0811";
        QTest::newRow("zero") << 0.0f << Quantity::Length << " 0";
        // Witnesses that need all 7 digits: no shorter number stores the Single, and the metric
        // Single's own 7 digits read back to the Single next to it.
        // 29.1645546 ft (29.164554595947266) × 0.3048 = 8.8893562408 m; 8.88936 m is 29.164566 ft,
        // 8.889356 m 29.1645546 ft; the metric Single shows 8.889357, which is 29.1645565 ft.
        QTest::newRow("29.1645546 ft needs 7 digits") << 29.1645546f << Quantity::Length << " 8.889356";
        // 2.020015 ft/day (2.0200150012969971) × 0.3048 = 0.6157005724 m/day; .615701 m/day is
        // 2.0200164 ft/day; the metric Single shows .6157005, which is 2.0200148 ft/day.
        QTest::newRow("2.020015 ft/day needs 7 digits") << 2.020015f << Quantity::Conductivity << " .6157006";
        // 0.30000025 in/day (0.30000025033950806) × 25.4 = 7.6200063586 mm/day; 7.62001 mm/day is
        // 0.3000004 in/day; the metric Single shows 7.620007, which is 0.30000028 in/day.
        QTest::newRow("0.30000025 in/day needs 7 digits")
            << 0.30000025f << Quantity::DrainageCoefficient << " 7.620006";
    }
    void numberTextInMetric()
    {
        QFETCH(float, us);
        QFETCH(Quantity, quantity);
        QFETCH(QString, metric);
        const std::string text = NumberTextIn(us, quantity, UnitSystem::Metric);
        QCOMPARE(QString::fromStdString(text), metric);
        QCOMPARE(static_cast<float>(toUs(quantity, ReadNumber(text))), us);
        QCOMPARE(QString::fromStdString(NumberTextIn(us, quantity, UnitSystem::Us)),
                 QString::fromStdString(NumberText(us)));
    }

    // Where no number of 7 digits stores the Single, the metric value as a Single is shown.
    void numberTextInFallsBackToTheMetricSingle()
    {
        // The Singles after 3 ft lie 0.24E-06 ft (0.073E-06 m) apart, closer than 7 digits of
        // metres (1E-07): the second after 3 has no text of its own.
        const float second = std::nextafter(std::nextafter(3.0f, 4.0f), 4.0f);
        // The value is about 3.00000048 ft, or .91440015 m. Of the 7-digit neighbours, .9144001 m
        // leads back to 3.00000033 ft, nearest the first Single after 3, and .9144002 m to
        // 3.00000066 ft, nearest the third, so neither stores the second.
        const std::string text = NumberTextIn(second, Quantity::Length, UnitSystem::Metric);
        QCOMPARE(text, NumberText(static_cast<float>(second * 0.3048)));
        // Guards the premise of the test: if this text did read back as the same Single, the case
        // would no longer reach the fallback.
        QVERIFY(static_cast<float>(ReadNumber(text) / 0.3048) != second);
    }

    void boxTextsSwitch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<UnitSystem>("from");
        QTest::addColumn<QString>("converted");
        const UnitSystem us = UnitSystem::Us;
        const UnitSystem metric = UnitSystem::Metric;
        // 4 × 0.3048 = 1.2192; 0.375 × 25.4 = 9.525; 80 × 0.3048 = 24.384; 20 × 0.40468564224 = 8.093713 (7
        // digits).
        QTest::newRow("4 ft") << "4" << Quantity::Length << us << " 1.2192";
        QTest::newRow("3/8 in/day") << "0.375" << Quantity::DrainageCoefficient << us << " 9.525";
        QTest::newRow("80 ft") << "80" << Quantity::Length << us << " 24.384";
        QTest::newRow("20 acres") << "20" << Quantity::Area << us << " 8.093713";
        // -1/0.3048 = -3.2808399; 1.2192/0.3048 = 4; 9.525/25.4 = 0.375.
        QTest::newRow("-1 m") << "-1" << Quantity::Length << metric << "-3.28084";
        QTest::newRow("1.2192 m") << " 1.2192" << Quantity::Length << metric << " 4";
        QTest::newRow("9.525 mm/day") << "9.525" << Quantity::DrainageCoefficient << metric << " .375";
        QTest::newRow("numeric prefix") << "4ft" << Quantity::Length << us << " 1.2192";
        QTest::newRow("zero") << "0" << Quantity::Length << us << " 0";
        QTest::newRow("a time is days in both") << " .25" << Quantity::Time << us << " .25";
        // The witnesses of numberTextInMetric: 7 digits, and no fewer, store the box's Single.
        QTest::newRow("29.1645546 ft") << "29.1645546" << Quantity::Length << us << " 8.889356";
        QTest::newRow("2.020015 ft/day") << "2.020015" << Quantity::Conductivity << us << " .6157006";
        QTest::newRow("empty stays") << "" << Quantity::Length << us << "";
        QTest::newRow("blanks stay") << "  " << Quantity::Length << metric << "  ";
        QTest::newRow("no digit stays") << "abc" << Quantity::Length << us << "abc";
        QTest::newRow("a sign alone stays") << "-" << Quantity::Length << metric << "-";
        QTest::newRow("decimal comma stays") << "0,375" << Quantity::DrainageCoefficient << us << "0,375";
        QTest::newRow("beyond a double stays") << "1E400" << Quantity::Length << us << "1E400";
        QTest::newRow("beyond a Single stays") << "3E38" << Quantity::Length << metric << "3E38";
    }
    void boxTextsSwitch()
    {
        QFETCH(QString, text);
        QFETCH(Quantity, quantity);
        QFETCH(UnitSystem, from);
        QFETCH(QString, converted);
        const UnitSystem to = from == UnitSystem::Us ? UnitSystem::Metric : UnitSystem::Us;
        QCOMPARE(QString::fromStdString(convertBoxText(text.toStdString(), quantity, from, to)), converted);
        // Within one system nothing changes, not even the blanks.
        QCOMPARE(QString::fromStdString(convertBoxText(text.toStdString(), quantity, from, from)), text);
    }

    // There and back: the value moves by no more than the rounding of the two texts it
    // passes through (half a unit in the last digit of each, the first carried back through
    // the conversion), and a second round trip changes nothing.
    void switchingBackAndForth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<UnitSystem>("from");
        const char* texts[] = {"4",      "0.375",    "80",         "1",     "2.2",
                               "1e-3",   "123456.7", "9.999999",   "0.1",   "3.3333333",
                               "1E+07",  "6.56168",  "0.02952756", "7",     "0.7",
                               "5.4",    "1234567",  "1.5e-5",     "-2.75", "8.346457",
                               "0.0811", "99999.99", "4.986876",   "32767", "0.333333"};
        // The factors differ in size and direction, from 0.3048 to 28.3, with prices going the
        // opposite way from lengths. Seven quantities, two directions and 25 texts make 350 rows,
        // each named after all three so that a failure can be found.
        const std::pair<Quantity, const char*> quantities[] = {{Quantity::Length, "length"},
                                                               {Quantity::Conductivity, "conductivity"},
                                                               {Quantity::DrainageCoefficient, "coefficient"},
                                                               {Quantity::Area, "area"},
                                                               {Quantity::PricePerLength, "price per length"},
                                                               {Quantity::LengthPerArea, "length per area"},
                                                               {Quantity::Flow, "flow"}};
        for (const auto& [quantity, name] : quantities)
            for (UnitSystem from : {UnitSystem::Us, UnitSystem::Metric})
                for (const char* text : texts)
                    QTest::addRow("%s %s from %s", name, text, from == UnitSystem::Us ? "us" : "metric")
                        << text << quantity << from;
    }
    void switchingBackAndForth()
    {
        QFETCH(QString, text);
        QFETCH(Quantity, quantity);
        QFETCH(UnitSystem, from);
        const UnitSystem to = from == UnitSystem::Us ? UnitSystem::Metric : UnitSystem::Us;
        const std::string typed = text.toStdString();
        const std::string there = convertBoxText(typed, quantity, from, to);
        const std::string back = convertBoxText(there, quantity, to, from);
        const double original = ReadNumber(typed);
        const double value = ReadNumber(back);
        // The metric text's half unit in the other system's units.
        const double thereUnit = lastDigitUnit(there) / 2;
        // The first text is in the other system, so its half unit is converted back before it is
        // added. This works because the conversions are plain factors without an offset, so a
        // difference converts like a value.
        const double thereInFrom = from == UnitSystem::Us ? std::fabs(toUs(quantity, thereUnit))
                                                          : std::fabs(fromUs(quantity, thereUnit));
        // Two roundings to a Single on the way, one on each side.
        const double singles = 2 * std::ldexp(std::fabs(original), -24);
        // For "0.375" in/day the texts are " 9.525" and " .375": 0.0005 / 25.4 = 0.00002, plus
        // 0.0005 for the second text, plus about 4.5E-08 for the Singles, gives a bound of about
        // 0.00052.
        const double bound = thereInFrom + lastDigitUnit(back) / 2 + singles;
        QVERIFY2(std::fabs(value - original) <= bound,
                 qPrintable(QString("%1 -> %2 -> %3")
                                .arg(text, QString::fromStdString(there), QString::fromStdString(back))));
        // Switching again walks no further.
        const std::string again =
            convertBoxText(convertBoxText(back, quantity, from, to), quantity, to, from);
        // The second trip starts from the returned text, not the typed one, as the first may
        // rewrite it (0.375 becomes .375). Texts are compared, so the spelling has to settle as
        // well as the value.
        QCOMPARE(QString::fromStdString(again), QString::fromStdString(back));
    }
};

// No application object is needed for these conversions. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_APPLESS_MAIN(TestUnits)
#include "test_units.moc"
