// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/design_session.h"

namespace quarnel {

namespace {

// Strips only the space character, so a leading tab would stay; trailing blanks are kept too.
std::string withoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // An empty or all-blank text has no first character to start from, and substr(npos) would
    // throw, so that case gives an empty string. " 12.5" has first = 1 and becomes "12.5".
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Keeps the numbers read beside the sizing, since the report prints both. Nothing is recorded
// here, so a throw from either step leaves the session's last pipe as it was.
PipeDesign designPipe(const PipeBoxes& boxes)
{
    const PipeInputs inputs = readPipeBoxes(boxes);
    return {inputs, sizePipe(inputs)};
}

CostDesign designCost(const CostBoxes& boxes)
{
    const CostInputs inputs = readCostBoxes(boxes);
    return {inputs, drainageCost(inputs)};
}

// A switch of units converts the soil's box texts as it converts the boxes; the porosity,
// a fraction in both systems, stays as it is.
void convertSoilBoxes(SoilBoxTexts& boxes, UnitSystem from, UnitSystem to)
{
    const auto convert = [&](std::string& text, Quantity quantity) {
        text = convertBoxText(text, quantity, from, to);
    };
    convert(boxes.transientImpDepth, Quantity::Length);
    convert(boxes.transientHydCon, Quantity::Conductivity);
    convert(boxes.steadyImpDepth, Quantity::Length);
    convert(boxes.steadyHydCon, Quantity::Conductivity);
}

const SoilCatalogue& builtInCatalogue()
{
    // Filled on the first call and kept until the program ends, so the address each session stores
    // stays valid. The language makes this first initialisation run once even when threads race to
    // it.
    static const SoilCatalogue loaded = [] {
        SoilCatalogue c;
        LoadSoilData(c);
        return c;
    }();
    return loaded;
}

} // namespace

ShownCoefficientAndSpacing shownCoefficientAndSpacing(const SteadyDesign& design)
{
    // result.text holds whichever of the two values was calculated, so the mode decides which side
    // comes from the result and which from the typed box. Any mode but Spacing is taken as having
    // found the coefficient.
    const bool spacingFound = design.mode == SteadyMode::Spacing;
    return {withoutLeadingBlanks(spacingFound ? design.boxes.dCoeff : design.result.text),
            withoutLeadingBlanks(spacingFound ? design.result.text : design.boxes.spacing)};
}

DesignSession::DesignSession() : m_catalogue(&builtInCatalogue())
{
    // Index 0 is the "no soil" entry. The title already holds NoSoilTitle here, because member
    // initialisers run before this body.
    m_soil = reportSoil(*m_catalogue, 0, m_soilTitle);
}

std::optional<SoilSelection> DesignSession::chooseSoil(SoilTree tree, std::string_view nodeKey,
                                                       std::string_view nodeText, int childCount)
{
    auto selection = selectSoil(*m_catalogue, tree, nodeKey, nodeText, childCount, m_dataPath, m_units);
    // An empty selection skips chose, so the title, report soil and design soil remain those of
    // the previous choice.
    if (selection)
        chose(*selection);
    return selection;
}

SoilSelection DesignSession::chooseCatalogueSoil(int index)
{
    SoilSelection selection = selectSoilByIndex(*m_catalogue, index, m_dataPath, m_units);
    chose(selection);
    return selection;
}

// The common end of both catalogue choices: it brings the title, series name, report soil and
// design soil into step, so that none describes an earlier soil.
void DesignSession::chose(const SoilSelection& selection)
{
    m_soilTitle = selection.title;
    m_seriesName = selection.name;
    m_soil = reportSoil(*m_catalogue, selection.index, selection.title);
    // reportSoil gets no units here, so its boxes are replaced by the selection's, which were made
    // for m_units. setUnits relies on this: it converts m_soil.boxes on the assumption that they
    // are in m_units.
    m_soil.boxes = selection.boxes;
    // A selection with index 0 still sets the title and series name above, but a design file then
    // names no soil. Other indices address the catalogue's parallel name and number arrays
    // directly.
    if (selection.index != 0)
        m_designSoil = CatalogueSoilChoice{m_catalogue->SoilName[std::size_t(selection.index)],
                                           m_catalogue->SoilNumber[std::size_t(selection.index)]};
    else
        m_designSoil = std::monostate{};
}

void DesignSession::setUnits(UnitSystem units)
{
    if (units == m_units)
        return;
    // Must run before m_units changes, as the old value says what the texts are converted from.
    // Recorded designs hold their own copy of the soil and are not converted.
    convertSoilBoxes(m_soil.boxes, m_units, units);
    m_units = units;
}

SoilBoxTexts DesignSession::chooseUserSoil(const UserSoil& soil)
{
    m_soilTitle = soil.name;
    m_seriesName = soil.name;
    m_soil = reportSoil(soil, m_units);
    // The design soil keeps the values as passed in; only the report soil above is made for the
    // session's units.
    m_designSoil = soil;
    return m_soil.boxes;
}

void DesignSession::chooseNoSoil()
{
    m_soilTitle = NoSoilTitle;
    m_seriesName.clear();
    m_soil = reportSoil(*m_catalogue, 0, m_soilTitle);
    m_designSoil = std::monostate{};
}

void DesignSession::chooseDesignSoil(const DesignSoil& soil)
{
    // Dispatches on the alternative the variant holds; whatever is neither a catalogue nor a user
    // soil ends as no soil. The lookup throws before any member is set, so a failed choice keeps
    // the previous soil.
    if (const auto* choice = std::get_if<CatalogueSoilChoice>(&soil)) {
        const int index = findCatalogueSoil(*m_catalogue, *choice);
        if (index == 0)
            throw DesignFileError("The catalogue has no soil \"" + choice->name + "\" numbered " +
                                  std::to_string(choice->number) + ".");
        chooseCatalogueSoil(index);
    } else if (const auto* own = std::get_if<UserSoil>(&soil)) {
        chooseUserSoil(*own);
    } else {
        chooseNoSoil();
    }
}

SteadyResult DesignSession::calculateSteady(SteadyMode mode, const SteadyBoxes& boxes)
{
    // Calculated before anything is stored, so a throw keeps the earlier record. The record then
    // copies m_variables and m_soil as they stand after the calculation, and later changes to
    // either do not reach it.
    SteadyResult result = steadyCalculate(m_variables, mode, boxes);
    if (mode != SteadyMode::Range)
        m_lastSteady = SteadyRecord{SteadyDesign{boxes, mode, result, m_variables}, m_soil};
    return result;
}

TransientResult DesignSession::calculateTransient(TransientMode mode, WaterTableShape shape,
                                                  const TransientBoxes& boxes)
{
    TransientResult result = transientCalculate(m_variables, mode, shape, boxes);
    if (mode != TransientMode::Range)
        m_lastTransient = TransientRecord{TransientDesign{boxes, mode, shape, result, m_variables}, m_soil};
    return result;
}

std::shared_ptr<const SweepRecord> DesignSession::sweepSteady(const SteadyRangeBoxes& boxes)
{
    // Filled through a non-const pointer and shared as const once complete. If the sweep throws,
    // this local record is dropped and m_lastSweep still points to the previous one. A caller's
    // pointer stays valid after a later sweep replaces the member.
    auto record = std::make_shared<SweepRecord>();
    record->design.kind = SweepKind::Steady;
    record->design.steadyBoxes = boxes;
    record->result = steadySweep(m_variables, boxes);
    record->soil = m_soil;
    m_lastSweep = record;
    return record;
}

std::shared_ptr<const SweepRecord> DesignSession::sweepTransient(WaterTableShape shape,
                                                                 const TransientRangeBoxes& boxes)
{
    auto record = std::make_shared<SweepRecord>();
    record->design.kind = SweepKind::Transient;
    record->design.transientBoxes = boxes;
    record->design.shape = shape;
    record->result = transientSweep(m_variables, shape, boxes);
    record->soil = m_soil;
    // Steady and transient sweeps share this one slot, so either kind replaces the other;
    // design.kind tells which it holds.
    m_lastSweep = record;
    return record;
}

std::optional<ReportContent> DesignSession::lastSteadyReport(const ReportStamp& stamp) const
{
    if (!m_lastSteady)
        return std::nullopt;
    ReportContent report = steadyReport(m_lastSteady->soil, m_lastSteady->design, stamp);
    report.notes = m_notes;
    return report;
}

std::optional<ReportContent> DesignSession::lastTransientReport(const ReportStamp& stamp) const
{
    if (!m_lastTransient)
        return std::nullopt;
    ReportContent report = transientReport(m_lastTransient->soil, m_lastTransient->design, stamp);
    report.notes = m_notes;
    return report;
}

// Takes the sweep as an argument instead of reading m_lastSweep, so a caller holding an older
// record can still report it.
ReportContent DesignSession::sweepReportOf(const SweepRecord& sweep, const ReportStamp& stamp) const
{
    ReportContent report = sweepReport(sweep.soil, sweep.design, sweep.result, stamp);
    report.notes = m_notes;
    return report;
}

PipeCostDesign DesignSession::calculatePipeAndCost(const PipeBoxes& pipe,
                                                   const std::optional<CostBoxes>& cost)
{
    PipeCostDesign design{designPipe(pipe), std::nullopt};
    if (cost)
        design.cost = designCost(*cost);
    m_lastPipe = PipeRecord{pipe, design.pipe};
    // Dereferencing design.cost relies on the same condition that filled it above.
    if (cost)
        m_lastCost = CostRecord{*cost, *design.cost};
    else
        m_lastCost.reset();
    return design;
}

PipeDesign DesignSession::calculatePipe(const PipeBoxes& boxes)
{
    PipeDesign design = designPipe(boxes);
    // Leaves m_lastCost alone, unlike calculatePipeAndCost, which replaces or clears it.
    m_lastPipe = PipeRecord{boxes, design};
    return design;
}

CostDesign DesignSession::calculateCost(const CostBoxes& boxes)
{
    CostDesign design = designCost(boxes);
    m_lastCost = CostRecord{boxes, design};
    return design;
}

} // namespace quarnel
