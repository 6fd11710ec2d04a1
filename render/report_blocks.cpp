// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The report's boxed and tabular parts: the summary on page 1, the list table and the
// matrices of a sweep's designs.
#include "render/report_layout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace reportlayout {

// A framed, tinted box across the page: on the left its heading and the design's result
// written large, on the right the values it stands on, label and value, from the top down.
void Layout::summary()
{
    const quarnel::ReportSummary& summary = m_report.summary;
    if (summary.empty())
        return;
    const QFont headingFont = documentFont(9, true);
    const QFont resultLabel = documentFont(10);
    const QFont resultValue = documentFont(24, true);
    const QFont resultNote = documentFont(9, false, true);
    const QFont label = documentFont(10);
    const QFont value = documentFont(10, true);
    const QColor ink(25, 50, 95);
    const double pad = points(10);
    const double split = m_width * 0.36;
    const double leftWidth = split - 2 * pad;
    const double rightLeft = split + pad;
    // The labels' column as wide as its longest label, within bounds.
    double longest = 0;
    for (const quarnel::ReportRow& row : summary.rows)
        longest = std::max(longest, advance(qt(row.label), label));
    const double labelWidth = std::clamp(longest + points(2), (m_width - pad - rightLeft) * 0.25,
                                         (m_width - pad - rightLeft) * 0.45);
    const double valueLeft = rightLeft + labelWidth + points(8);
    const double valueWidth = m_width - pad - valueLeft;

    const QString title = qt(summary.heading);
    const QString resultText = qt(summary.result.label);
    const QString resultShown = qt(summary.result.value);
    const QString note = qt(summary.result.note);
    const double headingHeight = title.isEmpty() ? 0 : height(title, headingFont, leftWidth) + points(6);
    const double labelHeight = height(resultText, resultLabel, leftWidth);
    const double valueHeight = height(resultShown, resultValue, leftWidth);
    const double noteHeight = note.isEmpty() ? 0 : height(note, resultNote, leftWidth) + points(2);
    const double left = headingHeight + labelHeight + points(2) + valueHeight + noteHeight;
    std::vector<double> rowHeights;
    double right = 0;
    for (const quarnel::ReportRow& row : summary.rows) {
        rowHeights.push_back(
            std::max(height(qt(row.label), label, labelWidth), height(qt(row.value), value, valueWidth)));
        right += rowHeights.back() + points(4);
    }
    const double boxHeight = std::max(left, right - points(4)) + 2 * pad;
    need(boxHeight);

    const QRectF box(0, m_y, m_width, boxHeight);
    if (drawing()) {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setPen(QPen(QColor(140, 160, 185), points(0.8)));
        m_painter->setBrush(QColor(236, 242, 249));
        m_painter->drawRoundedRect(box, points(4), points(4));
        if (!summary.rows.empty()) {
            m_painter->setPen(QPen(QColor(175, 190, 210), points(0.6)));
            m_painter->drawLine(QPointF(split, box.top() + pad), QPointF(split, box.bottom() - pad));
        }
        m_painter->restore();
    }
    double y = box.top() + pad;
    if (!title.isEmpty())
        draw(title, headingFont, QRectF(pad, y, leftWidth, headingHeight), ink);
    y += headingHeight;
    draw(resultText, resultLabel, QRectF(pad, y, leftWidth, labelHeight));
    y += labelHeight + points(2);
    draw(resultShown, resultValue, QRectF(pad, y, leftWidth, valueHeight), ink);
    y += valueHeight + points(2);
    if (!note.isEmpty())
        draw(note, resultNote, QRectF(pad, y, leftWidth, noteHeight), QColor(70, 70, 70));
    y = box.top() + pad;
    for (std::size_t i = 0; i < summary.rows.size(); ++i) {
        const quarnel::ReportRow& row = summary.rows[i];
        draw(qt(row.label), label, QRectF(rightLeft, y, labelWidth, rowHeights[i]));
        draw(qt(row.value), value, QRectF(valueLeft, y, valueWidth, rowHeights[i]));
        y += rowHeights[i] + points(4);
    }
    m_y += boxHeight + points(14);
}

// The rows run down two blocks side by side on each page.
void Layout::table()
{
    const quarnel::ReportTable& table = m_report.table;
    if (table.headings.empty())
        return;
    const QFont cell = documentFont(8.5);
    const QFont bold = documentFont(8.5, true);
    const double rowHeight = QFontMetricsF(cell, &m_device).height() * 1.2;
    const double gap = points(18);
    const double blockWidth = (m_width - gap) / 2;
    const double columnWidth = blockWidth / double(table.headings.size());
    heading(qt(m_report.tableHeading), rowHeight * 4);
    std::size_t next = 0;
    while (next < table.rows.size()) {
        int perBlock = int((bottom() - m_y) / rowHeight) - 1;
        if (perBlock < 3) {
            newPage();
            continue;
        }
        for (int block = 0; block < 2 && next < table.rows.size(); ++block) {
            const double left = block * (blockWidth + gap);
            double y = m_y;
            for (std::size_t c = 0; c < table.headings.size(); ++c)
                draw(qt(table.headings[c]), bold, QRectF(left + c * columnWidth, y, columnWidth, rowHeight));
            rule(left, left + blockWidth, y + rowHeight, QColor(120, 120, 120), points(0.5));
            for (int r = 0; r < perBlock && next < table.rows.size(); ++r, ++next) {
                y += rowHeight;
                const std::vector<std::string>& row = table.rows[next];
                for (std::size_t c = 0; c < row.size() && c < table.headings.size(); ++c)
                    draw(qt(row[c]), cell, QRectF(left + c * columnWidth, y, columnWidth, rowHeight));
            }
        }
        if (next < table.rows.size())
            newPage();
        else
            m_y = bottom();
    }
}

