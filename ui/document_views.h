// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser views of the document panes live in a module of the program's own
// (libquarnel-web.so), loaded once the first pane's window is on screen: a program linked
// with the web engine starts the engine's graphics before it can show any window.
#pragma once

class QString;
class QUrl;
class QWidget;

struct QuarnelDocumentViews {
    // A browser view, a child of `parent`, whose page finds the local files it asks for
    // (stylesheets, pictures, linked pages) ignoring case as the page itself was found.
    QWidget* (*make)(QWidget* parent);
    void (*load)(QWidget* view, const QUrl& url);
    void (*setHtml)(QWidget* view, const QString& html);
};

// The module's one exported entry point, by this name.
using QuarnelDocumentViewsEntry = const QuarnelDocumentViews*();
inline constexpr const char* DocumentViewsSymbol = "quarnel_document_views_v1";
