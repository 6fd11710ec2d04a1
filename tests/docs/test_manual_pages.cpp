// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The manual pages: man renders both without a warning, they name the project's version,
// and they keep up with the programs: every option that `quarnel-cli COMMAND --help'
// prints is described in that command's subsection of quarnel-cli(1), every command has
// one, and every option of `quarnel --help' is in quarnel(1).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The path of a page in the manuals folder; the name includes the section, as in "quarnel-cli.1".
QString manual(const QString& name)
{
    return QStringLiteral(QUARNEL_MANUALS_DIR "/") + name;
}

// A file that cannot be opened reads as empty text. The callers then fail by themselves, as they
// find no title, no section or no option in it.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The roff source as words: "\-\-soil" reads "--soil", font changes and the escapes
// that print nothing are dropped.
QString plainRoff(QString text)
{
    // For example, "\fB\-\-soil\fR" first becomes "\fB--soil\fR" and then "--soil". If the font
    // change stayed, the letter B would touch the option and missingFrom() would not see a whole
    // word.
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // Takes the three ways to name a font: \f[NAME], \f(XX and \fX. The single character must come
    // last, or "\f[B]" would lose only "\f[" and leave "B]".
    text.remove(QRegularExpression(QStringLiteral(R"(\\f(\[[^\]]*\]|\(..|.))")));
    text.remove(QStringLiteral("\\%"));
    text.remove(QStringLiteral("\\&"));
    return text;
}

// The text of a section (".SH NAME", up to the next section) or a subsection (".SS NAME",
// up to the next heading of either kind) whose heading starts with the word `heading`;
// empty when there is none.
QString sectionOf(const QString& roff, const QString& request, const QString& heading)
{
    QString text;
    bool inside = false;
    for (const QString& line : roff.split('\n')) {
        // A section does not end at ".SS", so its text keeps its subsections and can be passed in
        // again to find one of them.
        const bool ends = line.startsWith(QStringLiteral(".SH ")) ||
                          (request == QStringLiteral(".SS") && line.startsWith(QStringLiteral(".SS ")));
        // Tested before the heading is read, so only the first section of that name is returned,
        // even if another follows.
        if (ends && inside)
            break;
        if (line.startsWith(request + ' ')) {
            QString name = line.mid(request.size() + 1).trimmed();
            name.remove('"');
            // The heading must match as a word: "soil" finds "soil NAME" but not "soils". The
            // heading line is not added to the text, so an option named only there does not count
            // as described.
            inside = name == heading || name.startsWith(heading + ' ');
            continue;
        }
        if (inside)
            text += line + '\n';
    }
    return text;
}

// Every option a help text names: "--k", "-o", "--help".
QStringList optionsIn(const QString& help)
{
    QStringList options;
    // An option must stand at the start or after a blank, a bracket, a bar or a comma, so the
    // hyphen within a word starts none. "-o, --output=FILE" gives "-o" and "--output".
    static const QRegularExpression option(QStringLiteral(R"((?:^|[\s\[(|,])(--?[A-Za-z][A-Za-z0-9-]*))"));
    for (auto match = option.globalMatch(help); match.hasNext();) {
        const QString found = match.next().captured(1);
        if (!options.contains(found))
            options << found;
    }
    return options;
}

// The options of `options` that `text` does not name as a whole word.
QStringList missingFrom(const QString& text, const QStringList& options)
{
    QStringList missing;
    for (const QString& option : options) {
        // Hyphens count as part of the word on both sides: "--report" is not found in
        // "--report-title", nor "-k" in "--k".
        const QRegularExpression word(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option) +
                                      QStringLiteral("(?![\\w-])"));
        if (!word.match(text).hasMatch())
            missing << option;
    }
    return missing;
}

// Returns the standard output of a help call. A failure ends the whole test program through
// qFatal, since an empty text would look like a program without options. The offscreen platform
// lets the window's program answer without a display.
QString runHelp(const QString& program, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(program), qPrintable(args.join(' ')));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The commands that the general help lists under "Commands:".
QStringList commands()
{
    QStringList names;
    bool inList = false;
    for (const QString& line : runHelp(QStringLiteral(QUARNEL_CLI), {"--help"}).split('\n')) {
        if (line == QStringLiteral("Commands:")) {
            inList = true;
            continue;
        }
        // The list ends at the first line not indented by two blanks, which includes an empty
        // line.
        if (inList && !line.startsWith(QStringLiteral("  ")))
            break;
        // The first word of the line is the command; its arguments and description are dropped.
        if (inList)
            names << line.trimmed().section(' ', 0, 0);
    }
    return names;
}

} // namespace

class TestManualPages : public QObject {
    Q_OBJECT

