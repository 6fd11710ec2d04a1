// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Design files in the real window: a design saved, changed and opened again (boxes, modes,
// soil and notes as saved), the caption and its unsaved-changes mark, the question before
// changes are lost (each answer, for New, Open, closing and Exit), the recent designs, New
// Design's start state, refused files that change nothing, and the keys of the File menu.
#include "gui/file_dialog.h"
#include "gui/window_test.h"
#include "support/fifo_watchdog.h"
#include "ui/design_files.h"
#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using guitest::child;
using guitest::ModalSequence;

namespace {

// This is the whole title while no design file is open. With a file open the tests expect the file
// name, Qt's "[*]" placeholder and a dash in front of it. windowTitle() returns that placeholder
// as written, whether or not the design has changes.
const QString Caption = QStringLiteral("Drainage Characteristics of Soil Groups");

// Every design box with the text the window starts with.
const std::pair<const char*, const char*> StartTexts[] = {
    {"txtDrainDepth", "4"}, {"txtImpDepth", "6"},   {"txtMidDepth", "1"},    {"txtHydCon", "3"},
    {"txtDCoeff", "0.375"}, {"txtSpacing", "80"},   {"txtMidDepth2", "1"},   {"txtDCLow", "0.25"},
    {"txtDCHigh", "0.75"},  {"txtDCInc", "0.125"},  {"txtTDrainDepth", "4"}, {"txtTImpDepth", "6"},
    {"txtTIMidDepth", "1"}, {"txtTFMidDepth", "2"}, {"txtTHydCon", "3"},     {"txtTDrainPor", "0.03"},
    {"txtTime", "1"},       {"txtTSpacing", "80"},  {"txtDStart", "1"},      {"txtDEnd", "2"},
    {"txtStartTime", "1"},  {"txtEndTime", "2"},    {"txtIncTime", "0.25"}};

// A file that cannot be opened gives the same empty array as an empty file, so callers see the
// failure only through the contents they compare.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and write() took every byte. WriteOnly replaces what the file held,
// and the QFile closes as it leaves scope, so the window can read the full contents straight after
// the call.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Unreadable or malformed files end as an empty object. Looking up a key in it gives an undefined
// value whose toString() is "", so a comparison with an expected text fails instead of crashing.
QJsonObject fileJson(const QString& path)
{
    return QJsonDocument::fromJson(fileBytes(path)).object();
}

} // namespace

