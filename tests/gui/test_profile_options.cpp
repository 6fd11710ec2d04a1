// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's Two layers option and drain-radius choices: the boxes each shows and hides,
// the tab order through them, their accessible names in both units, the designs they give
// (the worked examples), a box hidden is never read, a refusal, design files, one of My
// Soils with two layers, and the water table of two layers.
#include "gui/window_test.h"
#include "results/design_session.h"
#include "ui/main_window.h"
#include "ui/my_soils_page.h"
#include "ui/water_table_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using guitest::child;
using namespace quarnel;

namespace {

// Asks Qt's accessibility layer instead of the widget's own property, so a name taken from a
// button's caption or a label's buddy counts as well. A widget without an interface gives an empty
// string, which the callers' comparisons then fail on.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// One design tab's names for its radius.
struct RadiusNames {
    // The index of the page in tabSpacing. The other members are object names, to be looked up in
    // the window.
    int tab;
    const char* frame;
    const char* standard;
    const char* typed;
    const char* fromDrain;
    const char* radius;
    const char* drainSize;
    const char* envelope;
    const char* help;
    const char* waterTable;
};
// Filled by position, and nearly every member is a plain string, so two names put in the wrong
// order would still compile. Keep the order of the members here and in TransientNames.
const RadiusNames SteadyNames{
    0,           "fraRadius",    "optRadiusStandard", "optRadiusTyped", "optRadiusFromDrain",
    "txtRadius", "txtDrainSize", "txtEnvelope",       "Command2",       "cmdWaterTable"};
const RadiusNames TransientNames{1,
                                 "fraTRadius",
                                 "optTRadiusStandard",
                                 "optTRadiusTyped",
                                 "optTRadiusFromDrain",
                                 "txtTRadius",
                                 "txtTDrainSize",
                                 "txtTEnvelope",
                                 "Command1",
                                 "cmdTWaterTable"};

} // namespace

// Lets the `checked` column of the tab-order test carry this list through addColumn and QFETCH.
// The macro specialises a template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<QByteArray>)

