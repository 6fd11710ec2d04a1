#include "results/whole_file.h"

#include <QCoreApplication>
#include <QSaveFile>

bool saveWholeFile(const QString& path, const QByteArray& contents, QString* error)
{
    // Unbuffered: a buffered QSaveFile writes at commit and can rename a truncated file
    // into place when the disk fills, while an unbuffered write reports what went out.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        written = file.write(contents) == contents.size() && file.commit();
        if (!written)
            file.cancelWriting();
    }
    if (!written && error)
        *error = file.error() == QFileDevice::NoError
                     ? QCoreApplication::translate("saveWholeFile", "the disk is full or the file too large")
                     : file.errorString();
    return written;
}
