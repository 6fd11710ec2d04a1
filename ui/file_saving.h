// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving from a window: the save dialogs' filters and the report's file name, the one
// atomic save of the engine, and a message box that says which file could not be saved and why.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace quarnel {
struct ReportContent;
}
class QFileDialog;
class QWidget;

// A filter list of pairs "Description|*.ext;*.ext2|..." as save-dialog name filters
// ("Description (*.ext *.ext2)"), the description kept whole where it already ends
// with its patterns.
QStringList nameFiltersFrom(const QString& filter);

// Asks for the name of a PDF report in `dialog`, proposing `proposed` (or none); empty
// when the dialog is cancelled.
QString askReportFileName(QFileDialog& dialog, const QString& proposed);

// Writes the report; a message box on `parent` says why when it cannot be written.
bool saveReportShowingFailure(QWidget* parent, const quarnel::ReportContent& report, const QString& name);

// The bytes of a file name as the system takes them.
std::string fileNameBytes(const QString& name);

// "Cannot Save": the file and the reason.
void showSaveFailure(QWidget* parent, const QString& name, const QString& reason);

// Writes `contents` whole or not at all; false (after the message) when it cannot.
bool saveFileShowingFailure(QWidget* parent, const QString& name, const QByteArray& contents);
