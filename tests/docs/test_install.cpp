// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An installed tree: `cmake --install` into a temporary prefix, moved elsewhere before it
// runs, holds the programs, the command line's report part, the document set and the
// desktop files; the installed command line finds the installed documents through the
// panes' lookup and writes a report through its part; the installed program starts and
// keeps running; the desktop entry and the metainfo validate; the design files' type is one
// shared-mime-info reads, and the desktop entry opens it.
#include "ui/document_pane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a finished child process left behind. The defaults describe a run that never ended
// properly, so a caller that accepts only status 0 rejects it without a separate check.
struct Run {
    // The exit code, or -1 when the process did not start, was killed after the timeout, or
    // crashed.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and blocks meanwhile, at most timeoutMs milliseconds, by default two
// minutes. It passes on the test's own environment; the tests that must change the environment set
// up their own QProcess instead.
Run run(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        // The second wait collects the killed child, so that the QProcess is not destroyed while
        // its process still runs. The text goes into err because callers print err when the status
        // is not 0.
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not finish: " + program.toUtf8()};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 here and
    // cannot pass for a success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// The base name shared by the desktop entry, the icon, the metainfo and the MIME package; the
// tests form those paths from it.
const QString AppId = QStringLiteral("org.quarnel.quarnel");

} // namespace

// The slots share one installed tree: initTestCase() makes it before any other slot or data
// function runs, and the others take their paths from installed(). The tree lives inside the
// temporary folder and disappears with it.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    QString prefix; // where the tree was moved to after installing

    // The absolute path of a file of the moved tree. It is valid only once initTestCase() has set
    // prefix; the data functions may call it because Qt Test runs them after that.
    QString installed(const QString& relative) const { return prefix + '/' + relative; }

  private slots:
    // Installs the build tree and moves the result. When a check fails here, Qt Test runs none of
    // the other tests, so they need not ask whether the tree exists.
    void initTestCase()
    {
        QVERIFY(work.isValid());
        const QString first = work.filePath("installed");
        // This installs what the build folder already holds, so the build must be complete before
        // the test starts.
        const Run install = run(QStringLiteral(QUARNEL_CMAKE),
                                {"--install", QStringLiteral(QUARNEL_BUILD_DIR), "--prefix", first});
        QVERIFY2(install.status == 0, install.err.constData());
        // A moved tree must still find its documents: they are found from the executable.
        prefix = work.filePath("moved elsewhere");
        // Both names are in the same temporary folder, so a plain rename is enough. The new name
        // contains a blank, so every later path also shows that blanks are handled.
        QVERIFY(QDir().rename(first, prefix));
    }

    void theTreeHoldsWhatADesktopProgramInstalls_data()
    {
        // The path is relative to the prefix. The second column is the expected state of the
        // execute permission, not just a hint.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << "bin/quarnel" << true;
        QTest::newRow("command line") << "bin/quarnel-cli" << true;
        // Loaded, never run.
        QTest::newRow("report part") << QUARNEL_REPORT_PART << false;
        QTest::newRow("web part") << QUARNEL_WEB_PART << false;
        // A sample of the document set: the start and help pages, the stylesheet, two pages from
        // temp and one from a folder with a blank in its name.
        for (const char* doc :
             {"general.htm", "soilreg.jpg", "steady.htm", "transient.htm", "soils.htm", "quarnel.css",
              "temp/2A1.htm", "temp/3b1shale.htm", "soil series/DRUMMER.html"})
            QTest::newRow(doc) << QStringLiteral("share/quarnel/docs/") + doc << false;
        QTest::newRow("desktop entry") << "share/applications/" + AppId + ".desktop" << false;
        QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/" + AppId + ".svg" << false;
        QTest::newRow("metainfo") << "share/metainfo/" + AppId + ".metainfo.xml" << false;
        QTest::newRow("the program's manual") << "share/man/man1/quarnel.1.gz" << false;
        QTest::newRow("the command line's manual") << "share/man/man1/quarnel-cli.1.gz" << false;
        QTest::newRow("the completion") << "share/bash-completion/completions/quarnel-cli" << false;
        QTest::newRow("copyright") << "share/doc/quarnel/copyright" << false;
        QTest::newRow("changelog") << "share/doc/quarnel/changelog.gz" << false;
        QTest::newRow("design file type") << "share/mime/packages/" + AppId + ".xml" << false;
    }

