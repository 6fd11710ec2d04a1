// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program where /proc cannot be read: in a mount namespace of its own (a user
// namespace too where the test may not make one otherwise), with an empty tmpfs over /proc
// there only. The machine's own /proc is never touched: the namespace's mounts are private.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testsupport {

struct WithoutProcRun {
    QString whyNot; // why no such namespace could be made here; empty when the program ran
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// `program` with `arguments` from `folder`, with `environment`, its /proc hidden; waits
// up to `timeoutMs` for it to end by itself.
inline WithoutProcRun runWithoutProc(const QString& program, const QStringList& arguments,
                                     const QString& folder, const QProcessEnvironment& environment,
                                     int timeoutMs = 60000)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return {QStringLiteral("unshare (util-linux) is not installed"), -1, {}, {}};
    // 125: the tmpfs could not be mounted; 126: /proc could still be read.
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=16k,mode=0555 quarnel-test-no-proc /proc || exit 125;"
                       "[ -e /proc/self/exe ] && exit 126; exec \"$0\" \"$@\"");
    const QStringList common{"--mount", "--propagation", "private", "--fork", "--kill-child", "--"};
    QString refusal;
    for (const QStringList& kind : {QStringList{}, QStringList{"--user", "--map-root-user"}}) {
        QProcess probe;
        probe.start(unshare, kind + common + QStringList{"/bin/sh", "-c", script, "/bin/true"});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0) {
            refusal = QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
            continue;
        }
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setWorkingDirectory(folder);
        run.start(unshare, kind + common + QStringList{"/bin/sh", "-c", script, program} + arguments);
        if (!run.waitForFinished(timeoutMs)) {
            run.kill();
            run.waitForFinished(5000);
            return {{}, -1, run.readAllStandardOutput(), run.readAllStandardError() + "\n(did not finish)"};
        }
        return {{},
                run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
                run.readAllStandardOutput(),
                run.readAllStandardError()};
    }
    return {QStringLiteral("this machine makes no mount namespace without /proc for the test (") + refusal +
                QLatin1Char(')'),
            -1,
            {},
            {}};
}

} // namespace testsupport
