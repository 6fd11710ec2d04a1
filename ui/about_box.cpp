// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/about_box.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

// Builds the About box and the program's icon. showAboutBox fills a message box with aboutText and
// the icon at the parent's pixel ratio, then finds the box's own labels by the names Qt gives
// them, to make the licence line a working link and to set a heading above the text; a label that
// is not found just leaves its step out. The box is shown without waiting for it to close and
// deletes itself then, so a caller must not keep the returned pointer beyond that.
QString aboutText(const QString& dataPath)
{
    // Both values go in with one call, so a "%1" inside the document path stays as it is.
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

QPixmap programIconPixmap(int size, double ratio)
{
    QSvgRenderer drawing(QStringLiteral(":/org.quarnel.quarnel.svg"));
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    // If the drawing cannot be loaded, the pixmap stays transparent but keeps its size.
    if (drawing.isValid()) {
        QPainter painter(&pixmap);
        drawing.render(&painter);
    }
    // Set only after painting, so that the drawing is rendered in device pixels: size 64 at ratio
    // 2 is painted 128 pixels wide and shown as 64.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64, 128})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}

QMessageBox* showAboutBox(QWidget* parent, const QString& dataPath)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Quarnel"), aboutText(dataPath),
                                QMessageBox::Close, parent);
    box->setObjectName(QStringLiteral("frmAbout"));
    // A document root is the user's text: shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setIconPixmap(programIconPixmap(64, parent ? parent->devicePixelRatioF() : 1.0));
    box->setInformativeText(QStringLiteral("<a href=\"%1\">The GNU General Public License, version 3</a>")
                                .arg(QLatin1String(LicenceAddress)));
    // Qt makes this label when the informative text is set, so the search has to come after that
    // call.
    if (auto* licence = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        licence->setObjectName(QStringLiteral("lblAboutLicence"));
        // Only this label is read as markup, for the link made above; the text with the document
        // path stays plain.
        licence->setTextFormat(Qt::RichText);
        licence->setOpenExternalLinks(true);
        licence->setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    // The name as the heading above the text: once the box has laid out its parts, the text's
    // place takes the heading and the text together.
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); text && box->layout()) {
        auto* heading = new QLabel(QStringLiteral("Quarnel"));
        heading->setObjectName(QStringLiteral("lblAboutHeading"));
        heading->setTextFormat(Qt::PlainText);
        heading->setAccessibleName(QStringLiteral("Quarnel"));
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.6);
        heading->setFont(font);
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("aboutText"));
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        // replaceWidget hands back the old layout item, which the caller owns. Deleting it leaves
        // the text label itself alive, to be added again below the heading.
        delete box->layout()->replaceWidget(text, column);
        columnLayout->addWidget(heading);
        columnLayout->addWidget(text);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks input to the parent window only, while show returns at once.
    box->setWindowModality(Qt::WindowModal);
    box->show();
    return box;
}
