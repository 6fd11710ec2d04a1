// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The captions of the design inputs as the window shows them, blanks included: the labels,
// frames and buttons use them, and so do the messages and reports that name an input.
#pragma once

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