  private slots:
    void manRendersThemWithoutAWarning_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("quarnel") << "quarnel.1";
        QTest::newRow("quarnel-cli") << "quarnel-cli.1";
    }

    void manRendersThemWithoutAWarning()
    {
        QFETCH(QString, page);
        const QString man = QStandardPaths::findExecutable("man");
        if (man.isEmpty())
            QSKIP("man is not installed (Debian package man-db)");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The check for the NAME line below depends on man's indentation and on English headings,
        // so width and locale are fixed.
        environment.insert("MANWIDTH", "80");
        environment.insert("LC_ALL", "C.UTF-8");
        // A pager chosen by the user could change or hold back the output.
        environment.remove("MANPAGER");
        environment.remove("PAGER");
        process.setProcessEnvironment(environment);
        process.start(man, {"--warnings", "-E", "UTF-8", "-l", manual(page)});
        QVERIFY(process.waitForFinished(30000));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 0, err.constData());
        // man can succeed and still print warnings, so the exit code alone is not enough.
        QVERIFY2(err.isEmpty(), err.constData());
        const QString rendered = QString::fromUtf8(process.readAllStandardOutput());
        // chopped(2) removes the ".1", leaving the name as the page must show it.
        QVERIFY2(rendered.contains(QStringLiteral("NAME\n       ") + page.chopped(2) + " - "),
                 qPrintable(rendered));
    }

    void theyNameTheVersion_data() { manRendersThemWithoutAWarning_data(); }

    void theyNameTheVersion()
    {
        QFETCH(QString, page);
        const QString roff = readText(manual(page));
        // The title line must have section 1, a date written year-month-day, and a quoted text
        // that starts with Quarnel; the rest of that text is the version. It need not be the first
        // line of the file.
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("^\\.TH \\S+ 1 \\d{4}-\\d\\d-\\d\\d \"Quarnel ([^\"]+)\""),
                               QRegularExpression::MultilineOption)
                .match(roff);
        QVERIFY2(title.hasMatch(), qPrintable(page));
        QCOMPARE(title.captured(1), QStringLiteral(QUARNEL_VERSION));
    }

    void everyCommandOptionIsInItsSubsection_data()
    {
        QTest::addColumn<QString>("command");
        const QStringList names = commands();
        // Guards the parsing in commands(): if the layout of the help changed and no names were
        // found, the test would have no rows to check.
        QVERIFY(names.size() >= 9);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyCommandOptionIsInItsSubsection()
    {
        QFETCH(QString, command);
        const QString roff = plainRoff(readText(manual("quarnel-cli.1")));
        // The subsection is looked up within COMMANDS only, so one of the same name elsewhere in
        // the page cannot stand in for it.
        const QString subsection = sectionOf(sectionOf(roff, ".SH", "COMMANDS"), ".SS", command);
        QVERIFY2(!subsection.isEmpty(), qPrintable("quarnel-cli(1) has no subsection for " + command));
        const QStringList options = optionsIn(runHelp(QStringLiteral(QUARNEL_CLI), {command, "--help"}));
        const QStringList missing = missingFrom(subsection, options);
        QVERIFY2(missing.isEmpty(),
                 qPrintable("quarnel-cli(1) does not describe " + command + " " + missing.join(", ")));
    }

    void theGeneralOptionsAreInTheManual()
    {
        const QString roff = plainRoff(readText(manual("quarnel-cli.1")));
        const QStringList options = optionsIn(runHelp(QStringLiteral(QUARNEL_CLI), {"--help"}));
        // Shows that options were really read from the help; with an empty list nothing could be
        // missing and the test would pass. The general options may be described anywhere in the
        // page.
        QVERIFY(options.contains("--version"));
        const QStringList missing = missingFrom(roff, options);
        QVERIFY2(missing.isEmpty(), qPrintable("quarnel-cli(1) does not describe " + missing.join(", ")));
    }

    void theWindowsOptionsAreInItsManual()
    {
#ifdef QUARNEL_PROGRAM
        const QString roff = plainRoff(readText(manual("quarnel.1")));
        const QStringList options = optionsIn(runHelp(QStringLiteral(QUARNEL_PROGRAM), {"--help"}));
        QVERIFY(options.contains("--version"));
        // Stricter than for the command line: the option must be in the OPTIONS section, and a
        // mention elsewhere does not count.
        const QStringList missing = missingFrom(sectionOf(roff, ".SH", "OPTIONS"), options);
        QVERIFY2(missing.isEmpty(), qPrintable("quarnel(1) does not describe " + missing.join(", ")));
#else
        QSKIP("this build has no window");
#endif
    }
};

QTEST_GUILESS_MAIN(TestManualPages)
#include "test_manual_pages.moc"
