// The report module's entry point: the bytes of a report content become a PDF file.
#include "results/report_module.h"
#include "render/report_pdf.h"
#include "results/report_bytes.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int quarnel_write_report_v1(const char* content,
                                                                              std::size_t contentSize,
                                                                              const char* path, char* message,
                                                                              std::size_t messageSize)
{
    static_assert(std::is_same_v<decltype(quarnel_write_report_v1), QuarnelWriteReport>);
    std::string failure;
    // Nothing may unwind into the caller, which may not have been built by the same compiler.
    try {
        failure = saveReportPdfWithoutApplication(quarnel::reportFromBytes({content, contentSize}), path);
    } catch (const std::exception& error) {
        failure = std::string("the report ") + path + " cannot be drawn: " + error.what();
    } catch (...) {
        failure = std::string("the report ") + path + " cannot be drawn";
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
