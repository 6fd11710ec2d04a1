// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small dialog that adds or edits one of My Soils: a labelled box for each field of the
// soil. OK hands the soil to a save that may refuse it, and the dialog then stays open with
// each refused box marked where it stands.
#pragma once

#include "soils/user_soils.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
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

    // Marks the box of each problem's field (a red frame, the reason under it) and gives the
    // first of them the focus; a problem of the soil as a whole marks none.
    void showProblems(const std::vector<quarnel::SoilProblem>& problems);
    // The box of a field as a soil file's heading names it ("hydCon"); nullptr for another.
    QLineEdit* boxOf(std::string_view field) const;
    // The line under a field's box that gives why it was refused.
    QLabel* problemOf(std::string_view field) const;

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Field {
        std::string_view name;
        QLineEdit* box;
        QLabel* problem;
    };
    void clearProblems();

    std::function<bool(const quarnel::UserSoil&)> m_save;
    std::vector<Field> m_fields;
    QLineEdit* txtSoilName = nullptr;
    QLineEdit* txtSoilGroup = nullptr;
    QLineEdit* txtSoilHydCon = nullptr;
    QLineEdit* txtSoilDrainPor = nullptr;
    QLineEdit* txtSoilImpDepth = nullptr;
    QLineEdit* txtSoilNote = nullptr;
    QLineEdit* txtSoilHydConBelow = nullptr;
};
