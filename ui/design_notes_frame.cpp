// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_notes_frame.h"

#include "ui/widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace quarnel;

// Lays out three labelled boxes in a grid and carries their texts to and from a DesignNotes value.
// A change to one box's text, whether typed or written by setNotes(), makes the frame read all
// three through notes() and emit `changed` with the result. The boxes themselves are the only
// store, so there is no second copy to keep in step.
DesignNotesFrame::DesignNotesFrame(QWidget* parent) : QGroupBox(tr("Design"), parent)
{
    setObjectName(QStringLiteral("fraDesign"));
    auto* grid = new QGridLayout(this);
    // The boxes start without a parent; adding them to the grid, which is already installed on
    // this frame, makes the frame their owner.
    const auto box = [](const char* name, const QString& tip) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setToolTip(tip);
        return edit;
    };
    txtField = box("txtField", tr("The field or site the design is for; the report prints it in its header"));
    txtDesigner = box("txtDesigner", tr("Who made the design; the report prints it in its header"));
    txtNote = box("txtNote", tr("A note to keep with the design, e.g. the landowner or what was assumed; "
                                "the report prints it in its header"));
    QLabel* lblField = makeLabel(QStringLiteral("lblField"), tr("Field or site"));
    QLabel* lblDesigner = makeLabel(QStringLiteral("lblDesigner"), tr("Designer"));
    QLabel* lblNote = makeLabel(QStringLiteral("lblNote"), tr("Note"));
    for (QLabel* label : {lblField, lblDesigner, lblNote})
        label->setWordWrap(false);
    // Field and designer share a row; the note takes the next one whole.
    lblField->setBuddy(txtField);
    lblDesigner->setBuddy(txtDesigner);
    lblNote->setBuddy(txtNote);
    grid->addWidget(lblField, 0, 0);
    grid->addWidget(txtField, 0, 1);
    grid->addWidget(lblDesigner, 0, 2);
    grid->addWidget(txtDesigner, 0, 3);
    grid->addWidget(lblNote, 1, 0);
    grid->addWidget(txtNote, 1, 1, 1, 3);
    // Spare width goes 3 to 2 between the field and designer boxes; the label columns have no
    // stretch.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    for (QLineEdit* edit : {txtField, txtDesigner, txtNote})
        connect(edit, &QLineEdit::textChanged, this, [this] { emit changed(notes()); });
}

// The braces fill DesignNotes by position, so this order must match its members.
DesignNotes DesignNotesFrame::notes() const
{
    return {txtField->text().toStdString(), txtDesigner->text().toStdString(), txtNote->text().toStdString()};
}

// Each setText() that alters a box emits `changed` at once, so one call can emit up to three
// times. The first emission can pair the new field with the old designer and note; a box given the
// text it already has emits nothing.
void DesignNotesFrame::setNotes(const DesignNotes& notes)
{
    txtField->setText(qt(notes.field));
    txtDesigner->setText(qt(notes.designer));
    txtNote->setText(qt(notes.note));
}

QList<QWidget*> DesignNotesFrame::tabOrder() const
{
    return {txtField, txtDesigner, txtNote};
}
