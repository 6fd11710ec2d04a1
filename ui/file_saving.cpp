#include "ui/file_saving.h"

#include "common/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

std::string fileNameBytes(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

void showSaveFailure(QWidget* parent, const QString& name, const QString& reason)
{
    QMessageBox::warning(parent, QCoreApplication::translate("saving", "Cannot Save"),
                         QCoreApplication::translate("saving", "The file %1 cannot be saved: %2.")
                             .arg(QDir::toNativeSeparators(name), reason));
}

bool saveFileShowingFailure(QWidget* parent, const QString& name, const QByteArray& contents)
{
    try {
        quarnel::writeFileAtomically(fileNameBytes(name),
                                     std::string_view(contents.constData(), std::size_t(contents.size())));
        return true;
    } catch (const quarnel::FileError& error) {
        showSaveFailure(parent, name, QString::fromStdString(error.reason()));
        return false;
    }
}
