// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bash completion of quarnel-cli, loaded into bash with bash-completion as a user's
// shell loads it: the candidates for commands, options, the names an option takes, soil
// names (blanks and commas quoted as typed), and files.
#include "drainage/input_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The harness below repeats this path as literal text, so the two must change together. This copy
// serves only the check that skips the tests where the script is not installed.
const QString BashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");

// Completes the last of `words` as bash does on Tab, with the completion that
// `complete -p quarnel-cli` names, and prints the candidates a line each.
const char* const Harness = R"bash(
source /usr/share/bash-completion/bash_completion || exit 3
source "$1" || exit 3
shift
read -r -a spec <<<"$(complete -p quarnel-cli)" || exit 3
for ((i = 0; i < ${#spec[@]}; i++)); do [[ ${spec[i]} == -F ]] && function=${spec[i + 1]}; done
[[ -n $function ]] || exit 3
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMP_TYPE=9
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)bash";

// Gives the help text of one command, which candidates() searches for an option that a row depends
// on. The wait is at most 30 seconds, and a program that gives no output yields an empty text, in
// which no option is found.
QString helpOf(const QString& command)
{
    QProcess cli;
    cli.start(QStringLiteral(QUARNEL_CLI), {command, QStringLiteral("--help")});
    cli.waitForFinished(30000);
    return QString::fromUtf8(cli.readAllStandardOutput());
}

} // namespace

// Each row and each option gets a bash process of its own, so no completion state passes from one
// to the next. What they share is the folder that initTestCase() fills first and the later tests
// only read.
class TestBashCompletion : public QObject {
    Q_OBJECT

    QTemporaryDir work;

    // The shells run in this subfolder rather than in the work folder itself. So the soils file,
    // which lies one level up, is not among the file candidates, whose lists are compared in full.
    QString folder() const { return work.filePath("folder"); }

  private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class. Without it each row would fail on the
        // harness's exit status 3.
        if (!QFile::exists(BashCompletion))
            QSKIP("bash-completion is not installed");
        QVERIFY(work.isValid());
        // The one call makes both the folder and a folder within it. The inner one has a blank in
        // its name and starts like two of the files, so the rows can tell folders from files.
        QVERIFY(QDir().mkpath(folder() + "/north docs"));
        // Typing "no" matches north.quarnel, notes.txt and the folder "north docs", while "f"
        // matches only "farm one.csv". A further name with one of these starts would change what
        // several rows expect.
        for (const char* name : {"north.quarnel", "notes.txt", "farm one.csv"}) {
            QFile file(folder() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The name holds both a comma and a blank, so the row for it needs both escaped. The file
        // is flushed and closed when this object goes out of scope, before a row reads it.
        QFile soils(work.filePath("team_soils.csv"));
        QVERIFY(soils.open(QIODevice::WriteOnly));
        soils.write("name,group,hydCon,drainPor,impDepth,note\n\"Back forty, north\",,1.5,0.05,6,\n");
    }

    // In each row, words are the arguments after the program's name, and the last one is the word
    // being completed. An empty last word stands for Tab pressed after a blank.
    void candidates_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("expected");
        // The option the row needs in the command's help, where the command line may not
        // have it yet.
        QTest::addColumn<QString>("needs");
        // An absolute path, because the shell runs in folder() and not where this file lies.
        const QString soilsFile = work.filePath("team_soils.csv");
        const QStringList none;
        QTest::newRow("a command") << QStringList{"st"} << QStringList{"steady"} << "";
        QTest::newRow("commands with one start") << QStringList{"so"} << QStringList{"soil", "soils"} << "";
        QTest::newRow("the general options") << QStringList{"--"} << QStringList{"--help", "--version"} << "";
        QTest::newRow("an option") << QStringList{"steady", "--dr"}
                                   << QStringList{"--drain-depth", "--drain-size"} << "";
        QTest::newRow("options with one start")
            << QStringList{"transient", "--p"} << QStringList{"--parabolic", "--porosity"} << "";
        QTest::newRow("an option after others")
            << QStringList{"cost", "--spacing", "80", "--lateral-c"} << QStringList{"--lateral-cost"} << "";
        QTest::newRow("the sweep's kinds")
            << QStringList{"sweep", ""} << QStringList{"steady", "transient"} << "";
        QTest::newRow("a sweep's option")
            << QStringList{"sweep", "transient", "--fi"} << QStringList{"--final-depth"} << "";
        QTest::newRow("the materials")
            << QStringList{"pipe", "--material", ""} << QStringList{"corrugated", "smooth", "tile"} << "";
        QTest::newRow("a material") << QStringList{"pipe", "--dc", "0.5", "--material", "t"}
                                    << QStringList{"tile"} << "";
        QTest::newRow("the layout's patterns")
            << QStringList{"layout", "--pattern", ""} << QStringList{"edge", "middle"} << "";
        QTest::newRow("textures, one of them of three words")
            << QStringList{"layout", "--width", "1320", "--texture", "s"}
            << QStringList{"sand", "silt", "silty-clay-loam"} << "";
        QTest::newRow("a price file")
            << QStringList{"layout", "--prices", "f"} << QStringList{"farm one.csv"} << "";
        QTest::newRow("a layout option")
            << QStringList{"layout", "--pr"} << QStringList{"--price", "--prices", "--protected"} << "";
        QTest::newRow("a number is not completed") << QStringList{"steady", "--k", ""} << none << "";
        QTest::newRow("the units") << QStringList{"cost", "--units", ""} << QStringList{"metric", "us"} << "";
        QTest::newRow("a unit") << QStringList{"soils", "--units", "m"} << QStringList{"metric"} << "";
        QTest::newRow("the units of a sweep")
            << QStringList{"sweep", "transient", "--units", ""} << QStringList{"metric", "us"} << "";
        QTest::newRow("the units after a design option")
            << QStringList{"steady", "--dc", "7", "--un"} << QStringList{"--units"} << "";
        QTest::newRow("a soil") << QStringList{"steady", "--soil", "Dru"} << QStringList{"Drummer"} << "";
        // The candidate is the name alone, without "--soil=". By default bash breaks words at the
        // equals sign, so only the text after it is replaced.
        QTest::newRow("a soil after =")
            << QStringList{"steady", "--soil=Dru"} << QStringList{"Drummer"} << "";
        QTest::newRow("soils with a blank") << QStringList{"transient", "--soil", "Hou"}
                                            << QStringList{"Houghton\\ muck", "Houghton\\ peat"} << "";
        QTest::newRow("an escaped blank typed")
            << QStringList{"soil", "La\\ "} << QStringList{"La\\ Hogue"} << "";
        QTest::newRow("a comma in a name") << QStringList{"sweep", "steady", "--soil", "Selma"}
                                           << QStringList{"Selma", "Selma\\,\\ bedrock\\ substratum"} << "";
        // The quote already typed protects the blank and the comma, so here the name comes back
        // without backslashes, unlike in the row before.
        QTest::newRow("inside quotes")
            << QStringList{"soil", "\"Selma, b"} << QStringList{"Selma, bedrock substratum"} << "";
        QTest::newRow("names are case-sensitive") << QStringList{"steady", "--soil", "dru"} << none << "";
        QTest::newRow("the user's soils")
            << QStringList{"steady", "--soils-file", soilsFile, "--soil", "Back"}
            << QStringList{"Back\\ forty\\,\\ north"} << "--soils-file";
        QTest::newRow("a degree of surface drainage")
            << QStringList{"guide", "B"} << QStringList{"Blind\\ inlets"} << "";
        QTest::newRow("a crop") << QStringList{"guide", "\"Blind inlets\"", "t"} << QStringList{"truck"}
                                << "";
        // Here the three names starting with "no" are all offered. The design file row below drops
        // notes.txt, and the document root row keeps only the folder.
        QTest::newRow("a file to write") << QStringList{"sweep", "steady", "-o", "no"}
                                         << QStringList{"north docs", "north.quarnel", "notes.txt"} << "";
        QTest::newRow("a report") << QStringList{"steady", "--report", "f"} << QStringList{"farm one.csv"}
                                  << "";
        QTest::newRow("a batch table")
            << QStringList{"batch", "--json", "f"} << QStringList{"farm one.csv"} << "";
        QTest::newRow("a design file") << QStringList{"steady", "--design", "no"}
                                       << QStringList{"north docs", "north.quarnel"} << "--design";
        QTest::newRow("a document root")
            << QStringList{"soil", "Drummer", "--data-path", "no"} << QStringList{"north docs"} << "";
    }

    // Every box's option, from the table of inputs, is offered where its command takes it.
    void everyInputOptionIsOffered()
    {
        for (const quarnel::InputRow& row : quarnel::inputTable()) {
            if (row.option.empty())
                continue;
            // The uses are bits, and a row may have several. The first match in this order picks
            // the one command tried, so an option shared by steady and transient is tried with
            // steady only. What matches none of the tests is taken as an option of cost.
            QStringList command;
            if (row.uses & quarnel::UseSteady)
                command = {"steady"};
            else if (row.uses & quarnel::UseTransient)
                command = {"transient"};
            else if (row.uses & quarnel::UseSteadyRange)
                command = {"sweep", "steady"};
            else if (row.uses & quarnel::UseTransientRange)
                command = {"sweep", "transient"};
            else if (row.uses & quarnel::UsePipe)
                command = {"pipe"};
            else if (row.uses & quarnel::UseLayout)
                command = {"layout"};
            else
                command = {"cost"};
            // The length is passed along, so the text need not end in a null character.
            const QString option = QString::fromUtf8(row.option.data(), qsizetype(row.option.size()));
            QProcess bash;
            bash.setWorkingDirectory(folder());
            // After -c and the script, "complete" becomes $0 and the completion file $1. The
            // harness shifts that away, which leaves the program as the first completed word and
            // the option as the last.
            bash.start(QStringLiteral("bash"), QStringList{"--norc", "--noprofile", "-c", Harness, "complete",
                                                           QStringLiteral(QUARNEL_COMPLETION), QUARNEL_CLI} +
                                                   command + QStringList{option});
            QVERIFY(bash.waitForFinished(60000));
            const QStringList got =
                QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            // The option is typed in full, yet longer ones may be offered beside it, as --prices
            // is beside --price. So the test asks only that it is among the candidates.
            QVERIFY2(got.contains(option), qPrintable(command.join(' ') + " " + option));
        }
    }

    void candidates()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        QFETCH(QString, needs);
        // The help is asked for only where a row names a needed option, which saves a process for
        // the others. The first word must then be the command.
        if (!needs.isEmpty() && !helpOf(words.first()).contains(needs))
            QSKIP(qPrintable(words.first() + " has no " + needs));
        QProcess bash;
        bash.setWorkingDirectory(folder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The user's own soils are those of the row, never the tester's.
        environment.insert("XDG_DATA_HOME", work.filePath("data"));
        bash.setProcessEnvironment(environment);
        bash.start(QStringLiteral("bash"), QStringList{"--norc", "--noprofile", "-c", Harness, "complete",
                                                       QStringLiteral(QUARNEL_COMPLETION), QUARNEL_CLI} +
                                               words);
        QVERIFY(bash.waitForFinished(60000));
        const QString err = QString::fromUtf8(bash.readAllStandardError());
        // The harness exits with 3 when its set-up fails. Otherwise the status is that of its last
        // printf, so the completion function's own status is not seen here.
        QVERIFY2(bash.exitCode() == 0, qPrintable(err));
        // In a real shell, whatever a completion writes to standard error lands in the middle of
        // the line being typed.
        QVERIFY2(err.isEmpty(), qPrintable(err));
        // With no candidates, printf still prints one empty line. Skipping empty parts turns that
        // into an empty list, which is what the rows expecting none compare with.
        QStringList got = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Both lists are sorted, so the order in which candidates are offered is not tested, but a
        // missing, extra or repeated one fails.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
    }
};

// This main makes a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestBashCompletion)
#include "test_bash_completion.moc"
