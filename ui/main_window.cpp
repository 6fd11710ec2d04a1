// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/main_window.h"

#include "ui/about_box.h"
#include "ui/data_path.h"
#include "ui/design_files.h"
#include "ui/design_notes_frame.h"
#include "ui/design_tab.h"
#include "ui/document_viewer.h"
#include "ui/field_layout_tab.h"
#include "ui/pipe_tab.h"
#include "ui/preferences_dialog.h"
#include "ui/price_settings.h"
#include "ui/secondary_windows.h"
#include "ui/soil_panel.h"
#include "ui/status_line.h"
#include "ui/steady_tab.h"
#include "ui/transient_tab.h"
#include "ui/units_menu.h"
#include "ui/user_guide_window.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// Builds the program's main window and carries data and control between its parts. The design
// lives in m_session: the tabs are made with a reference to it, a calculation or soil choice goes
// out as a signal, and connectParts routes that to the other tabs, the secondary windows, the
// status line and the change mark of the design file. Changes that touch the whole window, such as
// new units or an opened design, go into the session first and are then shown in the boxes from
// there. The build steps depend on their order: files and secondary windows, layout, units,
// connections, tab order, then the start state.
MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuarnel"));
    setWindowTitle(QString::fromLatin1(MainWindowCaption));
    m_windows = new SecondaryWindows(m_session, this);
    // Both lambdas run only when DesignFiles calls them, so it can be created before the tabs
    // exist. applyDesign uses the tabs, the units menu and the status line, so it must not be
    // called until buildLayout has finished.
    m_files = new DesignFiles(
        this, m_session.catalogue(), [this] { return currentDesign(); },
        [this](const quarnel::Design& design) { applyDesign(design); });
    // Needs m_files, whose menu bar it extends, and creates m_unitsMenu and m_status, which
    // setUnits uses right after.
    buildLayout();
    // The start texts in the units last chosen, before the design starts counting changes.
    setUnits(UnitsMenu::remembered());
    connectParts();
    setUpTabOrder();
    Load();
}

MainWindow::~MainWindow()
{
    // As a child of this window it would otherwise be deleted by the QObject destructor, which
    // runs after the member m_session is gone. Deleting it here also takes it off the child list,
    // so it is not deleted twice.
    delete m_windows;
}

void MainWindow::buildLayout()
{
    m_soilPanel = new SoilPanel(m_session);
    m_steadyTab = new SteadyTab(m_session);
    m_transientTab = new TransientTab(m_session);
    m_pipeTab = new PipeTab(m_session);
    // A new design is priced with the user's last prices.
    m_session.setPrices(rememberedPrices());
    // Created after setPrices, so the session already holds the prices when this tab is built on
    // it.
    m_layoutTab = new FieldLayoutTab(m_session);

    // The buttons run under both columns, so their captions never widen the design area.
    auto* outer = new QVBoxLayout(this);
    // The window is a plain QWidget without a menu bar of its own, so the layout holds the bar
    // above its contents.
    outer->setMenuBar(m_files->menuBar());
    // Edit, between File and Units, where desktops keep Preferences.
    QMenu* edit = m_files->menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* preferences = edit->addAction(tr("&Preferences..."), this, &MainWindow::showPreferences);
    preferences->setObjectName(QStringLiteral("actPreferences"));
    preferences->setShortcut(QKeySequence::Preferences);
    // On macOS the role lets Qt move the item to the application menu, whatever its translated
    // text.
    preferences->setMenuRole(QAction::PreferencesRole);
    preferences->setStatusTip(tr("The units and the data path"));
    addAction(preferences);
    m_unitsMenu = new UnitsMenu(m_files->menuBar(), this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);
    // Stretch 0 here against 1 for the right column: extra width goes to the tabs, not to the soil
    // panel.
    top->addWidget(m_soilPanel, 0);

    auto* right = new QVBoxLayout;
    // The soil panel makes this row and, further down, the documents page, but both are laid out
    // outside it. The layouts they are put in give them a new parent widget.
    right->addWidget(m_soilPanel->titleRow());
    tabSpacing = new QTabWidget;
    tabSpacing->setObjectName(QStringLiteral("tabSpacing"));
    // This list drives the loops over the tabs and is not the order of the pages, because General
    // Information is a page but no DesignTab. Entry 2 here is the pipe tab, while page 2 is
    // General Information and the pipe tab is page 3.
    m_designTabs = {m_steadyTab, m_transientTab, m_pipeTab, m_layoutTab};
    tabSpacing->addTab(scrollable(m_steadyTab), m_steadyTab->caption());
    tabSpacing->addTab(scrollable(m_transientTab), m_transientTab->caption());
    // The design's notes stand above the documents, where the window opens.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("generalPage"));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    m_notesFrame = new DesignNotesFrame;
    generalLayout->addWidget(m_notesFrame);
    // The stretch of 1 gives spare height to the documents; the notes frame keeps the height it
    // asks for.
    generalLayout->addWidget(m_soilPanel->documentsPage(), 1);
    tabSpacing->addTab(general, QStringLiteral("General Information"));
    tabSpacing->addTab(scrollable(m_pipeTab), m_pipeTab->caption());
    tabSpacing->addTab(scrollable(m_layoutTab), m_layoutTab->caption());
    right->addWidget(tabSpacing, 1);
    top->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    cmdPath = makeButton(QStringLiteral("cmdPath"), QStringLiteral("Specify Data Path"));
    lblSeriesSelect =
        makeButton(QStringLiteral("lblSeriesSelect"),
                   QStringLiteral("Description of Soils and Their Role in Subsurface Drainage"));
    cmdAbout = makeButton(QStringLiteral("cmdAbout"), QStringLiteral("About Quarnel"));
    cmdExit = makeButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    buttons->addWidget(cmdPath);
    buttons->addWidget(lblSeriesSelect, 1);
    buttons->addWidget(cmdAbout);
    buttons->addWidget(cmdExit);
    // The status bar right under the buttons, in the place of the window's bottom margin.
    m_status = new StatusLine(m_session);
    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(0);
    bottom->addLayout(buttons);
    bottom->addWidget(m_status);
    outer->addLayout(bottom);
    const QMargins margins = outer->contentsMargins();
    outer->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    // The windows this one opens leave its Calculate buttons free.
    for (const char* name : {"cmdCalculate", "cmdCalculateRange", "cmdTCal", "cmdTRangeCalculate",
                             "cmdPipeCalculate", "cmdLayoutCalculate"})
        if (auto* calculate = findChild<QWidget*>(QLatin1String(name)))
            keepUncovered(calculate);
}

