// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design-file reader on arbitrary bytes: a design or a DesignFileError, a text with a NUL
// never read, and a design that is read writes a text that reads back as the same design,
// byte for byte stable.
#include "results/design_file.h"
#include "soils/catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const quarnel::SoilCatalogue& catalogue()
{
    static const quarnel::SoilCatalogue loaded = [] {
        quarnel::SoilCatalogue c;
        quarnel::LoadSoilData(c);
        return c;
    }();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    quarnel::Design design;
    try {
        design = quarnel::readDesignText(text, catalogue());
    } catch (const quarnel::DesignFileError& error) {
        if (!*error.what())
            std::abort();
        return 0;
    }
    // JSON holds no NUL byte anywhere: a text that has one and was read was not read whole.
    if (text.find('\0') != std::string::npos)
        std::abort();
    const std::string written = quarnel::designFileText(design);
    const quarnel::Design again = quarnel::readDesignText(written, catalogue());
    if (!(again == design) || quarnel::designFileText(again) != written)
        std::abort();
    return 0;
}
