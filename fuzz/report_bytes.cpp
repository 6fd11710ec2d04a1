// The report's bytes as the report part reads them: arbitrary bytes are refused with a
// ReportBytesError or read whole, and what is read writes back to the very same bytes.
#include "results/report_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quarnel::ReportContent report;
    try {
        report = quarnel::reportFromBytes(bytes);
    } catch (const quarnel::ReportBytesError& error) {
        if (!*error.what())
            std::abort();
        return 0;
    }
    if (quarnel::reportBytes(report) != bytes)
        std::abort();
    return 0;
}
