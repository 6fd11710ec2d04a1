// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the report's pages break: a section's heading never stays alone at the foot of a page,
// wherever the section before it ends; page 1 holds the summary and the picture on US Letter
// and on A4; every footer says "page X of Y"; a sweep's matrices, split into groups of
// columns where the page is too narrow; the appendix after the references; the sweep chart's
// legend at 8 pt at least.
#include "render/report_pdf.h"
#include "results/pipe_report.h"
#include "results/report_content.h"
#include "results/report_types.h"
#include "results/sweep_result.h"
#include "soils/catalogue.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace quarnel;

namespace {

const ReportStamp stamp{"May 4, 2025", "9.8.7"};

ReportSoil noSoil()
{
    static const SoilCatalogue catalogue = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return reportSoil(catalogue, 0, std::string(NoSoilTitle));
}

ReportContent steady(SteadyMode mode, const SteadyBoxes& boxes)
{
    SteadyDesign design{boxes, mode, {}};
    design.result = steadyCalculate(mode, boxes);
    return steadyReport(noSoil(), design, stamp);
}

ReportContent transient(TransientMode mode, WaterTableShape shape, const TransientBoxes& boxes)
{
    TransientDesign design{boxes, mode, shape, {}};
    design.result = transientCalculate(mode, shape, boxes);
    return transientReport(noSoil(), design, stamp);
}

ReportContent steadySweepOf(const SteadyRangeBoxes& boxes)
{
    SweepDesign design;
    design.steadyBoxes = boxes;
    return sweepReport(noSoil(), design, steadySweep(boxes), stamp);
}

ReportContent transientSweepOf(const TransientRangeBoxes& boxes)
{
    SweepDesign design;
    design.kind = SweepKind::Transient;
    design.transientBoxes = boxes;
    return sweepReport(noSoil(), design, transientSweep(WaterTableShape::Elliptic, boxes), stamp);
}

const SteadyBoxes steadyStart{"4", "6", "1", "3", "0.375", "80"};
const TransientBoxes transientStart{"4", "6", "1", "2", "3", "0.03", "1", "80"};
const SteadyRangeBoxes steadyRange{"6", "1", "3", "0.25", "0.75", "0.125"};

// The fullest page 1 a design gives: a long note in the header, the two warnings of narrow
// and shallow drains, two layers (the longest caption), a radius given, the pipe and its
// cost in the summary.
ReportContent crowded()
{
    SteadyBoxes boxes{"2.25", "6", "0.5", "3", "0.375", "15"};
    boxes.twoLayers = true;
    boxes.hydConBelow = "0.5";
    boxes.radius = {RadiusChoice::Typed, "0.25"};
    ReportContent report = steady(SteadyMode::DrainageCoefficient, boxes);
    report.notes = {"North 40, the low corner by the east ditch", "A. Designer",
                    "Second try after the wet spring: the outlet was re-surveyed and lies 0.4 ft lower than "
                    "the first survey gave, so the main can run on a steeper grade."};
    PipeBoxes pipe;
    pipe.dCoeff = "0.375";
    pipe.area = "20";
    pipe.grade = "0.2";
    CostBoxes cost;
    cost.spacing = "15";
    cost.area = "20";
    cost.lateralCost = "0.90";
    addPipeCost(report, PipeDesign{readPipeBoxes(pipe), sizePipe(pipe)},
                CostDesign{readCostBoxes(cost), drainageCost(cost)});
    return report;
}

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.75, 0.75, 0.75, 0.75),
                       QPageLayout::Inch);
}

// The report drawn on pages of `layout`, as the PDF writer and the printer draw it.
QByteArray pdfOf(const ReportContent& report, const QPageLayout& layout = reportPageLayout())
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        qFatal("cannot open a buffer");
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportResolution);
    writer.setPageLayout(layout);
    if (!paintReport(report, writer))
        qFatal("the report was not drawn");
    return buffer.data();
}

