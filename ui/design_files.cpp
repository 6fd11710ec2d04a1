// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_files.h"

#include "common/atomic_file.h"
#include "ui/file_saving.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

using namespace quarnel;

namespace {

// Keeps the main window's design in step with files on disk. The design itself stays in the
// window: m_read fetches it for saving, and put() hands an opened or new one to m_write. Each
// successful open, save or new design ends in setFile(), which clears the modified flag, redoes
// the caption and, given a path, moves it to the front of the recent list. That list lives in
// QSettings, not in a member, so the menu entries are refilled from there after a change. The
// menu's ways to another design go on only when mayDropChanges() returns true.
constexpr int RecentCount = 5;
const char* const RecentKey = "recentDesigns";

// Each call makes a short-lived object. QSettings objects for the same organisation and
// application share their values within the process, so what remember() writes through one is what
// recentDesigns() reads through the next.
QSettings settings()
{
    return QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel"));
}

} // namespace

// buildMenu() has to come first, as fillRecent() uses the recent actions and the separator it
// makes. The catalogue is held by reference and must outlive this object, which the window owns as
// its parent.
DesignFiles::DesignFiles(QWidget* window, const SoilCatalogue& catalogue, std::function<Design()> read,
                         std::function<void(const Design&)> write)
    : QObject(window), m_window(window), m_catalogue(catalogue), m_read(std::move(read)),
      m_write(std::move(write))
{
    buildMenu();
    fillRecent();
    updateCaption();
}

void DesignFiles::buildMenu()
{
    m_menuBar = new QMenuBar(m_window);
    m_menuBar->setObjectName(QStringLiteral("mnuBar"));
    mnuFile = m_menuBar->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto add = [this](const char* name, const QString& caption, QKeySequence keys, auto slot) {
        QAction* action = mnuFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        // The window's own, so that the keys work wherever the focus is in it.
        m_window->addAction(action);
        return action;
    };
    add("actNewDesign", tr("&New Design"), QKeySequence::New, [this] {
        if (mayDropChanges())
            newDesign();
    });
    add("actOpenDesign", tr("&Open Design..."), QKeySequence::Open, [this] { openChosen(); });
    add("actSaveDesign", tr("&Save Design"), QKeySequence::Save, [this] { save(); });
    add("actSaveDesignAs", tr("Save Design &As..."), QKeySequence::SaveAs, [this] { saveAs(); });
    m_recentSeparator = mnuFile->addSeparator();
    for (int k = 0; k < RecentCount; ++k) {
        QAction* action = mnuFile->addAction(QString());
        action->setObjectName(QStringLiteral("actRecentDesign%1").arg(k + 1));
        // The path is read from the action's data when it is triggered, so fillRecent() can give
        // the entry another design without connecting it again.
        connect(action, &QAction::triggered, this, [this, action] { openRecent(action->data().toString()); });
        m_recentActions << action;
    }
    mnuFile->addSeparator();
    add("actSaveReport", tr("Save &Report..."), QKeySequence(), [this] { emit saveReportRequested(); });
    mnuFile->addSeparator();
    // Under the program's caption, the desktops' key for quitting: Ctrl+Q where the desktop's
    // key scheme has none (Windows').
    const QKeySequence quit = QKeySequence(QKeySequence::Quit).isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q)
                                                                         : QKeySequence(QKeySequence::Quit);
    add("actExit", tr("&Quit"), quit, [this] { emit exitRequested(); });
}

void DesignFiles::markChanged()
{
    if (!m_putting)
        setModified(true);
}

void DesignFiles::setModified(bool modified)
{
    // The flag is kept for a design without a file too, since mayDropChanges() still asks about it
    // before another design replaces it.
    m_modified = modified;
    // Only a caption with a file's name carries the mark.
    m_window->setWindowModified(modified && !m_fileName.isEmpty());
}

void DesignFiles::updateCaption()
{
    const QString caption = QString::fromLatin1(MainWindowCaption);
    if (m_fileName.isEmpty())
        m_window->setWindowTitle(caption);
    else
        m_window->setWindowTitle(QFileInfo(m_fileName).fileName() + QStringLiteral("[*] \u2014 ") + caption);
    // Comes after the title, because Qt warns when a window is marked modified and its title has
    // no "[*]". It also settles the mark anew for a file name that has just come or gone.
    setModified(m_modified);
}

void DesignFiles::setFile(const QString& path)
{
    // An absolute path keeps a recent entry valid when the program is next started from another
    // folder.
    m_fileName = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    // Cleared before updateCaption(), which passes the flag on to the window.
    m_modified = false;
    updateCaption();
    if (!m_fileName.isEmpty())
        remember(m_fileName);
}

void DesignFiles::put(const Design& design)
{
    // While this is set markChanged() does nothing, so boxes filled by m_write do not count as
    // edits. put() leaves m_modified alone; its callers follow it with setFile(), which clears it.
    m_putting = true;
    m_write(design);
    m_putting = false;
}

void DesignFiles::newDesign()
{
    // In the units the window is in: the start texts converted as a switch converts them.
    put(quarnel::newDesign(m_read().units));
    setFile({});
}

