// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/caption_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Measures and draws wrapped plain captions with an invisible word joiner after slashes, where a
// line could otherwise break. The size methods and paintEvent each ask ownDrawing first and leave
// other content to QLabel. Measuring and painting must use the same unbroken text and wrapping
// flags, or the height given to the layout would not fit the lines drawn. The joiners are added
// afresh each time and never stored in the label.
constexpr QChar WordJoiner(0x2060);
// A height no caption should reach, so measuring is not limited by it; minimumSizeHint also uses
// it as a width, to keep the text from wrapping.
constexpr int Tall = 1 << 20;

} // namespace

CaptionLabel::CaptionLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QString CaptionLabel::unbroken(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown += text[i];
        // "ft/day" gets a joiner; "and / or" and a slash at either end of the text do not.
        if (text[i] == QLatin1Char('/') && i > 0 && i + 1 < text.size() && !text[i - 1].isSpace() &&
            !text[i + 1].isSpace())
            shown += WordJoiner;
    }
    return shown;
}

bool CaptionLabel::ownDrawing() const
{
    return wordWrap() && textFormat() != Qt::RichText &&
           !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text())) && pixmap().isNull();
}

int CaptionLabel::frameWidth() const
{
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

QSize CaptionLabel::textSize(int width) const
{
    const QMargins m = contentsMargins();
    // Keeps the rectangle at least one pixel wide when the frame takes up the whole width.
    const int room = std::max(1, width - frameWidth());
    const QRect bound = fontMetrics().boundingRect(QRect(0, 0, room, Tall),
                                                   int(alignment()) | Qt::TextWordWrap, unbroken(text()));
    return {bound.width() + frameWidth(), bound.height() + m.top() + m.bottom() + 2 * margin()};
}

QSize CaptionLabel::sizeHint() const
{
    if (!ownDrawing())
        return QLabel::sizeHint();
    // As a label hints its size: 80 characters wide, narrower where the text then takes
    // fewer than four lines, and narrower again where it takes fewer than two.
    const int wide = fontMetrics().averageCharWidth() * 80 + frameWidth();
    // With characters 7 pixels wide and no frame, the first try is 560. A single line of 250 is
    // not over half of that but is over a quarter, so it is measured again at 140.
    QSize size = textSize(wide);
    const int line = fontMetrics().lineSpacing();
    const int inner = wide - frameWidth();
    if (size.height() < 4 * line && size.width() - frameWidth() > inner / 2)
        size = textSize(inner / 2 + frameWidth());
    if (size.height() < 2 * line && size.width() - frameWidth() > inner / 4)
        size = textSize(inner / 4 + frameWidth());
    return size;
}

QSize CaptionLabel::minimumSizeHint() const
{
    if (!ownDrawing())
        return QLabel::minimumSizeHint();
    // As narrow as its widest piece between two break opportunities, and as low as a line:
    // the layout asks for the height that goes with the width it gives.
    const QString shown = unbroken(text());
    // Breaks are sought in the joined text, so "(ft/day)" counts as one piece. Trimming leaves out
    // the space before a break, which needs no room at a line's end.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, shown);
    int widest = 0;
    qsizetype from = 0;
    while (breaks.toNextBoundary() != -1) {
        const qsizetype to = breaks.position();
        widest = std::max(widest, fontMetrics().horizontalAdvance(shown.mid(from, to - from).trimmed()));
        from = to;
    }
    const int oneLine = textSize(Tall).height();
    return {widest + frameWidth(), std::min(oneLine, sizeHint().height())};
}

int CaptionLabel::heightForWidth(int width) const
{
    if (!ownDrawing())
        return QLabel::heightForWidth(width);
    return textSize(width).height();
}

void CaptionLabel::paintEvent(QPaintEvent* event)
{
    if (!ownDrawing()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // The same frame and margin that textSize adds are taken off here.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextWordWrap, palette(), isEnabled(),
                          unbroken(text()), foregroundRole());
}
