// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The guide window driven as a user drives it: its first state, every range through the
// real combo list and crop options, the warning and what it leaves alone, and Exit.
#include "gui/window_test.h"
#include "ui/guide_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using guitest::child;

namespace {

// The double quotes are part of the text the combo's field shows at the start. It matches none of
// the entries in Degrees, and that is what makes a crop click bring up the warning before a degree
// is picked.
const QString InitialDegreeText = QStringLiteral("\"Degree of surface drainage\"");
const QString WarningText = QStringLiteral("Please pickDegree of surface drainage");
const QStringList Degrees = {"Good surface drainage", "Blind inlets", "Surface inlets"};

} // namespace

// Drives a real GuideWindow through its controls, found by object name. The helpers that contain
// QVERIFY or QCOMPARE return only from themselves on a failure: the test that called them is
// marked as failed but runs on.
class TestGuideWindow : public guitest::WindowTest {
    Q_OBJECT

    QPointer<GuideWindow> guide;

    QComboBox* combo() { return child<QComboBox>(guide, "comDegDrain"); }
    QRadioButton* option(const char* name) { return child<QRadioButton>(guide, name); }
    QString mineralText() { return child<QLineEdit>(guide, "txtMineral")->text(); }
    QString organicText() { return child<QLineEdit>(guide, "txtOrganic")->text(); }

    // A pick from the drop-down list with the mouse, as a user makes it.
    void pick(const QString& degree)
    {
        QComboBox* box = combo();
        // The match is by case as well, since the window itself tells "Good surface drainage" from
        // "good surface drainage". A missing entry gives -1 and stops here, before the popup
        // opens.
        const int row = box->findText(degree, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(degree));
        box->showPopup();
        QAbstractItemView* list = box->view();
        // The place of the item is asked for after the popup is exposed, because the list has its
        // final geometry only then, and the click needs the item's centre in viewport coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // The popup may close a little after the click, so the test waits for it. A popup still
        // open would take the next mouse click meant for a crop option.
        QTRY_VERIFY(!list->window()->isVisible());
        QCOMPARE(box->currentText(), degree);
    }

    // Typed into the combo's field and ended with Return, which picks nothing.
    void type(const QString& text)
    {
        QLineEdit* edit = combo()->lineEdit();
        edit->setFocus();
        // Selecting all and pressing Delete empties the field through key events, so that the
        // typed text replaces the old text and is not added to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // An editable combo can complete or correct what is typed from its entries. This makes
        // sure the field holds the text letter for letter, which the tests with another case or a
        // trailing blank depend on.
        QCOMPARE(combo()->currentText(), text);
    }

    // A crop click that must bring up the warning; returns what the box said.
    guitest::Answered clickExpectingWarning(const char* crop)
    {
        // The click is passed in as a function, because it does not return until the message box
        // it opens has been answered.
        return guitest::answerModal([&] { guitest::clickOption(option(crop)); });
    }

    void verifyWarning(const guitest::Answered& answered)
    {
        // Checked first, so that a box that did not come up is reported as such and not as a wrong
        // title.
        QVERIFY(answered.seen);
        QCOMPARE(answered.title, QString("Warning"));
        QCOMPARE(answered.text, WarningText);
        QCOMPARE(answered.icon, QMessageBox::Warning);
    }

  protected:
    QWidget* createWindow() override { return new GuideWindow; }

    // The cast holds because createWindow makes a GuideWindow. The pointer is a QPointer, so it
    // turns null by itself when the window is destroyed.
    void prepare() override { guide = static_cast<GuideWindow*>(shownWindow()); }

  private slots:

