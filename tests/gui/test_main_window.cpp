// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven as a user drives it: its start state, the mode options and
// their focus rule, both steady modes, the transient tab, and a refused calculation.
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using guitest::child;

namespace {

// A result box has both backgrounds tinted: the button face's before a result, the window's with one.
bool isGrey(QLineEdit* box)
{
    // The Base role is read because it is the fill behind a line edit's text. A result box must be
    // told apart first: before its result it carries its own tint, which
    // boxesStartAsInputsOrOutputs requires to differ from the button colour.
    return box->palette().color(QPalette::Base) ==
           (isResult(box) ? resultBackground(false) : QApplication::palette().color(QPalette::Button));
}

bool hasWindowBackground(QLineEdit* box)
{
    // The expected colour of a plain box comes from the application's palette, not from the box,
    // whose own palette is what the tests change and check.
    return box->palette().color(QPalette::Base) ==
           (isResult(box) ? resultBackground(true) : QApplication::palette().color(QPalette::Base));
}

} // namespace

// Each test works on the inherited `window` and counts on finding it in its start state, data rows
// included: refusedCalculationExplainsAndChangesNothing ends a row with " 87" in txtSpacing and
// begins the next one expecting "80". The helpers find controls by object name, so renaming a
// control breaks its tests at run time, not when compiling.
class TestMainWindow : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    OptionButton* option(const char* name) { return child<OptionButton>(window, name); }

    // The window opens on tab 2, so a test of the steady (0) or transient (1) controls calls this
    // first: a control on a tab that is not current is not visible. The events are processed so
    // that the switch has taken effect before the next check or click.
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    // A real mouse click, so the button can take the focus as it does under a user's hand. The
    // focus tests depend on that: Calculate takes the focus away from the option, and the next
    // click on the option gives it back.
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }
    QAction* action(const char* name) { return child<QAction>(window, name); }

  private slots:

    void startsWithGeneralInformationOnTop()
    {
        QCOMPARE(window->windowTitle(), QString("Drainage Characteristics of Soil Groups"));
        QCOMPARE(window->objectName(), QString("frmQuarnel"));
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->tabText(0), QString("Steady State Drainage"));
        QCOMPARE(tabs->tabText(1), QString("Transient Drainage"));
        QCOMPARE(tabs->tabText(2), QString("General Information"));
        QCOMPARE(tabs->tabText(3), QString("Drain Pipes and Cost"));
        QCOMPARE(tabs->tabText(4), QString("Field Layout"));
        // Tab 2, General Information, is the one on top, although it is neither the first nor the
        // last.
        QCOMPARE(tabs->currentIndex(), 2);
        auto* order = child<QTabWidget>(window, "sstOrder");
        QCOMPARE(order->currentIndex(), 0);
        QCOMPARE(order->tabText(0), QString("Alphabetic Order"));
        QCOMPARE(order->tabText(1), QString("Numeric Order"));
        QVERIFY(!child<QLabel>(window, "lblSoil")->isVisible());

        auto* title = box("txtSerNo");
        QCOMPARE(title->text(), QString(" Select a Soil Series"));
        QVERIFY(title->isReadOnly());
        // The mask picks out the horizontal flag, so a vertical alignment set along with it does
        // not matter.
        QCOMPARE(title->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // families() gives the names asked for, not the font the system found, so this holds on a
        // machine without the font. value(0) yields an empty string for an empty list where an
        // index would assert.
        QCOMPARE(title->font().families().value(0), QString("Arial Narrow"));
        QCOMPARE(title->font().pointSizeF(), 19.5);
        QVERIFY(title->font().bold());
    }

    void opensTheStartDocuments()
    {
        auto* recommend = child<DocumentPane>(window, "brwRecommend");
        auto* series = child<DocumentPane>(window, "brwSeries");
        // The page name is joined to the root with a backslash on every platform, and the address
        // is compared as plain text. Whether such an address leads to a file is asked separately
        // by found() below.
        QCOMPARE(recommend->address(), window->dataPath() + "\\general.htm");
        QCOMPARE(series->address(), window->dataPath() + "\\soilreg.jpg");
        QVERIFY(recommend->isVisible());
        QVERIFY(!series->isVisible());
        // The build puts a document set beside the program.
        QVERIFY2(recommend->found(), qPrintable(recommend->address()));
    }

    // One row per control: its object name and the exact text it starts with. For the txt boxes
    // that text is the start value, which other tests build on, such as 80 in txtSpacing. The
    // doubled spaces in some captions are part of the text, and the comparison fails without them.
    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("caption");
        const std::pair<const char*, const char*> rows[] = {
            {"cmdPath", "Specify Data Path"},
            {"lblSeriesSelect", "Description of Soils and Their Role in Subsurface Drainage"},
            {"cmdAbout", "About Quarnel"},
            {"cmdExit", "Exit"},
            {"optDC", "Drainage Coefficient"},
            {"optSSpacing", "Spacing"},
            {"optSRange", "Range"},
            {"Command2", "What is Steady State Drainage?"},
            {"lblImpermeable", "Depth to Impermeable layer (ft)"},
            {"txtImpDepth", "6"},
            {"lblHYdCon", "Hydraulic Conductivity (ft/day)"},
            {"txtHydCon", "3"},
            {"lblDrainDepth", "Drain Depth (ft)"},
            {"txtDrainDepth", "4"},
            {"lblMidplane", "Depth to mid-drain  water table (ft)"},
            {"txtMidDepth", "1"},
            {"Command3", "Drainage Coefficient (in/day)"},
            {"txtDCoeff", "0.375"},
            {"cmdCalculate", "Calculate"},
            {"lblSpacing", "Required Spacing (ft)"},
            {"txtSpacing", "80"},
            {"Label9", "Depth to steady state  water table (ft)"},
            {"txtMidDepth2", "1"},
            {"Frame4", "Drainage Coefficient (in/day)"},
            {"Label10", "From"},
            {"txtDCLow", "0.25"},
            {"Label11", "To"},
            {"txtDCHigh", "0.75"},
            {"Label12", "Step"},
            {"txtDCInc", "0.125"},
            {"cmdCalculateRange", "Calculate"},
            {"optTime", "Time"},
            {"optSpacing", "Spacing"},
            {"optRange", "Range"},
            {"optElliptic", "Elliptic"},
            {"optParabolic", "Parabolic"},
            {"Command1", "What is Transient Drainage?"},
            {"Label5", "Depth to Impermeable layer (ft)"},
            {"txtTImpDepth", "6"},
            {"Label3", "Hydraulic Conductivity (ft/day)"},
            {"txtTHydCon", "3"},
            {"lblDrainP", "Drainable Porosity"},
            {"txtTDrainPor", "0.03"},
            {"Label6", "Drain Depth (ft)"},
            {"txtTDrainDepth", "4"},
            {"Label4", "Initial Depth to mid-drain  water table (ft)"},
            {"txtTIMidDepth", "1"},
            {"Label7", "Final depth to mid-drain water table (ft)"},
            {"txtTFMidDepth", "2"},
            {"Label2", "Time (day)"},
            {"txtTime", "1"},
            {"Label1", "Required Spacing (ft)"},
            {"txtTSpacing", "80"},
            {"cmdTCal", "Calculate"},
            {"Frame7", "Depth to mid-drain  water table (ft)"},
            {"Label15", "Starting"},
            {"txtDStart", "1"},
            {"Label16", "Ending"},
            {"txtDEnd", "2"},
            {"Frame6", "Time for  Drawdown (days)"},
            {"Label14", "From"},
            {"txtStartTime", "1"},
            {"Label13", "To"},
            {"txtEndTime", "2"},
            {"Label8", "Step"},
            {"txtIncTime", "0.25"},
            {"cmdTRangeCalculate", "Calculate"},
            {"optDrainageRecommendation", "Drainage Recommendation"},
            {"optSeriesDescription", "Official Description"},
        };
        // The object name doubles as the row's tag, so a failure report says which control is
        // wrong.
        for (const auto& [name, caption] : rows)
            QTest::newRow(name) << QByteArray(name) << QString(caption);
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, caption);
        // The search is by QObject because the rows mix line edits, labels, buttons and group
        // boxes; the name alone decides.
        QObject* control = window->findChild<QObject*>(QString::fromLatin1(name));
        QVERIFY2(control, name.constData());
        // Stays empty for a control of any other class. Since no row expects an empty caption,
        // such a control fails the comparison at the end instead of slipping through.
        QString text;
        if (auto* line = qobject_cast<QLineEdit*>(control))
            text = line->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            text = frame->title();
        QCOMPARE(text, caption);
    }

    // Three kinds of box appear in the rows. Grey, enabled and bold are the soil's values; white,
    // enabled and plain are the user's inputs; grey, disabled and bold is the output of the mode
    // selected at the start, which is the spacing on both tabs.
    void boxesStartAsInputsOrOutputs_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("bold");
        const std::tuple<const char*, bool, bool, bool> rows[] = {
            {"txtImpDepth", true, true, true},     {"txtHydCon", true, true, true},
            {"txtDrainDepth", false, true, false}, {"txtMidDepth", false, true, false},
            {"txtDCoeff", false, true, false},     {"txtSpacing", true, false, true},
            {"txtTImpDepth", true, true, true},    {"txtTHydCon", true, true, true},
            {"txtTDrainPor", true, true, true},    {"txtTDrainDepth", false, true, false},
            {"txtTIMidDepth", false, true, false}, {"txtTFMidDepth", false, true, false},
            {"txtTime", false, true, false},       {"txtTSpacing", true, false, true},
        };
        for (const auto& [name, grey, enabled, bold] : rows)
            QTest::newRow(name) << QByteArray(name) << grey << enabled << bold;
    }
    void boxesStartAsInputsOrOutputs()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, grey);
        QFETCH(bool, enabled);
        QFETCH(bool, bold);
        QLineEdit* b = box(name.constData());
        QCOMPARE(isGrey(b), grey);
        // Both backgrounds are asked: a box in some third colour would pass as "not grey" without
        // having the window's background.
        QCOMPARE(hasWindowBackground(b), !grey);
        QCOMPARE(b->isEnabled(), enabled);
        QCOMPARE(b->font().bold(), bold);
        QCOMPARE(b->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // The Active group is named because color() without a group follows the widget's current
        // state, and a disabled box would then answer with its Disabled colour.
        QCOMPARE(b->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::blue));
        // A result box (grey, disabled, its mode's output) stands apart from the soil's grey boxes.
        if (grey && !enabled)
            QVERIFY(b->palette().color(QPalette::Base) != QApplication::palette().color(QPalette::Button));
    }

    // A few labels and option buttons stand for the rest. The Active group is named here too, so
    // the answer does not depend on whether the window is the active one.
    void textsAreBlue()
    {
        for (const char* name : {"lblDrainDepth", "Label9", "Label15", "lblDrainP"})
            QCOMPARE(child<QLabel>(window, name)->palette().color(QPalette::Active, QPalette::WindowText),
                     QColor(Qt::blue));
        for (const char* name : {"optDC", "optTime", "optDrainageRecommendation"})
            QCOMPARE(
                child<QRadioButton>(window, name)->palette().color(QPalette::Active, QPalette::WindowText),
                QColor(Qt::blue));
    }

    void hiddenFramesExistAndStayHidden()
    {
        showTab(0);
        // The tab has to be on top for this to mean anything, as everything on a covered tab is
        // invisible. Frame8 showing next to it proves that the tab is up and that Frame3 itself is
        // hidden.
        QVERIFY(!child<QGroupBox>(window, "Frame3")->isVisible());
        QVERIFY(child<QGroupBox>(window, "Frame8")->isVisible());
        showTab(1);
        QVERIFY(!child<QGroupBox>(window, "Frame5")->isVisible());
        QVERIFY(!child<QGroupBox>(window, "fraShape")->isVisible());
        // The checked state can be read whether or not the button is showing, so the default shape
        // is tested without bringing up a hidden frame.
        QVERIFY(child<QRadioButton>(window, "optElliptic")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "optParabolic")->isChecked());
        QVERIFY(option("optSpacing")->isChecked());
        showTab(0);
        QVERIFY(option("optSSpacing")->isChecked());
    }

    void steadySpacingShowsTheSpacingInWholeFeet()
    {
        showTab(0);
        click("cmdCalculate");
        // The leading space belongs to the result's text. It also tells a calculated figure from
        // the start value "80", which has none.
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
        // A result turns the output box into an enabled one with the window's background. It goes
        // back to a grey, disabled output when an option's handler runs again.
        QVERIFY(box("txtSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtSpacing")));
        // The calculation took its conductivity from txtHydCon, which starts at "3".
        QCOMPARE(guitest::steadyValues(*window).HydCon, 3.0f);
    }

    // The two boxes swap roles in this mode: txtDCoeff becomes the disabled output and txtSpacing
    // an input that keeps its 80. Calculating with 80 ft gives 0.439 in/day, more than the 0.375
    // that led to 87 ft in spacing mode, as closer drains go with a higher coefficient.
    void steadyCoefficientModeShowsTheCoefficient()
    {
        showTab(0);
        guitest::clickOption(option("optDC"));
        QVERIFY(option("optDC")->isChecked());
        QVERIFY(!box("txtDCoeff")->isEnabled());
        QVERIFY(isGrey(box("txtDCoeff")));
        QVERIFY(box("txtSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtSpacing")));
        QCOMPARE(box("txtSpacing")->text(), QString("80"));
        click("cmdCalculate");
        QCOMPARE(box("txtDCoeff")->text(), QString("0.439"));
        QVERIFY(box("txtDCoeff")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtDCoeff")));

        // Going back swaps the roles again, also after a result: the spacing is the grey output
        // and the coefficient an input.
        guitest::clickOption(option("optSSpacing"));
        QVERIFY(!box("txtSpacing")->isEnabled());
        QVERIFY(isGrey(box("txtSpacing")));
        QVERIFY(box("txtDCoeff")->isEnabled());
    }

    void rangeOptionShowsTheRangeFrame()
    {
        showTab(0);
        // Selecting the coefficient first puts the boxes in the opposite state to the start, so a
        // range option that reset them to the default would be noticed below.
        guitest::clickOption(option("optDC"));
        guitest::clickOption(option("optSRange"));
        QVERIFY(child<QGroupBox>(window, "Frame3")->isVisible());
        QVERIFY(!child<QPushButton>(window, "cmdCalculate")->isVisible());
        // The boxes stay as the previous option left them.
        QVERIFY(!box("txtDCoeff")->isEnabled());
        // Still an input, as optDC left it; at the start it was the disabled one.
        QVERIFY(box("txtSpacing")->isEnabled());
        // A new drain depth gives a calculation fresh input to work on. The texts of both possible
        // outputs are joined, so a change in either one shows up in a single comparison.
        box("txtDrainDepth")->setText("5");
        const QString before = box("txtSpacing")->text() + box("txtDCoeff")->text();
        // The button is hidden in range mode and out of reach of the mouse, so click() is called
        // on it directly to run its handler all the same.
        child<QPushButton>(window, "cmdCalculate")->click();
        QCOMPARE(box("txtSpacing")->text() + box("txtDCoeff")->text(), before);
        // Range mode's single Calculate designs nothing.
        QVERIFY(!window->session().lastSteady());
        // Leaving range mode must undo both changes: the range frame goes and the single Calculate
        // button returns.
        guitest::clickOption(option("optSSpacing"));
        QVERIFY(!child<QGroupBox>(window, "Frame3")->isVisible());
        QVERIFY(child<QPushButton>(window, "cmdCalculate")->isVisible());
    }

    // After a calculation the result box is an enabled input until an option gets the
    // focus again: a click on the still-selected option does that, a second click on
    // the option that already has the focus does nothing.
    void selectedOptionRunsAgainOnlyWhenItGainsFocus()
    {
        showTab(0);
        click("cmdCalculate");
        QVERIFY(box("txtSpacing")->isEnabled());
        // Calculate had taken the focus, so this click on the option, though it is already
        // selected, brings the focus back and with it the handler that makes txtSpacing an output
        // again.
        guitest::clickOption(option("optSSpacing"));
        QVERIFY(option("optSSpacing")->hasFocus());
        QVERIFY(!box("txtSpacing")->isEnabled());
        QVERIFY(isGrey(box("txtSpacing")));

        // The box is put by hand into the state that the handler would undo. If it is still
        // enabled and white after the next click, the handler did not run.
        box("txtSpacing")->setEnabled(true);
        setWindowBackground(box("txtSpacing"));
        guitest::clickOption(option("optSSpacing"));
        QVERIFY(box("txtSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtSpacing")));
    }

    void keyboardFocusRunsTheOptionsHandler()
    {
        showTab(0);
        guitest::clickOption(option("optSSpacing"));
        // In a group of exclusive radio buttons an arrow key moves the focus and the selection
        // together, so optDC gets both and its handler prepares the boxes. Down then takes the
        // same way back.
        QTest::keyClick(option("optSSpacing"), Qt::Key_Up);
        QVERIFY(option("optDC")->hasFocus());
        QVERIFY(option("optDC")->isChecked());
        QVERIFY(!box("txtDCoeff")->isEnabled());
        QVERIFY(box("txtSpacing")->isEnabled());
        QTest::keyClick(option("optDC"), Qt::Key_Down);
        QVERIFY(option("optSSpacing")->isChecked());
        QVERIFY(box("txtDCoeff")->isEnabled());
        QVERIFY(!box("txtSpacing")->isEnabled());

        // Tab from outside the group onto the selected option.
        click("cmdCalculate");
        QVERIFY(box("txtSpacing")->isEnabled());
        // The walk starts from a button outside the group, so that reaching the option counts as
        // gaining the focus.
        child<QPushButton>(window, "Command2")->setFocus(Qt::OtherFocusReason);
        QWidget* before = QApplication::focusWidget();
        // Steps backwards through the tab order until an option has the focus. The focus widget is
        // read anew for each key because the key before has moved it, and the limit of 30 ends the
        // loop if no option can be reached.
        for (int i = 0; i < 30 && !qobject_cast<OptionButton*>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Guards against a loop that never ran or keys that moved nothing, in which case the check
        // on the box would prove little.
        QVERIFY(QApplication::focusWidget() != before);
        QVERIFY2(qobject_cast<OptionButton*>(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
        // Calculate had enabled the box; only the option's handler, run on the focus that Tab
        // brought, disables it again.
        QVERIFY(!box("txtSpacing")->isEnabled());
    }

    void focusReturningWithTheWindowRunsNothing()
    {
        showTab(0);
        guitest::clickOption(option("optSSpacing"));
        click("cmdCalculate");
        // Calculate holds the focus after its click, so this is a true gain of focus and the
        // handler runs. It shows that the option reacts, which gives the silence tested below its
        // meaning.
        option("optSSpacing")->setFocus(Qt::MouseFocusReason);
        QVERIFY(!box("txtSpacing")->isEnabled());
        box("txtSpacing")->setEnabled(true);
        // Qt sends a FocusIn with this reason to the focused widget when its window becomes active
        // again. Sending it directly avoids switching between real windows, and sendEvent returns
        // only after the option has handled it. The box enabled by hand must stay enabled.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(option("optSSpacing"), &back);
        QVERIFY(box("txtSpacing")->isEnabled());
    }

    // The transient tab follows the pattern of the steady one: the selected quantity's box becomes
    // the grey output and the other an input. Range swaps Frame9 for Frame5, and going on to
    // Spacing must both restore the frames and turn round the roles that Time had set.
    void transientOptionsPrepareTheirBoxes()
    {
        showTab(1);
        guitest::clickOption(option("optTime"));
        QVERIFY(!box("txtTime")->isEnabled());
        QVERIFY(isGrey(box("txtTime")));
        QVERIFY(box("txtTSpacing")->isEnabled());
        QVERIFY(hasWindowBackground(box("txtTSpacing")));
        guitest::clickOption(option("optRange"));
        QVERIFY(child<QGroupBox>(window, "Frame5")->isVisible());
        QVERIFY(!child<QGroupBox>(window, "Frame9")->isVisible());
        guitest::clickOption(option("optSpacing"));
        QVERIFY(!child<QGroupBox>(window, "Frame5")->isVisible());
        QVERIFY(box("txtTime")->isEnabled());
        QVERIFY(!box("txtTSpacing")->isEnabled());
    }

    // `cause` is the part of the message that must appear. The first two rows expect the caption
    // of the faulty box in quotes and what is wrong with it. In the third, a water table at 5 ft
    // lies below the drains, which start at 4 ft.
    void refusedCalculationExplainsAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cause");
        QTest::newRow("conductivity 0") << QByteArray("txtHydCon") << "0"
                                        << "\"Hydraulic Conductivity (ft/day)\" is 0:";
        QTest::newRow("coefficient empty") << QByteArray("txtDCoeff") << ""
                                           << "\"Drainage Coefficient (in/day)\" is empty:";
        QTest::newRow("water table below the drains") << QByteArray("txtMidDepth") << "5"
                                                      << "above the drains";
    }
    void refusedCalculationExplainsAndChangesNothing()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, text);
        QFETCH(QString, cause);
        showTab(0);
        box(input.constData())->setText(text);
        // The message box is modal, so the click is handed to answerModal as an action; it answers
        // the box and reports its title, text and icon.
        const guitest::Answered answered = guitest::answerModal([this] { click("cmdCalculate"); });
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("Cannot Calculate"));
        QVERIFY2(answered.text.contains(cause), qPrintable(answered.text));
        QCOMPARE(answered.icon, QMessageBox::Warning);
        // A refusal leaves the old figure in place and the box still a disabled output, so 80
        // cannot be taken for a new result.
        QCOMPARE(box("txtSpacing")->text(), QString("80"));
        QVERIFY(!box("txtSpacing")->isEnabled());
        // The box the message names has the focus, its text selected to be typed over.
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(box(input.constData())));
        // With the empty coefficient there is nothing to select and both sides are empty; for that
        // row the focus is the telling check.
        QCOMPARE(box(input.constData())->selectedText(), text);
        // The window goes on working.
        box(input.constData())->setText(input == "txtHydCon" ? "3" : input == "txtDCoeff" ? "0.375" : "1");
        // The faulty box has its start value back, so the result is the same 87 as in
        // steadySpacingShowsTheSpacingInWholeFeet: the refused attempt left nothing behind.
        click("cmdCalculate");
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
    }

    // The About box names the document root the window is using now, as typed.
    void aboutNamesTheVersionTheLicenceAndTheDocumentSet()
    {
        const QString started = window->dataPath();
        // The angle brackets and the ampersand would be altered or swallowed if the box treated
        // its text as markup, so finding the root unchanged in the text shows it is passed on
        // literally.
        const QString root = QStringLiteral("/srv/team <docs> & maps");
        window->setDataPath(root);
        // The button and the Help menu's item give the same box.
        const guitest::Answered answered = guitest::answerModal([this] { click("cmdAbout"); });
        const guitest::Answered fromMenu = guitest::answerModal([this] { action("actAbout")->trigger(); });
        // Put back before the first check, because a failing check leaves the function at once and
        // would skip this line.
        window->setDataPath(started);
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("About Quarnel"));
        // The line break after the version is part of the search text, so the version must end its
        // line with nothing added to it.
        for (const QString& part :
             {QStringLiteral("Quarnel " QUARNEL_VERSION "\n"), QStringLiteral("GPL-3.0-or-later"),
              QStringLiteral("ABSOLUTELY NO WARRANTY"), root})
            QVERIFY2(answered.text.contains(part), qPrintable(answered.text));
        QVERIFY(fromMenu.seen);
        QCOMPARE(fromMenu.title, answered.title);
        QCOMPARE(fromMenu.text, answered.text);
    }

    // The window only announces the wish to end through its signal, so the test can click Exit and
    // go on running. The spy has to exist before the click, as it records only later signals.
    void exitAsksTheProgramToEnd()
    {
        QSignalSpy exit(window, &MainWindow::exitRequested);
        click("cmdExit");
        QCOMPARE(exit.count(), 1);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the code that moc generates for it is
// included below, after the full definition it needs.
QUARNEL_WINDOW_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
