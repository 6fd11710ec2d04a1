// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a design input from its box: ReadNumber, then the store into a Single,
// with a message that names the box when the number is too large for either; and the
// values no field can have, refused with a message that names the box and its value.
// A metric box is converted to its US quantity before it is stored.
#pragma once

#include "common/units.h"

#include <string>
#include <string_view>

namespace quarnel {

// A text with no number at all (empty, "abc", "-") is refused, naming the box; text after a
// number ("4 ft") is ignored.
float readBox(std::string_view text, std::string_view caption);

// ReadNumber of the box, unrounded, for inputs that are scaled before they are stored.
double readBoxDouble(std::string_view text, std::string_view caption);

// A box of a quantity given in `units`: its value as the design stores it (in US units) and
// as typed (in the box's units), which the refusals quote.
struct BoxValue {
    float stored = 0;
    float typed = 0;
};
// ReadNumber of the text, converted to the US quantity in double, stored as a Single once.
BoxValue readBox(std::string_view text, std::string_view caption, Quantity quantity, UnitSystem units);
// ReadNumber of the text converted to the US quantity in double, unrounded; a value that the
// conversion takes beyond a double is refused as too large.
double readBoxDouble(std::string_view text, std::string_view caption, Quantity quantity, UnitSystem units);

// A value as messages show it: its NumberText without the blank that stands for a plus sign.
std::string valueText(float value);

// A working variable (US units) as messages show it in `units`: NumberTextIn without the
// blank that stands for a plus sign, so that an input reads as it was typed.
std::string valueText(float usValue, Quantity quantity, UnitSystem units);
// The same followed by its unit: "1.2 m", "3 ft/day"; a porosity has none.
std::string valueWithUnit(float usValue, Quantity quantity, UnitSystem units);

// A spacing (ft) as a result box shows it: NumberText of the whole feet (" 87"), or the metres
// to one decimal (" 26.4"). Throws CalculationError for a spacing of 32,767.5 ft or more in
// either units, so that a metric design is refused where the US one is.
std::string spacingResultText(float spacing, UnitSystem units);

// A caption in quotes, as messages name a box.
std::string quoted(std::string_view caption);

// Depths are measured down from the ground surface: a negative one is refused.
void refuseNegativeDepth(float depth, std::string_view caption);
void refuseNegativeDepth(const BoxValue& depth, std::string_view caption);

// The impermeable layer above the drains leaves no soil below them; at drain level is allowed.
void refuseImpermeableAboveDrains(float impDepth, float drainDepth, std::string_view impCaption);
void refuseImpermeableAboveDrains(const BoxValue& impDepth, const BoxValue& drainDepth,
                                  std::string_view impCaption, UnitSystem units);

// Refuses a value of 0 or less; `what` names the quantity ("the hydraulic conductivity"),
// `reason` (if any) says what it stands for.
void refuseNotPositive(float value, std::string_view caption, std::string_view what,
                       std::string_view reason = {});
void refuseNotPositive(const BoxValue& value, std::string_view caption, std::string_view what,
                       std::string_view reason = {});

// Refuses a value below 0 (a thickness, which 0 leaves out); `what` and `reason` as above.
void refuseNegative(const BoxValue& value, std::string_view caption, std::string_view what,
                    std::string_view reason = {});

// A drainable porosity is a fraction of the soil's volume: strictly between 0 and 1.
void refusePorosityOutOfRange(float porosity, std::string_view caption);

struct InputRow;
// Refuses a box's value outside the limits its row of the table of inputs declares (a
// negative depth or thickness, a value not above 0, a porosity outside 0 to 1), naming the box as
// messages name it in `units`.
void refuseOutsideLimits(const InputRow& row, const BoxValue& value, UnitSystem units);

} // namespace quarnel
