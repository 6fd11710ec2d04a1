// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/report_pdf.h"

#include "common/atomic_file.h"
#include "render/capacity_chart.h"
#include "render/field_plan.h"
#include "render/sweep_chart.h"
#include "render/water_table_pictures.h"
#include "results/report_notes.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Turns a report content into a paginated PDF, or paints it on another paged device. The public
// functions form layers: the two for programs without a Qt application wrap the drawing in a
// temporary one, the bytes are collected in memory, a PDF writer is set up, and a painter is
// handed to the layout class. That class walks the content once in a fixed order, and its methods
// share a vertical position and a page number. A piece is measured first, then room is made for
// it, then it is drawn and the position moves down, so a change must keep that order.
QString qt(const std::string& text)
{
    // fromStdString reads the bytes as UTF-8, so the dash in the document name and accented text
    // in a report come through whole.
    return QString::fromStdString(text);
}

// Text is measured and painted with fonts made here. The size is in points, so it becomes dots
// only through the device that the metrics or the painter belong to.
QFont documentFont(double pointSize, bool bold = false, bool italic = false)
{
    QFont font;
    // The families are tried in this order; the style hint below steers Qt to another sans serif
    // where none of them is installed. Line breaks depend on which font is found, as wrapping uses
    // its widths.
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Lays the content out from the top of the first page down, starting a new page where
// the next piece does not fit; every page gets the footer. Sizes are in points of the
// device's resolution, so a printer gets the pages of the PDF.
class Layout {
  public:
    // Reads the device's size and resolution once, so both must be set before the layout is made.
    // At 300 dots an inch a point is 300 / 72 = 4.17 dots, and a Letter page with 0.75 inch
    // margins is 2100 by 2850 dots. The report is held by reference and must outlive the layout.
    Layout(QPagedPaintDevice& device, QPainter& painter, const quarnel::ReportContent& report)
        : m_writer(device), m_painter(painter), m_report(report), m_width(device.width()),
          m_height(device.height()), m_dotsPerPoint(device.logicalDpiY() / 72.0)
    {
    }

    void run()
    {
        text(qt(m_report.title), documentFont(18, true), points(4));
        text(qt(m_report.subtitle), documentFont(11, false, true), points(10));
        header();
        list(QStringLiteral("Warnings"), m_report.warnings, QColor(150, 30, 20));
        // The limit keeps both loops inside the list. With four sections and pictureAfter 2,
        // sections 0 and 1 come before the picture and 2 and 3 after it; with pictureAfter 9 all
        // four come before it and the second loop does nothing.
        const std::size_t before = std::min(m_report.pictureAfter, m_report.sections.size());
        for (std::size_t i = 0; i < before; ++i)
            sectionBlock(m_report.sections[i]);
        picture();
        for (std::size_t i = before; i < m_report.sections.size(); ++i)
            sectionBlock(m_report.sections[i]);
        capacityPicture();
        drainageSystem();
        table();
        list(QStringLiteral("Assumptions"), m_report.assumptions);
        list(QStringLiteral("References"), m_report.references);
        text(qt(m_report.disclaimer), documentFont(9, false, true), points(4));
        // newPage() draws the footer of the page it leaves, so the last page, which nothing
        // leaves, gets its footer here.
        footer();
    }

  private:
    double points(double pt) const { return pt * m_dotsPerPoint; }

    // The lowest position the content may reach. The 22 points under it are kept for the footer's
    // line and text; on the Letter page that puts the limit at 2850 - 91.7 = 2758.3 dots.
    double bottom() const { return m_height - points(22); }

    // Call this before drawing a piece at m_y, since it may move m_y back to the top. At the top
    // of a page it does nothing, so a piece taller than a page does not leave an empty page before
    // it.
    void need(double height)
    {
        if (m_y > 0 && m_y + height > bottom())
            newPage();
    }

    void newPage()
    {
        // The footer must come before the page is turned and the number raised, because it paints
        // on the current page and prints m_page.
        footer();
        m_writer.newPage();
        ++m_page;
        m_y = 0;
    }

    double height(const QString& content, const QFont& font, double width) const
    {
        // Metrics made for the device wrap the text as the painter will at that resolution; screen
        // metrics could give another number of lines. The huge box height leaves the text free to
        // grow, so the result is the height it needs at this width.
        const QFontMetricsF metrics(font, &m_writer);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, content).height();
    }

    // Sets font and pen on each call, so callers need not put back what a rule or a footer left in
    // the painter. The box should have the width that height() was given, or the text may wrap
    // into more lines than were measured.
    void draw(const QString& content, const QFont& font, const QRectF& box, const QColor& colour = Qt::black)
    {
        m_painter.setFont(font);
        m_painter.setPen(colour);
        m_painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, content);
    }

    void text(const QString& content, const QFont& font, double after)
    {
        // Returning before the gap is added means that a missing subtitle or caption leaves no
        // blank space.
        if (content.isEmpty())
            return;
        const double h = height(content, font, m_width);
        need(h);
        draw(content, font, QRectF(0, m_y, m_width, h));
        m_y += h + after;
    }

    // A rule to write on, from `left` to `right`, at the text's baseline.
    void fillInLine(double left, double right, double top, double lineHeight)
    {
        m_painter.setPen(QPen(QColor(90, 90, 90), points(0.5)));
        m_painter.drawLine(QPointF(left, top + lineHeight), QPointF(right, top + lineHeight));
    }

    // The design's field, landowner, designer and date (a line to fill in where the design
    // names none), then the signature and approval block.
    void header()
    {
        const QFont label = documentFont(10);
        const QFont value = documentFont(10, true);
        const double lineHeight = QFontMetricsF(label, &m_writer).height() * 1.15;
        const double valueLeft = m_width * 0.22;
        for (const quarnel::ReportRow& row : quarnel::headerRows(m_report.notes, m_report.date)) {
            // A row is at least one line high, so an empty value still leaves room for its rule,
            // while a long value that wraps makes the row taller.
            const double h = std::max(lineHeight, height(qt(row.value), value, m_width - valueLeft));
            need(h);
            draw(qt(row.label) + QLatin1Char(':'), label, QRectF(0, m_y, valueLeft, h));
            if (row.value.empty())
                fillInLine(valueLeft, m_width * 0.75, m_y, lineHeight);
            else
                draw(qt(row.value), value, QRectF(valueLeft, m_y, m_width - valueLeft, h));
            m_y += h + points(3);
        }
        m_y += points(4);
        const double signatureLeft = m_width * 0.50;
        const double dateLeft = m_width * 0.80;
        // The role column is as wide as this sample text plus a small gap, but at most 32 % of the
        // page, which keeps the name's rule clear of the signature column starting at 50 %.
        const double roleWidth =
            QFontMetricsF(label, &m_writer).horizontalAdvance(QStringLiteral("Checked and approved by ")) +
            points(4);
        const double nameLeft = std::min(roleWidth, m_width * 0.32);
        for (const std::string& role : quarnel::approvalRoles()) {
            const double h = std::max(lineHeight, height(qt(role), label, nameLeft)) + points(6);
            need(h);
            // The line of text sits at the bottom of the row, so the 6 extra points lie above it
            // as space to write in. On a 2100 dot page the signature's rule runs from 1302 to
            // 1646.7 and the date's from 1827 to 2100.
            const double top = m_y + h - lineHeight;
            draw(qt(role), label, QRectF(0, top, nameLeft, lineHeight));
            fillInLine(nameLeft, signatureLeft - points(8), top, lineHeight);
            draw(QStringLiteral("Signature"), label, QRectF(signatureLeft, top, m_width * 0.12, lineHeight));
            fillInLine(signatureLeft + m_width * 0.12, dateLeft - points(8), top, lineHeight);
            draw(QStringLiteral("Date"), label, QRectF(dateLeft, top, m_width * 0.07, lineHeight));
            fillInLine(dateLeft + m_width * 0.07, m_width, top, lineHeight);
            m_y += h + points(3);
        }
        m_y += points(10);
    }

    // A heading and its items, each behind a bullet; nothing when there are none.
    void list(const QString& title, const std::vector<std::string>& items, const QColor& colour = Qt::black)
    {
        if (items.empty())
            return;
        const QFont body = documentFont(10);
        const double indent = points(12);
        // Asking for 30 points beyond the heading keeps it from standing alone at the foot of a
        // page. The colour is not passed on, so the heading stays black and the colour marks the
        // items.
        heading(title, points(30));
        for (const std::string& item : items) {
            // Each item is measured at the width right of the indent and kept whole; the list can
            // break between items.
            const double h = height(qt(item), body, m_width - indent);
            need(h);
            draw(QStringLiteral("•"), body, QRectF(points(2), m_y, indent, h), colour);
            draw(qt(item), body, QRectF(indent, m_y, m_width - indent, h), colour);
            m_y += h + points(3);
        }
        m_y += points(8);
    }

    // Draws a heading only where `keepWith` more dots fit under it, otherwise on a new page. The
    // text() call asks for room again, but the space is already there, so it does not break a
    // second time.
    void heading(const QString& content, double keepWith)
    {
        const QFont font = documentFont(13, true);
        need(height(content, font, m_width) + keepWith);
        text(content, font, points(4));
    }

    void sectionBlock(const quarnel::ReportSection& section)
    {
        const QFont body = documentFont(10);
        const QFont note = documentFont(9, false, true);
        heading(qt(section.heading), points(30));
        for (const std::string& paragraph : section.paragraphs)
            text(qt(paragraph), body, points(4));
        const QFont value = documentFont(10, true);
        // Label, value and note columns, a gap between each.
        const double gap = points(10);
        // On a 2100 dot page the label column ends at 798, the value column runs from 840 to 1260
        // and the note column from 1302 to the edge. The gap is taken from the left column of each
        // pair, so the starts stay at 40 % and 62 %.
        const double labelWidth = m_width * 0.40 - gap;
        const double valueWidth = m_width * 0.22 - gap;
        const double valueLeft = m_width * 0.40;
        const double noteLeft = m_width * 0.62;
        const double noteWidth = m_width - noteLeft;
        for (const quarnel::ReportRow& row : section.rows) {
            // The tallest of the three cells sets the row's height, each measured with the font
            // and width it is drawn with. That way a wrapped note pushes the next row down instead
            // of running into it.
            const double h =
                std::max({height(qt(row.label), body, labelWidth - points(6)),
                          height(qt(row.value), value, valueWidth), height(qt(row.note), note, noteWidth)});
            need(h);
            draw(qt(row.label), body, QRectF(points(6), m_y, labelWidth - points(6), h));
            draw(qt(row.value), value, QRectF(valueLeft, m_y, valueWidth, h));
            draw(qt(row.note), note, QRectF(noteLeft, m_y, noteWidth, h), QColor(70, 70, 70));
            m_y += h + points(2);
        }
        m_y += points(8);
    }

    void picture()
    {
        const bool any = m_report.profile || m_report.drawdown || m_report.chart;
        // A caption without any picture is still printed under its heading, with pictureHeight
        // left at zero.
        if (!any && m_report.pictureCaption.empty())
            return;
        const QFont caption = documentFont(9, false, true);
        const double captionHeight = height(qt(m_report.pictureCaption), caption, m_width);
        const QString title = qt(m_report.pictureHeading);
        // As tall as the page still allows, within bounds, so that it stays beside the result.
        const double tallest = std::min(m_width * 0.58, points(250));
        const double shortest = points(170);
        // What the picture shares the page with: heading, caption and the gaps of 4, 6 and 12
        // points that follow heading, picture and caption.
        const double around = height(title, documentFont(13, true), m_width) + captionHeight + points(22);
        double pictureHeight = 0;
        if (any) {
            const double room = bottom() - m_y - around;
            // On the Letter page the picture is 250 points tall at most, and shrinks to the room
            // left down to 170. With 200 points of room it is 200 tall and stays on this page;
            // with 150 it takes the full 250, which no longer fits, so heading() moves it to a new
            // page.
            pictureHeight = room >= shortest ? std::min(tallest, room) : tallest;
        }
        heading(title, pictureHeight + captionHeight);
        if (any) {
            const QRectF area(0, m_y, m_width, pictureHeight);
            // One picture is drawn even if several are set: the steady profile goes before the
            // drawdown, and the drawdown before the sweep chart.
            if (m_report.profile)
                paintSteadyProfile(m_painter, area, *m_report.profile, m_report.units);
            else if (m_report.drawdown)
                paintDrawdown(m_painter, area, *m_report.drawdown, m_report.units);
            else
                SweepChart(*m_report.chart, qt(m_report.chartSeries), m_report.units).paint(m_painter, area);
            m_y += pictureHeight + points(6);
        }
        text(qt(m_report.pictureCaption), caption, points(12));
    }

    // Kept whole on one page, with its heading and caption.
    void capacityPicture()
    {
        if (!m_report.capacity)
            return;
        const QFont caption = documentFont(9, false, true);
        const double captionHeight = height(qt(m_report.capacityCaption), caption, m_width);
        // The smaller of the two limits counts: 0.62 of a 2100 dot width is 1302 dots, but 270
        // points are 1125, so the Letter page gets 1125. On a narrow page the width decides.
        const double pictureHeight = std::min(m_width * 0.62, points(270));
        heading(qt(m_report.capacityHeading), pictureHeight + captionHeight + points(6));
        CapacityChart(*m_report.capacity).paint(m_painter, QRectF(0, m_y, m_width, pictureHeight));
        m_y += pictureHeight + points(6);
        text(qt(m_report.capacityCaption), caption, points(12));
    }

    // A field layout's section: its words and rows, the plan (kept whole with its caption), the
    // tables of the reaches and the bill, and the cost.
    void drainageSystem()
    {
        if (!m_report.layout)
            return;
        const quarnel::ReportLayout& layout = *m_report.layout;
        // The section is put together on the spot as heading, paragraphs and rows, in the order of
        // ReportSection's fields, so that it is set like the others. The cost below does the same
        // with no paragraphs.
        sectionBlock({layout.heading, layout.paragraphs, layout.rows});
        const QFont caption = documentFont(9, false, true);
        const double captionHeight = height(qt(layout.planCaption), caption, m_width);
        const double pictureHeight = std::min(m_width * 0.62, points(300));
        heading(QStringLiteral("Plan of the field"), pictureHeight + captionHeight + points(6));
        FieldPlan(layout.plan).paint(m_painter, QRectF(0, m_y, m_width, pictureHeight));
        m_y += pictureHeight + points(6);
        text(qt(layout.planCaption), caption, points(12));
        for (const quarnel::TitledTable& table : layout.tables)
            fullWidthTable(table);
        sectionBlock({"Cost of the field", {}, layout.costRows});
    }

    // A table across the page, each column as wide as its widest text (narrowed together, the
    // texts wrapping, when they do not fit), its headings again on each new page.
    void fullWidthTable(const quarnel::TitledTable& titled)
    {
        const quarnel::ReportTable& table = titled.table;
        if (table.headings.empty())
            return;
        const QFont cell = documentFont(8);
        const QFont bold = documentFont(8, true);
        const QFontMetricsF cellMetrics(cell, &m_writer);
        const QFontMetricsF boldMetrics(bold, &m_writer);
        const std::size_t columns = table.headings.size();
        const double pad = points(5);
        std::vector<double> widths(columns, 0);
        for (std::size_t c = 0; c < columns; ++c) {
            // The padding belongs to the column's width and is taken off again when a cell is
            // measured or drawn, which leaves it as the space between neighbours.
            widths[c] = boldMetrics.horizontalAdvance(qt(table.headings[c])) + pad;
            for (const std::vector<std::string>& row : table.rows)
                if (c < row.size())
                    widths[c] = std::max(widths[c], cellMetrics.horizontalAdvance(qt(row[c])) + pad);
        }
        double total = 0;
        for (double w : widths)
            total += w;
        // Scaling by one factor keeps the columns' proportions: with a total of 2800 on 2100 dots,
        // a column of 400 becomes 300. This must come before rowHeight is used, since narrower
        // cells wrap and grow.
        if (total > m_width)
            for (double& w : widths)
                w *= m_width / total;
        const auto rowHeight = [&](const std::vector<std::string>& row, const QFont& font) {
            double h = 0;
            // A row may have fewer cells than there are headings, and cells beyond the headings
            // are left out, as they have no width.
            for (std::size_t c = 0; c < columns && c < row.size(); ++c)
                h = std::max(h, height(qt(row[c]), font, widths[c] - pad));
            return h + points(2);
        };
        const auto drawRow = [&](const std::vector<std::string>& row, const QFont& font, double h) {
            double left = 0;
            for (std::size_t c = 0; c < columns; ++c) {
                if (c < row.size())
                    draw(qt(row[c]), font, QRectF(left, m_y, widths[c] - pad, h));
                left += widths[c];
            }
            m_y += h;
        };
        const double headingHeight = rowHeight(table.headings, bold);
        const auto drawHeadings = [&] {
            drawRow(table.headings, bold, headingHeight);
            m_painter.setPen(QPen(QColor(120, 120, 120), points(0.5)));
            m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
            m_y += points(2);
        };
        // Three heading heights keep the title together with the headings and about the first row
        // or two.
        heading(qt(titled.title), headingHeight * 3);
        drawHeadings();
        for (const std::vector<std::string>& row : table.rows) {
            const double h = rowHeight(row, cell);
            // Tests the room itself instead of calling need(), because the column headings have to
            // be drawn again after a page break.
            if (m_y + h > bottom()) {
                newPage();
                drawHeadings();
            }
            drawRow(row, cell, h);
        }
        m_y += points(12);
    }

    // The rows run down two blocks side by side on each page.
    void table()
    {
        const quarnel::ReportTable& table = m_report.table;
        if (table.headings.empty())
            return;
        const QFont cell = documentFont(8.5);
        const QFont bold = documentFont(8.5, true);
        // Rows have one fixed height here, which is what allows the number that fits to be worked
        // out by division.
        const double rowHeight = QFontMetricsF(cell, &m_writer).height() * 1.2;
        const double gap = points(18);
        // With an 18 point gap of 75 dots on a 2100 dot page, each block is 1012.5 wide and the
        // second starts at 1087.5. All columns in a block are equally wide.
        const double blockWidth = (m_width - gap) / 2;
        const double columnWidth = blockWidth / double(table.headings.size());
        heading(qt(m_report.tableHeading), rowHeight * 4);
        std::size_t next = 0;
        while (next < table.rows.size()) {
            // One row is taken off for the headings. With 2258 dots left and rows of 45, 50 fit,
            // so a block holds 49 rows and the page up to 98. Fewer than three rows are not worth
            // a pair of headings, so the table then starts on the next page.
            int perBlock = int((bottom() - m_y) / rowHeight) - 1;
            if (perBlock < 3) {
                newPage();
                continue;
            }
            // Both blocks start at the same m_y and share `next`, so the rows read down the left
            // block and go on at the top of the right one. A table that ends in the left block
            // leaves the right one out.
            for (int block = 0; block < 2 && next < table.rows.size(); ++block) {
                const double left = block * (blockWidth + gap);
                double y = m_y;
                for (std::size_t c = 0; c < table.headings.size(); ++c)
                    draw(qt(table.headings[c]), bold,
                         QRectF(left + c * columnWidth, y, columnWidth, rowHeight));
                m_painter.setPen(QPen(QColor(120, 120, 120), points(0.5)));
                m_painter.drawLine(QPointF(left, y + rowHeight), QPointF(left + blockWidth, y + rowHeight));
                for (int r = 0; r < perBlock && next < table.rows.size(); ++r, ++next) {
                    y += rowHeight;
                    const std::vector<std::string>& row = table.rows[next];
                    for (std::size_t c = 0; c < row.size() && c < table.headings.size(); ++c)
                        draw(qt(row[c]), cell, QRectF(left + c * columnWidth, y, columnWidth, rowHeight));
                }
            }
            // The blocks move their own `y` and not m_y. After the last row m_y is set to the
            // limit, so whatever text follows the table starts on a new page.
            if (next < table.rows.size())
                newPage();
            else
                m_y = bottom();
        }
    }

    // Paints in the strip below bottom() and leaves m_y alone, so it can be called whatever the
    // content's position is.
    void footer()
    {
        const QFont font = documentFont(8);
        const double h = QFontMetricsF(font, &m_writer).height();
        const QRectF line(0, m_height - h, m_width, h);
        m_painter.setPen(QPen(QColor(150, 150, 150), points(0.5)));
        m_painter.drawLine(QPointF(0, line.top() - points(4)), QPointF(m_width, line.top() - points(4)));
        m_painter.setFont(font);
        m_painter.setPen(QColor(70, 70, 70));
        m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, qt(m_report.footer));
        m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("page %1").arg(m_page));
    }

    QPagedPaintDevice& m_writer;
    QPainter& m_painter;
    const quarnel::ReportContent& m_report;
    const double m_width;
    const double m_height;
    const double m_dotsPerPoint;
    // The top of the free space on the current page, in dots. A drawn piece adds its height and
    // gap; newPage() sets it back to zero.
    double m_y = 0;
    int m_page = 1;
};

} // namespace

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.75, 0.75, 0.75, 0.75),
                       QPageLayout::Inch);
}

