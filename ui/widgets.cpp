// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets.h"

#include "ui/caption_label.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cstdlib>

// Makes and styles the boxes, labels and buttons the windows share, and sizes, scrolls and places
// those windows. A line edit carries its own state, result or refused, in dynamic properties,
// which the background and clearing functions read back, so no table of boxes is kept. Placing
// works on screen rectangles in steps: a wanted place, kept on the screen, then moved clear of the
// controls marked with keepUncovered(). The scroll areas report their page's full size, from which
// showAtStartSize() opens a window with as little scrolling as the screen allows.
OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    // Tab enters a group at its selected option only, as the arrow keys then move
    // within it; a click still gives any option the focus.
    setFocusPolicy(Qt::ClickFocus);
    // Also runs when the group unchecks this option because another was chosen, so the Tab stop
    // moves along with the check mark.
    connect(this, &QAbstractButton::toggled, this,
            [this](bool checked) { setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus); });
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    // Focus that returns because the window became active or a menu closed emits nothing. A plain
    // setFocus() from code also has OtherFocusReason and so counts as the user's move.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: // the arrow keys of the group
        emit gotFocus();
        break;
    default:
        break;
    }
}

namespace {

constexpr const char* ResultProperty = "quarnelResult";

// For a plain box `from` is the role whose colour it takes; for a result box it only tells a shown
// result (Base) from a muted one. The mark is read here, so markResult() must come before the call
// for the tint to follow.
void setBackground(QLineEdit* box, QPalette::ColorRole from)
{
    // Only Base is the box's own; texts keep coming from the frame it stands in.
    QPalette palette;
    palette.setResolveMask(0);
    const QColor colour =
        isResult(box) ? resultBackground(from == QPalette::Base) : QApplication::palette().color(from);
    // All three groups get the colour, so the background stays the same when the box is disabled
    // or its window loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

void markResult(QLineEdit* box, bool result)
{
    // Leaves the font alone when the mark does not change, so unmarking a box that was no result,
    // such as a soil box, does not take away its bold.
    if (isResult(box) == result)
        return;
    // Only the mark and the weight change here; the colour follows at the next background call.
    box->setProperty(ResultProperty, result);
    QFont font = box->font();
    font.setBold(result);
    box->setFont(font);
}

bool isResult(const QLineEdit* box)
{
    // A box that was not marked has no such property, and the invalid value reads as false.
    return box->property(ResultProperty).toBool();
}

QColor resultBackground(bool shown)
{
    const QPalette palette = QApplication::palette();
    // A shown result is tinted over the colour of a box, a muted one over that of a button.
    const QColor under = palette.color(shown ? QPalette::Base : QPalette::Button);
    const QColor tint = palette.color(QPalette::Highlight);
    // A seventh of the highlight: plainly tinted, the text still at full contrast.
    const auto mix = [](float a, float b) { return a + (b - a) / 7.0f; };
    // Worked out channel by channel: 1.0 under a highlight of 0.3 gives 1.0 − 0.7/7 = 0.9. Taking
    // the colours from the application's palette at each call makes the tint fit a dark theme too,
    // but a box already coloured keeps its colour until its background is set again.
    return QColor::fromRgbF(mix(under.redF(), tint.redF()), mix(under.greenF(), tint.greenF()),
                            mix(under.blueF(), tint.blueF()));
}

void setButtonFaceBackground(QLineEdit* box)
{
    setBackground(box, QPalette::Button);
}

void setWindowBackground(QLineEdit* box)
{
    setBackground(box, QPalette::Base);
}

void useBlueTexts(QWidget* widget)
{
    QPalette palette = widget->palette();
    // Disabled is left out, so a disabled widget keeps its greyed texts.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, Qt::blue);
        palette.setColor(group, QPalette::Text, Qt::blue);
    }
    widget->setPalette(palette);
}

QLineEdit* makeBox(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setAlignment(Qt::AlignCenter);
    setWindowBackground(box);
    // Room for any number the program shows (" .02952756", "-1.234567E-05"); the rest of
    // the row goes to the caption beside it, so captions wrap less.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-1.234567E-05")) + 24);
    return box;
}

QString qt(std::string_view text)
{
    // The length goes along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel* makeLabel(const QString& objectName, const QString& caption)
{
    auto* label = new CaptionLabel(caption);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

QGroupBox* makeFrame(const QString& objectName, const QString& caption)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(objectName);
    return frame;
}

QPushButton* makeButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

OptionButton* makeOption(const QString& objectName, const QString& caption)
{
    auto* option = new OptionButton(caption);
    option->setObjectName(objectName);
    return option;
}

// Bold without the result mark, so the background below is the plain button face and not the tint.
void makeSoilBox(QLineEdit* box)
{
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    setButtonFaceBackground(box);
}

void makeOutputBox(QLineEdit* box)
{
    markResult(box, true);
    setButtonFaceBackground(box);
    // Stays disabled, and so out of the Tab order, until showResult() enables it.
    box->setEnabled(false);
}

void addRow(QGridLayout* grid, int row, QLabel* label, QLineEdit* box)
{
    // As the label's buddy, the box gets the focus from a mnemonic in the caption and its
    // accessible name from the label.
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
}

namespace {

const char* const RefusedProperty = "quarnelRefused";
const QColor RefusedColour(192, 32, 32);

} // namespace

QLabel* makeRefusalLabel(const QString& objectName)
{
    QLabel* label = makeLabel(objectName, QString());
    // A reason is shown character for character, so a "<" in it is not read as markup; line breaks
    // between several reasons still work.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, RefusedColour);
    label->setPalette(palette);
    label->hide();
    return label;
}

// Replaces the reason already there; a caller with several for one box joins them first, as
// UserSoilDialog::showProblems() does.
void showRefusedBox(QLineEdit* box, QLabel* message, const QString& reason)
{
    box->setProperty(RefusedProperty, true);
    box->setStyleSheet(
        QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 3px; padding: 1px 2px; }")
            .arg(RefusedColour.name()));
    // The reason also goes to screen readers, which do not learn of it from the red frame.
    box->setAccessibleDescription(reason);
    message->setText(reason);
    message->show();
}

void clearRefusedBox(QLineEdit* box, QLabel* message)
{
    // UserSoilDialog calls this at each edit, so a box without a mark returns before its style
    // sheet is touched; setting one restyles the widget.
    if (!isRefusedBox(box))
        return;
    box->setProperty(RefusedProperty, false);
    // Empties the whole style sheet, so a box used with these functions cannot keep one of its
    // own.
    box->setStyleSheet(QString());
    box->setAccessibleDescription(QString());
    message->clear();
    message->hide();
}

bool isRefusedBox(const QLineEdit* box)
{
    return box->property(RefusedProperty).toBool();
}

// Turns the look of makeOutputBox() around: the tint over a box's colour instead of a button's,
// and the box enabled, so its text can be selected and copied.
void showResult(QLineEdit* box, const QString& text)
{
    markResult(box, true);
    setWindowBackground(box);
    box->setEnabled(true);
    box->setText(text);
}

namespace {

// QScrollArea caps its size hint at 36 × 24 lines of text, which would give the window a
// start size in which a taller page scrolls.
class PageScrollArea : public QScrollArea {
  public:
    // The page's full hint plus the frame on both sides: a page of 300 × 700 in a frame 1 wide
    // asks for 302 × 702.
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return (widget() ? widget()->sizeHint() : QSize()) + QSize(frame, frame);
    }
    QSize minimumSizeHint() const override
    {
        // The width is held at the page's minimum, so that the page need not scroll sideways; the
        // height stays the small one of a plain scroll area, as scrolling down is accepted.
        const QSize least = QScrollArea::minimumSizeHint();
        if (!widget())
            return least;
        return {std::max(least.width(), widget()->minimumSizeHint().width() + 2 * frameWidth()),
                least.height()};
    }
};

// A scroll area that keeps its page at least as tall as the page's height for the width left
// beside a vertical scroll bar, which a plain one measures before the bar takes its room.
class GroupScrollArea : public PageScrollArea {
  public:
    GroupScrollArea() = default;

  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class goes first, since it gives the viewport the size that fit() measures.
        PageScrollArea::resizeEvent(event);
        fit();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A LayoutRequest reaches the page when something in it changes its needs, such as a label
        // being shown, while the area itself is not resized. scrollableGroup() installs this
        // filter; without it the page could stay cut until the next resize.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            fit();
        return PageScrollArea::eventFilter(watched, event);
    }

