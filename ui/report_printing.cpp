#include "ui/report_printing.h"

#include "render/report_pdf.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

bool printReport(QWidget* parent, const quarnel::ReportContent& report)
{
    QPrinter printer(QPrinter::HighResolution);
    // US Letter with the PDF's margins unless the user picks other paper.
    printer.setPageLayout(reportPageLayout());
    printer.setDocName(reportDocumentName(report));
    printer.setCreator(QStringLiteral("Quarnel"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setWindowTitle(QCoreApplication::translate("printing", "Print Report"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (paintReport(report, printer))
        return true;
    QMessageBox::warning(
        parent, QCoreApplication::translate("printing", "Cannot Print"),
        QCoreApplication::translate("printing", "The report cannot be printed: the printer %1 "
                                                "takes no pages.")
            .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()));
    return false;
}
