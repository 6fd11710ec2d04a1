// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The unit system of a quarnel-cli call: --units us|metric, read and checked, and the values
// the call prints in it.
#pragma once

#include "cli/arguments.h"
#include "common/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarnel::cli {

inline const std::string UnitsOption = "--units";

// The units --units names; nullopt when it is not given. Throws UsageError for any other name.
std::optional<UnitSystem> unitsOption(const Arguments& arguments);
// The same, US when it is not given.
UnitSystem callUnits(const Arguments& arguments);

// A start value, written for a US box, as a box in `units` holds it once the units are switched.
std::string startValueIn(std::string_view usText, Quantity quantity, UnitSystem units);

// A value held in US units as JSON writes it in `units`: the Single itself where its value is
// the same in both (US units, a time, a porosity), else the metric value in double.
std::string jsonIn(float usValue, Quantity quantity, UnitSystem units);
std::string jsonIn(double usValue, Quantity quantity, UnitSystem units);

// A catalogue value (a Single in US units) in metric: the shortest metric number that a metric
// box stores as that very Single ("0.18288" for 0.6 ft/day), so that typed back it gives the
// same design.
std::string metricValueText(float usValue, Quantity quantity);

} // namespace quarnel::cli
