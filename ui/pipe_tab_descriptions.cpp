// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipe tab's tooltips and accessible names, in the units its boxes are typed in.
#include "ui/pipe_tab.h"

#include "drainage/design_texts.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using namespace quarnel;

namespace {

// The standard sizes as a metric size box takes them: their inside diameters to the mm.
QString standardMillimetres()
{
    // Rounded to whole millimetres: 4 in is 101.6 mm and is listed as 102, 12 in is 304.8 mm and
    // is listed as 305.
    QStringList sizes;
    for (double inches : StandardPipeSizes)
        sizes << QString::number(std::lround(inches * MillimetresPerInch));
    // The last size is taken off so that it can follow "or", which ends the list with "762 or 914"
    // for 30 and 36 in. The table of sizes must not be empty, as takeLast needs an element.
    const QString last = sizes.takeLast();
    return sizes.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// The value goes in in US units whatever the units shown; the conversion happens on the way to
// text.
QString withUnit(double usValue, Quantity quantity, UnitSystem units)
{
    return qt(resultWithUnit(usValue, quantity, units));
}

} // namespace

// Runs at the end of the constructor and again on each switch of units. It sets each text anew and
// adds to none, so it can be repeated freely.
void PipeTab::describeInputs(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    // These two boxes have an option button beside them instead of a label, so they borrow its
    // caption as their name. The caption must already be in the new units when this runs.
    txtPipeArea->setAccessibleName(optAreaGiven->text());
    txtLateralLength->setAccessibleName(optAreaFromLength->text());
    // The options get names of their own; otherwise an option and its box would be announced
    // alike.
    optAreaGiven->setAccessibleName(tr("Area given"));
    optAreaFromLength->setAccessibleName(tr("Area from the lateral length and the spacing"));
    cboMaterial->setAccessibleName(lblMaterial->text());
    cmdPipeCalculate->setAccessibleName(tr("Calculate pipe and cost"));

    const QString length = qt(unitLabel(Quantity::Length, units));
    const QString area = qt(unitLabel(Quantity::Area, units));
    // Single units for phrases such as "per foot", where the label in length would not read well.
    const QString perLength = metric ? tr("metre") : tr("foot");
    const QString perArea = metric ? tr("ha") : tr("acre");
    // The square feet of an acre, or the square metres of a hectare.
    const QString areaOfUnit = metric ? QStringLiteral("10,000") : QStringLiteral("43,560");
    // Added only to the coefficient and the spacing, the two boxes followSteadyDesign fills.
    const QString fromSteady = tr("; taken from the last steady-state design until you type here");
    txtPipeDCoeff->setToolTip(tr("Drainage coefficient q, the water the drains remove, %1")
                                  .arg(qt(unitLabel(Quantity::DrainageCoefficient, units))) +
                              fromSteady);
    // For example, a spacing of 15 m counts 10,000 / 15, about 667 m of laterals per ha. The
    // arguments fill the places in order, so a translation may move them but must keep the
    // numbers.
    txtPipeSpacing->setToolTip(
        tr("Spacing of the laterals, %1: with the lateral length it gives the area, and "
           "the cost counts %2 / spacing %3 of laterals per %4")
            .arg(length, areaOfUnit, metric ? tr("metres") : tr("feet"), perArea) +
        fromSteady);
    optAreaGiven->setToolTip(
        tr("The area draining to the pipe is typed in %1").arg(metric ? tr("ha") : tr("acres")));
    optAreaFromLength->setToolTip(tr("The area draining to a lateral is its length times the spacing"));
    txtPipeArea->setToolTip(tr("Area draining to the pipe, %1; the cost is for this area. With the lateral "
                               "length chosen it shows the area the length and spacing drain")
                                .arg(area));
    // A lateral of 300 m at a spacing of 15 m drains 300 × 15 / 10,000 = 0.45 ha.
    txtLateralLength->setToolTip(
        tr("Length of the lateral, %1: the area it drains is length × spacing / %2").arg(length, areaOfUnit));
    // One argument fills both places of %1. The grade is a ratio, so its number is the same in
    // feet and in metres.
    txtGrade->setToolTip(tr("Grade of the pipe, percent: 0.1 is a fall of 0.1 %1 per 100 %1").arg(length));
    // The n values are written out in this text and not taken from the calculation, so a change of
    // them there has to be made here too.
    cboMaterial->setToolTip(
        tr("Pipe material: it gives Manning's n (corrugated plastic 0.015 up to 8 in, "
           "0.017 for 10 and 12 in, 0.020 above; smooth-wall plastic 0.011; tile 0.013)"));
    txtRoughness->setToolTip(tr("Manning's n of the pipe, in place of the material's; leave blank to use the "
                                "material's n"));
    const QString chooseSize = tr("leave blank to choose the smallest size that carries the flow");
    // The metric list is built from StandardPipeSizes, while the US one is written out in its
    // text. A change to the standard sizes reaches the first by itself and the second only by
    // hand.
    if (metric)
        txtPipeSize->setToolTip(
            tr("The inside diameter of a standard size to check, mm (%1; exact, as 101.6, "
               "also); %2")
                .arg(standardMillimetres(), chooseSize));
    else
        txtPipeSize->setToolTip(
            tr("A standard size (3, 4, 5, 6, 8, 10, 12, 15, 18, 24, 30 or 36 in) to check; %1")
                .arg(chooseSize));
    // Both limits come from the constants, so this tooltip follows them and shows them in the
    // current units.
    chkSediment->setToolTip(tr("Where fine sand or silt can enter the drains the pipe must run at %1 "
                               "or more flowing full, else at %2")
                                .arg(withUnit(MinVelocityWithSediment, Quantity::Velocity, units),
                                     withUnit(MinVelocity, Quantity::Velocity, units)));
    txtLateralCost->setToolTip(tr("Price of the laterals per %1 installed; fill in any cost box to have "
                                  "the cost calculated")
                                   .arg(perLength));
    txtMainLength->setToolTip(
        tr("Length of the main, %1, with its price per %2; blank for none").arg(length, perLength));
    txtMainCost->setToolTip(
        tr("Price of the main per %1 installed, with its length; blank for none").arg(perLength));
    txtOtherCost->setToolTip(tr("Other costs per %1 (outlets, surveying, ...); blank for none").arg(perArea));
    // A typed 0 is a rate of zero, which differs from a blank box, where no rate is given.
    txtInterest->setToolTip(tr("Interest rate, percent a year, with the life: gives the cost per %1 a "
                               "year; 0 is allowed")
                                .arg(perArea));
    txtYears->setToolTip(tr("Life of the system in years (1 or more), with the interest rate"));
    txtReturn->setToolTip(
        tr("Return the drainage brings, per %1 a year: gives the simple payback").arg(perArea));
    cmdPipeCalculate->setToolTip(tr("Size the pipe and, where a cost box is filled in, calculate the cost"));
}

void PipeTab::describeResults(UnitSystem units)
{
    const bool metric = units == UnitSystem::Metric;
    const QString flow = qt(unitLabel(Quantity::Flow, units));
    const QString perArea = metric ? tr("ha") : tr("acre");
    // Each result box stands with its tip. The US flow divides by 12 for inches to feet and by
    // 86,400 for the seconds of a day: 0.5 in a day on 10 acres is 0.5 × 10 × 43,560 / 12 /
    // 86,400, about 0.21 ft³/s. In metric a millimetre on a square metre is a litre, so 10 mm a
    // day on 4 ha is 400,000 / 86,400, about 4.63 L/s. In the recovery factor i is a fraction: 6 %
    // over 20 years gives about 0.0872.
    const std::pair<QLineEdit*, QString> tips[] = {
        {txtFlow, metric ? tr("Design flow Q = q × A × 10,000 / 86,400, L/s")
                         : tr("Design flow Q = q × A × 43,560 / 12 / 86,400, ft³/s")},
        {txtFlowGpm, metric ? tr("The design flow in litres per minute")
                            : tr("The design flow in US gallons per minute")},
        {txtDiameter, tr("Inside diameter that carries the design flow exactly, with the n of the size")},
        {txtChosenSize, tr("The smallest standard size that carries the flow, or the size checked")},
        {txtPipeN, tr("Manning's n the size was calculated with")},
        {txtCapacity, tr("Flow the size carries flowing full on the grade, %1").arg(flow)},
        {txtVelocity,
         tr("Velocity of the size flowing full, %1").arg(qt(unitLabel(Quantity::Velocity, units)))},
        {txtDrainedArea,
         tr("%1 the size drains at the drainage coefficient").arg(metric ? tr("Hectares") : tr("Acres"))},
        {txtLateralsPerAcre, metric ? tr("Metres of laterals per ha: 10,000 / spacing")
                                    : tr("Feet of laterals per acre: 43,560 / spacing")},
        {txtLateralsTotal, tr("%1 of laterals over the area").arg(metric ? tr("Metres") : tr("Feet"))},
        {txtTotalCost, tr("Laterals, main and other costs together")},
        {txtCostPerAcre, tr("The cost in all divided by the area")},
        {txtCrf, tr("Capital recovery factor i(1+i)^n / ((1+i)^n − 1) of the interest rate and life")},
        {txtAnnualCost, tr("Cost per %1 times the capital recovery factor").arg(perArea)},
        {txtPayback, tr("Years for the return per %1 to pay the cost per %1").arg(perArea)},
    };
    // A result box without a row in the table gets no tooltip from here.
    for (const auto& [box, tip] : tips)
        box->setToolTip(tip);
}
