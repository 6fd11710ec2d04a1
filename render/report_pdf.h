// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A design report as a PDF document or printed pages: US Letter pages laid out from the
// report's content, the picture drawn by the same painting code as the water-table window.
#pragma once

#include "results/report_types.h"

#include <QPageLayout>
#include <QString>

#include <optional>
#include <string>

class QIODevice;
class QPagedPaintDevice;

// The pages of a report: US Letter, portrait, 0.75 in margins, laid out at 300 dots an inch
// (words wrap where their measures at that resolution put them, so a printer set to it gets
// the PDF's lines and pages); and the document's name.
inline constexpr int ReportResolution = 300;
QPageLayout reportPageLayout();
QString reportDocumentName(const quarnel::ReportContent& report);

// Lays the report out onto `device` (a PDF writer or a printer, its page layout already
// set), page after page. False when the device cannot be painted on.
bool paintReport(const quarnel::ReportContent& report, QPagedPaintDevice& device);

// Writes the document into `device`, which is open for writing. Needs a QGuiApplication.
// False when the device takes no document.
bool writeReportPdf(const quarnel::ReportContent& report, QIODevice& device);

// Writes `path` (the file name's bytes) with the one atomic save, so an existing file is
// replaced only by a whole new one. Returns the reason on failure, an empty text when written.
std::string saveReportPdf(const quarnel::ReportContent& report, const std::string& path);

// For a program without a Qt application (the command line): a QGuiApplication lives for
// the call, always on the offscreen platform whatever QT_QPA_PLATFORM says, since a document
// needs no display.
// The document's bytes, for a file that is written with others; none when it cannot be drawn.
std::optional<std::string> reportPdfWithoutApplication(const quarnel::ReportContent& report);
// Writes `path` as saveReportPdf does. Returns the message naming the file and the reason on
// failure, an empty text when written.
std::string saveReportPdfWithoutApplication(const quarnel::ReportContent& report, const std::string& path);
