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

// Lets the user type a soil's seven texts, hands them to a save callback and marks the boxes that
// were refused. One table of rows builds each box with its label and refusal line, and m_fields
// records box and line under the field's name, which is how a problem finds its box. On OK the old
// marks go, soil() gathers the texts and m_save decides; the dialog closes when it returns true.
// Values stay text the whole way, so judging them is left to the save. Nothing here calls
// showProblems(): that is for the save or the dialog's owner.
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
        // The address of the member pointer, because the box is made later, in the loop, and
        // stored back through it.
        QLineEdit** box;
        const char* name;
        // A view of a string literal, so the copy kept in m_fields stays valid after this table is
        // gone.
        std::string_view field; // as a soil file's heading names it
        const char* label;
        const std::string* text;
        QString tip;
    };
    const Row rows[] = {
        {&txtSoilName, "txtSoilName", "name", "Name", &soil.name,
         tr("The soil's name, as --soil and the list show it; no catalogue soil may have it")},
        {&txtSoilGroup, "txtSoilGroup", "group", "Drainage group (optional)", &soil.group,
         tr("The soil's drainage group, if you know it, e.g. 2B1")},
        {&txtSoilHydCon, "txtSoilHydCon", "hydCon", "Hydraulic conductivity (ft/day)", &soil.hydCon,
         tr("Saturated hydraulic conductivity K, ft/day: a positive number")},
        {&txtSoilDrainPor, "txtSoilDrainPor", "drainPor", "Drainable porosity (fraction)", &soil.drainPor,
         tr("The fraction of the soil's volume that drains, above 0 and below 1 (0.05 is 5 %)")},
        {&txtSoilImpDepth, "txtSoilImpDepth", "impDepth", "Depth to the impermeable layer (ft)",
         &soil.impDepth,
         tr("Depth from the ground surface down to the impermeable layer, ft: a positive number")},
        {&txtSoilNote, "txtSoilNote", "note", "Note (optional)", &soil.note,
         tr("Where the values come from, or anything else to keep with the soil")},
        {&txtSoilHydConBelow, "txtSoilHydConBelow", "hydConBelow",
         "Conductivity below the drains (ft/day, optional)", &soil.hydConBelow,
         tr("A second hydraulic conductivity, ft/day, for a soil of two layers meeting at drain level: that "
            "of the layer below the drains; choosing the soil then designs the steady state with two layers. "
            "Leave blank for a soil of one layer")},
    };
    int row = 0;
    for (const Row& entry : rows) {
        *entry.box = new QLineEdit(qt(*entry.text));
        (*entry.box)->setObjectName(QString::fromLatin1(entry.name));
        (*entry.box)->setToolTip(entry.tip);
        // Drops the three letters "txt": "txtSoilHydCon" gives "SoilHydCon", and so the names
        // lblSoilHydCon and lblSoilHydConProblem. A new row's name needs a prefix of the same
        // length.
        const QString part = QString::fromLatin1(entry.name).mid(3);
        QLabel* label = makeLabel(QStringLiteral("lbl") + part, tr(entry.label));
        // Each label on one line: the dialog is as wide as the longest asks.
        label->setWordWrap(false);
        // Each field takes two grid rows, its box and then its refusal line: the first field has
        // rows 0 and 1, the second rows 2 and 3.
        addRow(grid, row++, label, *entry.box);
        // Under the box, why it was refused, while it is.
        QLabel* problem = makeRefusalLabel(QStringLiteral("lbl") + part + QStringLiteral("Problem"));
        grid->addWidget(problem, row++, 1);
        m_fields.push_back({entry.field, *entry.box, problem});
        // textEdited comes from the user's typing and not from setText(), so filling a box in code
        // leaves its mark. The lambda copies the pointers, as it runs long after the table has
        // gone.
        connect(*entry.box, &QLineEdit::textEdited, problem,
                [box = *entry.box, problem] { clearRefusedBox(box, problem); });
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
    // Filled by position, so the order must be that of UserSoil's members. They are all strings: a
    // swapped pair would still compile and put one field's text in another.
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
    clearProblems();
    // The marks are cleared before this call, not after, so that those the save puts up through
    // showProblems() are still there when it returns false.
    if (m_save(soil()))
        QDialog::accept();
}

// The name must match exactly, case included. The nullptr for a name without a box is what
// showProblems() takes as a problem of the whole soil.
QLineEdit* UserSoilDialog::boxOf(std::string_view field) const
{
    for (const Field& entry : m_fields)
        if (entry.name == field)
            return entry.box;
    return nullptr;
}

QLabel* UserSoilDialog::problemOf(std::string_view field) const
{
    for (const Field& entry : m_fields)
        if (entry.name == field)
            return entry.problem;
    return nullptr;
}

void UserSoilDialog::clearProblems()
{
    for (const Field& entry : m_fields)
        clearRefusedBox(entry.box, entry.problem);
}

void UserSoilDialog::showProblems(const std::vector<SoilProblem>& problems)
{
    // Needed before the loop, which takes a marked box as one already refused in this round and
    // would otherwise add the new reason to the last round's text.
    clearProblems();
    QLineEdit* first = nullptr;
    for (const SoilProblem& problem : problems) {
        QLineEdit* box = boxOf(problem.field);
        if (!box)
            continue;
        // A field with several problems gives them all, one a line.
        QLabel* line = problemOf(problem.field);
        const QString reason = qt(problem.text());
        showRefusedBox(box, line, isRefusedBox(box) ? line->text() + QLatin1Char('\n') + reason : reason);
        // First in the order of the problems given, which need not be the order of the boxes.
        if (!first)
            first = box;
    }
    // The refusal lines just shown need room; without this they would squeeze the rows of a dialog
    // already on the screen.
    fitHeightToWidth(this);
    if (first) {
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
}

// The units text at the top wraps, so the height it needs depends on the dialog's width, which is
// settled by the time it is shown.
void UserSoilDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitHeightToWidth(this);
}
