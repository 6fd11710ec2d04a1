// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/report_layout.h"

#include "render/capacity_chart.h"
#include "render/field_plan.h"
#include "render/sweep_chart.h"
#include "render/water_table_pictures.h"
#include "results/report_notes.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace reportlayout {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

// The size is in points, not pixels, so the same font scales with the device it is measured for or
// painted on.
QFont documentFont(double pointSize, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    // Qt turns to this hint when none of the families above is installed, so the text stays sans
    // serif, though its widths and line breaks may change.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Sizes are in points of the device's resolution, so a printer gets the pages of the PDF.
Layout::Layout(QPagedPaintDevice& device, QPainter* painter, const quarnel::ReportContent& report, int pages)
    : m_device(device), m_painter(painter), m_report(report), m_pages(pages), m_width(device.width()),
      m_height(device.height()), m_dotsPerPoint(device.logicalDpiY() / 72.0)
{
}

// Sets the report from top to bottom. m_y is the shared cursor: a block measures itself, reserves
// room through need() or heading(), draws at m_y and moves it down. Nothing in the measuring or
// the moving depends on drawing(), so a run that paints nothing breaks its pages at the same
// places and returns the same number. That number is the last page reached, the figure footer()
// takes as m_pages for "page 1 of 4". A new block must likewise move m_y whether or not it paints.
int Layout::run()
{
    text(qt(m_report.title), documentFont(18, true), points(4));
    text(qt(m_report.subtitle), documentFont(11, false, true), points(10));
    header();
    summary();
    list(QStringLiteral("Warnings"), m_report.warnings, QColor(150, 30, 20));
    // pictureAfter counts the sections set before the picture: 2 of 5 puts the picture between the
    // second and the third. A number beyond the sections is cut to their count, so they are set
    // first and the second loop has nothing left.
    const std::size_t before = std::min(m_report.pictureAfter, m_report.sections.size());
    for (std::size_t i = 0; i < before; ++i)
        sectionBlock(m_report.sections[i]);
    picture();
    for (std::size_t i = before; i < m_report.sections.size(); ++i)
        sectionBlock(m_report.sections[i]);
    capacityPicture();
    drainageSystem();
    // After its last row table() leaves m_y at bottom(), so the next block that asks for room
    // starts on a new page.
    table();
    for (const quarnel::ReportMatrix& each : m_report.matrices)
        matrix(each);
    list(QStringLiteral("Assumptions"), m_report.assumptions);
    list(QStringLiteral("References"), m_report.references);
    // How the result was reached, after the references: a reviewer's part, not the design's.
    for (const quarnel::ReportSection& section : m_report.appendix)
        sectionBlock(section);
    text(qt(m_report.disclaimer), documentFont(9, false, true), points(4));
    // newPage() writes the footer of the page it leaves, and the last page is not left that way,
    // so it gets its footer here.
    footer();
    return m_page;
}

// The lowest place for content. The 22 points below it hold the footer's line of 8 point type and
// the rule 4 points above it; a larger footer needs a larger margin here.
double Layout::bottom() const
{
    return m_height - points(22);
}

// Breaks the page unless `needed` fits below m_y. With bottom() at 678 and m_y at 600, a block of
// 78 stays and one of 79 moves on. At the top of a page it does nothing, since a new page would
// offer no more room: a block taller than a page starts there without leaving an empty page before
// it.
void Layout::need(double needed)
{
    if (m_y > 0 && m_y + needed > bottom())
        newPage();
}

// The footer comes first, while the painter is still on the old page and m_page still holds its
// number. m_page counts up even when nothing is drawn, which is how a run without painting arrives
// at the number of pages.
void Layout::newPage()
{
    footer();
    if (drawing())
        m_device.newPage();
    ++m_page;
    m_y = 0;
}

// The height `content` takes when wrapped at `width`, in the device's pixels. The box is a million
// high so that only the width limits the text. The wrapping flag and the device must match those
// of draw(), or the text would need another height than the one reserved for it.
double Layout::height(const QString& content, const QFont& font, double width) const
{
    const QFontMetricsF metrics(font, &m_device);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, content).height();
}

