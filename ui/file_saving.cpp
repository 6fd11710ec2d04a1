/*
 * Asks for a report's file name and saves files, telling the user when a save fails. The two save
 * functions learn of failure differently, one from a FileError and the other from a returned error
 * text, but both end in showSaveFailure() and a false result. askReportFileName() only picks a
 * name and writes nothing.
 */
#include "ui/file_saving.h"

#include "common/atomic_file.h"
#include "render/report_pdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

std::string fileNameBytes(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

void showSaveFailure(QWidget* parent, const QString& name, const QString& reason)
{
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for the place
    // of the reason. The sentence supplies its own full stop.
    QMessageBox::warning(parent, QCoreApplication::translate("saving", "Cannot Save"),
                         QCoreApplication::translate("saving", "The file %1 cannot be saved: %2.")
                             .arg(QDir::toNativeSeparators(name), reason));
}

bool saveFileShowingFailure(QWidget* parent, const QString& name, const QByteArray& contents)
{
    try {
        // The view carries an explicit size, so zero bytes in the contents are written too. Only
        // FileError is handled here; other exceptions reach the caller.
        quarnel::writeFileAtomically(fileNameBytes(name),
                                     std::string_view(contents.constData(), std::size_t(contents.size())));
        return true;
    } catch (const quarnel::FileError& error) {
        showSaveFailure(parent, name, QString::fromStdString(error.reason()));
        return false;
    }
}

// Turns "description|patterns" pairs into Qt's filter form: "Images|*.png;*.jpg" becomes "Images
// (*.png *.jpg)", while "PDF Files (*.pdf)|*.pdf" keeps its description, which already ends with
// the patterns. A last part without a partner is dropped, so an empty filter gives an empty list.
QStringList nameFiltersFrom(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QStringLiteral("(") + patterns + QStringLiteral(")");
        filters << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
    }
    return filters;
}

// The caller keeps the dialog, and the mode and filters set here stay on it afterwards. Cancelling
// gives an empty string.
QString askReportFileName(QFileDialog& dialog, const QString& proposed)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFiltersFrom(QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*)|*"));
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // A name typed without a suffix becomes a .pdf; the dialog's other saves add none.
    const QString suffix = dialog.defaultSuffix();
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (!proposed.isEmpty()) {
        dialog.selectFile(proposed);
    } else {
        dialog.setDirectory(QDir::homePath());
        // This object name belongs to Qt's own widget dialog, hence the native one is turned off
        // above; if no such box is found, the step is skipped.
        if (auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameBox->clear();
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog.setDefaultSuffix(suffix);
    return accepted ? dialog.selectedFiles().value(0) : QString();
}

bool saveReportShowingFailure(QWidget* parent, const quarnel::ReportContent& report, const QString& name)
{
    const std::string error = saveReportPdf(report, fileNameBytes(name));
    if (error.empty())
        return true;
    showSaveFailure(parent, name, QString::fromStdString(error));
    return false;
}
