// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli layout as a script runs it, and the batch's layout columns: the worked example in
// both patterns as JSON, the prices given by option and by file, the bill as CSV, the report's
// text, metric units, the refusals and their exit status.
//
// By hand (tests/results/test_layout_design.cpp works the sizes): 1,320 × 1,320 ft at 77 ft and
// 3/8 in/day on 0.1 % grades gives 17 laterals of 1,320 ft (34 of 660 ft through the middle), all
// 4 in, 22,440 ft; the main of 1,281.5 ft is 4 in for 77 ft, 5 in 77, 6 in 154, 8 in 385, 10 in
// 385 and 12 in 203.5 ft; reach 9 carries 21.0 acres, 0.3308594 ft³/s, in an 8 in pipe of
// 0.331183 ft³/s. The fittings: a tee per lateral by the main's size below it (4 in 1, 5 in 1,
// 6 in 2, 8 in 5, 10 in 5, 12 in 3), a reducer at each of the 5 changes of size, an end cap on
// each lateral and one on the main's upper end (18, all 4 in), and 20 ft of 12 in outlet pipe.
// Priced at 0.90 (laterals) and 1.10, 1.40, 1.90, 3.50, 5.00, 7.00 per ft (main 4 to 12 in):
// 20,196 + 84.70 + 107.80 + 292.60 + 1,347.50 + 1,925 + 1,424.50 = 25,378.10, the outlet and
// fittings without a price.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(QUARNEL_CLI), args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

bool near(const QJsonValue& value, double hand, double tolerance = 1e-5)
{
    return value.isDouble() && std::fabs(value.toDouble() - hand) <= tolerance * std::fabs(hand);
}

const QStringList Example{"layout",    "--width",      "1320", "--length", "1320",
                          "--spacing", "77",           "--dc", "0.375",    "--lateral-grade",
                          "0.1",       "--main-grade", "0.1"};
const QStringList Prices{"--price",     "4=0.90",       "--price",     "main:5=1.40", "--price",
                         "main:6=1.90", "--price",      "main:8=3.50", "--price",     "main:10=5.00",
                         "--price",     "main:12=7.00", "--price",     "main:4=1.10"};