// Drives the window through its widgets and menu actions, found by object name, and checks the
// outcome in three places: the boxes, the DesignFiles and session objects, and the JSON written to
// disk. The tests share the window and a temporary folder, which prepare() must have made before
// path() is used. makeADesign() and checkTheDesign() are a pair, so a value changed in one has to
// be changed in the other; checkTheStart() does the same for the untouched window. Actions that
// raise a modal are triggered inside a guitest helper that answers it.
class TestDesignFiles : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // Only joins the name to the folder's path; nothing is created. It dereferences folder, so it
    // must not be called before prepare() or after dropped().
    QString path(const QString& name) const { return folder->filePath(name); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    QRadioButton* option(const char* name) { return child<QRadioButton>(window, name); }
    QAction* action(const char* name) { return child<QAction>(window, name); }
    DesignFiles* files() { return window->designFiles(); }

    // Tab 0 is the steady design, 1 the transient one, 2 the notes and 3 the pipe tab. Pending
    // events are processed so that the page has settled before a test clicks on it.
    void showTab(int index)
    {
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    // Saves through the real dialog, which also makes the file the window's current design and
    // puts it at the head of the recent list. It is true only if the name was typed and no message
    // followed.
    bool saveAs(const QString& file)
    {
        const auto answered =
            guitest::answerFileDialog([&] { action("actSaveDesignAs")->trigger(); }, "dlgDesign", file);
        // The caller's QVERIFY would report no more than a false value, so the window's own
        // message goes to the log.
        if (answered.message.seen)
            qWarning("%s", qPrintable(answered.message.text));
        return answered.typed && !answered.message.seen;
    }

    // Opens `file` from the menu: the unsaved-changes question, if `question` is given, answered
    // with it; returns the messages the window showed.
    QList<guitest::Answered> openFromMenu(const QString& file,
                                          QMessageBox::StandardButton question = QMessageBox::NoButton)
    {
        // The steps stand in the order the modals come up: the question, if one is expected, then
        // the file dialog, then a message refusing the file. The file dialog is not among the
        // messages returned, so an open that asked and succeeded gives one message, and one that
        // asked and was refused gives two.
        std::vector<std::function<void(QWidget*)>> steps;
        if (question != QMessageBox::NoButton)
            steps.push_back(ModalSequence::click(question));
        steps.push_back([file](QWidget* modal) { guitest::typeFileName(modal, "dlgDesign", file); });
        steps.push_back(ModalSequence::click(QMessageBox::Ok));
        // Set up before the action is triggered, so that it can answer modals that appear while
        // trigger() is still running.
        ModalSequence sequence(steps);
        action("actOpenDesign")->trigger();
        // The result is ignored on purpose: when the file opens without complaint, no message
        // comes for the last step to answer.
        sequence.waitDone(300);
        return sequence.messages();
    }

    // A design unlike the start: Drummer chosen, its conductivity typed over, both tabs in
    // another mode, the parabolic shape and the three notes.
    void makeADesign()
    {
        // The soil comes first because choosing it writes to the boxes: checkTheDesign() finds "
        // 3.152" in txtTHydCon and " 4.986876" in txtImpDepth, which nothing here types. The
        // conductivity set below is then a change made on top of the soil.
        QTest::keyClicks(box("txtFindSoil"), "Drummer");
        QTest::keyClick(box("txtFindSoil"), Qt::Key_Return);
        // A failed QCOMPARE returns from this helper only. The calling test goes on, though it is
        // already recorded as failed.
        QCOMPARE(box("txtSerNo")->text(), QString("Drummer ( 152 )"));
        showTab(0);
        // In this mode the spacing is an input and the drainage coefficient the result, which is
        // why a spacing is set below and no coefficient.
        guitest::clickOption(option("optDC"));
        box("txtHydCon")->setText("2.5");
        box("txtSpacing")->setText("60");
        box("txtDCLow")->setText("0.3");
        showTab(1);
        guitest::clickOption(option("optTime"));
        option("optParabolic")->setChecked(true);
        box("txtTSpacing")->setText("75");
        box("txtIncTime")->setText("0.5");
        showTab(3);
        guitest::clickOption(option("optAreaFromLength"));
        box("txtLateralLength")->setText("990");
        // Typed, so that it no longer follows the steady design.
        box("txtPipeDCoeff")->selectAll();
        // keyClicks() sends real key events, so the box emits textEdited(), which setText() does
        // not. The old text is selected, so the keys replace it and the box ends as "0.5".
        QTest::keyClicks(box("txtPipeDCoeff"), "0.5");
        box("txtLateralCost")->setText("0.90");
        child<QComboBox>(window, "cboMaterial")->setCurrentIndex(2);
        child<QCheckBox>(window, "chkSediment")->setChecked(true);
        // The notes tab stays in front afterwards; a test that goes on to calculate has to call
        // showTab(0) first.
        showTab(2);
        box("txtField")->setText("Home farm, north");
        box("txtDesigner")->setText("Ann Lee");
        box("txtNote")->setText("wet spring");
    }

    // Compares texts, not numbers: "0.90" must not come back as "0.9", and the soil's values keep
    // their leading space. The typed 2.5 in txtHydCon beside the soil's 3.152 in txtTHydCon shows
    // that restoring the soil must not overwrite a saved box.
    void checkTheDesign()
    {
        QCOMPARE(box("txtSerNo")->text(), QString("Drummer ( 152 )"));
        QCOMPARE(box("txtHydCon")->text(), QString("2.5"));
        QCOMPARE(box("txtImpDepth")->text(), QString(" 4.986876"));
        QCOMPARE(box("txtSpacing")->text(), QString("60"));
        QCOMPARE(box("txtDCLow")->text(), QString("0.3"));
        QCOMPARE(box("txtTHydCon")->text(), QString(" 3.152"));
        QCOMPARE(box("txtTSpacing")->text(), QString("75"));
        QCOMPARE(box("txtIncTime")->text(), QString("0.5"));
        QVERIFY(option("optDC")->isChecked());
        QVERIFY(option("optTime")->isChecked());
        QVERIFY(option("optParabolic")->isChecked());
        // The boxes look as choosing the modes' options leaves them.
        QVERIFY(!box("txtDCoeff")->isEnabled());
        QVERIFY(box("txtSpacing")->isEnabled());
        QVERIFY(!box("txtTime")->isEnabled());
        QVERIFY(box("txtTSpacing")->isEnabled());
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false for
        // a box that merely sits on a tab not in front.
        QVERIFY(child<QGroupBox>(window, "Frame3")->isHidden());
        QVERIFY(!child<QGroupBox>(window, "Frame8")->isHidden());
        QCOMPARE(box("txtField")->text(), QString("Home farm, north"));
        QCOMPARE(box("txtDesigner")->text(), QString("Ann Lee"));
        QCOMPARE(box("txtNote")->text(), QString("wet spring"));
        // The session holds its own copy of the notes, which has to follow the boxes when a file
        // is opened.
        QCOMPARE(window->session().notes().designer, std::string("Ann Lee"));
        // The pipe tab's boxes and choices.
        QVERIFY(option("optAreaFromLength")->isChecked());
        QCOMPARE(box("txtLateralLength")->text(), QString("990"));
        QCOMPARE(box("txtPipeDCoeff")->text(), QString("0.5"));
        QCOMPARE(box("txtLateralCost")->text(), QString("0.90"));
        QCOMPARE(child<QComboBox>(window, "cboMaterial")->currentIndex(), 2);
        QVERIFY(child<QCheckBox>(window, "chkSediment")->isChecked());
    }

    // Holds only while nothing has been changed since the start or since New Design, because it
    // ends by requiring an unmodified design and a title without a file name.
    void checkTheStart()
    {
        // The box's name is passed as the message, so a failure tells which entry of the table
        // differs.
        for (const auto& [name, text] : StartTexts)
            QVERIFY2(box(name)->text() == QString(text), name);
        QVERIFY(option("optSSpacing")->isChecked());
        QVERIFY(option("optSpacing")->isChecked());
        QVERIFY(option("optElliptic")->isChecked());
        // Both tabs start in the mode that calculates the spacing, so their spacing boxes are
        // results and disabled, while the steady coefficient is an input.
        QVERIFY(!box("txtSpacing")->isEnabled());
        QVERIFY(box("txtDCoeff")->isEnabled());
        QVERIFY(!box("txtTSpacing")->isEnabled());
        QVERIFY(child<QGroupBox>(window, "Frame3")->isHidden());
        QVERIFY(child<QGroupBox>(window, "Frame5")->isHidden());
        QCOMPARE(box("txtSerNo")->text(), QString(" Select a Soil Series"));
        for (const char* note : {"txtField", "txtDesigner", "txtNote"})
            QVERIFY(box(note)->text().isEmpty());
        QCOMPARE(window->windowTitle(), Caption);
        QVERIFY(!files()->isModified());
    }

  protected:
    QWidget* createWindow() override
    {
        // The recent list is kept in the settings and outlives the program. It is removed before
        // the window is built, since a new window takes up the stored list; otherwise entries of
        // an earlier run would upset the tests that compare the list.
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel"))
            .remove(QStringLiteral("recentDesigns"));
        auto* main = new MainWindow;
        main->resize(1100, 720);
        return main;
    }
    void prepare() override
    {
        // Assigning a new directory deletes the one held before, with its files.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    // QTemporaryDir removes the directory and what the test saved in it when it is destroyed.
    void dropped() override { folder.reset(); }

  private slots:
    // Qt Test calls this once before the test functions. Left unset, the application name would be
    // taken from the test's executable.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quarnel")); }

    void theMenuHoldsTheCommands()
    {
        QStringList captions;
        // Separators and hidden actions are passed over, so the list compared is what a user sees,
        // in menu order.
        for (QAction* entry : child<QMenu>(window, "mnuFile")->actions())
            if (!entry->isSeparator() && entry->isVisible())
                captions << entry->text();
        QCOMPARE(captions, (QStringList{"&New Design", "&Open Design...", "&Save Design",
                                        "Save Design &As...", "Save &Report...", "&Quit"}));
        QCOMPARE(action("actNewDesign")->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(action("actOpenDesign")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(action("actSaveDesign")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(window->windowTitle(), Caption);
    }

    void aSavedDesignOpensAsItWasSaved()
    {
        makeADesign();
        // makeADesign() leaves the notes tab in front, and the button clicked next belongs to the
        // steady tab.
        showTab(0);
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculate"), Qt::LeftButton);
        const QString calculated = box("txtDCoeff")->text();
        // 0.375 is the start text and makeADesign() does not touch this box, so another text
        // proves that the calculation wrote its result here.
        QVERIFY(calculated != "0.375");
        QVERIFY(files()->isModified());
        // Modified, yet the title is unchanged: without a file there is no name to mark.
        QCOMPARE(window->windowTitle(), Caption);
        // The name is given without an extension; the next check shows that the window adds
        // ".quarnel".
        QVERIFY(saveAs(path("north")));
        QCOMPARE(files()->fileName(), path("north.quarnel"));
        // The title reads the same with and without changes, as "[*]" is only where Qt draws the
        // mark. The state itself has to be asked of isWindowModified().
        QCOMPARE(window->windowTitle(), "north.quarnel[*] \u2014 " + Caption);
        QVERIFY(!window->isWindowModified());

        const QJsonObject saved = fileJson(path("north.quarnel"));
        QCOMPARE(saved["format"].toString(), QString("quarnel-design"));
        const QJsonObject modes = saved["modes"].toObject();
        QCOMPARE(modes["steady"].toString(), QString("dc"));
        QCOMPARE(modes["transient"].toString(), QString("time"));
        QCOMPARE(modes["shape"].toString(), QString("parabolic"));
        const QJsonObject boxes = saved["boxes"].toObject();
        QCOMPARE(boxes.size(), 37); // the design tabs' 23 and the pipe tab's 14; no box of version 2 in use
        QCOMPARE(boxes["txtHydCon"].toString(), QString("2.5"));
        QCOMPARE(boxes["txtTHydCon"].toString(), QString(" 3.152"));
        const QJsonObject soil = saved["soil"].toObject();
        QCOMPARE(soil["source"].toString(), QString("catalogue"));
        QCOMPARE(soil["name"].toString(), QString("Drummer"));
        QCOMPARE(soil["number"].toInt(), 152);
        QCOMPARE(saved["field"].toString(), QString("Home farm, north"));
        QCOMPARE(saved["note"].toString(), QString("wet spring"));

        // Changed: the caption is marked.
        showTab(0);
        // A box, a mode, a note, a pipe box, the material and the soil are all moved away from the
        // saved design. Otherwise checkTheDesign() could pass on values that opening the file had
        // never restored.
        box("txtHydCon")->setText("9");
        guitest::clickOption(option("optSRange"));
        box("txtNote")->setText("dry");
        box("txtLateralCost")->setText("2");
        child<QComboBox>(window, "cboMaterial")->setCurrentIndex(0);
        QTest::keyClick(box("txtFindSoil"), Qt::Key_Escape);
        QTest::keyClicks(box("txtFindSoil"), "Zook");
        QTest::keyClick(box("txtFindSoil"), Qt::Key_Return);
        QVERIFY(window->isWindowModified());

        const auto messages = openFromMenu(path("north.quarnel"), QMessageBox::Discard);
        // One message is the question alone; a second would be a refusal.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QString("Unsaved Design"));
        QVERIFY(messages.first().text.contains("north.quarnel"));
        checkTheDesign();
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->windowTitle(), "north.quarnel[*] \u2014 " + Caption);

        // The result is saved with the inputs, so it is back before anything is calculated again.
        QCOMPARE(box("txtDCoeff")->text(), calculated);

        // The same design calculates to the same result as before it was saved.
        showTab(0);
        // Emptied first, so that the text compared below must come from the new calculation and
        // not from the file.
        box("txtDCoeff")->clear();
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculate"), Qt::LeftButton);
        QCOMPARE(box("txtDCoeff")->text(), calculated);
        // The box ends with the very text that was saved, and still the design counts as changed.
        QVERIFY(window->isWindowModified());
    }

    void aUserSoilTravelsWithTheDesign()
    {
        // A file may hold only some of the boxes. This one names two, and its soil carries its own
        // values, so it does not depend on the catalogue.
        QVERIFY(writeBytes(path("north.quarnel"), R"({"format": "quarnel-design", "version": 1,
            "boxes": {"txtHydCon": "2", "txtImpDepth": "4"},
            "soil": {"source": "user", "name": "Tile test", "hydCon": "2", "drainPor": "0.05", "impDepth": "4",
                     "note": "probe of May"}})"));
        // The window is unchanged, so no question is expected, and an empty list also means that
        // the file was not refused.
        QVERIFY(openFromMenu(path("north.quarnel")).isEmpty());
        // A user soil shows its name alone; a catalogue soil also shows its number, as in "Drummer
        // ( 152 )".
        QCOMPARE(box("txtSerNo")->text(), QString("Tile test"));
        QVERIFY(window->session().soil().userSoil);
        // Boxes the file does not hold keep their texts.
        QCOMPARE(box("txtTHydCon")->text(), QString("3"));
        // Saved again under another name to show that the soil's source and note, which no box
        // checked here displays, pass through the session into the new file.
        QVERIFY(saveAs(path("again.quarnel")));
        const QJsonObject soil = fileJson(path("again.quarnel"))["soil"].toObject();
        QCOMPARE(soil["source"].toString(), QString("user"));
        QCOMPARE(soil["note"].toString(), QString("probe of May"));
    }

    void newDesignAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("save") << int(QMessageBox::Save);
        QTest::newRow("discard") << int(QMessageBox::Discard);
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
    }
    void newDesignAsksFirst()
    {
        // The answer travels as an int, a type QFETCH knows without registration, and is cast back
        // to a button below.
        QFETCH(int, answer);
        makeADesign();
        QVERIFY(saveAs(path("north.quarnel")));
        // The file now holds 2.5 and the window 9, so the file's text tells afterwards whether the
        // answer saved.
        box("txtHydCon")->setText("9");
        const guitest::Answered asked = guitest::answerQuestion([&] { action("actNewDesign")->trigger(); },
                                                                QMessageBox::StandardButton(answer));
        QCOMPARE(asked.title, QString("Unsaved Design"));
        const QString savedText = fileJson(path("north.quarnel"))["boxes"].toObject()["txtHydCon"].toString();
        // Cancel must leave window and file as they were, so this row returns before the checks
        // for a fresh design.
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(box("txtHydCon")->text(), QString("9"));
            QVERIFY(window->isWindowModified());
            QCOMPARE(savedText, QString("2.5"));
            return;
        }
        checkTheStart();
        // Save writes the 9 to the file before the boxes are reset; Discard leaves the 2.5 there.
        QCOMPARE(savedText, QString(answer == QMessageBox::Save ? "9" : "2.5"));
    }

    void newDesignReturnsToTheStart()
    {
        makeADesign();
        QVERIFY(
            guitest::answerQuestion([&] { action("actNewDesign")->trigger(); }, QMessageBox::Discard).seen);
        checkTheStart();
        // Clearing the note boxes is not enough: the session's copy would otherwise end up in the
        // next design saved.
        QVERIFY(window->session().notes() == quarnel::DesignNotes{});
        // A new design with no changes asks nothing.
        action("actNewDesign")->trigger();
        checkTheStart();
    }

    void closingAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("save") << int(QMessageBox::Save) << true;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }
    void closingAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        // Closing asks only when a design file is open, so one is saved before the change.
        QVERIFY(saveAs(path("north.quarnel")));
        box("txtNote")->setText("changed");
        // close() runs inside the helper that answers its question, so its result is brought out
        // through this variable.
        bool result = false;
        const guitest::Answered asked =
            guitest::answerQuestion([&] { result = window->close(); }, QMessageBox::StandardButton(answer));
        QVERIFY(asked.seen);
        QCOMPARE(result, closed);
        QCOMPARE(window->isVisible(), !closed);
        // The note was empty when the file was first saved, so only the Save row finds "changed"
        // in it.
        QCOMPARE(fileJson(path("north.quarnel"))["note"].toString(),
                 QString(answer == QMessageBox::Save ? "changed" : ""));
    }

    void exitAsksFirst()
    {
        // The window does not end the program itself but emits exitRequested. The spy counts over
        // the whole test, so 0 after Cancel and 1 after Discard mean that only the second attempt
        // got through, by button or by menu.
        QSignalSpy exit(window, &MainWindow::exitRequested);
        QVERIFY(saveAs(path("north.quarnel")));
        box("txtDrainDepth")->setText("5");
        guitest::answerQuestion(
            [&] { QTest::mouseClick(child<QPushButton>(window, "cmdExit"), Qt::LeftButton); },
            QMessageBox::Cancel);
        QCOMPARE(exit.count(), 0);
        guitest::answerQuestion([&] { action("actExit")->trigger(); }, QMessageBox::Discard);
        QCOMPARE(exit.count(), 1);
    }

    void anUnchangedDesignClosesWithoutAQuestion()
    {
        // Saving clears the modified state, which is what lets close() succeed with nobody there
        // to answer a question.
        QVERIFY(saveAs(path("north.quarnel")));
        QVERIFY(window->close());
    }

    // With no design file open the program ends at once, as it always has; a new design or
    // another one opened still asks.
    void withoutAFileOnlyAnotherDesignAsks()
    {
        box("txtDrainDepth")->setText("5");
        QVERIFY(files()->isModified());
        QSignalSpy exit(window, &MainWindow::exitRequested);
        // Clicked without a helper to answer, as no question may come even though the design is
        // modified.
        QTest::mouseClick(child<QPushButton>(window, "cmdExit"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        const guitest::Answered asked =
            guitest::answerQuestion([&] { action("actNewDesign")->trigger(); }, QMessageBox::Cancel);
        QCOMPARE(asked.title, QString("Unsaved Design"));
        QVERIFY(asked.text.contains("not saved in a design file"));
        QCOMPARE(box("txtDrainDepth")->text(), QString("5"));
        // Cancel has kept the changed depth, so this closes a modified design, again without a
        // question because no file is open.
        QVERIFY(window->close());
    }

    void aRefusedFileChangesNothing_data()
    {
        // Each row pairs a file's contents with a fragment of the message expected; the test looks
        // for the file's name in that message as well.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("said");
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "it is not JSON text";
        QTest::newRow("no format") << QByteArray("{\"version\": 1}") << "it has no \"format\"";
        QTest::newRow("a newer version")
            << QByteArray(R"({"format": "quarnel-design", "version": 7})") << "made by a newer Quarnel";
        QTest::newRow("a soil the catalogue lacks")
            << QByteArray(R"({"format": "quarnel-design", "version": 1,
                              "soil": {"source": "catalogue", "name": "Nowhere loam", "number": 5}})")
            << "The catalogue has no soil \"Nowhere loam\"";
        QTest::newRow("a box that is no text")
            << QByteArray(R"({"format": "quarnel-design", "version": 1, "boxes": {"txtHydCon": 2.5}})")
            << "The box txtHydCon holds 2.5, not a text in quotes";
    }
    void aRefusedFileChangesNothing()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, said);
        // Gives the window a file name and a recent list of one entry, so that the checks at the
        // end can show both unchanged.
        QVERIFY(saveAs(path("good.quarnel")));
        box("txtHydCon")->setText("7");
        QVERIFY(writeBytes(path("bad.quarnel"), contents));
        const auto messages = openFromMenu(path("bad.quarnel"), QMessageBox::Discard);
        // The question comes first and the refusal second. Discard is answered, and yet the 7 must
        // survive below: changes are given up only once the new file has proved readable.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.last().title, QString("Cannot Open Design"));
        QVERIFY2(messages.last().text.contains(said) && messages.last().text.contains("bad.quarnel"),
                 qPrintable(messages.last().text));
        QCOMPARE(box("txtHydCon")->text(), QString("7"));
        QCOMPARE(files()->fileName(), path("good.quarnel"));
        QVERIFY(window->isWindowModified());
        // Saving put the good file in the list; a refused file must not enter it.
        QCOMPARE(files()->recentDesigns(), QStringList{path("good.quarnel")});
    }

    // Opening a FIFO as a file would wait for a writer before the window ever showed:
    // `quarnel FIFO` and Open Design refuse it at once, and the window stays as it was.
    void aFifoIsRefusedWithoutWaiting()
    {
        // mkfifo() is a POSIX call taking a byte path, hence encodeName() to turn the QString into
        // the file system's encoding.
        QCOMPARE(mkfifo(QFile::encodeName(path("fifo.quarnel")).constData(), 0600), 0);
        box("txtHydCon")->setText("7");
        // Starts as true, so that the check below fails unless open() really ran and returned
        // false.
        bool opened = true;
        bool waited = false;
        guitest::Answered message;
        {
            // The inner block limits the watchdog to this one open. Its state has to be read
            // before the block ends and destroys it.
            testsupport::FifoWatchdog watchdog(path("fifo.quarnel").toStdString());
            // What main() does with the file it is given.
            message = guitest::answerModal([&] { opened = files()->open(path("fifo.quarnel")); });
            waited = watchdog.fired();
        }
        QVERIFY2(!waited, "the window waited for a writer on the FIFO");
        QVERIFY(!opened);
        QCOMPARE(message.title, QString("Cannot Open Design"));
        QCOMPARE(message.text,
                 "Cannot open the design \"" + path("fifo.quarnel") + "\": not a regular file.");
        QCOMPARE(box("txtHydCon")->text(), QString("7"));
        // No file was open before, and the refused one must not become the current design.
        QVERIFY(files()->fileName().isEmpty());
    }

    void recentDesignsKeepTheLastFive()
    {
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            // A different note for each file, so that the one opened later can be told by its
            // contents as well as by its name.
            box("txtNote")->setText(name);
            QVERIFY(saveAs(path(QString(name) + ".quarnel")));
        }
        // Newest first. Six saves into a list of five push out the oldest, "a".
        const QStringList five{path("f.quarnel"), path("e.quarnel"), path("d.quarnel"), path("c.quarnel"),
                               path("b.quarnel")};
        QCOMPARE(files()->recentDesigns(), five);
        QCOMPARE(action("actRecentDesign1")->text(), QString("&1 f.quarnel"));
        QCOMPARE(action("actRecentDesign5")->text(), QString("&5 b.quarnel"));
        QVERIFY(action("actRecentDesign5")->isVisible());
        {
            // A window started later offers the same.
            MainWindow later;
            QCOMPARE(later.designFiles()->recentDesigns(), five);
        }

        // A design that is gone is taken off, with a message.
        QVERIFY(QFile::remove(path("d.quarnel")));
        // "d" is third in f, e, d, c, b, so the third action points at the file just removed.
        const guitest::Answered gone = guitest::answerModal([&] { action("actRecentDesign3")->trigger(); });
        QVERIFY2(gone.text.contains("d.quarnel") && gone.text.contains("no longer there"),
                 qPrintable(gone.text));
        QCOMPARE(files()->recentDesigns(),
                 (QStringList{path("f.quarnel"), path("e.quarnel"), path("c.quarnel"), path("b.quarnel")}));
        // Four entries are left, so the fifth action has nothing to show and must be hidden.
        QVERIFY(!action("actRecentDesign5")->isVisible());
        QCOMPARE(files()->fileName(), path("f.quarnel"));

        // Opening one moves it to the top.
        action("actRecentDesign3")->trigger();
        // With "d" gone the list was f, e, c, b, which makes the third action "c". No question
        // comes, since "f" has no changes since it was saved.
        QCOMPARE(files()->fileName(), path("c.quarnel"));
        QCOMPARE(box("txtNote")->text(), QString("c"));
        QCOMPARE(files()->recentDesigns().first(), path("c.quarnel"));
        QCOMPARE(window->windowTitle(), "c.quarnel[*] \u2014 " + Caption);
    }

    void theKeysOfTheMenu()
    {
        // Ctrl+S needs a file to write to; with one already chosen it can save without a dialog.
        QVERIFY(saveAs(path("north.quarnel")));
        box("txtNote")->setText("by the keys");
        // The keys work in the active window; the save dialog's closing may leave none active.
        QVERIFY(guitest::showActive(window));
        QTest::keyClick(box("txtDrainDepth"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fileJson(path("north.quarnel"))["note"].toString(), QString("by the keys"));
        QVERIFY(!window->isWindowModified());

        // The design was saved a moment ago, so Ctrl+N resets it without asking.
        QTest::keyClick(box("txtDrainDepth"), Qt::Key_N, Qt::ControlModifier);
        checkTheStart();

        // Must exist before Ctrl+O is sent, so that it is ready when the dialog opens. One step is
        // enough: the design is unchanged and the file is a good one.
        ModalSequence open(
            {[this](QWidget* modal) { guitest::typeFileName(modal, "dlgDesign", path("north.quarnel")); }});
        QTest::keyClick(box("txtDrainDepth"), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(open.waitDone());
        QCOMPARE(box("txtNote")->text(), QString("by the keys"));
    }

    void saveReportFollowsTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("said");
        QTest::newRow("steady") << 0 << "no steady-state design yet";
        QTest::newRow("transient") << 1 << "no transient design yet";
        // The notes tab has no design of its own, and there the command answers for the steady
        // design.
        QTest::newRow("general information") << 2 << "no steady-state design yet";
    }
    void saveReportFollowsTheTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, said);
        showTab(tab);
        // Nothing has been calculated in this test, so the command answers with a message, whose
        // text shows which design it looked for.
        const guitest::Answered answered = guitest::answerModal([&] { action("actSaveReport")->trigger(); });
        QCOMPARE(answered.title, QString("Save Report"));
        QVERIFY2(answered.text.contains(said), qPrintable(answered.text));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated meta-object code has to be
// included below, after the class definition.
QUARNEL_WINDOW_TEST_MAIN(TestDesignFiles)
#include "test_design_files.moc"
