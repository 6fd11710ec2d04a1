// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as desktops have programs behave: the menus in their order with the
// standard keys (Ctrl+Q quits, F1 opens the help, Ctrl+P prints), a status bar with the soil
// and the last result, Preferences that are the Units menu's and the Specify Data Path
// button's own settings, the About box's icon, heading and licence link, and the document
// viewer's Back, Forward and Close.
#include "gui/file_dialog.h"
#include "gui/window_test.h"
#include "soils/user_soils.h"
#include "ui/about_box.h"
#include "ui/data_path.h"
#include "ui/document_pane.h"
#include "ui/document_viewer.h"
#include "ui/main_window.h"
#include "ui/my_soils_page.h"
#include "ui/preferences_dialog.h"
#include "ui/status_line.h"
#include "ui/units_menu.h"
#include "ui/widgets.h"

#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using guitest::child;

namespace {

// A soil whose impermeable layer lies at the drains' level (d = 0, so de = 0): Hooghoudt's
// equation is then L² = 4·K·m² / q. The start design has drains at 4 ft and the mid-drain
// water table at 1 ft (m = 3 ft) and q = 0.375 in/day = 0.03125 ft/day; with K = 2 ft/day,
// L² = 4·2·9 / 0.03125 = 2304, L = 48 ft, which is 48 × 0.3048 = 14.6304 m, shown to 0.1 m.
const QByteArray TileTestLibrary = "name,group,hydCon,drainPor,impDepth,note\r\n"
                                   "Tile test,2B1,2,0.05,4,probe of May\r\n";

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDesktopConventions : public guitest::WindowTest {
    Q_OBJECT

    QAction* action(const char* name) { return child<QAction>(window, name); }
    QString status() { return window->statusLine()->text(); }

    // Brings the button's tab to the top first, as a user must.
    void click(const char* name)
    {
        auto* button = child<QPushButton>(window, name);
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(button))
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    DocumentViewer* viewer()
    {
        DocumentViewer* shown = window->documentViewer();
        if (!shown)
            qFatal("the document viewer is not open");
        return shown;
    }
    QString viewerAddress() { return child<DocumentPane>(viewer(), "brwBrowser")->address(); }

    // Opens Preferences and hands the dialog to `step`, which answers it.
    void inPreferences(const std::function<void(PreferencesDialog*)>& step)
    {
        bool seen = false;
        guitest::answerModal([&] { action("actPreferences")->trigger(); },
                             [&](QWidget* modal) {
                                 auto* dialog = qobject_cast<PreferencesDialog*>(modal);
                                 if (!dialog) {
                                     modal->close();
                                     return;
                                 }
                                 seen = true;
                                 step(dialog);
                                 if (dialog->isVisible())
                                     dialog->reject();
                             });
        QVERIFY(seen);
    }

    // What the Specify Data Path box proposes; the box is cancelled.
    QString dataPathBoxText()
    {
        QString proposed;
        guitest::answerModal([&] { click("cmdPath"); },
                             [&](QWidget* modal) {
                                 if (auto* box = qobject_cast<QInputDialog*>(modal))
                                     proposed = box->textValue();
                                 modal->close();
                             });
        return proposed;
    }

  protected:
    QWidget* createWindow() override
    {
        QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel")).remove(QStringLiteral("units"));
        QDir(QFileInfo(userSoilsFile()).path()).removeRecursively();
        return new MainWindow;
    }

  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quarnel")); }

    void theMenusStandInTheDesktopsOrder()
    {
        QStringList menus;
        for (QAction* menu : child<QMenuBar>(window, "mnuBar")->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Units", "&Help"}));
        QVERIFY(child<QMenu>(window, "mnuEdit")->actions().contains(action("actPreferences")));
        QCOMPARE(child<QMenu>(window, "mnuHelp")->actions().first(), action("actHelpContents"));
    }

    // Each item has the desktop's own key, and the window holds it, so that the key works
    // wherever the focus is.
    // Help › User's Guide shows the guide installed beside the bundled documents, once.
    void theUsersGuideOpensFromTheHelpMenu()
    {
        QVERIFY(child<QMenu>(window, "mnuHelp")->actions().contains(action("actUserGuide")));
        action("actUserGuide")->trigger();
        QWidget* guide = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmUserGuide") && top->isVisible())
                guide = top;
        QVERIFY(guide);
        const QString text = child<QTextBrowser>(guide, "brwUserGuide")->toPlainText();
        QVERIFY2(text.startsWith("Quarnel user's guide"), qPrintable(text.left(80)));
        QVERIFY(text.contains("Field area"));
        action("actUserGuide")->trigger();
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            shown += top->objectName() == QLatin1String("frmUserGuide") && top->isVisible();
        QCOMPARE(shown, 1);
        guide->close();
    }

    void theItemsHaveTheStandardKeys_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("new") << QByteArray("actNewDesign") << QKeySequence(QKeySequence::New);
        QTest::newRow("open") << QByteArray("actOpenDesign") << QKeySequence(QKeySequence::Open);
        QTest::newRow("save") << QByteArray("actSaveDesign") << QKeySequence(QKeySequence::Save);
        QTest::newRow("save as") << QByteArray("actSaveDesignAs") << QKeySequence(QKeySequence::SaveAs);
        QTest::newRow("print") << QByteArray("actPrintReport") << QKeySequence("Ctrl+P");
        // Whatever the desktop's key scheme (this platform's has no key for quitting).
        QTest::newRow("quit") << QByteArray("actExit") << QKeySequence("Ctrl+Q");
        QTest::newRow("preferences") << QByteArray("actPreferences")
                                     << QKeySequence(QKeySequence::Preferences);
        QTest::newRow("help") << QByteArray("actHelpContents") << QKeySequence("F1");
    }
    void theItemsHaveTheStandardKeys()
    {
        QFETCH(QByteArray, name);
        QFETCH(QKeySequence, key);
        QAction* item = action(name.constData());
        QCOMPARE(item->shortcut(), key);
        QVERIFY(window->actions().contains(item));
    }

    void ctrlQEndsTheProgramFromAnyBox()
    {
        QSignalSpy ended(window, &MainWindow::exitRequested);
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(0);
        QLineEdit* depth = child<QLineEdit>(window, "txtDrainDepth");
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ended.count(), 1);
    }

