// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every row of the table of inputs, through everything built from it: a design file, a
// switch of units there and back, its command's option and help line, and its batch column;
// and every word of the word tables through the design file, the command line and the report.
#include "common/calculation_error.h"
#include "drainage/input_table.h"
#include "drainage/words.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "results/layout_report.h"
#include "results/pipe_report.h"
#include "results/report_content.h"
#include "results/results_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

using namespace quarnel;

namespace {

// The result of one quarnel-cli run. The streams are kept apart because a result is compared with
// out and a refusal with err, byte for byte.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Takes the length from the view, which need not end in a null character, and reads the bytes as
// UTF-8.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The command of quarnel-cli that takes a row's option, as its arguments.
QStringList commandOf(const InputRow& row)
{
    // The order of these tests decides for a row with several uses: the first match wins, so a row
    // used by both steady and pipe is tried through steady only.
    if (usedBy(row, UseSteady))
        return {"steady"};
    if (usedBy(row, UseTransient))
        return {"transient"};
    if (usedBy(row, UseSteadyRange))
        return {"sweep", "steady"};
    if (usedBy(row, UseTransientRange))
        return {"sweep", "transient"};
    if (usedBy(row, UsePipe))
        return {"pipe"};
    if (usedBy(row, UseLayout))
        return {"layout"};
    // Reached by every row that has none of the uses above, so a new kind of use needs its own
    // branch before this line.
    return {"cost"};
}

// The session is static because its catalogue is handed out by reference: it is built at the first
// call and lives until the program ends.
const SoilCatalogue& catalogue()
{
    static const DesignSession session;
    return session.catalogue();
}

} // namespace

