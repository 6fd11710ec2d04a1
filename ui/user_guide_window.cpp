// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/user_guide_window.h"

#include "ui/widgets.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Shows a Markdown file in a text browser with a Close button, or a message naming the path when
// the file cannot be read. The file is looked at once, while the window is built, which settles
// which of the two is shown. Qt::Window makes it a window of its own even with a parent, and
// closing it by the button, Escape or its frame deletes it, so a plain pointer to it must not be
// used after that.
UserGuideWindow::UserGuideWindow(const QString& path, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUserGuide"));
    setWindowTitle(tr("Quarnel User's Guide"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("brwUserGuide"));
    m_browser->setAccessibleName(tr("The user's guide"));
    // Its links to the web open in the user's browser; the guide itself runs nothing.
    m_browser->setOpenExternalLinks(true);
    if (QFileInfo(path).isReadable())
        m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    else
        m_browser->setPlainText(tr("The user's guide is not where the program looks for it: %1").arg(path));
    auto* closeButton = new QPushButton(tr("Close"));
    closeButton->setObjectName(QStringLiteral("cmdCloseUserGuide"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    onEscape(this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    // About 100 average characters by 40 lines of the window's font, so the start size follows the
    // font.
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 40);
}
