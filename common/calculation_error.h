// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one error type of the engine: a calculation that cannot be completed,
// with a message that names the cause in the user's terms.
#pragma once

#include <stdexcept>
#include <string>

namespace quarnel {

class CalculationError : public std::runtime_error {
  public:
    explicit CalculationError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quarnel