  public:
    // The minimum height is set only when it differs, because setting it posts another
    // LayoutRequest, which comes back here through eventFilter().
    void fit()
    {
        QWidget* page = widget();
        if (!page || !page->hasHeightForWidth())
            return;
        // A visible bar has already taken its width from the viewport; a hidden one is subtracted
        // here. A viewport 400 wide with a hidden bar of 15 is measured at 385, and again at 385
        // once the bar shows, so the height does not jump as the bar comes and goes.
        const int bar = verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width();
        const int needed = page->heightForWidth(std::max(1, viewport()->width() - bar));
        // Only where the page would otherwise be cut: a page that fits keeps its room.
        if (needed > viewport()->height() && page->minimumHeight() != needed)
            page->setMinimumHeight(needed);
        else if (needed <= viewport()->height() && page->minimumHeight() != 0)
            page->setMinimumHeight(0);
    }
};

} // namespace

// The area is named after the page, so the page needs its object name before this call. The area
// takes ownership of the page.
QScrollArea* scrollableGroup(QWidget* page)
{
    auto* area = new GroupScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    page->installEventFilter(area);
    return area;
}

// Works in two passes. The window is first shown at its size hint, so that its layouts give the
// shared areas real widths; then each scroll area's page is measured at that width and the window
// grows by the largest shortfall.
void showAtStartSize(QWidget* window)
{
    const QScreen* screen = window->screen();
    const QSize room = screen ? screen->availableGeometry().size() * 0.95 : window->sizeHint();
    // The minimum is applied last, so it wins over the limit of 95 % of the screen.
    window->resize(window->sizeHint().boundedTo(room).expandedTo(window->minimumSizeHint()));
    window->show();
    // The pages share their tab widget's room; a page's height is known for a width only.
    int missingWidth = 0;
    int missingHeight = 0;
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        QWidget* page = area->widget();
        // The parent's room is measured, not the area's own: an area on a tab not yet shown may
        // not have been laid out.
        const QWidget* shared = area->parentWidget();
        if (!page || !shared)
            continue;
        // A page not shown yet has its style's fonts and margins only once polished.
        page->ensurePolished();
        const int frame = 2 * area->frameWidth();
        const int width = std::max(shared->width() - frame, page->minimumSizeHint().width());
        const int height =
            std::max(page->minimumSizeHint().height(),
                     page->hasHeightForWidth() ? page->heightForWidth(width) : page->sizeHint().height());
        // In a parent of 600 × 400 without a frame, a page 480 tall at width 600 lacks 80 in
        // height. The largest shortfall counts, not the sum, as the pages take turns in the same
        // room.
        missingWidth = std::max(missingWidth, width + frame - shared->width());
        missingHeight = std::max(missingHeight, height + frame - shared->height());
    }
    // The limit is raised to the present size where that is larger, so this step can grow the
    // window but not shrink it.
    const QSize grown =
        (window->size() + QSize(missingWidth, missingHeight)).boundedTo(room.expandedTo(window->size()));
    if (grown != window->size())
        window->resize(grown);
    centreOnScreen(window);
}

