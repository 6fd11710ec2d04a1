// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/data_path.h"

#include "common/install_paths.h"

QString programFolder()
{
    // The folder the program's parts are loaded from too: without it nothing is looked for
    // at all, where Qt would fall back on the command's name and the current folder.
    return QString::fromStdString(quarnel::runningProgramFolder());
}

QString bundledDocumentsPath()
{
    return QString::fromStdString(quarnel::bundledDocumentsPath(programFolder().toStdString()));
}

QString defaultDataPath()
{
    return QString::fromStdString(quarnel::defaultDataPath(programFolder().toStdString()));
}
