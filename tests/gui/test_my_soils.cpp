// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// My Soils in the real window: the table of the soils' values and the hint over an empty one,
// adding, editing and deleting a soil (each refusal naming its field, marked where it stands in
// the dialog), importing a good and a bad file, exporting, choosing a user soil and designing
// with it, a damaged library at start, the file the command line reads too, and the Find soil
// box.
#include "common/install_paths.h"
#include "common/numbers.h"
#include "gui/file_dialog.h"
#include "gui/window_test.h"
#include "results/design_session.h"
#include "soils/catalogue.h"
#include "soils/user_soils.h"
#include "support/fifo_watchdog.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"
#include "ui/my_soils_page.h"
#include "ui/user_soil_dialog.h"
#include "ui/widgets.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using guitest::child;
using quarnel::UserSoil;

namespace {

// The line ends are CR LF and the tests compare whole files byte by byte, so a change of column
// order or line end in the library shows up here. A library whose last soil was deleted holds just
// this row.
const QByteArray Heading = "name,group,hydCon,drainPor,impDepth,note\r\n";

// The layer at the drains' level (d = 0, so de = 0): Hooghoudt's equation is then
// q = 4·K·m² / L², with K = 2 ft/day and m = 4 − 1 = 3 ft; at L = 60 ft that is
// 4·2·9 / 3600 = 0.02 ft/day = 0.24 in/day.
const UserSoil TileTest{"Tile test", "2B1", "2", "0.05", "4", "probe of May"};
// TileTest as the library stores it, the fields in the heading's order and unquoted. Keep the two
// in step: tests type the one into the dialog and compare the file with the other.
const QByteArray TileTestRow = "Tile test,2B1,2,0.05,4,probe of May\r\n";

// A file that cannot be opened gives the same empty array as an empty file, so a missing library
// fails any comparison with expected contents instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    // Opened without the text flag, which would turn each CR LF into a single LF and hide the line
    // ends from the comparisons.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents. The result is true only if the file opened and took every byte;
// the file is closed on return, so a window or process started afterwards reads it whole.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // createWindow() removes the library's folder, and opening a file for writing does not create
    // folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Walks the tree without recursion, depth first, and gives the first column of each childless item
// in the order the user sees them. Soils in a closed group count as shown, since closed is not
// hidden. A flat list works too: its top-level items are the leaves.
QStringList shownLeaves(QTreeWidget* tree)
{
    QStringList shown;
    // A stack: items are pushed last to first and taken from the end, so they come out top to
    // bottom. With roots A and B it holds B, A, and A is taken first.
    QList<QTreeWidgetItem*> pending;
    for (int k = tree->topLevelItemCount() - 1; k >= 0; --k)
        pending << tree->topLevelItem(k);
    while (!pending.isEmpty()) {
        QTreeWidgetItem* item = pending.takeLast();
        // isHidden() tells of the item itself and not of its parents, so a hidden item's whole
        // branch is dropped here by not pushing its children.
        if (item->isHidden())
            continue;
        // childCount() includes hidden children, so a group whose soils are all filtered out is
        // not mistaken for a soil.
        if (item->childCount() == 0)
            shown << item->text(0);
        for (int k = item->childCount() - 1; k >= 0; --k)
            pending << item->child(k);
    }
    return shown;
}

// The groups shown under the root, and whether each is open.
QStringList shownGroups(QTreeWidget* tree)
{
    // Each entry is the group's caption and its state: "S+" is an open S, "S-" a closed one. The
    // tree needs a root item, whose children are the groups.
    QStringList groups;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int k = 0; k < root->childCount(); ++k)
        if (!root->child(k)->isHidden())
            groups << root->child(k)->text(0).trimmed() + (root->child(k)->isExpanded() ? "+" : "-");
    return groups;
}

// The events go to the viewport, because visualItemRect() gives viewport coordinates and an item
// view takes its mouse events there.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // An item out of sight has its rectangle outside the viewport, where a click would miss it.
    tree->scrollToItem(item);
    const QPoint centre = tree->visualItemRect(item).center();
    // A plain click comes first, as with a real mouse: an item view accepts a double-click only on
    // the item that was pressed before it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// Most tests put a chosen library file under a new window with restartWith(), drive the page
