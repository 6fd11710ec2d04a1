// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CSV reader and the soil-file reader on arbitrary bytes: records or a CsvError, soils
// or a UserSoilError with its problems; what is read is written and read back the same, and
// no two soils read are one soil or look alike, nor has a name a character it may not hold.
#include "common/csv.h"
#include "soils/catalogue.h"
#include "soils/soil_names.h"
#include "soils/user_soils.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

void checkRecords(const std::string& text)
{
    std::vector<quarnel::CsvRecord> records;
    try {
        records = quarnel::readCsv(text);
    } catch (const quarnel::CsvError& error) {
        if (error.line() < 1 || error.reason().empty())
            std::abort();
        return;
    }
    // The reader skips one byte order mark, so a first field that begins with U+FEFF
    // survives only after one.
    std::string written = "\xEF\xBB\xBF";
    for (const quarnel::CsvRecord& record : records)
        written += quarnel::csvRecord(record.fields, quarnel::LineEnd::CrLf);
    const std::vector<quarnel::CsvRecord> again = quarnel::readCsv(written);
    if (again.size() != records.size())
        std::abort();
    for (std::size_t k = 0; k < records.size(); ++k)
        if (again[k].fields != records[k].fields)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkRecords(text);
    std::vector<quarnel::UserSoil> soils;
    try {
        soils = quarnel::readUserSoilsCsv(text, catalogue());
    } catch (const quarnel::UserSoilError& error) {
        if (error.problems().empty())
            std::abort();
        for (const quarnel::SoilProblem& problem : error.problems())
            if (problem.line < 1 || problem.message.empty())
                std::abort();
        return 0;
    }
    if (quarnel::readUserSoilsCsv(quarnel::userSoilsCsv(soils), catalogue()) != soils)
        std::abort();
    std::set<std::string> keys;
    std::set<std::string> skeletons;
    for (const quarnel::UserSoil& soil : soils) {
        const quarnel::SoilNameForms forms = quarnel::soilNameForms(soil.name);
        if (forms.key.empty() || !keys.insert(forms.key).second || !skeletons.insert(forms.skeleton).second ||
            quarnel::soilNameCharacterProblem(soil.name))
            std::abort();
        for (const char c : quarnel::visibleText(soil.name + soil.note))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                std::abort();
    }
    return 0;
}
