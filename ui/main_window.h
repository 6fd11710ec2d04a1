// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window frmQuarnel: a frame that builds the soil panel and the design tabs, lays
// them out with the buttons at the bottom, and wires their signals to one another and to
// the windows it opens. What the designs computed lives in its DesignSession.
#pragma once

#include "results/design_session.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DesignFiles;
class DesignTab;
class DesignNotesFrame;
class DocumentViewer;
class FieldLayoutTab;
class GuideWindow;
class PipeTab;
class QPushButton;
class QTabWidget;
class ResultsWindow;
class SecondaryWindows;
class SoilPanel;
class StatusLine;
class SteadyTab;
class TransientTab;
class UnitsMenu;
class WaterTableWindow;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    // The secondary windows go first, while the session they read still exists.
    ~MainWindow() override;

    quarnel::DesignSession& session() { return m_session; }
    // Shorthands for what the session holds: DataPath (the document root) and SeriesName
    // (the soil last chosen).
    QString dataPath() const;
    void setDataPath(const QString& path);
    QString seriesName() const;

    // The shared secondary windows while they exist (created on first use, dropped when
    // the user closes them).
    ResultsWindow* resultsWindow() const;
    DocumentViewer* documentViewer() const;
    GuideWindow* guideWindow() const;
    WaterTableWindow* waterTableWindow() const;

    // The units the boxes are typed in and the results shown in.
    quarnel::UnitSystem units() const { return m_session.units(); }
    // Converts every unit-bearing box of the design to `units`, so that each keeps its
    // value, relabels the tabs' captions and makes later calculations read them in `units`.
    // The Units menu calls it; what the menu remembers is the user's choice alone.
    void setUnits(quarnel::UnitSystem units);

    // The design as the window holds it: the session's.
    const quarnel::Design& currentDesign() const { return m_session.design(); }
    // Puts a design into the window: its units first, then its soil shown (its values not
    // written over the boxes), the texts it holds in the boxes, its modes and its notes.
    void applyDesign(const quarnel::Design& design);
    // The File menu's design files.
    DesignFiles* designFiles() const { return m_files; }
    // The status bar: the soil and the last result.
    StatusLine* statusLine() const { return m_status; }

  signals:
    // Exit was clicked (and unsaved changes to an open design file saved or given up): the
    // program is to end at once.
    void exitRequested();

  protected:
    // A menu item's status tip shows in the status bar while it is pointed at.
    bool event(QEvent* event) override;
    // Unsaved changes to an open design file are asked about first; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // Once shown, the window says whether My Soils could not be read.
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QWidget> m_userGuide;
    void buildLayout();
    // Shows the session's design in every tab; `withModes`, their modes too.
    void showDesign(bool withModes = false);
    void connectParts();
    void setUpTabOrder();
    // The start state: the General Information tab on top, the default document root,
    // the catalogue in both trees and the start documents.
    void Load();

    // "Specify Data Path": the document root, typed by the user.
    void askDataPath();
    // The document root as the user gave it (Specify Data Path or Preferences): an empty
    // answer means the program's own documents.
    void useDataPath(const QString& answer);
    // Edit › Preferences...: the units and the data path, applied as the Units menu and
    // Specify Data Path apply them.
    void showPreferences();
    // Help › Using Quarnel (F1).
    void showHelpContents();
    // Ctrl+P: the report of the design tab shown, as Print Report... gives it.
    void printCurrentReport();
    void showSteadyHelp();
    void showUserGuide();
    void showTransientHelp();
    void showSoilsPage();
    void requestExit();
    void saveCurrentReport();

    quarnel::DesignSession m_session;
    SoilPanel* m_soilPanel = nullptr;
    SteadyTab* m_steadyTab = nullptr;
    TransientTab* m_transientTab = nullptr;
    PipeTab* m_pipeTab = nullptr;
    FieldLayoutTab* m_layoutTab = nullptr;
    QList<DesignTab*> m_designTabs;
    DesignNotesFrame* m_notesFrame = nullptr;
    SecondaryWindows* m_windows = nullptr;
    DesignFiles* m_files = nullptr;
    UnitsMenu* m_unitsMenu = nullptr;
    StatusLine* m_status = nullptr;
    QString m_libraryMessage;

    QTabWidget* tabSpacing = nullptr;
    QPushButton* cmdPath = nullptr;
    QPushButton* lblSeriesSelect = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdExit = nullptr;
};