// Does not ask about unsaved changes; openChosen() and openRecent() do so before they call it.
bool DesignFiles::open(const QString& path)
{
    Design design;
    try {
        design = openDesignFile(fileNameBytes(path), m_catalogue);
    } catch (const DesignFileError& error) {
        QMessageBox::warning(m_window, tr("Cannot Open Design"), qt(error.what()));
        return false;
    }
    put(design);
    setFile(path);
    return true;
}

bool DesignFiles::mayDropChanges(Leaving leaving)
{
    // With no file open, unsaved changes hold up New and Open but not the end of the program.
    if (!m_modified || (leaving == Leaving::Program && m_fileName.isEmpty()))
        return true;
    const QString text =
        m_fileName.isEmpty()
            ? tr("The design has changes that are not saved in a design file.")
            : tr("The design %1 has changes that are not saved.").arg(QFileInfo(m_fileName).fileName());
    QMessageBox box(QMessageBox::Warning, tr("Unsaved Design"), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setObjectName(QStringLiteral("msgUnsavedDesign"));
    box.setInformativeText(tr("Save the changes first?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // False when the file dialog is cancelled or the write fails, so the design is then kept.
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

QString DesignFiles::askFile(bool saving)
{
    QFileDialog dialog(m_window, saving ? tr("Save Design") : tr("Open Design"));
    dialog.setObjectName(QStringLiteral("dlgDesign"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters =
        nameFiltersFrom(QStringLiteral("Quarnel Designs (*.quarnel)|*.quarnel|All Files (*)|*"));
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // A name typed without an ending gets this one: "field" becomes "field.quarnel".
    if (saving)
        dialog.setDefaultSuffix(QStringLiteral("quarnel"));
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    else
        dialog.setDirectory(QDir::homePath());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Like a cancelled dialog, an empty selection gives an empty string, which callers take as no
    // choice.
    return dialog.selectedFiles().value(0);
}

void DesignFiles::openChosen()
{
    if (!mayDropChanges())
        return;
    const QString path = askFile(false);
    if (!path.isEmpty())
        open(path);
}

void DesignFiles::openRecent(const QString& path)
{
    // Checked before the question about unsaved changes, so a missing file does not make the user
    // settle them for nothing.
    if (!QFileInfo::exists(path)) {
        forget(path);
        QMessageBox::information(m_window, tr("Open Design"),
                                 tr("The design %1 is no longer there; it is taken off the recent designs.")
                                     .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (mayDropChanges())
        open(path);
}

bool DesignFiles::save()
{
    return m_fileName.isEmpty() ? saveAs() : saveTo(m_fileName);
}

bool DesignFiles::saveAs()
{
    const QString path = askFile(true);
    return !path.isEmpty() && saveTo(path);
}

// The file name, the modified flag and the recent list change only after the write has succeeded.
// A failed Save As therefore leaves the design tied to its earlier file and still marked as
// changed.
bool DesignFiles::saveTo(const QString& path)
{
    const Design design = m_read();
    try {
        saveDesignFile(fileNameBytes(path), design);
    } catch (const DesignFileError& error) {
        QMessageBox::warning(m_window, tr("Cannot Save Design"), qt(error.what()));
        return false;
    } catch (const FileError& error) {
        showSaveFailure(m_window, path, qt(error.reason()));
        return false;
    }
    setFile(path);
    return true;
}

QStringList DesignFiles::recentDesigns() const
{
    // A missing key gives an empty list, and a stored list longer than the menu is cut to its
    // first entries.
    return settings().value(QString::fromLatin1(RecentKey)).toStringList().mid(0, RecentCount);
}

// Removing the path before putting it in front keeps it from appearing twice. From A B C D E,
// remembering C gives C A B D E, while remembering F gives F A B C D and drops E.
void DesignFiles::remember(const QString& path)
{
    QStringList recent = recentDesigns();
    recent.removeAll(path);
    recent.prepend(path);
    settings().setValue(QString::fromLatin1(RecentKey), recent.mid(0, RecentCount));
    fillRecent();
}

void DesignFiles::forget(const QString& path)
{
    QStringList recent = recentDesigns();
    recent.removeAll(path);
    settings().setValue(QString::fromLatin1(RecentKey), recent);
    fillRecent();
}

// Reuses the fixed set of actions: those past the end of the list are hidden and keep their old
// text and data until they are needed again.
void DesignFiles::fillRecent()
{
    const QStringList recent = recentDesigns();
    for (int k = 0; k < RecentCount; ++k) {
        QAction* action = m_recentActions[k];
        const bool used = k < recent.size();
        action->setVisible(used);
        if (!used)
            continue;
        const QString path = recent[k];
        // The number goes in first and the file name last, so a "%1" within a file name is not
        // taken for a placeholder. The first entry reads "&1 field.quarnel", with 1 as its
        // mnemonic.
        action->setText(QStringLiteral("&%1 %2").arg(k + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        action->setData(path);
    }
    m_recentSeparator->setVisible(!recent.isEmpty());
}
