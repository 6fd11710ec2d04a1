// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the report's pages break: a section's heading never stays alone at the foot of a page,
// wherever the section before it ends.
#include "render/report_pdf.h"
#include "results/report_types.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text of every page, as pdftotext lays it out.
QStringList pageTexts(const QByteArray& pdf)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(file));
    out.close();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qFatal("pdftotext failed");
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT

  private slots:
    // The section before grows row by row, so that the heading after it falls at every place
    // of a page's foot in turn; the heading must always share its page with its first
    // paragraph.
    void aHeadingKeepsItsFirstParagraph()
    {
        const QString firstWords = QStringLiteral("Zebra paragraph opens the pipes");
        int headingsAtAFoot = 0;
        for (int rows = 20; rows <= 60; ++rows) {
            quarnel::ReportContent report;
            report.title = "Steady-state drain spacing";
            quarnel::ReportSection inputs;
            inputs.heading = "Inputs";
            for (int r = 0; r < rows; ++r)
                inputs.rows.push_back({"Row " + std::to_string(r), "1.00 ft", "a note"});
            quarnel::ReportSection pipes;
            pipes.heading = "Drain pipes and cost";
            // Long enough to need several lines, as the pipe section's method does.
            std::string paragraph = firstWords.toStdString();
            for (int w = 0; w < 60; ++w)
                paragraph += " and the flow it carries";
            pipes.paragraphs = {paragraph + "."};
            report.sections = {inputs, pipes};
            report.pictureAfter = report.sections.size();

            QBuffer buffer;
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(writeReportPdf(report, buffer));
            const QStringList pages = pageTexts(buffer.data());
            bool found = false;
            for (const QString& page : pages) {
                if (!page.contains(QStringLiteral("Drain pipes and cost")))
                    continue;
                found = true;
                QVERIFY2(page.contains(firstWords),
                         qPrintable(QStringLiteral("%1 rows: the heading ends its page alone").arg(rows)));
                if (page.indexOf(QStringLiteral("Drain pipes and cost")) < page.size() / 10)
                    ++headingsAtAFoot; // moved to the top of the next page
            }
            QVERIFY(found);
        }
        // Some of the cases did push the heading over: the test reached the page's foot.
        QVERIFY(headingsAtAFoot > 0);
    }
};

QTEST_MAIN(TestReportPages)
#include "test_report_pages.moc"
