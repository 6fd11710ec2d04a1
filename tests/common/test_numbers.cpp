// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Number texts: reading box texts and showing values, against the independent case
// table and the rules' own examples, in the C locale and under a comma-decimal locale.
#include "common/calculation_error.h"
#include "common/numbers.h"
#include "support/cases.h"
#include "support/refusal.h"

#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <random>

using namespace quarnel;
using testsupport::caseDouble;
using testsupport::caseFloat;
using testsupport::readCases;

namespace {

// Turns the two-character forms \t, \n and \r in a table cell into the characters themselves,
// which a tab-separated line could not hold. Any other backslash stays as it is, also one at the
// very end: a\tb becomes three characters, while a\x keeps its three.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 't' || next == 'n' || next == 'r') {
                out += next == 't' ? '\t' : next == 'n' ? '\n' : '\r';
                // Steps over the letter just used; the loop's own step then moves on to the next
                // character.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Stands in the expected column for an input that must be refused. Comparing it with a QByteArray
// compares the text, not the pointer.
const char* kError = "ERROR";

} // namespace

// Only the private slots are run as tests, so the helpers above them can add rows or check values
// without being taken for tests themselves.
class TestNumbers : public QObject {
    Q_OBJECT

    void addCaseRows(const std::string& func)
    {
        // Adds the table's rows for one function, taking its input and output. The caller must
        // have added exactly two QByteArray columns before, in that order.
        for (const auto& row : readCases("numbers.tsv"))
            if (row["func"] == func)
                QTest::newRow(testsupport::rowName("numbers.tsv", row).constData())
                    << QByteArray::fromStdString(unescape(row["input"]))
                    << QByteArray::fromStdString(row["output"]);
    }

