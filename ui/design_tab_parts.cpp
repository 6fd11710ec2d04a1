// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_tab_parts.h"

#include "ui/widgets.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

void showModeBoxes(QLineEdit* output, QLineEdit* input)
{
    if (output) {
        setButtonFaceBackground(output);
        output->setEnabled(false);
    }
    if (input) {
        setWindowBackground(input);
        input->setEnabled(true);
    }
}

void showRangeFrame(QGroupBox* range, QGroupBox* single, bool showRange)
{
    range->setVisible(showRange);
    single->setVisible(!showRange);
    if (showRange)
        range->raise();
}

void keepRoomWhenHidden(const QList<QWidget*>& frames)
{
    for (QWidget* frame : frames) {
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
    }
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

void showRefusal(QWidget* parent, const char* message)
{
    QMessageBox::warning(parent, QCoreApplication::translate("DesignTab", "Cannot Calculate"),
                         QString::fromStdString(message));
}
