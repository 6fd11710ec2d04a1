// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A document pane's view as the web engine's own class, for the tests that look into its
// page (they link the web engine themselves; the program loads it as a module).
#pragma once

#include "ui/document_pane.h"

#include <QWebEngineView>

inline QWebEngineView* webView(const DocumentPane& pane)
{
    return qobject_cast<QWebEngineView*>(pane.view());
}
