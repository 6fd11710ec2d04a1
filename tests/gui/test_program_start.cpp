// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a user starts it: with no display it says what to do in one line;
// with one it comes up and keeps running.
#include <QProcess>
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
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "test_program_start.moc"
