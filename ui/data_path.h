// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the documents come from at start-up, and the program's own folder.
#pragma once

#include <QString>

// The build-time document root, or else the document set installed with the program
// (share/quarnel/docs beside bin/, in the build tree and in an installed tree alike);
// empty when neither is known.
QString defaultDataPath();

// The folder that holds the program's executable, without a trailing separator; empty
// when it cannot be found.
QString programFolder();

// The document set installed with the program, whatever the build-time document root;
// empty when the program's folder cannot be found.
QString bundledDocumentsPath();
