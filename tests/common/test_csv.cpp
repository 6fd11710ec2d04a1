// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// CSV text: records and their line numbers from every kind of quoting and line end,
// each malformed text refused with its line, fields quoted only where they must be, text
// cells that a spreadsheet would run as formulas written as text, and whatever is written
// read back as it was.
#include "common/csv.h"
#include "common/utf8.h"

#include <QtTest>

#include <random>
#include <string>
#include <vector>

using namespace quarnel;

namespace {

// "1<a><b>;2<c>": each record's line, then its fields.
QByteArray described(const std::vector<CsvRecord>& records)
{
    // Each record begins with its line number, so the text is empty only before the first record,
    // which is when no semicolon is wanted. No records at all give an empty text. Fields go in as
    // they are, without escaping.
    QByteArray text;
    for (const CsvRecord& record : records) {
        if (!text.isEmpty())
            text += ';';
        text += QByteArray::number(record.line);
        for (const std::string& field : record.fields)
            text += '<' + QByteArray::fromStdString(field) + '>';
    }
    return text;
}

// The size is passed on explicitly, so a zero byte inside the text doesn't end the view. The view
// borrows the bytes, so the QByteArray must outlive it.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// What readCsv gives for a text, or its error as "line N: reason".
QByteArray readWhole(const std::string& text)
{
    try {
        return described(readCsv(text));
    } catch (const CsvError& error) {
        // The prefix keeps a refusal apart from a result, since described() gives either an empty
        // text or one that starts with a digit. The random test below relies on this when it looks
        // for "error" at the start.
        return QByteArray("error ") + error.what();
    }
}

// The same text given to a CsvReader in pieces ending at `cuts`, as a file read in chunks
// gives it: what the reader left, then the next piece; the rest at the end.
QByteArray readInPieces(const std::string& text, std::vector<std::size_t> cuts)
{
    // The end of the text is added as a last cut, so the loop has a final round even when the
    // caller gave no cuts or the text is empty.
    cuts.push_back(text.size());
    CsvReader reader;
    std::vector<CsvRecord> records;
    std::string buffer;
    std::size_t from = 0;
    try {
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            // Clamping keeps a cut past the end, or one behind the previous cut, from making `to -
            // from` wrap around, as both are unsigned. Such a cut gives an empty piece.
            const std::size_t to = std::max(from, std::min(cuts[k], text.size()));
            buffer += text.substr(from, to - from);
            from = to;
            // The end is told by the round, not by the position. With a cut at text.size() the
            // reader first gets the whole text without knowing that it is complete, then nothing
            // new with atEnd set.
            const bool atEnd = k + 1 == cuts.size();
            // The reader sees the bytes it left before, followed by the new piece, and returns how
            // many bytes it is done with from the front. The records pile up in one vector over
            // all the rounds.
            const std::size_t taken = reader.read(buffer, atEnd, records);
            // This text can't equal anything readWhole returns, so bytes left over at the end fail
            // the comparison even if the records were right.
            if (atEnd && taken != buffer.size())
                return "bytes left at the end";
            buffer.erase(0, taken);
        }
    } catch (const CsvError& error) {
        // Records completed before the fault are dropped here, because readWhole reports only the
        // error for such a text and the two results must compare equal.
        return QByteArray("error ") + error.what();
    }
    return described(records);
}

