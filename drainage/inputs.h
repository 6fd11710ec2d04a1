// Reading a design input from its box: ReadNumber, then the store into a Single,
// with a message that names the box when the number is too large for either or is
// written with a decimal comma.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

float readBox(std::string_view text, std::string_view caption);

// ReadNumber of the box, unrounded, for inputs that are scaled before they are stored.
double readBoxDouble(std::string_view text, std::string_view caption);

// A caption in quotes, as messages name a box.
std::string quoted(std::string_view caption);

} // namespace quarnel