void MainWindow::connectParts()
{
    // The lambda leaves withModes at its default of false, so choosing a soil rewrites the boxes
    // but keeps the modes the user has set.
    connect(m_soilPanel, &SoilPanel::soilChosen, this, [this] { showDesign(); });

    connect(m_steadyTab, &DesignTab::calculated, m_windows, &SecondaryWindows::followSteadyDesign);
    connect(m_steadyTab, &DesignTab::calculated, m_pipeTab, &PipeTab::followSteadyDesign);
    // The layout's boxes follow only while its page is shown (and when it is shown next).
    connect(m_steadyTab, &DesignTab::calculated, m_layoutTab, [this] {
        if (m_layoutTab->isVisible())
            m_layoutTab->followSteadyDesign();
    });
    connect(m_layoutTab, &FieldLayoutTab::reportRequested, m_windows, &SecondaryWindows::saveLayoutReport);
    // Saved at each edit, so that buildLayout at the next start, and applyDesign for a design
    // without prices, find them through rememberedPrices().
    connect(m_layoutTab, &FieldLayoutTab::pricesEdited, this,
            [this] { rememberPrices(m_session.design().prices); });
    connect(m_steadyTab, &SteadyTab::swept, m_windows, &SecondaryWindows::showSweep);
    connect(m_steadyTab, &SteadyTab::waterTableRequested, m_windows, &SecondaryWindows::showSteadyWaterTable);
    connect(m_steadyTab, &SteadyTab::reportRequested, m_windows, &SecondaryWindows::saveSteadyReport);
    connect(m_steadyTab, &SteadyTab::printRequested, m_windows, &SecondaryWindows::printSteadyReport);
    connect(m_steadyTab, &SteadyTab::guideRequested, m_windows, &SecondaryWindows::openCoefficientGuide);
    connect(m_steadyTab, &SteadyTab::helpRequested, this, &MainWindow::showSteadyHelp);

    connect(m_transientTab, &DesignTab::calculated, m_windows, &SecondaryWindows::followTransientDesign);
    connect(m_transientTab, &TransientTab::swept, m_windows, &SecondaryWindows::showSweep);
    connect(m_transientTab, &TransientTab::waterTableRequested, m_windows,
            &SecondaryWindows::showTransientWaterTable);
    connect(m_transientTab, &TransientTab::reportRequested, m_windows,
            &SecondaryWindows::saveTransientReport);
    connect(m_transientTab, &TransientTab::printRequested, m_windows,
            &SecondaryWindows::printTransientReport);
    connect(m_transientTab, &TransientTab::helpRequested, this, &MainWindow::showTransientHelp);

    // What the design file holds: any change marks the design changed.
    connect(m_soilPanel, &SoilPanel::soilChosen, m_files, &DesignFiles::markChanged);
    for (DesignTab* tab : std::as_const(m_designTabs))
        connect(tab, &DesignTab::designChanged, m_files, &DesignFiles::markChanged);
    // The notes frame is no DesignTab, so its text is put into the session here. That comes before
    // markChanged, so that whatever asks for currentDesign() from then on gets the new notes.
    connect(m_notesFrame, &DesignNotesFrame::changed, this, [this](const quarnel::DesignNotes& notes) {
        m_session.setNotes(notes);
        m_files->markChanged();
    });
    connect(m_unitsMenu, &UnitsMenu::chosen, this, &MainWindow::setUnits);
    connect(m_files, &DesignFiles::saveReportRequested, this, &MainWindow::saveCurrentReport);
    connect(m_files, &DesignFiles::exitRequested, this, &MainWindow::requestExit);

    // The status bar follows the soil and each calculation.
    connect(m_soilPanel, &SoilPanel::soilChosen, m_status, &StatusLine::refresh);
    // The lambdas tell the status line which result came last, since the signals of the different
    // tabs look alike to it.
    connect(m_steadyTab, &DesignTab::calculated, m_status,
            [this] { m_status->showCalculated(StatusLine::Last::Steady); });
    connect(m_transientTab, &DesignTab::calculated, m_status,
            [this] { m_status->showCalculated(StatusLine::Last::Transient); });
    connect(m_pipeTab, &DesignTab::calculated, m_status,
            [this] { m_status->showCalculated(StatusLine::Last::Pipe); });
    connect(m_steadyTab, &SteadyTab::swept, m_status,
            [this] { m_status->showCalculated(StatusLine::Last::SteadyRange); });
    connect(m_transientTab, &TransientTab::swept, m_status,
            [this] { m_status->showCalculated(StatusLine::Last::TransientRange); });

    // Exit from a secondary window, from DesignFiles and from the button all lead to requestExit,
    // so each asks about unsaved changes before the program ends.
    connect(m_windows, &SecondaryWindows::exitRequested, this, &MainWindow::requestExit);
    connect(cmdExit, &QPushButton::clicked, this, &MainWindow::requestExit);
    connect(cmdPath, &QPushButton::clicked, this, &MainWindow::askDataPath);
    connect(lblSeriesSelect, &QPushButton::clicked, this, &MainWindow::showSoilsPage);
    // The path is read when the button is clicked, not when it is connected, so the box shows a
    // data path changed since the start.
    connect(cmdAbout, &QPushButton::clicked, this, [this] { showAboutBox(this, dataPath()); });

    // Help where desktop users look for it, besides the tabs' own help buttons.
    QMenu* help = m_files->menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(tr("&Using Quarnel"), this, &MainWindow::showHelpContents);
    contents->setObjectName(QStringLiteral("actHelpContents"));
    contents->setShortcut(QKeySequence::HelpContents);
    contents->setStatusTip(tr("How to choose a soil, design and read the results"));
    addAction(contents);
    QAction* guide = help->addAction(tr("User's &Guide"), this, &MainWindow::showUserGuide);
    guide->setObjectName(QStringLiteral("actUserGuide"));
    guide->setStatusTip(tr("Every feature and the files the program reads and writes"));
    help->addSeparator();
    QAction* steady =
        help->addAction(tr("What is &Steady State Drainage?"), this, &MainWindow::showSteadyHelp);
    steady->setObjectName(QStringLiteral("actSteadyHelp"));
    QAction* transient =
        help->addAction(tr("What is &Transient Drainage?"), this, &MainWindow::showTransientHelp);
    transient->setObjectName(QStringLiteral("actTransientHelp"));
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Quarnel"), this, [this] { showAboutBox(this, dataPath()); });
    about->setObjectName(QStringLiteral("actAbout"));
    about->setMenuRole(QAction::AboutRole);

    // The desktops' key for printing, on the report Print Report... gives.
    auto* print = new QAction(tr("Print Report"), this);
    print->setObjectName(QStringLiteral("actPrintReport"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::printCurrentReport);
    // This action is in no menu, so its shortcut works only because the window itself holds the
    // action.
    addAction(print);
}

void MainWindow::setUpTabOrder()
{
    // The tab bar is the stop, not the tab widget that proxies the focus to it. A click on
    // a tab takes the focus, so it never falls from a hidden page onto an option of the
    // new one (which would run that option's mode handler).
    tabSpacing->setFocusPolicy(Qt::NoFocus);
    auto* tabBar = tabSpacing->findChild<QTabBar*>();
    tabBar->setFocusPolicy(Qt::StrongFocus);
    QList<QWidget*> stops = m_soilPanel->treeTabOrder() + QList<QWidget*>{tabBar};
    for (const DesignTab* tab : std::as_const(m_designTabs))
        stops += tab->tabOrder();
    // The chain runs through the trees, the tab bar, the design tabs, the notes, the documents and
    // the buttons. It need not follow the page order: Qt passes over widgets that are not visible,
    // so from the tab bar the focus goes to the stops of the page shown.
    chainTabOrder(stops + m_notesFrame->tabOrder() + m_soilPanel->documentsTabOrder() +
                  QList<QWidget*>{cmdPath, lblSeriesSelect, cmdAbout, cmdExit});
}

void MainWindow::Load()
{
    // Page 2 is General Information, counted in the order of the addTab calls in buildLayout:
    // steady 0, transient 1, general 2, pipe 3, layout 4. A page added or moved before it changes
    // this number.
    tabSpacing->setCurrentIndex(2);
    m_session.setDataPath(defaultDataPath().toStdString());
    // The data path is set first, so it is in the session while the panel loads. The message is
    // kept for showEvent, because the window is not on the screen yet during construction.
    m_libraryMessage = m_soilPanel->load();
}

void MainWindow::showDesign(bool withModes)
{
    // Reaches the design tabs only; the soil panel and the notes frame are updated separately in
    // applyDesign.
    for (DesignTab* tab : std::as_const(m_designTabs))
        tab->showDesign(withModes);
}

void MainWindow::applyDesign(const quarnel::Design& given)
{
    // A design without prices (a new one, a file of version 1) takes the user's last prices.
    quarnel::Design design = given;
    // The prices are filled into the copy, so the caller's design stays as it was.
    if (design.prices.empty())
        design.prices = rememberedPrices();
    // A box the design does not name keeps its value, in the design's units.
    setUnits(design.units);
    // Comes after setUnits, which converts the texts the session held until now. The texts put in
    // here are already in design.units and must not go through that conversion.
    m_session.putDesign(design);
    m_soilPanel->showDesignSoil(design.soil);
    // Unlike a soil choice, an applied design brings its modes along, hence true.
    showDesign(true);
    m_notesFrame->setNotes({design.field, design.designer, design.note});
    m_status->refresh();
}

void MainWindow::setUnits(quarnel::UnitSystem units)
{
    // Done before the early return, so the menu marks the right units even when nothing needs
    // converting, as at a start whose remembered units equal the session's.
    m_unitsMenu->show(units);
    if (units == m_session.units())
        return;
    // The session changes first, because showDesign fills the boxes from it. The captions,
    // secondary windows and status line follow, when units() already gives the new value.
    m_session.setUnits(units);
    showDesign();
    for (DesignTab* tab : std::as_const(m_designTabs))
        tab->showUnits(units);
    m_windows->followUnits();
    m_status->refresh();
}

void MainWindow::requestExit()
{
    // If the user cancels, nothing happens. Otherwise main answers the signal with
    // QCoreApplication::exit(0), which sends no close event, so closeEvent does not ask a second
    // time.
    if (m_files->mayDropChanges(DesignFiles::Leaving::Program))
        emit exitRequested();
}

void MainWindow::saveCurrentReport()
{
    // The tabs were added through scrollable(), so the current page is compared as an ancestor of
    // the tab rather than as the tab itself. Page 1 saves the transient report and page 4 the
    // layout report; pages 0, 2 and 3 save the steady one.
    if (tabSpacing->currentWidget()->isAncestorOf(m_transientTab))
        m_windows->saveTransientReport();
    else if (tabSpacing->currentWidget()->isAncestorOf(m_layoutTab))
        m_windows->saveLayoutReport();
    else
        m_windows->saveSteadyReport();
}

void MainWindow::printCurrentReport()
{
    // The same ancestor test as in saveCurrentReport; pages without a transient tab fall to the
    // steady report.
    if (tabSpacing->currentWidget()->isAncestorOf(m_transientTab))
        m_windows->printTransientReport();
    else
        m_windows->printSteadyReport();
}

bool MainWindow::event(QEvent* event)
{
    // A QMainWindow would pass status tips to its own status bar; this plain widget has to catch
    // the event itself. Returning true ends its handling here.
    if (event->type() == QEvent::StatusTip) {
        m_status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_files->mayDropChanges(DesignFiles::Leaving::Program)) {
        // A close event arrives accepted, so without ignore() the window would close although the
        // user cancelled.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come more than once, and the message is empty when there is nothing to tell
    // or it has been told.
    if (m_libraryMessage.isEmpty())
        return;
    // The zero timer puts the modal box off until the event loop runs again, so it does not block
    // inside the show event. std::exchange empties the member at once, so a second show event does
    // not repeat the warning, and with this as context the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, [this, message = std::exchange(m_libraryMessage, QString())] {
        QMessageBox::warning(this, tr("My Soils"), message);
    });
}

