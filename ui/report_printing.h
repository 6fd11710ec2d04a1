// Printing a design report: the printer the user picks in the print dialog gets the pages
// of the PDF report, laid out by the same code.
#pragma once

namespace quarnel {
struct ReportContent;
}
class QWidget;

// Asks for a printer and prints; false when the dialog is cancelled or the printer takes no
// pages (a message box on `parent` then says so).
bool printReport(QWidget* parent, const quarnel::ReportContent& report);
