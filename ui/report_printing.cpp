/*
 * Prints a report through the system print dialog. The printer is set up before the dialog opens,
 * so the user starts from the report's own resolution and page layout, and painting starts only
 * once the dialog is accepted.
 */
#include "ui/report_printing.h"

#include "render/report_pdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

bool printReport(QWidget* parent, const quarnel::ReportContent& report)
{
    QPrinter printer;
    // The PDF's resolution, so that its lines and pages are printed; US Letter with its
    // margins unless the user picks other paper.
    printer.setResolution(ReportResolution);
    printer.setPageLayout(reportPageLayout());
    printer.setDocName(reportDocumentName(report));
    printer.setCreator(QStringLiteral("Quarnel"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(QCoreApplication::translate("printing", "Print Report"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    // Cancelling returns false without a message, since the user already knows.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (paintReport(report, printer))
        return true;
    // An output file name is set only when printing to a file, so it decides whether the warning
    // names the file or the printer.
    const QString where =
        printer.outputFileName().isEmpty()
            ? QCoreApplication::translate("printing", "on the printer %1").arg(printer.printerName())
            : QCoreApplication::translate("printing", "into the file %1")
                  .arg(QDir::toNativeSeparators(printer.outputFileName()));
    QMessageBox::warning(
        parent, QCoreApplication::translate("printing", "Cannot Print"),
        QCoreApplication::translate("printing", "The report cannot be printed %1.").arg(where));
    return false;
}
