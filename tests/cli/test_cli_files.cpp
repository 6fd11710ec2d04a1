// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The files quarnel-cli reads and writes: an input that is not a regular file (a FIFO) is
// refused at once instead of waited on, an input too large is refused as no wrong call, an
// output that would replace an input is a wrong call, and a reader that goes away from a pipe
// the command writes (its standard output or a FIFO it names) ends it with a message and
// status 1, every file of the call as it was and no temporary left.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/vanishing_reader.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool crashed = false;
    bool finished = false;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isFifo(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Every name in a folder, hidden ones too.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

const QByteArray Library = "name,group,hydCon,drainPor,impDepth,note\r\nNorth field,,1.5,0.06,6.5,\r\n";
const QByteArray DesignText = R"({"format": "quarnel-design", "version": 1, "modes": {"steady": "dc"}})";
const QByteArray Table = "command,dc\nsteady,0.375\n";

const QString NotRegular = QStringLiteral("not a regular file");

// How the command is started beyond its arguments.
struct Start {
    QByteArray input;        // written to standard input, which is then closed
    QString inputFile;       // standard input from this file instead
    QString outputFile;      // standard output into this file (a FIFO)
    bool ownLibrary = false; // the user's data folder holds the FIFO "fifo" as my_soils.csv
};

} // namespace

class TestCliFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString& name) const { return folder->filePath(name); }

    // In the test's folder, with a data folder of its own; a command that does not end within
    // the time is killed and the run says so, so that a test fails instead of hanging. The
    // command gets SIGPIPE at its default, as from a shell, whatever this process does with it.
    // `whileRunning` is called with the process's id once it has started.
    Run run(const QStringList& args, const Start& start = {},
            const std::function<void(qint64)>& whileRunning = {}) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", path("home"));
        environment.insert("XDG_DATA_HOME", path(start.ownLibrary ? "data" : "no-data"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder->path());
        process.setChildProcessModifier([] { std::signal(SIGPIPE, SIG_DFL); });
        if (!start.inputFile.isEmpty())
            process.setStandardInputFile(start.inputFile);
        if (!start.outputFile.isEmpty())
            process.setStandardOutputFile(start.outputFile);
        process.start(QStringLiteral(QUARNEL_CLI), args);
        Run result;
        if (!process.waitForStarted(10000))
            return result;
        if (start.inputFile.isEmpty()) {
            // Written now: the wait below runs no event loop that would write it later.
            process.write(start.input);
            if (!start.input.isEmpty())
                process.waitForBytesWritten(10000);
            process.closeWriteChannel();
        }
        if (whileRunning)
            whileRunning(process.processId());
        result.finished = process.waitForFinished(20000);
        if (!result.finished) {
            process.kill();
            process.waitForFinished(5000);
            return result;
        }
        result.status = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        return result;
    }

  private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(writeFile(path("lib.csv"), Library));
        QVERIFY(writeFile(path("design.quarnel"), DesignText));
        QVERIFY(writeFile(path("farm.csv"), Table));
        QCOMPARE(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        QCOMPARE(symlink("fifo", QFile::encodeName(path("link")).constData()), 0);
    }
    void cleanup() { folder.reset(); }

    void aFifoInputIsRefusedAtOnce_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ownLibrary");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        const QString design = "quarnel-cli: Cannot open the design \"%1\": " + NotRegular + ".\n";
        const QString library = "quarnel-cli: cannot read \"%1\": " + NotRegular + "\n";
        QTest::newRow("steady --design")
            << QStringList{"steady", "--design", "fifo"} << false << 1 << design.arg("fifo");
        QTest::newRow("transient --design through a link")
            << QStringList{"transient", "--design", "link", "--time", "1"} << false << 1
            << design.arg("link");
        QTest::newRow("steady --soils-file")
            << QStringList{"steady", "--soils-file", "fifo", "--soil", "North field", "--dc", "0.375"}
            << false << 1 << library.arg("fifo");
        QTest::newRow("sweep --soils-file")
            << QStringList{"sweep", "steady", "--soils-file", "fifo", "--soil", "North field"} << false << 1
            << library.arg("fifo");
        QTest::newRow("soils --mine --soils-file")
            << QStringList{"soils", "--mine", "--soils-file", "fifo"} << false << 1 << library.arg("fifo");
        QTest::newRow("the user's own my_soils.csv")
            << QStringList{"steady", "--soil", "North field", "--dc", "0.375"} << true << 1
            << library.arg("@own");
        // A batch file that cannot be read is a wrong call, a missing one as well.
        QTest::newRow("batch FILE") << QStringList{"batch", "fifo"} << false << 2
                                    << "quarnel-cli: cannot read \"fifo\": " + NotRegular +
                                           "; see quarnel-cli --help\n";
    }
    void aFifoInputIsRefusedAtOnce()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ownLibrary);
        QFETCH(int, status);
        QFETCH(QString, err);
        err.replace("@own", path("data/Quarnel/my_soils.csv"));
        Start start;
        start.ownLibrary = ownLibrary;
        if (ownLibrary) {
            QVERIFY(QDir().mkpath(path("data/Quarnel")));
            QCOMPARE(mkfifo(QFile::encodeName(path("data/Quarnel/my_soils.csv")).constData(), 0600), 0);
        }
        const Run result = run(args, start);
        QVERIFY2(result.finished, "quarnel-cli waited on the FIFO");
        QCOMPARE(result.status, status);
        QCOMPARE(QString::fromUtf8(result.err), err);
        QVERIFY(result.out.isEmpty());
        // The command line leaves the user's library where it is, whatever it is.
        if (ownLibrary)
            QVERIFY(isFifo(path("data/Quarnel/my_soils.csv")));
    }

    // The batch takes up to 256 MiB (268,435,456 bytes): one byte more, in a file or on standard
    // input, is a file too large, not a wrong call.
    void anInputTooLargeIsNoWrongCall()
    {
        QFile large(path("large.csv"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(268435457)); // sparse: no disk space taken
        large.close();
        const Run fromFile = run({"batch", "large.csv"});
        QCOMPARE(fromFile.status, 1);
        QCOMPARE(fromFile.err,
                 QByteArray("quarnel-cli: cannot read \"large.csv\": larger than 268435456 bytes\n"));
        Start fromInput;
        fromInput.inputFile = path("large.csv");
        const Run fromStandardInput = run({"batch", "-"}, fromInput);
        QCOMPARE(fromStandardInput.status, 1);
        QCOMPARE(fromStandardInput.err,
                 QByteArray("quarnel-cli: cannot read standard input: larger than 268435456 bytes\n"));
        QVERIFY(fromStandardInput.out.isEmpty());
    }

    void anOutputOverAnInputIsAWrongCall_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        const QStringList northField{"--soil", "North field"};
        QTest::newRow("--save-design over --soils-file")
            << QStringList{"steady", "--soils-file", "lib.csv",       "--soil", "North field",
                           "--dc",   "0.375",        "--save-design", "lib.csv"}
            << "--save-design and --soils-file name the same file (\"lib.csv\" and \"lib.csv\")";
        QTest::newRow("--save-design over --soils-file through a link and a dot")
            << QStringList{"transient", "--soils-file",  "library",  "--soil", "North field", "--time",
                           "1",         "--save-design", "./lib.csv"}
            << "--save-design and --soils-file name the same file (\"./lib.csv\" and \"library\")";
        QTest::newRow("--report over --design")
            << QStringList{"transient", "--design", "design.quarnel", "--time",
                           "1",         "--report", "design.quarnel"}
            << "--report and --design name the same file (\"design.quarnel\" and \"design.quarnel\")";
        QTest::newRow("sweep -o over --soils-file")
            << QStringList{"sweep",  "steady",      "--soils-file", "lib.csv",
                           "--soil", "North field", "-o",           "lib.csv"}
            << "-o and --soils-file name the same file (\"lib.csv\" and \"lib.csv\")";
        QTest::newRow("sweep --report over --soils-file")
            << QStringList{"sweep", "transient", "--soils-file", "lib.csv", "--report", "lib.csv"}
            << "--report and --soils-file name the same file (\"lib.csv\" and \"lib.csv\")";
        QTest::newRow("batch -o over its FILE")
            << QStringList{"batch", "farm.csv", "-o", "farm.csv"}
            << "-o and FILE name the same file (\"farm.csv\" and \"farm.csv\")";
    }
    void anOutputOverAnInputIsAWrongCall()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QCOMPARE(symlink("lib.csv", QFile::encodeName(path("library")).constData()), 0);
        const QStringList before = namesIn(folder->path());
        const Run result = run(args);
        QCOMPARE(result.status, 2);
        QCOMPARE(QString::fromUtf8(result.err), "quarnel-cli: " + said + "; see quarnel-cli --help\n");
        QVERIFY(result.out.isEmpty());
        QCOMPARE(readFile(path("lib.csv")), Library);
        QCOMPARE(readFile(path("design.quarnel")), DesignText);
        QCOMPARE(readFile(path("farm.csv")), Table);
        QCOMPARE(namesIn(folder->path()), before);
    }

    // A design saved over the one it was opened from is that design updated, as the window's
    // Save updates it: read whole first, then replaced.
    void aDesignSavedOverItselfIsUpdated()
    {
        const Run result =
            run({"steady", "--design", "design.quarnel", "--dc", "0.5", "--save-design", "design.quarnel"});
        QVERIFY2(result.status == 0, result.err.constData());
        const QByteArray saved = readFile(path("design.quarnel"));
        QVERIFY2(saved.contains("\"txtDCoeff\": \"0.5\""), saved.constData());
        QVERIFY(saved != DesignText);
    }

    // The reader of a pipe the command writes leaves before it has taken everything: a message
    // and status 1, never the signal's silent end, and the regular files of the call as they
    // were, with no temporary file left beside them.
    void aReaderThatGoesAwayEndsTheCallCleanly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("toStandardOutput");
        QTest::addColumn<QByteArray>("err");
        const QByteArray pipeGone =
            "quarnel-cli: cannot write \"fifo\": " + QByteArray(std::strerror(EPIPE)) + "\n";
        const QByteArray outputGone =
            "quarnel-cli: standard output cannot be written: " + QByteArray(std::strerror(EPIPE)) + "\n";
        QTest::newRow("batch -o FIFO beside nothing")
            << QStringList{"batch", "-o", "fifo"} << false << pipeGone;
        QTest::newRow("standard output beside --save-design")
            << QStringList{"steady", "--dc", "0.375", "--save-design", "old.quarnel"} << true << outputGone;
        QTest::newRow("standard output of batch") << QStringList{"batch"} << true << outputGone;
        QTest::newRow("standard output of --help") << QStringList{"--help"} << true << outputGone;
