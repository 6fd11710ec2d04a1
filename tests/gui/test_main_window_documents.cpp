// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window's document buttons do: the data-path input box, the shared
// document viewer with its pages, the guide window's lifetime, and which windows keep
// the program running.
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/document_viewer.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using guitest::child;

namespace {

// Position and size as x, y, width and height. The check below uses the size only; for the
// position it asks just that no Calculate button is covered.
const QRect DesignedViewerGeometry(204, 223, 678, 373);

// The viewer at its designed size, beside the main window: never over a Calculate button.
void verifyViewerPlace(QWidget* viewer)
{
    // size() leaves out the window's frame, while frameGeometry() includes it, so an overlap by
    // the title bar or border counts as well. A check that fails in this helper returns from the
    // helper alone: the test is marked as failed, but its next lines still run.
    QCOMPARE(viewer->size(), DesignedViewerGeometry.size());
    const QRect frame = viewer->frameGeometry();
    // Goes through all top-level windows, as the buttons belong to a window other than the viewer.
    // Buttons on covered tabs are not visible and are left out. The others are mapped to global
    // coordinates, in which the viewer's frame is given too.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const char* name : {"cmdCalculate", "cmdTCal", "cmdPipeCalculate", "cmdLayoutCalculate"})
            if (auto* button = top->findChild<QWidget*>(QLatin1String(name)); button && button->isVisible())
                QVERIFY2(!frame.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), name);
}

// Hidden windows are counted as well, because topLevelWidgets() lists them whether shown or not. A
// second viewer or guide that was made but never shown would therefore still be found.
int countTopLevel(const char* objectName)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(objectName))
            ++count;
    return count;
}

// The page the soils button opens, the same whatever the document root: the configured
// address, else the program's own page beside it (test_document_set checks where that is).
QString expectedSoilsPage()
{
    return soilsRolePage();
}

// How a test answers the input box.
struct InputAnswer {
    // The test rows fill this struct by position (typeText, text, confirm), so the order of the
    // members matters.
    bool typeText = false; // replace the field's text with `text` before answering
    QString text;
    bool confirm = true;
};

// Copied out while the dialog is open, as it may be gone by the time the test compares. All three
// texts stay empty if no input box appeared.
struct InputBoxSeen {
    QString title;
    QString prompt;
    QString defaultText;
};

} // namespace

// Lets QTest carry an InputAnswer as a data column. The macro specialises a Qt template and has to
// stand at global scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(InputAnswer)

class TestMainWindowDocuments : public guitest::WindowTest {
    Q_OBJECT

    // The secondary windows a test opened, watched as the main window is dropped.
    QPointer<DocumentViewer> openViewer;
    // Like openViewer, a QPointer, which turns null by itself when the window is deleted;
    // dropped() reads that without touching a dead object.
    QPointer<GuideWindow> openGuide;

