// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of the pipe and cost texts: inputs as typed, results to significant digits,
// amounts with thousands separators.
#include "drainage/design_texts.h"

#include <QtTest>

using namespace quarnel;

// Runs the number formatters on fixed values and compares the texts character by character. Qt
// Test pairs texts_data() with texts() by name: the first fills the table once, the second runs
// once per row. The formatters are called while the table is built, so a row holds two finished
// strings, and only its name tells which formatter and case a failure belongs to.
class TestDesignTexts : public QObject {
    Q_OBJECT

  private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("input as typed") << QString::fromStdString(inputText(0.1)) << "0.1";
        QTest::newRow("input, large") << QString::fromStdString(inputText(1e300)) << "1e+300";
        // The last digits are the noise a unit conversion leaves in a double; at 15 significant
        // digits they round away, while the 15-digit row below must keep all of its digits.
        QTest::newRow("input after a conversion")
            << QString::fromStdString(inputText(0.37500000000000006)) << "0.375";
        QTest::newRow("input, whole") << QString::fromStdString(inputText(100000)) << "100000";
        QTest::newRow("input, small") << QString::fromStdString(inputText(0.0001)) << "0.0001";
        QTest::newRow("input, subnormal") << QString::fromStdString(inputText(1e-310)) << "1e-310";
        QTest::newRow("input, negative") << QString::fromStdString(inputText(-0.03)) << "-0.03";
        QTest::newRow("input, ten to the 15th") << QString::fromStdString(inputText(1e15)) << "1e+15";
        QTest::newRow("input, 15 digits")
            << QString::fromStdString(inputText(0.123456789012345)) << "0.123456789012345";
        QTest::newRow("result, small") << QString::fromStdString(resultText(0.052158)) << "0.0522";
        QTest::newRow("result, hundreds") << QString::fromStdString(resultText(377.143)) << "377";
        // Rounding comes before grouping: 999.6 has three whole digits, but its rounded value has
        // four and needs the separator.
        QTest::newRow("result rounding up to a thousand")
            << QString::fromStdString(resultText(999.6)) << "1,000";
        // Three significant digits would give 5,810; from a thousand up the whole number is kept
        // instead.
        QTest::newRow("result, thousands") << QString::fromStdString(resultText(5808.4)) << "5,808";
        QTest::newRow("result, zero") << QString::fromStdString(resultText(0)) << "0";
        QTest::newRow("result, four digits")
            << QString::fromStdString(resultText(0.0802425872, 4)) << "0.08024";
        QTest::newRow("result beyond whole numbers")
            << QString::fromStdString(resultText(2.5e17)) << "2.5e+17";
        QTest::newRow("money") << QString::fromStdString(moneyText(25222)) << "25,222.00";
        QTest::newRow("money, millions") << QString::fromStdString(moneyText(1234567.891)) << "1,234,567.89";
        QTest::newRow("money, hundreds") << QString::fromStdString(moneyText(630.55)) << "630.55";
        QTest::newRow("money, negative") << QString::fromStdString(moneyText(-1234.5)) << "-1,234.50";
        // Two decimals leave nothing of -0.001, and the sign has to go too, or the text would read
        // "-0.00".
        QTest::newRow("money rounding to zero") << QString::fromStdString(moneyText(-0.001)) << "0.00";
        QTest::newRow("whole feet") << QString::fromStdString(groupedText(21780, 0)) << "21,780";
        QTest::newRow("feet to 0.1") << QString::fromStdString(groupedText(544.5, 1)) << "544.5";
        // A digit count divisible by three must not get a leading separator.
        QTest::newRow("six digits") << QString::fromStdString(groupedText(100000, 0)) << "100,000";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_APPLESS_MAIN(TestDesignTexts)
#include "test_design_texts.moc"