    void theTreeHoldsWhatADesktopProgramInstalls()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(installed(file));
        QVERIFY2(info.isFile(), qPrintable(file));
        // Compared both ways: a program without the execute permission fails, and so does a part
        // or a document that has it.
        QCOMPARE(info.isExecutable(), executable);
    }

    // No program or part carries a library search path: the build tree's would otherwise
    // hold empty entries, which the loader reads as the current folder.
    void noFileSearchesItsOwnLibraryPath_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString& file : {QStringLiteral("bin/quarnel"), QStringLiteral("bin/quarnel-cli"),
                                    QStringLiteral(QUARNEL_REPORT_PART), QStringLiteral(QUARNEL_WEB_PART)}) {
            // Each of the four files is checked twice, which makes eight rows. CMake can rewrite
            // the search path while installing, so a clean installed copy says nothing about the
            // built one.
            QTest::newRow(qPrintable("installed " + file)) << installed(file);
            QTest::newRow(qPrintable("built " + file)) << QStringLiteral(QUARNEL_BUILD_DIR "/") + file;
        }
    }
    void noFileSearchesItsOwnLibraryPath()
    {
        QFETCH(QString, file);
        const QString readelf = QStandardPaths::findExecutable("readelf");
        if (readelf.isEmpty())
            QSKIP("readelf is not installed");
        const Run dynamic = run(readelf, {"--dynamic", file});
        QCOMPARE(dynamic.status, 0);
        // Shows that readelf really printed a dynamic section. Without this, empty output would
        // pass the next check, which only looks for something absent.
        QVERIFY2(dynamic.out.contains("(NEEDED)"), dynamic.out.constData());
        // Both tags are needed, because the text RUNPATH does not contain RPATH.
        QVERIFY2(!dynamic.out.contains("RPATH") && !dynamic.out.contains("RUNPATH"), dynamic.out.constData());
    }

    void theInstalledCommandLineFindsTheInstalledDocuments_data()
    {
        QTest::addColumn<QString>("soil");
        QTest::newRow("a group page") << "Drummer";
        QTest::newRow("a page of its own") << "Wallkill";
        QTest::newRow("muck") << "Houghton muck";
        QTest::newRow("a blank in the name") << "La Hogue";
        QTest::newRow("Selma's substratum") << "Selma, bedrock substratum";
    }

    void theInstalledCommandLineFindsTheInstalledDocuments()
    {
        // The addresses checked below must begin with the installed docs folder, which does not
        // hold when the build sets a document root of its own.
        if (!QByteArray(QUARNEL_CONFIGURED_DATA_PATH).isEmpty())
            QSKIP("the build names its own document root");
        QFETCH(QString, soil);
        const Run cli = run(installed("bin/quarnel-cli"), {"soil", soil, "--json"});
        QVERIFY2(cli.status == 0, cli.err.constData());
        const QJsonObject json = QJsonDocument::fromJson(cli.out).object();
        const QString docs = installed("share/quarnel/docs");
        for (const char* key : {"recommendation", "description"}) {
            const QString address = json[key].toString();
            // The address is the docs folder, a backslash and the rest, so it is not yet a usable
            // file path here; resolveDocumentAddress() below has to turn it into one.
            QVERIFY2(address.startsWith(docs + '\\'), qPrintable(address));
            const ResolvedAddress resolved = resolveDocumentAddress(address);
            QVERIFY2(resolved.found, qPrintable(address));
            // Both sides are made canonical because the temporary folder may be reached through a
            // symbolic link. A file that does not exist gives an empty canonical path and fails as
            // well.
            QVERIFY(QFileInfo(resolved.url.toLocalFile())
                        .canonicalFilePath()
                        .startsWith(QDir(docs).canonicalPath()));
        }
        // Maps are not bundled, so this address must lead nowhere. It also shows that the lookup
        // does not report every address as found.
        QVERIFY(!resolveDocumentAddress(json["map"].toString()).found);
    }

    void theInstalledCommandLineWritesAReport()
    {
        const QString pdf = work.filePath("report.pdf");
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables the command line has no display to turn to, so the report has to
        // be written without one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        cli.setProcessEnvironment(environment);
        cli.start(installed("bin/quarnel-cli"), {"sweep", "transient", "--report", pdf});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Only the signature at the start of a PDF is checked, not the pages.
        QVERIFY(written.readAll().startsWith("%PDF-"));
    }

    void theInstalledProgramStartsAndKeepsRunning()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(installed("bin/quarnel"), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        // Here a timeout is the good result: false means the program was still running after three
        // seconds. The test therefore takes at least that long when it passes.
        const bool ended = program.waitForFinished(3000);
        const QByteArray output = program.readAll();
        QVERIFY2(!ended, qPrintable("the program ended: " + QString::fromLocal8Bit(output)));
        // A polite request first, then kill() if it is ignored for ten seconds. How the program
        // ends is not judged; this only keeps it from outliving the test.
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }

    // As a Qt program answers, with a display and without one.
    void theInstalledProgramAnswersHelpAndVersion_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        // An empty platform means that QT_QPA_PLATFORM stays unset. Three options on two
        // platforms, and the unknown option below, make seven rows.
        for (const char* platform : {"", "offscreen"}) {
            const QString where = *platform ? QStringLiteral(", offscreen") : QStringLiteral(", no display");
            QTest::newRow(qPrintable("--version" + where))
                << platform << "--version" << 0 << QStringLiteral("Quarnel " QUARNEL_VERSION "\n");
            QTest::newRow(qPrintable("-v" + where))
                << platform << "-v" << 0 << QStringLiteral("Quarnel " QUARNEL_VERSION "\n");
            QTest::newRow(qPrintable("--help" + where)) << platform << "--help" << 0 << "[options] [FILE]";
        }
        QTest::newRow("an unknown option") << "offscreen"
                                           << "--no-such-option" << 1 << "no-such-option";
    }

    void theInstalledProgramAnswersHelpAndVersion()
    {
        QFETCH(QString, platform);
        QFETCH(QString, option);
        QFETCH(int, status);
        QFETCH(QString, output);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Cleared first, so that the display of whoever runs the test cannot decide the result;
        // then only the row's platform is set.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        if (!platform.isEmpty())
            environment.insert("QT_QPA_PLATFORM", platform);
        program.setProcessEnvironment(environment);
        program.start(installed("bin/quarnel"), {option});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        if (status == 0) {
            // The version must be the whole output, so one extra line on standard output fails.
            // For the help, containing the usage text is enough.
            QVERIFY2(option == "--help" ? out.contains(output) : out == output, qPrintable(out + err));
        } else {
            // An error must go to standard error alone, leaving standard output empty for whoever
            // reads it.
            QVERIFY2(out.isEmpty() && err.contains(output), qPrintable(out + err));
        }
    }

    // What a file manager needs to open a design with Quarnel: the type's glob, as the
    // shared-mime-info database compiles it, and the desktop entry taking that type and a file.
    void designFilesOpenWithTheProgram()
    {
        const QString tool = QStandardPaths::findExecutable("update-mime-database");
        if (tool.isEmpty())
            QSKIP("update-mime-database is not installed (shared-mime-info)");
        // A private database, so the user's own is neither read nor changed. The tool expects the
        // type descriptions in a folder named packages below the one it is given, and writes its
        // results beside that folder.
        const QString database = work.filePath("mime");
        QVERIFY(QDir().mkpath(database + "/packages"));
        QVERIFY(QFile::copy(installed("share/mime/packages/" + AppId + ".xml"),
                            database + "/packages/" + AppId + ".xml"));
        const Run update = run(tool, {database});
        QVERIFY2(update.status == 0, update.err.constData());
        QFile globs(database + "/globs2");
        QVERIFY(globs.open(QIODevice::ReadOnly));
        // A line of globs2 reads weight:type:glob, and 50 is the weight of a glob that names none.
        // Splitting into lines makes this a match of the whole line.
        QVERIFY(globs.readAll().split('\n').contains("50:application/x-quarnel-design:*.quarnel"));

        QFile entry(installed("share/applications/" + AppId + ".desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        // Whole lines again: another type in MimeType, or a further argument in Exec, would fail.
        // %f stands for a single file.
        const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
        QVERIFY(lines.contains("MimeType=application/x-quarnel-design;"));
        QVERIFY(lines.contains("Exec=quarnel %f"));
    }

    void theDesktopFilesValidate_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("desktop entry")
            << "desktop-file-validate" << QStringList{installed("share/applications/" + AppId + ".desktop")};
        // --no-net keeps the result independent of a connection, and --pedantic makes the tool
        // print its least severe findings, which the check below then sees.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "--pedantic",
                                                 installed("share/metainfo/" + AppId + ".metainfo.xml")};
    }

    void theDesktopFilesValidate()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty())
            QSKIP(qPrintable(tool + " is not installed"));
        const Run check = run(path, args);
        QVERIFY2(check.status == 0, qPrintable(QString::fromUtf8(check.out + check.err)));
        // Both tools pass a file with lesser findings; none is wanted, not even pedantic ones.
        const QRegularExpression finding(QStringLiteral("^([EWIP]: |.*(error|warning|hint):)"),
                                         QRegularExpression::MultilineOption);
        // The first form takes lines such as "W: ..." from appstreamcli, the second lines such as
        // "name.desktop: hint: ..." from desktop-file-validate. Both output streams are searched.
        QVERIFY2(!finding.match(QString::fromUtf8(check.out + check.err)).hasMatch(), check.out.constData());
    }
};

// No GUI application is created in the test itself, so it needs no display; the window runs only
// in child processes.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
