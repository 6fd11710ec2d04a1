// The boundary between quarnel-cli and the part of the program that draws report PDFs, a
// module the command line loads only for --report, so that it needs no Qt otherwise. Only
// plain C types and the report's bytes (results/report_bytes.h) cross it.
#pragma once

#include <cstddef>

// Draws the report whose reportBytes are `content` into the PDF file `path` (the file
// name's bytes, NUL-terminated), with the one atomic save. Returns 0 when written; else
// nonzero, with the reason in `message`, NUL-terminated and cut to `messageSize`.
using QuarnelWriteReport = int(const char* content, std::size_t contentSize, const char* path, char* message,
                               std::size_t messageSize);

namespace quarnel {

// The entry point's name carries the version of its signature and of the bytes it takes.
inline constexpr const char* WriteReportSymbol = "quarnel_write_report_v1";

} // namespace quarnel
