// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli --report: the same document as the window's, written without a display, the
// standard output unchanged; nothing written when the design cannot be computed or the
// call is wrong; a file that cannot be written named in the message.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "support/file_size_limit.h"
#include "support/full_device.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The result of one call, with the streams apart: several tests need an empty error stream beside
// a result, or an empty output beside a message.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// As a script runs it on a machine without a desktop: no display, no Qt platform, no
// session folders; `environment` adds variables.
// fileSizeLimit > 0: no file may grow beyond it, so a write fails part-way as on a full disk.
Run run(const QStringList& args, rlim_t fileSizeLimit = 0, const QStringList& environment = {})
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The removal comes before the additions below. The other way round, a QT_QPA_PLATFORM given
    // by a test would be taken out again and the platform rows would test nothing.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        variables.remove(QString::fromLatin1(name));
    // Each entry reads NAME=value. Only the first equals sign divides it: section 0 is the name
    // and everything from section 1 on is the value, so the value may hold further equals signs.
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(variables);
    // The modifier runs in the child between fork and exec, so the limit binds the program under
    // test and not this process, which still has files of its own to write.
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] { testsupport::limitFileSize(fileSizeLimit); });
    // No working folder is set here, so callers have to pass full names made with path(). Tests
    // that need relative names start the program another way.
    process.start(QStringLiteral(QUARNEL_CLI), args);
    // A program that did not start ends here too. qFatal stops the whole run, since QVERIFY cannot
    // be used in a function that returns a value.
    if (!process.waitForFinished(60000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Arguments as bytes (a name that is no UTF-8, which a QString cannot carry), through the shell.
Run runBytes(const QList<QByteArray>& args, const QString& folder)
{
    // "$0" is the program, handed over after the script in the list below. With exec it replaces
    // the shell, so the exit status read at the end is its own.
    QByteArray script = "exec \"$0\"";
    for (const QByteArray& arg : args) {
        // Each argument becomes a printf of octal escapes, so the script stays plain ASCII and
        // passes through QString unharmed. "r\xff" for instance is written as \162\377, and the
        // shell makes the two bytes again. Command substitution drops trailing line feeds and
        // cannot carry a zero byte, so an argument must have neither.
        script += " \"$(printf '";
        // The cast matters where char is signed: the byte 0xff would otherwise be printed as a
        // negative number. Octal numbers shorter than three digits need no padding, because each
        // is followed by a backslash or the closing quote.
        for (const char c : arg)
            script += "\\" + QByteArray::number(static_cast<unsigned char>(c), 8);
        script += "')\"";
    }
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(variables);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QString::fromLatin1(script), QUARNEL_CLI});
    if (!process.waitForFinished(60000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Empty for a missing file as well as for an empty one. The callers compare with expected bytes,
// so a file that has gone fails the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With -layout the columns of a table stay on one line, padded with blanks. The patterns rely on
// that: they join the cells of a row with " +" and end some rows with a line feed.
QString pdfText(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty())
        qFatal("pdftotext is not installed (poppler-utils)");
    QProcess process;
    process.start(program, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Every row of every test gets an empty folder from init() and loses it in cleanup(), so the same
// file names can be used throughout. It also lets files() prove what a call left behind: the exact
// list is compared after failures too, so a forgotten temporary file shows. Most tests go from
// run() to the status, then to the files and the text that pdfText() extracts.
class TestCliReport : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString& name) const { return folder->filePath(name); }
    // Hidden files are included so that a temporary file with a leading dot is seen. Folders are
    // not listed, which lets a test make one without changing the expected list.
    QStringList files() const { return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden); }

    // The row's call writes the report beside its usual output, and the report holds every
    // pattern of the row.
    void checkTheReportOfTheRow()
    {
        // QFETCH reads the current row of whichever test called this helper, so that test's data
        // needs the columns `args` and `found`. The helper stands above the private slots; as a
        // slot it would be run as a test without data.
        QFETCH(QStringList, args);
        QFETCH(QStringList, found);
        // The same call without --report gives the output to compare with, so the rows need not
        // state it.
        const Run plain = run(args);
        QCOMPARE(plain.status, 0);
        const Run reported = run(args + QStringList{"--report", path("report.pdf")});
        QCOMPARE(reported.status, 0);
        QCOMPARE(reported.out, plain.out);
        QVERIFY2(reported.err.isEmpty(), reported.err.constData());
        QVERIFY(readFile(path("report.pdf")).startsWith("%PDF-"));
        // The exact list shows that the report is the only file made and that no temporary file
        // stays beside it.
        QCOMPARE(files(), QStringList{"report.pdf"});
        const QString text = pdfText(path("report.pdf"));
        QVERIFY(text.contains("Subsurface Drainage Design Report"));
        // Only the shape of this line is checked, a version and a date such as "May 5, 2030",
        // because both change from run to run.
        QVERIFY(text.contains(QRegularExpression("Quarnel \\S+ · \\w+ \\d+, \\d{4}")));
        // The entries are regular expressions: brackets and points meant literally need a
        // backslash, and " +" stands for the gap between columns. The whole text goes into the
        // message, as a pattern alone would not show what was printed instead.
        for (const QString& pattern : found)
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(pattern + "\n" + text));
    }

  private slots:
    // Runs before each row, not just once for each test function.
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    void writesTheDocumentBesideTheUsualOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("steady spacing")
            << QStringList{"steady", "--dc", "0.375"}
            << QStringList{"Required spacing, as shown +87 ft",
                           "Drain per acre +500\\.7 ft",
                           "Depth to the impermeable layer +6\\.00 ft +values typed by the user",
                           "Water table between two drains",
                           "Landowner:",
                           "Checked and approved by",
                           "Assumptions",
                           "equals the drainage coefficient q",
                           "References",
                           "ILRI Publication 16",
                           "qualified engineer"};
        // 43,560 / 15 = 2,904.0; the drains 2.25 ft deep.
        QTest::newRow("steady, unusual")
            << QStringList{"steady", "--spacing", "15", "--drain-depth", "2.25", "--mid-depth", "0.5"}
            << QStringList{"Warnings", "The spacing, 15 ft, is under 20 ft", "The drains lie 2\\.25 ft deep",
                           "Drain per acre +2,904\\.0 ft"};
        // The unknown is the other way round here: the spacing is given and the coefficient found.
        // The tile length follows from the given spacing, 43,560 / 80 = 544.5 ft per acre.
        QTest::newRow("steady coefficient")
            << QStringList{"steady", "--spacing", "80"}
            << QStringList{"Drainage coefficient, as shown +0\\.439 in/day", "Drain per acre +544\\.5 ft"};
        // The option must change more than the number: the equation, the shape of the water table
        // and the reference printed have to agree with it.
        QTest::newRow("transient spacing, parabolic")
            << QStringList{"transient", "--time", "1", "--parabolic"}
            << QStringList{"Required spacing, as shown +55 ft", "parabolic water table",
                           "ln\\(1\\.16·m0 / m\\)", "Glover–Dumm equation with the factor 10",
                           "van Schilfgaarde, J\\. \\(1963\\)"};
        QTest::newRow("transient time")
            << QStringList{"transient", "--spacing", "80"}
            << QStringList{"Time, as shown +0\\.872 days", "Drain per acre +544\\.5 ft",
                           "Falling water table midway between the drains",
                           "No recharge reaches the water table during the drawdown",
                           "Dumm, L\\. D\\. \\(1954\\)"};
        // --k replaces one value of the soil and leaves the rest, so the source is checked input
        // by input: K as typed, the layer from the catalogue. The layer's 152 cm are 152 / 30.48 =
        // 4.99 ft.
        QTest::newRow("a catalogue soil with its conductivity overridden")
            << QStringList{"steady", "--soil", "Drummer", "--k", "3", "--dc", "0.375"}
            << QStringList{
                   "Drummer \\( 152 \\)", "Hydraulic conductivity K +3\\.00 ft/day +values typed by the user",
                   "Depth to the impermeable layer +4\\.99 ft +catalogue: Drummer", "4\\.99 ft \\(152 cm\\)"};
        // The worked example in the spacings by depth and coefficient: 0.375 in/day at 4 ft,
        // 87 ft; 43,560 / 87 = 500.7 ft per acre in the tile lengths.
        QTest::newRow("steady sweep")
            << QStringList{"sweep", "steady"}
            << QStringList{"Spacing \\(ft\\) for a drainage coefficient \\(in/day\\) of\n",
                           "Drain depth \\(ft\\) +0\\.25 +0\\.375 +0\\.5 +0\\.625 +0\\.75\n",
                           "\n +4\\.00 +\\d+ +87 +\\d+ +\\d+ +\\d+\n",
                           "\n +4\\.00 +[\\d,.]+ +500\\.7 +[\\d,.]+ +[\\d,.]+ +[\\d,.]+\n",
                           "Spacing against drain depth",
                           "have drains less than 2\\.5 ft deep"};
        // The series across the top is now the drawdown time, five values from 1 to 2 days, where
        // the steady sweep has the drainage coefficient.
        QTest::newRow("transient sweep")
            << QStringList{"sweep", "transient"}
            << QStringList{"Spacing \\(ft\\) for a drawdown time \\(days\\) of\n",
                           "Drain depth \\(ft\\) +1 +1\\.25 +1\\.5 +1\\.75 +2\n",
                           "Drawdown times in steps of +0\\.25 days"};
    }
    // In metric, by hand. The layer at the drains' level (d = 0, so de = 0): L² = 4·K·m² / q
    // with K = 0.8 m/day, m = 1.2 − 0.5 = 0.7 m and q = 7 mm/day = 0.007 m/day is 224 m², so
    // L = 14.97 m, shown 15.0 m; 10,000 / 15.0 = 666.7 m of drain per hectare; half K gives
    // √112 = 10.58 m, twice K √448 = 21.17 m.
    void writesTheMetricDocument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("steady spacing, layer at the drains")
            << QStringList{"steady",        "--units", "metric",      "--k", "0.8",         "--dc", "7",
                           "--drain-depth", "1.2",     "--imp-depth", "1.2", "--mid-depth", "0.5"}
            << QStringList{"Drain depth +1\\.20 m +below the surface",
                           "Hydraulic conductivity K +0\\.800 m/day +values typed by the user",
                           "Drainage coefficient q +7 mm/day +0\\.007 m/day",
                           "Water table above the drains m +0\\.70 m",
                           "Required spacing, as shown +15\\.0 m\n",
                           "Spacing L +14\\.97 m +before rounding",
                           "Equivalent depth de +0\\.00 m",
                           "Drain per hectare +666\\.7 m +10,000 / L with L = 15\\.0 m",
                           "Half the conductivity, K = 0\\.400 m/day +10\\.6 m",
                           "As designed, K = 0\\.800 m/day +15\\.0 m",
                           "Twice the conductivity, K = 1\\.60 m/day +21\\.2 m",
                           "at the level of the impermeable layer, within 0\\.15 m of it",
                           "Depth below the surface \\(m\\)",
                           "Spacing L = 14\\.97 m",
                           "q = 0\\.007 m/day and K = 0\\.800 m/day",
                           "the mm/day\\s+entered divided by 1,000",
                           "from L = 100 ft \\(30\\.48 m\\)"};
        // Drummer's catalogue values: 3.152 ft/day is 0.961 m/day, its layer 152 cm.
        QTest::newRow("steady spacing, Drummer")
            << QStringList{"steady", "--units", "metric", "--soil", "Drummer", "--dc", "10"}
            << QStringList{"Hydraulic conductivity K +0\\.961 m/day\n",
                           "Depth to the impermeable layer +1\\.52 m\n",
                           "Hydraulic conductivity K +0\\.961 m/day +catalogue: Drummer",
                           "Depth to the impermeable layer +1\\.52 m +catalogue: Drummer",
                           "Drain depth +1\\.22 m",
                           "The depth to the impermeable layer, 1\\.52 m, is the catalogue's depth",
                           "r = 2/30 ft \\(0\\.0203 m,\\s+20 mm\\)"};
        // 24.384 m stores the US box's 80 ft, and the start values convert to the US Singles:
        // the US design's 0.872 days; 10,000 / 24.384 = 410.1 m per hectare.
        QTest::newRow("transient time")
            << QStringList{"transient", "--units", "metric", "--spacing", "24.384"}
            << QStringList{"Time, as shown +0\\.872 days", "Drain spacing L +24\\.384 m",
                           "Drain per hectare +410\\.1 m +10,000 / L with L = 24\\.384 m",
                           "Height above the drains \\(m\\)", "K the hydraulic conductivity \\(m/day\\)"};
        // The metric coefficients are the US series times 25.4: 0.25 in/day is 6.35 mm/day and
        // 0.75 in/day is 19.05. They are not rounded to even millimetres.
        QTest::newRow("steady sweep")
            << QStringList{"sweep", "steady", "--units", "metric"}
            << QStringList{"Drain depth \\(m\\) +6\\.35 +9\\.525 +12\\.7 +15\\.875 +19\\.05\n",
                           "Drain per hectare \\(m\\) for a drainage coefficient \\(mm/day\\) of\n",
                           "Drainage coefficients from +6\\.35 mm/day",
                           "in steps of 0\\.1 m",
                           "Spacing \\(m\\)",
                           "Depth \\(m\\)\n",
                           "Drainage coefficient \\(mm/day\\):",
                           "rounded up to the\\s+next tenth of a metre"};
    }
    // Qt Test finds rows by the name of the function, so each of the two tables needs its own
    // test, though both run the same check.
    void writesTheMetricDocument() { checkTheReportOfTheRow(); }

    // The report's two matrices hold the sweep's grid, which the call prints as well: every
    // spacing the grid gives at its depth (to the hundredth) and series value, and beside it
    // the tile length of that spacing, 43,560 / L feet per acre (10,000 / L metres per
    // hectare), grouped in thousands. An exact half goes to the even tenth in feet, as printf
    // rounds (43,560 / 32 = 1,361.25 is 1,361.2), and up in metres (10,000 / 12.8 = 781.3).
    void aSweepReportTabulatesItsGrid_data()
    {
        QTest::addColumn<QStringList>("args");
        // Square feet in an acre or square metres in a hectare. The test also tells the metric row
        // by this number when it chooses how to round, so a metric row must give exactly 10000.
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("depths");
        // 4·(6 − 1) − 1 = 19 depths from 1.25 ft.
        QTest::newRow("steady") << QStringList{"sweep", "steady"} << 43560.0 << 19;
        // 0.1 m steps from 0.4048 to 1.7048 m over the layer at 1.8288 m: 14 depths.
        QTest::newRow("metric") << QStringList{"sweep", "steady", "--units", "metric"} << 10000.0 << 14;
        // Below the final water table at 2 ft: 4·(6 − 2) − 1 = 15 depths from 2.25 ft.
        QTest::newRow("transient") << QStringList{"sweep", "transient"} << 43560.0 << 15;
    }
    void aSweepReportTabulatesItsGrid()
    {
        QFETCH(QStringList, args);
        QFETCH(double, area);
        QFETCH(int, depths);
        // With --report and no -o the grid still goes to the standard output, so a single run
        // supplies both the document and the figures to compare it with.
        const Run result = run(args + QStringList{"--report", path("report.pdf")});
        QCOMPARE(result.status, 0);
        const QString text = pdfText(path("report.pdf"));
        const qsizetype spacingsAt = text.indexOf("Spacings by drain depth");
        const qsizetype tilesAt = text.indexOf("Tile length by drain depth");
        // Searched from the second matrix on, so that an earlier mention of the word cannot end
        // the section too soon.
        const qsizetype end = text.indexOf("Assumptions", tilesAt);
        // indexOf gives −1 for a missing heading. The check comes before the text is cut, as the
        // positions must be present and in this order for mid() to take the right parts.
        QVERIFY2(spacingsAt > 0 && tilesAt > spacingsAt && end > tilesAt, qPrintable(text));
        // The rows of a matrix by their depth; a row broken over two pages is not.
        const auto matrix = [&](qsizetype from, qsizetype to) {
            // Keyed by the depth as printed, with two decimals. A depth that appears twice would
            // take one place only, and the row counts checked below would then fall short.
            QMap<QString, QStringList> rows;
            QStringList heads;
            for (const QString& line : text.mid(from, to - from).split('\n')) {
                // An empty line still gives one word, the empty string, so front() has something
                // to return.
                const QStringList words = line.simplified().split(' ');
                // "Drain depth (ft) 0.25 0.375" splits into three words of heading and then the
                // series values, so mid(3) keeps the values alone. A heading repeated on a further
                // page only sets the same list again.
                if (line.startsWith("Drain depth"))
                    heads = words.mid(3);
                else if (QRegularExpression("^\\d+\\.\\d\\d$").match(words.front()).hasMatch() &&
                         words.size() > 1)
                    rows[words.front()] = words.mid(1);
            }
            return std::pair{heads, rows};
        };
        // Each matrix is read from its own stretch of the text. The stretches must not overlap,
        // because both have the same depths in front of their rows and one would overwrite the
        // other.
        const auto [columns, spacings] = matrix(spacingsAt, tilesAt);
        const auto [tileColumns, tiles] = matrix(tilesAt, end);
        QCOMPARE(tileColumns, columns);
        // Checked against the count worked out by hand, since the loop below goes through the
        // printed grid and could not tell that both the grid and the report lack a depth.
        QCOMPARE(int(spacings.size()), depths);
        QCOMPARE(int(tiles.size()), depths);
        // The grid printed: a heading, then value, depth, spacing per line.
        int cells = 0;
        for (const QByteArray& line : result.out.split('\n')) {
            const QList<QByteArray> cell = line.split(',');
            // Leaves out whatever is no grid point: the heading, whose names have units in
            // brackets, and the empty piece after the last line feed.
            if (cell.size() != 3 || cell[0].contains('('))
                continue;
            const double value = cell[0].toDouble();
            // Brings the depth into the form of the report's row labels: 0.4048 m in the grid
            // becomes "0.40", the key of its row.
            const QString depth = QString::number(cell[1].toDouble(), 'f', 2);
            const QString spacing = QString::fromLatin1(cell[2]).trimmed();
            qsizetype column = -1;
            // Compared as numbers, not as text, because the two write them differently: the grid
            // has .25 where the report has 0.25. The tolerance is far below the distance between
            // two series values.
            for (qsizetype c = 0; c < columns.size(); ++c)
                if (std::fabs(columns[c].toDouble() - value) < 1e-6)
                    column = c;
            // Must come before the look-ups: value() with a wrong column and a depth not in the
            // map both give empty text, which would hide the real reason of a failure.
            QVERIFY2(column >= 0 && spacings.contains(depth), line.constData());
            QCOMPARE(spacings[depth].value(column), spacing);
            // Divides by the spacing as shown, not by the unrounded one: 87 ft gives 500.7 ft per
            // acre.
            const double length = area / spacing.toDouble();
            char printed[32];
            std::snprintf(printed, sizeof printed, "%.1f", length);
            // Adding a half before floor sends an exact half upwards: 10,000 / 12.8 = 781.25
            // becomes 7812.5 + 0.5 = 7813, thus 781.3. The printf above would give 781.2, so it
            // serves the feet only.
            QString tile = area == 10000.0 ? QString::number(std::floor(length * 10 + 0.5) / 10, 'f', 1)
                                           : QString::fromLatin1(printed);
            // Goes leftwards from the decimal point in steps of three. In "2904.0" the point is at
            // 4, so a comma goes in at 1 and gives "2,904.0"; in "500.7" the start is 0 and
            // nothing is inserted.
            for (qsizetype at = tile.indexOf('.') - 3; at > 0; at -= 3)
                tile.insert(at, ',');
            QCOMPARE(tiles[depth].value(column), tile);
            ++cells;
        }
        // Without this count the test would pass on an empty grid, as the loop would check
        // nothing. It also shows that every cell of the matrix has its line in the grid.
        QCOMPARE(cells, depths * int(columns.size()));
    }

    // Takes its rows from the data function of the same name, further up.
    void writesTheDocumentBesideTheUsualOutput() { checkTheReportOfTheRow(); }

    // One of My Soils: the report names it as the user's soil, with its values, and the
    // inputs that came from it. With the layer at the drains' level (de = 0) the coefficient
    // at 60 ft is 4·K·m² / L² = 4·2·9 / 3600 ft/day = 0.24 in/day.
    void aUserSoilIsReportedAsTheUsers()
    {
        QFile library(path("team.csv"));
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write("name,group,hydCon,drainPor,impDepth,note\r\nTile test,2B1,2,0.05,4,probe of May\r\n");
        // Closed before the program starts, as bytes still in QFile's buffer would be missing from
        // what it reads.
        library.close();
        const Run result = run({"steady", "--soils-file", path("team.csv"), "--soil", "Tile test",
                                "--spacing", "60", "--report", path("report.pdf")});
        QVERIFY2(result.status == 0, result.err.constData());
        // 4·2·9 / 3600 = 0.02 ft/day, times 12 is 0.24 in/day. Drain depth and water table are not
        // given, so the start values of 4 ft and 1 ft make m = 3 ft.
        QCOMPARE(result.out, QByteArray("0.24\n"));
        const QString text = pdfText(path("report.pdf"));
        // K and the layer are each looked for twice: once among the soil's own values, where the
        // line ends after the number, and once among the inputs, where the source "My Soils: Tile
        // test" follows.
        for (const char* pattern :
             {"One of the user's own soils \\(My Soils\\)", "Drainage group +2B1\n",
              "Hydraulic conductivity K +2\\.00 ft/day\n", "Drainable porosity f +0\\.050\n",
              "Depth to the impermeable layer +4\\.00 ft\n", "Note +probe of May",
              "Hydraulic conductivity K +2\\.00 ft/day +My Soils: Tile test",
              "Depth to the impermeable layer +4\\.00 ft +My Soils: Tile test",
              "Drainage coefficient, as shown +0\\.24 in/day"})
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(QString(pattern) + "\n" + text));
    }

    // --field, --designer and --note are printed in the report's header.
    void theNotesArePrinted_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("steady") << QStringList{"steady", "--dc", "0.375"};
        QTest::newRow("transient") << QStringList{"transient", "--time", "1"};
    }
    void theNotesArePrinted()
    {
        QFETCH(QStringList, args);
        // The values hold blanks and commas on purpose; each is one argument and must be printed
        // whole.
        const Run result =
            run(args + QStringList{"--field", "Home farm, north", "--designer", "Ann Lee", "--note",
                                   "Second try, wet spring", "--report", path("report.pdf")});
        QVERIFY2(result.status == 0, result.err.constData());
        const QString text = pdfText(path("report.pdf"));
        // The line feed at the end of each pattern makes sure that nothing follows the text and
        // that it is not continued elsewhere.
        for (const char* line : {"Field or site: +Home farm, north\n", "Designer: +Ann Lee\n",
                                 "Note: +Second try, wet spring\n"})
            QVERIFY2(text.contains(QRegularExpression(line)), qPrintable(line + QString("\n") + text));
    }

    void aDesignThatCannotBeComputedWritesNothing()
    {
        // A report from an earlier run stands in the way, so the test can tell an untouched file
        // from one emptied or removed before the design was refused.
        QFile old(path("kept.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Run result = run({"steady", "--dc", "0", "--report", path("kept.pdf")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains("\"Drainage Coefficient (in/day)\" is 0:"));
        QCOMPARE(readFile(path("kept.pdf")), QByteArray("old"));
        // No other name in the folder, so nothing was begun for the new report either.
        QCOMPARE(files(), QStringList{"kept.pdf"});
    }

    void aFileThatCannotBeWrittenIsNamed()
    {
        // An ordinary file used as if it were a folder. Opening a name below it fails for every
        // user, whereas a folder without write permission would not stop root.
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString target = path("plain.txt/report.pdf");
        const Run result = run({"transient", "--time", "1", "--report", target});
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(target.toUtf8()), result.err.constData());
        QCOMPARE(files(), QStringList{"plain.txt"});
    }

    void aDiskFillingPartWayKeepsTheOldReport()
    {
        const QString target = path("report.pdf");
        {
            // The inner block closes the file before the program runs, so the old text is on disk
            // by then.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("last week's report");
        }
        // 4000 bytes are less than the document needs, so writing starts and then fails.
        const Run result = run({"steady", "--dc", "0.375", "--report", target}, 4000);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(target.toUtf8()), result.err.constData());
        // The old bytes can only survive if the new document is written elsewhere first and takes
        // the name once it is complete.
        QCOMPARE(readFile(target), QByteArray("last week's report"));
        // The unfinished temporary file has to be removed after the failure, as files() would list
        // it even when hidden.
        QCOMPARE(files(), QStringList{"report.pdf"});
    }

    void aReportNeedsAFileName()
    {
        // The form with an equals sign passes an empty name, which is a wrong call with status 2
        // and not a file that cannot be written, which is 1.
        const Run result = run({"steady", "--dc", "0.375", "--report="});
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("--report needs a file name"));
        QVERIFY(result.out.isEmpty());
    }

    void helpNamesTheOption_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("steady") << "steady";
        QTest::newRow("transient") << "transient";
        QTest::newRow("sweep") << "sweep";
    }
    void helpNamesTheOption()
    {
        QFETCH(QString, command);
        const Run result = run({command, "--help"});
        QCOMPARE(result.status, 0);
        // Two places to keep in step: the usage line, with the option in brackets, and the list of
        // options, indented by two blanks.
        QVERIFY(result.out.contains("[--report FILE.pdf]"));
        QVERIFY(result.out.contains("  --report FILE"));
    }

    // Whatever platform the environment names, the report is drawn offscreen.
    void theEnvironmentsPlatformDoesNotMatter_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("xcb without a display") << QStringList{"QT_QPA_PLATFORM=xcb"};
        QTest::newRow("wayland without a compositor") << QStringList{"QT_QPA_PLATFORM=wayland"};
        QTest::newRow("a platform that does not exist") << QStringList{"QT_QPA_PLATFORM=nonesuch"};
        QTest::newRow("a desktop theme") << QStringList{"QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORMTHEME=gtk3"};
    }
    void theEnvironmentsPlatformDoesNotMatter()
    {
        QFETCH(QStringList, environment);
        // The environment is the third argument, so the size limit has to be given too; 0 means
        // none.
        const Run result = run({"steady", "--dc", "0.375", "--report", path("report.pdf")}, 0, environment);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray(" 87\n"));
        // An empty error stream is part of the check: trouble with loading a platform or a theme
        // would be reported there even if the report came out right.
        QVERIFY2(result.err.isEmpty(), result.err.constData());
        QVERIFY(readFile(path("report.pdf")).startsWith("%PDF-"));
        QVERIFY(pdfText(path("report.pdf")).contains("Required spacing"));
    }

    void bothOutputsOfASweepAreWrittenTogether()
    {
        const Run both = run({"sweep", "steady", "--report", path("sweep.pdf"), "-o", path("sweep.csv")});
        QCOMPARE(both.status, 0);
        // With -o the grid goes to the file, and nothing of it may appear on the standard output
        // as well.
        QVERIFY(both.out.isEmpty());
        QVERIFY(readFile(path("sweep.pdf")).startsWith("%PDF-"));
        QVERIFY(readFile(path("sweep.csv")).contains("D. Coeff.(in),Depth(ft),Spacing(ft)"));
        // entryList sorts by name, so the order is fixed. The additional brackets keep the comma
        // of the list from dividing the macro's arguments.
        QCOMPARE(files(), (QStringList{"sweep.csv", "sweep.pdf"}));
    }

    void aSweepWritesBothOutputsOrNeither_data()
    {
        // `report` and `results` are names within the folder, apart from "device", which stands
        // for a path known only at run time. `limit` is the file size limit with 0 for none, and
        // `failing` is the name the message must give.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("results");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("failing");
        QTest::newRow("the results file's folder missing") << "sweep.pdf"
                                                           << "missing/sweep.csv" << 0 << "missing/sweep.csv";
        QTest::newRow("the report's folder missing") << "missing/sweep.pdf"
                                                     << "sweep.csv" << 0 << "missing/sweep.pdf";
        // The results file (1.7 kB) fits, the report does not: its temporary is written first.
        QTest::newRow("the report too large for the disk") << "sweep.pdf"
                                                           << "sweep.csv" << 4000 << "sweep.pdf";
        QTest::newRow("the report on a full device") << "device"
                                                     << "sweep.csv" << 0 << "device";
    }
    void aSweepWritesBothOutputsOrNeither()
    {
        QFETCH(QString, report);
        QFETCH(QString, results);
        QFETCH(int, limit);
        QFETCH(QString, failing);
        // Both files exist beforehand in every row, so the one that could have been written must
        // be unchanged just as the one that could not.
        for (const char* name : {"sweep.pdf", "sweep.csv"}) {
            QFile old(path(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("last week");
        }
        QString device;
        if (report == "device") {
            // The device gets a folder of its own, which files() does not list, so the expected
            // list at the end is the same for all rows.
            QVERIFY(QDir(folder->path()).mkdir("devices"));
            device = QString::fromStdString(testsupport::fullDevice(path("devices").toStdString()));
            // No device could be had here, so the row is skipped and not failed.
            if (device.isEmpty())
                QSKIP("no device that a broken save could not harm");
        }
        const auto inFolder = [&](const QString& name) { return name == "device" ? device : path(name); };
        const Run result =
            run({"sweep", "steady", "--report", inFolder(report), "-o", inFolder(results)}, rlim_t(limit));
        QCOMPARE(result.status, 1);
        // The message must begin with the name of the output that failed. Naming the other one
        // would pass a looser check, as both are given in the call.
        QVERIFY2(result.err.startsWith("quarnel-cli: cannot write \"" + inFolder(failing).toUtf8() + "\": "),
                 result.err.constData());
        // Either output failing has to leave both old files as they were. The results may not be
        // replaced before it is certain that the report can be, and the other way round.
        QCOMPARE(readFile(path("sweep.pdf")), QByteArray("last week"));
        QCOMPARE(readFile(path("sweep.csv")), QByteArray("last week"));
        QCOMPARE(files(), (QStringList{"sweep.csv", "sweep.pdf"}));
    }

    void oneFileForBothOutputsIsAWrongCall_data()
    {
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("report");
        QTest::newRow("the same name") << "out"
                                       << "out";
        QTest::newRow("./out and out") << "./out"
                                       << "out";
        QTest::newRow("through a folder and back") << "sub/../out"
                                                   << "out";
        QTest::newRow("a link and its file") << "link"
                                             << "out";
        QTest::newRow("a link to a file not yet made") << "dangling"
                                                       << "new.pdf";
    }
    void oneFileForBothOutputsIsAWrongCall()
    {
        QFETCH(QString, results);
        QFETCH(QString, report);
        // The system resolves "sub/../out" through the folder, so it has to exist for the name to
        // lead to the file.
        QVERIFY(QDir(folder->path()).mkdir("sub"));
        QFile old(path("out"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The link targets are relative and are resolved from the folder of the link. "dangling"
        // points to new.pdf, which does not exist, so the two names cannot be matched by comparing
        // existing files.
        QVERIFY(QFile::link("out", path("link")));
        QVERIFY(QFile::link("new.pdf", path("dangling")));
        // Started directly and not through run(), because these names are relative and need the
        // folder as working folder.
        QProcess process;
        process.setWorkingDirectory(folder->path());
        process.start(QStringLiteral(QUARNEL_CLI), {"sweep", "steady", "-o", results, "--report", report});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err.contains("-o and --report name the same file"), err.constData());
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QCOMPARE(readFile(path("out")), QByteArray("old"));
        // QDir::System is needed to list the dangling link. The list also shows that new.pdf was
        // not created and that both links are still there.
        QCOMPARE(QDir(folder->path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"dangling", "link", "out", "sub"}));
    }

    void aReportNameKeepsItsBytes()
    {
        // The byte 0xff occurs in no valid UTF-8, so a name passed through QString and back would
        // come out changed. Hence runBytes(), and a relative name in its working folder.
        const QByteArray name("r\xff.pdf");
        const Run result = runBytes({"steady", "--dc", "0.375", "--report", name}, folder->path());
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray(" 87\n"));
        // Joined as bytes for the same reason; only the folder's name goes through encodeName.
        const QByteArray file = QFile::encodeName(folder->path()) + "/" + name;
        QByteArray start(5, '\0');
        // The POSIX call takes the bytes as they are, where QFile would ask for a QString. If the
        // program had altered the name, this open fails.
        const int fd = open(file.constData(), O_RDONLY);
        QVERIFY2(fd >= 0, "no file of that very name");
        QCOMPARE(read(fd, start.data(), 5), ssize_t(5));
        close(fd);
        QCOMPARE(start, QByteArray("%PDF-"));
        unlink(file.constData()); // QTemporaryDir cannot name it to remove it
        QCOMPARE(files(), QStringList());
    }

    void aReportToADeviceIsWrittenInPlace()
    {
        // A link to /proc/self/fd/1, as /dev/stdout is, names the pipe the test reads: the
        // document arrives there, before the result.
        const QString output =
            QString::fromStdString(testsupport::standardOutputLink(folder->path().toStdString()));
        QVERIFY(!output.isEmpty());
        const Run toOutput = run({"steady", "--dc", "0.375", "--report", output});
        QCOMPARE(toOutput.status, 0);
        QVERIFY(toOutput.out.startsWith("%PDF-"));
        // Document and result share one pipe, so the end shows their order: the PDF is complete
        // with its %%EOF before the spacing follows.
        QVERIFY(toOutput.out.endsWith("%%EOF\n 87\n"));
        // The link must still be a link. Saving through a temporary file and a rename would have
        // put a regular file in its place.
        QCOMPARE(QFileInfo(output).symLinkTarget(), QString("/proc/self/fd/1"));

        const std::string device = testsupport::fullDevice(folder->path().toStdString());
        if (device.empty())
            QSKIP("no device that a broken save could not harm");
        const Run toFull = run({"steady", "--dc", "0.375", "--report", QString::fromStdString(device)});
        QCOMPARE(toFull.status, 1);
        // The whole message is compared, including the system's text for ENOSPC, so the real cause
        // reaches the user and nothing else is printed.
        QCOMPARE(toFull.err, "quarnel-cli: cannot write \"" + QByteArray::fromStdString(device) +
                                 "\": " + QByteArray(std::strerror(ENOSPC)) + "\n");
        // The report comes before the result, so when it fails the spacing is not printed either.
        QVERIFY(toFull.out.isEmpty());
        struct stat status {};
        // lstat looks at the name itself and follows no link, so a replaced entry cannot pass for
        // the device it replaced.
        QCOMPARE(lstat(device.c_str(), &status), 0);
        QVERIFY(S_ISCHR(status.st_mode));
    }
};

// Makes a QCoreApplication without the GUI, so the test itself needs no display, just like the
// calls it makes.
QTEST_GUILESS_MAIN(TestCliReport)
#include "test_cli_report.moc"