// The plain variant, for pages that need no correction of their height for the scroll bar; it
// names the area and takes ownership as scrollableGroup() does.
QScrollArea* scrollable(QWidget* page)
{
    auto* area = new PageScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

void fitHeightToWidth(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    // Takes in changes still pending, such as a label just shown; without it the height below
    // could be that of the old contents.
    layout->activate();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                   : layout->totalSizeHint().height();
    // Grows only: a window the user made taller keeps its height, and one that grew for a message
    // does not shrink when it goes.
    if (height > window->height())
        window->resize(window->width(), height);
}

// Links neighbours from front to back: A, B, C gives A to B, then B to C. That order matters, as
// each call puts the second widget after the first. A list of one or none changes nothing. The
// widgets must stand in the same window.
void chainTabOrder(const QList<QWidget*>& widgets)
{
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void closeOnEscape(QWidget* window)
{
    onEscape(window, [window] { window->close(); });
}

void onEscape(QWidget* window, std::function<void()> action)
{
    // A child of the window, so it is deleted with it, and active wherever in the window the focus
    // is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, std::move(action));
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        // move() places the frame, not the contents, so the frame is what gets centred; geometry()
        // would leave the window off by its title bar.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

namespace {

constexpr int WindowGap = 8;
const char* const KeepUncoveredProperty = "quarnelKeepUncovered";

// Where the controls of `window` marked with keepUncovered stand on the screen (those shown).
QList<QRect> uncoveredAreas(const QWidget* window)
{
    QList<QRect> areas;
    if (!window)
        return areas;
    // Positions are mapped to the screen, because a control's own are relative to its parent,
    // while the window frames compared with them are in screen coordinates.
    for (const QWidget* control : window->findChildren<QWidget*>())
        if (control->property(KeepUncoveredProperty).toBool() && control->isVisible())
            areas << QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    return areas;
}

bool coversAny(const QRect& frame, const QList<QRect>& areas)
{
    return std::any_of(areas.begin(), areas.end(), [&frame](const QRect& area) {
        // Each area is widened by half the gap, 4 pixels a side. The places clearOf() proposes
        // beside an area are the full 8 away and so pass, as does the 4-pixel distance
        // placeNextTo() starts from.
        return frame.intersects(area.adjusted(-WindowGap / 2, -WindowGap / 2, WindowGap / 2, WindowGap / 2));
    });
}

// `frame` kept on the screen: where the screen is too small, its top left stays on it.
QRect keptOn(QRect frame, const QRect& available)
{
    // QRect's right() is left + width − 1, hence the + 1: on a screen from 0 to 1919, a frame 500
    // wide may start at 1420 at the furthest. The inner max keeps the upper bound from falling
    // below the lower for a frame wider than the screen, which std::clamp does not allow.
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1)));
    return frame;
}

// The place on the screen nearest to `frame`'s that covers none of `areas`: beside or above
// or below each of them, or at an edge of the screen; `frame` as it is where none does.
QRect clearOf(const QRect& frame, const QRect& available, const QList<QRect>& areas)
{
    if (!coversAny(frame, areas))
        return frame;
    // Each left is tried with each top, so one area gives 5 × 5 = 25 places. The frame's own left
    // and top are among them, which lets it move straight sideways, up or down.
    QList<int> lefts{frame.left(), available.left(), available.right() - frame.width() + 1};
    QList<int> tops{frame.top(), available.top(), available.bottom() - frame.height() + 1};
    for (const QRect& area : areas) {
        lefts << area.right() + WindowGap << area.left() - WindowGap - frame.width();
        tops << area.bottom() + WindowGap << area.top() - WindowGap - frame.height();
    }
    QRect best = frame;
    int bestDistance = -1;
    for (int left : std::as_const(lefts))
        for (int top : std::as_const(tops)) {
            const QRect placed(QPoint(left, top), frame.size());
            if (!available.contains(placed) || coversAny(placed, areas))
                continue;
            // The distance is the sum of the moves across and down. Of two equally near places the
            // earlier one stays, as only a smaller distance replaces it.
            const int distance = std::abs(left - frame.left()) + std::abs(top - frame.top());
            if (bestDistance < 0 || distance < bestDistance) {
                best = placed;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace

// Only sets a property, which uncoveredAreas() looks up at each placing; a marked control that is
// hidden then does not count.
void keepUncovered(QWidget* control)
{
    control->setProperty(KeepUncoveredProperty, true);
}

void placeBeside(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!owner || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect beside = owner->frameGeometry();
    QRect frame = window->frameGeometry();
    // With the screen ending at 1919 and the owner at 1399, 1919 − 1399 − 8 = 512 pixels are left:
    // a window 500 wide fits, from 1408 to 1907.
    const int roomRight = available.right() - beside.right() - WindowGap;
    const int roomLeft = beside.left() - available.left() - WindowGap;
    // The right side is taken when the window fits there or when it has at least as much room as
    // the left. Where neither side is wide enough, the roomier one is the start and keptOn() pulls
    // the window back.
    if (roomRight >= frame.width() || roomRight >= roomLeft)
        frame.moveLeft(beside.right() + 1 + WindowGap);
    else
        frame.moveRight(beside.left() - 1 - WindowGap);
    frame.moveTop(beside.top());
    // Never off the screen, even where that means covering part of the owner.
    frame = clearOf(keptOn(frame, available), available, uncoveredAreas(owner));
    window->move(frame.topLeft());
}

void placeNextTo(QWidget* window, const QWidget* anchor)
{
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!anchor || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect button(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    QRect frame = window->frameGeometry();
    // Starts below the anchor with 4 pixels between them, and goes above it when the bottom would
    // pass the end of the screen.
    frame.moveTopLeft(QPoint(button.left(), button.bottom() + 1 + WindowGap / 2));
    if (frame.bottom() > available.bottom())
        frame.moveBottom(button.top() - 1 - WindowGap / 2);
    // The anchor joins the marked controls, so the window also keeps off the button it belongs to,
    // as long as some place on the screen is clear of them all.
    frame = clearOf(keptOn(frame, available), available, uncoveredAreas(anchor->window()) << button);
    window->move(frame.topLeft());
}

void bringToFront(QWidget* window)
{
    // Shown first, as raising and activating act on a window that is up. Whether it really gets
    // the focus is for the window system to decide.
    window->show();
    window->raise();
    window->activateWindow();
}