// The width of the text on one line, without wrapping.
double Layout::advance(const QString& content, const QFont& font) const
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(content);
}

// An `alignment` of 0 means left. The font and the pen stay set on the painter afterwards, so code
// that paints directly must set its own, as footer() does.
void Layout::draw(const QString& content, const QFont& font, const QRectF& box, const QColor& colour,
                  int alignment)
{
    if (!drawing())
        return;
    m_painter->setFont(font);
    m_painter->setPen(colour);
    m_painter->drawText(box, Qt::TextWordWrap | Qt::AlignTop | (alignment ? alignment : Qt::AlignLeft),
                        content);
}

// Empty text takes no room, not even the gap `after`, so callers can pass an optional caption
// unchecked. The gap is not part of what need() is asked for: it may run past bottom(), and then
// the next block breaks the page.
void Layout::text(const QString& content, const QFont& font, double after)
{
    if (content.isEmpty())
        return;
    const double h = height(content, font, m_width);
    need(h);
    draw(content, font, QRectF(0, m_y, m_width, h));
    m_y += h + after;
}

// A rule to write on, from `left` to `right`, at the text's baseline.
void Layout::fillInLine(double left, double right, double top, double lineHeight)
{
    rule(left, right, top + lineHeight, QColor(90, 90, 90), points(0.5));
}

void Layout::rule(double left, double right, double y, const QColor& colour, double width)
{
    if (!drawing())
        return;
    m_painter->setPen(QPen(colour, width));
    m_painter->drawLine(QPointF(left, y), QPointF(right, y));
}

void Layout::fill(const QRectF& box, const QColor& colour)
{
    if (drawing())
        m_painter->fillRect(box, colour);
}

