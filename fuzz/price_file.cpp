// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The price-file reader on arbitrary bytes: the first byte's lowest bit chooses the units, the
// rest is the file. A table or a PriceFileError whose problems name lines; a table is written and
// read back the same (to the bit in US units, to 15 digits in metric, where writing it once more
// gives the same text), and prices a field's bill to a finite total and cost.
#include "drainage/price_file.h"
#include "drainage/bill_of_materials.h"
#include "drainage/field_layout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const quarnel::BillOfMaterials& bill()
{
    static const quarnel::BillOfMaterials made = [] {
        quarnel::FieldLayoutInputs in;
        in.width = 1320;
        in.length = 1320;
        in.pattern = quarnel::LayoutPattern::Middle;
        in.lateralGrade = 0.1;
        in.mainGrade = 0.1;
        in.spacing = 77;
        in.dCoeff = 0.375;
        in.smallestSize = 3;
        return quarnel::billOfMaterials(quarnel::layOutField(in));
    }();
    return made;
}

bool sameWithin(const quarnel::PriceTable& a, const quarnel::PriceTable& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!(i->first == j->first) || std::fabs(i->second - j->second) > tolerance * std::fabs(i->second))
            return false;
    return true;
}

void checkPricing(const quarnel::PriceTable& prices, quarnel::UnitSystem units)
{
    const quarnel::PricedBill priced = quarnel::priceBill(bill(), prices, units);
    if (!std::isfinite(priced.total) || priced.total < 0 || priced.complete != (priced.unpriced == 0))
        std::abort();
    const std::string text = quarnel::billFileText(priced, units);
    if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos)
        std::abort();
    quarnel::CostTerms terms;
    terms.interest = 5;
    terms.years = 20;
    terms.returnPerAcre = 60;
    terms.units = units;
    const quarnel::LayoutCost cost = quarnel::layoutCost(priced, 40, terms);
    for (double v : {cost.total, cost.costPerAcre, *cost.crf, *cost.annualCostPerAcre, *cost.simplePayback})
        if (!std::isfinite(v))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const quarnel::UnitSystem units = (data[0] & 1) ? quarnel::UnitSystem::Metric : quarnel::UnitSystem::Us;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    quarnel::PriceTable prices;
    try {
        prices = quarnel::readPriceFile(text, units);
    } catch (const quarnel::PriceFileError& error) {
        if (error.problems().empty() || !*error.what())
            std::abort();
        for (const quarnel::PriceFileProblem& problem : error.problems())
            if (problem.line < 1 || problem.message.empty())
                std::abort();
        return 0;
    }
    const std::string written = quarnel::priceFileText(prices, units);
    const quarnel::PriceTable again = quarnel::readPriceFile(written, units);
    if (units == quarnel::UnitSystem::Us ? again != prices : !sameWithin(prices, again, 1e-14))
        std::abort();
    if (quarnel::priceFileText(again, units) != written)
        std::abort();
    checkPricing(prices, units);
    return 0;
}
