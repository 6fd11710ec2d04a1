// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/document_viewer.h"

#include "ui/data_path.h"
#include "ui/document_pane.h"
#include "ui/document_set_bounds.h"
#include "ui/widgets.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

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
    connect(brwBrowser, &DocumentPane::linkFollowed, this, &DocumentViewer::followed);

    // Back, Forward and Close over the page's top right corner, so that the pane keeps its
    // designed place and size; their keys as browsers have them.
    const auto makeAction = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                                   QKeySequence::StandardKey key) {
        auto* action = new QAction(style()->standardIcon(icon), caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(caption, action->shortcut().toString(QKeySequence::NativeText)));
        addAction(action);
        return action;
    };
    actBack = makeAction("actBack", tr("Back"), QStyle::SP_ArrowBack, QKeySequence::Back);
    actForward = makeAction("actForward", tr("Forward"), QStyle::SP_ArrowForward, QKeySequence::Forward);
    actClose = makeAction("actClose", tr("Close"), QStyle::SP_TitleBarCloseButton, QKeySequence::Close);
    connect(actBack, &QAction::triggered, this, &DocumentViewer::goBack);
    connect(actForward, &QAction::triggered, this, &DocumentViewer::goForward);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    auto* controls = new QFrame(this);
    controls->setObjectName(QStringLiteral("fraViewerControls"));
    controls->setFrameShape(QFrame::StyledPanel);
    controls->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (auto [name, action] : {std::pair{"cmdViewerBack", actBack},
                                {"cmdViewerForward", actForward},
                                {"cmdViewerClose", actClose}}) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setAccessibleName(action->text());
        button->setFocusPolicy(Qt::TabFocus);
        row->addWidget(button);
    }
    controls->adjustSize();
    controls->move(paneSize().width() - controls->width() - 6, 6);
    controls->raise();
    m_controls = controls;
    updateControls();

    setGeometry(designedGeometry());
}

void DocumentViewer::showDocument(const QString& caption, const QString& address, const QString& root)
{
    m_history.resize(m_current + 1);
    m_history.append({caption, address, root});
    m_current = m_history.size() - 1;
    display(m_history[m_current]);
}

void DocumentViewer::goBack()
{
    if (!canGoBack())
        return;
    display(m_history[--m_current]);
}

void DocumentViewer::goForward()
{
    if (!canGoForward())
        return;
    display(m_history[++m_current]);
}

void DocumentViewer::display(const Page& page)
{
    setWindowTitle(page.caption);
    brwBrowser->setDocumentRoot(page.root);
    brwBrowser->Navigate(page.address);
    updateControls();
}

void DocumentViewer::followed(const QUrl& url)
{
    // The pane shows it already; it is remembered as a page of the same set and caption.
    const Page& from = m_history.value(m_current);
    m_history.resize(m_current + 1);
    m_history.append({from.caption, url.isLocalFile() ? url.toLocalFile() : url.toString(), from.root});
    m_current = m_history.size() - 1;
    updateControls();
}

void DocumentViewer::updateControls()
{
    actBack->setEnabled(canGoBack());
    actForward->setEnabled(canGoForward());
}

QRect DocumentViewer::designedGeometry()
{
    QPoint origin;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    return {origin + QPoint(204, 223), QSize(678, 373)};
}
