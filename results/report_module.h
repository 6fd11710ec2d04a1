// The boundary between quarnel-cli and the part of the program that draws report PDFs, a
// module the command line loads only for --report, so that it needs no Qt otherwise. Only
// plain C types and the report's bytes (results/report_bytes.h) cross it.
#pragma once

#include <cstddef>

// Receives the drawn PDF: called once, with all of its bytes.
using QuarnelReportSink = void(void* context, const char* pdf, std::size_t pdfSize);

// Draws the report whose reportBytes are `content` as a PDF and hands its bytes to `sink`
// (the caller writes the file, together with the call's other outputs). Returns 0 when
// drawn; else nonzero, with the reason in `message`, NUL-terminated and cut to `messageSize`.
using QuarnelDrawReport = int(const char* content, std::size_t contentSize, QuarnelReportSink* sink,
                              void* context, char* message, std::size_t messageSize);

namespace quarnel {

// The entry point's name carries the version of its signature and of the bytes it takes.
inline constexpr const char* DrawReportSymbol = "quarnel_draw_report_v1";

} // namespace quarnel
