// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pipe sizing and the cost from arbitrary box texts: the first byte chooses the calculation
// (its lowest bit), which optional inputs are given and the units (its highest bit), the rest
// are the boxes, separated by NUL bytes. Every result must be finite, or the inputs refused with a message;
// no line may show "inf" or "nan", nor a message unless a box's text holds the letters.
#include "common/calculation_error.h"
#include "drainage/drainage_cost.h"
#include "drainage/pipe_sizing.h"
#include "fuzz/fields.h"
#include "results/pipe_report.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sends one input through either the pipe sizing or the cost calculation and aborts on an
// inconsistent result. Both paths read the boxes, calculate, check the numbers with requireFinite
// and then search the report line for "nan"; the pipe path also checks the capacity curves. A
// CalculationError from any of these steps ends up in the entry point, where it counts as a
// refusal if it has a message.
void requireFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            std::abort();
}

// An absent value passes; only one that is present has to be finite.
void requireFinite(std::initializer_list<std::optional<double>> values)
{
    for (const auto& v : values)
        if (v && !std::isfinite(*v))
            std::abort();
}

// Whether a text holds "inf" or "nan" (in any case) not within a longer word: how a value that
// is not finite is written.
bool showsNonFinite(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const std::string word : {"inf", "nan"}) {
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const bool inWord = (at > 0 && letter(lower[at - 1])) ||
                                (at + word.size() < lower.size() && letter(lower[at + word.size()]));
            if (!inWord)
                return true;
        }
    }
    return false;
}

// A message may quote a box's text, shortened, which may hold the letters themselves.
bool anyHoldsTheLetters(const std::vector<std::string>& fields)
{
    for (std::string field : fields) {
        for (char& c : field)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (field.find("inf") != std::string::npos || field.find("nan") != std::string::npos)
            return true;
    }
    return false;
}

bool bit(std::uint8_t byte, int n)
{
    return (byte >> n) & 1;
}

// A box that is present but empty stays distinct from one that is absent, so both cases reach the
// readers.
std::optional<std::string> given(bool present, const std::string& text)
{
    return present ? std::optional<std::string>(text) : std::nullopt;
}

void pipe(std::uint8_t choice, const std::vector<std::string>& fields)
{
    quarnel::PipeBoxes boxes;
    boxes.dCoeff = fields[0];
    boxes.area = fields[1];
    boxes.lateralLength = fields[2];
    boxes.spacing = fields[3];
    boxes.grade = fields[4];
    boxes.areaFromLength = bit(choice, 1);
    boxes.material = quarnel::PipeMaterial(((choice >> 2) & 3) % 3);
    boxes.roughness = given(bit(choice, 4), fields[5]);
    boxes.size = given(bit(choice, 5), fields[6]);
    boxes.sediment = bit(choice, 6);
    boxes.units = bit(choice, 7) ? quarnel::UnitSystem::Metric : quarnel::UnitSystem::Us;
    const quarnel::PipeInputs inputs = quarnel::readPipeBoxes(boxes);
    const quarnel::PipeSizing s = quarnel::sizePipe(inputs);
    requireFinite({s.flow, s.gpm, s.diameter, s.size, s.n, s.capacity, s.velocity, s.maxArea});
    if (!(s.diameter >= 0) || (s.carries != (s.capacity >= s.flow)) || (!inputs.size && !s.carries))
        std::abort();
    if (showsNonFinite(quarnel::pipeLine({inputs, s})))
        std::abort();
    for (const auto& curve : quarnel::capacityChart(inputs.dCoeff, inputs.material, inputs.roughness))
        for (const auto& point : curve.points)
            requireFinite({point.grade, point.acres});
}

void cost(std::uint8_t choice, const std::vector<std::string>& fields)
{
    quarnel::CostBoxes boxes;
    boxes.spacing = fields[0];
    boxes.area = fields[1];
    boxes.lateralCost = fields[2];
    boxes.mainLength = given(bit(choice, 1), fields[3]);
    boxes.mainCost = given(bit(choice, 2), fields[4]);
    boxes.otherCost = given(bit(choice, 3), fields[5]);
    boxes.interest = given(bit(choice, 4), fields[6]);
    boxes.years = given(bit(choice, 5), fields[7]);
    boxes.returnPerAcre = given(bit(choice, 6), fields[8]);
    boxes.units = bit(choice, 7) ? quarnel::UnitSystem::Metric : quarnel::UnitSystem::Us;
    const quarnel::CostInputs inputs = quarnel::readCostBoxes(boxes);
    const quarnel::CostResult r = quarnel::drainageCost(inputs);
    requireFinite({r.lateralLengthPerAcre, r.lateralLength, r.cost, r.costPerAcre});
    requireFinite({r.crf, r.annualCostPerAcre, r.simplePayback});
    if (showsNonFinite(quarnel::costLine({inputs, r})))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<std::string> fields = fuzzFields(data + 1, size - 1, 9);
    try {
        if (bit(data[0], 0))
            cost(data[0], fields);
        else
            pipe(data[0], fields);
    } catch (const quarnel::CalculationError& error) {
        if (!*error.what() || (showsNonFinite(error.what()) && !anyHoldsTheLetters(fields)))
            std::abort();
    }
    return 0;
}
