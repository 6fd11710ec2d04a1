// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/my_soils_page.h"

#include "common/atomic_file.h"
#include "common/install_paths.h"
#include "ui/file_saving.h"
#include "ui/soil_finder.h"
#include "ui/user_soil_dialog.h"
#include "ui/widgets.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

// Lists the user's own soils in a table and turns button presses, dialogs and CSV files into
// changes of the soil library. A row carries its soil's name under NameRole, and the soil is
// looked up in m_library by that name when it is needed. A change made here goes to the library
// first, then watchFile() renews the watches and fillList() rebuilds the rows and emits
// listChanged(). A change on disk comes through the watcher and a short timer to reloadChanged().
// The constructor only builds the widgets: load() must follow to read, list and watch the file.
constexpr int NameRole = Qt::UserRole;

// Events of one save (the new file, the rename, the folder) and an editor's several writes
// come within this time of each other: the file is read once they are over.
constexpr int ReloadDelayMs = 150;

} // namespace

// Only the path is put together here: neither the folder nor the file is made. Qt builds
// AppDataLocation from the organization and application names, so these must be set before the
// call.
QString userSoilsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           qt(UserSoilsFileName);
}

// The group, the conductivity below the drains and the note are left out when empty; the other
// values have their row in any case, with the unit added here since the library keeps bare texts.
QString userSoilPage(const UserSoil& soil)
{
    // The texts are the user's own, so they are escaped: a note such as "K < 1 & wet" would
    // otherwise be read as markup.
    const auto cell = [](const std::string& text) { return qt(text).toHtmlEscaped(); };
    QString rows;
    const auto row = [&rows](const QString& label, const QString& value) {
        // Both texts go in by one arg() call, which does not look for place markers in what it has
        // just inserted.
        rows += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(label, value);
    };
    if (!soil.group.empty())
        row(QObject::tr("Drainage group"), cell(soil.group));
    row(QObject::tr("Hydraulic conductivity"), cell(soil.hydCon) + QStringLiteral(" ft/day"));
    if (!soil.hydConBelow.empty())
        row(QObject::tr("Hydraulic conductivity below the drains"),
            cell(soil.hydConBelow) + QStringLiteral(" ft/day"));
    row(QObject::tr("Drainable porosity"), cell(soil.drainPor));
    row(QObject::tr("Depth to the impermeable layer"), cell(soil.impDepth) + QStringLiteral(" ft"));
    const QString note =
        soil.note.empty() ? QString() : QStringLiteral("<p class=\"note\">%1</p>").arg(cell(soil.note));
    // The four texts are again inserted in one call: a soil named "Field %3" keeps its name as
    // typed, where chained arg() calls would put the table into it.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                          "body{font-family:sans-serif;font-size:10pt;margin:8px}"
                          "th{text-align:left;font-weight:normal;padding-right:1em}"
                          ".note{white-space:pre-wrap}</style></head><body>"
                          "<h2>%1</h2><p>%2</p><table>%3</table>%4</body></html>")
        .arg(cell(soil.name),
             QObject::tr("One of My Soils, your own soil library: the values you gave, which the "
                         "design tabs now hold. No county map, recommendation or official "
                         "description belongs to it."),
             rows, note);
}

