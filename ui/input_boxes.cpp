// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/input_boxes.h"

#include "results/design_session.h"
#include "ui/design_tab_parts.h"
#include "ui/widgets.h"
#include "ui/window_units.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace quarnel;

namespace {

// Makes a tab's input boxes from the rows of inputTable() and keeps them in step with the
// session's design. The constructor gives each row of its tab a box and a caption, both filed
// under the row's name. Typing flows from box to session through textChanged; showDesign goes the
// other way with m_showing set, so its own writes are not sent back. Layout, tab order and
// descriptions walk m_rows and so follow the table's order.
QWidget* makeCaption(const InputRow& row)
{
    const QString name = qt(row.captionName);
    // An empty metric text means one caption for both unit systems; the US text is then used
    // alone.
    const bool twoCaptions = !row.caption.metric.empty();
    switch (row.captionKind) {
    case CaptionKind::Button: {
        QPushButton* button = makeButton(name, qt(row.caption.us));
        if (twoCaptions)
            setUnitCaption(button, row.caption.us, row.caption.metric);
        return button;
    }
    case CaptionKind::Option: {
        OptionButton* option = makeOption(name, qt(row.caption.us));
        if (twoCaptions)
            setUnitCaption(option, row.caption.us, row.caption.metric);
        return option;
    }
    case CaptionKind::Label:
        break;
    }
    if (twoCaptions)
        return makeUnitLabel(name, row.caption.us, row.caption.metric);
    return makeLabel(name, qt(row.caption.us));
}

} // namespace

InputBoxes::InputBoxes(DesignSession& session, InputTab tab, QObject* parent)
    : QObject(parent), m_session(session)
{
    for (const InputRow& row : inputTable()) {
        if (row.tab != tab)
            continue;
        // Only the address is kept, so the table's rows must outlive this object.
        m_rows.append(&row);
        const std::string name(row.name);
        QLineEdit* box = makeBox(qt(row.name), qt(row.start));
        if (row.placement == Placement::Soil || row.placement == Placement::Profile)
            makeSoilBox(box);
        else if (row.placement == Placement::Result)
            makeOutputBox(box);
        m_boxes.emplace(name, box);
        m_captions.emplace(name, makeCaption(row));
        // textChanged also fires when the program sets a text. m_showing holds back only the write
        // to the session; listeners still get the signal.
        connect(box, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            if (!m_showing)
                m_session.setBoxText(name, text.toStdString());
            emit textChanged();
        });
        // Unlike textChanged, textEdited is not sent for setText, so edited() reports the user's
        // own changes only.
        connect(box, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { emit edited(name, text); });
        connect(box, &QLineEdit::returnPressed, this, &InputBoxes::returnPressed);
    }
}

QList<const InputRow*> InputBoxes::rows(Placement placement) const
{
    QList<const InputRow*> rows;
    for (const InputRow* row : m_rows)
        if (row->placement == placement)
            rows.append(row);
    return rows;
}

QLineEdit* InputBoxes::box(std::string_view name) const
{
    const auto found = m_boxes.find(name);
    return found == m_boxes.end() ? nullptr : found->second;
}

QWidget* InputBoxes::caption(std::string_view name) const
{
    const auto found = m_captions.find(name);
    return found == m_captions.end() ? nullptr : found->second;
}

QAbstractButton* InputBoxes::captionButton(std::string_view name) const
{
    // Null for a label caption and also for an unknown name, since qobject_cast passes a null
    // pointer through.
    return qobject_cast<QAbstractButton*>(caption(name));
}

QList<QLineEdit*> InputBoxes::boxes() const
{
    QList<QLineEdit*> all;
    for (const InputRow* row : m_rows)
        all.append(box(row->name));
    return all;
}

