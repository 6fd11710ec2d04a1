// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Soil names: which two names are one soil (Unicode's canonical forms, case folded), which
// only look alike (letters of another script, white space), which characters a name may not
// hold, and a name written so that a terminal shows it as text.
#include "soils/soil_names.h"

#include <QtTest>

using namespace quarnel;

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, the
// partner fills a table first and the slot then runs once per row, fetching the columns by name,
// so column names and types must agree between the two.
class TestSoilNames : public QObject {
    Q_OBJECT

  private slots:
    // The relation column drives two checks at once. "one soil" wants equal keys and equal
    // skeletons, "look alike" wants different keys but equal skeletons, and "different" wants both
    // to differ.
    void namesAreOneSoilLookAlikeOrDiffer_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("relation");
        const auto row = [](const char* title, const char* first, const char* second, const char* relation) {
            QTest::newRow(title) << QByteArray(first) << QByteArray(second) << QString(relation);
        };
        row("NFC and NFD", "Caf\u00e9", "Cafe\u0301", "one soil");
        row("capitals", "North", "north", "one soil");
        row("blanks at the ends", " North\t", "North", "one soil");
        row("no-break space at the end", "North\u00a0", "North", "one soil");
        // Full folding may change the length: U+00DF becomes "ss", so six letters match the seven
        // of STRASSE. Folding letter by letter would keep the two names apart.
        row("full case folding", "Stra\u00dfe", "STRASSE", "one soil");
        row("a Cyrillic e", "Drumm\u0435r", "Drummer", "look alike");
        row("a whole word in Cyrillic", "\u0421\u043e\u0441\u043e", "Coco", "look alike");
        row("a Greek capital nu", "\u039dorth", "North", "look alike");
        // The skeleton has to judge the shape before case is folded. Capital eta looks like H, but
        // folding it first gives small eta, which looks like n, and the name would then resemble
        // "nill" instead of "hill". The row for small eta and the last row of the table hold the
        // other sides of this rule.
        row("a Greek capital eta like H", "\u0397ill", "hill", "look alike");
        row("a Greek small eta like n", "\u03b7orth", "north", "look alike");
        // U+0451 is canonically U+0435 with a diaeresis, and U+00EB is a Latin e with the same
        // mark, so the two match once the base letters are taken as alike.
        row("a Cyrillic e with diaeresis", "No\u0451l", "No\u00ebl", "look alike");
        // White space is dropped from the key only at the ends. Inside a name the number and kind
        // of blanks still tell keys apart, while the skeleton treats them as one plain space.
        row("two blanks inside", "North  field", "North field", "look alike");
        row("a no-break space inside", "North\u00a0field", "North field", "look alike");
        row("another soil", "Drummer", "Drummer 2", "different");
        // Accents count in the skeleton too: if it dropped them, this pair would be reported as
        // looking alike.
        row("an accent makes another soil", "M\u00fcller", "Muller", "different");
        row("a Greek capital eta is no n", "\u0397orth", "north", "different");
    }

    void namesAreOneSoilLookAlikeOrDiffer()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, relation);
        const SoilNameForms a = soilNameForms(first.toStdString());
        const SoilNameForms b = soilNameForms(second.toStdString());
        QCOMPARE(a.key == b.key, relation == "one soil");
        // This also holds "one soil" rows to equal skeletons, so names with the same key may not
        // differ in skeleton.
        QCOMPARE(a.skeleton == b.skeleton, relation != "different");
        // Either order gives the same forms.
        QCOMPARE(soilNameForms(second.toStdString()).key, b.key);
    }

    void emptyOnceBlanksAreDropped()
    {
        // U+00A0 and U+3000 stand among the blanks because trimming only ASCII white space would
        // leave them in the key.
        QCOMPARE(soilNameForms(" \t\u00a0\u3000 ").key, std::string());
        QCOMPARE(soilNameForms("").skeleton, std::string());
    }

    // An empty problem means the name is accepted. Otherwise the whole message is compared,
    // including the code point and its Unicode name; control characters have no such name, so
    // their messages give only the number.
    void refusesCharactersThatDoNotShowOrMixScripts_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* title, const char* name, const char* problem) {
            QTest::newRow(title) << QByteArray(name) << QString(problem);
        };
        row("zero width space", "Drummer\u200b", "holds U+200B (ZERO WIDTH SPACE), a format character");
        row("byte order mark first", "\ufeffDrummer",
            "holds U+FEFF (ZERO WIDTH NO-BREAK SPACE), a format character");
        row("right-to-left override", "North\u202efield",
            "holds U+202E (RIGHT-TO-LEFT OVERRIDE), a format character");
        row("soft hyphen", "Soft\u00adness", "holds U+00AD (SOFT HYPHEN), a format character");
        row("word joiner", "a\u2060b", "holds U+2060 (WORD JOINER), a format character");
        row("invisible plus", "a\u2064b", "holds U+2064 (INVISIBLE PLUS), a format character");
        // Unicode classes this selector as a mark and the Hangul fillers below as letters, so a
        // test for format characters alone would let them through. They have a message of their
        // own.
        row("variation selector", "Field\ufe0f",
            "holds U+FE0F (VARIATION SELECTOR-16), a character that shows nothing");
        row("Hangul choseong filler", "\u115fField",
            "holds U+115F (HANGUL CHOSEONG FILLER), a character that shows nothing");
        row("Hangul jungseong filler", "Fi\u1160eld",
            "holds U+1160 (HANGUL JUNGSEONG FILLER), a character that shows nothing");
        row("Hangul filler", "\u3164", "holds U+3164 (HANGUL FILLER), a character that shows nothing");
        // A tab is refused only inside a name: the row "blanks at the ends" has tabs outside the
        // text and passes.
        row("a tab inside", "North\tfield", "holds U+0009, a control character");
        row("an escape sequence", "Field\x1b[31m", "holds U+001B, a control character");
        row("a C1 control", "a\u0085b", "holds U+0085, a control character");
        row("line separator", "a\u2028b", "holds U+2028 (LINE SEPARATOR), a line or paragraph separator");
        row("a Cyrillic letter in a Latin word", "Drumm\u0435r",
            "mixes Latin and Cyrillic letters in one word: U+0435 (CYRILLIC SMALL LETTER IE)");
        row("a Latin letter in a Cyrillic word", "\u0427\u0435\u0440\u043do\u0437\u0451\u043c",
            "mixes Cyrillic and Latin letters in one word: U+006F (LATIN SMALL LETTER O)");
        // The first letter sets the script of the word, and the first letter that departs from it
        // is the one named. Here the nu comes first, so the message points at the Latin o although
        // the nu is the odd one out.
        row("a Greek letter in a Latin word", "\u039dorth",
            "mixes Greek and Latin letters in one word: U+006F (LATIN SMALL LETTER O)");
        row("plain", "M\u00fcller's clay, 2B1", "");
        row("blanks at the ends", " \tNorth field\t ", "");
        row("NFD accents", "Cafe\u0301", "");
        row("a Cyrillic name", "\u0427\u0435\u0440\u043d\u043e\u0437\u0451\u043c", "");
        // Scripts are compared within one word, so a blank starts the comparison afresh and whole
        // words of different scripts may stand together.
        row("Latin and Cyrillic words side by side", "Pskov \u0427\u0435\u0440\u043d\u043e\u0437\u0451\u043c",
            "");
        // U+00B5 belongs to no single script, so it may stand beside the Latin m. Case folding
        // turns it into the Greek mu, U+03BC, so checking the folded name would refuse this one as
        // mixed.
        row("the micro sign", "50 \u00b5m sand", "");
        row("a joined emoji is refused for its joiner", "\U0001F468\u200d\U0001F33E",
            "holds U+200D (ZERO WIDTH JOINER), a format character");
    }

    void refusesCharactersThatDoNotShowOrMixScripts()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, problem);
        const auto found = soilNameCharacterProblem(name.toStdString());
        // No problem becomes an empty string here, to match the empty cells of the accepted rows.
        QCOMPARE(QString::fromStdString(found.value_or("")), problem);
    }

    void writesWhatATerminalWouldActOnAsText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("plain") << QByteArray("Caf\u00e9 (152)") << QByteArray("Caf\u00e9 (152)");
        QTest::newRow("invisible") << QByteArray("Drummer\u200b") << QByteArray("Drummer\\u{200B}");
        QTest::newRow("escape sequence")
            << QByteArray("\x1b[2J\x1b]0;x\x07") << QByteArray("\\u{001B}[2J\\u{001B}]0;x\\u{0007}");
        // U+009B is valid UTF-8 here, two bytes long, and so is shown as one code point. The last
        // row has a bare 9B byte, which is not a character and is shown as a byte.
        QTest::newRow("C1 control") << QByteArray("a\u009bb") << QByteArray("a\\u{009B}b");
        QTest::newRow("line breaks and tabs")
            << QByteArray("a\r\n\tb") << QByteArray("a\\u{000D}\\u{000A}\\u{0009}b");
        QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xff\x9b") << QByteArray("a\\x{FF}\\x{9B}");
    }

    void writesWhatATerminalWouldActOnAsText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(visibleText(text.toStdString())), shown);
    }
};

QTEST_APPLESS_MAIN(TestSoilNames)
#include "test_soil_names.moc"
