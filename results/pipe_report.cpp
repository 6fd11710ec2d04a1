// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/pipe_report.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"

namespace quarnel {

namespace {

// Puts the finished results of a pipe sizing and a cost calculation into words for a report.
// addPipeCost drives the rest: it appends the section from pipeCostSection, then the summary's
// rows, then the capacity chart with its caption. The section joins a fixed paragraph on the
// method, the sentence from pipeLine or costLine, and a list of rows. Prices and lengths are held
// in US units and converted only as they become text, so a product of the two is taken before the
// conversion.
std::string dollars(double value)
{
    // The sign is taken off before formatting so that it lands in front of the dollar sign: -12.5
    // gives "-$" and then the text of 12.5.
    return std::string(value < 0 ? "-$" : "$") + moneyText(value < 0 ? -value : value);
}

// A price per unit held in US units as the chosen units show it: "$1.25 per ft", "$4.10 per m".
std::string price(double usValue, Quantity quantity, UnitSystem units)
{
    return dollars(fromUs(quantity, units, usValue)) + " " + std::string(unitLabel(quantity, units));
}

std::string perArea(UnitSystem units)
{
    return std::string(unitLabel(Quantity::PricePerArea, units));
}

// The size comes from the sizing rather than the inputs, because inputs.size is set only when a
// given size is to be checked.
std::string pipeName(const PipeDesign& design)
{
    return pipeSizeText(design.sizing.size, design.inputs.units) + " " +
           materialName(design.inputs.material) + " pipe";
}

std::string velocity(double value, UnitSystem units)
{
    return resultWithUnit(value, Quantity::Velocity, units);
}

// A clause without "warning:" or a full stop, which its caller supplies. It does not look at
// velocityOk itself, so call it only when that is false.
std::string velocityWarning(const PipeSizing& s, UnitSystem units)
{
    return "the full-flow velocity " + velocity(s.velocity, units) + " is below the minimum of " +
           velocity(s.minVelocity, units);
}

std::string roughnessNote(const PipeDesign& design)
{
    return design.inputs.roughness
               ? "n given"
               : std::string("n of ") + materialName(design.inputs.material) + " pipe of this size";
}

void addPipeRows(ReportSection& section, const PipeDesign& design)
{
    const PipeInputs& in = design.inputs;
    const PipeSizing& s = design.sizing;
    const UnitSystem u = in.units;
    const bool metric = u == UnitSystem::Metric;
    auto& rows = section.rows;
    rows.push_back(
        {"Drainage coefficient q", inputWithUnit(in.dCoeff, Quantity::DrainageCoefficient, u), ""});
    // With both a lateral length and a spacing the area counts as a result and is shown with its
    // formula; otherwise it is an input and stands alone. Either way in.area is printed as it is,
    // so it must already hold the product: 400 m × 25 m is 10,000 m², or 1 ha.
    if (in.lateralLength && in.spacing) {
        rows.push_back({"Lateral length", inputWithUnit(*in.lateralLength, Quantity::Length, u), ""});
        rows.push_back({"Drain spacing", inputWithUnit(*in.spacing, Quantity::Length, u), ""});
        rows.push_back({"Area drained A", resultWithUnit(in.area, Quantity::Area, u),
                        metric ? "lateral length × spacing / 10,000" : "lateral length × spacing / 43,560"});
    } else {
        rows.push_back({"Area drained A", inputWithUnit(in.area, Quantity::Area, u), ""});
    }
    rows.push_back({"Grade S", inputText(in.grade) + " %", ""});
    rows.push_back({"Pipe material", materialName(in.material), ""});
    rows.push_back({"Design flow Q", resultWithUnit(s.flow, Quantity::Flow, u),
                    resultWithUnit(s.gpm, Quantity::FlowPerMinute, u)});
    // diameterN belongs to the exact diameter and s.n, further down, to the standard size; n can
    // depend on the size, so the two may differ.
    rows.push_back({"Required inside diameter", resultWithUnit(s.diameter, Quantity::PipeDiameter, u),
                    "carries Q exactly with n = " + inputText(s.diameterN)});
    // A given size can fail, so its note follows s.carries. A chosen size is described as carrying
    // the flow without a look at s.carries, so the sizing must choose only one that does.
    rows.push_back({in.size ? "Pipe size checked" : "Pipe size chosen", pipeSizeText(s.size, u),
                    in.size ? std::string(s.carries ? "carries the flow" : "does not carry the flow")
                            : std::string("the smallest standard size that carries the flow")});
    rows.push_back({"Manning's n", inputText(s.n), roughnessNote(design)});
    rows.push_back({"Capacity flowing full", resultWithUnit(s.capacity, Quantity::Flow, u), ""});
    rows.push_back({"Full-flow velocity", velocity(s.velocity, u),
                    s.velocityOk ? "at least the minimum of " + velocity(s.minVelocity, u)
                                 : "warning: below the minimum of " + velocity(s.minVelocity, u)});
    rows.push_back({"Area the pipe drains", resultWithUnit(s.maxArea, Quantity::Area, u),
                    "at " + inputWithUnit(in.dCoeff, Quantity::DrainageCoefficient, u)});
}

void addCostRows(ReportSection& section, const CostDesign& design)
{
    const CostInputs& in = design.inputs;
    const CostResult& r = design.result;
    const UnitSystem u = in.units;
    const bool metric = u == UnitSystem::Metric;
    const std::string lengthUnit(unitLabel(Quantity::Length, u));
    auto& rows = section.rows;
    rows.push_back({"Drain spacing L", inputWithUnit(in.spacing, Quantity::Length, u), ""});
    rows.push_back({"Field area", inputWithUnit(in.area, Quantity::Area, u), ""});
    // Held in feet per acre and converted as a length per area: at L = 80 ft, 43,560 / 80 is 544.5
    // ft per acre, or about 410.1 m per hectare. The formula in the note has to match the units
    // shown.
    rows.push_back(
        {metric ? "Laterals per hectare" : "Laterals per acre",
         groupedText(fromUs(Quantity::LengthPerArea, u, r.lateralLengthPerAcre), 1) + " " + lengthUnit,
         metric ? "10,000 / L" : "43,560 / L"});
    rows.push_back({"Laterals in all",
                    groupedText(fromUs(Quantity::Length, u, r.lateralLength), 0) + " " + lengthUnit, ""});
    // Both factors are in US units, so the product is already in dollars and only the unit price
    // is converted: 21,780 ft at $1.10 per ft is $23,958.00 whichever units are shown.
    rows.push_back({"Laterals, installed", dollars(r.lateralLength * in.lateralCost),
                    price(in.lateralCost, Quantity::PricePerLength, u)});
    // The main needs both its length and its price; with one of them absent there is no product to
    // show and the row is left out.
    if (in.mainLength && in.mainCost)
        rows.push_back({"Main, installed", dollars(*in.mainLength * *in.mainCost),
                        groupedText(fromUs(Quantity::Length, u, *in.mainLength), 0) + " " + lengthUnit +
                            " at " + price(*in.mainCost, Quantity::PricePerLength, u)});
    // Other costs are a price per acre, so they are multiplied by the field area and not by a
    // length: $12 per acre on 40 acres gives $480.00.
    if (in.otherCost)
        rows.push_back({"Other costs", dollars(*in.otherCost * in.area),
                        price(*in.otherCost, Quantity::PricePerArea, u)});
    rows.push_back({"Cost in all", dollars(r.cost), ""});
    rows.push_back({metric ? "Cost per hectare" : "Cost per acre",
                    dollars(fromUs(Quantity::PricePerArea, u, r.costPerAcre)), ""});
    // All four are tested because the rows dereference each of them. At 5 % over 20 years the
    // factor is 0.0802, so $630.55 per acre comes to about $50.60 a year.
    if (r.crf && r.annualCostPerAcre && in.interest && in.years) {
        rows.push_back({"Capital recovery factor", resultText(*r.crf, 4),
                        inputText(*in.interest) + " % over " + inputText(*in.years) + " years"});
        rows.push_back({metric ? "Cost per hectare a year" : "Cost per acre a year",
                        dollars(fromUs(Quantity::PricePerArea, u, *r.annualCostPerAcre)),
                        metric ? "cost per hectare × factor" : "cost per acre × factor"});
    }
    if (r.simplePayback && in.returnPerAcre)
        rows.push_back(
            {"Simple payback", resultText(*r.simplePayback) + " years",
             "for a return of " + price(*in.returnPerAcre, Quantity::PricePerArea, u) + " a year"});
}

} // namespace

// Ends without a full stop, so that the two velocity warnings can each be added to the same
// sentence and the caller can close it.
std::string pipeLine(const PipeDesign& design)
{
    const PipeSizing& s = design.sizing;
    const UnitSystem u = design.inputs.units;
    std::string line =
        pipeName(design) + (s.carries ? " carries " : " does not carry ") +
        resultWithUnit(s.flow, Quantity::Flow, u) + " (" + resultWithUnit(s.gpm, Quantity::FlowPerMinute, u) +
        ") on a " + inputText(design.inputs.grade) + " % grade: required diameter " +
        resultWithUnit(s.diameter, Quantity::PipeDiameter, u) + " (n " + inputText(s.diameterN) +
        "), capacity " + resultWithUnit(s.capacity, Quantity::Flow, u) + " at " + velocity(s.velocity, u) +
        ", drains " + resultWithUnit(s.maxArea, Quantity::Area, u) + " at " +
        inputWithUnit(design.inputs.dCoeff, Quantity::DrainageCoefficient, u);
    if (!s.velocityOk)
        line += "; warning: " + velocityWarning(s, u);
    // maxVelocity is dereferenced without a test, so a sizing that sets velocityTooHigh must also
    // set maxVelocity.
    if (s.velocityTooHigh)
        line += "; warning: the full-flow velocity " + velocity(s.velocity, u) + " is above the " +
                velocity(*s.maxVelocity, u) + " that " + std::string(soilTextureName(design.inputs.texture)) +
                " allows a drain without an envelope or filter";
    return line;
}

// Builds a line such as "21,780 ft of laterals (544.5 ft per acre): $25,222.00 in all, $630.55 per
// acre"; the yearly cost and the payback follow only when they were calculated. Like pipeLine it
// leaves the full stop to the caller.
std::string costLine(const CostDesign& design)
{
    const CostResult& r = design.result;
    const UnitSystem u = design.inputs.units;
    const std::string lengthUnit(unitLabel(Quantity::Length, u));
    std::string line = groupedText(fromUs(Quantity::Length, u, r.lateralLength), 0) + " " + lengthUnit +
                       " of laterals (" +
                       groupedText(fromUs(Quantity::LengthPerArea, u, r.lateralLengthPerAcre), 1) + " " +
                       lengthUnit + " " + perArea(u) + "): " + dollars(r.cost) + " in all, " +
                       dollars(fromUs(Quantity::PricePerArea, u, r.costPerAcre)) + " " + perArea(u);
    if (r.crf && r.annualCostPerAcre)
        line += ", " + dollars(fromUs(Quantity::PricePerArea, u, *r.annualCostPerAcre)) + " " + perArea(u) +
                " a year (capital recovery factor " + resultText(*r.crf, 4) + ")";
    if (r.simplePayback)
        line += ", simple payback " + resultText(*r.simplePayback) + " years";
    return line;
}

// Either part may be absent, and the pipe comes before the cost. Each part reads the units from
// its own inputs, so the two are shown alike only if both hold the same units. With neither, the
// section would have just its heading.
ReportSection pipeCostSection(const std::optional<PipeDesign>& pipe, const std::optional<CostDesign>& cost)
{
    ReportSection section;
    section.heading = "Drain pipes and cost";
    if (pipe) {
        // The metric text still says the calculation is in US units because the factor 1.486 holds
        // for feet and seconds. In the US formula 12 turns inches into feet and 86,400 is the
        // seconds in a day: 0.5 in/day over 40 acres is 0.5·40·43,560 / 12 / 86,400 = 0.84 ft³/s.
        section.paragraphs.push_back(
            pipe->inputs.units == UnitSystem::Metric
                ? "Pipe sizes by Manning's equation for a pipe flowing full, calculated in US units as Q = "
                  "(1.486/n)·(πD²/4)·(D/4)^(2/3)·√S with the inside diameter D in ft, Q in ft³/s and "
                  "the grade S in ft/ft, and shown in metric units: the design flow Q is q·A of the drainage "
                  "coefficient q (mm/day) over the area A (ha), in L/s. The chosen size is the smallest "
                  "standard size that carries Q with its own n."
                : "Pipe sizes by Manning's equation for a pipe flowing full, Q = "
                  "(1.486/n)·(πD²/4)·(D/4)^(2/3)·√S, with D the inside diameter (ft) and S the "
                  "grade (ft/ft), for the design flow Q = q·A·43,560 / 12 / 86,400 ft³/s of the "
                  "drainage coefficient q (in/day) over the area A (acres). The chosen size is the "
                  "smallest standard size that carries Q with its own n.");
        section.paragraphs.push_back(pipeLine(*pipe) + ".");
        addPipeRows(section, *pipe);
    }
    if (cost) {
        section.paragraphs.push_back(
            cost->inputs.units == UnitSystem::Metric
                ? "Parallel laterals L metres apart take 10,000 / L metres per hectare. The cost per hectare "
                  "a year is the cost per hectare times the capital recovery factor "
                  "i(1+i)^life / ((1+i)^life − 1) for the interest rate i and the life in years; the simple "
                  "payback is the cost per "
                  "hectare over the return per hectare a year."
                : "Parallel laterals L feet apart take 43,560 / L feet per acre. The cost per acre a year is "
                  "the cost per acre times the capital recovery factor i(1+i)^life / "
                  "((1+i)^life − 1) for the interest rate i and the life in years; the simple payback is the "
                  "cost per acre over the "
                  "return per acre a year.");
        section.paragraphs.push_back(costLine(*cost) + ".");
        addCostRows(section, *cost);
    }
    return section;
}

CapacityFigure capacityFigure(const PipeDesign& design)
{
    const PipeInputs& in = design.inputs;
    CapacityFigure figure;
    figure.units = in.units;
    figure.dCoeff = in.dCoeff;
    figure.material = in.material;
    figure.roughness = in.roughness;
    // The curves depend on the drainage coefficient, the material and the given n; grade, area and
    // size only place the design's own point.
    figure.curves = capacityChart(in.dCoeff, in.material, in.roughness);
    figure.grade = in.grade;
    figure.area = in.area;
    figure.size = design.sizing.size;
    return figure;
}

void addPipeCostSummary(ReportSummary& summary, const std::optional<PipeDesign>& pipe,
                        const std::optional<CostDesign>& cost)
{
    if (pipe)
        summary.rows.push_back(
            {"Pipe size", pipeName(*pipe) + (pipe->sizing.carries ? "" : ", which does not carry the flow"),
             ""});
    if (cost) {
        const UnitSystem u = cost->inputs.units;
        summary.rows.push_back({"Cost",
                                dollars(cost->result.cost) + " (" +
                                    dollars(fromUs(Quantity::PricePerArea, u, cost->result.costPerAcre)) +
                                    " " + perArea(u) + ")",
                                ""});
    }
}

void addPipeCost(ReportContent& report, const std::optional<PipeDesign>& pipe,
                 const std::optional<CostDesign>& cost)
{
    // Leaving here keeps a section with nothing but a heading out of the report.
    if (!pipe && !cost)
        return;
    report.sections.push_back(pipeCostSection(pipe, cost));
    // A design's summary gives the pipe and its cost as well.
    if (!report.summary.empty())
        addPipeCostSummary(report.summary, pipe, cost);
    if (!pipe)
        return;
    try {
        // The figure is built in full before it is assigned, so when capacityChart throws,
        // report.capacity keeps what it had, and the heading and caption below are not set. Errors
        // of unrelated types pass to the caller.
        report.capacity = capacityFigure(*pipe);
    } catch (const CalculationError&) {
        return; // areas beyond what can be drawn: the section stands without its chart
    }
    report.capacityHeading = "Capacity of drain pipes flowing full";
    const PipeInputs& in = pipe->inputs;
    const std::string pipes = in.roughness ? "pipe with n " + inputText(*in.roughness)
                                           : std::string(materialName(in.material)) + " pipe";
    // The range of 3 to 12 in is fixed text in both captions and has to be changed together with
    // the sizes that capacityChart draws. The US branch prints the held values with the units
    // written out, which works because they are held in US units.
    if (in.units == UnitSystem::Metric)
        report.capacityCaption = "Hectares drained against grade by " + pipes +
                                 " of each standard size from 3 to 12 in (76 to 305 mm) at " +
                                 inputWithUnit(in.dCoeff, Quantity::DrainageCoefficient, in.units) +
                                 ", both scales logarithmic; the point marks this design (" +
                                 resultWithUnit(in.area, Quantity::Area, in.units) + " on a " +
                                 inputText(in.grade) + " % grade, " +
                                 pipeSizeText(pipe->sizing.size, in.units) + ").";
    else
        report.capacityCaption =
            "Acres drained against grade by " + pipes + " of each standard size from 3 to 12 in at " +
            inputText(pipe->inputs.dCoeff) +
            " in/day, both scales logarithmic; the point marks this design (" +
            resultText(pipe->inputs.area) + " acres on a " + inputText(pipe->inputs.grade) + " % grade, " +
            inputText(pipe->sizing.size) + " in).";
}

} // namespace quarnel
