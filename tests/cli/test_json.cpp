// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// JSON strings of arbitrary bytes: escapes, valid UTF-8 kept, and every invalid sequence
// replaced by one U+FFFD per maximal ill-formed part (the Unicode standard's table 3-8
// practice), so that any bytes give valid JSON.
#include "cli/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <random>

using quarnel::cli::jsonString;

namespace {

// U+FFFD in UTF-8, three bytes long, because the rows below compare the output of jsonString byte
// for byte.
const QByteArray Replacement("\xEF\xBF\xBD");

} // namespace

// The table behind strings() fixes the exact output for chosen inputs, while
// anyBytesGiveValidJson() has no expected text and checks only properties that must hold for
// random input. Both also hand the output to Qt's parser, so that the JSON is judged by a second
// implementation.
class TestJson : public QObject {
    Q_OBJECT

  private slots:
    void strings_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The complete expected output, with its surrounding quotes.
        QTest::addColumn<QByteArray>("json");
        const QByteArray r = Replacement;
        QTest::newRow("plain") << QByteArray("Drummer ( 152 )") << QByteArray("\"Drummer ( 152 )\"");
        QTest::newRow("escapes") << QByteArray("a\"b\\c\nd\re\tf")
                                 << QByteArray("\"a\\\"b\\\\c\\nd\\re\\tf\"");
        // JSON itself does not demand an escape for 0x7F; this row demands one.
        QTest::newRow("control characters")
            << QByteArray("\x01\x1f\x7f", 3) << QByteArray("\"\\u0001\\u001f\\u007f\"");
        // U+009B is a terminal's one-character escape sequence; U+00A0 is no control.
        QTest::newRow("C1 control characters") << QByteArray("\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0")
                                               << QByteArray("\"\\u0080\\u009b\\u009f\xC2\xA0\"");
        // Without the length 3 the array would end at the zero byte and hold only "a".
        QTest::newRow("a zero byte") << QByteArray("a\0b", 3) << QByteArray("\"a\\u0000b\"");
        // The last four bytes are U+10FFFF, the highest code point there is.
        QTest::newRow("two, three and four bytes kept")
            << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF")
            << QByteArray("\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"");
        QTest::newRow("a lone byte 0xFF") << QByteArray("\xff") << "\"" + r + "\"";
        QTest::newRow("a path of a stray byte")
            << QByteArray("\xff\\Soil Series") << "\"" + r + "\\\\Soil Series\"";
        QTest::newRow("a lone continuation byte") << QByteArray("a\x80z") << "\"a" + r + "z\"";
        QTest::newRow("a three-byte form cut short at the end") << QByteArray("\xE2\x82") << "\"" + r + "\"";
        // The literal is split because "\x82A" would be read as one hex escape.
        QTest::newRow("a three-byte form cut short before a letter") << QByteArray("\xE2\x82"
                                                                                   "A")
                                                                     << "\"" + r + "A\"";
        QTest::newRow("a four-byte form cut short") << QByteArray("\xF0\x9F\x98") << "\"" + r + "\"";
        QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << "\"" + r + r + "\"";
        // After E0 a second byte must be A0 to BF, so 80 cannot continue it and each of the three
        // bytes is replaced alone.
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << "\"" + r + r + r + "\"";
        // ED takes only 80 to 9F as its second byte, which shuts out D800 to DFFF; A0 therefore
        // starts a new ill-formed part.
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << "\"" + r + r + r + "\"";
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << "\"" + r + r + r + r + "\"";
        QTest::newRow("lead bytes F5 to FF") << QByteArray("\xF5\xFE") << "\"" + r + r + "\"";
        // Table 3-8 of the standard: 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64 gives
        // a, FFFD, FFFD, FFFD, b, FFFD, c, FFFD, FFFD, d.
        QTest::newRow("the standard's example")
            << QByteArray("\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64")
            << "\"a" + r + r + r + "b" + r + "c" + r + r + "d\"";
    }
    void strings()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, json);
        // The size is passed along so that a zero byte in the text does not end it.
        const std::string written = jsonString(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(QByteArray::fromStdString(written), json);
        QJsonParseError error;
        // The brackets make the string an array element, since a QJsonDocument holds an array or
        // an object at its top.
        const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }

    void anyBytesGiveValidJson()
    {
        // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
        std::mt19937 random(20240521);
        std::uniform_int_distribution<int> byte(0, 255);
        // Both bounds are included, so empty strings are tried too.
        std::uniform_int_distribution<int> length(0, 24);
        for (int round = 0; round < 20000; ++round) {
            std::string text(std::size_t(length(random)), '\0');
            for (char& c : text)
                c = static_cast<char>(byte(random));
            const QByteArray json = QByteArray::fromStdString(jsonString(text));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
            // Shown in hex, as the bytes may not be printable.
            QVERIFY2(error.error == QJsonParseError::NoError, json.toHex().constData());
            // Valid UTF-8 comes back as it went in.
            const QString decoded = document.array().at(0).toString();
            // A replacement in the output means that some input byte was lost, so only output
            // without one must decode to the input.
            if (!QByteArray::fromStdString(text).contains(Replacement) && !json.contains(Replacement))
                QCOMPARE(decoded.toUtf8(), QByteArray::fromStdString(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
