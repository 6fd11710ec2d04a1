// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/status_line.h"

#include "drainage/design_texts.h"
#include "drainage/input_table.h"
#include "results/design_session.h"
#include "ui/widgets.h"

#include <QLabel>

using namespace quarnel;

// Keeps one line of text in step with the session: the soil title, then the last result when there
// is one. showCalculated records which calculation came last and, for a steady or transient
// design, which box holds its result; refresh then reads everything else anew, so after a change
// of soil or units it is enough to call refresh. The session is held by reference and must outlive
// the bar.
StatusLine::StatusLine(const DesignSession& session, QWidget* parent) : QStatusBar(parent), m_session(session)
{
    setObjectName(QStringLiteral("staQuarnel"));
    setSizeGripEnabled(false);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setAccessibleName(tr("Soil and last result"));
    addWidget(lblStatus, 1);
    refresh();
}

void StatusLine::showCalculated(Last last)
{
    // The box name is copied now, so later refreshes keep reading that box. Pipe and range results
    // come from the session's own records, so they leave the name empty.
    m_last = last;
    // The box the calculation wrote, in the mode it was made in.
    if (last == Last::Steady)
        m_box = std::string(m_session.resultBox(DesignSession::ResultsOf::Steady));
    else if (last == Last::Transient)
        m_box = std::string(m_session.resultBox(DesignSession::ResultsOf::Transient));
    else
        m_box.clear();
    refresh();
}

void StatusLine::refresh()
{
    const QString soil = qt(m_session.soilTitle()).trimmed();
    const QString result = lastResult();
    lblStatus->setText(result.isEmpty() ? soil : soil + QStringLiteral(" \u2014 ") + result);
}

QString StatusLine::text() const
{
    return lblStatus->text();
}

QString StatusLine::lastResult() const
{
    // A result box's text, as the session shows it in its units, with the unit of its row.
    const auto boxResult = [this](const QString& kind) {
        if (m_box.empty())
            return QString();
        const std::string shown = m_session.design().text(m_box);
        const Quantity quantity = input(m_box).quantity;
        // A time takes its whole wording from daysText, so no unit label is added to it.
        if (quantity == Quantity::Time)
            return tr("%1: %2").arg(kind, qt(daysText(shown)));
        const QString text = qt(shown).trimmed();
        const std::string_view unit = unitLabel(quantity, m_session.units());
        return unit.empty() ? tr("%1: %2").arg(kind, text) : tr("%1: %2 %3").arg(kind, text, qt(unit));
    };
    const auto sweepResult = [this](const QString& kind) {
        // Both ranges read the same lastSweep record; only the kind passed in tells them apart.
        // Five points give "steady range: 5 spacings".
        const auto sweep = m_session.lastSweep();
        if (!sweep)
            return QString();
        const auto count = qsizetype(sweep->result.points.size());
        return count == 1 ? tr("%1: 1 spacing").arg(kind) : tr("%1: %2 spacings").arg(kind).arg(count);
    };
    // m_last can name a result the session does not hold. That case breaks out to the empty
    // string, and refresh shows the soil alone.
    switch (m_last) {
    case Last::None:
        break;
    case Last::Steady:
        if (m_session.lastSteady())
            return boxResult(tr("steady"));
        break;
    case Last::Transient:
        if (m_session.lastTransient())
            return boxResult(tr("transient"));
        break;
    case Last::Pipe:
        if (const auto& pipe = m_session.lastPipe())
            return tr("drain pipe: %1").arg(qt(pipeSizeText(pipe->design.sizing.size, m_session.units())));
        break;
    case Last::SteadyRange:
        return sweepResult(tr("steady range"));
    case Last::TransientRange:
        return sweepResult(tr("transient range"));
    }
    return {};
}
