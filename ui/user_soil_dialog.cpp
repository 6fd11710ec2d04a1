// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/user_soil_dialog.h"

#include "ui/widgets.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quarnel;

UserSoilDialog::UserSoilDialog(const QString& caption, const UserSoil& soil,
                               std::function<bool(const UserSoil&)> save, QWidget* parent)
    : QDialog(parent), m_save(std::move(save))
{
    setObjectName(QStringLiteral("dlgUserSoil"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // The library is one file for the window and the command line, its texts as typed.
    QLabel* units =
        makeLabel(QStringLiteral("lblSoilUnits"),
                  tr("My Soils keeps its values in US customary units (ft, ft/day), whichever "
                     "units the window is in; a soil chosen in metric fills the boxes in metric."));
    layout->addWidget(units);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    struct Row {
        QLineEdit** box;
        const char* name;
        const char* label;
        const std::string* text;
        QString tip;
    };
    const Row rows[] = {
        {&txtSoilName, "txtSoilName", "Name", &soil.name,
         tr("The soil's name, as --soil and the list show it; no catalogue soil may have it")},
        {&txtSoilGroup, "txtSoilGroup", "Drainage group (optional)", &soil.group,
         tr("The soil's drainage group, if you know it, e.g. 2B1")},
        {&txtSoilHydCon, "txtSoilHydCon", "Hydraulic conductivity (ft/day)", &soil.hydCon,
         tr("Saturated hydraulic conductivity K, ft/day: a positive number")},
        {&txtSoilDrainPor, "txtSoilDrainPor", "Drainable porosity (fraction)", &soil.drainPor,
         tr("The fraction of the soil's volume that drains, above 0 and below 1 (0.05 is 5 %)")},
        {&txtSoilImpDepth, "txtSoilImpDepth", "Depth to the impermeable layer (ft)", &soil.impDepth,
         tr("Depth from the ground surface down to the impermeable layer, ft: a positive number")},
        {&txtSoilNote, "txtSoilNote", "Note (optional)", &soil.note,
         tr("Where the values come from, or anything else to keep with the soil")},
        {&txtSoilHydConBelow, "txtSoilHydConBelow", "Conductivity below the drains (ft/day, optional)",
         &soil.hydConBelow,
         tr("A second hydraulic conductivity, ft/day, for a soil of two layers meeting at drain level: that "
            "of the layer below the drains; choosing the soil then designs the steady state with two layers. "
            "Leave blank for a soil of one layer")},
    };
    int row = 0;
    for (const Row& entry : rows) {
        *entry.box = new QLineEdit(qt(*entry.text));
        (*entry.box)->setObjectName(QString::fromLatin1(entry.name));
        (*entry.box)->setToolTip(entry.tip);
        QLabel* label =
            makeLabel(QStringLiteral("lbl") + QString::fromLatin1(entry.name).mid(3), tr(entry.label));
        addRow(grid, row++, label, *entry.box);
    }
    txtSoilName->setMinimumWidth(txtSoilName->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("btnsUserSoil"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdSoilOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdSoilCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &UserSoilDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UserSoilDialog::reject);
}

UserSoil UserSoilDialog::soil() const
{
    const auto text = [](const QLineEdit* box) { return box->text().toStdString(); };
    // A blank second conductivity is a soil of one layer.
    const std::string below =
        txtSoilHydConBelow->text().trimmed().isEmpty() ? std::string() : text(txtSoilHydConBelow);
    return {text(txtSoilName),
            text(txtSoilGroup),
            text(txtSoilHydCon),
            text(txtSoilDrainPor),
            text(txtSoilImpDepth),
            text(txtSoilNote),
            below};
}

void UserSoilDialog::accept()
{
    if (m_save(soil()))
        QDialog::accept();
}
