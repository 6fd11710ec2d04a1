// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A report's content as bytes, for handing it to the part of the program that draws the PDF:
// every field, numbers to the bit, in a versioned layout that does not depend on either
// side's compiler, standard library or struct layout.
#pragma once

#include "results/report_types.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarnel {

// The layout's version, written after the magic bytes "QRPT"; a reader takes only its own.
inline constexpr std::uint32_t ReportBytesVersion = 2;

// Bytes that are not a report of this layout: another version, cut short, or malformed.
class ReportBytesError : public std::runtime_error {
  public:
    explicit ReportBytesError(const std::string& message) : std::runtime_error(message) {}
};

std::string reportBytes(const ReportContent& report);

// The content reportBytes wrote; throws ReportBytesError for anything else, trailing bytes too.
ReportContent reportFromBytes(std::string_view bytes);

} // namespace quarnel
