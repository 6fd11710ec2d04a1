// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Edit › Preferences...: the units the window works in and the document set (the data path),
// with a folder picker. It holds no settings of its own: it starts from what the window uses
// and hands the choices back, which the window applies as the Units menu and the Specify Data
// Path button do.
#pragma once

#include "common/units.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    PreferencesDialog(quarnel::UnitSystem units, const QString& dataPath, QWidget* parent = nullptr);

    quarnel::UnitSystem units() const;
    // The data path as typed, white space at either end dropped; empty means the program's
    // own documents, as in the Specify Data Path box.
    QString dataPath() const;
    // Whether the data path was changed from the one the dialog started with.
    bool dataPathChanged() const;

    // Why the typed data path is refused (a local folder that is not there), else empty.
    static QString dataPathProblem(const QString& path);

  public slots:
    // A refused data path keeps the dialog open, the box marked and the reason under it.
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void chooseFolder();
    void showProblem(const QString& problem);

    QString m_startPath;
    QRadioButton* optPrefUs = nullptr;
    QRadioButton* optPrefMetric = nullptr;
    QLineEdit* txtPrefDataPath = nullptr;
    QPushButton* cmdPrefBrowse = nullptr;
    QLabel* lblPrefDataPathProblem = nullptr;
};
