// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document viewer: one shared window that shows a help page or the soils page in
// its browser pane, and where that page's address comes from.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class DocumentPane;
class QAction;
class QToolButton;

// The page about soils and their role in subsurface drainage, a full address set when
// the program is built; left empty, the program's own page "soils.htm" of the document set
// installed with it, whichever document root the user has chosen.
#ifdef QUARNEL_SOILS_ROLE_PAGE
inline constexpr char SoilsRolePageAddress[] = QUARNEL_SOILS_ROLE_PAGE;
#else
inline constexpr char SoilsRolePageAddress[] = "";
#endif

// The address the soils-page button opens; empty when it is the program's own page and the
// program's folder cannot be found.
QString soilsRolePage();
// The root of the document set that page belongs to: the set installed with the program,
// or the folder of a configured page.
QString soilsRolePageRoot();

class DocumentViewer : public QWidget {
    Q_OBJECT
  public:
    // A window of its own, owned by no other window (see the constructor).
    DocumentViewer();

    // Where the window's client area opens on the screen, and the pane's fixed size.
    static QRect designedGeometry();
    static QSize paneSize() { return {673, 368}; }

    // Captions the window and shows `address`, a document of the set whose root is `root`;
    // the pages shown before it are kept for Back, those after the one shown dropped.
    void showDocument(const QString& caption, const QString& address, const QString& root);
    // Back and Forward through the pages shown (those the program showed, and the links
    // followed in them); Close closes the window, as Escape does.
    void goBack();
    void goForward();
    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_history.size(); }

    DocumentPane* brwBrowser = nullptr;

  private:
    struct Page {
        QString caption;
        QString address;
        QString root;
    };
    void display(const Page& page);
    void followed(const QUrl& url);
    void updateControls();

    QList<Page> m_history;
    qsizetype m_current = -1;
    QAction* actBack = nullptr;
    QAction* actForward = nullptr;
    QAction* actClose = nullptr;
    QWidget* m_controls = nullptr;
};
