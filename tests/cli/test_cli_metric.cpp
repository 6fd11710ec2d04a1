// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli --units metric on every command: the values read in metric, the results shown
// and written in JSON in metric, sweeps' results files with metric headings, the catalogue in
// metric, a batch table's units column, design files that carry their units, and a unit name
// that is neither us nor metric refused as a wrong call.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No user soils of the tester's: an empty data folder.
    environment.insert("XDG_DATA_HOME", QDir::tempPath() + "/quarnel-metric-test-no-data");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUARNEL_CLI), args);
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(30000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QJsonObject json(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("not JSON: %s", text.constData());
    return document.object();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Single a table gives, as a double.
double single(double value)
{
    return double(float(value));
}

// The first rows of the independent cases (Adrian muck's soil), their inputs given in metric:
// 3 ft = 0.9144 m, 6.56168 ft is what a box of 2 m stores, 0.5, 1, 1.5, 2 and 3.5 ft are
// 0.1524, 0.3048, 0.4572, 0.6096 and 1.0668 m, 8.346457 ft/day is what 2.544 m/day stores,
// 0.375 in/day is 9.525 mm/day, 80 and 150 ft are 24.384 and 45.72 m. Each metric box stores
// the very Single of the US box, so the design is the US case's.
const QStringList SteadySoil{"--units", "metric", "--imp-depth", "2", "--k", "2.544"};
const QStringList TransientSoil{"--units", "metric", "--imp-depth", "2",
                                "--k",     "2.544",  "--porosity",  "0.0811"};

} // namespace

class TestCliMetric : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString& name) const { return folder->filePath(name); }

  private slots:
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    // `value` the US result of the case table and `factor` its metric unit per US unit: the
    // JSON gives value × factor in double (a time as the Single itself).
    void designsReadAndShowMetricValues_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("eqDepth");
        QTest::addColumn<int>("steps");
        // 107.755 ft is 32.843724 m, shown to the tenth.
        QTest::newRow("steady spacing")
            << QStringList{"steady", "--drain-depth", "0.9144", "--mid-depth", "0.4572", "--dc", "9.525"} +
                   SteadySoil
            << " 32.8"
            << "spacing" << 107.755 << 0.3048 << 2.872776 << 2;
        // 1.1509337 in/day is 29.2337 mm/day, shown to two decimals.
        QTest::newRow("steady coefficient") << QStringList{"steady", "--drain-depth", "1.0668", "--mid-depth",
                                                           "0.3048", "--spacing",     "24.384"} +
                                                   SteadySoil
                                            << "29.23"
                                            << "dcoeff" << 1.1509337 << 25.4 << 2.4271972 << -1;
        // 86.65197 ft is 26.41152 m.
        QTest::newRow("transient spacing, elliptic")
            << QStringList{"transient",       "--drain-depth", "0.9144",
                           "--initial-depth", "0.1524",        "--final-depth",
                           "0.4572",          "--time",        "1"} +
                   TransientSoil
            << " 26.4"
            << "spacing" << 86.65197 << 0.3048 << 2.7536232 << 2;
        QTest::newRow("transient time, parabolic")
            << QStringList{"transient", "--parabolic",   "--drain-depth", "0.9144",    "--initial-depth",
                           "0.4572",    "--final-depth", "0.6096",        "--spacing", "45.72"} +
                   TransientSoil
            << "3.982"
            << "time" << 3.982406 << 1.0 << 3.0407128 << -1;
    }
    void designsReadAndShowMetricValues()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(double, factor);
        QFETCH(double, eqDepth);
        QFETCH(int, steps);
        const Run plain = run(args);
        QCOMPARE(plain.status, 0);
        QCOMPARE(QString::fromUtf8(plain.out), shown + "\n");
        const Run withJson = run(args + QStringList{"--json"});
        QCOMPARE(withJson.status, 0);
        QVERIFY2(withJson.out.startsWith("{\"units\":\"metric\",\"shown\":"), withJson.out.constData());
        const QJsonObject object = json(withJson.out);
        QCOMPARE(object.value("shown").toString(), shown);
        // A time is the Single itself, written as the shortest text that reads back to it.
        if (factor == 1.0)
            QCOMPARE(float(object.value(key).toDouble()), float(value));
        else
            QCOMPARE(object.value(key).toDouble(), single(value) * factor);
        QCOMPARE(object.value("eqDepth").toDouble(), single(eqDepth) * 0.3048);
        QCOMPARE(object.contains("steps"), steps >= 0);
        if (steps >= 0)
            QCOMPARE(object.value("steps").toInt(), steps);
    }

    // The same case in US units: no units key, the Singles as they are.
    void usJsonCarriesNoUnits()
    {
        const Run us = run({"steady", "--drain-depth", "3", "--imp-depth", " 6.56168", "--mid-depth", "1.5",
                            "--k", " 8.346457", "--dc", "0.375", "--json", "--units", "us"});
        QCOMPARE(us.status, 0);
        QCOMPARE(us.out,
                 QByteArray("{\"shown\":\" 108\",\"spacing\":107.755,\"eqDepth\":2.872776,\"steps\":2}\n"));
    }

    // The first lines as the window writes them, read by hand: a blank line, the soil title, the
    // metric headings; the series in mm/day and the first drain depth 0.1 m below the water
    // table at 0.4572 m. The layer at 2 m is moved to the last tenth of a metre below the water
    // table, 13 × 0.1 + 0.4572 + 0.2 = 1.9572 m; each spacing is the single design's at that
    // depth over that layer, rounded up to the next tenth of a metre.
    void sweepsWriteTheMetricResultsFile_data()
    {
        QTest::addColumn<QStringList>("sweep");
        QTest::addColumn<QStringList>("single");
        QTest::addColumn<QString>("depthOption");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("steady")
            << QStringList{"sweep", "steady", "--mid-depth", "0.4572", "--from",
                           "9.525", "--to",   "9.525",       "--step", "1"} +
                   SteadySoil
            << QStringList{"steady",      "--units", "metric", "--k",  "2.544",
                           "--mid-depth", "0.4572",  "--dc",   "9.525"}
            << "--drain-depth"
            << QByteArray("\r\n Select a Soil Series\r\nD. Coeff.(mm),Depth(m),Spacing(m)\r\n 9.525, .5572,");
        QTest::newRow("transient")
            << QStringList{"sweep",         "transient", "--initial-depth", "0.1524",
                           "--final-depth", "0.4572",    "--from",          "1",
                           "--to",          "2",         "--step",          "1"} +
                   TransientSoil
            << QStringList{"transient", "--units",         "metric", "--k",           "2.544",  "--porosity",
                           "0.0811",    "--initial-depth", "0.1524", "--final-depth", "0.4572", "--time",
                           "1"}
            << "--drain-depth"
            << QByteArray("\r\n Select a Soil Series\r\nTime(day),Depth(m),Spacing(m)\r\n 1, .5572,");
    }
    void sweepsWriteTheMetricResultsFile()
    {
        QFETCH(QStringList, sweep);
        QFETCH(QStringList, single);
        QFETCH(QString, depthOption);
        QFETCH(QByteArray, head);
        const Run written = run(sweep + QStringList{"-o", path("sweep.csv")});
        QCOMPARE(written.status, 0);
        QVERIFY(written.out.isEmpty());
        const QByteArray file = readFile(path("sweep.csv"));
        QVERIFY2(file.startsWith(head), file.left(200).constData());
        QCOMPARE(run(sweep).out, file);
        const QList<QByteArray> lines = file.split('\n');
        for (int row = 3; row < 5; ++row) {
            const QList<QByteArray> cells = lines[row].trimmed().split(',');
            QCOMPARE(cells.size(), 3);
            const Run design = run(single + QStringList{depthOption, QString::fromLatin1(cells[1]),
                                                        "--imp-depth", "1.9572", "--json"});
            QCOMPARE(design.status, 0);
            const double metres = json(design.out).value("spacing").toDouble();
            QCOMPARE(QString::fromLatin1(cells[2]), QString::number(std::ceil(metres * 10) / 10, 'f', 1));
        }
    }

    // Q = q·A = 0.010 m/day × 80,000 m² = 800 m³/day = 9.259 L/s; an 8 in pipe (203.2 mm).
    void pipeInMetric()
    {
        const QStringList args{"pipe", "--dc", "10", "--area", "8", "--grade", "0.1", "--units", "metric"};
        const Run line = run(args);
        QCOMPARE(line.status, 0);
        QVERIFY2(line.out.startsWith("8 in (203 mm) corrugated plastic pipe carries 9.26 L/s"),
                 line.out.constData());
        QVERIFY2(line.out.contains("on a 0.1 % grade") && line.out.contains("at 10 mm/day"),
                 line.out.constData());
        const Run withJson = run(args + QStringList{"--json"});
        QCOMPARE(withJson.status, 0);
        QVERIFY(withJson.out.startsWith("{\"units\":\"metric\","));
        const QJsonObject object = json(withJson.out);
        const double flow = 800.0 * 1000 / 86400;
        QVERIFY(std::fabs(object.value("flow").toDouble() - flow) < 1e-9 * flow);
        // Litres a minute by way of US gallons: ft³/s × 448.831 gal/min × 3.785411784 L/gal.
        const double perMinute = flow / 28.316846592 * 448.831 * 3.785411784;
        QVERIFY(std::fabs(object.value("litresPerMinute").toDouble() - perMinute) < 1e-9 * perMinute);
        QVERIFY(!object.contains("gpm"));
        QCOMPARE(object.value("size").toDouble(), 8 * 25.4);
        // Exact millimetres, not 12 × 25.4 in binary (304.79999999999995).
        const Run main =
            run({"pipe", "--units", "metric", "--dc", "12", "--area", "16", "--grade", "0.1", "--json"});
        QVERIFY2(main.out.contains("\"size\":304.8,"), main.out.constData());
        QCOMPARE(object.value("minVelocity").toDouble(), 0.5 * 0.3048);
        QCOMPARE(object.value("carries").toBool(), true);
        // A size named by its whole millimetres is checked.
        const Run checked = run(args + QStringList{"--size", "203"});
        QCOMPARE(checked.status, 0);
        QVERIFY(checked.out.startsWith("8 in (203 mm) corrugated plastic pipe carries"));
    }

    // Laterals 24 m apart: 10,000 / 24 = 416.7 m per ha, 6,667 m over 16 ha, at $3 per m
    // $20,000, $1,250 per ha; at 5 % over 20 years the factor 0.0802426, $100.30 per ha a year.
    void costInMetric()
    {
        const QStringList args{"cost",  "--spacing",  "24", "--area",  "16", "--lateral-cost",
                               "3",     "--interest", "5",  "--years", "20", "--units",
                               "metric"};
        const Run line = run(args);
        QCOMPARE(line.status, 0);
        QCOMPARE(
            QString::fromUtf8(line.out),
            QString("6,667 m of laterals (416.7 m per ha): $20,000.00 in all, $1,250.00 per ha, $100.30 per "
                    "ha a year (capital recovery factor 0.08024)\n"));
        const QJsonObject object = json(run(args + QStringList{"--json"}).out);
        QCOMPARE(object.value("units").toString(), QString("metric"));
        QVERIFY(std::fabs(object.value("lateralLengthPerHectare").toDouble() - 10000.0 / 24) < 1e-9);
        QVERIFY(std::fabs(object.value("lateralLength").toDouble() - 160000.0 / 24) < 1e-8);
        QVERIFY(std::fabs(object.value("costPerHectare").toDouble() - 1250) < 1e-9);
        QVERIFY(std::fabs(object.value("annualCostPerHectare").toDouble() - 100.3032) < 1e-4);
        for (const char* key : {"lateralLengthPerAcre", "costPerAcre", "annualCostPerAcre"})
            QVERIFY2(!object.contains(key), key);
        QVERIFY(object.value("simplePayback").isNull());
    }

    // Drummer: 3.152 ft/day is 0.9607296 m/day (no shorter metric text stores that Single), and
    // the catalogue's 152 cm is 1.52 m.
    void soilInMetric()
    {
        const Run text = run({"soil", "Drummer", "--units", "metric"});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains("\nhydraulic conductivity: 0.9607296 m/day\n"), text.out.constData());
        QVERIFY2(text.out.contains("\ndrainable porosity: 0.076\n"), text.out.constData());
        QVERIFY2(text.out.contains("\ndepth to impermeable layer: 1.52 m\n"), text.out.constData());
        const Run withJson = run({"soil", "Drummer", "--json", "--units", "metric"});
        QVERIFY(withJson.out.startsWith("{\"units\":\"metric\","));
        const QJsonObject object = json(withJson.out);
        QCOMPARE(object.value("hydCon").toDouble(), 0.9607296);
        QCOMPARE(object.value("impDepth").toDouble(), 1.52);
        QCOMPARE(object.value("boxes").toArray(),
                 QJsonArray({" 1.52", " .9607296", " .076", " 1.52", " .9607296"}));
    }

    // Adrian muck: 8.346457 ft/day is 2.544 m/day and 6.56168 ft is 2 m.
    void soilsInMetric()
    {
        const Run csv = run({"soils", "--units", "metric"});
        QCOMPARE(csv.status, 0);
        QVERIFY(csv.out.startsWith(
            "name,number,group,hydCon,drainPor,impDepth\nAdrian muck,777,1A1,2.544,0.0811,2\n"));
        QCOMPARE(csv.out.count('\n'), 233);
        const QJsonArray all =
            QJsonDocument::fromJson(run({"soils", "--json", "--units", "metric"}).out).array();
        QCOMPARE(all.size(), 232);
        QCOMPARE(all.first().toObject().value("units").toString(), QString("metric"));
        QCOMPARE(all.first().toObject().value("hydCon").toDouble(), 2.544);

        QFile library(path("soils.csv"));
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write("name,group,hydCon,drainPor,impDepth,note\nBack forty,2A1,1.5,0.05,6,tile in 1990\n");
        library.close();
        const Run mine = run({"soils", "--mine", "--soils-file", path("soils.csv"), "--units", "metric"});
        QCOMPARE(mine.status, 0);
        QCOMPARE(mine.out, QByteArray("name,group,hydCon,drainPor,impDepth,note\nBack "
                                      "forty,2A1,0.4572,0.05,1.8288,tile in 1990\n"));
    }

    void guideInMetric()
    {
        const Run guide = run({"guide", "Surface inlets", "truck", "--units", "metric"});
        QCOMPARE(guide.status, 0);
        QCOMPARE(guide.out, QByteArray("25.4  to  38.1\n50.8  to  101.6\n"));
        QCOMPARE(run({"guide", "Surface inlets", "truck", "--units", "us"}).out,
                 QByteArray("1.0  to  1.5\n2.0  to  4.0\n"));
    }

    // Each row as its single command with --units: a metric row in metric, an empty cell US.
    void batchHasAUnitsColumn()
    {
        const QByteArray table = "command,drain-depth,imp-depth,mid-depth,k,dc,units\n"
                                 "steady,0.9144,2,0.4572,2.544,9.525,metric\n"
                                 "steady,3, 6.56168,1.5, 8.346457,0.375,\n"
                                 "steady,3, 6.56168,1.5, 8.346457,0.375,us\n";
        const Run lines = run({"batch", "--json", "-"}, table);
        QCOMPARE(lines.status, 0);
        const QList<QByteArray> rows = lines.out.split('\n');
        QCOMPARE(rows.size(), 4);
        const Run alone = run({"steady", "--drain-depth", "0.9144", "--imp-depth", "2", "--mid-depth",
                               "0.4572", "--k", "2.544", "--dc", "9.525", "--units", "metric", "--json"});
        // The row's inputs, then the single command's members (from its units on), the drain per
        // hectare at the spacing shown (10,000 / 32.8 = 304.878 m) and no warning.
        QCOMPARE(rows[0],
                 "{\"row\":2,\"inputs\":{\"command\":\"steady\",\"drain-depth\":\"0.9144\",\"imp-depth\":"
                 "\"2\",\"mid-depth\":\"0.4572\",\"k\":\"2.544\",\"dc\":\"9.525\",\"units\":\"metric\"}," +
                     alone.out.trimmed().mid(1).chopped(1) +
                     ",\"tileLength\":304.9,\"warnings\":[],\"error\":null}");
        QVERIFY(rows[0].contains("\"shown\":\" 32.8\""));
        // An empty units cell is US units, as us is: 43,560 / 108 = 403.33 ft per acre.
        QCOMPARE(
            rows[1],
            QByteArray("{\"row\":3,\"inputs\":{\"command\":\"steady\",\"drain-depth\":\"3\",\"imp-depth\":"
                       "\" 6.56168\",\"mid-depth\":\"1.5\",\"k\":\" 8.346457\",\"dc\":\"0.375\",\"units\":"
                       "\"\"},\"units\":\"us\",\"shown\":\" 108\",\"spacing\":107.755,\"eqDepth\":2.872776,"
                       "\"steps\":2,\"tileLength\":403.3,\"warnings\":[],\"error\":null}"));
        QCOMPARE(
            rows[2],
            QByteArray("{\"row\":4,\"inputs\":{\"command\":\"steady\",\"drain-depth\":\"3\",\"imp-depth\":"
                       "\" 6.56168\",\"mid-depth\":\"1.5\",\"k\":\" 8.346457\",\"dc\":\"0.375\",\"units\":"
                       "\"us\"},\"units\":\"us\",\"shown\":\" 108\",\"spacing\":107.755,\"eqDepth\":2.872776,"
                       "\"steps\":2,\"tileLength\":403.3,\"warnings\":[],\"error\":null}"));
        const Run csv = run({"batch"}, table);
        QCOMPARE(csv.status, 0);
        const QList<QByteArray> csvRows = csv.out.split('\n');
        QCOMPARE(csvRows[0],
                 QByteArray("row,command,drain-depth,imp-depth,mid-depth,k,dc,units,result.units,"
                            "result.shown,result.spacing,result.dcoeff,result.time,result.eqDepth,"
                            "result.steps,result.tileLength,result.warnings,error"));
        QVERIFY2(csvRows[1].startsWith("2,steady,0.9144,2,0.4572,2.544,9.525,metric,metric, 32.8,"),
                 csvRows[1].constData());
        QCOMPARE(csvRows[1].split(',')[10].toDouble(), single(107.755) * 0.3048);
        // Each row says the units its values are in, an empty units cell US units.
        QVERIFY2(csvRows[2].startsWith("3,steady,3, 6.56168,1.5, 8.346457,0.375,,us, 108,"),
                 csvRows[2].constData());
        QVERIFY2(csvRows[3].startsWith("4,steady,3, 6.56168,1.5, 8.346457,0.375,us,us, 108,"),
                 csvRows[3].constData());
    }

    void aBadUnitNameInABatchRefusesTheFile()
    {
        const Run refused = run({"batch"}, "command,dc,units\nsteady,0.375,us\nsteady,0.375,SI\n");
        QCOMPARE(refused.status, 2);
        QVERIFY(refused.out.isEmpty());
        QVERIFY2(refused.err.contains("line 3: units is \"SI\", not us, metric or empty"),
                 refused.err.constData());
    }

    // A design file keeps its units: opened again it is computed in them, and --units converts
    // its values as the window's switch does (the metric texts become the US case's).
    void designFilesCarryTheirUnits()
    {
        const QStringList metric =
            QStringList{"steady", "--drain-depth", "0.9144",        "--mid-depth",         "0.4572",
                        "--dc",   "9.525",         "--save-design", path("metric.quarnel")} +
            SteadySoil;
        QCOMPARE(run(metric).out, QByteArray(" 32.8\n"));
        const QByteArray saved = readFile(path("metric.quarnel"));
        QVERIFY2(saved.contains("\"units\": \"metric\""), saved.constData());
        QVERIFY(saved.contains("\"txtDrainDepth\": \"0.9144\""));
        QCOMPARE(run({"steady", "--design", path("metric.quarnel")}).out, QByteArray(" 32.8\n"));
        QCOMPARE(run({"steady", "--design", path("metric.quarnel"), "--units", "us"}).out,
                 QByteArray(" 108\n"));
        // An option given over a metric design is metric too.
        QCOMPARE(run({"steady", "--design", path("metric.quarnel"), "--dc", "9.525", "--json"}).out.left(20),
                 QByteArray("{\"units\":\"metric\",\"s"));

        QCOMPARE(run({"steady", "--drain-depth", "3", "--imp-depth", " 6.56168", "--mid-depth", "1.5", "--k",
                      " 8.346457", "--dc", "0.375", "--save-design", path("us.quarnel")})
                     .out,
                 QByteArray(" 108\n"));
        QVERIFY(readFile(path("us.quarnel")).contains("\"units\": \"us\""));
        QCOMPARE(run({"steady", "--design", path("us.quarnel"), "--units", "metric"}).out,
                 QByteArray(" 32.8\n"));
        // Saved again in metric, its boxes hold the metric texts.
        QCOMPARE(run({"steady", "--design", path("us.quarnel"), "--units", "metric", "--save-design",
                      path("converted.quarnel")})
                     .status,
                 0);
        const QByteArray converted = readFile(path("converted.quarnel"));
        QVERIFY2(converted.contains("\"units\": \"metric\"") &&
                     converted.contains("\"txtDrainDepth\": \" .9144\""),
                 converted.constData());
    }

    void aUnitNameOtherThanUsOrMetricIsAWrongCall_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("steady") << QStringList{"steady", "--dc", "0.375"};
        QTest::newRow("transient") << QStringList{"transient", "--time", "1"};
        QTest::newRow("steady sweep") << QStringList{"sweep", "steady"};
        QTest::newRow("transient sweep") << QStringList{"sweep", "transient"};
        QTest::newRow("pipe") << QStringList{"pipe", "--dc", "0.5", "--area", "40", "--grade", "0.1"};
        QTest::newRow("cost") << QStringList{"cost", "--spacing",      "80", "--area",
                                             "40",   "--lateral-cost", "1"};
        QTest::newRow("soil") << QStringList{"soil", "Drummer"};
        QTest::newRow("soils") << QStringList{"soils"};
        QTest::newRow("guide") << QStringList{"guide", "Blind inlets", "field"};
    }
    void aUnitNameOtherThanUsOrMetricIsAWrongCall()
    {
        QFETCH(QStringList, args);
        for (const char* name : {"imperial", "Metric", "SI", ""}) {
            const Run refused = run(args + QStringList{"--units", name});
            QCOMPARE(refused.status, 2);
            QVERIFY(refused.out.isEmpty());
            QVERIFY2(refused.err.contains(QByteArray("the units are us or metric, not \"") + name + "\""),
                     refused.err.constData());
        }
        QCOMPARE(run(args + QStringList{"--units", "metric"}).status, 0);
    }

    void everyHelpNamesTheUnits_data()
    {
        QTest::addColumn<QStringList>("command");
        for (const char* name : {"steady", "transient", "sweep", "pipe", "cost", "soil", "soils", "guide"})
            QTest::newRow(name) << QStringList{name};
    }
    void everyHelpNamesTheUnits()
    {
        QFETCH(QStringList, command);
        const Run help = run(command + QStringList{"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("--units us|metric"), help.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestCliMetric)
#include "test_cli_metric.moc"
