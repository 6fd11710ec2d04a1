// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's status bar: the soil chosen and the last result calculated ("Drummer
// ( 152 ) — steady: 77 ft"), read from the session, and the menus' status tips while they
// are pointed at.
#pragma once

#include <QStatusBar>

#include <string>

namespace quarnel {
class DesignSession;
}
class QLabel;

class StatusLine : public QStatusBar {
    Q_OBJECT
  public:
    explicit StatusLine(const quarnel::DesignSession& session, QWidget* parent = nullptr);

    // What a calculation of the window last recorded.
    enum class Last { None, Steady, Transient, Pipe, SteadyRange, TransientRange };
    void showCalculated(Last last);
    // Shows the session's soil and last result again (after a soil was chosen, a design put
    // in or the units switched, which converts the result shown).
    void refresh();

    // The line as it stands.
    QString text() const;

  private:
    QString lastResult() const;

    const quarnel::DesignSession& m_session;
    Last m_last = Last::None;
    std::string m_box; // the result box of the last steady or transient design
    QLabel* lblStatus = nullptr;
};