// Keeps the path twice: as bytes for the library and as a QString for the watcher. The widgets are
// made before the connections and before the closing updateButtons(), which reads the list and the
// buttons.
MySoilsPage::MySoilsPage(const SoilCatalogue& catalogue, const QString& path, QWidget* parent)
    : QWidget(parent), m_library(fileNameBytes(path), catalogue), m_path(path)
{
    setObjectName(QStringLiteral("mySoilsPage"));
    m_watcher = new QFileSystemWatcher(this);
    m_reloadSoon = new QTimer(this);
    m_reloadSoon->setSingleShot(true);
    m_reloadSoon->setInterval(ReloadDelayMs);
    // start() begins the wait anew while the timer runs, so a burst of notices ends in one reload:
    // notices at 0, 40 and 120 ms give a single reading at 270 ms.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_reloadSoon, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_reloadSoon, qOverload<>(&QTimer::start));
    connect(m_reloadSoon, &QTimer::timeout, this, &MySoilsPage::reloadChanged);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvwMySoils = new QTreeWidget;
    tvwMySoils->setObjectName(QStringLiteral("tvwMySoils"));
    tvwMySoils->setAccessibleName(tr("My Soils"));
    // A table: each soil's values beside its name, as the library keeps them (US units).
    tvwMySoils->setColumnCount(5);
    tvwMySoils->setHeaderLabels(
        {tr("Name"), tr("Group"), tr("K (ft/day)"), tr("Porosity"), tr("Depth (ft)")});
    tvwMySoils->headerItem()->setToolTip(2, tr("Hydraulic conductivity, ft/day (below the drains after the "
                                               "slash, for a soil of two layers)"));
    tvwMySoils->headerItem()->setToolTip(3, tr("Drainable porosity, a fraction"));
    tvwMySoils->headerItem()->setToolTip(4, tr("Depth to the impermeable layer, ft"));
    // Each column as wide as its texts, the names whole; a narrow list scrolls sideways.
    QHeaderView* header = tvwMySoils->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionsMovable(false);
    tvwMySoils->setRootIsDecorated(false);
    // The view may then take one row's height for the rest, which holds as long as rows are single
    // lines; a note, which may have several, goes into a tool tip instead.
    tvwMySoils->setUniformRowHeights(true);
    tvwMySoils->setFrameStyle(QFrame::Box | QFrame::Plain);
    tvwMySoils->setToolTip(tr("Your own soils: double-click one, or press Enter, to fill in its values"));
    // The page sees the list's keys first, so that eventFilter() can take Enter as a choice.
    tvwMySoils->installEventFilter(this);
    layout->addWidget(tvwMySoils, 1);
    // Over the empty list, what to do to fill it.
    lblMySoilsEmpty =
        new QLabel(tr("No soils of your own yet: Add\u2026 or Import CSV\u2026"), tvwMySoils->viewport());
    lblMySoilsEmpty->setObjectName(QStringLiteral("lblMySoilsEmpty"));
    lblMySoilsEmpty->setTextFormat(Qt::PlainText);
    lblMySoilsEmpty->setWordWrap(true);
    lblMySoilsEmpty->setAlignment(Qt::AlignCenter);
    lblMySoilsEmpty->setForegroundRole(QPalette::PlaceholderText);
    // The label covers nearly the whole viewport, so mouse events must pass through it to the
    // list.
    lblMySoilsEmpty->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Installed only once the label exists, since a resize of the viewport makes eventFilter()
    // place it.
    tvwMySoils->viewport()->installEventFilter(this);

    cmdAddSoil = makeButton(QStringLiteral("cmdAddSoil"), tr("Add..."));
    cmdEditSoil = makeButton(QStringLiteral("cmdEditSoil"), tr("Edit..."));
    cmdDeleteSoil = makeButton(QStringLiteral("cmdDeleteSoil"), tr("Delete"));
    cmdImportSoils = makeButton(QStringLiteral("cmdImportSoils"), tr("Import CSV..."));
    cmdExportSoils = makeButton(QStringLiteral("cmdExportSoils"), tr("Export CSV..."));
    cmdAddSoil->setToolTip(tr("Add a soil of your own to My Soils"));
    cmdAddSoil->setAccessibleName(tr("Add a soil to My Soils"));
    cmdEditSoil->setToolTip(tr("Change the selected soil of My Soils"));
    cmdEditSoil->setAccessibleName(tr("Edit the selected soil of My Soils"));
    cmdDeleteSoil->setToolTip(tr("Remove the selected soil from My Soils"));
    cmdDeleteSoil->setAccessibleName(tr("Delete the selected soil of My Soils"));
    cmdImportSoils->setToolTip(tr("Add every soil of a CSV file (heading name,group,hydCon,drainPor,"
                                  "impDepth,note, with ,hydConBelow after it for soils of two layers), or "
                                  "none if any row is refused"));
    cmdExportSoils->setToolTip(tr("Write My Soils to a CSV file, e.g. to share with a colleague"));
    // Two buttons a row at most, so that they never widen the column of the trees.
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdAddSoil, 0, 0);
    buttons->addWidget(cmdEditSoil, 0, 1);
    buttons->addWidget(cmdDeleteSoil, 1, 0, 1, 2);
    buttons->addWidget(cmdImportSoils, 2, 0);
    buttons->addWidget(cmdExportSoils, 2, 1);
    layout->addLayout(buttons);

    connect(tvwMySoils, &QTreeWidget::itemDoubleClicked, this, &MySoilsPage::choose);
    connect(tvwMySoils, &QTreeWidget::currentItemChanged, this, &MySoilsPage::updateButtons);
    connect(cmdAddSoil, &QPushButton::clicked, this, &MySoilsPage::addSoil);
    connect(cmdEditSoil, &QPushButton::clicked, this, &MySoilsPage::editSoil);
    connect(cmdDeleteSoil, &QPushButton::clicked, this, &MySoilsPage::deleteSoil);
    connect(cmdImportSoils, &QPushButton::clicked, this, &MySoilsPage::importSoils);
    connect(cmdExportSoils, &QPushButton::clicked, this, &MySoilsPage::exportSoils);
    // No row is current yet, so Edit and Delete start disabled.
    updateButtons();
}

