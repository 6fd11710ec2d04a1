// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package that `cpack -G DEB` builds: the programs, the command line's report
// part, the document set, the desktop files, the manual pages, the completion, the
// copyright file and the changelog under /usr, the project's version, dependencies that
// dpkg-shlibdeps found in the executables and the part (the Qt libraries among them), not
// a hand-kept list, and nothing that Debian's package checker lintian complains of.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the Debian package once and then inspects it with the system's own tools. All the
// programs go through run(), which hands back the exit status and both output streams in a Run.
// initTestCase() has to come first: it leaves the package in a temporary folder and its path in a
// member that the other slots read. Those slots then look at the control fields, the dependencies,
// the file list and lintian's findings.
struct Run {
    // -1 covers a program that crashed, ran out of time or never started; a normal exit replaces
    // it with the program's own code.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // The limit is five minutes, as building the package can take long. The wait also fails when
    // the program could not be started, so a missing program ends up here too.
    if (!process.waitForFinished(300000)) {
        process.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished();
        return {-1, {}, "did not finish: " + program.toUtf8()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestDebianPackage : public QObject {
    Q_OBJECT

    QTemporaryDir work;
    // Empty until initTestCase() has built the package.
    QString package;

    QString field(const char* name)
    {
        // Asked for one field, dpkg-deb prints its value without the name. The status is not
        // looked at: a failure or an absent field gives an empty text, which the checks in the
        // slots below do not accept.
        const Run fields = run("dpkg-deb", {"--field", package, name});
        return QString::fromUtf8(fields.out).trimmed();
    }

  private slots:
    void initTestCase()
    {
        // A skip here skips the whole test, not just one slot. dpkg-shlibdeps is not called
        // directly below; it is cpack that needs it for the dependencies.
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian package dpkg-dev)").arg(tool)));
        QVERIFY(work.isValid());
        // The QUARNEL_ macros have to be string literals set at compile time. -B sends the result
        // to the temporary folder, so packages left in the build folder by earlier runs are not
        // counted.
        const Run cpack = run(QStringLiteral(QUARNEL_CPACK),
                              {"-G", "DEB", "--config",
                               QStringLiteral(QUARNEL_BUILD_DIR "/CPackConfig.cmake"), "-B", work.path()});
        QVERIFY2(cpack.status == 0, (cpack.out + cpack.err).constData());
        const QStringList built = QDir(work.path()).entryList({"*.deb"}, QDir::Files);
        QCOMPARE(built.size(), 1);
        package = work.filePath(built.first());
    }

    void theControlFieldsNameTheProgram()
    {
        QCOMPARE(field("Package"), QString("quarnel"));
        // The whole field must equal the project's version, so a package revision added behind it
        // would fail here.
        QCOMPARE(field("Version"), QString(QUARNEL_VERSION));
        QVERIFY(!field("Maintainer").isEmpty());
        QVERIFY(!field("Description").isEmpty());
    }

    void theDependenciesAreTheLibrariesTheProgramsUse_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("C library") << "libc6";
        QTest::newRow("C++ library") << "libstdc++6";
        QTest::newRow("Qt widgets") << "libqt6widgets6";
        QTest::newRow("Qt web engine") << "libqt6webenginewidgets6";
        QTest::newRow("Qt GUI, for the pictures and reports") << "libqt6gui6";
    }

    void theDependenciesAreTheLibrariesTheProgramsUse()
    {
        QFETCH(QString, library);
        QStringList names;
        // Cuts an entry such as "libc6 (>= x)" down to "libc6". The names are then compared whole,
        // so a longer name with the same beginning does not count.
        for (const QString& dependency : field("Depends").split(',', Qt::SkipEmptyParts))
            names << dependency.trimmed().section(' ', 0, 0);
        QVERIFY2(names.contains(library), qPrintable(names.join(", ")));
    }

    void thePackageHoldsTheInstalledTree_data()
    {
        QTest::addColumn<QString>("path");
        // The paths start with "./" because that is how dpkg-deb lists them, and they are compared
        // as text.
        for (const char* path :
             {"./usr/bin/quarnel", "./usr/bin/quarnel-cli", "./usr/share/quarnel/docs/general.htm",
              "./usr/share/quarnel/docs/soilreg.jpg", "./usr/share/quarnel/docs/soils.htm",
              "./usr/share/quarnel/docs/temp/4B3.htm", "./usr/share/quarnel/docs/soil series/ZWINGLE.html",
              "./usr/share/applications/org.quarnel.quarnel.desktop",
              "./usr/share/icons/hicolor/scalable/apps/org.quarnel.quarnel.svg",
              "./usr/share/metainfo/org.quarnel.quarnel.metainfo.xml", "./usr/share/man/man1/quarnel.1.gz",
              "./usr/share/man/man1/quarnel-cli.1.gz", "./usr/share/bash-completion/completions/quarnel-cli",
              "./usr/share/doc/quarnel/copyright", "./usr/share/doc/quarnel/changelog.gz",
              "./usr/share/mime/packages/org.quarnel.quarnel.xml"})
            QTest::newRow(path) << path;
        QTest::newRow("the command line's report part") << QStringLiteral("./usr/" QUARNEL_REPORT_PART);
        QTest::newRow("the document panes' web part") << QStringLiteral("./usr/" QUARNEL_WEB_PART);
    }

    void thePackageHoldsTheInstalledTree()
    {
        QFETCH(QString, path);
        const Run contents = run("dpkg-deb", {"--contents", package});
        QCOMPARE(contents.status, 0);
        QStringList paths;
        // Fields 0 to 4 are mode, owner, size, date and time. Everything from field 5 on is kept,
        // so a path with a blank, as in "soil series/ZWINGLE.html", stays whole.
        for (const QString& line : QString::fromUtf8(contents.out).split('\n', Qt::SkipEmptyParts))
            paths << line.section(QRegularExpression(" +"), 5);
        QVERIFY2(paths.contains(path), qPrintable(path));
    }

    // No error and no warning; the lesser findings (information, pedantic, experimental)
    // are shown, to be fixed where they can be.
    void lintianFindsNoErrorOrWarning()
    {
        // Lintian is optional: without it this one slot is skipped and the others still count.
        const QString lintian = QStandardPaths::findExecutable("lintian");
        if (lintian.isEmpty())
            QSKIP("lintian is not installed");
        const Run check = run(
            lintian, {"--info", "--pedantic", "--display-experimental", "--no-tag-display-limit", package});
        // Status 2 means that lintian ran and has faults to report, so it is let through and the
        // lines themselves decide below. Any other status but 0 means the check itself did not
        // work.
        QVERIFY2(check.status == 0 || check.status == 2, (check.out + check.err).constData());
        QStringList faults;
        for (const QString& line : QString::fromUtf8(check.out).split('\n', Qt::SkipEmptyParts)) {
            // The letter at the start of a line gives the severity. Errors and warnings are
            // collected so that a failure shows them all at once, and the explanations that --info
            // adds match neither branch.
            if (line.startsWith("E: ") || line.startsWith("W: "))
                faults << line;
            else if (QRegularExpression("^[IPX]: ").match(line).hasMatch())
                qInfo("lintian: %s", qPrintable(line));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "test_debian_package.moc"
