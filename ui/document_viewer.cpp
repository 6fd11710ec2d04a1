// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/document_viewer.h"

#include "ui/data_path.h"
#include "ui/document_pane.h"
#include "ui/document_set_bounds.h"
#include "ui/widgets.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

QString soilsRolePage()
{
    const QString configured = QString::fromUtf8(SoilsRolePageAddress);
    if (!configured.isEmpty())
        return configured;
    // The set installed with the program, not the build-time document root, which may name
    // a full document set elsewhere.
    const QString bundled = bundledDocumentsPath();
    return bundled.isEmpty() ? QString() : bundled + QStringLiteral("/soils.htm");
}

QString soilsRolePageRoot()
{
    const QString configured = QString::fromUtf8(SoilsRolePageAddress);
    return configured.isEmpty() ? bundledDocumentsPath() : documentFolderOf(configured);
}

// A tool window: on X11 Qt marks it a utility window, transient for the program's
// window group, which taskbars leave out; unlike a window owned by the main window it
// outlives the main window's closing, so it is one of the windows that keep the
// program running.
DocumentViewer::DocumentViewer() : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("frmBrowser"));
    // Closing the window unloads it; the next use builds it afresh at its designed place.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out of "the last window closed"; this one counts.
    setAttribute(Qt::WA_QuitOnClose);

    // The pane keeps its designed size whatever size the user gives the window.
    brwBrowser = new DocumentPane(QStringLiteral("brwBrowser"), this);
    brwBrowser->setGeometry(QRect(QPoint(0, 0), paneSize()));

    brwBrowser->setAccessibleName(tr("Help page"));
    closeOnEscape(this);

    setGeometry(designedGeometry());
}

QRect DocumentViewer::designedGeometry()
{
    QPoint origin;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    return {origin + QPoint(204, 223), QSize(678, 373)};
}
