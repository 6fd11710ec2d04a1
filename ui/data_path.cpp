// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/data_path.h"

#include "common/install_paths.h"

#include <QCoreApplication>
#include <QDir>

// Passes the executable's folder to the path rules of common/install_paths.h and converts their
// answers to QString; the application object must exist before any of these calls.
QString programFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString bundledDocumentsPath()
{
    return QString::fromStdString(quarnel::bundledDocumentsPath(programFolder().toStdString()));
}

QString defaultDataPath()
{
    return QString::fromStdString(quarnel::defaultDataPath(programFolder().toStdString()));
}