#ifdef QUARNEL_CLI_WRITES_REPORTS
        QTest::newRow("--report FIFO beside -o")
            << QStringList{"sweep", "steady", "-o", "old.csv", "--report", "fifo"} << false << pipeGone;
        QTest::newRow("standard output beside --report")
            << QStringList{"sweep", "steady", "--report", "old.pdf"} << true << outputGone;
#endif
    }
    void aReaderThatGoesAwayEndsTheCallCleanly()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, toStandardOutput);
        QFETCH(QByteArray, err);
        for (const char* name : {"old.csv", "old.pdf", "old.quarnel"})
            QVERIFY(writeFile(path(name), "last week's " + QByteArray(name)));
        const QStringList before = namesIn(folder->path());
        testsupport::VanishingReader reader(path("fifo").toStdString());
        QVERIFY(reader.ready());
        Start start;
        start.input = Table;
        if (toStandardOutput)
            start.outputFile = path("fifo");
        bool opened = false;
        const Run result =
            run(args, start, [&](qint64 pid) { opened = reader.leaveOnceOpenedBy(pid_t(pid)); });
        QVERIFY2(opened, "quarnel-cli never opened the FIFO");
        QVERIFY2(result.finished, "quarnel-cli went on writing to a FIFO without a reader");
        QVERIFY2(!result.crashed, "quarnel-cli ended by a signal");
        QCOMPARE(result.status, 1);
        QCOMPARE(result.err, err);
        for (const char* name : {"old.csv", "old.pdf", "old.quarnel"})
            QCOMPARE(readFile(path(name)), "last week's " + QByteArray(name));
        QCOMPARE(namesIn(folder->path()), before);
    }
};

QTEST_GUILESS_MAIN(TestCliFiles)
#include "test_cli_files.moc"
