// A bounded monkey: with a fixed seed, random texts typed into every box and clicks on
// every button and option of the main window, the results window and the guide, every
// dialog answered. Nothing may crash or hang, and no box the program writes may hold
// anything but a number.
#include "gui/window_test.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/result_grid.h"
#include "ui/results_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <random>

using guitest::child;

namespace {

// Drives one MainWindow through this many random events, pausing after each to let Qt process its
// queue and to look at the texts the program wrote. oneEvent chooses the action and notes typed
// texts in a map, which checkWrittenTexts uses to tell the monkey's own input from results. A
// repeating timer answers dialogs meanwhile: a modal dialog holds up the event that opened it but
// keeps the event loop turning, so the timer must be running before the first event.
constexpr int Events = 3000;

// What the program writes into a box: a number text, a ShortDecimal, a whole number, or
// a guide range ("0.5  to  0.75").
const QRegularExpression
    numberText(QStringLiteral("^(-?[0-9]*\\.?[0-9]*(E[+-][0-9]{2,})?| [0-9]*\\.?[0-9]*(E[+-][0-9]{2,})?)$"));
const QRegularExpression guideRange(QStringLiteral("^[0-9.]+  to  [0-9.]+$"));

// Every part of the pattern is optional, so it also matches an empty text, "-" and "."; the search
// for a digit rules those out.
bool isNumberText(const QString& text)
{
    return numberText.match(text).hasMatch() && text.contains(QRegularExpression("[0-9]"));
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    std::mt19937 random{20261222};
    MainWindow* window = nullptr;
    QTemporaryDir folder;
    QTimer answerer;
    QMap<QLineEdit*, QString> typed; // what the monkey last put into each box
    int dialogsAnswered = 0;
    // A QPointer turns null when its dialog is destroyed, so a later dialog at the same address is
    // not taken for the old one.
    QPointer<QWidget> lastFileDialog;
    // The dialog whose answer is queued but has not run yet.
    QPointer<QWidget> answering;

    // Gives 0 to count - 1 with equal chance. The count must be at least 1, as the distribution
    // has no valid range for an empty list.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    QString randomText()
    {
        static const QStringList interesting{
            "",      "0",     "-1",   "1e39", "1E400", "abc", "&H10",  " 1 2",   "4ft",   "0.375", "80",
            "-0",    "1e-45", "3e38", ".",    "-",     "2,5", "1.2.3", "0.001",  "32767", "1D2",   "&O17",
            "\t7\n", "99999", "0.25", "6",    "1",     "2",   "0.03",  "-0.125", "1E+",   "5.5"};
        // Two times in three a text from the list, otherwise up to 11 random characters, possibly
        // none.
        if (pick(3) > 0)
            return interesting[pick(int(interesting.size()))];
        static const QString characters = QStringLiteral("0123456789.-+eEdD&HhOo ,x\t");
        QString text;
        for (int i = pick(12); i > 0; --i)
            text += characters[pick(int(characters.size()))];
        return text;
    }

    QList<QWidget*> windows() const
    {
        QList<QWidget*> open{window};
        if (window->resultsWindow())
            open << window->resultsWindow();
        // Finds windows that MainWindow is not asked for, such as the guide. Dialogs are left out
        // because the timer answers them.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != window && !open.contains(top) && !qobject_cast<QDialog*>(top))
                open << top;
        return open;
    }

    // Controls on a tab that is not in front count as invisible, so the monkey acts only on what a
    // user could reach at that moment.
    template <typename T> QList<T*> reachable()
    {
        QList<T*> found;
        for (QWidget* w : windows())
            for (T* control : w->findChildren<T*>())
                if (control->isVisible() && control->isEnabled())
                    found << control;
        return found;
    }

    // Answers the modal widget on top. The answer runs from the event loop, not from this
    // timer's slot: an answer may bring up another box (a question, a message after a
    // save), which this timer could not answer while its slot is still running.
    void answerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            lastFileDialog = nullptr; // the save dialog is reused; each showing starts afresh
            return;
        }
        // The timer can fire again before the queued answer runs; without this the same dialog
        // would be answered twice.
        if (modal == answering)
            return;
        answering = modal;
        ++dialogsAnswered;
        // With the dialog as context object, Qt drops the queued answer if the dialog is destroyed
        // first.
        QTimer::singleShot(0, modal, [this, modal] { answer(modal); });
    }

    void answer(QWidget* modal)
    {
        // Cleared before answering, so the timer can take up this dialog again if it stays open,
        // or the next one it brings up.
        answering = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Yes to a question (replace a file), else the default or OK.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else if (QAbstractButton* button = box->defaultButton())
                button->click();
            else
                box->accept();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            input->setTextValue(pick(2) ? folder.path() : randomText());
            pick(3) ? input->accept() : input->reject();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // A dialog that did not take its name the first time is cancelled.
            if (pick(2) && modal != lastFileDialog) {
                // Remembered so that a dialog still open after accept is rejected on the next
                // round. Only six names are possible, monkey0 to monkey2 as csv or bmp, so saves
                // soon meet existing files and bring up the replace question.
                lastFileDialog = modal;
                if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit"))
                    edit->setText(
                        folder.filePath(QString("monkey%1.%2").arg(pick(3)).arg(pick(2) ? "csv" : "bmp")));
                // accept is a protected slot of QFileDialog, so it is called by name.
                QMetaObject::invokeMethod(files, "accept");
            } else {
                files->reject();
            }
        } else {
            modal->close();
        }
    }

    // Every box the program writes must hold a number; grid cells below the headings too.
    void checkWrittenTexts()
    {
        for (QLineEdit* box : reachable<QLineEdit>()) {
            const QString name = box->objectName();
            const bool result = name == "txtSpacing" || name == "txtDCoeff" || name == "txtTSpacing" ||
                                name == "txtTime" || name == "txtMineral" || name == "txtOrganic";
            // A box that still shows what the monkey typed was not written by the program, so any
            // text is allowed there.
            if (!result || (typed.contains(box) && typed.value(box) == box->text()) || box->text().isEmpty())
                continue;
            const bool ok = isNumberText(box->text()) || guideRange.match(box->text()).hasMatch() ||
                            (!typed.contains(box) &&
                             (box->text() == "80" || box->text() == "1" || box->text() == "0.375"));
            if (!ok)
                QFAIL(qPrintable(QString("%1 holds '%2'").arg(name, box->text())));
        }
        if (ResultsWindow* output = window->resultsWindow()) {
            const quarnel::GridTexts& grid = guitest::child<ResultGrid>(output, "grdOutput")->texts();
            // Row 0 holds the headings, so the numbers start at row 1.
            for (int row = 1; row < grid.rows(); ++row)
                for (int column = 0; column < grid.columns; ++column) {
                    const QString cell = QString::fromStdString(grid.at(row, column));
                    if (!cell.isEmpty() && !isNumberText(cell))
                        QFAIL(qPrintable(
                            QString("grid cell (%1, %2) holds '%3'").arg(row).arg(column).arg(cell)));
                }
        }
    }

    void oneEvent()
    {
        // Out of ten draws, three type into a box, four click a button, and one each goes to tabs
        // or Escape, the soil trees, and the combo boxes.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            const QList<QLineEdit*> boxes = reachable<QLineEdit>();
            QList<QLineEdit*> editable;
            // The editor inside a combo box is left to the combo event, and file dialogs to the
            // timer.
            for (QLineEdit* box : boxes)
                if (!box->isReadOnly() && !qobject_cast<QComboBox*>(box->parentWidget()) &&
                    box->window() != nullptr && !qobject_cast<QFileDialog*>(box->window()))
                    editable << box;
            if (editable.isEmpty())
                return;
            QLineEdit* box = editable[pick(int(editable.size()))];
            const QString text = randomText();
            box->setText(text);
            // Noted before Return is pressed, since that key may start a calculation that
            // overwrites the box.
            typed[box] = text;
            if (pick(4) == 0)
                QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        case 3:
        case 4:
        case 5:
        case 6: {
            QList<QAbstractButton*> buttons = reachable<QAbstractButton>();
            if (buttons.isEmpty())
                return;
            QAbstractButton* button = buttons[pick(int(buttons.size()))];
            if (auto* option = qobject_cast<QRadioButton*>(button))
                guitest::clickOption(option);
            else
                QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        case 7: {
            if (pick(4) == 0) {
                const QList<QWidget*> open = windows();
                QWidget* target = open[pick(int(open.size()))];
                if (target != window)
                    QTest::keyClick(target, Qt::Key_Escape);
                return;
            }
            auto* tabs = child<QTabWidget>(window, "tabSpacing");
            tabs->setCurrentIndex(pick(tabs->count()));
            return;
        }
        case 8: {
            auto* tree = child<QTreeWidget>(window, pick(2) ? "tvwSoilSeries" : "tvwSoilNo");
            QTreeWidgetItem* group = tree->topLevelItem(0)->child(pick(tree->topLevelItem(0)->childCount()));
            // Four times in five a soil inside the group is double-clicked, otherwise the group
            // itself, which the window must also bear.
            QTreeWidgetItem* item = pick(5) ? group->child(pick(group->childCount())) : group;
            emit tree->itemDoubleClicked(item, 0);
            return;
        }
        default: {
            for (QComboBox* combo : reachable<QComboBox>()) {
                if (pick(2))
                    combo->setEditText(randomText());
                else
                    combo->setCurrentIndex(pick(combo->count()));
                // Qt does not send activated when code changes a combo box, so the signal a user's
                // choice would give is sent by hand.
                emit combo->activated(combo->currentIndex());
            }
            return;
        }
        }
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        answerer.setInterval(5);
        connect(&answerer, &QTimer::timeout, this, &TestMonkey::answerModal);
        answerer.start();
    }

    void randomUseBreaksNothing()
    {
        window = new MainWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (int event = 0; event < Events; ++event) {
            oneEvent();
            QCoreApplication::processEvents();
            checkWrittenTexts();
            // QFAIL inside checkWrittenTexts leaves only that function, so the loop has to look
            // for the failure itself and add the event number.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("after event %1").arg(event)));
        }
        qInfo("%d events, %d dialogs answered", Events, dialogsAnswered);
        // With no dialog answered, the run would have missed the message boxes and the timer would
        // be untested.
        QVERIFY(dialogsAnswered > 0);
        delete window;
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"
