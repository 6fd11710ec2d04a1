// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answering the program's own (not native) file dialogs as a user does: the file name typed
// into the name box and Return pressed.
#pragma once

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "gui/guitest.h"

#include <memory>

namespace guitest {

// Types `name` (a full path) into `modal`, which must be the file dialog `objectName`, and
// presses Return; false when it is not that dialog or does not take the name.
inline bool typeFileName(QWidget* modal, const char* objectName, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || dialog->objectName() != QLatin1String(objectName)) {
        modal->close();
        return false;
    }
    // The dialog selects what it proposes once its folder is listed; typing before that
    // would be overwritten.
    QTest::qWait(100);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->clear();
    QTest::keyClicks(edit, name);
    if (QCompleter* completer = edit->completer())
        completer->popup()->hide();
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog->isVisible()) {
        dialog->reject();
        return false;
    }
    return true;
}

struct FileDialogAnswered {
    bool typed = false; // the dialog came up and took the name
    Answered message;   // the message box that followed, if any
};

// Runs `action`, which opens the file dialog `objectName`, gives it `name`, and answers the
// message box that follows (with `button` where it has one).
inline FileDialogAnswered answerFileDialog(const std::function<void()>& action, const char* objectName,
                                           const QString& name,
                                           QMessageBox::StandardButton button = QMessageBox::NoButton)
{
    FileDialogAnswered result;
    std::unique_ptr<ModalAnswerer> message;
    // The message comes once the dialog has closed: armed after the name is taken, so that
    // it does not take the dialog for the message.
    answerModal(action, [&](QWidget* modal) {
        result.typed = typeFileName(modal, objectName, name);
        message = std::make_unique<ModalAnswerer>(std::function<void(QWidget*)>{}, button);
    });
    if (message) {
        message->waitAnswered(300);
        result.message = message->answered();
    }
    return result;
}

} // namespace guitest