    void opensWithNoRangeShown()
    {
        QCOMPARE(guide->objectName(), QString("frmDrainC"));
        QCOMPARE(guide->windowTitle(), QString("Drainage Coefficients for Subsurface Drains"));
        QCOMPARE(child<QGroupBox>(guide, "Frame1")->title(), QString("Degree of surface drainage"));
        QCOMPARE(child<QGroupBox>(guide, "Frame2")->title(), QString());
        QCOMPARE(option("optField")->text(), QString("Field crops"));
        QCOMPARE(option("optTruck")->text(), QString("Truck crops"));
        // Field crops is selected from the start. A user can therefore click a crop that is
        // already selected, a case the warning test has a row for.
        QVERIFY(option("optField")->isChecked());
        QVERIFY(!option("optTruck")->isChecked());

        QVERIFY(combo()->isEditable());
        QCOMPARE(combo()->currentText(), InitialDegreeText);
        QStringList entries;
        for (int i = 0; i < combo()->count(); ++i)
            entries << combo()->itemText(i);
        QCOMPARE(entries, Degrees);

        QCOMPARE(child<QLabel>(guide, "Label1")->text(),
                 QString("Drainage coefficient (inches of water per day)"));
        // One label heads both boxes, and the 21 blanks between the two names set them apart, so
        // their number counts.
        QCOMPARE(child<QLabel>(guide, "Label2")->text(), "Mineral soil" + QString(21, ' ') + "Organic soil");
        QCOMPARE(child<QFrame>(guide, "Line1")->frameShape(), QFrame::HLine);
        QCOMPARE(child<QPushButton>(guide, "cmdExit")->text(), QString("Exit"));
        for (const char* name : {"txtMineral", "txtOrganic"}) {
            auto* box = child<QLineEdit>(guide, name);
            QCOMPARE(box->text(), QString());
            QVERIFY(box->isReadOnly());
            QVERIFY(box->alignment() & Qt::AlignHCenter);
            QVERIFY(box->font().bold());
        }
    }

    void showsItsTextsInBlue()
    {
        // Labels, frames and options draw their text in the WindowText role, while line edits and
        // the combo use Text. The two groups are therefore read from different roles.
        for (const char* name : {"Frame1", "Frame2", "Label1", "Label2", "optField", "optTruck"})
            QCOMPARE(child<QWidget>(guide, name)->palette().color(QPalette::WindowText), QColor(Qt::blue));
        for (const char* name : {"txtMineral", "txtOrganic", "comDegDrain"})
            QCOMPARE(child<QWidget>(guide, name)->palette().color(QPalette::Text), QColor(Qt::blue));
    }

    // Both orders a user may choose in: the degree first and then the crop, or the crop
    // first (with another degree showing, so no warning comes) and then the degree.
    void showsTheRangesOfTheChoices_data()
    {
        QTest::addColumn<QString>("degree");
        QTest::addColumn<QByteArray>("crop");
        QTest::addColumn<bool>("cropFirst");
        QTest::addColumn<QString>("mineral");
        QTest::addColumn<QString>("organic");
        struct Row {
            const char* degree;
            const char* crop;
            const char* mineral;
            const char* organic;
        };
        // The crop is the object name of its option, and the ranges are the exact texts of the
        // boxes, with two blanks on each side of "to".
        const Row rows[] = {
            {"Good surface drainage", "optField", "0.375  to  0.5", "0.5  to  0.75"},
            {"Good surface drainage", "optTruck", "0.5  to  0.75", "0.75  to  1.5"},
            {"Blind inlets", "optField", "0.5  to  0.75", "0.75  to  1.0"},
            {"Blind inlets", "optTruck", "0.75  to  1.0", "1.5  to  2.0"},
            {"Surface inlets", "optField", "0.5  to  1.0", "1.0  to  1.5"},
            {"Surface inlets", "optTruck", "1.0  to  1.5", "2.0  to  4.0"},
        };
        // Six choices in two orders make twelve rows. The order is part of the row name, so a
        // failure shows whether the crop click or the pick gave the wrong range.
        for (bool cropFirst : {false, true}) {
            for (const Row& row : rows) {
                const QString name =
                    QString("%1, %2, %3")
                        .arg(row.degree, row.crop == QByteArray("optField") ? "field" : "truck",
                             cropFirst ? "crop first" : "degree first");
                QTest::newRow(qPrintable(name)) << QString(row.degree) << QByteArray(row.crop) << cropFirst
                                                << QString(row.mineral) << QString(row.organic);
            }
        }
    }

    void showsTheRangesOfTheChoices()
    {
        QFETCH(QString, degree);
        QFETCH(QByteArray, crop);
        QFETCH(bool, cropFirst);
        QFETCH(QString, mineral);
        QFETCH(QString, organic);
        if (cropFirst) {
            // Picks the next degree in the list, going round at the end: for "Surface inlets" at
            // index 2, (2 + 1) % 3 is 0, "Good surface drainage". It differs from the wanted one,
            // so the last pick has to replace ranges already shown.
            pick(Degrees[(Degrees.indexOf(degree) + 1) % Degrees.size()]);
            guitest::clickOption(option(crop));
            QVERIFY(option(crop)->isChecked());
            pick(degree);
        } else {
            pick(degree);
            guitest::clickOption(option(crop));
            QVERIFY(option(crop)->isChecked());
        }
        QCOMPARE(mineralText(), mineral);
        QCOMPARE(organicText(), organic);
    }