// The design's field, landowner, designer and date (a line to fill in where the design
// names none), then the signature and approval block.
void Layout::header()
{
    const QFont label = documentFont(10);
    const QFont value = documentFont(10, true);
    const double lineHeight = QFontMetricsF(label, &m_device).height() * 1.15;
    const double valueLeft = m_width * 0.22;
    for (const quarnel::ReportRow& row : quarnel::headerRows(m_report.notes, m_report.date)) {
        // At least one line high, so that a row without a value still has room for the rule to
        // write on.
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
    const double roleWidth = advance(QStringLiteral("Checked and approved by "), label) + points(4);
    // The cap keeps the roles from crowding out the names. On a page 500 points wide the names
    // start at 160 at the latest, and their rule runs to 242, 8 short of the signature at 250.
    const double nameLeft = std::min(roleWidth, m_width * 0.32);
    for (const quarnel::ApprovalLine& line : quarnel::approvalLines(m_report.notes)) {
        const double h = std::max(lineHeight, height(qt(line.role), label, nameLeft)) + points(6);
        need(h);
        // The writing sits at the foot of the row: for a role of one line, h is lineHeight plus 6
        // points, and those 6 points stay free above it for a signature by hand.
        const double top = m_y + h - lineHeight;
        draw(qt(line.role), label, QRectF(0, top, nameLeft, lineHeight));
        fillInLine(nameLeft, signatureLeft - points(8), top, lineHeight);
        // The name stands on its line, elided rather than run into the signature.
        if (!line.name.empty()) {
            // Starts 2 points inside the rule and ends 2 points before the rule does, 10 short of
            // the signature column.
            const QRectF room(nameLeft + points(2), top, signatureLeft - nameLeft - points(12), lineHeight);
            draw(QFontMetricsF(value, &m_device).elidedText(qt(line.name), Qt::ElideRight, room.width()),
                 value, room);
        }
        draw(QStringLiteral("Signature"), label, QRectF(signatureLeft, top, m_width * 0.12, lineHeight));
        fillInLine(signatureLeft + m_width * 0.12, dateLeft - points(8), top, lineHeight);
        draw(QStringLiteral("Date"), label, QRectF(dateLeft, top, m_width * 0.07, lineHeight));
        fillInLine(dateLeft + m_width * 0.07, m_width, top, lineHeight);
        m_y += h + points(3);
    }
    m_y += points(10);
}

// A heading and its items, each behind a bullet; nothing when there are none.
void Layout::list(const QString& title, const std::vector<std::string>& items, const QColor& colour)
{
    if (items.empty())
        return;
    const QFont body = documentFont(10);
    const double indent = points(12);
    // The 30 points keep room for the start of the first item, so that the title does not stand
    // alone at the foot of a page.
    heading(title, points(30));
    for (const std::string& item : items) {
        const double h = height(qt(item), body, m_width - indent);
        // Asked for item by item, so a page break falls between two items and not between a bullet
        // and its text.
        need(h);
        draw(QStringLiteral("•"), body, QRectF(points(2), m_y, indent, h), colour);
        draw(qt(item), body, QRectF(indent, m_y, m_width - indent, h), colour);
        m_y += h + points(3);
    }
    m_y += points(8);
}

// `keepWith` is the height, in the device's pixels, of what must stay on the heading's page. Both
// are asked for in one need(), so the break, if there is one, comes before the heading; the need()
// inside text() then finds the room already there.
void Layout::heading(const QString& content, double keepWith)
{
    const QFont font = documentFont(13, true);
    need(height(content, font, m_width) + keepWith);
    text(content, font, points(4));
}

void Layout::sectionBlock(const quarnel::ReportSection& section)
{
    const QFont body = documentFont(10);
    const QFont note = documentFont(9, false, true);
    const QFont value = documentFont(10, true);
    // Label, value and note columns, a gap between each.
    const double gap = points(10);
    // On a page 500 points wide the label has 190 points from 0, the value 100 from 200 and the
    // note 190 from 310.
    const double labelWidth = m_width * 0.40 - gap;
    const double valueWidth = m_width * 0.22 - gap;
    const double valueLeft = m_width * 0.40;
    const double noteLeft = m_width * 0.62;
    const double noteWidth = m_width - noteLeft;
    // The tallest of the three cells sets the row's height. The label is measured 6 points
    // narrower because it is drawn indented by as much; the two must change together.
    const auto rowHeight = [&](const quarnel::ReportRow& row) {
        return std::max({height(qt(row.label), body, labelWidth - points(6)),
                         height(qt(row.value), value, valueWidth), height(qt(row.note), note, noteWidth)});
    };
    // The heading goes to the next page with what follows it rather than stay alone at the
    // foot of one: it keeps at least the first paragraph or row with it, and a short section
    // (a third of a page or less) whole, so that a small table never leaves a row behind.
    double first = 0;
    if (!section.paragraphs.empty())
        first = height(qt(section.paragraphs.front()), body, m_width) + points(4);
    else if (!section.rows.empty())
        first = rowHeight(section.rows.front()) + points(2);
    // Adds the same gaps as the loops that set the paragraphs and rows below, 4 and 2 points, so
    // that the sum matches the room they take.
    double whole = 0;
    for (const std::string& paragraph : section.paragraphs)
        whole += height(qt(paragraph), body, m_width) + points(4);
    for (const quarnel::ReportRow& row : section.rows)
        whole += rowHeight(row) + points(2);
    // With bottom() at 678, a section of 200 points is under the third (226) and stays whole,
    // while one of 400 keeps only its first part. Half a page is the most asked for, so that a
    // very long first paragraph does not push the heading off a page that still has plenty of
    // room.
    const double keep = whole <= bottom() / 3 ? whole : std::min(first, bottom() / 2);
    heading(qt(section.heading), std::max(points(30), keep));
    for (const std::string& paragraph : section.paragraphs)
        text(qt(paragraph), body, points(4));
    for (const quarnel::ReportRow& row : section.rows) {
        const double h = rowHeight(row);
        // Rows move to the next page one by one, so a long section is cut between rows and not
        // through one.
        need(h);
        draw(qt(row.label), body, QRectF(points(6), m_y, labelWidth - points(6), h));
        draw(qt(row.value), value, QRectF(valueLeft, m_y, valueWidth, h));
        draw(qt(row.note), note, QRectF(noteLeft, m_y, noteWidth, h), QColor(70, 70, 70));
        m_y += h + points(2);
    }
    m_y += points(8);
}

// As tall as the page still allows, within bounds, so that it stays on the page of the
// summary: shorter rather than on the next page.
void Layout::picture()
{
    const bool any = m_report.profile || m_report.drawdown || m_report.chart;
    // A caption without a picture is still set, under the heading; only when both are missing is
    // the block left out.
    if (!any && m_report.pictureCaption.empty())
        return;
    const QFont caption = documentFont(9, false, true);
    const double captionHeight = height(qt(m_report.pictureCaption), caption, m_width);
    const QString title = qt(m_report.pictureHeading);
    const double tallest = std::min(m_width * 0.58, points(250));
    const double shortest = points(150);
    // What the block needs besides the picture: heading, caption and 22 points for the gaps
    // between them.
    const double around = height(title, documentFont(13, true), m_width) + captionHeight + points(22);
    double pictureHeight = 0;
    if (any) {
        const double room = bottom() - m_y - around;
        // With bottom() at 678, `around` 60 and `tallest` 250, a block starting at 400 has 218
        // points of room, and the picture shrinks to that. Starting at 500 it has 118, under the
        // 150 allowed, so the picture keeps its 250 and heading() moves the whole block to the
        // next page.
        pictureHeight = room >= shortest ? std::min(tallest, room) : tallest;
    }
    heading(title, pictureHeight + captionHeight);
    if (any) {
        if (drawing())
            paintPicture(QRectF(0, m_y, m_width, pictureHeight));
        m_y += pictureHeight + points(6);
    }
    text(qt(m_report.pictureCaption), caption, points(12));
}

// Uses m_painter without a check, so it may be called only while drawing. The first of profile,
// drawdown and chart that is present is painted and the others are passed over.
void Layout::paintPicture(const QRectF& area)
{
    if (m_report.profile) {
        paintSteadyProfile(*m_painter, area, *m_report.profile, m_report.units);
    } else if (m_report.drawdown) {
        paintDrawdown(*m_painter, area, *m_report.drawdown, m_report.units);
    } else if (m_report.chart) {
        SweepChart chart(*m_report.chart, qt(m_report.chartSeries), m_report.units);
        // The legend stays legible however small the page makes the chart.
        chart.setLeastLegendPixels(points(8));
        chart.paint(*m_painter, area);
    }
}

// Kept whole on one page, with its heading and caption.
void Layout::capacityPicture()
{
    if (!m_report.capacity)
        return;
    const QFont caption = documentFont(9, false, true);
    const double captionHeight = height(qt(m_report.capacityCaption), caption, m_width);
    const double pictureHeight = std::min(m_width * 0.62, points(270));
    heading(qt(m_report.capacityHeading), pictureHeight + captionHeight + points(6));
    if (drawing())
        CapacityChart(*m_report.capacity).paint(*m_painter, QRectF(0, m_y, m_width, pictureHeight));
    // Outside the check for drawing, so that the picture takes its room in a run that only counts
    // pages too.
    m_y += pictureHeight + points(6);
    text(qt(m_report.capacityCaption), caption, points(12));
}

// A field layout's section: its words and rows, the plan (kept whole with its caption), the
// tables of the reaches and the bill, and the cost.
void Layout::drainageSystem()
{
    if (!m_report.layout)
        return;
    const quarnel::ReportLayout& layout = *m_report.layout;
    // The words and rows come either here or after the plan's caption, by planFirst, and so are
    // set once in both cases.
    if (!layout.planFirst)
        sectionBlock({layout.heading, layout.paragraphs, layout.rows});
    const QFont caption = documentFont(9, false, true);
    const double captionHeight = height(qt(layout.planCaption), caption, m_width);
    const QString title = QStringLiteral("Plan of the field");
    double pictureHeight = std::min(m_width * 0.62, points(300));
    if (layout.planFirst) {
        // Page 1's picture: as tall as the page still allows, within bounds, as a design's.
        const double room =
            bottom() - m_y - height(title, documentFont(13, true), m_width) - captionHeight - points(22);
        // With less room than 150 points the height stays at its full value; heading() then finds
        // the plan does not fit and starts a new page for it.
        if (room >= points(150))
            pictureHeight = std::min(pictureHeight, room);
    }
    heading(title, pictureHeight + captionHeight + points(6));
    if (drawing())
        FieldPlan(layout.plan).paint(*m_painter, QRectF(0, m_y, m_width, pictureHeight));
    m_y += pictureHeight + points(6);
    text(qt(layout.planCaption), caption, points(12));
    if (layout.planFirst)
        sectionBlock({layout.heading, layout.paragraphs, layout.rows});
    for (const quarnel::TitledTable& table : layout.tables)
        fullWidthTable(table);
    sectionBlock({"Cost of the field", {}, layout.costRows});
}

// A table across the page, each column as wide as its widest text (narrowed together, the
// texts wrapping, when they do not fit), its headings again on each new page.
void Layout::fullWidthTable(const quarnel::TitledTable& titled)
{
    const quarnel::ReportTable& table = titled.table;
    if (table.headings.empty())
        return;
    const QFont cell = documentFont(8);
    const QFont bold = documentFont(8, true);
    const QFontMetricsF cellMetrics(cell, &m_device);
    const QFontMetricsF boldMetrics(bold, &m_device);
    const std::size_t columns = table.headings.size();
    const double pad = points(5);
    std::vector<double> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        // The pad is part of the column's width and is taken off again where cells are measured
        // and drawn, which leaves a gap between neighbours.
        widths[c] = boldMetrics.horizontalAdvance(qt(table.headings[c])) + pad;
        for (const std::vector<std::string>& row : table.rows)
            if (c < row.size())
                widths[c] = std::max(widths[c], cellMetrics.horizontalAdvance(qt(row[c])) + pad);
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // Columns of 300, 200 and 100 on a page 500 wide become 250, 167 and 83, keeping their
    // proportions. A table that already fits keeps its own widths and is not stretched.
    if (total > m_width)
        for (double& w : widths)
            w *= m_width / total;
    // Measures at the width drawRow() draws with, the column less its pad, so a wrapped cell gets
    // the height it needs. Cells beyond the headings are ignored here and in drawRow().
    const auto rowHeight = [&](const std::vector<std::string>& row, const QFont& font) {
        double h = 0;
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
            h = std::max(h, height(qt(row[c]), font, widths[c] - pad));
        return h + points(2);
    };
    const auto drawRow = [&](const std::vector<std::string>& row, const QFont& font, double h) {
        double left = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            if (c < row.size())
                draw(qt(row[c]), font, QRectF(left, m_y, widths[c] - pad, h));
            // Moves on even where the row has no cell, so a short row leaves blanks at its end.
            left += widths[c];
        }
        m_y += h;
    };
    const double headingHeight = rowHeight(table.headings, bold);
    const auto drawHeadings = [&] {
        drawRow(table.headings, bold, headingHeight);
        rule(0, m_width, m_y, QColor(120, 120, 120), points(0.5));
        m_y += points(2);
    };
    // Room for the headings and about two rows. drawHeadings() asks for none itself, so the first
    // headings rely on this.
    heading(qt(titled.title), headingHeight * 3);
    drawHeadings();
    for (const std::vector<std::string>& row : table.rows) {
        const double h = rowHeight(row, cell);
        // Checked here rather than through need(), which does not tell whether it broke the page,
        // and the headings must be drawn again after a break.
        if (m_y + h > bottom()) {
            newPage();
            drawHeadings();
        }
        drawRow(row, cell, h);
    }
    m_y += points(12);
}

// Works from the page's bottom edge and leaves m_y alone, so it can be drawn at any moment before
// the page is left.
void Layout::footer()
{
    if (!drawing())
        return;
    const QFont font = documentFont(8);
    const double h = QFontMetricsF(font, &m_device).height();
    const QRectF line(0, m_height - h, m_width, h);
    rule(0, m_width, line.top() - points(4), QColor(150, 150, 150), points(0.5));
    m_painter->setFont(font);
    m_painter->setPen(QColor(70, 70, 70));
    m_painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, qt(m_report.footer));
    // The total is never below the current page: with m_pages at 0, page 3 reads "page 3 of 3".
    m_painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("page %1 of %2").arg(m_page).arg(std::max(m_pages, m_page)));
}

} // namespace reportlayout
