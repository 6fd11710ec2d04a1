// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_tab_parts.h"

#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QColor>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QVariant>

// Gives the design tabs their shared ways of dressing boxes, frames and results. Most functions
// set a widget's look outright from their arguments. showResultCurrent() instead has to undo its
// own work later, so it stores the earlier tooltip, description and colours as dynamic properties
// on the widget, and needs no table of widgets or clean-up when one is deleted.
std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

void showModeBoxes(QLineEdit* output, QLineEdit* input)
{
    if (output) {
        markResult(output, true);
        setButtonFaceBackground(output);
        output->setEnabled(false);
    }
    if (input) {
        markResult(input, false);
        setWindowBackground(input);
        input->setEnabled(true);
    }
}

// Raising puts the range frame above its siblings, which matters where the two frames share a
// place.
void showRangeFrame(QGroupBox* range, QGroupBox* single, bool showRange)
{
    range->setVisible(showRange);
    single->setVisible(!showRange);
    if (showRange)
        range->raise();
}

// sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
void keepRoomWhenHidden(const QList<QWidget*>& frames)
{
    for (QWidget* frame : frames) {
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
    }
}

// The row has no parent yet: the caller puts it into a page's layout, and the buttons then belong
// to that page's widget. The stretch at the end takes the spare width.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to this file. showResultCurrent() also compares against the text
// to recognise its own notice.
const char* const OutOfDateText = "inputs changed: Calculate again";

namespace {

// What a result looked like before it was muted, kept on the widget itself.
constexpr const char* SavedTip = "quarnelCurrentToolTip";
constexpr const char* SavedDescription = "quarnelCurrentDescription";
constexpr const char* SavedColours = "quarnelCurrentColours";
// Present only while the result is muted, so it serves as the flag as well as the colour to
// compare with.
constexpr const char* MutedColour = "quarnelMutedColour";

// Black on white gives 0.6 * 0 + 0.4 * 1 = 0.4 in each channel, a dark grey.
QColor blended(const QColor& text, const QColor& background)
{
    // Three fifths of the text: plainly fainter, still readable on either a light or a dark base.
    return QColor::fromRgbF(0.6f * text.redF() + 0.4f * background.redF(),
                            0.6f * text.greenF() + 0.4f * background.greenF(),
                            0.6f * text.blueF() + 0.4f * background.blueF());
}

} // namespace

// May be called repeatedly with the same state. Tooltip, description and colour are each checked
// on their own, so one that other code replaced while muted is kept.
void showResultCurrent(QWidget* result, bool current)
{
    // A box, or a table whose cells are drawn as a box's text.
    const bool box = qobject_cast<QLineEdit*>(result) != nullptr || qobject_cast<QAbstractItemView*>(result);
    const QPalette::ColorRole role = box ? QPalette::Text : QPalette::WindowText;
    const QPalette::ColorRole background = box ? QPalette::Base : QPalette::Window;
    const QString outOfDate = QString::fromLatin1(OutOfDateText);
    const bool muted = result->property(MutedColour).isValid();
    if (!current) {
        // A tooltip written while muted (the units' descriptions) is the one to give back.
        if (result->toolTip() != outOfDate) {
            result->setProperty(SavedTip, result->toolTip());
            result->setToolTip(outOfDate);
        }
        if (result->accessibleDescription() != outOfDate) {
            result->setProperty(SavedDescription, result->accessibleDescription());
            result->setAccessibleDescription(outOfDate);
        }
        QPalette palette = result->palette();
        // Already muted and not recoloured since. Blending again would fade it further, black on
        // white going from 0.4 to 0.64, and would save the muted colour as the original.
        if (muted && palette.color(QPalette::Active, role) == result->property(MutedColour).value<QColor>())
            return;
        const QColor active = palette.color(QPalette::Active, role);
        const QColor inactive = palette.color(QPalette::Inactive, role);
        // Active first, then inactive, the order in which they are read back below. The disabled
        // colours are not touched.
        result->setProperty(SavedColours, QVariantList{active, inactive});
        const QColor faint = blended(active, palette.color(QPalette::Active, background));
        palette.setColor(QPalette::Active, role, faint);
        palette.setColor(QPalette::Inactive, role,
                         blended(inactive, palette.color(QPalette::Inactive, background)));
        result->setPalette(palette);
        result->setProperty(MutedColour, faint);
        return;
    }
    if (result->toolTip() == outOfDate)
        result->setToolTip(result->property(SavedTip).toString());
    if (result->accessibleDescription() == outOfDate)
        result->setAccessibleDescription(result->property(SavedDescription).toString());
    if (!muted)
        return;
    QPalette palette = result->palette();
    // A colour set since (a pipe's check turning red or blue) is the current one.
    if (palette.color(QPalette::Active, role) == result->property(MutedColour).value<QColor>()) {
        const QVariantList saved = result->property(SavedColours).toList();
        palette.setColor(QPalette::Active, role, saved.value(0).value<QColor>());
        palette.setColor(QPalette::Inactive, role, saved.value(1).value<QColor>());
        result->setPalette(palette);
    }
    // Setting an invalid QVariant removes a dynamic property, so the next call sees the result as
    // not muted.
    result->setProperty(MutedColour, QVariant());
}

// The message must not be null, as a std::string is made from it. It is read as UTF-8 and shown
// untranslated; only the title goes through translate().
void showRefusal(QWidget* parent, const char* message)
{
    QMessageBox::warning(parent, QCoreApplication::translate("DesignTab", "Cannot Calculate"),
                         QString::fromStdString(message));
}
