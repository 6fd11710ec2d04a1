// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/about_box.h"

#include <QMessageBox>

// Builds the About text and shows it in a message box that stays open by itself: showAboutBox()
// returns at once instead of waiting for an answer. The version and the path go in through one
// arg() call, so a "%1" inside the path stays as it is.
QString aboutText(const QString& dataPath)
{
    return QStringLiteral("Quarnel %1\n"
                          "A design aid for subsurface (tile) drainage of farm fields.\n"
                          "\n"
                          "Copyright 2026 The Quarnel developers.\n"
                          "Quarnel is free software: you can redistribute it and/or modify it under "
                          "the terms of the GNU General Public License as published by the Free "
                          "Software Foundation, either version 3 of the License, or (at your option) "
                          "any later version (GPL-3.0-or-later).\n"
                          "This program comes with ABSOLUTELY NO WARRANTY.\n"
                          "\n"
                          "Document set in use: %2")
        .arg(QStringLiteral(QUARNEL_VERSION), dataPath);
}

QMessageBox* showAboutBox(QWidget* parent, const QString& dataPath)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Quarnel"), aboutText(dataPath),
                                QMessageBox::Close, parent);
    // The name by which findChild() can reach the box.
    box->setObjectName(QStringLiteral("frmAbout"));
    // A document root is the user's text: shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Closing deletes the box, so the returned pointer must not be used after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Set before show(), since a change of modality has no effect on a window already visible.
    box->setWindowModality(Qt::WindowModal);
    box->show();
    return box;
}
