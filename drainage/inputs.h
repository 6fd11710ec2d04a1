// Reading a design input from its box: ReadNumber, then the store into a Single,
// with a message that names the box when the number is too large for either; and the
// values no field can have, refused with a message that names the box and its value.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

float readBox(std::string_view text, std::string_view caption);

// ReadNumber of the box, unrounded, for inputs that are scaled before they are stored.
double readBoxDouble(std::string_view text, std::string_view caption);

// A value as messages show it: its NumberText without the blank that stands for a plus sign.
std::string valueText(float value);

// A caption in quotes, as messages name a box.
std::string quoted(std::string_view caption);

// Depths are measured down from the ground surface: a negative one is refused.
void refuseNegativeDepth(float depth, std::string_view caption);

// The impermeable layer above the drains leaves no soil below them; at drain level is allowed.
void refuseImpermeableAboveDrains(float impDepth, float drainDepth, std::string_view impCaption);

// Refuses a value of 0 or less; `what` names the quantity ("the hydraulic conductivity"),
// `reason` (if any) says what it stands for.
void refuseNotPositive(float value, std::string_view caption, std::string_view what,
                       std::string_view reason = {});

// A drainable porosity is a fraction of the soil's volume: strictly between 0 and 1.
void refusePorosityOutOfRange(float porosity, std::string_view caption);

} // namespace quarnel
