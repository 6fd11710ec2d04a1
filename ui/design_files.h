// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's File menu and what it does with design files (.quarnel): New Design,
// Open Design..., Save Design, Save Design As..., the last five designs, Save Report... and
// Exit (Ctrl+Q); the caption with the open file's name and the unsaved-changes mark; and the
// question before unsaved changes would be lost.
#pragma once

#include "results/design_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The caption of the main window with no design file open.
inline const char* const MainWindowCaption = "Drainage Characteristics of Soil Groups";

class DesignFiles : public QObject {
    Q_OBJECT
  public:
    // `read` gives the design as the window holds it; `write` puts a design into the window.
    DesignFiles(QWidget* window, const quarnel::SoilCatalogue& catalogue,
                std::function<quarnel::Design()> read, std::function<void(const quarnel::Design&)> write);

    QMenuBar* menuBar() const { return m_menuBar; }

    // The open design file; empty when there is none.
    const QString& fileName() const { return m_fileName; }
    // Whether a box, a mode, the soil or a note changed since the design was opened, saved
    // or begun.
    bool isModified() const { return m_modified; }
    // Called for each change the user makes; changes made while a design is put into the
    // window are not the user's.
    void markChanged();

    // Opens the design file: read and checked whole first, and a file that is refused is a
    // message that leaves the window as it is. True when it was opened.
    bool open(const QString& path);
    // What is about to drop the window's design: another design (New, Open), or the end of
    // the program, which ends at once as it always has unless a design file is open.
    enum class Leaving { ForAnotherDesign, Program };
    // Asks what to do with unsaved changes (Save, Discard, Cancel): true when there are none,
    // they were saved, or may be dropped.
    bool mayDropChanges(Leaving leaving = Leaving::ForAnotherDesign);

    // The last designs opened or saved, most recent first.
    QStringList recentDesigns() const;

  signals:
    void saveReportRequested();
    void exitRequested();

  private:
    void buildMenu();
    void newDesign();
    void openChosen();
    void openRecent(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    void put(const quarnel::Design& design);
    void setFile(const QString& path);
    void setModified(bool modified);
    void updateCaption();
    void remember(const QString& path);
    void forget(const QString& path);
    void fillRecent();
    QString askFile(bool saving);

    QWidget* m_window;
    const quarnel::SoilCatalogue& m_catalogue;
    std::function<quarnel::Design()> m_read;
    std::function<void(const quarnel::Design&)> m_write;
    QString m_fileName;
    bool m_modified = false;
    bool m_putting = false;

    QMenuBar* m_menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
};
