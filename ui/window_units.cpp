// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_units.h"

#include "ui/widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>

#include <algorithm>

using quarnel::UnitSystem;

namespace {

// Holds a US and a metric caption for each control that names a unit and swaps them without
// changing the room asked for. Buttons and frames carry both texts as dynamic properties, and a
// shared event filter renews their minimum width when font or style changes. A UnitLabel instead
// keeps the other caption in a hidden child label and merges both measurements in its size hints.
// showUnitCaptions then walks a window and switches both kinds.
const char* const UsCaption = "quarnelUsCaption";
const char* const MetricCaption = "quarnelMetricCaption";

QString captionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return {};
}

void setCaption(QWidget* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(caption);
}

// The width the control needs for either caption: a frame's title sets its least width, a
// button's caption the width it asks for.
void reserveRoom(QWidget* control)
{
    // Measuring puts each caption on the control in turn, so the shown one is saved here and
    // restored afterwards. With widths of 80 and 110 the minimum becomes 110, replacing a minimum
    // width set elsewhere.
    const QString shown = captionOf(control);
    const bool frame = qobject_cast<QGroupBox*>(control) != nullptr;
    control->setMinimumWidth(0);
    int width = 0;
    for (const char* name : {UsCaption, MetricCaption}) {
        setCaption(control, control->property(name).toString());
        width = std::max(width, frame ? control->minimumSizeHint().width() : control->sizeHint().width());
    }
    setCaption(control, shown);
    control->setMinimumWidth(width);
}

// Measures again whenever the control's looks are settled or change.
class CaptionRoom : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            reserveRoom(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        // False lets the control still handle the event itself.
        return false;
    }
};

void setCaptions(QWidget* control, std::string_view us, std::string_view metric)
{
    control->setProperty(UsCaption, qt(us));
    control->setProperty(MetricCaption, qt(metric));
    setCaption(control, qt(us));
    // One filter serves all controls and belongs to the application object, which must exist
    // before the first call.
    static CaptionRoom* const room = new CaptionRoom(QCoreApplication::instance());
    control->installEventFilter(room);
    reserveRoom(control);
}

} // namespace

UnitLabel::UnitLabel(const QString& us, const QString& metric, QWidget* parent)
    : CaptionLabel(us, parent), m_us(us), m_metric(metric), m_other(new CaptionLabel(metric, this))
{
    // Hidden explicitly, or the child would appear together with its parent.
    m_other->hide();
}

void UnitLabel::showUnits(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    setText(metric ? m_metric : m_us);
    m_other->setText(metric ? m_us : m_metric);
}

// Runs before each measurement because word wrap can be set after construction, as makeUnitLabel
// does.
void UnitLabel::matchOther() const
{
    if (m_other->wordWrap() != wordWrap())
        m_other->setWordWrap(wordWrap());
}

QSize UnitLabel::sizeHint() const
{
    matchOther();
    // Width and height are maximised separately: 120x20 and 90x35 give 120x35.
    return CaptionLabel::sizeHint().expandedTo(m_other->sizeHint());
}

QSize UnitLabel::minimumSizeHint() const
{
    matchOther();
    return CaptionLabel::minimumSizeHint().expandedTo(m_other->minimumSizeHint());
}

int UnitLabel::heightForWidth(int width) const
{
    matchOther();
    return std::max(CaptionLabel::heightForWidth(width), m_other->heightForWidth(width));
}

UnitLabel* makeUnitLabel(const QString& objectName, std::string_view us, std::string_view metric)
{
    auto* label = new UnitLabel(qt(us), qt(metric));
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

// The overloads admit just the two types that captionOf and setCaption handle; a further type
// needs a branch in both. Calling this again shows the US caption until the next showUnitCaptions.
void setUnitCaption(QAbstractButton* button, std::string_view us, std::string_view metric)
{
    setCaptions(button, us, metric);
}

void setUnitCaption(QGroupBox* frame, std::string_view us, std::string_view metric)
{
    setCaptions(frame, us, metric);
}

void showUnitCaptions(QWidget* root, UnitSystem units)
{
    const char* const name = units == UnitSystem::Metric ? MetricCaption : UsCaption;
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    // findChildren leaves out the root itself, which may carry captions too.
    controls.prepend(root);
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<UnitLabel*>(control))
            label->showUnits(units);
        else if (control->property(name).isValid())
            setCaption(control, control->property(name).toString());
    }
}
