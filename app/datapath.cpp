/*
 * Picks the default document folder: the path fixed at compile time if there is one, else a folder
 * relative to the executable.
 */
#include "app/datapath.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder() { return QDir::cleanPath(QCoreApplication::applicationDirPath()); }

QString defaultDataPath()
{
    const QString configured = QStringLiteral(QUARNEL_DEFAULT_DATA_PATH);
    if (!configured.isEmpty())
        return configured;
    return QDir::cleanPath(programFolder() + QStringLiteral("/../share/quarnel/docs"));
}
