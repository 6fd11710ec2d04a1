// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's guide (docs/user-guide.md, installed with the bundled documents) in a window of
// its own, from Help › User's Guide.
#pragma once

#include <QWidget>

class QTextBrowser;

class UserGuideWindow : public QWidget {
    Q_OBJECT
  public:
    // The guide at `path`; a window that says so when the file cannot be read.
    explicit UserGuideWindow(const QString& path, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

  private:
    QTextBrowser* m_browser = nullptr;
};