// The worked example with some of its options given other values.
QStringList exampleWith(const QList<std::pair<QString, QString>>& changes)
{
    QStringList args = Example;
    for (const auto& [option, value] : changes) {
        const qsizetype at = args.indexOf(option);
        if (at >= 0)
            args[at + 1] = value;
        else
            args << option << value;
    }
    return args;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a PDF, its runs of blanks made single.
// The words of the report, or of its pages `first` to `last`.
QString pdfWords(const QString& path, int first = 0, int last = 0)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        qFatal("pdftotext is not installed (poppler-utils)");
    QStringList options{QStringLiteral("-layout")};
    if (first > 0)
        options << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                << QString::number(last);
    QProcess process;
    process.start(program, options + QStringList{path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

class TestCliLayout : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(name); }

  private slots:
    void workedExampleAsJson_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("tees");
        QTest::newRow("edge") << "edge" << 17 << 1320.0 << 1;
        // Two laterals join at each row: twice the tees of each size, 35 end caps.
        QTest::newRow("middle") << "middle" << 34 << 660.0 << 2;
    }
    void workedExampleAsJson()
    {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        QFETCH(double, length);
        QFETCH(int, tees);
        const Run r = run(Example + QStringList{"--pattern", pattern, "--json"});
        QVERIFY2(r.status == 0, r.err.constData());
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        const QJsonObject laterals = json.value("laterals").toObject();
        QCOMPARE(laterals.value("count").toInt(), count);
        QCOMPARE(laterals.value("length").toDouble(), length);
        QCOMPARE(laterals.value("size").toDouble(), 4.0);
        QCOMPARE(laterals.value("totalLength").toDouble(), 22440.0);
        const QJsonObject main = json.value("main").toObject();
        QCOMPARE(main.value("length").toDouble(), 1281.5);
        const QList<std::pair<double, double>> bySize{{4, 77},  {5, 77},   {6, 154},
                                                      {8, 385}, {10, 385}, {12, 203.5}};
        const QJsonArray sizes = main.value("bySize").toArray();
        QCOMPARE(sizes.size(), bySize.size());
        for (int k = 0; k < sizes.size(); ++k) {
            QCOMPARE(sizes[k].toObject().value("size").toDouble(), bySize[k].first);
            QCOMPARE(sizes[k].toObject().value("length").toDouble(), bySize[k].second);
        }
        const QJsonArray reaches = json.value("reaches").toArray();
        QCOMPARE(reaches.size(), 17);
        const QJsonObject ninth = reaches[8].toObject();
        QCOMPARE(ninth.value("from").toInt(), 9);
        QCOMPARE(ninth.value("to").toInt(), 10);
        QVERIFY(near(ninth.value("area"), 21.0));
        QVERIFY(near(ninth.value("flow"), 0.3308594));
        QCOMPARE(ninth.value("size").toDouble(), 8.0);
        QVERIFY(near(ninth.value("capacity"), 0.331183));
        QVERIFY(reaches[16].toObject().value("to").isNull());
        QCOMPARE(reaches[16].toObject().value("length").toDouble(), 49.5);
        const QJsonArray bill = json.value("bill").toArray();
        // 1 lateral line, 6 of the main, the outlet, 6 tee sizes, 5 reducers, 1 end cap.
        QCOMPARE(bill.size(), 20);
        QCOMPARE(bill[8].toObject().value("kind").toString(), QString("tee"));
        QCOMPARE(bill[8].toObject().value("quantity").toDouble(), double(tees));
        QCOMPARE(bill[19].toObject().value("quantity").toDouble(), double(count + 1));
        QVERIFY(bill[0].toObject().value("price").isNull());
        QCOMPARE(json.value("complete").toBool(), false);
        QCOMPARE(json.value("fieldArea").toDouble(), 40.0);
        QVERIFY(json.value("warnings").toArray().isEmpty());
    }

    // The text summary, prices from options: SIZE=PRICE for the 4 in pipes, main:4 wins over it.
    void pricesByOptionAndTheSummary()
    {
        const Run r = run(Example + Prices + QStringList{"--interest", "5", "--years", "20"});
        QVERIFY2(r.status == 0, r.err.constData());
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[1],
                 QString("main of 1,281.5 ft along the edge on a 0.1 % grade: 4 in 77 ft, 5 in 77 ft, 6 "
                         "in 154 ft, 8 in 385 ft, 10 in 385 ft, 12 in 203.5 ft"));
        // 634.4525 an acre at 5 % over 20 years: × 0.0802426 = 50.91 a year.
        QCOMPARE(lines[3],
                 QString("cost: $25,378.10 in all (incomplete: 13 lines have no price), $634.45 per acre "
                         "of the field's 40 acres, $50.91 per acre a year (capital recovery factor "
                         "0.08024)"));
        const Run json = run(Example + Prices + QStringList{"--json"});
        const QJsonArray bill = QJsonDocument::fromJson(json.out).object().value("bill").toArray();
        QCOMPARE(bill[0].toObject().value("price").toDouble(), 0.90);
        QCOMPARE(bill[1].toObject().value("price").toDouble(), 1.10);
        QCOMPARE(bill[1].toObject().value("cost").toDouble(), 77 * 1.10);
        QVERIFY(bill[7].toObject().value("price").isNull());
    }

    // The bill as CSV, byte for byte, with the prices of a file.
    void theBillFromAPriceFile()
    {
        QFile prices(path("prices.csv"));
        QVERIFY(prices.open(QIODevice::WriteOnly));
        prices.write(
            "kind,size,price\nlateral,4,0.9\nmain,4,1.1\nmain,5,1.4\nmain,6,1.9\nmain,8,3.5\nmain,10,5\n"
            "main,12,9\n");
        prices.close();
        // --price overrides the file's 12 in main.
        const Run r = run(Example + QStringList{"--prices", path("prices.csv"), "--price", "main:12=7",
                                                "--bill", path("bill.csv")});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(readAll(path("bill.csv")), QString("kind,size,branch,quantity,unit,price,cost\r\n"
                                                    "lateral,4,,22440,ft,0.9,20196.00\r\n"
                                                    "main,4,,77,ft,1.1,84.70\r\n"
                                                    "main,5,,77,ft,1.4,107.80\r\n"
                                                    "main,6,,154,ft,1.9,292.60\r\n"
                                                    "main,8,,385,ft,3.5,1347.50\r\n"
                                                    "main,10,,385,ft,5,1925.00\r\n"
                                                    "main,12,,203.5,ft,7,1424.50\r\n"
                                                    "outlet,12,,20,ft,,\r\n"
                                                    "tee,4,4,1,each,,\r\n"
                                                    "tee,5,4,1,each,,\r\n"
                                                    "tee,6,4,2,each,,\r\n"
                                                    "tee,8,4,5,each,,\r\n"
                                                    "tee,10,4,5,each,,\r\n"
                                                    "tee,12,4,3,each,,\r\n"
                                                    "reducer,5,4,1,each,,\r\n"
                                                    "reducer,6,5,1,each,,\r\n"
                                                    "reducer,8,6,1,each,,\r\n"
                                                    "reducer,10,8,1,each,,\r\n"
                                                    "reducer,12,10,1,each,,\r\n"
                                                    "end-cap,4,,18,each,,\r\n"
                                                    "total (incomplete),,,,,,25378.10\r\n"));
    }

    // The report's Drainage system: the rows of the example in both patterns, as pdftotext reads them.
    void theReportsDrainageSystem_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("edge")
            << "edge"
            << QStringList{"Drainage system",
                           "Laterals 17 laterals of 1,320 ft 22,440 ft of 4 in",
                           "Main 1,281.5 ft 4 in 77 ft, 5 in 77 ft, 6 in 154 ft, 8 in 385 ft, 10 in",
                           "Plan of the field",
                           "Each lateral far end main 1,320 2.33 0.03676 4 in 0.05216 0.598 70.5 %",
                           "Main reach 9 lateral 9 lateral 10 77 21.0 0.3309 8 in 0.3312 0.949 99.9 %",
                           "Main reach 17 lateral 17 outlet 49.5 39.7 0.6250 12 in 0.8616 1.10 72.5 %",
                           "main pipe 8 in 385 ft $3.50 per ft $1,347.50",
                           "tee or wye 8 in × 4 in 5 no price —",
                           "Total (incomplete) 13 lines without a price $25,378.10",
                           "Cost per acre $634.45"};
        QTest::newRow("middle") << "middle"
                                << QStringList{
                                       "Laterals 34 laterals of 660 ft",
                                       "Main reach 9 pair 9 pair 10 77 21.0 0.3309 8 in 0.3312 0.949 99.9 %",
                                       "Main Main through the middle", "end cap 4 in 35 no price —"};
    }
    void theReportsDrainageSystem()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, words);
        const QString pdf = path("layout.pdf");
        const Run r = run(Example + Prices + QStringList{"--pattern", pattern, "--report", pdf});
        QVERIFY2(r.status == 0, r.err.constData());
        const QString text = pdfWords(pdf);
        for (const QString& expected : words)
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    // Page 1 of the layout's report sums it up and shows the plan, as a design's report shows
    // its result and its water table; the words of the system follow it.
    void theReportsFirstPageSumsUpAndShowsThePlan()
    {
        const QString pdf = path("layout.pdf");
        const Run r = run(Example + Prices + QStringList{"--report", pdf});
        QVERIFY2(r.status == 0, r.err.constData());
        const QString page1 = pdfWords(pdf, 1, 1);
        for (const char* expected :
             {"Summary", "Cost in all (incomplete)", "$25,378.10", "13 lines have no price",
              "1,320 ft × 1,320 ft, 40 acres", "17 laterals of 1,320 ft, 4 in", "1,281.5 ft, 4 in to 12 in",
              "23,741.5 ft", "Cost per acre $634.45"})
            QVERIFY2(page1.contains(QString::fromUtf8(expected)), expected);
        const qsizetype plan = page1.indexOf("Plan of the field");
        QVERIFY2(plan > page1.indexOf("Summary"), qPrintable(page1));
        QVERIFY(page1.indexOf("Drainage system") < 0 || page1.indexOf("Drainage system") > plan);
    }

    // In metric: 402.336 m is 1,320 ft, 23.4696 m 77 ft and 9.525 mm/day 3/8 in/day; sizes in mm,
    // the 4 in pipe's 101.6 mm priced as 102 at 2.95 per m (0.89916 per ft).
    void metricUnits()
    {
        const Run r = run({"layout", "--units", "metric", "--width", "402.336", "--length", "402.336",
                           "--spacing", "23.4696", "--dc", "9.525", "--lateral-grade", "0.1", "--main-grade",
                           "0.1", "--price", "lateral:102=2.95", "--json"});
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.out.startsWith("{\"units\":\"metric\","));
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value("laterals").toObject().value("count").toInt(), 17);
        QVERIFY(near(json.value("laterals").toObject().value("size"), 101.6, 1e-12));
        QVERIFY(near(json.value("main").toObject().value("length"), 390.6012, 1e-9));
        QVERIFY(near(json.value("bill").toArray()[0].toObject().value("price"), 2.95, 1e-12));
        QVERIFY(near(json.value("costPerHectare"), 2.95 * 6839.712 / 16.18742568960, 1e-9));
        const Run text =
            run({"layout", "--units", "metric", "--width", "402.336", "--length", "402.336", "--spacing",
                 "23.4696", "--dc", "9.525", "--lateral-grade", "0.1", "--main-grade", "0.1"});
        QVERIFY(text.out.startsWith("17 laterals of 402.3 m, 4 in (102 mm) corrugated plastic pipe"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("a field narrower than one spacing")
            << exampleWith({{"--width", "50"}}) << 1
            << "\"Field width (ft)\" is 50: the field is narrower than one drain spacing (77 ft)";
        QTest::newRow("a main grade of 0")
            << exampleWith({{"--main-grade", "0"}}) << 1 << "\"Main grade (%)\" is 0: the main must fall";
        QTest::newRow("a price below 0")
            << (Example + QStringList{"--price", "main:8=-1"}) << 1
            << "--price main:8=-1: The price of main pipe 8 in is -1 per ft: it cannot "
               "be negative.";
        QTest::newRow("a size that is not standard") << (Example + QStringList{"--price", "7=1"}) << 1
                                                     << "--price 7=1: the size 7 in is not a standard size";
        QTest::newRow("a price of no form") << (Example + QStringList{"--price", "cheap"}) << 2
                                            << "quarnel-cli: --price takes SIZE=PRICE or KIND:SIZE=PRICE";
        QTest::newRow("an unknown kind") << (Example + QStringList{"--price", "elbow:8=1"}) << 2
                                         << "quarnel-cli: the kind in --price elbow:8=1 is lateral, main";
        QTest::newRow("an item priced twice")
            << (Example + QStringList{"--price", "main:8=1", "--price", "main:8=2"}) << 2
            << "quarnel-cli: --price main:8=2 prices main pipe 8 in again";
        QTest::newRow("no width") << QStringList{"layout", "--length", "1320"} << 2
                                  << "quarnel-cli: layout needs --width";
        QTest::newRow("another pattern") << (Example + QStringList{"--pattern", "diagonal"}) << 2
                                         << "quarnel-cli: the pattern is edge or middle, not \"diagonal\"";
        QTest::newRow("another texture")
            << (Example + QStringList{"--texture", "loam"}) << 2
            << "quarnel-cli: the texture is none, sand, silt, silty-clay-loam, clay or "
               "gravel, not \"loam\"";
        QTest::newRow("interest without years") << (Example + QStringList{"--interest", "5"}) << 2
                                                << "quarnel-cli: give --interest and --years together";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run r = run(args);
        QCOMPARE(r.status, status);
        QVERIFY2(QString::fromUtf8(r.err).startsWith(message), r.err.constData());
        QVERIFY(r.out.isEmpty());
    }

    // No output may replace the price file, and the bill and the report are two files.
    void outputsNeverOverTheInputs()
    {
        QFile prices(path("mine.csv"));
        QVERIFY(prices.open(QIODevice::WriteOnly));
        prices.write("kind,size,price\nlateral,4,0.9\n");
        prices.close();
        const Run over = run(Example + QStringList{"--prices", path("mine.csv"), "--bill", path("mine.csv")});
        QCOMPARE(over.status, 2);
        QVERIFY(over.err.contains("--bill and --prices name the same file"));
        QCOMPARE(readAll(path("mine.csv")), QString("kind,size,price\nlateral,4,0.9\n"));
        const Run same = run(Example + QStringList{"--bill", path("both"), "--report", path("both")});
        QCOMPARE(same.status, 2);
        QVERIFY(!QFile::exists(path("both")));
        const Run missing = run(Example + QStringList{"--prices", path("none.csv")});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.contains("the price file"));
        QFile bad(path("bad.csv"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("kind,size,price\nlateral,4,-1\n");
        bad.close();
        const Run refused = run(Example + QStringList{"--prices", path("bad.csv"), "--bill", path("b.csv")});
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.contains("Line 2: the price -1 per ft is below 0"));
        QVERIFY(!QFile::exists(path("b.csv")));
    }

    // A steady row with layout columns is laid out at its design: Drummer at 3/8 in/day takes
    // 77 ft, the worked example again, priced from the batch's price file.
    void theBatchsLayoutColumns()
    {
        QFile prices(path("batch-prices.csv"));
        QVERIFY(prices.open(QIODevice::WriteOnly));
        prices.write(
            "kind,size,price\nlateral,4,0.9\nmain,4,1.1\nmain,5,1.4\nmain,6,1.9\nmain,8,3.5\nmain,10,5\n"
            "main,12,7\n");
        prices.close();
        const QByteArray table = "command,soil,dc,width,length,pattern,lateral-grade,main-grade\n"
                                 "steady,Drummer,0.375,1320,1320,middle,0.1,0.1\n"
                                 "steady,Drummer,0.375,,,,,\n"
                                 "transient,Drummer,,1320,,,,\n";
        const Run r = run({"batch", "--prices", path("batch-prices.csv")}, table);
        QCOMPARE(r.status, 1);
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        // The layout's results before the error, named as the other results are.
        QVERIFY(lines[0].endsWith(",result.warnings,result.lateralSize,result.mainBySize,result.layoutCost,"
                                  "result.billComplete,error"));
        QVERIFY2(lines[1].endsWith(",,4,4:77;5:77;6:154;8:385;10:385;12:203.5,25378.1,false,"),
                 qPrintable(lines[1]));
        QVERIFY2(lines[2].endsWith(",,,,,,"), qPrintable(lines[2]));
        QVERIFY2(lines[3].contains("transient takes no width"), qPrintable(lines[3]));
    }
};

QTEST_GUILESS_MAIN(TestCliLayout)
#include "test_cli_layout.moc"