    // Brings the button's tab to the top first, as a user must; a menu item is triggered.
    void click(const char* name)
    {
        // Menu actions are tried first, so the data rows can name a button or a menu item alike.
        // An action needs no tab and no mouse.
        if (auto* item = window->findChild<QAction*>(name)) {
            item->trigger();
            return;
        }
        auto* button = child<QPushButton>(window, name);
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        // Finds the page that holds the button by ancestry. For a button outside the tabs no page
        // matches and the current tab stays.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(button))
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        // If the button cannot be seen, the check fails and returns before the click is sent.
        QVERIFY2(button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    DocumentViewer* viewer()
    {
        DocumentViewer* browser = window->documentViewer();
        // A failed QVERIFY returns without a value, which does not compile in a function that
        // returns a pointer. qFatal ends the run instead of handing a null pointer to the callers.
        if (!browser)
            qFatal("the document viewer is not open");
        return browser;
    }

    QString viewerAddress() { return child<DocumentPane>(viewer(), "brwBrowser")->address(); }

    // Clicks cmdPath and answers the input box it opens. The click does not come back while the
    // modal dialog is up, so the second lambda, given the dialog by answerModal, does the typing.
    // The return value holds what the dialog showed before it was answered.
    InputBoxSeen answerInputBox(const InputAnswer& answer)
    {
        InputBoxSeen seen;
        const auto answered =
            guitest::answerModal([&] { click("cmdPath"); },
                                 [&](QWidget* modal) {
                                     auto* dialog = qobject_cast<QInputDialog*>(modal);
                                     // Some other modal window is closed, so that the click can
                                     // return and the test does not hang. `seen` stays empty and
                                     // the caller's comparison of the title fails.
                                     if (!dialog) {
                                         modal->close();
                                         return;
                                     }
                                     // Read before any typing, so defaultText is the text the
                                     // dialog offered.
                                     seen = {dialog->windowTitle(), dialog->labelText(), dialog->textValue()};
                                     auto* field = dialog->findChild<QLineEdit*>();
                                     if (answer.typeText) {
                                         // The field is emptied with its own key press because
                                         // typing an empty text sends no keys; without it, the row
                                         // that empties the field would confirm the default
                                         // instead.
                                         field->selectAll();
                                         QTest::keyClick(field, Qt::Key_Delete);
                                         QTest::keyClicks(field, answer.text);
                                     }
                                     QTest::keyClick(field, answer.confirm ? Qt::Key_Return : Qt::Key_Escape);
                                 });
        // Only a warning here, since this function returns a value and cannot use QVERIFY. The
        // test fails at its first comparison with the empty texts.
        if (!answered.seen)
            qWarning("the input box did not appear");
        return seen;
    }

    void pickInGuide(GuideWindow* guide, int row)
    {
        // QComboBox emits activated() only when a user picks an entry, not on setCurrentIndex(),
        // so the signal is sent by hand to run whatever the guide does on a choice.
        auto* combo = child<QComboBox>(guide, "comDegDrain");
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }

  protected:
    void dropping() override
    {
        // Noted while the main window still exists, as it is the one that knows them. Either may
        // be null when the test opened no such window, and dropped() then holds without more.
        openViewer = window->documentViewer();
        openGuide = window->guideWindow();
    }

    void dropped() override
    {
        // The viewer and the guide go with the main window.
        QVERIFY(openViewer.isNull());
        QVERIFY(openGuide.isNull());
    }

  private slots:

    // Also: a page already shown stays until a button opens the next one from the new root.
    void theInputBoxReplacesTheDataPath_data()
    {
        QTest::addColumn<InputAnswer>("answer");
        QTest::addColumn<QString>("expected"); // a null text: the program's own documents
        const QString start = QStringLiteral("/srv/quarnel/docs");
        QTest::newRow("a typed folder") << InputAnswer{true, "/mnt/drainage", true} << "/mnt/drainage";
        QTest::newRow("a web location")
            << InputAnswer{true, "https://example.org/drain", true} << "https://example.org/drain";
        QTest::newRow("a network path")
            << InputAnswer{true, "//server\\share\\docs", true} << "//server\\share\\docs";
        QTest::newRow("the default confirmed unchanged") << InputAnswer{false, {}, true} << start;
        // The null QString here is the marker that the test replaces with the program's own
        // document folder. It differs from an empty text, which isNull() would not catch.
        QTest::newRow("the field emptied and confirmed") << InputAnswer{true, "", true} << QString();
        QTest::newRow("cancelled untouched") << InputAnswer{false, {}, false} << start;
        // Escape discards what was typed, so the path stays at the start value and not at
        // "/elsewhere".
        QTest::newRow("cancelled after typing") << InputAnswer{true, "/elsewhere", false} << start;
    }

    void theInputBoxReplacesTheDataPath()
    {
        QFETCH(InputAnswer, answer);
        QFETCH(QString, expected);
        // For a program in /opt/q/bin this gives /opt/q/share/quarnel/docs; cleanPath resolves the
        // ".." so that the texts can be compared.
        if (expected.isNull())
            expected = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/quarnel/docs");
        const QString start = QStringLiteral("/srv/quarnel/docs");
        window->setDataPath(start);
        // The viewer is opened before the path changes, so there is a page from the old root to
        // watch.
        click("Command2");
        const QString shownBefore = viewerAddress();
        QCOMPARE(shownBefore, start + "\\steady.htm");

        const InputBoxSeen seen = answerInputBox(answer);
        QCOMPARE(seen.title, QString("General Drainage Recommendations"));
        QCOMPARE(seen.prompt, QString("Enter the Name and Location of the Database"));
        QCOMPARE(seen.defaultText, start);
        QCOMPARE(window->dataPath(), expected);
        // The new path leaves the open page alone. Only the next click on the button builds an
        // address from the new root.
        QCOMPARE(viewerAddress(), shownBefore);

        click("Command2");
        QCOMPARE(viewerAddress(), expected + "\\steady.htm");
    }

    void eachButtonShowsItsPageInTheViewer_data()
    {
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");
        const QString root = QStringLiteral("C:\\docs");
        QTest::newRow("transient help") << root << QByteArray("Command1") << "Transient Drainage Design"
                                        << "C:\\docs\\transient.htm";
        QTest::newRow("steady help") << root << QByteArray("Command2") << "Steady State Drainage Design"
                                     << "C:\\docs\\steady.htm";
        QTest::newRow("transient help from the Help menu")
            << root << QByteArray("actTransientHelp") << "Transient Drainage Design"
            << "C:\\docs\\transient.htm";
        QTest::newRow("steady help from the Help menu")
            << root << QByteArray("actSteadyHelp") << "Steady State Drainage Design"
            << "C:\\docs\\steady.htm";
        // The one row whose address does not start with the root: the soils page ignores the data
        // path.
        QTest::newRow("soils page") << root << QByteArray("lblSeriesSelect")
                                    << "Soils and Their Role in Drainage" << expectedSoilsPage();
        // The separator is added without looking at the end of the root, so a root that ends in a
        // backslash yields two in a row.
        QTest::newRow("root ending in a backslash")
            << "C:\\docs\\" << QByteArray("Command1") << "Transient Drainage Design"
            << "C:\\docs\\\\transient.htm";
        QTest::newRow("web root") << "https://example.org/drain" << QByteArray("Command2")
                                  << "Steady State Drainage Design"
                                  << "https://example.org/drain\\steady.htm";
    }

    void eachButtonShowsItsPageInTheViewer()
    {
        QFETCH(QString, dataPath);
        QFETCH(QByteArray, button);
        QFETCH(QString, caption);
        QFETCH(QString, address);
        window->setDataPath(dataPath);
        // No viewer exists until a button asks for one, so the one checked below was made by this
        // click.
        QVERIFY(!window->documentViewer());
        click(button);

        DocumentViewer* browser = viewer();
        QCOMPARE(browser->objectName(), QString("frmBrowser"));
        QVERIFY(browser->isVisible());
        QVERIFY(browser->isWindow());
        QCOMPARE(browser->windowTitle(), caption);
        QCOMPARE(viewerAddress(), address);
        verifyViewerPlace(browser);
        auto* pane = child<DocumentPane>(browser, "brwBrowser");
        // The pane takes 673 by 368 of the viewer's 678 by 373, five less each way. These are
        // fixed numbers, not a layout that fills the window.
        QCOMPARE(pane->geometry(), QRect(0, 0, 673, 368));
        QCOMPARE(countTopLevel("frmBrowser"), 1);
    }

    // Each page within the set it comes from: the help pages within the DataPath, the soils
    // page within the program's own set whatever the DataPath.
    void theViewerShowsEachPageWithinItsSet()
    {
        QTemporaryDir other;
        QVERIFY(other.isValid());
        // An empty file will do: found() is asked whether the page is there, not what it holds. It
        // is made before the click, which looks it up.
        QFile steady(other.filePath("steady.htm"));
        QVERIFY(steady.open(QIODevice::WriteOnly));
        steady.close();
        window->setDataPath(other.path());
        click("Command2");
        auto* pane = child<DocumentPane>(viewer(), "brwBrowser");
        QCOMPARE(pane->documentRoot(), other.path());
        QVERIFY(pane->found());
        click("lblSeriesSelect");
        // The same pane moves to another root for this page, so its root has to be set with each
        // page and not once when the viewer is made.
        QCOMPARE(pane->documentRoot(), soilsRolePageRoot());
        // With an address configured, the page may lie anywhere, so its presence is checked only
        // when the program's own page is used.
        if (QString(SoilsRolePageAddress).isEmpty()) {
            QCOMPARE(pane->documentRoot(),
                     QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/quarnel/docs"));
            QVERIFY(pane->found());
        }
    }

    void anOpenViewerIsReusedWhereTheUserPutIt()
    {
        window->setDataPath(QStringLiteral("/docs"));
        click("Command1");
        QPointer<DocumentViewer> first = viewer();
        // Differs from the designed geometry in place and in size, so a viewer that was put back
        // on reuse would be noticed.
        const QRect moved(320, 260, 520, 300);
        first->setGeometry(moved);
        // The window system may apply a new geometry later, so the comparison is retried until it
        // holds or times out.
        QTRY_COMPARE(first->geometry(), moved);

        click("Command2");
        // The same object, not merely an equal one: the second button has to reuse the open viewer
        // and change only its caption and page.
        QCOMPARE(window->documentViewer(), first.data());
        QCOMPARE(first->windowTitle(), QString("Steady State Drainage Design"));
        QCOMPARE(viewerAddress(), QString("/docs\\steady.htm"));
        QCOMPARE(first->geometry(), moved);

        click("lblSeriesSelect");
        QCOMPARE(window->documentViewer(), first.data());
        QCOMPARE(first->windowTitle(), QString("Soils and Their Role in Drainage"));
        QCOMPARE(viewerAddress(), expectedSoilsPage());
        QCOMPARE(first->geometry(), moved);
        // The pane keeps its size however the window is sized.
        QCOMPARE(child<DocumentPane>(first, "brwBrowser")->size(), QSize(673, 368));
        QCOMPARE(countTopLevel("frmBrowser"), 1);
    }

    void aClosedViewerComesBackAtItsDesignedPlace()
    {
        click("Command1");
        QPointer<DocumentViewer> first = viewer();
        first->setGeometry(300, 300, 400, 250);
        QVERIFY(first->close());
        // The closed window is deleted from the event loop and not inside close(), so the test
        // waits for the pointer to turn null. After that the main window must report no viewer, or
        // the next click would use a dead one.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!window->documentViewer());

        click("Command2");
        // The first viewer was left at 400 by 250, so the designed size shows that a new viewer
        // does not take over the old geometry.
        verifyViewerPlace(viewer());
        QCOMPARE(viewer()->windowTitle(), QString("Steady State Drainage Design"));
        QCOMPARE(viewerAddress(), window->dataPath() + "\\steady.htm");
        QCOMPARE(countTopLevel("frmBrowser"), 1);
    }

    void aFurtherGuideClickKeepsTheOpenGuideAsItIs()
    {
        click("Command3");
        QPointer<GuideWindow> guide = window->guideWindow();
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->objectName(), QString("frmDrainC"));
        // Row 2 is "Surface inlets". Together with the truck option it takes the guide away from
        // its initial state and fills txtMineral, so a guide that was rebuilt or reset by the
        // second click would show it.
        pickInGuide(guide, 2);
        guitest::clickOption(child<QRadioButton>(guide, "optTruck"));
        const QString mineral = child<QLineEdit>(guide, "txtMineral")->text();
        QVERIFY(!mineral.isEmpty());

        click("Command3");
        QCOMPARE(window->guideWindow(), guide.data());
        QCOMPARE(countTopLevel("frmDrainC"), 1);
        QCOMPARE(child<QComboBox>(guide, "comDegDrain")->currentText(), QString("Surface inlets"));
        QVERIFY(child<QRadioButton>(guide, "optTruck")->isChecked());
        QCOMPARE(child<QLineEdit>(guide, "txtMineral")->text(), mineral);
    }

    void aClosedGuideReopensInItsInitialState()
    {
        click("Command3");
        QPointer<GuideWindow> first = window->guideWindow();
        // Both choices are changed before closing, so the initial state found later cannot be a
        // leftover of this guide.
        pickInGuide(first, 1);
        guitest::clickOption(child<QRadioButton>(first, "optTruck"));
        QVERIFY(first->close());
        QTRY_VERIFY(first.isNull());
        QVERIFY(!window->guideWindow());

        click("Command3");
        GuideWindow* guide = window->guideWindow();
        QVERIFY(guide);
        QVERIFY(guide->isVisible());
        auto* combo = child<QComboBox>(guide, "comDegDrain");
        // The text shown at first has its quotation marks as part of it and is not one of the
        // three entries, so nothing counts as chosen yet.
        QCOMPARE(combo->currentText(), QString("\"Degree of surface drainage\""));
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        QCOMPARE(entries, QStringList({"Good surface drainage", "Blind inlets", "Surface inlets"}));
        QVERIFY(child<QRadioButton>(guide, "optField")->isChecked());
        QCOMPARE(child<QLineEdit>(guide, "txtMineral")->text(), QString());
        QCOMPARE(child<QLineEdit>(guide, "txtOrganic")->text(), QString());
        QCOMPARE(countTopLevel("frmDrainC"), 1);
    }

    void exitInTheGuideEndsTheProgram()
    {
        QSignalSpy exit(window, &MainWindow::exitRequested);
        click("Command3");
        // Clicked directly, as click() looks for buttons in the main window only. The guide's Exit
        // has to come out as the main window's own signal, which is the one the spy watches.
        QTest::mouseClick(child<QPushButton>(window->guideWindow(), "cmdExit"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
    }

    void aFurtherClickBringsTheOpenWindowToTheFront_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("viewer") << QByteArray("Command2");
        QTest::newRow("guide") << QByteArray("Command3");
    }

    void aFurtherClickBringsTheOpenWindowToTheFront()
    {
        QFETCH(QByteArray, button);
        click(button);
        // The cast gives both branches the type QWidget*; the two window classes cannot be
        // converted to each other, so the conditional would not compile without it.
        QWidget* other = button == "Command3" ? static_cast<QWidget*>(window->guideWindow()) : viewer();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Confirms that the other window has really lost its place; otherwise the last check could
        // pass without the click doing anything.
        QVERIFY(!other->isActiveWindow());

        click(button);
        QVERIFY(QTest::qWaitForWindowActive(other));
    }

    void closingTheMainWindowLeavesTheOtherWindowsRunning_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<bool>("guide");
        QTest::newRow("the viewer") << true << false;
        QTest::newRow("the guide") << false << true;
        QTest::newRow("both") << true << true;
    }

    // Run in the application's own event loop, which ends when the last window is closed:
    // each step below runs only while the program is still running.
    void closingTheMainWindowLeavesTheOtherWindowsRunning()
    {
        // The local names hide the member function viewer(), which is why the windows are fetched
        // through the main window below.
        QFETCH(bool, viewer);
        QFETCH(bool, guide);
        // The windows may be deleted once closed, so they are held by pointers that turn null. The
        // viewer goes in first, which fixes the order of the names recorded below.
        QList<QPointer<QWidget>> others;
        if (viewer) {
            click("Command1");
            others << QPointer<QWidget>(window->documentViewer());
        }
        if (guide) {
            click("Command3");
            others << QPointer<QWidget>(window->guideWindow());
        }

        QStringList open; // the windows seen open before each step
        QTimer step;
        step.setInterval(100);
        // Each tick first records the names of the windows still open and then closes one, the
        // first of them. Returning after a single close leaves the next window to a later tick,
        // which runs only if the program is still alive.
        connect(&step, &QTimer::timeout, [&] {
            QStringList names;
            for (const QPointer<QWidget>& other : others)
                if (other && other->isVisible())
                    names << other->objectName();
            open << names.join('+');
            for (const QPointer<QWidget>& other : others) {
                if (other && other->isVisible()) {
                    other->close();
                    return;
                }
            }
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // Ends a loop that would not stop by itself. The exit code 1 tells this from the normal
        // end, which gives 0.
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        // Closing waits for the event loop to run, since the program's end on its last window
        // depends on that loop. The steps start only after the main window is closed, so the first
        // record shows what outlived it.
        QTimer::singleShot(0, window, [&] {
            window->close();
            step.start();
        });
        giveUp.start(10000);
        const int result = QApplication::exec();
        step.stop();

        QCOMPARE(result, 0);
        // Every window still open at each step, the main window being closed first.
        const QStringList all = viewer && guide ? QStringList{"frmBrowser", "frmDrainC"}
                                                : QStringList{viewer ? "frmBrowser" : "frmDrainC"};
        QStringList expected;
        // Builds the expected records by dropping one window from the front each time. With both
        // open they are "frmBrowser+frmDrainC" and then "frmDrainC"; with one window there is a
        // single record. Had the program ended with the main window, `open` would be empty.
        for (qsizetype first = 0; first < all.size(); ++first)
            expected << all.mid(first).join('+');
        QCOMPARE(open, expected);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestMainWindowDocuments)
#include "test_main_window_documents.moc"
