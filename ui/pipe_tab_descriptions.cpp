// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipe tab's tooltips and accessible names, in the units its boxes are typed in.
#include "ui/pipe_tab.h"

#include "drainage/design_texts.h"
#include "drainage/words.h"
#include "ui/capacity_chart_view.h"
#include "ui/input_boxes.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace quarnel;

namespace {

// Takes the value in US units whatever `units` is, so callers pass their limits unconverted and
// the text comes out in the units shown.
QString withUnit(double usValue, Quantity quantity, UnitSystem units)
{
    return qt(resultWithUnit(usValue, quantity, units));
}

} // namespace

// Needs the frames built first, since the controls it writes to start as null pointers. The texts
// depend on `units`, so it has to run again when the units change, or the tooltips would quote the
// old ones.
void PipeTab::describeInputs(UnitSystem units)
{
    m_boxes->describe(units);
    // These two options choose how the drained area is given. Each is found through the name of
    // the box it belongs to.
    for (const char* name : {"txtPipeArea", "txtLateralLength"}) {
        QAbstractButton* option = m_boxes->captionButton(name);
        // Wrapped in a string_view because == on two const char pointers would compare addresses,
        // not text. The result doubles as the key into PipeAreaWords: false for txtPipeArea, true
        // for txtLateralLength. Both keys need an entry there, as the pointer wordEntry returns is
        // used without a test.
        const bool fromLength = std::string_view(name) == "txtLateralLength";
        option->setAccessibleName(qt(wordEntry(PipeAreaWords, fromLength)->name));
    }
    // Taken from the caption on screen, so the two can't drift apart; the label must have its text
    // by now.
    m_material->setAccessibleName(m_materialLabel->text());
    m_calculateButton->setAccessibleName(tr("Calculate pipe and cost"));

    const bool metric = units == UnitSystem::Metric;
    m_boxes->captionButton("txtPipeArea")
        ->setToolTip(tr("The area draining to the pipe is typed in %1").arg(metric ? tr("ha") : tr("acres")));
    m_boxes->captionButton("txtLateralLength")
        ->setToolTip(tr("The area draining to a lateral is its length times the spacing"));
    // The n values and inch sizes are plain text here, the same in both unit systems. A change to
    // the n used in sizing has to be repeated in this string by hand.
    m_material->setToolTip(tr("Pipe material: it gives Manning's n (corrugated plastic 0.015 up to 8 in, "
                              "0.017 for 10 and 12 in, 0.020 above; smooth-wall plastic 0.011; tile 0.013)"));
    // %1 is the limit with sediment, %2 the one without. Both come from the named constants, so
    // the tooltip follows a change to them.
    m_sediment->setToolTip(tr("Where fine sand or silt can enter the drains the pipe must run at %1 "
                              "or more flowing full, else at %2")
                               .arg(withUnit(MinVelocityWithSediment, Quantity::Velocity, units),
                                    withUnit(MinVelocity, Quantity::Velocity, units)));
    m_calculateButton->setToolTip(tr("Size the pipe and, where a cost box is filled in, calculate the cost"));
    m_texture->setAccessibleName(m_textureLabel->text());
    // The five limits are literals in US units, so nothing here ties them to limits kept
    // elsewhere. They go into one arg() call, in the order of the soils in the sentence.
    m_texture->setToolTip(
        tr("The soil around the drain sets how fast a drain without an envelope or filter may "
           "run flowing full: sand or sandy loam %1, silt or silt loam %2, silty clay loam %3, "
           "clay or clay loam %4, coarse sand or gravel %5; not given: no highest velocity")
            .arg(withUnit(3.5, Quantity::Velocity, units), withUnit(5.0, Quantity::Velocity, units),
                 withUnit(6.0, Quantity::Velocity, units), withUnit(7.0, Quantity::Velocity, units),
                 withUnit(9.0, Quantity::Velocity, units)));
    m_protected->setToolTip(
        tr("The drain has an envelope or filter: the soil's highest velocity does not apply"));
}

// Pairs each result box with its tooltip, then sets them in one loop, so a new result box needs
// just a row in the table. The chart words its own description and is handed the same units.
void PipeTab::describeResults(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    const QString flow = qt(unitLabel(Quantity::Flow, units));
    // Used by the annual cost and payback tips. The payback text has %1 twice, and a single arg()
    // fills both.
    const QString perArea = metric ? tr("ha") : tr("acre");
    // The factors in the flow tips turn a depth per day over an area into a flow. In metric, 1 mm
    // over 1 ha is 10,000 L, so 10 mm/day on 8.64 ha gives 10 × 8.64 × 10,000 / 86,400 = 10 L/s.
    // In US units, 0.5 in/day on 40 acres gives about 0.84 ft³/s. The lateral tips divide one
    // hectare or acre by the spacing: 20 m gives 500 m per ha, 50 ft gives 871.2 ft per acre.
    const std::pair<QLineEdit*, QString> tips[] = {
        {m_flow, metric ? tr("Design flow Q = q × A × 10,000 / 86,400, L/s")
                        : tr("Design flow Q = q × A × 43,560 / 12 / 86,400, ft³/s")},
        {m_flowPerMinute, metric ? tr("The design flow in litres per minute")
                                 : tr("The design flow in US gallons per minute")},
        {m_diameter,
         tr("Inside diameter that carries the design flow exactly, with the n of the size that carries it")},
        {m_chosenSize, tr("The smallest standard size that carries the flow, or the size checked")},
        {m_sizeN, tr("Manning's n the size was calculated with")},
        {m_capacity, tr("Flow the size carries flowing full on the grade, %1").arg(flow)},
        {m_velocity,
         tr("Velocity of the size flowing full, %1").arg(qt(unitLabel(Quantity::Velocity, units)))},
        {m_drainedArea,
         tr("%1 the size drains at the drainage coefficient").arg(metric ? tr("Hectares") : tr("Acres"))},
        {m_share, tr("The design flow as a share of the capacity of the size flowing full, percent")},
        {m_lateralsPerArea, metric ? tr("Metres of laterals per ha: 10,000 / spacing")
                                   : tr("Feet of laterals per acre: 43,560 / spacing")},
        {m_lateralsTotal, tr("%1 of laterals over the area").arg(metric ? tr("Metres") : tr("Feet"))},
        {m_totalCost, tr("Laterals, main and other costs together")},
        {m_costPerArea, tr("The cost in all divided by the field's area")},
        {m_crf, tr("Capital recovery factor i(1+i)^life / ((1+i)^life − 1) of the interest rate i and the "
                   "life in years")},
        {m_annualCost, tr("Cost per %1 times the capital recovery factor").arg(perArea)},
        {m_payback, tr("Years for the return per %1 to pay the cost per %1").arg(perArea)},
    };
    for (const auto& [box, tip] : tips)
        box->setToolTip(tip);
    m_chart->describe(units);
}
