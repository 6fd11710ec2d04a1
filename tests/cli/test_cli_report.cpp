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

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// As a script runs it on a machine without a desktop: no display, no Qt platform, no
// session folders.
// fileSizeLimit > 0: no file may grow beyond it, so a write fails part-way as on a full disk.
Run run(const QStringList& args, rlim_t fileSizeLimit = 0)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (fileSizeLimit > 0)
        process.setChildProcessModifier([fileSizeLimit] { testsupport::limitFileSize(fileSizeLimit); });
    process.start(QStringLiteral(QUARNEL_CLI), args);
    if (!process.waitForFinished(60000))
        qFatal("quarnel-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

class TestCliReport : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString& name) const { return folder->filePath(name); }
    QStringList files() const { return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden); }

  private slots:
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    void writesTheDocumentBesideTheUsualOutput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("steady spacing")
            << QStringList{"steady", "--dc", "0.375"}
            << QStringList{"Required spacing, as shown +87 ft", "Drain per acre +502\\.1 ft",
                           "Depth to the impermeable layer +6 ft +values typed by the user",
                           "Water table between two drains"};
        QTest::newRow("steady coefficient")
            << QStringList{"steady", "--spacing", "80"}
            << QStringList{"Drainage coefficient, as shown +0\\.439 in/day", "Drain per acre +544\\.5 ft"};
        QTest::newRow("transient spacing, parabolic")
            << QStringList{"transient", "--time", "1", "--parabolic"}
            << QStringList{"Required spacing, as shown +55 ft", "parabolic water table",
                           "ln\\(1\\.16·m0 / m\\)"};
        QTest::newRow("transient time")
            << QStringList{"transient", "--spacing", "80"}
            << QStringList{"Time, as shown +0\\.872 days", "Drain per acre +544\\.5 ft",
                           "Falling water table midway between the drains"};
        QTest::newRow("a catalogue soil with its conductivity overridden")
            << QStringList{"steady", "--soil", "Drummer", "--k", "3", "--dc", "0.375"}
            << QStringList{"Drummer \\( 152 \\)",
                           "Hydraulic conductivity K +3 ft/day +values typed by the user",
                           "Depth to the impermeable layer +4\\.986876 ft +catalogue: Drummer"};
        QTest::newRow("steady sweep") << QStringList{"sweep", "steady"}
                                      << QStringList{"\\.375 +4 +87 +502\\.1", "Spacing against drain depth"};
        QTest::newRow("transient sweep")
            << QStringList{"sweep", "transient"}
            << QStringList{"Time\\(day\\) +Depth\\(ft\\) +Spacing\\(ft\\) +Tile\\(ft/acre\\)",
                           "Drawdown times in steps of +0\\.25 days"};
    }
    void writesTheDocumentBesideTheUsualOutput()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, found);
        const Run plain = run(args);
        QCOMPARE(plain.status, 0);
        const Run reported = run(args + QStringList{"--report", path("report.pdf")});
        QCOMPARE(reported.status, 0);
        QCOMPARE(reported.out, plain.out);
        QVERIFY2(reported.err.isEmpty(), reported.err.constData());
        QVERIFY(readFile(path("report.pdf")).startsWith("%PDF-"));
        QCOMPARE(files(), QStringList{"report.pdf"});
        const QString text = pdfText(path("report.pdf"));
        QVERIFY(text.contains("Subsurface Drainage Design Report"));
        QVERIFY(text.contains(QRegularExpression("Quarnel \\S+ · \\w+ \\d+, \\d{4}")));
        for (const QString& pattern : found)
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(pattern + "\n" + text));
    }

    void aDesignThatCannotBeComputedWritesNothing()
    {
        QFile old(path("kept.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Run result = run({"steady", "--dc", "0", "--report", path("kept.pdf")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains("\"Drainage Coefficient (in/day)\" is 0:"));
        QCOMPARE(readFile(path("kept.pdf")), QByteArray("old"));
        QCOMPARE(files(), QStringList{"kept.pdf"});
    }

    void aFileThatCannotBeWrittenIsNamed()
    {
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
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("last week's report");
        }
        const Run result = run({"steady", "--dc", "0.375", "--report", target}, 4000);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(target.toUtf8()), result.err.constData());
        QCOMPARE(readFile(target), QByteArray("last week's report"));
        QCOMPARE(files(), QStringList{"report.pdf"});
    }

    void aReportNeedsAFileName()
    {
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
        QVERIFY(result.out.contains("[--report FILE.pdf]"));
        QVERIFY(result.out.contains("  --report FILE"));
    }
};

QTEST_GUILESS_MAIN(TestCliReport)
#include "test_cli_report.moc"
