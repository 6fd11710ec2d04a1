// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "About Quarnel": the program's icon and name as a heading, its version, its licence with a
// link to it, and the document set it is using.
#pragma once

#include <QString>

class QIcon;
class QMessageBox;
class QPixmap;
class QWidget;

// The About box's text for the document root `dataPath`.
QString aboutText(const QString& dataPath);

// The address of the licence's text, which the About box links to.
inline constexpr char LicenceAddress[] = "https://www.gnu.org/licenses/gpl-3.0.html";

// The program's icon (the one installed for the desktop), drawn at `size` logical pixels for a
// screen of `ratio` device pixels to one; and as the windows' icon.
QPixmap programIconPixmap(int size, double ratio = 1.0);
QIcon programIcon();

// Opens the About box over `parent` (window-modal, deleted once closed) and returns it.
QMessageBox* showAboutBox(QWidget* parent, const QString& dataPath);
