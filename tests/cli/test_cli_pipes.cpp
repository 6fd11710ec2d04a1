// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli pipe and cost as a script runs them: the line a user reads, the JSON keys and
// values (doubles that read back exactly), null where a value was not asked for, each exit status.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

// Status and both streams of one finished process. Output and errors stay apart because the tests
// require one of them to be empty. The -1 is none of the statuses the tables expect (0, 1, 2).
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Blocks until the program ends and judges nothing about the result, so tests of failures can use
// it as well as tests of success.
Run run(const QStringList& args)
{
    QProcess process;
    // QUARNEL_CLI must be a string literal supplied by the build. The arguments go to the program
    // as a list, without a shell, so each string arrives as one argument, unquoted and unexpanded.
    process.start(QStringLiteral(QUARNEL_CLI), args);
    // False after 30 seconds, and also when the program could not be started. qFatal then ends the
    // whole test program, not just the current row.
    if (!process.waitForFinished(30000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// For calls that must succeed. It stops with qFatal because QCOMPARE and QVERIFY leave a function
// with a bare return, which one that returns a value cannot use. A non-empty raw must appear byte
// for byte in the output.
QJsonObject runJson(const QStringList& args, const QByteArray& raw = {})
{
    const Run result = run(args);
    if (result.status != 0)
        qFatal("quarnel-cli failed: %s", result.err.constData());
    // Checked before parsing, since a parsed number no longer shows how many digits it was written
    // with.
    if (!raw.isEmpty() && !result.out.contains(raw))
        qFatal("%s lacks %s", result.out.constData(), raw.constData());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    // The parser rejects text after the first value, so success means a single document. The
    // ending rules out a top-level array, for which object() would quietly return an empty object,
    // and requires the final newline.
    if (error.error != QJsonParseError::NoError || !result.out.endsWith("}\n"))
        qFatal("not one JSON object: %s", result.out.constData());
    return document.object();
}

// The tolerance is relative: 11.888 at the default 1e-4 accepts a difference of about 0.0012. A
// null or missing value fails on isDouble() instead of being read as 0.
bool near(const QJsonValue& value, double hand, double tolerance = 1e-4)
{
    return value.isDouble() && std::fabs(value.toDouble() - hand) <= tolerance * std::fabs(hand);
}

// The full set of keys, in reading order. pipeJson sorts a copy before comparing, so a key added
// to or removed from the output must be changed here too.
const QStringList PipeKeys{"flow",     "gpm",      "diameter",    "size",       "n",       "diameterN",
                           "capacity", "velocity", "minVelocity", "velocityOk", "carries", "maxArea"};
// The last three depend on --interest with --years, or on --return. They stay in the object as
// null when those are not given.
const QStringList CostKeys{"lateralLengthPerAcre", "lateralLength", "cost", "costPerAcre", "crf",
                           "annualCostPerAcre",    "simplePayback"};

// A complete, valid cost command without interest, life or return. Tests append options to it, so
// the command name stays first and an appended option is the only difference.
const QStringList FortyAcreCost{"cost", "--spacing",     "80",   "--area",      "40",   "--lateral-cost",
                                "0.90", "--main-length", "1320", "--main-cost", "3.50", "--other-cost",
                                "25"};

} // namespace

// Qt Test runs each private slot, and a slot ending in _data first builds the rows for the slot of
// the same name. Each call starts its own process, so rows share no state and can run alone or in
// any order.
class TestCliPipes : public QObject {
    Q_OBJECT

  private slots:
    // The values are worked by hand in the engine's tests: 4 in at 0.1 % carries 0.052158 ft³/s,
    // which drains 3.3105 acres at 3/8 in/day; 40 acres at 1/2 in/day need 12 in (11.888 in).
    void linesAUserReads_data()
    {
        // Column names and types must match the QFETCH lines in linesAUserReads. The start is
        // anchored to the beginning of the output, while contains may match anywhere in it.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("contains");
        // 3.3 acres at 0.375 in/day need 0.05199 ft³/s, just under the 0.052158 the pipe carries,
        // so a small loss of capacity in the calculation would move this row to another size.
        QTest::newRow("lateral") << QStringList{"pipe", "--dc", "0.375", "--area", "3.3", "--grade", "0.1"}
                                 << QByteArray("4 in corrugated plastic pipe carries 0.052 ft³/s")
                                 << QByteArray("drains 3.31 acres at 0.375 in/day\n");
        QTest::newRow("main") << QStringList{"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1"}
                              << QByteArray("12 in corrugated plastic pipe carries 0.84 ft³/s (377 gpm)")
                              << QByteArray("required diameter 11.9 in (n 0.017)");
        // A size that is too small is an answer, not an error: the exit status is still 0, and the
        // required diameter is still given.
        QTest::newRow("a checked size too small")
            << QStringList{"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1", "--size", "8"}
            << QByteArray("8 in corrugated plastic pipe does not carry 0.84 ft³/s")
            // The diameter with the n of the 12 in pipe that would carry the flow (0.017), as the
            // row above, not the 8 in pipe's 0.015 (which gives 11.3 in).
            << QByteArray("required diameter 11.9 in (n 0.017)");
        // Here the area comes from length times spacing: 1000·80 = 80,000 ft², or 1.84 acres,
        // within what a 4 in pipe drains. 0.598 ft/s would pass the ordinary minimum of 0.5 ft/s;
        // --sediment raises it to 1.4.
        QTest::newRow("silt, too slow")
            << QStringList{"pipe",      "--dc", "0.375",   "--length", "1000",
                           "--spacing", "80",   "--grade", "0.1",      "--sediment"}
            << QByteArray("4 in corrugated plastic pipe carries")
            << QByteArray("; warning: the full-flow velocity 0.598 ft/s is "
                          "below the minimum of 1.4 ft/s\n");
        // The required diameter goes with n to the power 3/8, so 0.013 in place of 0.017 brings
        // 11.888 in down to about 10.75 in, which still takes a 12 in pipe.
        QTest::newRow("tile") << QStringList{"pipe",    "--dc", "0.5",        "--area", "40",
                                             "--grade", "0.1",  "--material", "tile"}
                              << QByteArray("12 in clay or concrete tile pipe carries")
                              << QByteArray("(n 0.013)");
        // 21,780 ft·0.90 + 1,320·3.50 + 25·40 = 25,222: 630.55 per acre.
        QTest::newRow("cost") << FortyAcreCost
                              << QByteArray("21,780 ft of laterals (544.5 ft per acre): $25,222.00 in all, "
                                            "$630.55 per acre\n")
                              << QByteArray();
    }
    void linesAUserReads()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, contains);
        const Run result = run(args);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.startsWith(start), result.out.constData());
        QVERIFY2(result.out.contains(contains), result.out.constData());
        // One line exactly, so a warning has to be part of the answer's line. With the next check
        // it also cannot go to the error stream.
        QCOMPARE(result.out.count('\n'), 1);
        QVERIFY(result.err.isEmpty());
    }

    // The design flow 0.5·40·43,560/12/86,400 = 72,600/86,400 = 121/144 ft³/s, one rounding from
    // exact: the JSON text is its shortest decimal, and reads back to it.
    void pipeJson()
    {
        // The comma closes the number, so a longer spelling with more digits after the 8 would not
        // match.
        const QJsonObject json = runJson({"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1", "--json"},
                                         "\"flow\":0.8402777777777778,");
        // QJsonObject returns its keys sorted, hence the sorted copy. Comparing whole lists
        // catches an extra key as well as a missing one.
        QCOMPARE(json.keys(), [] {
            QStringList keys = PipeKeys;
            keys.sort();
            return keys;
        }());
        // QCOMPARE lets doubles differ by about one part in 10^12. The digit-for-digit check is
        // the text given to runJson above.
        QCOMPARE(json["flow"].toDouble(), 121.0 / 144.0);
        QCOMPARE(json["size"].toDouble(), 12.0);
        QCOMPARE(json["n"].toDouble(), 0.017);
        QCOMPARE(json["minVelocity"].toDouble(), 0.5);
        // 121/144 ft³/s × 60·1728/231 gal/min (1 ft³ = 1728 in³, a gallon 231 in³) = 2640/7 gpm.
        QVERIFY(near(json["gpm"], 2640.0 / 7, 1e-6));
        // These hand values have about five digits, which the default tolerance suits. They also
        // agree with each other: 40 acres · 0.86156 / 0.84028 = 41.013 acres.
        QVERIFY(near(json["diameter"], 11.888));
        QVERIFY(near(json["capacity"], 0.86156));
        QVERIFY(near(json["velocity"], 1.09697));
        QVERIFY(near(json["maxArea"], 41.013));
        QCOMPARE(json["velocityOk"], QJsonValue(true));
        QCOMPARE(json["carries"], QJsonValue(true));

        // The 8 in pipe flows full at 0.331183 / 0.349066 = 0.949 ft/s, between the two minimums,
        // so velocityOk is false here only because of --sediment.
        const QJsonObject checked = runJson(
            {"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1", "--size", "8", "--sediment", "--json"});
        // Compared as JSON values because toBool() also gives false for a missing or null key,
        // which would let this check pass without an answer.
        QCOMPARE(checked["carries"], QJsonValue(false));
        QCOMPARE(checked["velocityOk"], QJsonValue(false));
        QCOMPARE(checked["minVelocity"].toDouble(), 1.4);
        QVERIFY(near(checked["capacity"], 0.331183));
        // n belongs to the pipe being checked, diameterN to the 12 in pipe that would carry the
        // flow. The two differ only when the checked size is not the one needed.
        QCOMPARE(checked["n"].toDouble(), 0.015);
        QCOMPARE(checked["diameterN"].toDouble(), 0.017);
    }

    // 43,560/80 = 544.5 ft per acre and 21,780 ft, both exact; with 5 % over 20 years the factor is
    // 0.0802426 and 630.55 per acre a year becomes 50.597; 630.55 / 60 = 10.509 years.
    void costJson()
    {
        const QJsonObject bare = runJson(FortyAcreCost + QStringList{"--json"});
        QCOMPARE(bare.keys(), [] {
            QStringList keys = CostKeys;
            keys.sort();
            return keys;
        }());
        QCOMPARE(bare["lateralLengthPerAcre"].toDouble(), 544.5);
        QCOMPARE(bare["lateralLength"].toDouble(), 21780.0);
        // 0.90 has no exact binary form, so sums built on it get a tiny tolerance, unlike the
        // exact lengths above.
        QVERIFY(near(bare["cost"], 25222, 1e-12));
        QVERIFY(near(bare["costPerAcre"], 630.55, 1e-12));
        // isNull() is false for a missing key, so the key must be there and hold null.
        QVERIFY(bare["crf"].isNull());
        QVERIFY(bare["annualCostPerAcre"].isNull());
        QVERIFY(bare["simplePayback"].isNull());

        const QJsonObject full = runJson(
            FortyAcreCost + QStringList{"--interest", "5", "--years", "20", "--return", "60", "--json"});
        QVERIFY(near(full["crf"], 0.0802425872, 1e-9));
        QVERIFY(near(full["annualCostPerAcre"], 630.55 * 0.0802425872, 1e-9));
        // The payback divides the cost by the yearly return alone; the interest and life given in
        // the same call do not change it.
        QVERIFY(near(full["simplePayback"], 630.55 / 60, 1e-12));

        // At 0 % the usual formula i(1+i)^n / ((1+i)^n − 1) is 0/0, so this case needs its limit,
        // one over the years: 1/20 = 0.05. It also shows that a rate of 0 counts as given, not as
        // absent.
        const QJsonObject noInterest = runJson({"cost", "--spacing", "80", "--area", "40", "--lateral-cost",
                                                "1", "--interest", "0", "--years", "20", "--json"});
        QCOMPARE(noInterest["crf"].toDouble(), 0.05);
    }

    // Status 1 is for a well-formed command whose values cannot be used, status 2 for a command
    // line that is itself wrong. The message column holds just a part of the expected error.
    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Valid as it stands, so in the rows that append to it the added option is what gets
        // refused.
        const QStringList pipe{"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1"};
        QTest::newRow("coefficient 0") << QStringList{"pipe", "--dc", "0", "--area", "40", "--grade", "0.1"}
                                       << 1 << "drainage coefficient is 0";
        // The value starts with a dash yet must be read as a number: the status is 1 and the
        // message names the grade, not an unknown option.
        QTest::newRow("grade negative")
            << QStringList{"pipe", "--dc", "0.5", "--area", "40", "--grade", "-0.1"} << 1
            << "grade of the pipe is -0.1 %";
        QTest::newRow("spacing 0") << QStringList{"pipe",      "--dc", "0.5",     "--length", "100",
                                                  "--spacing", "0",    "--grade", "0.1"}
                                   << 1 << "drain spacing is 0 ft";
        QTest::newRow("n 0") << pipe + QStringList{"--n", "0"} << 1 << "Manning's n is 0";
        QTest::newRow("size not standard") << pipe + QStringList{"--size", "7"} << 1 << "pipe size 7 in";
        // The flow is 500·1 / (40·0.5) = 25 times that of the 40 acre main, about 21 ft³/s. The
        // refusal must still tell the user the diameter.
        QTest::newRow("no size carries")
            << QStringList{"pipe", "--dc", "1", "--area", "500", "--grade", "0.1"} << 1 << "42.2 in";
        // Written as a proper number but above the largest double, about 1.8e308, so it is refused
        // as a value (1), not as bad usage (2).
        QTest::newRow("number beyond a double")
            << QStringList{"pipe", "--dc", "1E400", "--area", "40", "--grade", "1"} << 1 << "too large";
        QTest::newRow("cost spacing 0")
            << QStringList{"cost", "--spacing", "0", "--area", "40", "--lateral-cost", "1"} << 1
            << "drain spacing is 0 ft";
        QTest::newRow("negative price")
            << QStringList{"cost", "--spacing", "80", "--area", "40", "--lateral-cost", "-1"} << 1
            << "price of the laterals is -1 per ft";
        QTest::newRow("life under a year") << FortyAcreCost + QStringList{"--interest", "5", "--years", "0.5"}
                                           << 1 << "life of the system is 0.5 years";
        QTest::newRow("return 0") << FortyAcreCost + QStringList{"--return", "0"} << 1 << "return is 0";
        QTest::newRow("pipe without --dc")
            << QStringList{"pipe", "--area", "40", "--grade", "0.1"} << 2 << "pipe needs --dc";
        QTest::newRow("pipe without --grade")
            << QStringList{"pipe", "--dc", "0.5", "--area", "40"} << 2 << "pipe needs --grade";
        // The base command already has --area, so --length would give the area a second time.
        QTest::newRow("area and length")
            << pipe + QStringList{"--length", "100"} << 2 << "either --area or --length and --spacing";
        QTest::newRow("length without spacing")
            << QStringList{"pipe", "--dc", "0.5", "--length", "100", "--grade", "0.1"} << 2
            << "pipe needs --spacing";
        QTest::newRow("unknown material")
            << pipe + QStringList{"--material", "steel"} << 2 << "corrugated, smooth or tile";
        QTest::newRow("unknown option")
            << pipe + QStringList{"--slope", "1"} << 2 << "unknown option --slope";
        QTest::newRow("flag with a value") << pipe + QStringList{"--sediment=yes"} << 2 << "unknown option";
        QTest::newRow("positional") << pipe + QStringList{"12"} << 2 << "unexpected argument";
        QTest::newRow("cost without a price")
            << QStringList{"cost", "--spacing", "80", "--area", "40"} << 2 << "cost needs --lateral-cost";
        QTest::newRow("interest without years")
            << FortyAcreCost + QStringList{"--interest", "5"} << 2 << "give --interest and --years together";
        // The plausible ranges, refused naming the box by its caption.
        QTest::newRow("grade 1e308") << QStringList{"pipe", "--dc", "0.5", "--area", "40", "--grade", "1e308"}
                                     << 1 << "The grade of 1e+308 % is too large to calculate with";
        // Above zero, so a test for zero alone would let it through; the lower end of the range
        // has to catch it.
        QTest::newRow("n 1e-30") << pipe + QStringList{"--n", "1e-30"} << 1
                                 << "Manning's n 1e-30 is too small to calculate with";
        QTest::newRow("cost spacing 1e308")
            << QStringList{"cost", "--spacing", "1e308", "--area", "40", "--lateral-cost", "1"} << 1
            << "The drain spacing of 1e+308 ft is too large to calculate with: enter at most 100,000 ft in "
               "\"Drain spacing (ft)\"";
        // The limit is 100,000 acres expressed in the user's unit: 100,000 · 0.40468564224 =
        // 40,468.564224 ha. Both the number and the caption must follow --units.
        QTest::newRow("metric area") << QStringList{"pipe",   "--units", "metric",  "--dc", "10",
                                                    "--area", "50000",   "--grade", "0.1"}
                                     << 1 << "enter at most 40,468.564224 ha in \"Area (ha)\"";
        QTest::newRow("main price without length")
            << QStringList{"cost",           "--spacing", "80",          "--area", "40",
                           "--lateral-cost", "1",         "--main-cost", "3"}
            << 2 << "give --main-length and --main-cost together";
    }
    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run result = run(args);
        QCOMPARE(result.status, status);
        // A refused call prints nothing on standard output, so a script reading it never takes
        // part of an answer for a result.
        QVERIFY(result.out.isEmpty());
        const QString err = QString::fromUtf8(result.err);
        QVERIFY2(err.contains(message), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);
        // Wrong usage must also point to the help. Nothing is required either way for status 1.
        if (status == 2)
            QVERIFY2(err.contains("--help"), qPrintable(err));
    }

    // Inputs at the ends of their ranges, and values no range bounds (prices, returns): every line,
    // JSON text and message is free of "inf" and "nan".
    void noOutputShowsAValueThatIsNotFinite_data()
    {
        // No status column: a row may be answered or refused, and only the text shown matters.
        QTest::addColumn<QStringList>("args");
        const QStringList metric{"--units", "metric"};
        // The area drained divides capacity by the coefficient. A 4 in pipe at 1 % carries about
        // 0.165 ft³/s, which at 1e-308 in/day is some 3.9e308 acres, beyond a double.
        QTest::newRow("a tiny coefficient")
            << QStringList{"pipe", "--dc", "1e-308", "--area", "1", "--grade", "1"};
        QTest::newRow("a tiny grade, a size checked")
            << QStringList{"pipe", "--dc", "12", "--area", "100000", "--grade", "1e-300", "--size", "36"};
        QTest::newRow("the roughest pipe on a tiny grade")
            << QStringList{"pipe", "--dc", "1", "--area", "1", "--grade", "1e-300", "--n", "0.05"};
        // 304.8 mm is 12 in and 40,468.564224 ha is 100,000 acres, the figures of the checked-size
        // row above, reached here through unit conversion.
        QTest::newRow("metric, the largest area")
            << metric + QStringList{"pipe", "--dc", "304.8", "--area", "40468.564224", "--grade", "100"};
        // The price itself is finite, but an acre at 1 ft spacing takes 43,560 ft of laterals, and
        // the product overflows.
        QTest::newRow("a price near the largest double")
            << QStringList{"cost", "--spacing", "1", "--area", "100000", "--lateral-cost", "1e308"};
        QTest::newRow("other costs near the largest double") << QStringList{
            "cost", "--spacing", "1", "--area", "1", "--lateral-cost", "1", "--other-cost", "1e308"};
        // 10,000 m of laterals per ha at 1.8e304 per m: 1.8e308 per ha, beyond a double, though
        // the 7.3e307 per acre it is held as is not.
        QTest::newRow("metric, a cost per ha beyond a double")
            << metric + QStringList{"cost",         "--spacing",      "1",      "--area",
                                    "0.4046856422", "--lateral-cost", "1.8e304"};
        // The cost is 544.5 per acre, and dividing it by 1e-308 overflows the payback.
        QTest::newRow("a tiny return") << QStringList{
            "cost", "--spacing", "80", "--area", "40", "--lateral-cost", "1", "--return", "1e-308"};
        QTest::newRow("the highest rate over the longest life")
            << FortyAcreCost + QStringList{"--interest", "100", "--years", "100", "--return", "1e-300"};
        // 1e308 m is about 3.28e308 ft, so the overflow comes from the conversion, before any
        // price is applied.
        QTest::newRow("metric, a length beyond a double in feet")
            << metric + QStringList{"cost", "--spacing",     "24",    "--area",      "16", "--lateral-cost",
                                    "1",    "--main-length", "1e308", "--main-cost", "1"};
    }
    void noOutputShowsAValueThatIsNotFinite()
    {
        QFETCH(QStringList, args);
        // Word boundaries keep words such as "information" from matching, while "-inf" still does.
        // Being static, the pattern is built once for all rows.
        static const QRegularExpression word("\\b(inf|nan)\\b", QRegularExpression::CaseInsensitiveOption);
        // Each row runs twice, as text and as JSON, because the two forms write their numbers
        // differently.
        for (const QStringList& call : {args, args + QStringList{"--json"}}) {
            const Run result = run(call);
            const QString shown = QString::fromUtf8(result.out + result.err);
            // Without this, a call that printed nothing would pass the search below.
            QVERIFY2(!shown.isEmpty(), qPrintable(call.join(' ')));
            QVERIFY2(!word.match(shown).hasMatch(), qPrintable(shown));
        }
    }

    void help()
    {
        const Run general = run({"--help"});
        // The line break and two spaces tie the name to the start of an entry in the command list,
        // so a mention within a sentence does not count.
        QVERIFY(general.out.contains("\n  pipe "));
        QVERIFY(general.out.contains("\n  cost "));
        // Help succeeds although the options each command needs are absent, and it goes to
        // standard output, unlike the usage errors.
        for (const char* command : {"pipe", "cost"}) {
            const Run commandHelp = run({command, "--help"});
            QCOMPARE(commandHelp.status, 0);
            QVERIFY(commandHelp.out.startsWith("usage: quarnel-cli " + QByteArray(command) + " --"));
        }
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file must be included
// here because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCliPipes)
#include "test_cli_pipes.moc"
