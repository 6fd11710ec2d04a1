// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small dialog that adds or edits one of My Soils: a labelled box for each field of the
// soil. OK hands the soil to a save that may refuse it, and the dialog then stays open.
#pragma once

#include "soils/user_soils.h"

#include <QDialog>

#include <functional>

class QLineEdit;

class UserSoilDialog : public QDialog {
    Q_OBJECT
  public:
    // `save` keeps the soil or says why it cannot (false keeps the dialog open).
    UserSoilDialog(const QString& caption, const quarnel::UserSoil& soil,
                   std::function<bool(const quarnel::UserSoil&)> save, QWidget* parent = nullptr);

    // The soil as the boxes hold it.
    quarnel::UserSoil soil() const;
    void setSave(std::function<bool(const quarnel::UserSoil&)> save) { m_save = std::move(save); }

  public slots:
    void accept() override;

  private:
    std::function<bool(const quarnel::UserSoil&)> m_save;
    QLineEdit* txtSoilName = nullptr;
    QLineEdit* txtSoilGroup = nullptr;
    QLineEdit* txtSoilHydCon = nullptr;
    QLineEdit* txtSoilDrainPor = nullptr;
    QLineEdit* txtSoilImpDepth = nullptr;
    QLineEdit* txtSoilNote = nullptr;
    QLineEdit* txtSoilHydConBelow = nullptr;
};
