// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser views of the document panes live in a module of the program's own
// (libquarnel-web.so), loaded once the first pane's window is on screen: a program linked
// with the web engine starts the engine's graphics before it can show any window.
#pragma once

class QString;
class QUrl;
class QWidget;

// What a view tells its pane, which the program gives the module when it makes a view.
struct QuarnelDocumentPaneHooks {
    // A request or a navigation of the page was refused: it leads out of the document set.
    void (*refused)(QWidget* pane, const QUrl& url);
    // The user followed a link out of the document set: for the user's browser.
    void (*openOutside)(QWidget* pane, const QUrl& url);
    // The user followed a link to another document of the set, which the view now loads.
    void (*followed)(QWidget* pane, const QUrl& url);
};

struct QuarnelDocumentViews {
    // A browser view, a child of `pane`, that runs no script, whose page finds the local
    // files it asks for (stylesheets, pictures, linked pages) ignoring case as the page
    // itself was found, and loads nothing outside its document set.
    QWidget* (*make)(QWidget* pane, QuarnelDocumentPaneHooks hooks);
    // Shows `url`, a document of the set whose root is `root` (see DocumentSetBounds).
    void (*load)(QWidget* view, const QUrl& url, const QString& root);
    // Shows a page the program made, which loads nothing but what is written in it.
    void (*setHtml)(QWidget* view, const QString& html);
};

// The module's one exported entry point, by this name.
using QuarnelDocumentViewsEntry = const QuarnelDocumentViews*();
inline constexpr const char* DocumentViewsSymbol = "quarnel_document_views_v3";
