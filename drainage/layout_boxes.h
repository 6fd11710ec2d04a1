// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Field Layout tab's boxes and choices as typed, and the inputs of the layout, its bill
// of materials and its cost they stand for, read and checked.
#pragma once

#include "common/units.h"
#include "drainage/bill_of_materials.h"
#include "drainage/field_layout.h"
#include "drainage/pipe_sizing.h"

#include <optional>
#include <string>

namespace quarnel {

// The choices beside the boxes, as the tab starts: the main along one edge, corrugated
// plastic, 4 in the smallest size, no texture (no highest velocity), bare drains, clean soil.
struct LayoutChoices {
    LayoutPattern pattern = LayoutPattern::Edge;
    PipeMaterial material = PipeMaterial::Corrugated;
    int smallestSize = 4; // in: 3 or 4
    SoilTexture texture = SoilTexture::NotGiven;
    bool protectedDrains = false; // an envelope or filter
    bool sediment = false;        // fine sand or silt can enter the drains

    bool operator==(const LayoutChoices&) const = default;
};

// The texts of the boxes in `units`; an optional box left blank is an input not given.
struct LayoutBoxes {
    std::string width;        // ft
    std::string length;       // ft
    std::string lateralGrade; // percent
    std::string mainGrade;    // percent
    std::string dCoeff;       // in/day
    std::string spacing;      // ft
    std::optional<std::string> roughness;
    std::string outletLength;             // ft
    std::optional<std::string> otherCost; // per acre
    std::optional<std::string> interest;  // percent a year
    std::optional<std::string> years;
    std::optional<std::string> returnPerAcre; // per acre a year
    LayoutChoices choices;
    UnitSystem units = UnitSystem::Us;
};

// What the boxes stand for, in US units, `units` set to the boxes' in each.
struct LayoutInputs {
    FieldLayoutInputs field;
    BillOptions bill;
    CostTerms cost;
};

// Reads each box with ReadNumber (a metric box converted in double) and refuses, naming the
// box, a box that holds no number. The layout, the bill and the cost check the values.
LayoutInputs readLayoutBoxes(const LayoutBoxes& boxes);

} // namespace quarnel
