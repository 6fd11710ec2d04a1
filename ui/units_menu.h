// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's Units menu: US customary or Metric, one of them checked, the last choice
// made in it remembered between runs.
#pragma once

#include "common/units.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class UnitsMenu : public QObject {
    Q_OBJECT
  public:
    // Adds the menu to the menu bar; the window's own actions, so their keys work anywhere in it.
    UnitsMenu(QMenuBar* menuBar, QWidget* window);

    // The system last chosen in the menu, in this run or an earlier one; US customary when
    // none was, or the setting names no system.
    static quarnel::UnitSystem remembered();

    // Checks the system the window is in, without choosing it.
    void show(quarnel::UnitSystem units);
    // Chooses `units` as a click on its item does (Preferences choose through the menu, so
    // that one choice is remembered and shown in both).
    void choose(quarnel::UnitSystem units);

  signals:
    // The user chose a system (it is remembered by then).
    void chosen(quarnel::UnitSystem units);

  private:
    QMenu* mnuUnits = nullptr;
    QAction* actUsUnits = nullptr;
    QAction* actMetricUnits = nullptr;
};
