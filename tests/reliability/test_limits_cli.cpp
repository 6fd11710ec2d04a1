// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every input the calculations must refuse, through quarnel-cli: status 1, the window's
// message on standard error, nothing on standard output, and no file written.
#include "support/limits.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::Limit;

// Each limit becomes one run of the real quarnel-cli program. The data slot adds a row per limit
// under the limit's name, and the test slot hands the row to commandLine, starts the process with
// the arguments it gets back and then looks at exit status, both output streams and a temporary
// folder. Limit is declared a metatype so that QtTest can carry it in a data column.
Q_DECLARE_METATYPE(Limit)

namespace {

// The command line of a limit: the command, its mode option at the window's start value
// unless the limit sets that box, and an option per changed box.
QStringList commandLine(const Limit& limit)
{
    // Boxes of different tabs share an option, since the command word already tells the
    // calculations apart: txtDCLow and txtStartTime are both --from.
    static const QMap<QString, QString> options{
        {"txtDrainDepth", "--drain-depth"},
        {"txtImpDepth", "--imp-depth"},
        {"txtMidDepth", "--mid-depth"},
        {"txtHydCon", "--k"},
        {"txtDCoeff", "--dc"},
        {"txtSpacing", "--spacing"},
        {"txtTDrainDepth", "--drain-depth"},
        {"txtTImpDepth", "--imp-depth"},
        {"txtTIMidDepth", "--initial-depth"},
        {"txtTFMidDepth", "--final-depth"},
        {"txtTHydCon", "--k"},
        {"txtTDrainPor", "--porosity"},
        {"txtTime", "--time"},
        {"txtTSpacing", "--spacing"},
        {"txtMidDepth2", "--mid-depth"},
        {"txtDCLow", "--from"},
        {"txtDCHigh", "--to"},
        {"txtDCInc", "--step"},
        {"txtDStart", "--initial-depth"},
        {"txtDEnd", "--final-depth"},
        {"txtStartTime", "--from"},
        {"txtEndTime", "--to"},
        {"txtIncTime", "--step"},
    };
    const QString kind = limit.kind();
    QStringList args;
    QString mode;
    QString modeStart;
    if (kind == "steady-spacing")
        args << "steady", mode = "--dc", modeStart = "0.375";
    else if (kind == "steady-dc")
        args << "steady", mode = "--spacing", modeStart = "80";
    else if (kind == "transient-spacing")
        args << "transient", mode = "--time", modeStart = "1";
    else if (kind == "transient-time")
        args << "transient", mode = "--spacing", modeStart = "80";
    else if (kind == "steady-sweep")
        args << "sweep"
             << "steady";
    else if (kind == "transient-sweep")
        args << "sweep"
             << "transient";
    // Set when a limit's own box supplies the mode option, so that the start value is not added as
    // a second --dc, --time or --spacing.
    bool modeGiven = false;
    for (const auto& [box, text] : limit.boxes) {
        const QString option = options.value(box);
        if (option.isEmpty())
            qFatal("no option for %s", qPrintable(box));
        modeGiven = modeGiven || option == mode;
        // Joined with "=" so that a text such as -1, or an empty one, stays part of its option
        // instead of standing as an argument.
        args << option + "=" + text;
    }
    if (!mode.isEmpty() && !modeGiven)
        args << mode << modeStart;
    if (limit.parabolic())
        args << "--parabolic";
    return args;
}

} // namespace

class TestLimitsCli : public QObject {
    Q_OBJECT

  private slots:
    void everyLimitIsRefusedWithItsCause_data()
    {
        QTest::addColumn<Limit>("limit");
        for (const Limit& limit : testsupport::readLimits())
            QTest::newRow(qPrintable(limit.name)) << limit;
    }
    void everyLimitIsRefusedWithItsCause()
    {
        QFETCH(Limit, limit);
        QStringList args = commandLine(limit);
        QTemporaryDir folder;
        // commandLine puts the command word first, so the first argument tells a sweep from a
        // single design.
        const bool sweep = args.first() == "sweep";
        if (sweep)
            args << "-o" << folder.filePath("results.csv");
        QProcess cli;
        cli.start(QStringLiteral(QUARNEL_CLI), args);
        QVERIFY(cli.waitForFinished(60000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(cli.exitCode() == 1, qPrintable(args.join(' ') + ": " + err));
        QVERIFY2(err.contains(limit.message), qPrintable(err));
        QVERIFY(cli.readAllStandardOutput().isEmpty());
        // Hidden entries are listed too, so a temporary file with a leading dot would also fail
        // the test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestLimitsCli)
#include "test_limits_cli.moc"