    void switchingTheCropChangesBothBoxesForTheDegreeShown()
    {
        pick("Surface inlets");
        QCOMPARE(mineralText(), QString("0.5  to  1.0"));
        QCOMPARE(organicText(), QString("1.0  to  1.5"));
        guitest::clickOption(option("optTruck"));
        QCOMPARE(mineralText(), QString("1.0  to  1.5"));
        QCOMPARE(organicText(), QString("2.0  to  4.0"));
        // Going back must restore the first pair, which shows that a range depends on the current
        // choices and not on those made before.
        guitest::clickOption(option("optField"));
        QCOMPARE(mineralText(), QString("0.5  to  1.0"));
        QCOMPARE(organicText(), QString("1.0  to  1.5"));
    }

    void warnsWhenACropIsClickedBeforeADegreeIsPicked_data()
    {
        QTest::addColumn<QByteArray>("crop");
        QTest::newRow("truck crops") << QByteArray("optTruck");
        // Clicking a selected radio button does not change its state, so no toggled signal comes.
        // This row fails if the warning hangs on a change of crop.
        QTest::newRow("field crops, already selected") << QByteArray("optField");
    }

    void warnsWhenACropIsClickedBeforeADegreeIsPicked()
    {
        QFETCH(QByteArray, crop);
        verifyWarning(clickExpectingWarning(crop));
        QCOMPARE(mineralText(), QString());
        QCOMPARE(organicText(), QString());
        QCOMPARE(combo()->currentText(), InitialDegreeText);
        // The warning does not undo the click: the crop stays selected although no range is shown
        // for it.
        QVERIFY(option(crop)->isChecked());
    }

    void warnsOnATypedTextThatIsNoEntryAndKeepsTheBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("other case") << "good surface drainage";
        QTest::newRow("trailing blank") << "Good surface drainage ";
        QTest::newRow("the initial text") << InitialDegreeText;
    }

    void warnsOnATypedTextThatIsNoEntryAndKeepsTheBoxes()
    {
        QFETCH(QString, typed);
        // Fills both boxes first, with "0.5  to  0.75" and "0.75  to  1.0", so that keeping them
        // can be told from leaving them empty.
        pick("Blind inlets");
        const QString mineralBefore = mineralText();
        const QString organicBefore = organicText();
        QVERIFY(!mineralBefore.isEmpty());
        type(typed);
        verifyWarning(clickExpectingWarning("optTruck"));
        QCOMPARE(mineralText(), mineralBefore);
        // This box tells the cases apart. Were "good surface drainage" taken for the entry, truck
        // crops would give the same mineral range, "0.5  to  0.75", but "0.75  to  1.5" here.
        QCOMPARE(organicText(), organicBefore);
        QCOMPARE(combo()->currentText(), typed);
        // By default an editable combo adds a typed text to its list on Return. The count shows
        // that this one does not.
        QCOMPARE(combo()->count(), Degrees.size());
    }

    // The text decides, not the entry last picked in the list.
    void aTypedEntryCountsLikeAPick()
    {
        pick("Blind inlets");
        type("Surface inlets");
        guitest::clickOption(option("optTruck"));
        // The entry picked before, "Blind inlets", would give "0.75  to  1.0" for truck crops, so
        // this value can come only from the typed text.
        QCOMPARE(mineralText(), QString("1.0  to  1.5"));
        QCOMPARE(organicText(), QString("2.0  to  4.0"));
        QCOMPARE(combo()->count(), Degrees.size());
    }

    void exitAsksToEndTheProgram()
    {
        QSignalSpy exit(guide.data(), &GuideWindow::exitRequested);
        QTest::mouseClick(child<QPushButton>(guide, "cmdExit"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
    }

    void closingDropsTheWindow()
    {
        QVERIFY(guide->close());
        // The window may be deleted later from the event loop, so the test waits for the QPointer
        // to turn null. A window that was merely hidden would fail here.
        QTRY_VERIFY(guide.isNull());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below it.
QUARNEL_WINDOW_TEST_MAIN(TestGuideWindow)
#include "test_guide_window.moc"
