// Saving a file so that it is either replaced whole or left as it was: the contents are
// made in memory first, then written to a temporary file and renamed over the old one.
#pragma once

#include <QByteArray>
#include <QString>

// False when the file cannot be written (the old file is then intact); `error` says why.
bool saveWholeFile(const QString& path, const QByteArray& contents, QString* error);