// The list is filled and the watches are set whatever the opening brought, so a file that appears
// later is still noticed. The message is handed back, not shown, and listChanged() is emitted on
// the way, so a listener has to be connected before this call.
QString MySoilsPage::load()
{
    const LibraryOpening opening = m_library.load();
    fillList();
    watchFile();
    return qt(opening.message);
}

void MySoilsPage::watchFile()
{
    // The folder sees the file replaced (a save renames a new one over it) or made; the file
    // itself, written in place by another program. The folder's watch stays while it is the
    // same, so that no change is missed; the file's is made afresh for the file now there.
    QString folder = QFileInfo(m_path).absolutePath();
    // Climbs to the nearest folder that exists: for /data/a/b/my_soils.csv with only /data there,
    // /data is watched. The second test ends the climb at the root, whose path() is itself.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    if (!m_watcher->directories().contains(folder)) {
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        // The climb can end at a root that is not there, such as a drive that was removed; then no
        // folder is watched.
        if (QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
    }
    if (m_watcher->files().contains(m_path))
        m_watcher->removePath(m_path);
    if (QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
}

// The watches are renewed before the file is read, so that a write arriving during the reading
// brings another notice and is not lost. The message is shown whether or not the list changed.
void MySoilsPage::reloadChanged()
{
    // A replaced file is no longer watched, and a new folder is watched from now on.
    watchFile();
    const LibraryReloading reloading = m_library.reload();
    if (reloading.changed) {
        const QTreeWidgetItem* item = tvwMySoils->currentItem();
        // The name is copied out of the current row before the call, because fillList() deletes
        // the rows. If the soil is gone from the file, no row is selected.
        fillList(item ? item->data(0, NameRole).toString() : QString());
    }
    if (!reloading.message.empty())
        QMessageBox::warning(this, tr("My Soils"), qt(reloading.message));
}

QList<QWidget*> MySoilsPage::tabOrder() const
{
    return {tvwMySoils, cmdAddSoil, cmdEditSoil, cmdDeleteSoil, cmdImportSoils, cmdExportSoils};
}

// Builds the rows anew from the library and selects the one named `current`, if there is one.
// Pointers to rows taken before the call are dangling after it.
void MySoilsPage::fillList(const QString& current)
{
    tvwMySoils->clear();
    QTreeWidgetItem* selected = nullptr;
    for (const UserSoil& soil : m_library.soils()) {
        auto* item = new QTreeWidgetItem(tvwMySoils);
        const QString name = qt(soil.name);
        item->setText(0, name);
        // The lookups read the name from here and not from the cell's text, so the way the name is
        // shown can change without breaking them.
        item->setData(0, NameRole, name);
        item->setText(1, qt(soil.group));
        // A soil of two layers shows both values in one cell, above the drains first: 2.5 over 0.8
        // reads "2.5 / 0.8".
        item->setText(2, soil.hydConBelow.empty()
                             ? qt(soil.hydCon)
                             : qt(soil.hydCon) + QStringLiteral(" / ") + qt(soil.hydConBelow));
        item->setText(3, qt(soil.drainPor));
        item->setText(4, qt(soil.impDepth));
        for (int column = 2; column <= 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (!soil.note.empty())
            item->setToolTip(0, qt(soil.note));
        setFindText(item, name + QLatin1Char(' ') + qt(soil.group));
        if (name == current)
            selected = item;
    }
    if (selected)
        tvwMySoils->setCurrentItem(selected);
    showEmptyHint();
    // Export depends on whether the library holds soils, which no signal of the list reports, so
    // the buttons are set here after each filling too.
    updateButtons();
    emit listChanged();
}

// Runs after each filling and each resize of the viewport, since either can change whether the
// hint is wanted or fits.
void MySoilsPage::showEmptyHint()
{
    const int margin = fontMetrics().averageCharWidth();
    // A margin of one average character on each side: with 7 pixels, a viewport of 300 by 200
    // leaves 286 by 186 for the text. A very small viewport gives a width of zero or less, which
    // the visibility test below rules out.
    const QRect room = tvwMySoils->viewport()->rect().adjusted(margin, margin, -margin, -margin);
    lblMySoilsEmpty->setGeometry(room);
    // Where the list is squeezed too small to hold it, the hint waits for room.
    lblMySoilsEmpty->setVisible(m_library.soils().empty() && room.width() > 0 &&
                                lblMySoilsEmpty->heightForWidth(room.width()) <= room.height());
}

// The pointer leads into the library, so callers copy what they need before they open a dialog or
// change the library. It is null without a current row, or when the library has no soil of that
// name.
const UserSoil* MySoilsPage::selectedSoil() const
{
    const QTreeWidgetItem* item = tvwMySoils->currentItem();
    // A hidden row can still be the current one; it counts as no selection, so that Edit and
    // Delete do not act on a soil the user cannot see.
    if (!item || item->isHidden())
        return nullptr;
    return m_library.find(item->data(0, NameRole).toString().toStdString());
}

void MySoilsPage::updateButtons()
{
    const bool any = tvwMySoils->currentItem() != nullptr;
    cmdEditSoil->setEnabled(any);
    cmdDeleteSoil->setEnabled(any);
    cmdExportSoils->setEnabled(!m_library.soils().empty());
}

// The signal carries a reference into the library: a receiver that needs the soil beyond its slot
// has to copy it. A null row or a name the library does not hold does nothing.
void MySoilsPage::choose(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (const UserSoil* soil = m_library.find(item->data(0, NameRole).toString().toStdString()))
        emit soilChosen(*soil);
}

// Serves two watched objects: a resize of the viewport is acted on and passed on, while Enter on
// the list is consumed when a row is current. Without a current row the key goes on as usual.
bool MySoilsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvwMySoils->viewport() && event->type() == QEvent::Resize)
        showEmptyHint();
    if (watched == tvwMySoils && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && tvwMySoils->currentItem()) {
            choose(tvwMySoils->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// `parent` is the window the message stands over: the open dialog for Add and Edit, the page for
// Delete. Callers fill the list only after true, so a refused change leaves the rows as they were.
// Exceptions of other types pass through.
bool MySoilsPage::change(QWidget* parent, const QString& caption, const std::function<void()>& action,
                         const std::function<void(const UserSoilError&)>& refused)
{
    try {
        action();
        // The first save makes the file, and maybe its folder, to watch.
        watchFile();
        return true;
    } catch (const UserSoilError& error) {
        // The fields are marked before the message box opens, since that box blocks until it is
        // closed.
        if (refused)
            refused(error);
        QMessageBox::warning(parent, caption, qt(error.what()));
    } catch (const FileError& error) {
        QMessageBox::warning(parent, caption, tr("My Soils cannot be saved: %1.").arg(qt(error.what())));
    }
    return false;
}

void MySoilsPage::addSoil()
{
    UserSoilDialog dialog(tr("Add Soil"), UserSoil{}, {}, this);
    QString added;
    // The library is changed from within the dialog, while the user's entries are still there to
    // correct; the function returns whether the change went through. The name it stores selects
    // the new row afterwards.
    dialog.setSave([&](const UserSoil& soil) {
        if (!change(
                &dialog, tr("Cannot Add Soil"), [&] { m_library.add(soil); },
                [&](const UserSoilError& error) { dialog.showProblems(error.problems()); }))
            return false;
        added = qt(soil.name);
        return true;
    });
    if (dialog.exec() == QDialog::Accepted)
        fillList(added);
}

void MySoilsPage::editSoil()
{
    const UserSoil* selected = selectedSoil();
    if (!selected)
        return;
    // A copy, because the dialog runs an event loop in which reloadChanged() may replace the soils
    // under the pointer.
    const UserSoil before = *selected;
    UserSoilDialog dialog(tr("Edit Soil"), before, {}, this);
    QString edited;
    dialog.setSave([&](const UserSoil& soil) {
        // The soil is found by its old name, as the dialog may have changed it: for "North clay"
        // renamed to "North loam", the edit goes by the first and the list then selects the
        // second.
        if (!change(
                &dialog, tr("Cannot Save Soil"), [&] { m_library.edit(before.name, soil); },
                [&](const UserSoilError& error) { dialog.showProblems(error.problems()); }))
            return false;
        edited = qt(soil.name);
        return true;
    });
    if (dialog.exec() == QDialog::Accepted)
        fillList(edited);
}

void MySoilsPage::deleteSoil()
{
    const UserSoil* selected = selectedSoil();
    if (!selected)
        return;
    // Copied before the question opens, for the library may be reloaded while it waits for an
    // answer.
    const std::string name = selected->name;
    const auto answer = QMessageBox::question(
        this, tr("Delete Soil"),
        tr("Delete \"%1\" from My Soils? Designs saved with it keep its values.").arg(qt(name)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // No name is passed to fillList(), so no row is selected after a deletion.
    if (change(this, tr("Cannot Delete Soil"), [&] { m_library.remove(name); }))
        fillList();
}

// Returns an empty name when the dialog is cancelled, which both callers take as the sign to stop.
QString MySoilsPage::askFile(const QString& caption, bool saving)
{
    QFileDialog dialog(this, caption);
    dialog.setObjectName(QStringLiteral("dlgSoilFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFiltersFrom(QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*)|*"));
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // A name typed without a suffix gets this one: "soils" is saved as "soils.csv".
    if (saving)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(QDir::homePath());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

// Does not go through change(), because it needs the count and words its failures differently; it
// therefore renews the watches itself. Both failures return before fillList(), so the rows and the
// selection stay.
void MySoilsPage::importSoils()
{
    const QString name = askFile(tr("Import Soils"), false);
    if (name.isEmpty())
        return;
    std::size_t count = 0;
    try {
        count = m_library.importFile(fileNameBytes(name));
        watchFile();
    } catch (const UserSoilError& error) {
        QMessageBox::warning(this, tr("Cannot Import Soils"), qt(error.what()));
        return;
    } catch (const FileError& error) {
        QMessageBox::warning(this, tr("Cannot Import Soils"),
                             tr("Nothing was imported: %1.").arg(qt(error.what())));
        return;
    }
    fillList();
    const QString shown = QDir::toNativeSeparators(name);
    // The file name is inserted last, so a percent sign and digit in it are not taken for a place
    // marker.
    QMessageBox::information(this, tr("Import Soils"),
                             count == 1
                                 ? tr("1 soil was added to My Soils from %1.").arg(shown)
                                 : tr("%1 soils were added to My Soils from %2.").arg(count).arg(shown));
}

// The library is only read here, so neither the list nor the watches need renewing, and a failed
// write is the one error handled.
void MySoilsPage::exportSoils()
{
    const QString name = askFile(tr("Export Soils"), true);
    if (name.isEmpty())
        return;
    try {
        m_library.exportFile(fileNameBytes(name));
    } catch (const FileError& error) {
        showSaveFailure(this, name, qt(error.reason()));
    }
}
