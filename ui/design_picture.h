// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The water table of a design tab's last design, drawn on the tab beside its inputs: the
// steady profile between two drains, or the transient drawdown. The same drawing as the
// Water Table window and the report; faded, and saying so, while the inputs have changed
// since it was calculated.
#pragma once

#include "common/units.h"
#include "drainage/water_table.h"

#include <QString>
#include <QWidget>

#include <optional>

class DesignPicture : public QWidget {
    Q_OBJECT
  public:
    DesignPicture(const QString& objectName, const QString& hint, QWidget* parent = nullptr);

    void showSteady(quarnel::SteadyProfile profile, quarnel::UnitSystem units);
    void showDrawdown(quarnel::Drawdown drawdown, quarnel::UnitSystem units);
    // No picture: the hint, or why the design's water table cannot be drawn.
    void showText(const QString& text);
    void showHint();
    void setCurrent(bool current);

    bool hasPicture() const { return m_profile || m_drawdown; }
    bool isCurrent() const { return m_current; }
    const QString& text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void describe();

    QString m_hint;
    QString m_text;
    std::optional<quarnel::SteadyProfile> m_profile;
    std::optional<quarnel::Drawdown> m_drawdown;
    quarnel::UnitSystem m_units = quarnel::UnitSystem::Us;
    bool m_current = true;
};
