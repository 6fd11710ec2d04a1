// Saving from a window: the one atomic save of the engine, and a message box that says
// which file could not be saved and why.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The bytes of a file name as the system takes them.
std::string fileNameBytes(const QString& name);

// "Cannot Save": the file and the reason.
void showSaveFailure(QWidget* parent, const QString& name, const QString& reason);

// Writes `contents` whole or not at all; false (after the message) when it cannot.
bool saveFileShowingFailure(QWidget* parent, const QString& name, const QByteArray& contents);
