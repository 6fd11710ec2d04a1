// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a report's content is laid out on its pages, for render/report_pdf.cpp: from the top
// of the first page down, a new page where the next piece does not fit, every page with its
// footer. Run once without a painter to count the pages, then with one to draw them, so that
// each footer can say "page X of Y".
#pragma once

#include "results/report_types.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace reportlayout {

QString qt(const std::string& text);
QFont documentFont(double pointSize, bool bold = false, bool italic = false);

class Layout {
  public:
    // Without a painter the layout only measures: it draws nothing and starts no page, and
    // run() says how many pages the report takes. `pages` is what the footers count to.
    Layout(QPagedPaintDevice& device, QPainter* painter, const quarnel::ReportContent& report, int pages);

    // Lays the whole report out; returns its pages.
    int run();

  private:
    double points(double pt) const { return pt * m_dotsPerPoint; }
    double bottom() const;
    bool drawing() const { return m_painter != nullptr; }

    void need(double height);
    void newPage();
    double height(const QString& content, const QFont& font, double width) const;
    double advance(const QString& content, const QFont& font) const;
    void draw(const QString& content, const QFont& font, const QRectF& box, const QColor& colour = Qt::black,
              int alignment = 0);
    void text(const QString& content, const QFont& font, double after);
    void fillInLine(double left, double right, double top, double lineHeight);
    void rule(double left, double right, double y, const QColor& colour, double width);
    void fill(const QRectF& box, const QColor& colour);

    void header();
    void list(const QString& title, const std::vector<std::string>& items, const QColor& colour = Qt::black);
    void heading(const QString& content, double keepWith);
    void sectionBlock(const quarnel::ReportSection& section);
    void picture();
    void paintPicture(const QRectF& area);
    void capacityPicture();
    void footer();
    // A field layout's section and its tables across the page.
    void drainageSystem();
    void fullWidthTable(const quarnel::TitledTable& titled);

    // In report_blocks.cpp: the summary box, the old list table, the matrices.
    void summary();
    void table();
    void matrix(const quarnel::ReportMatrix& matrix);

    QPagedPaintDevice& m_device;
    QPainter* m_painter;
    const quarnel::ReportContent& m_report;
    const int m_pages;
    const double m_width;
    const double m_height;
    const double m_dotsPerPoint;
    double m_y = 0;
    int m_page = 1;
};

} // namespace reportlayout
