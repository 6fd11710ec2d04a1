// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "About Quarnel": the program's version, its licence and the document set it is using.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The About box's text for the document root `dataPath`.
QString aboutText(const QString& dataPath);

// Opens the About box over `parent` (window-modal, deleted once closed) and returns it.
QMessageBox* showAboutBox(QWidget* parent, const QString& dataPath);