class TestProfileOptions : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QCheckBox* twoLayers() { return child<QCheckBox>(window, "chkTwoLayers"); }
    void showTab(int index) { child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index); }
    // Sends key presses, so the box reacts as it does to a user's typing, which setText would not
    // bring about. The selection makes the first key replace the old text; an empty `text` would
    // send no key and leave the box as it was.
    void type(const char* name, const char* text)
    {
        box(name)->selectAll();
        QTest::keyClicks(box(name), QString::fromLatin1(text));
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

    // Save Report... of the steady tab, the dialog answered with `path`.
    void saveReport(const QString& path)
    {
        // Declared before the dialog is opened so that it lives until the whole exchange is over.
        guitest::ReplaceAnswerer replacer;
        // The first function opens the dialog and the second answers it. The QVERIFY and QFAIL
        // inside the second return from that lambda only, so the code after this call still runs
        // when one of them fails.
        const guitest::Answered answered =
            guitest::answerModal([&] { click("cmdReport"); },
                                 [&](QWidget* modal) {
                                     auto* dialog = qobject_cast<QFileDialog*>(modal);
                                     QVERIFY(dialog);
                                     // The folder is listed in the background first.
                                     QTest::qWait(200);
                                     // The name Qt gives the file name box of its own dialog; a
                                     // dialog drawn by the platform has no such child.
                                     auto* edit = child<QLineEdit>(dialog, "fileNameEdit");
                                     edit->clear();
                                     QTest::keyClicks(edit, path);
                                     // An open completion list could take the Return key meant for
                                     // the box, and the dialog would then stay up.
                                     if (QCompleter* completer = edit->completer())
                                         completer->popup()->hide();
                                     QTest::keyClick(edit, Qt::Key_Return);
                                     if (dialog->isVisible()) {
                                         // The dialog is closed before the failure is recorded,
                                         // because a modal dialog left open would keep the rest of
                                         // the test waiting.
                                         dialog->reject();
                                         QFAIL("the dialog did not take the name");
                                     }
                                 });
        QVERIFY2(answered.seen, "the save dialog did not come up");
    }

  protected:
    // A library with one soil of two layers, for the window to start with.
    QWidget* createWindow() override
    {
        // The library is written before the base class makes the window, since the window is to
        // find the soil when it starts. The folder may not exist yet, and QFile does not create
        // folders.
        QDir().mkpath(QFileInfo(userSoilsFile()).path());
        QFile file(userSoilsFile());
        // The last column, hydConBelow, is what gives the soil its second layer: 1.5 ft/day above
        // the drains and 0.5 below, with the impermeable layer at 8 ft.
        // aSoilOfTwoLayersChoosesThem relies on these numbers.
        if (file.open(QIODevice::WriteOnly))
            file.write("name,group,hydCon,drainPor,impDepth,note,hydConBelow\r\n"
                       "Wet corner,,1.5,0.06,8,clay below,0.5\r\n");
        // Closing flushes the text to disk before the window is made.
        file.close();
        return guitest::WindowTest::createWindow();
    }

  private slots:
    void twoLayersShowsTheConductivityBelowTheDrains()
    {
        // The page has to be in front: isVisible() is false for everything on a page that is not
        // shown, and the checks for hidden boxes would then pass for the wrong reason.
        showTab(0);
        QVERIFY(!twoLayers()->isChecked());
        QVERIFY(!box("txtKBelow")->isVisible());
        QVERIFY(!child<QLabel>(window, "lblKBelow")->isVisible());
        // Taken while the box is hidden and compared once it is shown: the frame must keep room
        // for the row, so that nothing below it moves when the option is switched.
        const int height = child<QGroupBox>(window, "fraLayers")->height();
        twoLayers()->click();
        QVERIFY(box("txtKBelow")->isVisible());
        QVERIFY(child<QLabel>(window, "lblKBelow")->isVisible());
        // The session follows the click at once, with no calculation in between.
        QVERIFY(window->session().design().profile.twoLayers);
        QCOMPARE(child<QGroupBox>(window, "fraLayers")->height(), height);
        twoLayers()->click();
        QVERIFY(!box("txtKBelow")->isVisible());
        QVERIFY(!window->session().design().profile.twoLayers);
        // A steady-state option only: the transient tab has none.
        QVERIFY(!child<QTabWidget>(window, "tabSpacing")->widget(1)->findChild<QCheckBox*>("chkTwoLayers"));
    }

    void eachRadiusShowsItsBoxes_data()
    {
        QTest::addColumn<bool>("transient");
        QTest::newRow("steady") << false;
        QTest::newRow("transient") << true;
    }
    // Runs the same steps on either tab, with the object names taken from the matching
    // RadiusNames: standard, typed, from the drain, then back to standard.
    void eachRadiusShowsItsBoxes()
    {
        QFETCH(bool, transient);
        const RadiusNames& n = transient ? TransientNames : SteadyNames;
        showTab(n.tab);
        // Lists the boxes now visible, in the fixed order radius, drain size, envelope, so one
        // comparison covers both what must be shown and what must be hidden.
        const auto shown = [&] {
            QStringList names;
            for (const char* name : {n.radius, n.drainSize, n.envelope})
                if (box(name)->isVisible())
                    names << name;
            return names;
        };
        // Reads the session anew at each call, so it gives the choice as it stands after the
        // latest click.
        const auto choice = [&] {
            const ProfileChoices& p = window->session().design().profile;
            return transient ? p.transientRadius : p.steadyRadius;
        };
        QVERIFY(child<QRadioButton>(window, n.standard)->isChecked());
        QCOMPARE(shown(), QStringList());
        const int height = child<QGroupBox>(window, n.frame)->height();
        guitest::clickOption(child<QRadioButton>(window, n.typed));
        QCOMPARE(shown(), QStringList{n.radius});
        QVERIFY(choice() == RadiusChoice::Typed);
        guitest::clickOption(child<QRadioButton>(window, n.fromDrain));
        QCOMPARE(shown(), (QStringList{n.drainSize, n.envelope}));
        QVERIFY(choice() == RadiusChoice::FromDrain);
        QCOMPARE(child<QGroupBox>(window, n.frame)->height(), height);
        guitest::clickOption(child<QRadioButton>(window, n.standard));
        QCOMPARE(shown(), QStringList());
        QVERIFY(choice() == RadiusChoice::Standard);
        // The other tab's choice is its own.
        const ProfileChoices& p = window->session().design().profile;
        // This run clicked the options of one tab only, so the other must still hold the choice it
        // started with.
        QVERIFY((transient ? p.steadyRadius : p.transientRadius) == RadiusChoice::Standard);
    }

    // Tab goes on from the help button through the options and the boxes they show, then to
    // the buttons under them.
    void tabGoesThroughTheOptionsAndTheirBoxes_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<QByteArray>>("checked");
        QTest::addColumn<QStringList>("order");
        // Tab stops once in a group of radio buttons, at the checked one, and the arrow keys move
        // within the group. That is why each row names a single radius option.
        QTest::newRow("steady, as it starts")
            << 0 << QList<QByteArray>{}
            << QStringList{"Command2", "chkTwoLayers", "optRadiusStandard", "cmdWaterTable"};
        // Each box comes straight after the option that shows it: txtKBelow after chkTwoLayers,
        // then the two drain boxes after their radio button.
        QTest::newRow("steady, two layers, from the drain")
            << 0 << QList<QByteArray>{"chkTwoLayers", "optRadiusFromDrain"}
            << QStringList{"Command2",     "chkTwoLayers", "txtKBelow",    "optRadiusFromDrain",
                           "txtDrainSize", "txtEnvelope",  "cmdWaterTable"};
        QTest::newRow("steady, a radius typed")
            << 0 << QList<QByteArray>{"optRadiusTyped"}
            << QStringList{"Command2", "chkTwoLayers", "optRadiusTyped", "txtRadius", "cmdWaterTable"};
        QTest::newRow("transient, a radius typed")
            << 1 << QList<QByteArray>{"optTRadiusTyped"}
            << QStringList{"Command1", "optTRadiusTyped", "txtTRadius", "cmdTWaterTable"};
        QTest::newRow("transient, from the drain")
            << 1 << QList<QByteArray>{"optTRadiusFromDrain"}
            << QStringList{"Command1", "optTRadiusFromDrain", "txtTDrainSize", "txtTEnvelope",
                           "cmdTWaterTable"};
    }
    void tabGoesThroughTheOptionsAndTheirBoxes()
    {
        QFETCH(int, tab);
        QFETCH(QList<QByteArray>, checked);
        QFETCH(QStringList, order);
        showTab(tab);
        // The names may belong to a check box or a radio button. The typed findChild returns null
        // for a radio button, which sends it to the other branch.
        for (const QByteArray& name : checked) {
            if (auto* check = window->findChild<QCheckBox*>(QString::fromLatin1(name)))
                check->click();
            else
                guitest::clickOption(child<QRadioButton>(window, name.constData()));
        }
        child<QWidget>(window, qPrintable(order.first()))->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // The first name is the starting point and needs no key, so a row of four names takes
        // three presses of Tab. Each press goes to whichever widget has the focus by then, as it
        // would from a keyboard.
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    void theControlsAreNamed_data()
    {
        QTest::addColumn<bool>("metric");
        QTest::newRow("US") << false;
        QTest::newRow("metric") << true;
    }
    void theControlsAreNamed()
    {
        QFETCH(bool, metric);
        if (metric)
            window->setUnits(UnitSystem::Metric);
        const char* length = metric ? "m" : "ft";
        const char* size = metric ? "mm" : "in";
        // The unit in a name follows the window's units, except in the standard radius, which
        // stays "2/30 ft" in metric too.
        const QList<QPair<const char*, QString>> names{
            {"chkTwoLayers", "Two layers"},
            {"txtKBelow",
             QString("Hydraulic Conductivity below the drains (%1)").arg(metric ? "m/day" : "ft/day")},
            {"optRadiusStandard", "Standard drain radius, 2/30 ft"},
            {"optRadiusTyped", "Drain radius typed"},
            {"optRadiusFromDrain", "Drain radius from the drain's size and envelope"},
            {"txtRadius", QString("Effective radius (%1)").arg(length)},
            {"txtDrainSize", QString("Drain size (%1)").arg(size)},
            {"txtEnvelope", QString("Envelope thickness (%1)").arg(size)},
            {"optTRadiusStandard", "Standard drain radius, 2/30 ft"},
            {"txtTRadius", QString("Effective radius (%1)").arg(length)},
            {"txtTDrainSize", QString("Drain size (%1)").arg(size)},
            {"txtTEnvelope", QString("Envelope thickness (%1)").arg(size)},
        };
        for (const auto& [name, accessible] : names) {
            QWidget* widget = child<QWidget>(window, name);
            QCOMPARE(accessibleName(widget), accessible);
            // A tool tip of 20 characters or fewer counts as no explanation.
            QVERIFY2(widget->toolTip().size() > 20, name);
        }
        QVERIFY(box("txtKBelow")->toolTip().contains(metric ? "m/day" : "ft/day"));
        QVERIFY(box("txtRadius")->toolTip().contains("2·b/π"));
        // Among what the steady tab shows with every box out, no name is given twice.
        showTab(0);
        twoLayers()->click();
        guitest::clickOption(child<QRadioButton>(window, "optRadiusFromDrain"));
        // Maps each name to the object that has it, so that a failure can report both widgets
        // sharing a name.
        QMap<QString, QString> seen;
        for (QWidget* widget : child<QTabWidget>(window, "tabSpacing")->widget(0)->findChildren<QWidget*>()) {
            // Leaves out what a user cannot reach now: hidden widgets and those that take no
            // focus. Labels and anything that is neither a line edit nor a button are left out as
            // well.
            if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus ||
                qobject_cast<QLabel*>(widget) ||
                !(qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)))
                continue;
            const QString name = accessibleName(widget);
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
            QVERIFY2(!seen.contains(name),
                     qPrintable(name + ": " + seen.value(name) + ", " + widget->objectName()));
            seen.insert(name, widget->objectName());
        }
    }

    // The worked examples typed into the window: 52 ft for Kt 1.5, Kb 0.5 ft/day with the
    // layer at 8 ft; 88 ft for r = 0.25 ft and a 4 in drain in 1 in of gravel at the layer at
    // 12 ft; 88 ft for the transient start design with r = 0.25 ft.
    void theWindowDesignsTheWorkedExamples()
    {
        showTab(0);
        type("txtImpDepth", "8");
        type("txtHydCon", "1.5");
        twoLayers()->click();
        type("txtKBelow", "0.5");
        click("cmdCalculate");
        // The window writes a calculated spacing with a leading space, while a start value has
        // none, so these comparisons also tell a result from a text left standing.
        QCOMPARE(box("txtSpacing")->text(), QString(" 52"));
        // Back to one layer: the 0.5 stays in its box but no longer counts, while the 1.5 ft/day
        // typed above is used in the designs that follow.
        twoLayers()->click();
        type("txtImpDepth", "12");
        guitest::clickOption(child<QRadioButton>(window, "optRadiusTyped"));
        type("txtRadius", "0.25");
        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 88"));
        // Looks past the rounded spacing at the radius the design was made with. 0.25 has an exact
        // float value, so no rounding blurs the comparison.
        QCOMPARE(guitest::steadyValues(*window).Radius, 0.25f);
        // Half of 4 in plus 1 in is 3 in, or 0.25 ft: the radius typed just before, so the spacing
        // must again be 88 ft. Return in the box takes the place of the button here.
        guitest::clickOption(child<QRadioButton>(window, "optRadiusFromDrain"));
        type("txtDrainSize", "4");
        type("txtEnvelope", "1");
        QTest::keyClick(box("txtEnvelope"), Qt::Key_Return);
        QCOMPARE(box("txtSpacing")->text(), QString(" 88"));
        // The standard 2/30 ft is about 0.067 ft, and the smaller radius brings the drains closer,
        // from 88 to 81 ft. The boxes still hold the other radii, which must not count.
        guitest::clickOption(child<QRadioButton>(window, "optRadiusStandard"));
        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 81"));

        showTab(1);
        // Only the radius is changed on this tab; everything else keeps its start value.
        guitest::clickOption(child<QRadioButton>(window, "optTRadiusTyped"));
        type("txtTRadius", "0.25");
        click("cmdTCal");
        QCOMPARE(box("txtTSpacing")->text(), QString(" 88"));
    }

    // What a hidden box holds is never read: one layer with nonsense below, the standard radius
    // with a radius of 0.
    void aHiddenBoxIsNotRead()
    {
        showTab(0);
        // The option is switched on to type the 0 and off again to hide it. The radius below is
        // treated the same way.
        twoLayers()->click();
        type("txtKBelow", "0");
        twoLayers()->click();
        guitest::clickOption(child<QRadioButton>(window, "optRadiusTyped"));
        type("txtRadius", "0");
        guitest::clickOption(child<QRadioButton>(window, "optRadiusStandard"));
        click("cmdCalculate");
        // 87 ft is the spacing of the untouched start values, so neither 0 had an effect.
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
    }

    void aRefusalNamesTheBox()
    {
        showTab(0);
        guitest::clickOption(child<QRadioButton>(window, "optRadiusTyped"));
        // 5 ft is more than the drain depth of 4 ft, so the radius cannot be used.
        type("txtRadius", "5");
        const guitest::Answered answer = guitest::answerModal([&] { click("cmdCalculate"); });
        QVERIFY(answer.seen);
        QCOMPARE(answer.title, QString("Cannot Calculate"));
        QVERIFY2(
            answer.text.startsWith("\"Effective radius (ft)\" is 5: the effective drain radius must be less "
                                   "than the drain depth of 4 ft"),
            qPrintable(answer.text));
        // The start text without the leading space of a result: the refused calculation has
        // written nothing.
        QCOMPARE(box("txtSpacing")->text(), QString("80"));
    }

    // A design put in shows its choices; one of version 1 (without them) puts them back.
    void aDesignShowsItsChoices()
    {
        Design design = newDesign();
        // In order: two layers, the steady tab's radius, the transient tab's radius. The two tabs
        // get different choices so that a mix-up between them would show.
        design.profile = {true, RadiusChoice::FromDrain, RadiusChoice::Typed};
        design.boxes["txtKBelow"] = "0.5";
        design.boxes["txtEnvelope"] = "3";
        window->applyDesign(design);
        showTab(0);
        QVERIFY(twoLayers()->isChecked());
        QVERIFY(box("txtKBelow")->isVisible());
        QCOMPARE(box("txtKBelow")->text(), QString("0.5"));
        QVERIFY(child<QRadioButton>(window, "optRadiusFromDrain")->isChecked());
        QCOMPARE(box("txtEnvelope")->text(), QString("3"));
        QVERIFY(child<QRadioButton>(window, "optTRadiusTyped")->isChecked());
        // A new design over one with every choice changed: the options and the boxes must all go
        // back, the conductivity below to 3 and the envelope to 0, with nothing left of the design
        // before.
        window->applyDesign(newDesign());
        QVERIFY(!twoLayers()->isChecked());
        QVERIFY(!box("txtKBelow")->isVisible());
        QCOMPARE(box("txtKBelow")->text(), QString("3"));
        QCOMPARE(box("txtEnvelope")->text(), QString("0"));
        QVERIFY(child<QRadioButton>(window, "optRadiusStandard")->isChecked());
        QVERIFY(child<QRadioButton>(window, "optTRadiusStandard")->isChecked());
    }

    // Choosing the library's soil of two layers checks Two layers and fills the box below.
    void aSoilOfTwoLayersChoosesThem()
    {
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(2);
        // Lets the page just brought forward be laid out, since the item's rectangle is read from
        // the tree below.
        QCoreApplication::processEvents();
        auto* tree = child<QTreeWidget>(window, "tvwMySoils");
        const auto items = tree->findItems("Wet corner", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // An item out of view has no place in the viewport where it could be clicked.
        tree->scrollToItem(items.first());
        // The rectangle is in the viewport's coordinates, which is why the mouse events go to the
        // viewport and not to the tree.
        const QPoint centre = tree->visualItemRect(items.first()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
        showTab(0);
        // The choice has to arrive with the soil, as nothing in this test clicks the check box.
        QVERIFY(twoLayers()->isChecked());
        QCOMPARE(box("txtKBelow")->text(), QString("0.5"));
        QCOMPARE(box("txtImpDepth")->text(), QString("8"));
        click("cmdCalculate");
        // The soil has the numbers of the first worked example, so it must give the same 52 ft.
        QCOMPARE(box("txtSpacing")->text(), QString(" 52"));
    }

    // A switch of units converts the new boxes and relabels them.
    void aSwitchOfUnitsConvertsTheBoxes()
    {
        // The steady page is not brought forward: this test reads texts and never asks what is
        // visible, and the keys go straight to the boxes.
        twoLayers()->click();
        type("txtKBelow", "0.5");
        guitest::clickOption(child<QRadioButton>(window, "optRadiusFromDrain"));
        type("txtDrainSize", "4");
        window->setUnits(UnitSystem::Metric);
        // 0.5 ft/day = 0.1524 m/day; 4 in = 101.6 mm.
        QCOMPARE(box("txtKBelow")->text(), QString(" .1524"));
        QCOMPARE(box("txtDrainSize")->text(), QString(" 101.6"));
        QCOMPARE(child<QLabel>(window, "lblKBelow")->text(),
                 QString("Hydraulic Conductivity below the drains (m/day)"));
        QCOMPARE(child<QLabel>(window, "lblEnvelope")->text(), QString("Envelope thickness (mm)"));
    }

    // The report saved from the window, read with pdftotext: the profile table, the equation
    // and its reference, the radius and how much it moves the spacing (52 ft with 2/30 ft,
    // 55 ft with the 0.417 ft of a 4 in drain in 3 in of gravel: 5.4 %), in metric too.
    void theReportPrintsTheProfileAndTheRadius()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A missing pdftotext fails the test instead of skipping it.
        QVERIFY2(!program.isEmpty(), "pdftotext is not installed (poppler-utils)");
        // Holds both reports and is deleted with them when the test ends, even after a failed
        // check.
        QTemporaryDir folder;
        showTab(0);
        type("txtImpDepth", "8");
        type("txtHydCon", "1.5");
        twoLayers()->click();
        type("txtKBelow", "0.5");
        guitest::clickOption(child<QRadioButton>(window, "optRadiusFromDrain"));
        type("txtDrainSize", "4");
        type("txtEnvelope", "3");
        click("cmdCalculate");
        // Half of 4 in plus 3 in is 5 in, or 0.417 ft. The 5.4 % looked for below belongs to the
        // unrounded spacings; 55 against 52 ft would make 5.8 %.
        QCOMPARE(box("txtSpacing")->text(), QString(" 55"));
        // Turns a report into text. The -layout option keeps the columns of the tables apart with
        // spaces, and "-" sends the text to standard output. A report that was not saved yields no
        // text, and the patterns then fail.
        const auto text = [&](const QString& pdf) {
            QProcess process;
            process.start(program, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            process.waitForFinished(30000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        saveReport(folder.filePath("two.pdf"));
        const QString us = text(folder.filePath("two.pdf"));
        // These are regular expressions: " +" takes up the padding between two columns, whatever
        // its width, and the points are escaped so that they match only points.
        for (const char* line :
             {"Soil profile", "Above the drains, 0\\.00 to 4\\.00 ft +Kt = 1\\.50 ft/day",
              "Below the drains, 4\\.00 to 8\\.00 ft +Kb = 0\\.500 ft/day",
              "Impermeable layer +from 8\\.00 ft", "Hydraulic conductivity below the drains +0\\.500 ft/day",
              "Effective drain radius r +0\\.417 ft +half "
              "the 4\\.00 in drain plus its 3\\.00 in envelope",
              "L² = \\(8·Kb·de·m \\+ 4·Kt·m²\\) / q \\(Hooghoudt 1940; Ritzema 1994\\)",
              "required spacing is 52 ft: the radius given changes it by 5\\.4 %",
              "Standard radius, r = 2/30 ft +52 ft", "Layer below the drains"})
            QVERIFY2(us.contains(QRegularExpression(QString::fromUtf8(line))), line);

        window->setUnits(UnitSystem::Metric);
        // Calculated again after the switch, so that the second report is of a design made in
        // metric units.
        click("cmdCalculate");
        saveReport(folder.filePath("metric.pdf"));
        const QString metric = text(folder.filePath("metric.pdf"));
        // 8 ft is 2.44 m; 1.5 and 0.5 ft/day are 0.457 and 0.152 m/day; 0.417 ft is 0.127 m.
        for (const char* line :
             {"Below the drains, 1\\.22 to 2\\.44 m +Kb = 0\\.152 m/day",
              "Effective drain radius r +0\\.127 m +half the 102 mm drain plus its 76\\.2 mm"})
            QVERIFY2(metric.contains(QRegularExpression(QString::fromUtf8(line))), line);
    }

    // The water-table window draws and states the two layers.
    void theWaterTableShowsTheTwoLayers()
    {
        showTab(0);
        // The first worked example again, 1.5 ft/day above the drains and 0.5 below, so the
        // numbers in the caption are known.
        type("txtImpDepth", "8");
        type("txtHydCon", "1.5");
        twoLayers()->click();
        type("txtKBelow", "0.5");
        click("cmdCalculate");
        click("cmdWaterTable");
        WaterTableWindow* picture = window->waterTableWindow();
        QVERIFY(picture);
        const QString caption = child<QLabel>(picture, "lblCaption")->text();
        // The formula gives the height of the water table above the drains. At x = 0 and at x = L
        // the product x·(L − x) is 0, the root is just Kb·de and the height is 0: the curve meets
        // both drains.
        QVERIFY2(caption.contains("(−Kb·de + √((Kb·de)² + Kt·q·x·(L − x))) / Kt") &&
                     caption.contains("Kt = 1.5 ft/day above the drains and Kb = 0.5 ft/day below them"),
                 qPrintable(caption));
        picture->close();
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestProfileOptions)
#include "test_profile_options.moc"