// Most tests take their cases from inputTable(), so a new row is tried without a new test, unless
// it needs a special value or companion options. The one folder serves all the tests and is not
// emptied between them, so files saved in it are named after their row or their purpose.
class TestInputTable : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // Runs quarnel-cli with its home, data and working folders inside the temporary folder, so
    // that files of the person running the tests cannot change a result.
    Run run(const QStringList& args, const QByteArray& input = {}) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder.filePath("home"));
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(QUARNEL_CLI), args);
        process.write(input);
        // Gives the child an end of input. Without it a command that reads standard input, as
        // batch does here, would wait for more until the time limit.
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            qFatal("quarnel-cli did not finish");
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

  private slots:
    void everyRowHasWhatItsUsesNeed()
    {
        for (const InputRow& row : inputTable()) {
            const QString name = text(row.name);
            QVERIFY2(!row.captionName.empty() && !row.caption.us.empty(), qPrintable(name));
            // A row without a use would also fall through commandOf to the cost command and be
            // tried there by mistake.
            QVERIFY2(row.uses != 0, qPrintable(name));
            QVERIFY2(!tooltipIn(row, UnitSystem::Us).empty(), qPrintable(name));
            // An opening brace that is still in the finished text would be a place tooltipIn did
            // not fill, so both unit systems are looked at.
            QVERIFY2(tooltipIn(row, UnitSystem::Us).find('{') == std::string::npos, qPrintable(name));
            QVERIFY2(tooltipIn(row, UnitSystem::Metric).find('{') == std::string::npos, qPrintable(name));
            // A caption that names a unit names it in both systems.
            const bool hasUnit =
                unitLabel(row.quantity, UnitSystem::Us) != unitLabel(row.quantity, UnitSystem::Metric);
            // An opening bracket in the caption is taken as the sign of a unit. A caption without
            // one may leave its metric form empty and serve both systems.
            if (hasUnit && row.caption.us.find('(') != std::string_view::npos)
                QVERIFY2(!row.caption.metric.empty(), qPrintable(name));
            // Compares addresses, not contents: if two rows had the same name, findInput could
            // return only one of them and the other would fail here.
            QCOMPARE(findInput(row.name), &row);
            if (row.limit == InputLimit::Positive)
                QVERIFY2(!row.what.empty(), qPrintable(name));
            // A batch column is the option without its dashes.
            if (!row.batchColumn.empty())
                QCOMPARE(QString("--") + text(row.batchColumn), text(row.option));
        }
        // A name that is not in the table must give null.
        QVERIFY(!findInput("txtFlow"));
    }

    // The name is passed on as a C string through data(), so the names in the table must end in a
    // null character, as string literals do.
    void everyRowComesBackFromADesignFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const InputRow& row : inputTable())
            QTest::newRow(row.name.data()) << text(row.name);
    }
    void everyRowComesBackFromADesignFile()
    {
        QFETCH(QString, name);
        Design design = newDesign();
        // The probes are a number with nine significant digits, a leading space with a unit, an
        // empty text, characters that need escaping within quotes, and a character of several
        // UTF-8 bytes. Each must come back as text, whether or not the box could read it as a
        // number.
        for (const std::string probe : {"1.23456789", " 4ft", "", "a\"b\\c", "\xE2\x84\xA6"}) {
            design.boxes[name.toStdString()] = probe;
            const Design opened = readDesignText(designFileText(design), catalogue());
            QCOMPARE(text(opened.text(name.toStdString())), text(probe));
            // A box of version 2 at its start text is left out, so that the file stays version 1.
            Design expected = design;
            const InputRow& row = input(name.toStdString());
            // Such a box is missing from the opened design's boxes, though text() above still gave
            // its start text. The empty probe is an example, for a version 2 row that starts
            // empty. Without the erase the comparison of whole designs would fail there.
            if (row.fileVersion > 1 && probe == startIn(row, design.units))
                expected.boxes.erase(name.toStdString());
            // Compares the whole design, so writing one box must not disturb any other box or
            // setting.
            QCOMPARE(opened, expected);
        }
    }

    // Typed with 1 to 7 significant digits (and texts a switch cannot convert), a box's text
    // is the same after a switch of units there and back; a box whose unit is the same in both
    // systems keeps its text through the switch itself.
    void everyRowKeepsItsTextThroughASwitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        // Texts such as 0.90, 2.5e-3 and 1e6 show whether the typed text itself is restored: one
        // formatted anew from the number could lose the trailing zero or the exponent. The last
        // text has nine digits, more than a Single can hold.
        const char* const texts[] = {"4",     "40",   "1",        "0.90", "0.375",     "1.5",
                                     "29.16", "6.35", "123.4567", "0.03", "2.5e-3",    "-1.25",
                                     "1e6",   "4ft",  "abc",      "",     "1.23456789"};
        for (const InputRow& row : inputTable())
            for (const char* typed : texts)
                QTest::addRow("%s %s", row.name.data(), typed) << text(row.name) << QString(typed);
    }
    void everyRowKeepsItsTextThroughASwitch()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        const InputRow& row = input(name.toStdString());
        // Each text is typed once in each system, since the conversion and its way back differ
        // with the direction.
        for (const UnitSystem first : {UnitSystem::Us, UnitSystem::Metric}) {
            const UnitSystem other = first == UnitSystem::Us ? UnitSystem::Metric : UnitSystem::Us;
            DesignSession session;
            session.setUnits(first);
            session.setBoxText(row.name, typed.toStdString());
            session.setUnits(other);
            // Between the two switches only boxes without a unit of their own can be checked
            // against the typed text; the others hold a converted number by then.
            if (unitLabel(row.quantity, UnitSystem::Us) == unitLabel(row.quantity, UnitSystem::Metric))
                QCOMPARE(text(session.design().text(row.name)), typed);
            session.setUnits(first);
            // The session must go back to what was typed, not convert the converted number a
            // second time, which could leave rounding in the last digit.
            QCOMPARE(text(session.design().text(row.name)), typed);
        }
    }

    // An edit made in the other units is kept, and converted as typed there.
    void anEditAfterASwitchIsConverted()
    {
        DesignSession session;
        session.setBoxText("txtDrainDepth", "4");
        session.setUnits(UnitSystem::Metric);
        // 4 ft times 0.3048 is 1.2192 m. The leading space belongs to a number the program
        // formatted; a typed text has none unless it was typed.
        QCOMPARE(text(session.design().text("txtDrainDepth")), QString(" 1.2192"));
        // The edit must displace the remembered 4: if the session still held it, the next switch
        // would bring back 4 and lose the edit.
        session.setBoxText("txtDrainDepth", "1.5");
        session.setUnits(UnitSystem::Us);
        // 1.5 m is 4.92126 ft as a Single.
        QCOMPARE(text(session.design().text("txtDrainDepth")), QString(" 4.92126"));
        session.setUnits(UnitSystem::Metric);
        // Now 1.5 is the remembered text, so it returns without a leading space, as typed, and is
        // not worked out from 4.92126.
        QCOMPARE(text(session.design().text("txtDrainDepth")), QString("1.5"));
    }

    // A design file taken into other units converts the boxes that have a unit, once, and
    // keeps every other box as typed.
    void aDesignInOtherUnitsKeepsTheBoxesWithoutOne()
    {
        Design design = newDesign();
        // These texts would change if they were read and formatted again: nine digits would be
        // cut, and 0.0300, 0.10 and 20.0 would lose their trailing zeros.
        design.boxes["txtTime"] = "1.23456789";
        design.boxes["txtTDrainPor"] = "0.0300";
        design.boxes["txtGrade"] = "0.10";
        design.boxes["txtYears"] = "20.0";
        QFile file(folder.filePath("us.quarnel"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(designFileText(design)));
        // Closing writes the buffered text out, which has to happen before the command line opens
        // the file.
        file.close();
        const QString saved = folder.filePath("metric.quarnel");
        const Run r =
            run({"transient", "--design", file.fileName(), "--units", "metric", "--save-design", saved});
        QVERIFY2(r.status == 0, r.err.constData());
        QFile back(saved);
        QVERIFY(back.open(QIODevice::ReadOnly));
        const Design metric = readDesignText(back.readAll().toStdString(), catalogue());
        QCOMPARE(int(metric.units), int(UnitSystem::Metric));
        for (const char* name : {"txtTime", "txtTDrainPor", "txtGrade", "txtYears"})
            QCOMPARE(text(metric.text(name)), text(design.text(name)));
        // This box was left at its start value of 4 ft, hence 1.2192 m. Converting it twice would
        // give about 0.3716.
        QCOMPARE(text(metric.text("txtTDrainDepth")), QString(" 1.2192"));
    }

    void everyOptionIsInItsCommandsHelp_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("option");
        for (const InputRow& row : inputTable())
            if (!row.option.empty())
                QTest::newRow(row.name.data()) << commandOf(row) << text(row.option);
    }
    // Asks only the command that commandOf chooses, so an option shared by several commands is
    // looked for in the help of the first of them.
    void everyOptionIsInItsCommandsHelp()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, option);
        const Run help = run(command + QStringList{"--help"});
        QCOMPARE(help.status, 0);
        // The option must stand alone: no letter, digit or dash may come before it, and a space
        // and the single word T must follow. A longer option that merely begins with the same
        // letters therefore does not count.
        const QRegularExpression word(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option) +
                                      QStringLiteral(" T\\b"));
        QVERIFY2(QString::fromUtf8(help.out).contains(word), qPrintable(option));
    }

    // An option sets the box its row names: the command given it computes what the design
    // with that box so, put into a session, computes (or refuses it with the same message).
    // The value is the start value and a quarter, or one that fits where the box starts empty.
    void everyOptionSetsItsBox_data()
    {
        QTest::addColumn<QString>("name");
        for (const InputRow& row : inputTable())
            if (!row.option.empty())
                QTest::newRow(row.name.data()) << text(row.name);
    }
    // Builds one set of inputs twice, as arguments for the command line and as a Design for a
    // session in this process, then compares the two outcomes byte for byte. Options, boxes and
    // modes must describe the same calculation, or the comparison fails for a reason that has
    // nothing to do with the row.
    void everyOptionSetsItsBox()
    {
        QFETCH(QString, name);
        const InputRow& row = input(name.toStdString());
        const QStringList command = commandOf(row);
        // Turns commandOf's answer back into the use it came from, so a command added there needs
        // its line here too; otherwise it would be taken for cost.
        const InputUse use = command == QStringList{"steady"}               ? UseSteady
                             : command == QStringList{"transient"}          ? UseTransient
                             : command == QStringList{"sweep", "steady"}    ? UseSteadyRange
                             : command == QStringList{"sweep", "transient"} ? UseTransientRange
                             : command == QStringList{"pipe"}               ? UsePipe
                             : command == QStringList{"layout"}             ? UseLayout
                                                                            : UseCost;
        // The options the command needs beside the row's own.
        std::vector<std::pair<QString, QString>> options;
        // A row that swaps takes the place of the option the command otherwise needs, so --dc, or
        // --time for transient, is left out beside it.
        if (use == UseSteady && !row.swaps)
            options = {{"--dc", "0.375"}};
        if (use == UseTransient && !row.swaps)
            options = {{"--time", "1"}};
        // These two rows count only when the drained area is worked out from length and spacing,
        // so their run gives those two options in place of --area.
        const bool fromLength = row.name == "txtLateralLength" || row.name == "txtPipeSpacing";
        if (use == UsePipe)
            options = fromLength ? std::vector<std::pair<QString, QString>>{{"--dc", "0.375"},
                                                                            {"--length", "1320"},
                                                                            {"--spacing", "80"},
                                                                            {"--grade", "0.2"}}
                                 : std::vector<std::pair<QString, QString>>{
                                       {"--dc", "0.375"}, {"--area", "20"}, {"--grade", "0.2"}};
        if (use == UseCost) {
            options = {{"--spacing", "80"}, {"--area", "20"}, {"--lateral-cost", "2"}};
            // The main's length and cost are given together, as are interest and years below, so
            // that the row under test has its partner.
            if (row.name == "txtMainLength" || row.name == "txtMainCost")
                options.push_back({"--main-length", "1320"}), options.push_back({"--main-cost", "3.5"});
            if (row.name == "txtInterest" || row.name == "txtYears")
                options.push_back({"--interest", "5"}), options.push_back({"--years", "20"});
        }
        if (use == UseLayout) {
            options = {{"--width", "1320"}, {"--length", "1320"},       {"--spacing", "77"},
                       {"--dc", "0.375"},   {"--lateral-grade", "0.1"}, {"--main-grade", "0.1"}};
            if (row.name == "txtLayoutInterest" || row.name == "txtLayoutYears")
                options.push_back({"--interest", "5"}), options.push_back({"--years", "20"});
        }
        // An empty start text cannot go to std::stod, which throws when it finds no number, so it
        // counts as 0 and leads to the value 7 below.
        const double start = row.start.empty() ? 0 : std::stod(std::string(row.start));
        // The value has to differ from the start, or an option that set nothing would go
        // unnoticed. A start text of 4 gives 5, being 4 times 1.25, written with up to nine
        // digits.
        const QString value = row.name == "txtRoughness" || row.name == "txtLayoutRoughness"
                                  ? QString("0.013")
                              : row.name == "txtPipeSize" ? QString("10")
                              : start == 0                ? QString("7")
                                                          : QString::number(start * 1.25, 'g', 9);
        // An envelope goes with the size of the drain it surrounds.
        if (row.name == "txtEnvelope" || row.name == "txtTEnvelope")
            options.push_back({"--drain-size", "4"});
        // Drops the prepared value for the row's own option before the tested value is added, so
        // that no option is given twice. For the cost row of --area, the pair with 20 goes and the
        // new value takes its place.
        std::erase_if(options, [&](const auto& option) { return option.first == text(row.option); });
        options.push_back({text(row.option), value});

        Design design = newDesign();
        QStringList args = command;
        for (const auto& [option, given] : options) {
            args << option << given;
            // Looks the box up by use as well as by option, because the same option, such as --dc,
            // is given to several commands. A null left here means that the list above holds an
            // option the table does not have for this command.
            const InputRow* set = nullptr;
            for (const InputRow& candidate : inputTable())
                if (usedBy(candidate, use) && text(candidate.option) == option)
                    set = &candidate;
            QVERIFY2(set, qPrintable(option));
            design.boxes[std::string(set->name)] = given.toStdString();
        }
        // Boxes alone do not say which way a calculation runs. The command line has to infer it
        // from the options given, while the design must state it, here and in the modes below.
        design.pipe.areaFromLength = fromLength;
        // A given spacing asks for the drainage coefficient, and anything else asks for the
        // spacing. Transient follows the same pattern, with time in place of the coefficient.
        if (use == UseSteady)
            design.steadyMode =
                row.name == "txtSpacing" ? SteadyMode::DrainageCoefficient : SteadyMode::Spacing;
        if (use == UseTransient)
            design.transientMode = row.name == "txtTSpacing" ? TransientMode::Time : TransientMode::Spacing;
        // The profile's options choose what they give: two layers, a typed radius, one from the drain.
        design.profile.twoLayers = row.name == "txtKBelow";
        // The typed radius is tested first, then the rows that describe the drain; all other rows
        // keep the standard radius. An envelope row counts as the drain's, which is why
        // --drain-size was added for it.
        const auto radiusOf = [&row](std::string_view typed, std::initializer_list<std::string_view> drain) {
            return row.name == typed                                                ? RadiusChoice::Typed
                   : std::find(drain.begin(), drain.end(), row.name) != drain.end() ? RadiusChoice::FromDrain
                                                                                    : RadiusChoice::Standard;
        };
        design.profile.steadyRadius = radiusOf("txtRadius", {"txtDrainSize", "txtEnvelope"});
        design.profile.transientRadius = radiusOf("txtTRadius", {"txtTDrainSize", "txtTEnvelope"});

        // One of these two is filled: expected when the calculation succeeds, refusal when it
        // throws. An empty refusal is the sign of success further down.
        std::string expected;
        std::string refusal;
        try {
            DesignSession session;
            session.putDesign(design);
            // Each branch rebuilds what the command prints. One-line results get the newline that
            // the command adds, while the results file and the layout summary are compared as they
            // are returned.
            if (use == UseSteady)
                expected = session.calculateSteady().text + "\n";
            else if (use == UseTransient)
                expected = session.calculateTransient().text + "\n";
            else if (use == UseSteadyRange || use == UseTransientRange)
                expected = resultsFileBytes(
                    session.soilTitle(),
                    (use == UseSteadyRange ? session.sweepSteady() : session.sweepTransient())->result.grid);
            else if (use == UsePipe)
                expected = pipeLine(session.calculatePipeAndCost().pipe) + "\n";
            else if (use == UseLayout)
                expected = layoutSummary(session.calculateLayout());
            else
                expected = costLine(*session.calculatePipeAndCost().cost) + "\n";
        } catch (const CalculationError& error) {
            // A refusal counts as a valid outcome, as long as the command line gives the same
            // message, with nothing before it, and exits with 1.
            refusal = std::string(error.what()) + "\n";
        }
        const Run cli = run(args);
        if (refusal.empty()) {
            QVERIFY2(cli.status == 0, cli.err.constData());
            QCOMPARE(cli.out, QByteArray::fromStdString(expected));
        } else {
            QCOMPARE(cli.status, 1);
            QCOMPARE(cli.err, QByteArray::fromStdString(refusal));
        }

        // Steady and transient keep it in its own box of the design they save.
        if (use == UseSteady || use == UseTransient) {
            const QString saved = folder.filePath(name + ".quarnel");
            const Run save = run(args + QStringList{"--save-design", saved});
            // Saving must not change whether the command succeeds. When the calculation was
            // refused there is no design to read back, so the check below is left out.
            QCOMPARE(save.status, cli.status);
            if (save.status == 0) {
                QFile file(saved);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const Design opened = readDesignText(file.readAll().toStdString(), catalogue());
                // Compares with the value as typed on the command line, so the saved box must hold
                // that text and not a number formatted from it.
                QCOMPARE(text(opened.text(row.name)), value);
            }
        }
    }

    // A batch column sets the box its option sets: a row with the column alone computes (or
    // is refused) as the command with the option does, with a value the box cannot read.
    void everyBatchColumnIsItsOption_data()
    {
        QTest::addColumn<QString>("name");
        for (const InputRow& row : inputTable())
            if (!row.batchColumn.empty())
                QTest::newRow(row.name.data()) << text(row.name);
    }
    // Sets two runs of the program side by side, a batch of one row read from standard input and
    // the single command, both with --json. The single command's exit status decides whether
    // results or messages are compared.
    void everyBatchColumnIsItsOption()
    {
        QFETCH(QString, name);
        const InputRow& row = input(name.toStdString());
        // Layout columns are tried on a steady row, because the layout needs the spacing and
        // coefficient which that row supplies.
        if (usedBy(row, UseLayout)) {
            // A layout column lays the steady design out at its spacing (87 ft at the start values)
            // and coefficient, as layout does given them.
            for (const char* value : {"abc", "1000"}) {
                QByteArray heading = "command,dc";
                QByteArray cells = "steady,0.375";
                QStringList single{"layout", "--spacing", "87", "--dc", "0.375"};
                for (const auto& [column, given] :
                     std::vector<std::pair<QByteArray, QByteArray>>{{"width", "1320"},
                                                                    {"length", "1320"},
                                                                    {"lateral-grade", "0.1"},
                                                                    {"main-grade", "0.1"}}) {
                    // Only the column under test takes the trial value; the other three keep
                    // figures that work. For width with 1000, the row sent is
                    // steady,0.375,1000,1320,0.1,0.1.
                    const QByteArray cell =
                        column == QByteArray(row.batchColumn.data()) ? QByteArray(value) : given;
                    heading += "," + column;
                    cells += "," + cell;
                    single += QStringList{"--" + QString(column), QString(cell)};
                }
                const Run batch = run({"batch", "--json"}, heading + "\n" + cells + "\n");
                // The batch has a single row, so its whole output is one JSON object and can be
                // parsed without splitting it into lines.
                const QJsonObject line = QJsonDocument::fromJson(batch.out.trimmed()).object();
                const Run alone = run(single + QStringList{"--json"});
                if (alone.status == 0) {
                    const QJsonObject layout = QJsonDocument::fromJson(alone.out.trimmed()).object();
                    // The two outputs arrange the same facts differently: batch has lateralSize
                    // directly in its layout object, while layout has size within laterals.
                    QCOMPARE(line.value("layout").toObject().value("lateralSize"),
                             layout.value("laterals").toObject().value("size"));
                    QCOMPARE(line.value("layout").toObject().value("mainBySize"),
                             layout.value("main").toObject().value("bySize"));
                } else {
                    // The batch reports the refusal in its error field without a newline, whereas
                    // standard error ends with one, hence the newline added before comparing.
                    QCOMPARE(line.value("error").toString() + "\n", QString::fromUtf8(alone.err));
                }
            }
            return;
        }
        // With layout dealt with above, a column that is not for steady is tried on a transient
        // row.
        const QString command = usedBy(row, UseSteady) ? "steady" : "transient";
        for (const char* value : {"abc", "0.5"}) {
            QByteArray heading = "command," + QByteArray(row.batchColumn.data());
            QByteArray cells = command.toUtf8() + "," + value;
            QStringList single{command, text(row.option), value};
            // Completes the row with what its command needs. A transient column c with the value
            // 0.5 is sent as the heading command,c,time and the cells transient,0.5,1, beside a
            // single command that has --time 1.
            if (!row.swaps) {
                heading += command == "steady" ? ",dc" : ",time";
                cells += command == "steady" ? ",0.375" : ",1";
                single += command == "steady" ? QStringList{"--dc", "0.375"} : QStringList{"--time", "1"};
            }
            // An envelope goes with the size of the drain it surrounds.
            if (row.name == "txtEnvelope" || row.name == "txtTEnvelope") {
                // The size is found through its own table row, so that the batch gets its column
                // name and the single command its option name, both with 4.
                const InputRow& size = input(row.name == "txtEnvelope" ? "txtDrainSize" : "txtTDrainSize");
                heading += "," + QByteArray(size.batchColumn.data());
                cells += ",4";
                single += QStringList{text(size.option), "4"};
            }
            const Run batch = run({"batch", "--json"}, heading + "\n" + cells + "\n");
            const QJsonObject line = QJsonDocument::fromJson(batch.out.trimmed()).object();
            const Run alone = run(single + QStringList{"--json"});
            if (alone.status == 0) {
                const QJsonObject result = QJsonDocument::fromJson(alone.out.trimmed()).object();
                QCOMPARE(line.value("shown"), result.value("shown"));
            } else {
                QCOMPARE(line.value("error").toString() + "\n", QString::fromUtf8(alone.err));
            }
        }
    }

    // Every material, shape and mode word: written to a design file and read back, taken by
    // the command line, and named in the report.
    void everyWordComesBack()
    {
        for (const auto& word : MaterialWords) {
            Design design = newDesign();
            design.pipe.material = word.value;
            const std::string file = designFileText(design);
            // The spelling within the file is checked too, since a word written and read with the
            // same mistake would still come back.
            QVERIFY(file.find("\"material\": \"" + std::string(word.word) + "\"") != std::string::npos);
            QCOMPARE(int(readDesignText(file, catalogue()).pipe.material), int(word.value));
            const Run pipe = run({"pipe", "--dc", "0.375", "--area", "20", "--grade", "0.2", "--material",
                                  text(word.word), "--json"});
            QVERIFY2(pipe.status == 0, pipe.err.constData());
            // Sizes a pipe in this process from the start values with only the material changed.
            // The roughness n is the figure compared with the command line's, as it is what the
            // material's choice shows up in.
            PipeBoxes boxes = pipeStartValues();
            boxes.material = word.value;
            const PipeInputs inputs = readPipeBoxes(boxes);
            const PipeDesign sized{inputs, sizePipe(inputs)};
            QCOMPARE(QJsonDocument::fromJson(pipe.out).object().value("n").toDouble(), sized.sizing.n);
            QVERIFY2(pipeLine(sized).find(std::string(word.name)) != std::string::npos, word.word.data());
        }
        for (const auto& word : ShapeWords) {
            Design design = newDesign();
            design.shape = word.value;
            QCOMPARE(int(readDesignText(designFileText(design), catalogue()).shape), int(word.value));
            const TransientBoxes boxes = transientStartValues();
            // Made from the start values, which have to describe the same design as --time 1 does,
            // since the text shown by the command line is compared with this result below.
            const TransientDesign made{boxes, TransientMode::Spacing, word.value,
                                       transientCalculate(TransientMode::Spacing, word.value, boxes)};
            const ReportContent report = transientReport(reportSoil(catalogue(), 0, " Select a Soil Series"),
                                                         made, ReportStamp{"2027-01-02", "0"});
            QVERIFY2(report.subtitle.find(std::string(word.name)) != std::string::npos,
                     report.subtitle.c_str());
            QStringList args{"transient", "--time", "1", "--json"};
            // The command line has a flag for the parabolic shape only; leaving it out chooses the
            // other shape, so no word is passed.
            if (word.value == WaterTableShape::Parabolic)
                args << "--parabolic";
            const Run cli = run(args);
            QCOMPARE(QString::fromUtf8(
                         QJsonDocument::fromJson(cli.out).object().value("shown").toString().toUtf8()),
                     text(made.result.text));
        }
        // The words for modes, area and units are tried through the design file alone. The enum
        // values are compared as int, which QCOMPARE can print when they differ.
        for (const auto& word : SteadyModeWords) {
            Design design = newDesign();
            design.steadyMode = word.value;
            QCOMPARE(int(readDesignText(designFileText(design), catalogue()).steadyMode), int(word.value));
        }
        for (const auto& word : TransientModeWords) {
            Design design = newDesign();
            design.transientMode = word.value;
            QCOMPARE(int(readDesignText(designFileText(design), catalogue()).transientMode), int(word.value));
        }
        for (const auto& word : PipeAreaWords) {
            Design design = newDesign();
            design.pipe.areaFromLength = word.value;
            QCOMPARE(readDesignText(designFileText(design), catalogue()).pipe.areaFromLength, word.value);
        }
        for (const auto& word : UnitWords) {
            // The units go into newDesign rather than being set afterwards, because the start
            // texts of the boxes depend on them.
            Design design = newDesign(word.value);
            QCOMPARE(int(readDesignText(designFileText(design), catalogue()).units), int(word.value));
        }
    }
};

// Starts the tests with a core application and no window system, so they also run without a
// display. The moc file is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestInputTable)
#include "test_input_table.moc"