// through its buttons, and then compare both the list and the bytes on disk. Dialogs are modal, so
// the helpers hand over the answering code before they click the button that opens one.
class TestMySoils : public guitest::WindowTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // The window a test made itself in place of the first one. As a QPointer it turns null when
    // that window is deleted through `window`, so a second restart leaves nothing to be deleted
    // twice in dropping().
    QPointer<MainWindow> restarted;

    QString library() const { return userSoilsFile(); }
    // Files to import and export lie in the temporary folder, apart from the library's own.
    QString path(const QString& name) const { return folder->filePath(name); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    // Looked up at each call, since a restart replaces the window and the tree with it.
    QTreeWidget* list() { return child<QTreeWidget>(window, "tvwMySoils"); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

    // Gives the names of all rows, including those the Find soil box has hidden;
    // shownLeaves(list()) gives only the visible ones. theListStaysNarrowed() depends on this
    // difference.
    QStringList listed()
    {
        QStringList names;
        for (int k = 0; k < list()->topLevelItemCount(); ++k)
            names << list()->topLevelItem(k)->text(0);
        return names;
    }

    // The events are processed so that the page is laid out and visible before a test clicks at
    // positions in it.
    void showMySoils()
    {
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(2);
        QCoreApplication::processEvents();
    }

    // A failed check returns from this helper only, and the caller goes on after the failure is
    // recorded. The exact match keeps "Tile test" from also finding "Tile test B", which would
    // make two items.
    void select(const QString& name)
    {
        showMySoils();
        const auto items = list()->findItems(name, Qt::MatchExactly);
        QVERIFY(items.size() == 1);
        list()->setCurrentItem(items.first());
    }

    // A new window over a library that holds `bytes`.
    void restartWith(const QByteArray& bytes)
    {
        // The old window goes before the file is written, since an open window follows changes to
        // the library and could react to this one. The new window then finds the bytes already
        // there when it is constructed.
        delete window;
        QVERIFY(writeBytes(library(), bytes));
        restarted = new MainWindow;
        // `window` is what child() searches in all the helpers, so it must point to the new window
        // before they are used again.
        window = restarted;
        QVERIFY(guitest::showActive(window));
    }

    // Types `soil` into the dialog's boxes.
    void fillSoil(UserSoilDialog* dialog, const UserSoil& soil)
    {
        // setText() replaces what a box held, so the same helper serves adding and editing. The
        // box of the second conductivity is not in the list and keeps what the dialog opened with.
        for (auto [name, text] : {std::pair{"txtSoilName", &soil.name},
                                  {"txtSoilGroup", &soil.group},
                                  {"txtSoilHydCon", &soil.hydCon},
                                  {"txtSoilDrainPor", &soil.drainPor},
                                  {"txtSoilImpDepth", &soil.impDepth},
                                  {"txtSoilNote", &soil.note}})
            child<QLineEdit>(dialog, name)->setText(QString::fromStdString(*text));
    }

    // Opens the soil dialog with `button`, types `soil` and clicks OK. A refused soil leaves
    // the dialog open with a message, which is returned after the dialog is cancelled.
    guitest::Answered typeSoil(const char* button, const UserSoil& soil)
    {
        // Stays unseen when the soil was accepted, which is why callers check
        // `!typeSoil(...).seen` for success.
        guitest::Answered refusal;
        bool seen = false;
        // The click does not return while the dialog is open; the second function runs meanwhile,
        // and has to close whatever modal window it was given so that the click can end.
        guitest::answerModal([&] { click(button); },
                             [&](QWidget* modal) {
                                 auto* dialog = qobject_cast<UserSoilDialog*>(modal);
                                 if (!dialog) {
                                     modal->close();
                                     return;
                                 }
                                 seen = true;
                                 fillSoil(dialog, soil);
                                 // Must exist before OK is clicked: a refusal opens a message box
                                 // over the dialog, and the click would not return until something
                                 // answers it.
                                 guitest::ModalAnswerer message;
                                 QTest::mouseClick(child<QPushButton>(dialog, "cmdSoilOk"), Qt::LeftButton);
                                 // An accepted soil closes the dialog, so a dialog still visible
                                 // means a refusal, and its message is then waited for, up to 2
                                 // seconds.
                                 if (dialog->isVisible()) {
                                     message.waitAnswered(2000);
                                     refusal = message.answered();
                                     QTest::mouseClick(child<QPushButton>(dialog, "cmdSoilCancel"),
                                                       Qt::LeftButton);
                                 }
                             });
        // Only a warning, because QVERIFY returns without a value and cannot stand in a function
        // that returns one. The result is then an unseen refusal, the same as for an accepted
        // soil, so the checks on the list and the file must tell the two apart.
        if (!seen)
            qWarning("the soil dialog did not come up");
        return refusal;
    }

    // Opens the soil dialog with `button`, types `soil`, clicks OK and hands the dialog, still
    // open, and the message it gave to `inspect`; the dialog is cancelled then.
    void refuseSoil(const char* button, const UserSoil& soil,
                    const std::function<void(UserSoilDialog*, const guitest::Answered&)>& inspect)
    {
        // Unlike typeSoil(), this expects a refusal and runs the caller's checks while the dialog
        // is open, since the marks on the boxes go with it.
        bool seen = false;
        guitest::answerModal([&] { click(button); },
                             [&](QWidget* modal) {
                                 auto* dialog = qobject_cast<UserSoilDialog*>(modal);
                                 if (!dialog) {
                                     modal->close();
                                     return;
                                 }
                                 seen = true;
                                 fillSoil(dialog, soil);
                                 guitest::ModalAnswerer message;
                                 QTest::mouseClick(child<QPushButton>(dialog, "cmdSoilOk"), Qt::LeftButton);
                                 message.waitAnswered(2000);
                                 // A check that fails in `inspect` returns from that function
                                 // only, so the dialog is still rejected below and the test does
                                 // not hang in it.
                                 inspect(dialog, message.answered());
                                 dialog->reject();
                             });
        // Without this a dialog that never came up would let the test pass with none of the checks
        // in `inspect` made.
        QVERIFY(seen);
    }

  protected:
    QWidget* createWindow() override
    {
        // The whole folder goes, not just the library file, because damaged libraries are set
        // aside beside it and two tests count exactly one such file.
        QDir(QFileInfo(library()).path()).removeRecursively();
        // Clears the stored choice of units, so that a window does not come up in metric after a
        // test that switched to it; most of the expected numbers are in US units.
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")).remove(QStringLiteral("units"));
        return new MainWindow;
    }
    void prepare() override
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    // Deletes a window made by a test. When none was made, or it is gone already, the pointer is
    // null and the delete does nothing.
    void dropping() override { delete restarted; }
    void dropped() override { folder.reset(); }

  private slots:
    // The application data folder depends on the application's name, which would otherwise be that
    // of the test program. It is set before the first window so that the library's path agrees
    // with the command line's.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quarnel")); }

    void theTabListsMySoils()
    {
        auto* order = child<QTabWidget>(window, "sstOrder");
        QCOMPARE(order->count(), 3);
        QCOMPARE(order->tabText(2), QString("My Soils"));
        QCOMPARE(order->widget(2), child<QWidget>(window, "mySoilsPage"));
        QVERIFY(listed().isEmpty());
        // The names are in reverse alphabetical order on purpose: the list keeps the file's order
        // and does not sort.
        restartWith(Heading + TileTestRow + "Selby clay,,0.8,0.04,6.5,\r\n");
        QCOMPARE(listed(), (QStringList{"Tile test", "Selby clay"}));
    }

    // Each soil's values beside its name, as the library keeps them: a second conductivity
    // after the first.
    void theTableShowsEachSoilsValues()
    {
        // This heading has a seventh column, the conductivity below. The first soil leaves it
        // empty and the second gives 0.25, so both forms of the K column are covered.
        restartWith(QByteArray(quarnel::UserSoilsHeadingBelow.data()) + "\r\n" +
                    "Tile test,2B1,2,0.05,4,probe of May,\r\nTwo layers,,1.5,.06,5.5,,0.25\r\n");
        showMySoils();
        QTreeWidget* table = list();
        QVERIFY(!table->isHeaderHidden());
        QStringList headings;
        for (int column = 0; column < table->columnCount(); ++column)
            headings << table->headerItem()->text(column);
        QCOMPARE(headings, (QStringList{"Name", "Group", "K (ft/day)", "Porosity", "Depth (ft)"}));
        const auto row = [table](int index) {
            QStringList texts;
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->topLevelItem(index)->text(column);
            return texts;
        };
        QCOMPARE(row(0), (QStringList{"Tile test", "2B1", "2", "0.05", "4"}));
        // The library's text is shown as it was written: ".06" does not become "0.06". The two
        // conductivities share one cell, while the first row, with no second value, shows a plain
        // "2".
        QCOMPARE(row(1), (QStringList{"Two layers", "", "1.5 / 0.25", ".06", "5.5"}));
        // The names whole, however narrow the column of the trees.
        for (int index = 0; index < 2; ++index)
            QVERIFY(table->columnWidth(0) >= table->fontMetrics().horizontalAdvance(row(index).first()));
        QVERIFY(!child<QLabel>(window, "lblMySoilsEmpty")->isVisible());
    }

    void anEmptyLibraryShowsWhatToDo()
    {
        // Follows the hint through a whole round: visible over the empty list, gone with the first
        // soil, back when the last one is deleted.
        showMySoils();
        auto* hint = child<QLabel>(window, "lblMySoilsEmpty");
        QCOMPARE(hint->text(), QString("No soils of your own yet: Add\u2026 or Import CSV\u2026"));
        QVERIFY(hint->isVisible());
        QVERIFY(list()->viewport()->rect().contains(hint->geometry()));
        QVERIFY(guitest::clippedCaptions(window).isEmpty());
        QVERIFY(!typeSoil("cmdAddSoil", TileTest).seen);
        QVERIFY(!hint->isVisible());
        select("Tile test");
        guitest::answerQuestion([&] { click("cmdDeleteSoil"); }, QMessageBox::Yes);
        QVERIFY(listed().isEmpty());
        QVERIFY(hint->isVisible());
    }

    // Each refused field is framed where it stands, the reason under it (the message box says
    // all of them still); the others are left as they are, and the first refused one has the
    // focus.
    void aRefusedFieldIsMarkedWhereItStands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hydCon");
        QTest::addColumn<QString>("drainPor");
        QTest::addColumn<QStringList>("marked"); // field, reason, field, reason...
        // A name made of blanks counts as empty.
        QTest::newRow("no name") << "  "
                                 << "2"
                                 << "0.05" << QStringList{"name", "The name is empty."};
        QTest::newRow("conductivity not a number")
            << "Wet corner"
            << "abc"
            << "0.05"
            << QStringList{"hydCon",
                           "The hydraulic conductivity (ft/day) must be a positive number, not \"abc\"."};
        // Two faults in one soil, so that the test can see both fields marked at once and the
        // second mark stay when the first box is edited. A porosity of exactly 1 is refused, as
        // the bound itself is not allowed.
        QTest::newRow("a catalogue name and a porosity of 1")
            << "Drummer"
            << "2"
            << "1"
            << QStringList{"name", "is a catalogue soil's name", "drainPor",
                           "The drainable porosity must be a fraction below 1, not \"1\"."};
    }
    void aRefusedFieldIsMarkedWhereItStands()
    {
        QFETCH(QString, name);
        QFETCH(QString, hydCon);
        QFETCH(QString, drainPor);
        QFETCH(QStringList, marked);
        showMySoils();
        // The group and the note are empty and the depth is valid in every row, so a mark on one
        // of those fields is a failure.
        const UserSoil soil{name.toStdString(), "", hydCon.toStdString(), drainPor.toStdString(), "4", ""};
        refuseSoil("cmdAddSoil", soil, [&](UserSoilDialog* dialog, const guitest::Answered& message) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(message.title, QString("Cannot Add Soil"));
            // Collects what the dialog marks in the same form as `marked`: field, reason, field,
            // reason.
            QStringList refused;
            // All the fields are visited, not only the expected ones, so a mark too many is found
            // as well as one too few.
            for (const char* field :
                 {"name", "group", "hydCon", "drainPor", "impDepth", "note", "hydConBelow"}) {
                QLineEdit* box = dialog->boxOf(field);
                QLabel* problem = dialog->problemOf(field);
                QVERIFY(box && problem);
                // The reason's label is visible exactly when its box is marked; this is checked
                // for unmarked fields too, before they are skipped.
                QCOMPARE(problem->isVisible(), isRefusedBox(box));
                if (!isRefusedBox(box))
                    continue;
                refused << field << problem->text();
                QVERIFY(problem->geometry().top() >= box->geometry().bottom());
                QCOMPARE(box->accessibleDescription(), problem->text());
                QVERIFY2(message.text.contains(problem->text()), qPrintable(message.text));
            }
            // Compared first, as the loop below indexes both lists. With two marked fields the
            // size is 4 and k takes the values 0 and 2.
            QCOMPARE(refused.size(), marked.size());
            for (qsizetype k = 0; k < marked.size(); k += 2) {
                QCOMPARE(refused[k], marked[k]);
                // The expected reason may be only a part of the text shown, as with "is a
                // catalogue soil's name".
                QVERIFY2(refused[k + 1].contains(marked[k + 1]), qPrintable(refused[k + 1]));
            }
            QCOMPARE(dialog->focusWidget(), dialog->boxOf(marked.first().toStdString()));
            QVERIFY(guitest::clippedCaptions(dialog).isEmpty());
            // Typing into a refused box takes its mark away, and only its own.
            QLineEdit* first = dialog->boxOf(marked.first().toStdString());
            // The mark goes with the edit, not with a valid value: an x typed into the
            // conductivity box still leaves no number there.
            QTest::keyClicks(first, "x");
            QVERIFY(!isRefusedBox(first));
            QVERIFY(!dialog->problemOf(marked.first().toStdString())->isVisible());
            if (marked.size() > 2)
                QVERIFY(isRefusedBox(dialog->boxOf(marked[2].toStdString())));
        });
        QVERIFY(listed().isEmpty());
    }

    // The dialog is as wide as its longest label asks: none wraps.
    void noLabelOfTheSoilDialogWraps()
    {
        showMySoils();
        bool seen = false;
        guitest::answerModal([&] { click("cmdAddSoil"); },
                             [&](QWidget* modal) {
                                 auto* dialog = qobject_cast<UserSoilDialog*>(modal);
                                 QVERIFY(dialog);
                                 seen = true;
                                 for (const char* name :
                                      {"lblSoilName", "lblSoilGroup", "lblSoilHydCon", "lblSoilDrainPor",
                                       "lblSoilImpDepth", "lblSoilNote", "lblSoilHydConBelow"}) {
                                     auto* label = child<QLabel>(dialog, name);
                                     QVERIFY2(!label->wordWrap(), name);
                                     QVERIFY2(label->width() >= label->sizeHint().width(), name);
                                     // Two lines of text would need twice the line spacing, so a
                                     // label below that height holds one line.
                                     QVERIFY2(label->height() < 2 * label->fontMetrics().lineSpacing(), name);
                                 }
                                 QVERIFY(guitest::clippedCaptions(dialog).isEmpty());
                                 dialog->reject();
                             });
        // Shows that the dialog did come up and the checks in it were run.
        QVERIFY(seen);
    }

    // The window keeps the library where the command line looks for it.
    void theLibraryIsWhereTheCommandLineLooks()
    {
        // The window's path and the command line's come from two different functions; if they
        // part, soils added in the window are missing on the command line.
        QCOMPARE(library(), QString::fromStdString(quarnel::userSoilsPath()));
        QCOMPARE(library(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/my_soils.csv");
        showMySoils();
        const guitest::Answered refusal = typeSoil("cmdAddSoil", TileTest);
        QVERIFY2(!refusal.seen, qPrintable(refusal.text));
        QProcess cli;
        // A separate process reads the file that the window has just saved, so this checks the
        // saved library and not anything held in memory.
        cli.start(QStringLiteral(QUARNEL_CLI), {"soils", "--mine"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        // The command prints the same rows with bare LF line ends, so the CR LF of the expected
        // text is reduced first.
        QCOMPARE(cli.readAllStandardOutput(), QByteArray(Heading + TileTestRow).replace("\r\n", "\n"));
    }

    void addEditAndDelete()
    {
        showMySoils();
        // With nothing selected there is no soil to edit, and the button is disabled.
        QVERIFY(!child<QPushButton>(window, "cmdEditSoil")->isEnabled());
        QVERIFY(!typeSoil("cmdAddSoil", TileTest).seen);
        QCOMPARE(listed(), QStringList{"Tile test"});
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);

        select("Tile test");
        // The note holds a comma and quotes so that saving has to quote the field: it is written
        // in quotes, with each inner quote doubled. The emptied group leaves two commas side by
        // side.
        const UserSoil edited{"Tile test B", "", "2.5", "0.05", "4", "re-measured, \"wet\" May"};
        QVERIFY(!typeSoil("cmdEditSoil", edited).seen);
        QCOMPARE(listed(), QStringList{"Tile test B"});
        QCOMPARE(fileBytes(library()),
                 Heading + "Tile test B,,2.5,0.05,4,\"re-measured, \"\"wet\"\" May\"\r\n");

        select("Tile test B");
        // Answering No must leave the soil in the list; only the second round, answered Yes,
        // deletes it.
        const guitest::Answered kept =
            guitest::answerQuestion([&] { click("cmdDeleteSoil"); }, QMessageBox::No);
        QCOMPARE(kept.title, QString("Delete Soil"));
        QVERIFY(kept.text.contains("Tile test B"));
        QCOMPARE(listed(), QStringList{"Tile test B"});
        guitest::answerQuestion([&] { click("cmdDeleteSoil"); }, QMessageBox::Yes);
        QVERIFY(listed().isEmpty());
        // Deleting the last soil leaves a file with the heading alone; the file itself is not
        // removed.
        QCOMPARE(fileBytes(library()), Heading);
    }

    // The last column is a part of the message that names the field or the reason. All rows are
    // refused for one fault only, the other values being valid.
    void aRefusedSoilNamesItsField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hydCon");
        QTest::addColumn<QString>("drainPor");
        QTest::addColumn<QString>("said");
        QTest::newRow("no name") << "  "
                                 << "2"
                                 << "0.05"
                                 << "The name is empty.";
        QTest::newRow("a catalogue name") << "Drummer"
                                          << "2"
                                          << "0.05"
                                          << "is a catalogue soil's name";
        QTest::newRow("already mine") << "Tile test"
                                      << "2"
                                      << "0.05"
                                      << "is already one of My Soils";
        QTest::newRow("conductivity not a number")
            << "Wet corner"
            << "abc"
            << "0.05"
            << "The hydraulic conductivity (ft/day) must be a positive number, not \"abc\".";
        QTest::newRow("conductivity zero") << "Wet corner"
                                           << "0"
                                           << "0.05"
                                           << "must be a positive number, not \"0\"";
        QTest::newRow("porosity of 1") << "Wet corner"
                                       << "2"
                                       << "1"
                                       << "The drainable porosity must be a fraction below 1, not \"1\".";
    }
    void aRefusedSoilNamesItsField()
    {
        QFETCH(QString, name);
        QFETCH(QString, hydCon);
        QFETCH(QString, drainPor);
        QFETCH(QString, said);
        // Tile test is in the library beforehand so that the row "already mine" has a name to
        // clash with, and so that the checks at the end can show that a refusal leaves both list
        // and file alone.
        restartWith(Heading + TileTestRow);
        showMySoils();
        const UserSoil soil{name.toStdString(), "", hydCon.toStdString(), drainPor.toStdString(), "4", ""};
        const guitest::Answered refusal = typeSoil("cmdAddSoil", soil);
        QVERIFY(refusal.seen);
        QCOMPARE(refusal.title, QString("Cannot Add Soil"));
        QVERIFY2(refusal.text.contains(said), qPrintable(refusal.text));
        QCOMPARE(listed(), QStringList{"Tile test"});
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);
    }

    void anEditThatIsRefusedChangesNothing()
    {
        restartWith(Heading + TileTestRow);
        select("Tile test");
        UserSoil soil = TileTest;
        // Only the depth differs from the stored soil. The refusal must therefore be about the
        // depth, under the title used for editing, which is not the one for adding.
        soil.impDepth = "-4";
        const guitest::Answered refusal = typeSoil("cmdEditSoil", soil);
        QCOMPARE(refusal.title, QString("Cannot Save Soil"));
        QVERIFY2(refusal.text.contains("depth to the impermeable layer (ft) must be a positive number"),
                 qPrintable(refusal.text));
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);
    }

    void aGoodFileIsImportedWhole()
    {
        restartWith(Heading + TileTestRow);
        showMySoils();
        // The second soil has a comma in its name and a line break in its note. Both are inside
        // quotes, so the three lines after the heading are two soils, as the message says.
        QVERIFY(writeBytes(
            path("team.csv"),
            Heading + "Selby clay,2A1,0.8,0.04,6.5,\r\n\"North, wet\",,1.5,0.06,5,\"two\nlines\"\r\n"));
        const auto answered =
            guitest::answerFileDialog([&] { click("cmdImportSoils"); }, "dlgSoilFile", path("team.csv"));
        QVERIFY(answered.typed);
        QCOMPARE(answered.message.title, QString("Import Soils"));
        QVERIFY2(answered.message.text.startsWith("2 soils were added to My Soils"),
                 qPrintable(answered.message.text));
        QCOMPARE(listed(), (QStringList{"Tile test", "Selby clay", "North, wet"}));
        // The imported soils are added after the existing one, in the file's order, and are quoted
        // again where needed.
        QCOMPARE(fileBytes(library()),
                 Heading + TileTestRow +
                     "Selby clay,2A1,0.8,0.04,6.5,\r\n\"North, wet\",,1.5,0.06,5,\"two\nlines\"\r\n");
    }

    void aBadFileImportsNothingAndListsEveryBadRow()
    {
        restartWith(Heading + TileTestRow);
        showMySoils();
        QVERIFY(writeBytes(path("team.csv"), Heading + "Selby clay,2A1,0.8,0.04,6.5,\r\n"
                                                       "Tile test,,1,0.05,4,\r\n"
                                                       "Wet corner,,,0.05,4,\r\n"
                                                       "Dry knoll,,2,1.5,4,\r\n"
                                                       "Selby clay,,1,0.05,4,\r\n"
                                                       "Short row,1,2\r\n"));
        const auto answered =
            guitest::answerFileDialog([&] { click("cmdImportSoils"); }, "dlgSoilFile", path("team.csv"));
        QVERIFY(answered.typed);
        QCOMPARE(answered.message.title, QString("Cannot Import Soils"));
        const QString text = answered.message.text;
        for (const char* line :
             {"Nothing was imported", "Line 3, name: the name \"Tile test\" is already one of My Soils.",
              "Line 4, hydCon: the hydraulic conductivity (ft/day) must be a positive number, not \"\".",
              "Line 5, drainPor: the drainable porosity must be a fraction below 1, not \"1.5\".",
              "Line 6, name: the name \"Selby clay\" is also on line 2.", "Line 7: the row has 3 fields"})
            QVERIFY2(text.contains(line), qPrintable(line + QString("\n") + text));
        QVERIFY(!text.contains("Line 2"));
        QCOMPARE(listed(), QStringList{"Tile test"});
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);
    }

    void exportWritesTheLibrary()
    {
        const QByteArray contents = Heading + TileTestRow + "\"North, wet\",,1.5,0.06,5,\"two\nlines\"\r\n";
        restartWith(contents);
        showMySoils();
        // The name is typed without an extension, and the file is expected under "shared.csv".
        const auto answered =
            guitest::answerFileDialog([&] { click("cmdExportSoils"); }, "dlgSoilFile", path("shared"));
        QVERIFY(answered.typed);
        QVERIFY2(!answered.message.seen, qPrintable(answered.message.text));
        // The export equals the library byte for byte, including the quoted comma and line break.
        QCOMPARE(fileBytes(path("shared.csv")), contents);
    }

    void choosingAUserSoilFillsTheBoxesAndShowsItsPage()
    {
        restartWith(Heading + TileTestRow + "Selby clay,2A1,0.8,0.04,6.5,\r\n");
        showMySoils();
        doubleClick(list(), list()->topLevelItem(0));
        QCOMPARE(box("txtSerNo")->text(), QString("Tile test"));
        // One choice fills the boxes of both design tabs, whichever is in front; the porosity has
        // a box on the transient tab.
        for (auto [name, text] : {std::pair{"txtTImpDepth", "4"},
                                  {"txtTHydCon", "2"},
                                  {"txtTDrainPor", "0.05"},
                                  {"txtImpDepth", "4"},
                                  {"txtHydCon", "2"}})
            QCOMPARE(box(name)->text(), QString(text));
        QVERIFY(child<QLabel>(window, "lblSoil")->text().contains("My Soils"));
        auto* map = child<DocumentPane>(window, "brwSoil");
        // A soil of the user's has no county map, so the pane has no address and shows a page that
        // says so.
        QVERIFY(map->address().isEmpty());
        QVERIFY(map->page().contains("No county map"));
        for (const char* pane : {"brwRecommend", "brwSeries"}) {
            const QString page = child<DocumentPane>(window, pane)->page();
            for (const char* part : {"Tile test", "2B1", "2 ft/day", "0.05", "4 ft", "probe of May"})
                QVERIFY2(page.contains(part), part);
        }

        // A design with it, in Drainage Coefficient mode at 60 ft.
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(window, "optDC"));
        // Only the spacing is typed. The conductivity and the layer's depth come from the chosen
        // soil, so the 0.24 worked out at TileTest also shows that its values reached the design.
        box("txtSpacing")->setText("60");
        click("cmdCalculate");
        QCOMPARE(box("txtDCoeff")->text(), QString("0.24"));
        const auto report = window->session().lastSteadyReport({"today", "test"});
        QVERIFY(report);
        QCOMPARE(report->sections.front().paragraphs.at(1),
                 std::string("One of the user's own soils (My Soils), with the values the user gave:"));

        // Enter on the list chooses as a double-click does.
        showMySoils();
        // The second soil is taken because its values differ from those already in the boxes;
        // choosing the first again would prove nothing.
        list()->setCurrentItem(list()->topLevelItem(1));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(box("txtSerNo")->text(), QString("Selby clay"));
        QCOMPARE(box("txtTHydCon")->text(), QString("0.8"));
        QCOMPARE(box("txtTDrainPor")->text(), QString("0.04"));
        QCOMPARE(box("txtImpDepth")->text(), QString("6.5"));
    }

    // In metric the library's US values fill the boxes converted (4 ft = 1.2192 m, 2 ft/day
    // = 0.6096 m/day; the porosity as typed), the library file stays as it was, and a design
    // with them is the US one: 0.24 in/day = 6.096 mm/day at 60 ft = 18.288 m, shown to 0.01.
    void aUserSoilChosenInMetricFillsMetricValues()
    {
        restartWith(Heading + TileTestRow);
        child<QAction>(window, "actMetricUnits")->trigger();
        showMySoils();
        doubleClick(list(), list()->topLevelItem(0));
        // The boxes are read back as numbers, since QCOMPARE allows doubles a tiny relative
        // difference and the exact digits of the text do not matter here.
        for (auto [name, metres] : {std::pair{"txtTImpDepth", 1.2192},
                                    {"txtImpDepth", 1.2192},
                                    {"txtTHydCon", 0.6096},
                                    {"txtHydCon", 0.6096}})
            QCOMPARE(quarnel::ReadNumber(box(name)->text().toStdString()), metres);
        QCOMPARE(box("txtTDrainPor")->text(), QString("0.05"));
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);

        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QCoreApplication::processEvents();
        guitest::clickOption(child<QRadioButton>(window, "optDC"));
        box("txtSpacing")->setText("18.288");
        click("cmdCalculate");
        // 6.096 to the hundredth is 6.10, shown without its last zero.
        QCOMPARE(box("txtDCoeff")->text(), QString("6.1"));
        const auto report = window->session().lastSteadyReport({"today", "test"});
        QVERIFY(report);
        // The report has to say where the value came from: some row of its second section carries
        // the soil's name as its note.
        bool soilsValue = false;
        for (const quarnel::ReportRow& row : report->sections.at(1).rows)
            soilsValue = soilsValue || row.note == "My Soils: Tile test";
        QVERIFY(soilsValue);
    }

    void aDamagedLibraryIsKeptAsideAndSaid()
    {
        const QByteArray damaged = Heading + "Wet corner,,abc,0.05,4,\r\n";
        // restartWith() is not used here, because the message has to be awaited between showing
        // the window and activating it, and its answerer set up before the window exists.
        delete window;
        QVERIFY(writeBytes(library(), damaged));
        guitest::ModalAnswerer message;
        restarted = new MainWindow;
        window = restarted;
        // The message comes once the window is shown.
        window->show();
        QVERIFY(message.waitAnswered());
        QVERIFY(guitest::showActive(window));
        QCOMPARE(message.answered().title, QString("My Soils"));
        const QString text = message.answered().text;
        QVERIFY2(text.contains("My Soils could not be read from") && text.contains("Line 2, hydCon") &&
                     text.contains("My Soils starts empty"),
                 qPrintable(text));
        QVERIFY(listed().isEmpty());
        // The damaged file was moved and not copied, so nothing stands at the library's path until
        // the next save.
        QVERIFY(!QFile::exists(library()));
        // The end of the name is not fixed, so it is matched by a pattern; the message must give
        // the full name, so that the user can find the file.
        const QStringList aside =
            QDir(QFileInfo(library()).path()).entryList({"my_soils.csv.damaged-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(text.contains(aside.first()));
        QCOMPARE(fileBytes(QFileInfo(library()).path() + "/" + aside.first()), damaged);

        showMySoils();
        // After the damaged file is set aside the library can be changed again, and the first soil
        // added creates a new file.
        QVERIFY(!typeSoil("cmdAddSoil", TileTest).seen);
        QCOMPARE(fileBytes(library()), Heading + TileTestRow);
    }

    // Two windows on one library: a soil another window (here the engine's library on the
    // same file, and a second page) saves is listed here, the selection kept; a change made
    // here is not read back as a change, and no message comes.
    void anotherWindowsChangeIsListed()
    {
        restartWith(Heading + TileTestRow);
        select("Tile test");
        quarnel::SoilCatalogue catalogue;
        quarnel::LoadSoilData(catalogue);
        MySoilsPage second(catalogue, library());
        QVERIFY(second.load().isEmpty());
        // The engine's library takes the path as a plain string, so it is encoded the way the file
        // system expects it.
        quarnel::UserSoilLibrary other(QFile::encodeName(library()).toStdString(), catalogue);
        other.add({"Selby clay", "2A1", "0.8", "0.04", "6.5", ""});
        // The change reaches the page through the event loop, so the list is polled and not
        // compared at once.
        QTRY_COMPARE(listed(), (QStringList{"Tile test", "Selby clay"}));
        QCOMPARE(list()->currentItem()->text(0), QString("Tile test"));
        QTRY_COMPARE(second.list()->topLevelItemCount(), 2);

        // Added here: the other page lists it; this one does not list it again.
        QSignalSpy listedAgain(child<MySoilsPage>(window, "mySoilsPage"), &MySoilsPage::listChanged);
        const UserSoil north{"North field", "", "1.5", "0.06", "6.5", ""};
        QVERIFY(!typeSoil("cmdAddSoil", north).seen);
        QCOMPARE(listedAgain.count(), 1);
        QTRY_COMPARE(second.list()->topLevelItemCount(), 3);
        // Leaves time for a late notice of the window's own save. If that were taken for someone
        // else's change, the count would rise to 2.
        QTest::qWait(500);
        QCOMPARE(listedAgain.count(), 1);
        QCOMPARE(listed(), (QStringList{"Tile test", "Selby clay", "North field"}));
        // The soil saved by the other library is still in the file: adding here did not write an
        // older list over it.
        QCOMPARE(fileBytes(library()),
                 Heading + TileTestRow + "Selby clay,2A1,0.8,0.04,6.5,\r\nNorth field,,1.5,0.06,6.5,\r\n");
    }

    // A file another program damages is said once; the list stays, a change is refused and
    // the file kept, until the file is mended.
    void aFileDamagedOnDiskIsSaidAndKept()
    {
        restartWith(Heading + TileTestRow);
        showMySoils();
        const QByteArray damaged = Heading + "Wet corner,,abc,0.05,4,\r\n";
        // In place before the file is damaged, because the message box can come up as soon as
        // events are processed.
        guitest::ModalAnswerer message;
        QVERIFY(writeBytes(library(), damaged));
        QVERIFY(message.waitAnswered());
        QCOMPARE(message.answered().title, QString("My Soils"));
        QVERIFY2(message.answered().text.contains("cannot be read:\nLine 2, hydCon") &&
                     message.answered().text.contains("The list stays as it was"),
                 qPrintable(message.answered().text));
        QCOMPARE(listed(), QStringList{"Tile test"});

        // The values are valid ones, so the refusal can only come from the state of the file.
        const guitest::Answered refusal =
            typeSoil("cmdAddSoil", {"North field", "", "1.5", "0.06", "6.5", ""});
        QCOMPARE(refusal.title, QString("Cannot Add Soil"));
        QVERIFY2(refusal.text.startsWith("My Soils cannot be changed:"), qPrintable(refusal.text));
        QCOMPARE(fileBytes(library()), damaged);

        // The window takes up the mended file without a restart, and its contents replace the list
        // that was kept.
        QVERIFY(writeBytes(library(), Heading + "Mended,,1,0.05,4,\r\n"));
        QTRY_COMPARE(listed(), QStringList{"Mended"});
    }

    // A FIFO as the library would keep the window from coming up, waiting for a writer: it
    // is refused at once as a file that cannot be read, and set aside as such a file is.
    void aFifoLibraryIsRefusedWithoutWaiting()
    {
        delete window;
        // mkfifo() does not create folders, and createWindow() has removed this one.
        QVERIFY(QDir().mkpath(QFileInfo(library()).path()));
        QCOMPARE(mkfifo(QFile::encodeName(library()).constData(), 0600), 0);
        guitest::ModalAnswerer message;
        bool waited = false;
        {
            // Guards only the construction of the window, where the library is read. The answer is
            // copied out before the guard goes at the end of the block, and checked once `window`
            // points to the new window.
            testsupport::FifoWatchdog watchdog(library().toStdString());
            restarted = new MainWindow;
            waited = watchdog.fired();
        }
        window = restarted;
        window->show();
        QVERIFY2(!waited, "the window waited for a writer on the FIFO");
        QVERIFY(message.waitAnswered());
        QVERIFY(guitest::showActive(window));
        QCOMPARE(message.answered().title, QString("My Soils"));
        const QString text = message.answered().text;
        QVERIFY2(
            text.startsWith("My Soils could not be read from \"" + library() + "\":\nnot a regular file.") &&
                text.contains("My Soils starts empty"),
            qPrintable(text));
        QVERIFY(listed().isEmpty());
        // A FIFO is not a regular file, and the filter QDir::Files of the other test would not
        // list it; QDir::System does.
        const QStringList aside =
            QDir(QFileInfo(library()).path()).entryList({"my_soils.csv.damaged-*"}, QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY(text.contains(aside.first()));
    }

    void findNarrowsEveryTree_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("alphabetic");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("numeric");
        QTest::addColumn<QStringList>("mine");
        // "sel" is found inside a name as well as at its start, as in Rensselaer. The same three
        // soils are expected by number in the second tree, and Tile test drops out of My Soils.
        QTest::newRow("part of names, any case")
            << "sEL" << QStringList{"Rensselaer", "Selma", "Selma, bedrock substratum"}
            << QStringList{"R+", "S+"} << QStringList{"125", "508", "664"} << QStringList{"Selby clay"};
        // The blanks around the number are ignored, and the number finds its soil in the tree of
        // names too.
        QTest::newRow("a number") << " 152 " << QStringList{"Drummer"} << QStringList{"D+"}
                                  << QStringList{"152"} << QStringList{};
        QTest::newRow("nothing matches")
            << "zzz" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    }
    void findNarrowsEveryTree()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, alphabetic);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, numeric);
        QFETCH(QStringList, mine);
        restartWith(Heading + TileTestRow + "Selby clay,2A1,0.8,0.04,6.5,\r\n");
        auto* find = box("txtFindSoil");
        QCOMPARE(find->accessibleName(), QString("Find soil"));
        QTest::keyClicks(find, typed);
        auto* series = child<QTreeWidget>(window, "tvwSoilSeries");
        QCOMPARE(shownLeaves(series), alphabetic);
        // Groups without a match are hidden, and those with one are opened so that the matches can
        // be seen.
        QCOMPARE(shownGroups(series), groups);
        QCOMPARE(shownLeaves(child<QTreeWidget>(window, "tvwSoilNo")), numeric);
        QCOMPARE(shownLeaves(list()), mine);

        // Escape shows every soil again, the groups as a new tree has them.
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(find->text().isEmpty());
        // Both trees hold the same 232 soils. They are counted although most groups are closed,
        // since shownLeaves() passes over hidden items only.
        QCOMPARE(shownLeaves(series).size(), 232);
        QCOMPARE(shownLeaves(child<QTreeWidget>(window, "tvwSoilNo")).size(), 232);
        QCOMPARE(shownLeaves(list()), (QStringList{"Tile test", "Selby clay"}));
        const QStringList closed = shownGroups(series);
        QCOMPARE(closed.size(), 23);
        QCOMPARE(closed.last(), QString("Z+"));
        // Of the 23 groups only the last, Z, is open, so the groups opened by the search have been
        // closed again.
        QCOMPARE(closed.filter("+").size(), 1);
    }

    void enterChoosesTheFirstMatch()
    {
        restartWith(Heading + TileTestRow + "Selby clay,2A1,0.8,0.04,6.5,\r\n");
        auto* find = box("txtFindSoil");
        QTest::keyClicks(find, "sel");
        QTest::keyClick(find, Qt::Key_Return);
        // Enter takes the first match of the tree in front. The text "sel" stays in the box while
        // the tabs change, and the result follows the order of each tree: Rensselaer by name,
        // Selma by number (125 comes before 664), Selby clay in My Soils.
        QCOMPARE(box("txtSerNo")->text(), QString("Rensselaer ( 664 )"));
        QCOMPARE(box("txtHydCon")->text(), QString(" 1.570866"));

        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(1);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(box("txtSerNo")->text(), QString("Selma ( 125 )"));

        showMySoils();
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(box("txtSerNo")->text(), QString("Selby clay"));
        QCOMPARE(box("txtHydCon")->text(), QString("0.8"));

        // The only match.
        QTest::keyClick(find, Qt::Key_Escape);
        QTest::keyClicks(find, "tile");
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(box("txtSerNo")->text(), QString("Tile test"));
    }

    // A soil added while the list is narrowed is listed only if it matches.
    void theListStaysNarrowed()
    {
        showMySoils();
        QTest::keyClicks(box("txtFindSoil"), "clay");
        QVERIFY(!typeSoil("cmdAddSoil", TileTest).seen);
        // The new soil is in the list but hidden, as "Tile test" does not contain "clay"; Escape
        // then shows it.
        QCOMPARE(listed(), QStringList{"Tile test"});
        QVERIFY(shownLeaves(list()).isEmpty());
        QTest::keyClick(box("txtFindSoil"), Qt::Key_Escape);
        QCOMPARE(shownLeaves(list()), QStringList{"Tile test"});
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestMySoils)
#include "test_my_soils.moc"
