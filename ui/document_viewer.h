// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document viewer: one shared window that shows a help page or the soils page in
// its browser pane, and where that page's address comes from.
#pragma once

#include <QString>
#include <QWidget>

class DocumentPane;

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

    DocumentPane* brwBrowser = nullptr;
};