QString reportDocumentName(const quarnel::ReportContent& report)
{
    return qt(report.title + " — " + report.subtitle);
}

bool paintReport(const quarnel::ReportContent& report, QPagedPaintDevice& device)
{
    // Ending the painter by hand, not through its destructor, lets the result say whether
    // finishing the document worked as well as starting it.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    Layout(device, painter, report).run();
    return painter.end();
}

bool writeReportPdf(const quarnel::ReportContent& report, QIODevice& device)
{
    QPdfWriter writer(&device);
    // Resolution and page layout must be in place before painting starts, as the layout takes its
    // width, height and dots per point from the writer.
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
    // The writer is gone when writeReportPdf returns, so the buffer holds the finished document by
    // the time it is copied. The bytes mean something only if `drawn` is true.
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
    // Declared before the application, so it is destroyed after it: messages from the
    // application's shutdown are still filtered, and then the earlier handler comes back, also
    // when `work` throws.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        // A document needs no display: the offscreen platform whatever the environment names
        // (xcb without an X server would end the program), and no desktop theme, which could
        // want a display of its own.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
        // static storage sees to that.
        static int argc = 1;
        static char name[] = "quarnel-cli";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The result is made before the application is destroyed, so `work` should return plain data,
    // as the callers here do with strings, and nothing that still needs Qt's application.
    return work();
}

} // namespace

std::string saveReportPdf(const quarnel::ReportContent& report, const std::string& path)
{
    bool drawn = false;
    // The whole document is made in memory before the path is touched, so a failed drawing leaves
    // an existing file as it was.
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
    // An empty text means success at both levels. A failed drawing reads "the report out.pdf
    // cannot be written: the report could not be drawn".
    const std::string error = withApplication([&] { return saveReportPdf(report, path); });
    if (error.empty())
        return {};
    return "the report " + path + " cannot be written: " + error;
}
