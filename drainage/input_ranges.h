// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plausible range of the drain pipe and cost inputs: a value that no drained field has is
// refused before any arithmetic, naming the box by its caption and showing the value, so that no
// result and no message of the pipe and the cost can be infinite. The limits are in US units; a
// metric box has the same limits converted.
#pragma once

#include "common/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

namespace ranges {

// Three times the largest coefficient the guide recommends (surface inlets, 4 in/day): 304.8 mm/day.
inline constexpr double MaxDrainageCoefficient = 12; // in/day
// The largest field anyone drains through one system: 156 square miles, 40,468.564224 ha.
inline constexpr double MaxArea = 100'000; // acres
// A lateral, a main or a spacing longer than any such field is across: 19 miles, 30,480 m.
inline constexpr double MaxLength = 100'000; // ft
// Drains closer than 1 ft (0.3048 m) are no drain layout, as a steady design refuses them.
inline constexpr double MinSpacing = 1; // ft
// A fall as long as the pipe (45°), steeper than any drain is laid.
inline constexpr double MaxGrade = 100; // percent
// Drain pipes lie well within: smooth plastic 0.009 to 0.011, corrugated 0.015 to 0.025.
inline constexpr double MinRoughness = 0.005;
inline constexpr double MaxRoughness = 0.05;
// A rate that doubles the debt in a year, and a life longer than any drainage system lasts.
inline constexpr double MaxInterest = 100; // percent a year
inline constexpr double MaxLife = 100;     // years

} // namespace ranges

// How a message shows an input held in US units: a quantity in the chosen units ("80 ft",
// "24.384 m"), or a number with a suffix that is the same in both (" %", " years").
struct ShownValue {
    std::optional<Quantity> quantity;
    std::string_view suffix = {};

    std::string operator()(double usValue, UnitSystem units) const;
};

// One input's range check: `subject` begins the message ("The lateral length of", "Manning's
// n"), `caption` is the box's caption in the chosen units, `why` says what the limit stands for.
struct RangeCheck {
    std::string_view subject;
    std::string_view caption;
    ShownValue shown;
    std::string_view why;
};

// A limit as the messages show it in the chosen units, its whole part grouped: "100,000 acres",
// "40,468.564224 ha", "100 %".
std::string limitText(double usLimit, const ShownValue& shown, UnitSystem units);

// Throw CalculationError when the value lies above (below) the limit:
// "The lateral length of 200000 ft is too large to calculate with: enter at most 100,000 ft in
// "Lateral length (ft)" (longer than any field)." In metric the limit is shown converted, and a
// value typed as that text counts as within it.
void refuseAbove(double usValue, double usLimit, const RangeCheck& check, UnitSystem units);
void refuseBelow(double usValue, double usLimit, const RangeCheck& check, UnitSystem units);

} // namespace quarnel
