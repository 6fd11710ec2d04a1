// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "My Soils" tab of the soil trees: the user's own soil library as a table of names and
// values (a hint in its place while it is empty), with Add, Edit, Delete, Import CSV and
// Export CSV. Choosing a soil (double-click or Enter) goes
// out through soilChosen; every change is saved to the library file at once, and a change
// that another window or program saves to the file is read and listed.
#pragma once

#include "soils/user_soils.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// Where the window keeps the library: my_soils.csv in the user's data folder
// (QStandardPaths::AppDataLocation).
QString userSoilsFile();

// The page the document panes show for one of My Soils: its values and note.
QString userSoilPage(const quarnel::UserSoil& soil);

class MySoilsPage : public QWidget {
    Q_OBJECT
  public:
    // The library of the file `path`, not read yet.
    MySoilsPage(const quarnel::SoilCatalogue& catalogue, const QString& path, QWidget* parent = nullptr);

    // Reads the library file; a file that cannot be read is kept aside and the library
    // starts empty: what to tell the user then, else empty. From then on the page watches
    // the file and lists it again when it changes.
    QString load();

    const quarnel::UserSoilLibrary& library() const { return m_library; }
    QTreeWidget* list() const { return tvwMySoils; }

    // Chooses the soil of `item` (a row of the list), as a double-click does.
    void choose(QTreeWidgetItem* item);

    // The page's stops, in order.
    QList<QWidget*> tabOrder() const;

  signals:
    void soilChosen(const quarnel::UserSoil& soil);
    // The list was filled again (a soil added, edited, deleted or imported).
    void listChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillList(const QString& current = {});
    // The hint over an empty list, where the list has room for it.
    void showEmptyHint();
    // Watches the file, and its folder (a save replaces the file; the folder may not be there
    // yet, then the nearest folder above it).
    void watchFile();
    // Reads the file again after it changed on disk; a change this page saved itself is
    // already listed and reads as no change.
    void reloadChanged();
    const quarnel::UserSoil* selectedSoil() const;
    void updateButtons();
    // Runs a change of the library; a refusal or a failed save is a message, a refusal handed
    // to `refused` first (the dialog marks the fields it names). True when done.
    bool change(QWidget* parent, const QString& caption, const std::function<void()>& action,
                const std::function<void(const quarnel::UserSoilError&)>& refused = {});
    void addSoil();
    void editSoil();
    void deleteSoil();
    void importSoils();
    void exportSoils();
    QString askFile(const QString& caption, bool saving);

    quarnel::UserSoilLibrary m_library;
    QString m_path;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_reloadSoon = nullptr;
    QTreeWidget* tvwMySoils = nullptr;
    QLabel* lblMySoilsEmpty = nullptr;
    QPushButton* cmdAddSoil = nullptr;
    QPushButton* cmdEditSoil = nullptr;
    QPushButton* cmdDeleteSoil = nullptr;
    QPushButton* cmdImportSoils = nullptr;
    QPushButton* cmdExportSoils = nullptr;
};