// The row labels' column, then as many value columns as the page is wide; more columns
// follow in further groups under the first, each with the row labels again. Numbers are
// right-aligned; on a new page a group's headings come again above its rows.
void Layout::matrix(const quarnel::ReportMatrix& matrix)
{
    const QFont cell = documentFont(9);
    const QFont bold = documentFont(9, true);
    const QFont title = documentFont(9, false, true);
    const QFont body = documentFont(10);
    const double rowHeight = QFontMetricsF(cell, &m_device).height() * 1.3;
    const double pad = points(6);
    const std::size_t columns = matrix.columnLabels.size();

    double labelColumn = advance(qt(matrix.rowTitle), bold);
    for (const std::string& label : matrix.rowLabels)
        labelColumn = std::max(labelColumn, advance(qt(label), cell));
    labelColumn += pad;
    double valueColumn = points(36);
    for (const std::string& label : matrix.columnLabels)
        valueColumn = std::max(valueColumn, advance(qt(label), bold) + 2 * pad);
    for (const std::vector<std::string>& row : matrix.cells)
        for (const std::string& value : row)
            valueColumn = std::max(valueColumn, advance(qt(value), cell) + 2 * pad);
    const std::size_t fit = std::max<std::size_t>(1, std::size_t((m_width - labelColumn) / valueColumn));
    // Groups of about the same width rather than full ones and a last of a few columns.
    const std::size_t groups = columns == 0 ? 1 : (columns + fit - 1) / fit;
    const std::size_t perGroup = columns == 0 ? 0 : (columns + groups - 1) / groups;

    // The title over the columns: centred over them where it fits, else from the first
    // column on across the page.
    const QString over = qt(matrix.columnTitle);
    const auto titleBox = [&](std::size_t count) {
        const double columnsWidth = double(count) * valueColumn;
        if (advance(over, title) <= columnsWidth)
            return std::pair{QRectF(labelColumn, 0, columnsWidth, 0), int(Qt::AlignHCenter)};
        return std::pair{QRectF(labelColumn, 0, m_width - labelColumn, 0), int(Qt::AlignLeft)};
    };
    const auto titleHeight = [&](std::size_t count) {
        return height(over, title, titleBox(count).first.width()) + points(2);
    };
    const auto headHeight = [&](std::size_t count) { return titleHeight(count) + rowHeight + points(2); };
    const std::size_t keptRows = std::min<std::size_t>(3, matrix.rowLabels.size());
    // The heading keeps its words and the first group with it: the whole group where it fits
    // on a page, so that a table is not cut for a few rows; else its head and a few rows.
    double words = 0;
    for (const std::string& paragraph : matrix.paragraphs)
        words += height(qt(paragraph), body, m_width) + points(4);
    const double whole = words + headHeight(perGroup) + double(matrix.rowLabels.size()) * rowHeight;
    const double least = words + headHeight(perGroup) + double(keptRows) * rowHeight;
    heading(qt(matrix.heading), whole + points(30) <= bottom() ? whole : std::min(least, bottom() / 2));
    for (const std::string& paragraph : matrix.paragraphs)
        text(qt(paragraph), body, points(4));

    for (std::size_t from = 0; from < std::max<std::size_t>(columns, 1);
         from += std::max<std::size_t>(perGroup, 1)) {
        const std::size_t to = std::min(columns, from + perGroup);
        const double width = labelColumn + double(to - from) * valueColumn;
        const auto head = [&] {
            const auto [box, alignment] = titleBox(to - from);
            const double h = titleHeight(to - from);
            draw(over, title, QRectF(box.left(), m_y, box.width(), h), QColor(60, 60, 60), alignment);
            m_y += h;
            draw(qt(matrix.rowTitle), bold, QRectF(0, m_y, labelColumn, rowHeight));
            for (std::size_t c = from; c < to; ++c)
                draw(qt(matrix.columnLabels[c]), bold,
                     QRectF(labelColumn + double(c - from) * valueColumn, m_y, valueColumn - pad, rowHeight),
                     Qt::black, Qt::AlignRight);
            m_y += rowHeight;
            rule(0, width, m_y, QColor(120, 120, 120), points(0.6));
            m_y += points(2);
        };
        need(headHeight(to - from) + double(keptRows) * rowHeight);
        head();
        for (std::size_t r = 0; r < matrix.rowLabels.size(); ++r) {
            if (m_y + rowHeight > bottom()) {
                newPage();
                head();
            }
            // Every other row shaded, so that a row reads across many columns.
            if (r % 2 == 1)
                fill(QRectF(0, m_y, width, rowHeight), QColor(242, 244, 247));
            draw(qt(matrix.rowLabels[r]), cell, QRectF(0, m_y, labelColumn - pad, rowHeight), Qt::black,
                 Qt::AlignRight);
            const std::vector<std::string>* row = r < matrix.cells.size() ? &matrix.cells[r] : nullptr;
            for (std::size_t c = from; row && c < to && c < row->size(); ++c)
                draw(qt((*row)[c]), cell,
                     QRectF(labelColumn + double(c - from) * valueColumn, m_y, valueColumn - pad, rowHeight),
                     Qt::black, Qt::AlignRight);
            m_y += rowHeight;
        }
        m_y += points(10);
    }
    m_y += points(4);
}

} // namespace reportlayout
