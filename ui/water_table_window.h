// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The water-table window frmWaterTable: the picture of the last steady or transient
// calculation, following each new one while it is open. Created on first use, dropped on close.
#pragma once

#include "drainage/water_table.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class WaterTablePicture;

class WaterTableWindow : public QWidget {
    Q_OBJECT
  public:
    // A top-level window of its own, owned by no other window, so that it keeps the
    // program running when the main window closes; shown beside `beside` the first time.
    explicit WaterTableWindow(const QWidget* beside = nullptr);

    // The picture changes in place; present() shows the window and brings it to the front.
    // The profile's values are in US units; the picture and its caption give them in `units`.
    void showSteady(quarnel::SteadyProfile profile, quarnel::UnitSystem units = quarnel::UnitSystem::Us);
    void showDrawdown(quarnel::Drawdown drawdown, quarnel::UnitSystem units = quarnel::UnitSystem::Us);
    // A design whose water table cannot be drawn: the reason instead of a picture.
    void showReason(const QString& heading, const QString& reason);
    void present();

    // What is drawn, in data units: ft from the first drain against ft above drain level
    // (steady), or days against ft above drain level (transient), whatever the units it is
    // drawn in; empty with a reason.
    const std::vector<quarnel::WaterTablePoint>& curve() const;
    const std::optional<quarnel::SteadyProfile>& steadyProfile() const { return m_profile; }
    const std::optional<quarnel::Drawdown>& drawdown() const { return m_drawdown; }
    // The units the picture is drawn in.
    quarnel::UnitSystem units() const { return m_units; }

  private:
    QLabel* lblHeading = nullptr;
    QLabel* lblCaption = nullptr;
    WaterTablePicture* picWaterTable = nullptr;
    QPushButton* cmdClose = nullptr;
    std::optional<quarnel::SteadyProfile> m_profile;
    std::optional<quarnel::Drawdown> m_drawdown;
    quarnel::UnitSystem m_units = quarnel::UnitSystem::Us;
    QPointer<const QWidget> m_beside;
    bool m_placed = false;
};