// Returns the next free grid row, so that calls can be chained: three rows placed from first = 2
// fill rows 2, 3 and 4, and the result is 5.
int InputBoxes::addRows(QGridLayout* grid, Placement placement, int first)
{
    int next = first;
    for (const InputRow* row : rows(placement)) {
        QLineEdit* input = box(row->name);
        QWidget* name = caption(row->name);
        if (auto* label = qobject_cast<QLabel*>(name)) {
            addRow(grid, next, label, input);
        } else {
            grid->addWidget(name, next, 0);
            grid->addWidget(input, next, 1);
        }
        ++next;
    }
    return next;
}

QList<QWidget*> InputBoxes::tabStops(Placement placement) const
{
    QList<QWidget*> stops;
    for (const InputRow* row : rows(placement)) {
        // Only a push-button caption becomes a stop, just ahead of its box. For option and label
        // captions the box alone is listed.
        if (row->captionKind == CaptionKind::Button)
            stops.append(caption(row->name));
        stops.append(box(row->name));
    }
    return stops;
}

void InputBoxes::showDesign()
{
    // The design holds what the boxes would write back; only the program writes here.
    m_showing = true;
    for (const InputRow* row : m_rows) {
        QLineEdit* input = box(row->name);
        const QString text = qt(m_session.design().text(row->name));
        // setText moves the cursor to the end and clears the selection and undo history, so a box
        // that already has the right text, such as the one being typed in, is left alone.
        if (input->text() != text)
            input->setText(text);
    }
    m_showing = false;
}

void InputBoxes::refuse(QWidget* parent, const char* message)
{
    showRefusal(parent, message);
    // The message doubles as the pointer to the box: the name quoted in it decides where the focus
    // goes.
    focusBoxNamedIn(QString::fromUtf8(message));
}

bool InputBoxes::focusBoxNamedIn(const QString& message)
{
    const UnitSystem units = m_session.units();
    // Takes the quoted parts one pair at a time. In 'The "Depth" is 0' open is 4 and close 10, so
    // mid(5, 5) gives Depth. Without a match the search goes on after the closing quote, which is
    // thus not mistaken for an opening one; an unpaired quote ends it.
    for (qsizetype open = message.indexOf('"'); open >= 0; open = message.indexOf('"', open + 1)) {
        const qsizetype close = message.indexOf('"', open + 1);
        if (close < 0)
            break;
        const std::string quoted = message.mid(open + 1, close - open - 1).toStdString();
        for (const InputRow* row : std::as_const(m_rows)) {
            if (quoted != namedIn(*row, units) && quoted != row->caption.in(units))
                continue;
            QLineEdit* named = box(row->name);
            if (m_reveal)
                m_reveal(named);
            // Tested after m_reveal, which gets its chance to bring the box into view first. A box
            // still hidden or disabled ends the search with false, even if the message quotes
            // further names.
            if (!named->isVisible() || !named->isEnabled())
                return false;
            named->setFocus(Qt::OtherFocusReason);
            named->selectAll();
            return true;
        }
        open = close;
    }
    return false;
}

void InputBoxes::describe(UnitSystem units)
{
    for (const InputRow* row : m_rows) {
        QLineEdit* input = box(row->name);
        QWidget* name = caption(row->name);
        input->setToolTip(qt(tooltipIn(*row, units)));
        if (const auto* button = qobject_cast<const QAbstractButton*>(name)) {
            // Takes the button's text as it stands, so the captions must already be in `units`
            // when this runs.
            input->setAccessibleName(button->text());
            continue;
        }
        // A box of a range frame is named by its frame and its label ("... From").
        const auto* frame = qobject_cast<const QGroupBox*>(input->parentWidget());
        const auto* label = qobject_cast<const QLabel*>(name);
        // A frame titled "Spacing" with the label "From" gives "Spacing From". Boxes of other
        // placements, or in an untitled frame, are given no name here.
        if (label && frame && !frame->title().isEmpty() &&
            (row->placement == Placement::Series || row->placement == Placement::Range))
            input->setAccessibleName(frame->title() + QLatin1Char(' ') + label->text());
    }
}
