// The report module's entry point: the bytes of a report content become the bytes of a PDF.
#include "results/report_module.h"
#include "render/report_pdf.h"
#include "results/report_bytes.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int
quarnel_draw_report_v1(const char* content, std::size_t contentSize, QuarnelReportSink* sink, void* context,
                       char* message, std::size_t messageSize)
{
    static_assert(std::is_same_v<decltype(quarnel_draw_report_v1), QuarnelDrawReport>);
    std::string failure;
    // Nothing may unwind into the caller, which may not have been built by the same compiler.
    try {
        const std::optional<std::string> pdf =
            reportPdfWithoutApplication(quarnel::reportFromBytes({content, contentSize}));
        if (pdf)
            sink(context, pdf->data(), pdf->size());
        else
            failure = "the report could not be drawn";
    } catch (const std::exception& error) {
        failure = std::string("the report cannot be drawn: ") + error.what();
    } catch (...) {
        failure = "the report cannot be drawn";
    }
    if (failure.empty())
        return 0;
    if (messageSize > 0) {
        const std::size_t size = std::min(failure.size(), messageSize - 1);
        std::memcpy(message, failure.data(), size);
        message[size] = '\0';
    }
    return 1;
}
