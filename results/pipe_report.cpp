#include "results/pipe_report.h"

#include "common/calculation_error.h"
#include "drainage/design_texts.h"

namespace quarnel {

namespace {

std::string inches(double size)
{
    return inputText(size) + " in";
}

std::string dollars(double value)
{
    return value < 0 ? "-$" + moneyText(-value) : "$" + moneyText(value);
}

std::string pipeName(const PipeDesign& design)
{
    return inches(design.sizing.size) + " " + materialName(design.inputs.material) + " pipe";
}

std::string velocityWarning(const PipeSizing& s)
{
    return "the full-flow velocity " + resultText(s.velocity) + " ft/s is below the minimum of " +
           resultText(s.minVelocity) + " ft/s";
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
    auto& rows = section.rows;
    rows.push_back({"Drainage coefficient q", inputText(in.dCoeff) + " in/day", ""});
    if (in.lateralLength && in.spacing) {
        rows.push_back({"Lateral length", inputText(*in.lateralLength) + " ft", ""});
        rows.push_back({"Drain spacing", inputText(*in.spacing) + " ft", ""});
        rows.push_back(
            {"Area drained A", resultText(in.area) + " acres", "lateral length × spacing / 43,560"});
    } else {
        rows.push_back({"Area drained A", inputText(in.area) + " acres", ""});
    }
    rows.push_back({"Grade S", inputText(in.grade) + " %", ""});
    rows.push_back({"Pipe material", materialName(in.material), ""});
    rows.push_back({"Design flow Q", resultText(s.flow) + " ft³/s", resultText(s.gpm) + " gpm"});
    rows.push_back({"Required inside diameter", resultText(s.diameter) + " in",
                    "carries Q exactly with n = " + inputText(s.n)});
    rows.push_back({in.size ? "Pipe size checked" : "Pipe size chosen", inches(s.size),
                    in.size ? std::string(s.carries ? "carries the flow" : "does not carry the flow")
                            : std::string("the smallest standard size that carries the flow")});
    rows.push_back({"Manning's n", inputText(s.n), roughnessNote(design)});
    rows.push_back({"Capacity flowing full", resultText(s.capacity) + " ft³/s", ""});
    rows.push_back({"Full-flow velocity", resultText(s.velocity) + " ft/s",
                    s.velocityOk ? "at least the minimum of " + resultText(s.minVelocity) + " ft/s"
                                 : "warning: below the minimum of " + resultText(s.minVelocity) + " ft/s"});
    rows.push_back(
        {"Area the pipe drains", resultText(s.maxArea) + " acres", "at " + inputText(in.dCoeff) + " in/day"});
}

void addCostRows(ReportSection& section, const CostDesign& design)
{
    const CostInputs& in = design.inputs;
    const CostResult& r = design.result;
    auto& rows = section.rows;
    rows.push_back({"Drain spacing L", inputText(in.spacing) + " ft", ""});
    rows.push_back({"Field area", inputText(in.area) + " acres", ""});
    rows.push_back({"Laterals per acre", groupedText(r.lateralLengthPerAcre, 1) + " ft", "43,560 / L"});
    rows.push_back({"Laterals in all", groupedText(r.lateralLength, 0) + " ft", ""});
    rows.push_back({"Laterals, installed", dollars(r.lateralLength * in.lateralCost),
                    dollars(in.lateralCost) + " per ft"});
    if (in.mainLength && in.mainCost)
        rows.push_back({"Main, installed", dollars(*in.mainLength * *in.mainCost),
                        groupedText(*in.mainLength, 0) + " ft at " + dollars(*in.mainCost) + " per ft"});
    if (in.otherCost)
        rows.push_back(
            {"Other costs", dollars(*in.otherCost * in.area), dollars(*in.otherCost) + " per acre"});
    rows.push_back({"Cost in all", dollars(r.cost), ""});
    rows.push_back({"Cost per acre", dollars(r.costPerAcre), ""});
    if (r.crf && r.annualCostPerAcre && in.interest && in.years) {
        rows.push_back({"Capital recovery factor", resultText(*r.crf, 4),
                        inputText(*in.interest) + " % over " + inputText(*in.years) + " years"});
        rows.push_back({"Cost per acre a year", dollars(*r.annualCostPerAcre), "cost per acre × factor"});
    }
    if (r.simplePayback && in.returnPerAcre)
        rows.push_back({"Simple payback", resultText(*r.simplePayback) + " years",
                        "for a return of " + dollars(*in.returnPerAcre) + " per acre a year"});
}

} // namespace

std::string pipeLine(const PipeDesign& design)
{
    const PipeSizing& s = design.sizing;
    std::string line = pipeName(design) + (s.carries ? " carries " : " does not carry ") +
                       resultText(s.flow) + " ft³/s (" + resultText(s.gpm) + " gpm) on a " +
                       inputText(design.inputs.grade) + " % grade: required diameter " +
                       resultText(s.diameter) + " in (n " + inputText(s.n) + "), capacity " +
                       resultText(s.capacity) + " ft³/s at " + resultText(s.velocity) + " ft/s, drains " +
                       resultText(s.maxArea) + " acres at " + inputText(design.inputs.dCoeff) + " in/day";
    if (!s.velocityOk)
        line += "; warning: " + velocityWarning(s);
    return line;
}

std::string costLine(const CostDesign& design)
{
    const CostResult& r = design.result;
    std::string line = groupedText(r.lateralLength, 0) + " ft of laterals (" +
                       groupedText(r.lateralLengthPerAcre, 1) + " ft per acre): " + dollars(r.cost) +
                       " in all, " + dollars(r.costPerAcre) + " per acre";
    if (r.crf && r.annualCostPerAcre)
        line += ", " + dollars(*r.annualCostPerAcre) + " per acre a year (capital recovery factor " +
                resultText(*r.crf, 4) + ")";
    if (r.simplePayback)
        line += ", simple payback " + resultText(*r.simplePayback) + " years";
    return line;
}

ReportSection pipeCostSection(const std::optional<PipeDesign>& pipe, const std::optional<CostDesign>& cost)
{
    ReportSection section;
    section.heading = "Drain pipes and cost";
    if (pipe) {
        section.paragraphs.push_back(
            "Pipe sizes by Manning's equation for a pipe flowing full, Q = (1.486/n)·(πD²/4)·(D/4)^(2/3)·√S, "
            "with D the inside diameter (ft) and S the grade (ft/ft), for the design flow Q = q·A·43,560 / "
            "12 / 86,400 ft³/s of the drainage coefficient q (in/day) over the area A (acres). The chosen "
            "size is the smallest standard size that carries Q with its own n.");
        section.paragraphs.push_back(pipeLine(*pipe) + ".");
        addPipeRows(section, *pipe);
    }
    if (cost) {
        section.paragraphs.push_back(
            "Parallel laterals L feet apart take 43,560 / L feet per acre. The cost per acre a year is the "
            "cost per acre times the capital recovery factor i(1+i)^n / ((1+i)^n − 1) for the interest "
            "rate i and the life of n years; the simple payback is the cost per acre over the return per "
            "acre a year.");
        section.paragraphs.push_back(costLine(*cost) + ".");
        addCostRows(section, *cost);
    }
    return section;
}

CapacityFigure capacityFigure(const PipeDesign& design)
{
    const PipeInputs& in = design.inputs;
    return {in.dCoeff, in.material, in.roughness,      capacityChart(in.dCoeff, in.material, in.roughness),
            in.grade,  in.area,     design.sizing.size};
}

void addPipeCost(ReportContent& report, const std::optional<PipeDesign>& pipe,
                 const std::optional<CostDesign>& cost)
{
    if (!pipe && !cost)
        return;
    report.sections.push_back(pipeCostSection(pipe, cost));
    if (!pipe)
        return;
    try {
        report.capacity = capacityFigure(*pipe);
    } catch (const CalculationError&) {
        return; // areas beyond what can be drawn: the section stands without its chart
    }
    report.capacityHeading = "Capacity of drain pipes flowing full";
    const PipeInputs& in = pipe->inputs;
    const std::string pipes = in.roughness ? "pipe with n " + inputText(*in.roughness)
                                           : std::string(materialName(in.material)) + " pipe";
    report.capacityCaption = "Acres drained against grade by " + pipes +
                             " of each standard size from 3 to 12 in at " + inputText(pipe->inputs.dCoeff) +
                             " in/day, both scales logarithmic; the point marks this design (" +
                             resultText(pipe->inputs.area) + " acres on a " + inputText(pipe->inputs.grade) +
                             " % grade, " + inputText(pipe->sizing.size) + " in).";
}

} // namespace quarnel
