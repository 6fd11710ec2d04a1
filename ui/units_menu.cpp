// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/units_menu.h"

#include "ui/widgets.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QWidget>

using quarnel::UnitSystem;

namespace {

// Offers the two unit systems as exclusive, checkable menu items and keeps the user's pick in the
// settings. A click or key triggers an action, which stores the system's name under this key and
// then emits chosen(); remembered() reads the same key back, so what unitSystemName writes must
// stay something parseUnitSystem can read. show() just moves the check mark, while choose() goes
// through the trigger and so stores and announces too.
const char* const UnitsKey = "units";

QSettings settings()
{
    return QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel"));
}

} // namespace

UnitsMenu::UnitsMenu(QMenuBar* menuBar, QWidget* window) : QObject(window)
{
    mnuUnits = menuBar->addMenu(tr("&Units"));
    mnuUnits->setObjectName(QStringLiteral("mnuUnits"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    const auto add = [&](const char* name, const QString& caption, UnitSystem units) {
        QAction* action = mnuUnits->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setStatusTip(action->text().remove(QLatin1Char('&')));
        group->addAction(action);
        window->addAction(action);
        // Bound to triggered, not toggled: setChecked() does not emit triggered, so show() neither
        // writes the setting nor emits chosen(). The value is stored before the signal, so a slot
        // that calls remembered() gets the new choice.
        connect(action, &QAction::triggered, this, [this, units] {
            settings().setValue(QString::fromLatin1(UnitsKey), qt(quarnel::unitSystemName(units)));
            emit chosen(units);
        });
        return action;
    };
    actUsUnits = add("actUsUnits", tr("&US customary"), UnitSystem::Us);
    actUsUnits->setToolTip(tr("Depths and spacings in ft, conductivity in ft/day, drainage coefficients in "
                              "in/day, areas in acres, pipe sizes in inches"));
    actMetricUnits = add("actMetricUnits", tr("&Metric"), UnitSystem::Metric);
    actMetricUnits->setToolTip(tr("Depths and spacings in m, conductivity in m/day, drainage coefficients in "
                                  "mm/day, areas in ha, pipe sizes in mm"));
    // Gives the group a checked item from the start; the stored choice is not read here.
    show(UnitSystem::Us);
}

UnitSystem UnitsMenu::remembered()
{
    const QString name = settings().value(QString::fromLatin1(UnitsKey)).toString();
    return quarnel::parseUnitSystem(name.toStdString()).value_or(UnitSystem::Us);
}

void UnitsMenu::show(UnitSystem units)
{
    (units == UnitSystem::Metric ? actMetricUnits : actUsUnits)->setChecked(true);
}

void UnitsMenu::choose(UnitSystem units)
{
    QAction* action = units == UnitSystem::Metric ? actMetricUnits : actUsUnits;
    // In an exclusive group, triggering the checked item would still emit triggered, and so store
    // and announce a choice that changed nothing.
    if (!action->isChecked())
        action->trigger();
}
