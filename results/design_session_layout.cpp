// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The session's field layout: its choices and prices, its Calculate, its own report, and the
// Drainage system it adds to the design reports.
#include "results/design_session.h"

#include "common/calculation_error.h"

namespace quarnel {

void DesignSession::setLayoutChoices(const LayoutChoices& choices)
{
    if (!(choices == m_design.layout))
        outOfDate(ResultsOf::Layout);
    m_design.layout = choices;
}

void DesignSession::setPrices(const PriceTable& prices)
{
    if (prices != m_design.prices)
        outOfDate(ResultsOf::Layout);
    m_design.prices = prices;
}

void DesignSession::addLayoutFor(ReportContent& report, const std::string& spacing,
                                 UnitSystem spacingUnits) const
{
    if (!m_lastLayout)
        return;
    LayoutBoxes boxes = m_lastLayout->boxes;
    boxes.spacing = convertBoxText(spacing, Quantity::Length, spacingUnits, boxes.units);
    try {
        LayoutInputs inputs = readLayoutBoxes(boxes);
        // Its words in the report's units.
        inputs.field.units = inputs.bill.units = inputs.cost.units = report.units;
        addDrainageSystem(report, designLayout(inputs, m_lastLayout->prices));
    } catch (const CalculationError&) {
        // The design's spacing cannot be laid out on this field (narrower than one spacing, a
        // flow no pipe carries): the report goes without the section rather than show another
        // design's layout.
    }
}

LayoutDesign DesignSession::calculateLayout()
{
    LayoutDesign design = calculateLayout(layoutBoxes(m_design), m_design.prices);
    current(ResultsOf::Layout);
    return design;
}

LayoutDesign DesignSession::calculateLayout(const LayoutBoxes& boxes, const PriceTable& prices)
{
    LayoutDesign design = designLayout(boxes, prices);
    m_lastLayout = LayoutRecord{boxes, prices, design};
    return design;
}

std::optional<ReportContent> DesignSession::lastLayoutReport(const ReportStamp& stamp) const
{
    if (!m_lastLayout)
        return std::nullopt;
    return layoutReport(m_lastLayout->design, notes(), stamp);
}

} // namespace quarnel