// Texts for the reader in pieces: every quoting, line end and fault at every place a piece
// can end.
const std::vector<std::string>& piecesTexts()
{
    static const std::vector<std::string> texts{
        "a,b\nc,d\n",
        "a,b\r\nc,d",
        "\xEF\xBB\xBFname,x\r\n\"say \"\"hi\"\"\",\"\"\"\"\n",
        "\"one\ntwo\",x\r\n\"a\r\nb\"\r\nc,",
        "M\xC3\xBCller,\xE2\x84\xA6\n\xF0\x9F\x8C\xB1,\"\xC3\xA9\n\"\n\n,,\n",
        "a\n\"b,c\nd",
        "x\ny,\"open\n\nmore\n",
        "a\nb\nc\xFF",
        "ab\xE2\x82",
        "\"ab\"c",
        "x\n\"a\nb\" ,y",
        "a\nb\r",
        "a\rb",
        "ab\"c\"",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
    };
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows. A new pair must keep that naming, and each QFETCH must use the name and
// type of a column.
class TestCsv : public QObject {
    Q_OBJECT

  private slots:
    void readsRecords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("records");
        QTest::newRow("line feeds") << QByteArray("a,b\nc,d\n") << QByteArray("1<a><b>;2<c><d>");
        QTest::newRow("carriage return line feeds")
            << QByteArray("a,b\r\nc,d\r\n") << QByteArray("1<a><b>;2<c><d>");
        QTest::newRow("no line end on the last line")
            << QByteArray("a,b\r\nc,d") << QByteArray("1<a><b>;2<c><d>");
        QTest::newRow("both line ends in one text")
            << QByteArray("a\r\nb\nc\r\n") << QByteArray("1<a>;2<b>;3<c>");
        QTest::newRow("byte order mark skipped")
            << QByteArray("\xEF\xBB\xBFname,x\n") << QByteArray("1<name><x>");
        // The literal is split before the "a" because a hexadecimal escape takes in every hex
        // digit that follows: "\xBFa" would be one escape too large for a char.
        QTest::newRow("a second byte order mark is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                        "a")
                                                          << QByteArray("1<\xEF\xBB\xBF"
                                                                        "a>");
        QTest::newRow("byte order mark later is text")
            << QByteArray("a,\xEF\xBB\xBF") << QByteArray("1<a><\xEF\xBB\xBF>");
        QTest::newRow("comma in quotes") << QByteArray("\"a,b\",c") << QByteArray("1<a,b><c>");
        QTest::newRow("doubled quotes")
            << QByteArray("\"say \"\"hi\"\"\",x") << QByteArray("1<say \"hi\"><x>");
        QTest::newRow("only a doubled quote") << QByteArray("\"\"\"\"") << QByteArray("1<\">");
        QTest::newRow("line feed in quotes counts a line")
            << QByteArray("\"one\ntwo\",x\ny,z\n") << QByteArray("1<one\ntwo><x>;3<y><z>");
        QTest::newRow("CR LF in quotes kept")
            << QByteArray("\"a\r\nb\"\r\nc") << QByteArray("1<a\r\nb>;3<c>");
        QTest::newRow("lone CR in quotes kept") << QByteArray("\"a\rb\"") << QByteArray("1<a\rb>");
        QTest::newRow("empty fields") << QByteArray(",,\n") << QByteArray("1<><><>");
        QTest::newRow("comma at the very end") << QByteArray("a,") << QByteArray("1<a><>");
        QTest::newRow("empty quoted field") << QByteArray("\"\",x") << QByteArray("1<><x>");
        // An empty line still counts as a record with one empty field, while the empty text in the
        // next row has no records. This lets a record of a single empty field, written as a bare
        // line end, be read back.
        QTest::newRow("empty line is one empty field") << QByteArray("a\n\nb") << QByteArray("1<a>;2<>;3<b>");
        QTest::newRow("empty text") << QByteArray("") << QByteArray("");
        QTest::newRow("byte order mark alone") << QByteArray("\xEF\xBB\xBF") << QByteArray("");
        QTest::newRow("blanks kept") << QByteArray(" a , b ") << QByteArray("1< a >< b >");
        QTest::newRow("other letters") << QByteArray("M\xC3\xBCller,\xE2\x84\xA6,\xF0\x9F\x8C\xB1")
                                       << QByteArray("1<M\xC3\xBCller><\xE2\x84\xA6><\xF0\x9F\x8C\xB1>");
        // The sizes are needed because a QByteArray made from a plain literal stops at the zero
        // byte. The text has 5 bytes and the expected description 9, with the zero byte counted in
        // both.
        QTest::newRow("NUL is text") << QByteArray("a\0b,c", 5) << QByteArray("1<a\0b><c>", 9);
    }

    void readsRecords()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, records);
        QCOMPARE(described(readCsv(view(text))), records);
    }

    void refusesMalformedText_data()
    {
        // The reason column holds a piece of the message, not the whole of it, so the wording
        // around it may change without touching the rows.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quote never closed") << QByteArray("a\n\"b,c\nd") << 2 << "never closed";
        QTest::newRow("quote never closed, named where it opens")
            << QByteArray("x\ny,\"open\n\nmore\n") << 2 << "never closed";
        QTest::newRow("quote opened at the very end") << QByteArray("a,\"") << 1 << "never closed";
        QTest::newRow("invalid byte") << QByteArray("a\nb\nc\xFF") << 3 << "not UTF-8";
        QTest::newRow("invalid byte after a byte order mark")
            << QByteArray("\xEF\xBB\xBF\n\xC3") << 2 << "not UTF-8";
        QTest::newRow("invalid byte in a quoted field's second line")
            << QByteArray("\"a\nb\xFE\"") << 2 << "not UTF-8";
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 1 << "not UTF-8";
        QTest::newRow("surrogate") << QByteArray("x\n\xED\xA0\x80") << 2 << "not UTF-8";
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 1 << "not UTF-8";
        QTest::newRow("sequence cut short") << QByteArray("ab\xE2\x82") << 1 << "not UTF-8";
        QTest::newRow("Latin-1 text") << QByteArray("name\nM\xFCller\n") << 2 << "not UTF-8";
        QTest::newRow("quote inside an unquoted field") << QByteArray("ab\"c\"") << 1 << "not quoted";
        QTest::newRow("text after the closing quote") << QByteArray("\"ab\"c") << 1 << "closing quote";
        QTest::newRow("text after a closing quote two lines on")
            << QByteArray("x\n\"a\nb\" ,y") << 3 << "closing quote";
        QTest::newRow("carriage return alone") << QByteArray("a\rb") << 1 << "carriage return";
        QTest::newRow("carriage return at the end") << QByteArray("a\nb\r") << 2 << "carriage return";
    }

    void refusesMalformedText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, reason);
        try {
            const auto records = readCsv(view(text));
            // Reached only when readCsv accepted the text; the message then shows which records it
            // made of it.
            QFAIL(qPrintable("read as " + described(records)));
        } catch (const CsvError& error) {
            QCOMPARE(error.line(), line);
            QVERIFY2(QString::fromStdString(error.reason()).contains(reason), error.what());
            // The form of what() is checked in full, as readWhole passes it on and the tests in
            // pieces compare it byte for byte.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QString("line %1: ").arg(line) + error.reason().c_str());
        }
    }

    // A text read in two pieces cut anywhere, or a byte at a time, gives readCsv's records
    // with their lines, or its refusal.
    void readsTheSameInPieces()
    {
        for (const std::string& text : piecesTexts()) {
            const QByteArray whole = readWhole(text);
            // Both ends are included: a cut at 0 starts with an empty piece, and a cut at the size
            // ends with one. In between, the cuts fall inside CR LF pairs, doubled quotes, byte
            // order marks and multi-byte characters.
            for (std::size_t cut = 0; cut <= text.size(); ++cut)
                QCOMPARE(readInPieces(text, {cut}), whole);
            std::vector<std::size_t> bytes;
            // Cuts from 1 to size - 1, with the end that readInPieces adds, make every piece one
            // byte long.
            for (std::size_t cut = 1; cut < text.size(); ++cut)
                bytes.push_back(cut);
            QCOMPARE(readInPieces(text, bytes), whole);
        }
        // Checks one result against a fixed text, so that the loop above isn't merely comparing
        // two equally wrong answers. It picks the text by its place in the list, so a new text
        // must go after index 5 or the index must change.
        QCOMPARE(readWhole(piecesTexts()[5]), QByteArray("error line 2: a quoted field is never closed"));
    }

    // Random texts of the characters that matter, in random pieces: the same records, and a
    // refusal where readCsv refuses; with one fault only in a text of UTF-8, the same one.
    void readsRandomTextsTheSameInPieces()
    {
        // The order matters: even rounds leave out the last two entries, so their texts are always
        // valid UTF-8. Odd rounds may draw the lone 0xC3, which no entry can complete, as none
        // starts with a continuation byte.
        const std::vector<std::string> alphabet{"a",  "b",    ",",        "\"",   "\n",
                                                "\r", "\r\n", "\xC3\xA9", "\xC3", "\xEF\xBB\xBF"};
        // A fixed seed gives the same texts on each run, so a failure can be repeated. The values
        // are taken with % because the standard's distributions may give different numbers in
        // different libraries.
        std::mt19937 random(20260102);
        for (int round = 0; round < 3000; ++round) {
            std::string text;
            const int length = int(random() % 24);
            for (int k = 0; k < length; ++k)
                text += alphabet[random() % (alphabet.size() - (round % 2 ? 0 : 2))];
            std::vector<std::size_t> cuts;
            // The first cut is at 0, an empty piece; after it each piece is 1 to 5 bytes long,
            // counted in bytes, so a cut may split an entry of the alphabet.
            for (std::size_t at = 0; at < text.size(); at += 1 + random() % 5)
                cuts.push_back(at);
            const QByteArray whole = readWhole(text);
            const QByteArray pieces = readInPieces(text, cuts);
            // A text that is not UTF-8 may also break a quoting or line end rule, and which fault
            // is met first may depend on the cuts. For such a text it is enough that both ways
            // refuse it.
            if (isValidUtf8(text) || !whole.startsWith("error"))
                QCOMPARE(pieces, whole);
            else
                QVERIFY2(pieces.startsWith("error"), text.c_str());
        }
    }

    void quotesOnlyWhereNeeded_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("Adrian muck") << QByteArray("Adrian muck");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("blanks around") << QByteArray("  a ") << QByteArray("  a ");
        QTest::newRow("semicolon and tab") << QByteArray("a;\tb") << QByteArray("a;\tb");
        QTest::newRow("other letters") << QByteArray("M\xC3\xBCller") << QByteArray("M\xC3\xBCller");
        QTest::newRow("comma") << QByteArray("Selma, bedrock") << QByteArray("\"Selma, bedrock\"");
        // The quote inside is doubled and a pair is put around the field, so 7 characters become
        // 10. By the same rule a single quote becomes four in the next row.
        QTest::newRow("quote") << QByteArray("6\" tile") << QByteArray("\"6\"\" tile\"");
        QTest::newRow("only a quote") << QByteArray("\"") << QByteArray("\"\"\"\"");
        QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
        // A carriage return needs quotes even without a line feed, since readCsv refuses a lone
        // one outside quotes.
        QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
    }

    void quotesOnlyWhereNeeded()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, written);
        QCOMPARE(QByteArray::fromStdString(csvField(view(field))), written);
    }

    void writesTheLineEndAsked()
    {
        const std::vector<std::string> fields{"a", "b,c", ""};
        QCOMPARE(csvRecord(fields, LineEnd::CrLf), std::string("a,\"b,c\",\r\n"));
        QCOMPARE(csvRecord(fields, LineEnd::Lf), std::string("a,\"b,c\",\n"));
        // A single empty field leaves nothing but the line end, without quotes; readCsv turns that
        // line into one empty field again.
        QCOMPARE(csvRecord({""}, LineEnd::Lf), std::string("\n"));
    }

    // Random records of awkward fields, written with either line end, read back the same,
    // each starting on the line that the line feeds before it give.
    void readsBackWhatItWrites()
    {
        const std::vector<std::string> pieces{"a",  ",", "\"",       "\r\n", "\n",
                                              "\r", " ", "\xC3\xA9", "\"\"", ""};
        std::mt19937 random(16);
        for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
            std::vector<std::vector<std::string>> written;
            std::string text;
            for (int r = 0; r < 300; ++r) {
                // From 1 to 5 fields, never none, as even an empty line is read back as one field.
                // Each field gets 0 to 3 pieces, so empty ones occur too.
                std::vector<std::string> fields(1 + random() % 5);
                for (std::string& field : fields)
                    for (unsigned k = random() % 4; k > 0; --k)
                        field += pieces[random() % pieces.size()];
                text += csvRecord(fields, lineEnd);
                written.push_back(fields);
            }
            const std::vector<CsvRecord> read = readCsv(text);
            // QCOMPARE leaves the test when the sizes differ, so the loop below can use the same
            // index for both vectors.
            QCOMPARE(read.size(), written.size());
            int line = 1;
            for (std::size_t r = 0; r < read.size(); ++r) {
                QCOMPARE(read[r].fields, written[r]);
                QCOMPARE(read[r].line, line);
                for (const std::string& field : written[r])
                    line += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
                ++line;
            }
        }
    }

    // A text cell that a spreadsheet would run is written in quotes after an apostrophe; a number
    // (a decimal text, blanks around it allowed) and every number cell are written as they are.
    void marksTextsASpreadsheetWouldRun_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("number"); // a number cell
        QTest::addColumn<QByteArray>("written");
        const auto text = [](const char* name, const QByteArray& cell, const QByteArray& written) {
            QTest::newRow(name) << cell << false << written;
        };
        text("a hyperlink formula", "=HYPERLINK(\"http://x.example\",\"x\")",
             "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"x\"\")\"");
        // This text has no comma, quote or line end, so it is the mark alone that brings the
        // quotes.
        text("a command formula", "=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\"");
        text("plus", "+A1", "\"'+A1\"");
        text("minus before a word", "-A1", "\"'-A1\"");
        text("at", "@SUM(A1)", "\"'@SUM(A1)\"");
        text("a tab first", "\t=1", "\"'\t=1\"");
        text("a carriage return first", "\r=1", "\"'\r=1\"");
        text("a sign alone", "-", "\"'-\"");
        // This row and those down to "infinity" begin with a sign but are not a decimal number
        // from end to end, so they are marked. A valid number at the front is not enough.
        text("a number and its unit", "-5 ft", "\"'-5 ft\"");
        text("a blank inside the number", "- 5", "\"'- 5\"");
        text("a decimal comma", "-0,5", "\"'-0,5\"");
        text("an exponent without digits", "-1e", "\"'-1e\"");
        text("hexadecimal", "-&H10", "\"'-&H10\"");
        text("infinity", "-inf", "\"'-inf\"");
        // A text that already looks marked gets an apostrophe of its own. Without it, reading
        // "'=1" back would drop the one that belongs to the text and give "=1".
        text("an apostrophe of its own", "'=1", "\"''=1\"");
        text("an apostrophe before a number", "'-3", "\"''-3\"");
        text("a negative number", "-2.5", "-2.5");
        text("a number with blanks around", " -3 ", " -3 ");
        // A leading tab does not call for a mark by itself: what follows makes this a number,
        // while "\t=1" above is marked.
        text("a tab before a number", "\t-3", "\t-3");
        text("a plus sign", "+5", "+5");
        text("no digit before the point", "-.5", "-.5");
        text("no digit after the point", "-5.", "-5.");
        text("an exponent", "-1.5E-3", "-1.5E-3");
        text("an equals sign later", "a=b", "a=b");
        text("a minus later", "1-2", "1-2");
        text("a blank first", " =1", " =1");
        text("an apostrophe alone", "'", "'");
        text("an apostrophe before a word", "'x", "'x");
        text("empty", "", "");
        text("a comma, no formula", "Selma, bedrock", "\"Selma, bedrock\"");
        QTest::newRow("a number cell") << QByteArray("-0.5") << true << QByteArray("-0.5");
        // The same "-" is marked as a text cell above. For a number cell the kind decides and the
        // content is not looked at.
        QTest::newRow("a number cell is never marked") << QByteArray("-") << true << QByteArray("-");
    }

    void marksTextsASpreadsheetWouldRun()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, number);
        QFETCH(QByteArray, written);
        const CsvCell kind = number ? CsvCell::Number : CsvCell::Text;
        QCOMPARE(QByteArray::fromStdString(csvCell(view(text), kind)), written);
        if (number)
            return;
        // A cell quoted just for its comma begins with a quote but no apostrophe after it, so the
        // two bytes together show that the mark was set.
        QCOMPARE(needsTextMark(view(text)), written.startsWith("\"'"));
        // What readCsv gives back from the cell is the text again.
        const std::vector<CsvRecord> read = readCsv(csvTextRecord({text.toStdString(), "x"}, LineEnd::CrLf));
        QCOMPARE(read.size(), std::size_t(1));
        QCOMPARE(QByteArray::fromStdString(csvCellText(read[0].fields[0])), text);
        // The neighbour shows that the first cell ends where it should: the comma in "-0,5" or the
        // quotes in the hyperlink must not move the next field.
        QCOMPARE(read[0].fields[1], std::string("x"));
    }

    // Fields of a file not written by csvCell: only one apostrophe is dropped, and only before a
    // text that csvCell would have marked.
    void readsATextCell_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("marked formula") << QByteArray("'=1") << QByteArray("=1");
        QTest::newRow("marked tab") << QByteArray("'\tx") << QByteArray("\tx");
        // One apostrophe goes and "'=1" is left, which is itself a text that would be marked, so
        // this undoes exactly what writing did.
        QTest::newRow("two apostrophes") << QByteArray("''=1") << QByteArray("'=1");
        QTest::newRow("unmarked formula") << QByteArray("=1") << QByteArray("=1");
        QTest::newRow("before a number") << QByteArray("'-3") << QByteArray("'-3");
        QTest::newRow("before a word") << QByteArray("'North") << QByteArray("'North");
        QTest::newRow("alone") << QByteArray("'") << QByteArray("'");
        // Nothing is dropped, because a single apostrophe would be left and that is written
        // without a mark.
        QTest::newRow("two alone") << QByteArray("''") << QByteArray("''");
    }

    void readsATextCell()
    {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(csvCellText(view(field))), text);
    }

    // Random texts made of the characters the rule looks at come back as they were.
    void textCellsReadBackAsTheyWere()
    {
        const std::vector<std::string> pieces{"=", "+", "-", "@", "\t", "\r", "'",  "1",
                                              ".", "e", " ", ",", "\"", "a",  "\n", "''"};
        std::mt19937 random(29);
        std::vector<std::vector<std::string>> written;
        std::string text;
        for (int r = 0; r < 2000; ++r) {
            std::vector<std::string> cells(1 + random() % 4);
            for (std::string& cell : cells)
                for (unsigned k = random() % 5; k > 0; --k)
                    cell += pieces[random() % pieces.size()];
            text += csvTextRecord(cells, LineEnd::CrLf);
            written.push_back(cells);
        }
        const std::vector<CsvRecord> read = readCsv(text);
        QCOMPARE(read.size(), written.size());
        int marked = 0;
        for (std::size_t r = 0; r < read.size(); ++r) {
            QCOMPARE(read[r].fields.size(), written[r].size());
            for (std::size_t k = 0; k < read[r].fields.size(); ++k) {
                QCOMPARE(csvCellText(read[r].fields[k]), written[r][k]);
                // readCsv has already undone the quoting, so a field that still differs from its
                // text carries the apostrophe.
                marked += read[r].fields[k] != written[r][k];
            }
        }
        // Makes sure that the random texts really exercised the mark; without this the test could
        // pass with hardly any marked cells.
        QVERIFY(marked > 100);
    }

    void findsTheFirstByteThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The offset is that of the first byte of the bad sequence, not of the byte where it
        // breaks off: "\xE2\x82x" gives 0. For valid text it is the size, which the test uses to
        // check isValidUtf8 as well.
        QTest::addColumn<int>("offset");
        QTest::newRow("ASCII") << QByteArray("abc") << 3;
        QTest::newRow("smallest two-byte") << QByteArray("\xC2\x80") << 2;
        QTest::newRow("smallest three-byte") << QByteArray("\xE0\xA0\x80") << 3;
        QTest::newRow("last before the surrogates") << QByteArray("\xED\x9F\xBF") << 3;
        QTest::newRow("first after the surrogates") << QByteArray("\xEE\x80\x80") << 3;
        QTest::newRow("largest three-byte") << QByteArray("\xEF\xBF\xBF") << 3;
        QTest::newRow("smallest four-byte") << QByteArray("\xF0\x90\x80\x80") << 4;
        QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << 4;
        QTest::newRow("overlong two-byte") << QByteArray("a\xC1\xBF") << 1;
        // These bytes would decode to U+07FF, which fits in two bytes; after 0xE0 the second byte
        // must be at least 0xA0. Likewise, the row before would give U+007F and the row after
        // U+FFFF.
        QTest::newRow("overlong three-byte") << QByteArray("a\xE0\x9F\xBF") << 1;
        QTest::newRow("overlong four-byte") << QByteArray("\xF0\x8F\xBF\xBF") << 0;
        QTest::newRow("first surrogate") << QByteArray("ab\xED\xA0\x80") << 2;
        QTest::newRow("lone continuation") << QByteArray("\x80") << 0;
        QTest::newRow("lead byte F5") << QByteArray("\xF5\x80\x80\x80") << 0;
        QTest::newRow("continuation missing") << QByteArray("\xE2\x82x") << 0;
        QTest::newRow("cut short at the end") << QByteArray("a\xC3") << 1;
        QTest::newRow("bad after good") << QByteArray("\xC3\xA9\xFF") << 2;
    }

    void findsTheFirstByteThatIsNotUtf8()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, offset);
        QCOMPARE(static_cast<int>(invalidUtf8Offset(view(text))), offset);
        QCOMPARE(isValidUtf8(view(text)), offset == text.size());
    }

    // Text for a terminal: no byte that starts an escape sequence (ESC, CSI as U+009B, or a
    // stray 0x9B byte to a terminal that reads Latin-1) reaches it.
    void writesControlCharactersAsText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("plain") << QByteArray("Caf\xC3\xA9 \"x\"\\") << QByteArray()
                               << QByteArray("Caf\xC3\xA9 \"x\"\\");
        QTest::newRow("escape sequence")
            << QByteArray("a\x1b[31mb\x07") << QByteArray() << QByteArray("a\\u{001B}[31mb\\u{0007}");
        QTest::newRow("zero byte and DEL")
            << QByteArray("a\0b\x7f", 4) << QByteArray() << QByteArray("a\\u{0000}b\\u{007F}");
        // The kept column lists control characters to leave alone. Only the line feed is in it
        // here, so the tab and the carriage return are written out.
        QTest::newRow("line breaks kept")
            << QByteArray("a\nb\tc\r") << QByteArray("\n") << QByteArray("a\nb\\u{0009}c\\u{000D}");
        // U+00A0 is the first character after the C1 controls, so its two bytes pass unchanged and
        // fix the upper end of the range.
        QTest::newRow("C1 controls") << QByteArray("\xC2\x80\xC2\x9B\xC2\x9F\xC2\xA0") << QByteArray()
                                     << QByteArray("\\u{0080}\\u{009B}\\u{009F}\xC2\xA0");
        QTest::newRow("stray bytes") << QByteArray("\x9b\xff\xC3") << QByteArray()
                                     << QByteArray("\\x{9B}\xff\xC3");
    }

    void writesControlCharactersAsText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, kept);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(escapeControls(view(text), view(kept))), shown);
    }
};

// This main creates no application object, so a test added here can't rely on one or on its event
// loop. The .moc file comes last because the meta-object code in it needs the class defined above.
QTEST_APPLESS_MAIN(TestCsv)
#include "test_csv.moc"