QString MainWindow::dataPath() const
{
    // fromStdString and toStdString both use UTF-8, so a path with accented letters comes back
    // from the session unchanged.
    return QString::fromStdString(m_session.dataPath());
}

void MainWindow::setDataPath(const QString& path)
{
    m_session.setDataPath(path.toStdString());
}

QString MainWindow::seriesName() const
{
    return QString::fromStdString(m_session.seriesName());
}

void MainWindow::askDataPath()
{
    // getText returns an empty string on Cancel as well as for an emptied field; only this flag
    // tells the two apart.
    bool confirmed = false;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("General Drainage Recommendations"),
                              QStringLiteral("Enter the Name and Location of the Database"),
                              QLineEdit::Normal, dataPath(), &confirmed);
    // Cancel changes nothing; an emptied field means the program's own documents (its
    // executable's folder holds none).
    if (!confirmed)
        return;
    useDataPath(answer);
}

void MainWindow::useDataPath(const QString& answer)
{
    // Only the stored path changes here. The help methods read dataPath() at each call, so the new
    // root counts from the next page opened.
    setDataPath(answer.isEmpty() ? bundledDocumentsPath() : answer);
}

void MainWindow::showPreferences()
{
    PreferencesDialog dialog(units(), dataPath(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Goes through the menu rather than straight to setUnits, because the menu remembers what the
    // user chose, while setUnits also serves opened design files.
    if (dialog.units() != units())
        m_unitsMenu->choose(dialog.units());
    // An untouched path is left alone, so changing just the units does not set the document root
    // again.
    if (dialog.dataPathChanged())
        useDataPath(dialog.dataPath());
}

void MainWindow::showHelpContents()
{
    // The page is named by the data path, a backslash and the file name: the root docs gives
    // docs\general.htm. The root is passed separately as the last argument.
    m_windows->showInViewer(QStringLiteral("Using Quarnel"), dataPath() + QStringLiteral("\\general.htm"),
                            dataPath());
}

void MainWindow::showUserGuide()
{
    // m_userGuide is a QPointer and turns null by itself when the window is deleted. Until then
    // the same window is brought back, so there is one guide at a time. Its text comes from the
    // bundled documents, whatever data path the user has set.
    if (m_userGuide) {
        bringToFront(m_userGuide);
        return;
    }
    // Installed beside the bundled documents; the build tree holds it at the same place.
    m_userGuide = new UserGuideWindow(bundledDocumentsPath() + QStringLiteral("/user-guide.md"));
    m_userGuide->show();
    placeBeside(m_userGuide, this);
}

void MainWindow::showSteadyHelp()
{
    // Reached from both the steady tab's help button and the Help menu.
    m_windows->showInViewer(QStringLiteral("Steady State Drainage Design"),
                            dataPath() + QStringLiteral("\\steady.htm"), dataPath());
}

void MainWindow::showTransientHelp()
{
    m_windows->showInViewer(QStringLiteral("Transient Drainage Design"),
                            dataPath() + QStringLiteral("\\transient.htm"), dataPath());
}

void MainWindow::showSoilsPage()
{
    // This page has its own address and root, so it does not depend on the data path.
    m_windows->showInViewer(QStringLiteral("Soils and Their Role in Drainage"), soilsRolePage(),
                            soilsRolePageRoot());
}

ResultsWindow* MainWindow::resultsWindow() const
{
    // Asked of m_windows at each call. The result should be checked for null and not kept, since
    // the window goes away when the user closes it.
    return m_windows->resultsWindow();
}

DocumentViewer* MainWindow::documentViewer() const
{
    return m_windows->documentViewer();
}

GuideWindow* MainWindow::guideWindow() const
{
    return m_windows->guideWindow();
}

WaterTableWindow* MainWindow::waterTableWindow() const
{
    return m_windows->waterTableWindow();
}
