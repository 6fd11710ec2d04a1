// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quarnel-cli's report part: the command line links no Qt; a tree copied elsewhere with its
// report part writes reports, and designs without it; a part that is missing, not a
// module or another module refuses --report with a message naming it, writes nothing and
// exits 1; so does a program that cannot find its own folder (no /proc), which never takes
// a part from beside the current folder.
#include "support/without_proc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a finished process left behind. A status of -1 stands for a process that did not exit
// normally, so a crash matches neither the 0 nor the 1 that the tests expect.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Changes a copy of the system environment, so the test program keeps its own. The child gets
// neither a display nor a Qt platform choice from the machine the tests run on.
QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Waits at most 60 seconds. A program that cannot be started ends in the same qFatal as one that
// hangs, and that stops the whole test program.
Run run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setProcessEnvironment(environmentWithoutDisplay());
    process.start(program, args);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(program));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

enum class Part { Built, Missing, NotAModule, AnotherModule };

} // namespace

// The data table carries Part as a column through Qt's metatype system. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Part)

class TestCliReportPart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tree;
    QString cli() const { return tree->filePath("bin/quarnel-cli"); }
    // cleanPath folds any `..`, so bin/../lib/x becomes lib/x. The refusal test looks for exactly
    // this spelling of the path in the program's message.
    QString part() const { return QDir::cleanPath(tree->filePath("bin/" QUARNEL_REPORT_MODULE_FROM_BIN)); }

    // The command line copied into a tree of its own, with `kind` where its part belongs.
    void makeTree(Part kind)
    {
        QVERIFY(QDir().mkpath(tree->filePath("bin")));
        QVERIFY(QFile::copy(QUARNEL_CLI, cli()));
        // The part's folder is made for every kind, so with Part::Missing only the file itself is
        // absent.
        QVERIFY(QDir().mkpath(QFileInfo(part()).path()));
        if (kind == Part::Built)
            QVERIFY(QFile::copy(QUARNEL_REPORT_PART, part()));
        if (kind == Part::AnotherModule)
            QVERIFY(QFile::copy(NOT_A_REPORT_MODULE, part()));
        if (kind == Part::NotAModule) {
            QFile garbage(part());
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // The literal is split after \x7f because a hex escape takes in every hex digit that
            // follows, and the E of ELF is one.
            garbage.write("\x7f"
                          "ELF but nothing more");
        }
    }

  private slots:
    // Runs before each test and each data row. The new folder matters because QFile::copy does not
    // overwrite, and because report.pdf must not exist beforehand.
    void init() { tree = std::make_unique<QTemporaryDir>(); }
    void cleanup() { tree.reset(); }

    void theCommandLineLinksNoQt()
    {
        const QString ldd = QStandardPaths::findExecutable("ldd");
        if (ldd.isEmpty())
            QSKIP("ldd is not installed");
        const Run linked = run(ldd, {QStringLiteral(QUARNEL_CLI)});
        QCOMPARE(linked.status, 0);
        // Shows that ldd really listed libraries; without this, an empty listing would pass the
        // libQt check below.
        QVERIFY2(linked.out.contains("libc.so"), linked.out.constData());
        QVERIFY2(!linked.out.contains("libQt"), linked.out.constData());
    }

    void aMovedTreeWritesReportsThroughItsPart()
    {
        makeTree(Part::Built);
        const QString pdf = tree->filePath("report.pdf");
        const Run result = run(cli(), {"transient", "--time", "1", "--report", pdf});
        QVERIFY2(result.status == 0, result.err.constData());
        // The copy with --report must print the same bytes as the program in its own place without
        // it, so the report adds nothing to standard output.
        QCOMPARE(result.out, run(QUARNEL_CLI, {"transient", "--time", "1"}).out);
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("%PDF-"));
    }

    void withoutAWorkingPartReportsAreRefused_data()
    {
        QTest::addColumn<Part>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("no part") << Part::Missing << "cannot be loaded";
        QTest::newRow("a file that is not a module") << Part::NotAModule << "cannot be loaded";
        // This module does load, so the refusal comes from a later step than in the two rows above
        // and has other words.
        QTest::newRow("a module without the entry point") << Part::AnotherModule << "not the report part";
    }
    void withoutAWorkingPartReportsAreRefused()
    {
        QFETCH(Part, kind);
        QFETCH(QString, says);
        makeTree(kind);
        // Designs need no part at all.
        const Run design = run(cli(), {"steady", "--dc", "0.375"});
        QCOMPARE(design.status, 0);
        QCOMPARE(design.out, run(QUARNEL_CLI, {"steady", "--dc", "0.375"}).out);
        QVERIFY(!design.out.isEmpty());
        const QString pdf = tree->filePath("report.pdf");
        for (const QStringList& args : {QStringList{"steady", "--dc", "0.375", "--report", pdf},
                                        QStringList{"sweep", "steady", "--report", pdf}}) {
            const Run result = run(cli(), args);
            QCOMPARE(result.status, 1);
            // The design itself could be computed, as shown above, yet nothing of it is printed
            // once its report is refused.
            QVERIFY(result.out.isEmpty());
            const QString message = QString::fromUtf8(result.err).trimmed();
            QVERIFY2(!message.contains('\n'), qPrintable(message));
            QVERIFY2(message.startsWith("quarnel-cli: "), qPrintable(message));
            QVERIFY2(message.contains(part()) && message.contains(says), qPrintable(message));
            QVERIFY(!QFileInfo::exists(pdf));
        }
    }

    // The current folder is a bin/ whose ../lib holds a module where the part would be.
    void withoutItsOwnFolderNoPartIsLoaded()
    {
        QVERIFY(QDir().mkpath(tree->filePath("bin")));
        QVERIFY(QDir().mkpath(QFileInfo(part()).path()));
        // The program is run from its own place with the tree's bin/ as current folder, so this
        // module is found only if the part's path is taken relative to the current folder.
        QVERIFY(QFile::copy(BAIT_MODULE, part()));
        const QString pdf = tree->filePath("report.pdf");
        const testsupport::WithoutProcRun design = testsupport::runWithoutProc(
            QUARNEL_CLI, {"steady", "--dc", "0.375"}, tree->filePath("bin"), environmentWithoutDisplay());
        if (!design.whyNot.isEmpty())
            QSKIP(qPrintable(design.whyNot));
        // Designs need no part and no folder.
        QVERIFY2(design.status == 0, design.err.constData());
        QCOMPARE(design.out, run(QUARNEL_CLI, {"steady", "--dc", "0.375"}).out);
        const testsupport::WithoutProcRun report =
            testsupport::runWithoutProc(QUARNEL_CLI, {"steady", "--dc", "0.375", "--report", pdf},
                                        tree->filePath("bin"), environmentWithoutDisplay());
        QCOMPARE(report.status, 1);
        QVERIFY(report.out.isEmpty());
        const QString message = QString::fromUtf8(report.err).trimmed();
        // The whole message is compared: it must give the missing folder as the reason, not a part
        // that failed to load.
        QCOMPARE(message,
                 QString("quarnel-cli: reports need the report part, which cannot be found: the program's "
                         "own folder cannot be found (/proc/self/exe cannot be read; is /proc mounted?)"));
        QVERIFY(!QFileInfo::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(TestCliReportPart)
#include "test_cli_report_part.moc"
