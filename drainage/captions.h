// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The captions of the design inputs as the window shows them, blanks included, in either
// unit system: the labels, frames and buttons use them, and so do the messages and reports.
#pragma once

#include "common/units.h"

#include <string>
#include <string_view>

namespace quarnel::caption {

// Both design tabs.
inline constexpr std::string_view ImpDepth = "Depth to Impermeable layer (ft)";
inline constexpr std::string_view HydCon = "Hydraulic Conductivity (ft/day)";
inline constexpr std::string_view DrainDepth = "Drain Depth (ft)";
inline constexpr std::string_view Spacing = "Required Spacing (ft)";
// Steady State Drainage.
inline constexpr std::string_view MidDepth = "Depth to mid-drain  water table (ft)";
inline constexpr std::string_view DCoeff = "Drainage Coefficient (in/day)";
inline constexpr std::string_view SteadyWaterTable = "Depth to steady state  water table (ft)";
// Transient Drainage.
inline constexpr std::string_view DrainPor = "Drainable Porosity";
inline constexpr std::string_view InitialDepth = "Initial Depth to mid-drain  water table (ft)";
inline constexpr std::string_view FinalDepth = "Final depth to mid-drain water table (ft)";
inline constexpr std::string_view Time = "Time (day)";
inline constexpr std::string_view RangeDepths = "Depth to mid-drain  water table (ft)";
inline constexpr std::string_view Starting = "Starting";
inline constexpr std::string_view Ending = "Ending";
inline constexpr std::string_view DrawdownTimes = "Time for  Drawdown (days)";
// The range frames' series boxes.
inline constexpr std::string_view From = "From";
inline constexpr std::string_view To = "To";
inline constexpr std::string_view Step = "Step";

// The drain pipe and cost inputs whose captions are the same in both unit systems.
inline constexpr std::string_view Grade = "Grade (%)";
inline constexpr std::string_view Roughness = "Manning's n (blank: the material's)";
inline constexpr std::string_view Interest = "Interest rate (%/year)";
inline constexpr std::string_view Life = "Life (years)";

// The captions that name a unit, in one unit system.
struct UnitCaptions {
    std::string_view ImpDepth;
    std::string_view HydCon;
    std::string_view DrainDepth;
    std::string_view Spacing;
    std::string_view MidDepth;
    std::string_view DCoeff; // the steady tab's box and its range frame
    std::string_view SteadyWaterTable;
    std::string_view InitialDepth;
    std::string_view FinalDepth;
    std::string_view RangeDepths;
    // The drain pipe and cost inputs.
    std::string_view PipeDCoeff;
    std::string_view Area;
    std::string_view LateralLength;
    std::string_view DrainSpacing;
    std::string_view PipeSize;
    std::string_view LateralPrice;
    std::string_view MainLength;
    std::string_view MainPrice;
    std::string_view OtherCosts;
    std::string_view Return;
};

inline constexpr UnitCaptions UsCaptions{ImpDepth,
                                         HydCon,
                                         DrainDepth,
                                         Spacing,
                                         MidDepth,
                                         DCoeff,
                                         SteadyWaterTable,
                                         InitialDepth,
                                         FinalDepth,
                                         RangeDepths,
                                         "Drainage coefficient (in/day)",
                                         "Area (acres)",
                                         "Lateral length (ft)",
                                         "Drain spacing (ft)",
                                         "Pipe size (in)",
                                         "Lateral price (per ft)",
                                         "Main length (ft)",
                                         "Main price (per ft)",
                                         "Other costs (per acre)",
                                         "Return (per acre a year)"};

inline constexpr UnitCaptions MetricCaptions{"Depth to Impermeable layer (m)",
                                             "Hydraulic Conductivity (m/day)",
                                             "Drain Depth (m)",
                                             "Required Spacing (m)",
                                             "Depth to mid-drain  water table (m)",
                                             "Drainage Coefficient (mm/day)",
                                             "Depth to steady state  water table (m)",
                                             "Initial Depth to mid-drain  water table (m)",
                                             "Final depth to mid-drain water table (m)",
                                             "Depth to mid-drain  water table (m)",
                                             "Drainage coefficient (mm/day)",
                                             "Area (ha)",
                                             "Lateral length (m)",
                                             "Drain spacing (m)",
                                             "Pipe size (mm)",
                                             "Lateral price (per m)",
                                             "Main length (m)",
                                             "Main price (per m)",
                                             "Other costs (per ha)",
                                             "Return (per ha a year)"};

inline constexpr const UnitCaptions& of(UnitSystem units)
{
    return units == UnitSystem::Metric ? MetricCaptions : UsCaptions;
}

// A caption with its runs of blanks made single, as a sentence names it.
inline std::string inText(std::string_view caption)
{
    std::string text;
    for (char c : caption)
        if (c != ' ' || text.empty() || text.back() != ' ')
            text += c;
    return text;
}

} // namespace quarnel::caption
