// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The field layout from arbitrary box texts: the first byte chooses the pattern, the smallest
// size, the texture, an envelope, the sediment check, which optional boxes are given and the
// units; the second the material; the rest are the boxes, separated by NUL bytes, and the
// prices as a price file. Every layout must hold its rows, lengths that add up and finite
// values, or the inputs be refused with a message; no text may show "inf" or "nan".
#include "common/calculation_error.h"
#include "drainage/price_file.h"
#include "fuzz/fields.h"
#include "results/layout_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isFinite(double value)
{
    return std::isfinite(value);
}

bool bit(std::uint8_t byte, int n)
{
    return (byte >> n) & 1;
}

std::optional<std::string> given(bool present, const std::string& text)
{
    return present ? std::optional<std::string>(text) : std::nullopt;
}

// "inf" or "nan" not within a longer word, in a text no box's letters went into.
bool showsNonFinite(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const std::string word : {"inf", "nan"})
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            if (!((at > 0 && letter(text[at - 1])) ||
                  (at + word.size() < text.size() && letter(text[at + word.size()]))))
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    using namespace quarnel;
    const std::uint8_t choice = data[0];
    const std::vector<std::string> f = fuzzFields(data + 2, size - 2, 13);
    LayoutBoxes boxes;
    boxes.width = f[0];
    boxes.length = f[1];
    boxes.lateralGrade = f[2];
    boxes.mainGrade = f[3];
    boxes.dCoeff = f[4];
    boxes.spacing = f[5];
    boxes.roughness = given(bit(choice, 5), f[6]);
    boxes.outletLength = f[7];
    boxes.otherCost = given(bit(choice, 6), f[8]);
    boxes.interest = given(bit(choice, 6), f[9]);
    boxes.years = given(bit(choice, 6), f[10]);
    boxes.returnPerAcre = given(bit(choice, 5), f[11]);
    boxes.units = bit(choice, 7) ? UnitSystem::Metric : UnitSystem::Us;
    LayoutChoices& c = boxes.choices;
    c.pattern = bit(choice, 0) ? LayoutPattern::Middle : LayoutPattern::Edge;
    c.smallestSize = bit(choice, 1) ? 3 : 4;
    c.texture = SoilTexture(data[1] % 6);
    c.material = PipeMaterial((data[1] / 6) % 3);
    c.protectedDrains = bit(choice, 2);
    c.sediment = bit(choice, 3);
    PriceTable prices;
    try {
        prices = readPriceFile(f[12], boxes.units);
    } catch (const CalculationError& error) {
        require(*error.what() != '\0');
    }
    bool lettersGiven = false;
    for (const std::string& field : f)
        for (char ch : field)
            lettersGiven = lettersGiven || std::isalpha(static_cast<unsigned char>(ch));
    LayoutDesign design;
    try {
        design = designLayout(boxes, prices);
    } catch (const CalculationError& error) {
        require(*error.what() != '\0');
        require(lettersGiven || !showsNonFinite(error.what()));
        return 0;
    }
    const FieldLayout& layout = design.layout;
    require(layout.laterals.rows >= 1 && layout.reaches.size() == std::size_t(layout.laterals.rows));
    double feet = 0;
    double previous = 0;
    for (const MainReach& reach : layout.reaches) {
        require(isFinite(reach.flow) && isFinite(reach.capacity) && isFinite(reach.velocity) &&
                reach.length > 0);
        require(reach.flow <= reach.capacity && reach.size >= previous);
        previous = reach.size;
        feet += reach.length;
    }
    require(std::fabs(feet - layout.mainLength) <= 1e-9 * std::max(1.0, layout.mainLength));
    require(isFinite(design.cost.total) && isFinite(design.cost.costPerAcre));
    const std::string texts = layoutSummary(design) + billFileText(design.priced, boxes.units);
    require(lettersGiven || !showsNonFinite(texts));
    return 0;
}
