// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a document pane may show and load: the documents of one document set, whose pages
// come from any folder the user names and so are not to be trusted with anything else.
// QtCore only: the panes and their web part (which refuses the requests) share it.
#pragma once

#include <QString>
#include <QUrl>

#include <string>

class DocumentSetBounds {
  public:
    // Holds nothing: the bounds of a page the program made itself.
    DocumentSetBounds() = default;
    // The set whose root is `root` (a DataPath: backslashes read as slashes): an absolute
    // folder, found ignoring the case of its names as a document is and resolved through
    // its links, or a web address (http, https) whose documents are the addresses below it.
    // A relative folder, or one that does not exist, holds nothing.
    explicit DocumentSetBounds(const QString& root);

    bool isLocal() const { return !m_folder.empty(); }
    bool isWeb() const { return m_web.isValid(); }

    // Whether `url` is a document of the set: a local file that lies within the set's folder
    // once the case of its names, its "." and ".." and every link on its way are resolved
    // (as the system will open it), or, for a set on the web, an address below the set's.
    bool holds(const QUrl& url) const;

    // Whether a page of the set may load `url`: what the set holds, and the data: and about:
    // addresses of pages and pictures written out whole; a set on the web may load any
    // web address, as a web page does. Never another local file, and nothing from the web
    // for a local set or a page of the program's own.
    bool admits(const QUrl& url) const;

    // Whether a link to `url` that leaves the set is one for the user's browser: a web
    // address. Any other (a local file, another scheme) is refused.
    static bool opensOutside(const QUrl& url);

  private:
    std::string m_folder; // the resolved folder of a local set, else empty
    QUrl m_web;           // the address of a set on the web, its path ending in "/"
};

// The root of the set that the single document at `address` belongs to: its folder on the
// web or on disk (a Windows-style address read as DocumentPane reads it).
QString documentFolderOf(const QString& address);