    void f1OpensUsingQuarnel()
    {
        QTest::keyClick(child<QLineEdit>(window, "txtFindSoil"), Qt::Key_F1);
        QCOMPARE(viewer()->windowTitle(), QString("Using Quarnel"));
        QCOMPARE(viewerAddress(), window->dataPath() + "\\general.htm");
    }

    // Ctrl+P prints the report of the design tab shown, as its Print Report... button does;
    // before a design there is none, and the message says so.
    void ctrlPPrintsTheReportOfTheTabShown_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("design");
        QTest::newRow("steady") << 0 << "There is no steady-state design yet";
        QTest::newRow("transient") << 1 << "There is no transient design yet";
    }
    void ctrlPPrintsTheReportOfTheTabShown()
    {
        QFETCH(int, tab);
        QFETCH(QString, design);
        child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(tab);
        const guitest::Answered answered =
            guitest::answerModal([&] { QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier); });
        QCOMPARE(answered.title, QString("Print Report"));
        QVERIFY2(answered.text.startsWith(design), qPrintable(answered.text));
    }

    void theStatusBarGivesTheSoilAndTheLastResult()
    {
        delete window;
        QVERIFY(writeBytes(userSoilsFile(), TileTestLibrary));
        window = new MainWindow;
        QVERIFY(guitest::showActive(window));
        QCOMPARE(status(), QString("Select a Soil Series"));

        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(2);
        auto* mine = child<QTreeWidget>(window, "tvwMySoils");
        mine->setCurrentItem(mine->topLevelItem(0));
        QTest::keyClick(mine, Qt::Key_Return);
        QCOMPARE(status(), QString("Tile test"));

        click("cmdCalculate");
        QCOMPARE(child<QLineEdit>(window, "txtSpacing")->text(), QString(" 48"));
        QCOMPARE(status(), QString("Tile test \u2014 steady: 48 ft"));
        // The result in the units switched to, as its box shows it.
        action("actMetricUnits")->trigger();
        QCOMPARE(status(), QString("Tile test \u2014 steady: 14.6 m"));
        action("actUsUnits")->trigger();

        // The start pipe design: the 8 in pipe (see test_scaled_layout).
        click("cmdPipeCalculate");
        QCOMPARE(status(), QString("Tile test \u2014 drain pipe: 8 in"));

        // A new design has no soil; the last result stays the last.
        guitest::answerQuestion([&] { action("actNewDesign")->trigger(); }, QMessageBox::Discard);
        QCOMPARE(status(), QString("Select a Soil Series \u2014 drain pipe: 8 in"));
        // The range of the start values: 5 coefficients (0.25 to 0.75 by 0.125) by 19 depths
        // (1.25 to 5.75 ft by 0.25), all within the 6 ft layer.
        guitest::clickOption(child<QRadioButton>(window, "optSRange"));
        click("cmdCalculateRange");
        QCOMPARE(status(), QString("Select a Soil Series \u2014 steady range: 95 spacings"));
    }

    void aMenuItemsTipShowsInTheStatusBar()
    {
        QAction* metric = action("actMetricUnits");
        metric->showStatusText(window);
        QCOMPARE(window->statusLine()->currentMessage(), QString("Metric"));
        QStatusTipEvent cleared{QString()};
        QCoreApplication::sendEvent(window, &cleared);
        QVERIFY(window->statusLine()->currentMessage().isEmpty());
        QCOMPARE(status(), QString("Select a Soil Series"));
    }

    // Units chosen in either place are the one choice: shown checked in both, kept for the
    // next start.
    void preferencesAndTheUnitsMenuAreOneChoice()
    {
        inPreferences([](PreferencesDialog* dialog) {
            QVERIFY(child<QRadioButton>(dialog, "optPrefUs")->isChecked());
            guitest::clickOption(child<QRadioButton>(dialog, "optPrefMetric"));
            QTest::mouseClick(child<QPushButton>(dialog, "cmdPrefOk"), Qt::LeftButton);
        });
        QCOMPARE(int(window->units()), int(quarnel::UnitSystem::Metric));
        QVERIFY(action("actMetricUnits")->isChecked());
        QCOMPARE(int(UnitsMenu::remembered()), int(quarnel::UnitSystem::Metric));
        QCOMPARE(child<QLineEdit>(window, "txtDrainDepth")->text(), QString(" 1.2192"));

        action("actUsUnits")->trigger();
        inPreferences([](PreferencesDialog* dialog) {
            QVERIFY(child<QRadioButton>(dialog, "optPrefUs")->isChecked());
            QVERIFY(!child<QRadioButton>(dialog, "optPrefMetric")->isChecked());
        });
        QCOMPARE(int(UnitsMenu::remembered()), int(quarnel::UnitSystem::Us));
    }

    // The folder picked in Preferences is the data path the Specify Data Path box then
    // proposes, and the other way round.
    void preferencesAndSpecifyDataPathAreOneDataPath()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        inPreferences([&](PreferencesDialog* dialog) {
            bool picked = false;
            guitest::answerModal(
                [&] { QTest::mouseClick(child<QPushButton>(dialog, "cmdPrefBrowse"), Qt::LeftButton); },
                [&](QWidget* modal) { picked = guitest::typeFileName(modal, "dlgDataPath", folder.path()); });
            QVERIFY(picked);
            QCOMPARE(child<QLineEdit>(dialog, "txtPrefDataPath")->text(),
                     QDir::toNativeSeparators(folder.path()));
            QTest::mouseClick(child<QPushButton>(dialog, "cmdPrefOk"), Qt::LeftButton);
        });
        QCOMPARE(window->dataPath(), folder.path());
        QCOMPARE(dataPathBoxText(), folder.path());

        // Typed in the box (a folder not there, which the box takes as it always has).
        guitest::answerModal([&] { click("cmdPath"); },
                             [&](QWidget* modal) {
                                 auto* box = qobject_cast<QInputDialog*>(modal);
                                 QVERIFY(box);
                                 box->setTextValue("/srv/team docs");
                                 box->accept();
                             });
        inPreferences([](PreferencesDialog* dialog) {
            QCOMPARE(child<QLineEdit>(dialog, "txtPrefDataPath")->text(), QString("/srv/team docs"));
            // Left as it is, it is kept as it is.
            QTest::mouseClick(child<QPushButton>(dialog, "cmdPrefOk"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(window->dataPath(), QString("/srv/team docs"));
    }

    void aDataPathThatIsNoFolderIsMarkedInPlace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said"); // empty: taken
        QTest::newRow("a folder not there") << "/no/such/folder"
                                            << "The data path \"/no/such/folder\" is not a folder";
        QTest::newRow("a relative folder") << "docs"
                                           << "The data path \"docs\" is not a full path";
        QTest::newRow("a file") << QString(QUARNEL_TEST_DATA_DIR "/limits.tsv")
                                << "is not a folder: choose the folder of a document set.";
        QTest::newRow("a web address") << "https://example.org/docs/"
                                       << "";
        QTest::newRow("blank: the program's own") << ""
                                                  << "";
    }
    void aDataPathThatIsNoFolderIsMarkedInPlace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        window->setDataPath("/srv/start");
        inPreferences([&](PreferencesDialog* dialog) {
            auto* box = child<QLineEdit>(dialog, "txtPrefDataPath");
            auto* problem = child<QLabel>(dialog, "lblPrefDataPathProblem");
            QVERIFY(!problem->isVisible());
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
            QTest::mouseClick(child<QPushButton>(dialog, "cmdPrefOk"), Qt::LeftButton);
            if (said.isEmpty()) {
                QVERIFY(!dialog->isVisible());
                return;
            }
            QVERIFY(dialog->isVisible());
            QVERIFY(isRefusedBox(box));
            QVERIFY(problem->isVisible());
            QVERIFY2(problem->text().contains(said), qPrintable(problem->text()));
            QCOMPARE(box->accessibleDescription(), problem->text());
            QVERIFY(problem->geometry().top() >= box->geometry().bottom());
            QVERIFY(guitest::clippedCaptions(dialog).isEmpty());
            // Typing again takes the mark away.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, "x");
            QVERIFY(!isRefusedBox(box));
            QVERIFY(!problem->isVisible());
        });
        // Blank, as in the Specify Data Path box: the documents installed with the program.
        const QString expected = !said.isEmpty()   ? QString("/srv/start")
                                 : typed.isEmpty() ? bundledDocumentsPath()
                                                   : typed;
        QCOMPARE(window->dataPath(), expected);
    }

    void theAboutBoxHasTheIconAHeadingAndTheLicencesLink()
    {
        bool seen = false;
        guitest::ModalSequence answer({[&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seen = true;
            const QImage icon = box->iconPixmap().toImage();
            QCOMPARE(box->iconPixmap().deviceIndependentSize(), QSizeF(64, 64));
            // The icon's own sky colour (#d9ecf7) near its top, inside its rounded corners.
            QCOMPARE(icon.pixelColor(icon.width() / 2, icon.height() * 12 / 128).name(), QString("#d9ecf7"));
            auto* heading = child<QLabel>(box, "lblAboutHeading");
            auto* text = child<QLabel>(box, "qt_msgbox_label");
            QCOMPARE(heading->text(), QString("Quarnel"));
            QVERIFY(heading->isVisible());
            QVERIFY(heading->font().bold());
            QVERIFY(heading->fontInfo().pixelSize() > text->fontInfo().pixelSize());
            QVERIFY(heading->mapTo(box, QPoint()).y() + heading->height() <= text->mapTo(box, QPoint()).y());
            auto* licence = child<QLabel>(box, "lblAboutLicence");
            QVERIFY(licence->isVisible());
            QVERIFY(licence->text().contains(QStringLiteral("href=\"%1\"").arg(LicenceAddress)));
            QVERIFY(licence->openExternalLinks());
            QCOMPARE(licence->textFormat(), Qt::RichText);
            box->close();
        }});
        QTest::mouseClick(child<QPushButton>(window, "cmdAbout"), Qt::LeftButton);
        QVERIFY(answer.waitDone());
        QVERIFY(seen);
        // The text is the one the existing box gave, whole.
        QCOMPARE(answer.messages().value(0).text, aboutText(window->dataPath()));
    }

    void theViewerGoesBackAndForthOverThePagesShown()
    {
        window->setDataPath("/docs");
        click("Command2");
        QPointer<DocumentViewer> shown = viewer();
        auto* back = child<QToolButton>(shown, "cmdViewerBack");
        auto* forward = child<QToolButton>(shown, "cmdViewerForward");
        QVERIFY(back->isVisible() && forward->isVisible());
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        click("Command1");
        QCOMPARE(window->documentViewer(), shown.data());
        QCOMPARE(viewerAddress(), QString("/docs\\transient.htm"));
        QVERIFY(back->isEnabled() && !forward->isEnabled());

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(shown->windowTitle(), QString("Steady State Drainage Design"));
        QCOMPARE(viewerAddress(), QString("/docs\\steady.htm"));
        QCOMPARE(child<DocumentPane>(shown, "brwBrowser")->documentRoot(), QString("/docs"));
        QVERIFY(!back->isEnabled() && forward->isEnabled());
        // Alt+Right, as browsers have it.
        QVERIFY(guitest::showActive(shown));
        QTest::keyClick(shown, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(shown->windowTitle(), QString("Transient Drainage Design"));
        QCOMPARE(viewerAddress(), QString("/docs\\transient.htm"));

        // A link followed in the page is a page of its own; a page shown after going back
        // drops the pages that were ahead.
        DocumentPane* pane = child<DocumentPane>(shown, "brwBrowser");
        emit pane->linkFollowed(QUrl::fromLocalFile("/docs/general.htm"));
        QVERIFY(back->isEnabled() && !forward->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewerAddress(), QString("/docs\\transient.htm"));
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(viewerAddress(), QString("/docs/general.htm"));
        QCOMPARE(shown->windowTitle(), QString("Transient Drainage Design"));
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        click("lblSeriesSelect");
        QCOMPARE(shown->windowTitle(), QString("Soils and Their Role in Drainage"));
        QVERIFY(!forward->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewerAddress(), QString("/docs\\steady.htm"));

        // The controls stand over the page's corner: the pane keeps its designed place.
        QCOMPARE(pane->geometry(), QRect(QPoint(0, 0), DocumentViewer::paneSize()));
        const QRect controls(back->mapTo(shown, QPoint()),
                             child<QToolButton>(shown, "cmdViewerClose")->mapTo(shown, QPoint()) +
                                 QPoint(back->width(), back->height()));
        QVERIFY(pane->geometry().contains(controls));
        QTest::mouseClick(child<QToolButton>(shown, "cmdViewerClose"), Qt::LeftButton);
        QTRY_VERIFY(shown.isNull());
        QVERIFY(!window->documentViewer());
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestDesktopConventions)
#include "test_desktop_conventions.moc"