// What pdftotext gives of `pdf` with `options`.
QString pdfTool(const QByteArray& pdf, const QStringList& options)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        qFatal("cannot write %s", qPrintable(file));
    out.close();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), options + QStringList{file, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qFatal("pdftotext failed");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Each page's texts in reading order.
QStringList rawPages(const QByteArray& pdf)
{
    QStringList pages = pdfTool(pdf, {QStringLiteral("-raw")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The words of pdftotext's boxes, in the order drawn, with their places in points.
struct Word {
    QString text;
    double left, top, right, bottom;
};

QList<Word> wordsOf(const QString& boxes)
{
    const QRegularExpression box(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = box.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        words.append({found.captured(5), found.captured(1).toDouble(), found.captured(2).toDouble(),
                      found.captured(3).toDouble(), found.captured(4).toDouble()});
    }
    return words;
}

// The height of the first word `word` in pdftotext's boxes, in points; 0 when absent.
double wordHeight(const QString& boxes, const QString& word)
{
    const QRegularExpression box(QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                                                "yMax=\"([\\d.]+)\">") +
                                 QRegularExpression::escape(word) + QStringLiteral("</word>"));
    const QRegularExpressionMatch found = box.match(boxes);
    return found.hasMatch() ? found.captured(2).toDouble() - found.captured(1).toDouble() : 0;
}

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

Q_DECLARE_METATYPE(quarnel::ReportContent)

class TestReportPages : public QObject {
    Q_OBJECT

  private slots:
    // Page 1 carries the summary with the result and the design's picture with its
    // caption, shrunk within its bounds rather than sent to page 2, on either paper.
    void pageOneHoldsTheSummaryAndThePicture_data()
    {
        QTest::addColumn<ReportContent>("report");
        QTest::addColumn<QStringList>("found");
        const QStringList profile{"Water table between two drains", "Ground surface", "Spacing L = ",
                                  "Height of the water table above the drains across one spacing"};
        const QStringList drawdown{"Falling water table midway between the drains", "Time (days)",
                                   "Height of the mid-drain water table above the drains"};
        const QStringList chart{"Spacing against drain depth", "Depth (ft)", "One curve per"};
        const struct {
            const char* name;
            ReportContent report;
            QStringList found;
        } reports[] = {
            {"steady spacing", steady(SteadyMode::Spacing, steadyStart),
             QStringList{"Summary\nRequired spacing\n87 ft\n"} + profile},
            {"steady coefficient", steady(SteadyMode::DrainageCoefficient, steadyStart),
             QStringList{"Summary\nDrainage coefficient\n0.439 in/day\n"} + profile},
            {"transient spacing",
             transient(TransientMode::Spacing, WaterTableShape::Elliptic, transientStart),
             QStringList{"Summary\nRequired spacing\n86 ft\n"} + drawdown},
            {"transient time, parabolic",
             transient(TransientMode::Time, WaterTableShape::Parabolic, transientStart),
             QStringList{"Summary\nTime\n2.027 days\n"} + drawdown},
            {"steady sweep", steadySweepOf(steadyRange),
             QStringList{"Summary\nSpacings\n", "Drainage coefficient (in/day):"} + chart},
            {"transient sweep", transientSweepOf({"6", "1", "2", "3", "0.03", "1", "2", "0.25"}),
             QStringList{"Summary\nSpacings\n", "Drawdown time (days):"} + chart},
            {"notes, warnings, two layers, pipe and cost", crowded(),
             QStringList{"Summary\nDrainage coefficient\n", "Pipe size ", "Cost $", "Warnings",
                         "Kb = 0.5 ft/day"} +
                 profile},
        };
        for (const auto& [name, report, found] : reports) {
            QTest::newRow(qPrintable(QStringLiteral("%1, US Letter").arg(name))) << report << found;
            QTest::newRow(qPrintable(QStringLiteral("%1, A4").arg(name))) << report << found;
        }
    }
    void pageOneHoldsTheSummaryAndThePicture()
    {
        QFETCH(ReportContent, report);
        QFETCH(QStringList, found);
        const bool onA4 = QString(QTest::currentDataTag()).endsWith("A4");
        const QStringList pages = rawPages(pdfOf(report, onA4 ? a4() : reportPageLayout()));
        QVERIFY(pages.size() >= 2);
        for (const QString& part : found)
            QVERIFY2(pages.front().contains(part), qPrintable(part + "\n---\n" + pages.front()));
        // The sections come after it: the soil is not squeezed onto page 1 before the picture.
        QVERIFY(pages.front().indexOf("Summary") < pages.front().indexOf(found.last()));
    }

    // Every page's footer counts the pages: "page 1 of 4" to "page 4 of 4", on either paper.
    void everyFooterSaysPageXOfY_data()
    {
        QTest::addColumn<ReportContent>("report");
        QTest::addColumn<bool>("onA4");
        QTest::newRow("a sweep, US Letter") << steadySweepOf(steadyRange) << false;
        QTest::newRow("a sweep, A4") << steadySweepOf(steadyRange) << true;
        QTest::newRow("the fullest design") << crowded() << false;
        QTest::newRow("one page") << ReportContent{} << false;
    }
    void everyFooterSaysPageXOfY()
    {
        QFETCH(ReportContent, report);
        QFETCH(bool, onA4);
        const QStringList pages = rawPages(pdfOf(report, onA4 ? a4() : reportPageLayout()));
        const int count = int(pages.size());
        QVERIFY(count >= 1);
        if (!report.sections.empty())
            QVERIFY2(count >= 3, qPrintable(QString::number(count)));
        for (int page = 0; page < count; ++page) {
            const QRegularExpression footer(QStringLiteral("\\bpage (\\d+) of (\\d+)\\b"));
            const QRegularExpressionMatch match = footer.match(pages[page]);
            QVERIFY2(match.hasMatch(), qPrintable(pages[page]));
            QCOMPARE(match.captured(1).toInt(), page + 1);
            QCOMPARE(match.captured(2).toInt(), count);
        }
    }

    // The sweep's designs by drain depth and coefficient: the worked example's 87 ft at
    // 4 ft and 0.375 in/day, and its 43,560 / 87 = 500.7 ft per acre, right-aligned under
    // their columns; a point left out is a dash.
    void theSweepTableHasADepthPerRow()
    {
        const QString text = pdfTool(pdfOf(steadySweepOf(steadyRange)), {QStringLiteral("-layout")});
        const qsizetype spacings = text.indexOf("Spacings by drain depth");
        const qsizetype tiles = text.indexOf("Tile length by drain depth");
        QVERIFY(spacings > 0 && tiles > spacings);
        const QString head = QStringLiteral("Drain depth (ft)");
        QCOMPARE(text.mid(spacings, tiles - spacings).count(head), 1);
        const QStringList lines = text.split('\n');
        qsizetype headLine = -1;
        for (qsizetype i = 0; i < lines.size() && headLine < 0; ++i)
            if (lines[i].startsWith(head) && lines[i].contains("0.375"))
                headLine = i;
        QVERIFY(headLine >= 0);
        QCOMPARE(lines[headLine].simplified(), QString("Drain depth (ft) 0.25 0.375 0.5 0.625 0.75"));
        qsizetype worked = -1;
        for (qsizetype i = headLine; i < lines.size() && worked < 0; ++i)
            if (lines[i].simplified().startsWith("4.00 "))
                worked = i;
        QVERIFY(worked > headLine);
        const QStringList cells = lines[worked].simplified().split(' ');
        QCOMPARE(cells.size(), qsizetype(6));
        QCOMPARE(cells[2], QString("87"));
        // Right-aligned: in the drawn boxes, every spacing of the 0.375 column, 87 among them,
        // ends where its heading does. The table stands whole on one page.
        QList<Word> words;
        for (const QString& page : pdfTool(pdfOf(steadySweepOf(steadyRange)), {QStringLiteral("-bbox")})
                                       .split(QStringLiteral("</page>")))
            if (page.contains(">Spacings</word>"))
                words = wordsOf(page);
        const auto find = [&](const QString& wanted, double below) {
            for (const Word& word : words)
                if (word.text == wanted && word.top > below)
                    return word;
            return Word{};
        };
        const Word title = find("Spacings", 0);
        const Word heading = find("0.375", title.top);
        const Word next = find("Tile", title.top);
        QVERIFY(!heading.text.isEmpty() && next.top > heading.top);
        int aligned = 0;
        bool sawWorked = false;
        for (const Word& depth : words) {
            if (depth.top <= heading.top || depth.top >= next.top ||
                !QRegularExpression("^\\d\\.\\d\\d$").match(depth.text).hasMatch())
                continue;
            QList<Word> row;
            for (const Word& word : words)
                if (std::fabs(word.top - depth.top) < 0.5 && word.left > depth.right)
                    row.append(word);
            std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
            QCOMPARE(row.size(), qsizetype(5));
            QVERIFY2(std::fabs(row[1].right - heading.right) < 0.5,
                     qPrintable(depth.text + ": " + row[1].text));
            sawWorked = sawWorked || (depth.text == "4.00" && row[1].text == "87");
            ++aligned;
        }
        QVERIFY(sawWorked);
        QCOMPARE(aligned, 19);

        // The points left out at 0.75 ft, 0.375 and 0.5 in/day, are dashes in both tables.
        const QString gaps =
            pdfTool(pdfOf(steadySweepOf({"5.577428", "0.5", "0.02952756", "-0.125", "0.5", "0.125"})),
                    {QStringLiteral("-layout")});
        const QRegularExpression shallow(QStringLiteral("\n +0\\.75 +[\\d,.]+ +[\\d,.]+ +– +–\n"));
        int rows = 0;
        for (auto match = shallow.globalMatch(gaps); match.hasNext(); match.next())
            ++rows;
        QVERIFY2(rows == 2, qPrintable(gaps));
        QVERIFY(gaps.contains("– marks a point the sweep left out."));
    }

    // Twenty coefficients do not fit across the page: the table comes in groups of columns,
    // each with the depths again, together holding every column once in order and every
    // depth's twenty spacings.
    void aWideTableSplitsIntoGroupsOfColumns()
    {
        const QString text =
            pdfTool(pdfOf(steadySweepOf({"6", "1", "3", "0.1", "2", "0.1"})), {QStringLiteral("-layout")});
        const qsizetype tiles = text.indexOf("Tile length by drain depth");
        const QStringList lines = text.left(tiles).mid(text.indexOf("Spacings by drain depth")).split('\n');
        QStringList columns;
        QMap<QString, int> cells;
        int groups = 0;
        for (const QString& line : lines) {
            const QStringList words = line.simplified().split(' ');
            if (line.startsWith("Drain depth (ft)")) {
                ++groups;
                columns += words.mid(3);
            } else if (QRegularExpression("^\\d\\.\\d\\d$").match(words.front()).hasMatch()) {
                cells[words.front()] += int(words.size()) - 1;
            }
        }
        QVERIFY2(groups >= 2, qPrintable(text.left(tiles)));
        QStringList expected;
        for (int k = 1; k <= 20; ++k)
            expected << QString::number(k / 10.0, 'g', 3);
        QCOMPARE(columns, expected);
        QCOMPARE(cells.size(), qsizetype(19));
        for (auto [depth, count] : cells.asKeyValueRange())
            QVERIFY2(count == 20, qPrintable(depth + ": " + QString::number(count)));
    }

    // "Iteration steps" only in the appendix, after the references; the disclaimer last.
    void theAppendixFollowsTheReferences()
    {
        const QString text =
            pdfTool(pdfOf(steady(SteadyMode::Spacing, steadyStart)), {QStringLiteral("-raw")});
        // A heading follows a line's end or, at the top of a page, the page break.
        const auto headingAt = [&text](const QString& heading) {
            return text.indexOf(
                QRegularExpression(QStringLiteral("[\n\f]") + heading + QStringLiteral("\n")));
        };
        const qsizetype references = headingAt(QStringLiteral("References"));
        const qsizetype appendix = headingAt(QStringLiteral("Appendix: the calculation"));
        const qsizetype steps = text.indexOf("Iteration steps 2");
        QVERIFY2(references > 0 && appendix > references && steps > appendix, qPrintable(text));
        QCOMPARE(text.count("Iteration steps"), qsizetype(1));
        QVERIFY(text.indexOf("qualified engineer") > steps);
        QVERIFY(!text.contains("Weight of the"));
        QVERIFY(headingAt(QStringLiteral("How much the conductivity matters")) > 0);
    }

    // The chart's legend is at least 8 pt however small the chart: its words stand as tall
    // as the 8 pt footer's, in the same font.
    void theLegendIsAtLeastEightPoints()
    {
        const QString boxes = pdfTool(pdfOf(steadySweepOf(steadyRange)),
                                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                       QStringLiteral("-l"), QStringLiteral("1")});
        const double legend = wordHeight(boxes, QStringLiteral("(in/day):"));
        const double footer = wordHeight(boxes, QStringLiteral("page"));
        QVERIFY2(legend > 0 && footer > 0, qPrintable(boxes.left(2000)));
        QVERIFY2(legend >= footer * 0.99,
                 qPrintable(QStringLiteral("%1 against %2").arg(legend).arg(footer)));
    }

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

    // As above, with a short table after the growing section: wherever the foot of the page
    // falls, its heading and all its rows share one page. A long table still starts at the
    // foot of a page and goes on over the next.
    void aShortTableStaysWholeALongOneSplits_data()
    {
        QTest::addColumn<int>("tableRows");
        QTest::addColumn<bool>("whole");
        QTest::newRow("four rows, as the soil's") << 4 << true;
        QTest::newRow("fifty rows") << 50 << false;
    }

    void aShortTableStaysWholeALongOneSplits()
    {
        QFETCH(int, tableRows);
        QFETCH(bool, whole);
        int split = 0;
        for (int rows = 20; rows <= 60; ++rows) {
            quarnel::ReportContent report;
            report.title = "Steady-state drain spacing";
            quarnel::ReportSection inputs;
            inputs.heading = "Inputs";
            for (int r = 0; r < rows; ++r)
                inputs.rows.push_back({"Row " + std::to_string(r), "1.00 ft", "a note"});
            quarnel::ReportSection table;
            table.heading = "Zebra table";
            for (int r = 0; r < tableRows; ++r)
                table.rows.push_back({"Zebra row " + std::to_string(r), "2.00 ft", ""});
            report.sections = {inputs, table};
            report.pictureAfter = report.sections.size();

            QBuffer buffer;
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(writeReportPdf(report, buffer));
            const QStringList pages = pageTexts(buffer.data());
            for (const QString& page : pages) {
                if (!page.contains(QStringLiteral("Zebra table")))
                    continue;
                QVERIFY2(page.contains(QStringLiteral("Zebra row 0")),
                         qPrintable(QStringLiteral("%1 rows: the heading ends its page alone").arg(rows)));
                if (!page.contains(QStringLiteral("Zebra row %1").arg(tableRows - 1)))
                    ++split;
            }
        }
        if (whole)
            QCOMPARE(split, 0);
        else
            QVERIFY(split > 0);
    }
};

QTEST_MAIN(TestReportPages)
#include "test_report_pages.moc"