    void readNumberRows()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // For a refusal: a part of its message.
        QTest::addColumn<QByteArray>("refusal");
        for (const auto& row : readCases("numbers.tsv"))
            if (row["func"] == "read_number") {
                // An empty refusal means that the row must be read as its output says. Otherwise
                // the expected value becomes kError and the refusal text is what the message must
                // contain.
                const std::string refusal = testsupport::refusalOf("numbers.tsv", row, {"input"});
                QTest::newRow(testsupport::rowName("numbers.tsv", row).constData())
                    << QByteArray::fromStdString(unescape(row["input"]))
                    << QByteArray::fromStdString(refusal.empty() ? row["output"] : kError)
                    << QByteArray::fromStdString(refusal);
            }
        // The empty refusal, for rows that give a number.
        const QByteArray none;
        const QByteArray decimalComma("use a period as the decimal separator");
        const QByteArray tooLarge("too large to calculate with");
        QTest::newRow("blanks between digits") << QByteArray(" 1 2") << QByteArray("12") << none;
        QTest::newRow("unit after the number") << QByteArray("4ft") << QByteArray("4") << none;
        QTest::newRow("unit after a blank") << QByteArray("4 ft") << QByteArray("4") << none;
        // A comma is refused only where it could be a decimal sign: digits before it and a digit
        // after it, with blanks between them ignored. The rows below mark the edges. "4,ft" and
        // "4," have no digit after the comma, ",5" has none before it, and in "4.,5" the point has
        // already been used; these read as far as the number goes.
        QTest::newRow("decimal comma") << QByteArray("2,5") << QByteArray(kError) << decimalComma;
        QTest::newRow("decimal comma after 0") << QByteArray("0,375") << QByteArray(kError) << decimalComma;
        QTest::newRow("decimal comma after blanks")
            << QByteArray("4 , 5") << QByteArray(kError) << decimalComma;
        QTest::newRow("comma after an exponent") << QByteArray("1E5,3") << QByteArray(kError) << decimalComma;
        QTest::newRow("comma before a letter") << QByteArray("4,ft") << QByteArray("4") << none;
        QTest::newRow("comma at the end") << QByteArray("4,") << QByteArray("4") << none;
        QTest::newRow("comma after the point") << QByteArray("4.,5") << QByteArray("4") << none;
        QTest::newRow("comma before the digits") << QByteArray(",5") << QByteArray("0") << none;
        // The unit has already ended the number, so the comma after it is never looked at.
        QTest::newRow("comma after the unit") << QByteArray("4ft,5") << QByteArray("4") << none;
        QTest::newRow("comma in a hex number") << QByteArray("&H1,2") << QByteArray("1") << none;
        QTest::newRow("second point ends it") << QByteArray("1.2.3") << QByteArray("1.2") << none;
        QTest::newRow("letters only") << QByteArray("abc") << QByteArray("0") << none;
        QTest::newRow("point only") << QByteArray(".") << QByteArray("0") << none;
        QTest::newRow("sign only") << QByteArray("-") << QByteArray("0") << none;
        QTest::newRow("lower-case exponent") << QByteArray("2e3") << QByteArray("2000") << none;
        QTest::newRow("D exponent") << QByteArray("1D2") << QByteArray("100") << none;
        QTest::newRow("lower-case d exponent") << QByteArray("1d2") << QByteArray("100") << none;
        QTest::newRow("lower-case hex") << QByteArray("&h10") << QByteArray("16") << none;
        QTest::newRow("lower-case octal") << QByteArray("&o17") << QByteArray("15") << none;
        QTest::newRow("hex stops at a non-digit") << QByteArray("&H1G") << QByteArray("1") << none;
        QTest::newRow("hex without digits") << QByteArray("&H") << QByteArray("0") << none;
        // 8 is no octal digit, so reading stops after the 7.
        QTest::newRow("octal stops at 8") << QByteArray("&O78") << QByteArray("7") << none;
        QTest::newRow("ampersand alone") << QByteArray("&") << QByteArray("0") << none;
        // The ampersand form counts only at the start. After a sign there are no digits to read,
        // which gives 0, as for the sign alone.
        QTest::newRow("sign before ampersand") << QByteArray("-&H10") << QByteArray("0") << none;
        // This is 16^8, or 2^32, one more than 32 bits can hold, so the value must not wrap to
        // zero.
        QTest::newRow("long hex beyond 32 bits")
            << QByteArray("&H100000000") << QByteArray("4294967296") << none;
        // Twenty-two sevens are 2^66 - 1, which needs 66 bits while a double keeps 53, so the
        // value rounds up to 2^66.
        QTest::newRow("long octal, rounded like the hex")
            << QByteArray("&O7777777777777777777777") << QByteArray("73786976294838206464") << none;
        QTest::newRow("carriage return is not skipped") << QByteArray("1\r2") << QByteArray("1") << none;
        QTest::newRow("exponent sign without digits") << QByteArray("3E-x") << QByteArray("3") << none;
        // Too small is not an error as too large is: 1E-400 lies below the smallest double and
        // reads as 0, while 4.9e-324 in the next row is that smallest double and is kept.
        QTest::newRow("underflow reads zero") << QByteArray("1E-400") << QByteArray("0") << none;
        QTest::newRow("subnormal double kept") << QByteArray("4.9e-324") << QByteArray("4.9e-324") << none;
        // Three hundred F digits come to almost 2^1200, past the limit of a double just under
        // 2^1024.
        QTest::newRow("hex beyond a double")
            << QByteArray("&H" + QByteArray(300, 'F')) << QByteArray(kError) << tooLarge;
        QTest::newRow("exponent beyond a double") << QByteArray("-1E309") << QByteArray(kError) << tooLarge;
    }

    void checkReadNumber()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, refusal);
        // A refused input has no value to compare, so the check ends here after looking at the
        // message.
        if (expected == kError) {
            QVERIFY_REFUSED(ReadNumber(input.toStdString()), QString::fromUtf8(refusal));
            return;
        }
        const double value = ReadNumber(input.toStdString());
        QCOMPARE_EXACT(value, caseDouble(expected.toStdString()));
        // A comparison with == takes -0 and +0 as equal, so the sign needs its own check. The
        // condition fails for -0 alone: other negative results pass because they are not zero.
        QVERIFY2(!std::signbit(value) || value != 0.0, "a zero result must be +0");
    }

  private slots:
    void readNumber_data() { readNumberRows(); }
    void readNumber() { checkReadNumber(); }

    // A decimal comma is told apart from a number too large, so that a box can say which.
    void decimalCommaHasItsOwnError()
    {
        QVERIFY_THROWS_EXCEPTION(DecimalCommaError, ReadNumber("0,375"));
        try {
            ReadNumber("1E400");
            QFAIL("1E400 was read");
        } catch (const DecimalCommaError&) {
            // This handler stands before the one for CalculationError because handlers are tried
            // in order; a broader one placed first would also take any kind derived from it.
            // Ending up in the empty handler below is how the test passes.
            QFAIL("1E400 was taken for a decimal comma");
        } catch (const CalculationError&) {
        }
    }

    void everyListedRefusalNamesARow()
    {
        QCOMPARE(testsupport::strayRefusals("numbers.tsv"), std::vector<std::string>());
    }

    void readNumberZeroIsPositive()
    {
        // The text is also the message, so a failure names the input that gave -0.
        for (const char* text : {"-0", "-0.0", "-0E5", "-.0", "+0"})
            QVERIFY2(!std::signbit(ReadNumber(text)), text);
    }

    void numberText_data()
    {
        // The rows show the form expected: a blank in place of the plus sign, no 0 before the
        // point, at most seven significant digits, and an exponent for values below 0.0001 or
        // needing more than seven digits before the point.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        addCaseRows("number_text");
        QTest::newRow("half") << QByteArray("0.5") << QByteArray(" .5");
        QTest::newRow("negative quarter") << QByteArray("-0.25") << QByteArray("-.25");
        QTest::newRow("whole") << QByteArray("3") << QByteArray(" 3");
        QTest::newRow("one decimal") << QByteArray("6.5") << QByteArray(" 6.5");
        QTest::newRow("seven digits") << QByteArray("78.123456") << QByteArray(" 78.12346");
        // 1234.5625 is exact in binary and lies midway between 1234.562 and 1234.563, so the tie
        // goes to the even last digit.
        QTest::newRow("tie to even on exact value") << QByteArray("1234.5625") << QByteArray(" 1234.562");
        QTest::newRow("smallest positional") << QByteArray("0.0001") << QByteArray(" .0001");
        QTest::newRow("largest positional") << QByteArray("1234567") << QByteArray(" 1234567");
        QTest::newRow("just below 1E-04") << QByteArray("9.999999e-05") << QByteArray(" 9.999999E-05");
        QTest::newRow("exponent without fraction") << QByteArray("1e-05") << QByteArray(" 1E-05");
        QTest::newRow("negative exponent form") << QByteArray("-2.5e8") << QByteArray("-2.5E+08");
        // Floats of this size are whole numbers, so the half cannot be held. Rounded up, the value
        // has eight digits, one too many for the plain form.
        QTest::newRow("rounds up into exponent form") << QByteArray("9999999.5") << QByteArray(" 1E+07");
        // Negative zero gets the blank of a positive number, not a minus sign.
        QTest::newRow("negative zero") << QByteArray("-0") << QByteArray(" 0");
        QTest::newRow("zero") << QByteArray("0") << QByteArray(" 0");
        QTest::newRow("largest float") << QByteArray("3.4028235e38") << QByteArray(" 3.402823E+38");
        // The smallest float is 2^-149, about 1.401298E-45, so this is what 1e-45 becomes once it
        // is a float.
        QTest::newRow("smallest subnormal") << QByteArray("1e-45") << QByteArray(" 1.401298E-45");
        // Zeros after the point are not significant digits, so all seven digits are still shown
        // behind one.
        QTest::newRow("drain radius") << QByteArray("0.06666667") << QByteArray(" .06666667");
    }
    void numberText()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(NumberText(caseFloat(input.toStdString()))), expected);
    }

    void numberTextOfInteger_data()
    {
        // The rows carry int and the test narrows it to 16 bits, so the values must stay from
        // -32768 to 32767.
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("expected");
        for (const auto& row : readCases("numbers.tsv"))
            if (row["func"] == "number_text_int")
                QTest::newRow(testsupport::rowName("numbers.tsv", row).constData())
                    << std::stoi(row["input"]) << QByteArray::fromStdString(row["output"]);
        QTest::newRow("eighty") << 80 << QByteArray(" 80");
        QTest::newRow("zero") << 0 << QByteArray(" 0");
        QTest::newRow("lowest") << -32768 << QByteArray("-32768");
        QTest::newRow("highest") << 32767 << QByteArray(" 32767");
    }
    void numberTextOfInteger()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, expected);
        // The cast picks the overload for 16-bit integers; a plain int would not match it exactly.
        QCOMPARE(QByteArray::fromStdString(NumberText(static_cast<std::int16_t>(value))), expected);
    }

    void intText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("expected");
        // Unlike NumberText, IntText puts no blank before a positive number.
        QTest::newRow("positive") << 150 << QByteArray("150");
        QTest::newRow("negative") << -5 << QByteArray("-5");
        QTest::newRow("zero") << 0 << QByteArray("0");
        QTest::newRow("lowest") << -32768 << QByteArray("-32768");
    }
    void intText()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(IntText(static_cast<std::int16_t>(value))), expected);
    }

    void roundInt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("expected");
        for (const auto& row : readCases("numbers.tsv"))
            if (row["func"] == "round_int")
                QTest::newRow(testsupport::rowName("numbers.tsv", row).constData())
                    << caseDouble(row["input"]) << QByteArray::fromStdString(row["output"]);
        // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2, 79.5 to 80.
        QTest::newRow("half to zero") << 0.5 << QByteArray("0");
        QTest::newRow("one and a half") << 1.5 << QByteArray("2");
        QTest::newRow("two and a half") << 2.5 << QByteArray("2");
        QTest::newRow("79.5") << 79.5 << QByteArray("80");
        QTest::newRow("negative half") << -2.5 << QByteArray("-2");
        QTest::newRow("top of range") << 32767.4999 << QByteArray("32767");
        // The range is checked on the rounded value. 32767.5 goes to the even 32768, which is
        // outside, while -32768.5 goes to the even -32768, which is just inside.
        QTest::newRow("half above the top") << 32767.5 << QByteArray(kError);
        QTest::newRow("bottom of range") << -32768.5 << QByteArray("-32768");
        QTest::newRow("below the bottom") << -32768.51 << QByteArray(kError);
        QTest::newRow("infinity") << HUGE_VAL << QByteArray(kError);
        QTest::newRow("not a number") << std::nan("") << QByteArray(kError);
    }
    void roundInt()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, expected);
        if (expected == kError) {
            QVERIFY_THROWS_EXCEPTION(CalculationError, RoundInt(value));
            return;
        }
        QCOMPARE(int(RoundInt(value)), expected.toInt());
    }

    void shortDecimal_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        addCaseRows("short_decimal");
        // At least one decimal and at most three are shown: 2 becomes 2.0, and 0.03125 becomes
        // 0.031.
        QTest::newRow("three decimals") << QByteArray("0.375") << QByteArray("0.375");
        QTest::newRow("whole number") << QByteArray("2") << QByteArray("2.0");
        QTest::newRow("rounded to three") << QByteArray("0.03125") << QByteArray("0.031");
        QTest::newRow("one decimal") << QByteArray("1234.5") << QByteArray("1234.5");
        // As a float, 0.0025 is slightly less than written, so it is not a tie and rounds down to
        // 0.002.
        QTest::newRow("float just below a half") << QByteArray("0.0025") << QByteArray("0.002");
        // 0.0625 is exact in binary, so this is a true tie, and it goes away from zero. NumberText
        // and FixedText send ties to even instead, so the roundings cannot be shared.
        QTest::newRow("exact half away from zero") << QByteArray("0.0625") << QByteArray("0.063");
        QTest::newRow("negative exact half") << QByteArray("-0.0625") << QByteArray("-0.063");
        QTest::newRow("zero") << QByteArray("0") << QByteArray("0.0");
        QTest::newRow("no thousands separator") << QByteArray("1234567") << QByteArray("1234567.0");
    }
    void shortDecimal()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(ShortDecimal(caseFloat(input.toStdString()))), expected);
    }

    // What a box shows must read back to itself: the float nearest the 7-digit
    // decimal, whose text is the same again.
    void numberTextReadsBackToItself()
    {
        // The fixed seed keeps the run repeatable. Random bit patterns rather than random values
        // reach every size of float, from subnormals to the largest, with either sign.
        std::mt19937 random(20261222);
        std::uniform_int_distribution<std::uint32_t> bits;
        for (int i = 0; i < 200000; ++i) {
            const float x = std::bit_cast<float>(bits(random));
            // Some patterns are infinities or not numbers, which have no digits to read back.
            if (!std::isfinite(x))
                continue;
            const std::string text = NumberText(x);
            char exact[32];
            // One digit before the point and six after it make the same seven significant digits
            // that NumberText shows.
            std::snprintf(exact, sizeof exact, "%.6e", static_cast<double>(x));
            // Seven digits do not always identify a float, so the value read back may differ from
            // x. It is therefore compared with the float nearest the seven-digit decimal, not with
            // x itself.
            const float nearest = std::strtof(exact, nullptr);
            const float back = static_cast<float>(ReadNumber(text));
            // Two things must hold: the text gives the expected float, and that float gives the
            // same text again, so reading and showing repeatedly does not drift. The failure
            // message uses nine digits because that is enough to tell any two floats apart.
            if (back != nearest || NumberText(back) != text)
                QFAIL(qPrintable(QString("%1 gives '%2', reads back as %3")
                                     .arg(double(x), 0, 'g', 9)
                                     .arg(QString::fromStdString(text))
                                     .arg(double(back), 0, 'g', 9)));
        }
    }

    // Rounded on the exact binary value: 0.125 is exact, a half, to even; 2.675 is just below.
    void fixedText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << 4.0 << 2 << "4.00";
        QTest::newRow("whole") << 21780.4 << 0 << "21780";
        QTest::newRow("exact half to even") << 0.125 << 2 << "0.12";
        QTest::newRow("just below a half") << 2.675 << 2 << "2.67";
        QTest::newRow("negative") << -544.55 << 1 << "-544.5";
        // Written out, this number has 301 digits; a lone dash is returned in its place.
        QTest::newRow("too long to write") << 1e300 << 0 << "-";
    }
    void fixedText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(FixedText(value, decimals)), expected);
    }

    void commaLocaleChangesNothing()
    {
        // The locale's name comes from the environment, and without it the test is skipped rather
        // than failed, since a system need not have such a locale.
        const char* name = std::getenv("QUARNEL_COMMA_LOCALE");
        if (!name)
            QSKIP("no comma-decimal locale was prepared for this build");
        // setlocale returns null when the locale cannot be set; the next check makes sure that it
        // really uses a comma, as otherwise the rest would prove nothing.
        QVERIFY2(std::setlocale(LC_ALL, name), name);
        QCOMPARE(*std::localeconv()->decimal_point, ',');
        QCOMPARE_EXACT(ReadNumber("2.5"), 2.5);
        // The comma is still refused although the locale now uses it, so the reading rules do not
        // follow the locale.
        QVERIFY_THROWS_EXCEPTION(DecimalCommaError, ReadNumber("2,5"));
        QCOMPARE(NumberText(86.758f), std::string(" 86.758"));
        QCOMPARE(NumberText(1.5e-5f), std::string(" 1.5E-05"));
        QCOMPARE(ShortDecimal(0.43858597f), std::string("0.439"));
        // The locale belongs to the whole process, so it is set back to the one the other tests
        // run in.
        std::setlocale(LC_ALL, "C");
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
