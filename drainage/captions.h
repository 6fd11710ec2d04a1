// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The captions of the design tabs that name no box: the transient range frame's titles (the
// steady one's series frame is titled as the coefficient's box is named). The boxes' own
// captions are in the table of inputs.
#pragma once

#include "drainage/input_table.h"

#include <string>
#include <string_view>

namespace quarnel::caption {

inline constexpr UnitText RangeDepths{"Depth to mid-drain  water table (ft)",
                                      "Depth to mid-drain  water table (m)"};
inline constexpr std::string_view DrawdownTimes = "Time for  Drawdown (days)";

// A caption with its runs of blanks made single, as a sentence names it.
inline std::string inText(std::string_view caption)
{
    std::string text;
    // A blank is dropped only when the last character kept is a blank too, so "Time for  Drawdown
    // (days)" becomes "Time for Drawdown (days)". The test for an empty text protects back(), and
    // it means that blanks at the start shrink to one rather than vanish. Tabs and line ends are
    // copied as they are.
    for (char c : caption)
        if (c != ' ' || text.empty() || text.back() != ' ')
            text += c;
    return text;
}

} // namespace quarnel::caption
