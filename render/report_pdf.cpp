// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/report_pdf.h"

#include "common/atomic_file.h"
#include "render/report_layout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <cstdio>
#include <memory>

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.75, 0.75, 0.75, 0.75),
                       QPageLayout::Inch);
}

QString reportDocumentName(const quarnel::ReportContent& report)
{
    return reportlayout::qt(report.title + " — " + report.subtitle);
}

bool paintReport(const quarnel::ReportContent& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Measured once to count the pages, so that each footer says "page X of Y", then drawn.
    const int pages = reportlayout::Layout(device, nullptr, report, 0).run();
    reportlayout::Layout(device, &painter, report, pages).run();
    return painter.end();
}

bool writeReportPdf(const quarnel::ReportContent& report, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setResolution(ReportResolution);
    writer.setPageLayout(reportPageLayout());
    writer.setTitle(reportDocumentName(report));
    writer.setCreator(QStringLiteral("Quarnel"));
    return paintReport(report, writer);
}

namespace {

std::string pdfBytes(const quarnel::ReportContent& report, bool& drawn)
{
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    drawn = writeReportPdf(report, contents);
    return contents.data().toStdString();
}

// Runs `work` with a QGuiApplication, creating one for the call when the program has none.
template <typename Work> auto withApplication(Work work)
{
    // Qt's remarks on the desktop session (no XDG_RUNTIME_DIR, say) mean nothing for a file.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        // A document needs no display: the offscreen platform whatever the environment names
        // (xcb without an X server would end the program), and no desktop theme, which could
        // want a display of its own.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        static int argc = 1;
        static char name[] = "quarnel-cli";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    return work();
}

} // namespace

std::string saveReportPdf(const quarnel::ReportContent& report, const std::string& path)
{
    bool drawn = false;
    const std::string contents = pdfBytes(report, drawn);
    if (!drawn)
        return "the report could not be drawn";
    try {
        quarnel::writeFileAtomically(path, contents);
    } catch (const quarnel::FileError& error) {
        return error.reason();
    }
    return {};
}

std::optional<std::string> reportPdfWithoutApplication(const quarnel::ReportContent& report)
{
    return withApplication([&report]() -> std::optional<std::string> {
        bool drawn = false;
        std::string contents = pdfBytes(report, drawn);
        if (!drawn)
            return std::nullopt;
        return contents;
    });
}

std::string saveReportPdfWithoutApplication(const quarnel::ReportContent& report, const std::string& path)
{
    const std::string error = withApplication([&] { return saveReportPdf(report, path); });
    if (error.empty())
        return {};
    return "the report " + path + " cannot be written: " + error;
}
