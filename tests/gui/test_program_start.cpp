// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a user starts it: with no display it says what to do in one line;
// with one it comes up and keeps running, also where its web part is missing. It links no
// web engine: the document panes load theirs after the window is on screen.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestProgramStart : public QObject {
    Q_OBJECT

    static QProcessEnvironment environmentWithoutDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        return environment;
    }

  private slots:
    void withoutADisplaySaysSoInOneLine()
    {
        QProcess program;
        program.setProcessEnvironment(environmentWithoutDisplay());
        program.start(QStringLiteral(QUARNEL_PROGRAM), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString message = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
        QVERIFY2(!message.contains('\n'), qPrintable(message));
        QVERIFY2(message.contains("no display") && message.contains("xvfb-run"), qPrintable(message));
    }

    void withADisplayItKeepsRunning()
    {
        QProcess program;
        QProcessEnvironment environment = environmentWithoutDisplay();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUARNEL_PROGRAM), {});
        QVERIFY(program.waitForStarted(10000));
        QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
        program.kill();
        program.waitForFinished(5000);
    }

    void itLinksNoWebEngine()
    {
        const QString ldd = QStandardPaths::findExecutable("ldd");
        if (ldd.isEmpty())
            QSKIP("ldd is not installed");
        QProcess linked;
        linked.start(ldd, {QStringLiteral(QUARNEL_PROGRAM)});
        QVERIFY(linked.waitForFinished(30000));
        const QByteArray libraries = linked.readAllStandardOutput();
        QVERIFY2(libraries.contains("libQt6Widgets"), libraries.constData());
        QVERIFY2(!libraries.contains("WebEngine"), libraries.constData());
    }

    // A tree without the web part: the window comes up and works on, and the panes and the
    // error output say which file is missing.
    void withoutItsWebPartItRunsAndSaysWhy()
    {
        QTemporaryDir tree;
        QVERIFY(QDir().mkpath(tree.filePath("bin")));
        const QString copy = tree.filePath("bin/quarnel");
        QVERIFY(QFile::copy(QStringLiteral(QUARNEL_PROGRAM), copy));
        QProcess program;
        QProcessEnvironment environment = environmentWithoutDisplay();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(copy, {});
        QVERIFY(program.waitForStarted(10000));
        QByteArray errors;
        QVERIFY(QTest::qWaitFor(
            [&] {
                program.waitForReadyRead(100);
                errors += program.readAllStandardError();
                return errors.contains("cannot be loaded") || program.state() == QProcess::NotRunning;
            },
            20000));
        QVERIFY2(program.state() == QProcess::Running, errors.constData());
        QVERIFY2(errors.contains("libquarnel-web.so"), errors.constData());
        QVERIFY2(!program.waitForFinished(1000), errors.constData());
        program.kill();
        program.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
