// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/design_model.h"

#include "drainage/input_table.h"

namespace quarnel {

// Positions run from 1 to SoilCount, which leaves 0 free to mean no match. Name and number must
// both agree, and the first such soil wins.
int findCatalogueSoil(const SoilCatalogue& catalogue, const CatalogueSoilChoice& choice)
{
    for (int index = 1; index <= SoilCount; ++index)
        if (catalogue.SoilName[std::size_t(index)] == choice.name &&
            catalogue.SoilNumber[std::size_t(index)] == choice.number)
            return index;
    return 0;
}

// A stored text wins even when it is empty, so a box the user cleared stays cleared. Without one,
// a box brought by a later file version gives its start text in the design's units; a version 1
// box or an unknown name gives an empty text.
std::string Design::text(std::string_view name) const
{
    const auto found = boxes.find(name);
    if (found != boxes.end())
        return found->second;
    const InputRow* row = findInput(name);
    return row && row->fileVersion > 1 ? startIn(*row, units) : std::string();
}

BoxTextOf Design::texts() const
{
    // The function holds a pointer to this design, not a copy, so it must not be used after the
    // design is gone.
    return [this](std::string_view name) { return text(name); };
}

Design newDesign()
{
    // Made once and copied: every design of a batch starts from it.
    static const Design start = [] {
        Design design;
        // Later boxes are left out, since text() supplies their start texts.
        for (const InputRow& row : inputTable())
            if (row.fileVersion == 1)
                design.boxes.emplace(std::string(row.name), std::string(row.start));
        return design;
    }();
    return start;
}

Design newDesign(UnitSystem units)
{
    Design design = newDesign();
    convertDesign(design, units);
    return design;
}

std::string convertedBoxText(std::string_view name, std::string_view text, UnitSystem from, UnitSystem to)
{
    // An unknown name gives no row, and its text comes back unchanged.
    const InputRow* row = findInput(name);
    // A box whose unit is the same in both systems (days, a fraction, a percentage) is never
    // rewritten: converting it would only reformat what was typed.
    if (!row || from == to ||
        unitLabel(row->quantity, UnitSystem::Us) == unitLabel(row->quantity, UnitSystem::Metric))
        return std::string(text);
    return convertBoxText(text, row->quantity, from, to);
}

void convertDesign(Design& design, UnitSystem units)
{
    // design.units is the unit converted from, so it may change only after the loop; set earlier,
    // both units would be equal and no text would be converted.
    for (auto& [name, text] : design.boxes)
        text = convertedBoxText(name, text, design.units, units);
    design.units = units;
}

SteadyBoxes steadyBoxes(const Design& design)
{
    return steadyBoxesOf(design.texts(), design.units, design.profile);
}

TransientBoxes transientBoxes(const Design& design)
{
    return transientBoxesOf(design.texts(), design.units, design.profile);
}

SteadyRangeBoxes steadyRangeBoxes(const Design& design)
{
    return steadyRangeBoxesOf(design.texts(), design.units, design.profile);
}

TransientRangeBoxes transientRangeBoxes(const Design& design)
{
    return transientRangeBoxesOf(design.texts(), design.units, design.profile);
}

PipeBoxes pipeBoxes(const Design& design)
{
    return pipeBoxesOf(design.texts(), design.pipe, design.units);
}

LayoutBoxes layoutBoxes(const Design& design)
{
    return layoutBoxesOf(design.texts(), design.layout, design.units);
}

std::optional<CostBoxes> costBoxes(const Design& design)
{
    // Empty when no cost is given, so callers must test the result before using it.
    if (!anyCostGiven(design.texts()))
        return std::nullopt;
    return costBoxesOf(design.texts(), pipeBoxes(design));
}

} // namespace quarnel
