// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/input_options.h"

#include <algorithm>

namespace quarnel::cli {

namespace {

// The text a chosen soil writes into a soil box.
const std::string* soilText(const SoilBoxTexts& soil, const InputRow& row)
{
    // Only the depth and the conductivity have a text for each tab; the porosity has just a
    // transient one and the conductivity below the drains just a steady one.
    const bool steady = row.tab == InputTab::Steady;
    switch (row.soil) {
    case SoilValue::ImpDepth:
        return steady ? &soil.steadyImpDepth : &soil.transientImpDepth;
    case SoilValue::HydCon:
        return steady ? &soil.steadyHydCon : &soil.transientHydCon;
    case SoilValue::DrainPor:
        return &soil.transientDrainPor;
    case SoilValue::HydConBelow:
        // A soil of one layer has none.
        return soil.steadyHydConBelow.empty() ? nullptr : &soil.steadyHydConBelow;
    case SoilValue::None:
        break;
    }
    // Tells callDesign that the soil has nothing for this box, so that it goes on to the next
    // source.
    return nullptr;
}

// A start value as the help gives it: "4", or in metric the shortest text with a zero before
// the point ("0.3048").
std::string helpValue(const InputRow& row, UnitSystem units)
{
    std::string text = startIn(row, units);
    // A text of blanks only is erased whole, hence the test for empty before front().
    text.erase(0, text.find_first_not_of(' '));
    if (!text.empty() && text.front() == '.')
        text = "0" + text;
    return text;
}

void replace(std::string& text, std::string_view placeholder, const std::string& value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

// The row's help words: its unit as "ft [m]" and its start value as "4 [1.2192]", each with
// the metric one in brackets where it differs.
std::string helpWords(const InputRow& row)
{
    // "4" and "1.2192" give "4 [1.2192]"; equal texts are written once.
    const auto both = [](const std::string& us, const std::string& metric) {
        return us == metric ? us : us + " [" + metric + "]";
    };
    std::string words(row.help);
    replace(words, "{unit}",
            both(std::string(unitLabel(row.quantity, UnitSystem::Us)),
                 std::string(unitLabel(row.quantity, UnitSystem::Metric))));
    replace(words, "{start}", both(helpValue(row, UnitSystem::Us), helpValue(row, UnitSystem::Metric)));
    return words;
}

} // namespace

std::set<std::string> inputOptions(InputUse use)
{
    std::set<std::string> options;
    for (const InputRow& row : inputTable())
        if (usedBy(row, use) && !row.option.empty())
            options.insert(std::string(row.option));
    return options;
}

const InputRow* optionRow(InputUse use, std::string_view option)
{
    for (const InputRow& row : inputTable())
        if (usedBy(row, use) && row.option == option)
            return &row;
    return nullptr;
}

std::string inputHelp(InputUse use, const std::vector<HelpLine>& extra)
{
    std::vector<HelpLine> lines;
    // Two passes over the table: the swapped rows first, then the others, each group in table
    // order.
    for (const bool first : {true, false})
        for (const InputRow& row : inputTable())
            if (usedBy(row, use) && !row.help.empty() && row.swaps == first)
                lines.push_back({std::string(row.option) + " T", helpWords(row)});
    lines.insert(lines.end(), extra.begin(), extra.end());
    // Measured after the extra lines are added, so that they count too.
    std::size_t width = 0;
    for (const HelpLine& line : lines)
        width = std::max(width, line.option.size());
    const std::string indent(2 + width + 2, ' ');
    std::string text;
    for (const HelpLine& line : lines) {
        std::string words = line.words;
        // The search goes on after the break just handled; the inserted spaces hold no new one.
        for (auto at = words.find('\n'); at != std::string::npos; at = words.find('\n', at + 1))
            words.insert(at + 1, indent);
        // With a widest option of 9, "--k T" gets 9 + 2 - 5 = 6 spaces, so its words start at
        // column 2 + 5 + 6 = 13, the length of `indent`.
        text += "  " + line.option + std::string(width + 2 - line.option.size(), ' ') + words + "\n";
    }
    return text;
}

namespace {

bool steadyUse(InputUse use)
{
    return use == UseSteady || use == UseSteadyRange;
}

bool given(const Arguments& arguments, InputUse use, std::string_view option)
{
    // An option the use does not take counts as not given, without asking the arguments for it.
    return optionRow(use, option) && arguments.value(std::string(option)).has_value();
}

} // namespace

void checkRadiusOptions(const Arguments& arguments, InputUse use, const std::optional<Design>& design)
{
    const bool radius = given(arguments, use, "--radius");
    const bool drain = given(arguments, use, "--drain-size");
    if (radius && drain)
        throw UsageError("give either --radius or --drain-size: both give the drain's effective radius");
    const RadiusChoice designed = !design          ? RadiusChoice::Standard
                                  : steadyUse(use) ? design->profile.steadyRadius
                                                   : design->profile.transientRadius;
    // A design with its radius from the drain accepts the thickness alone, but not together with
    // --radius, which replaces that choice.
    if (given(arguments, use, "--envelope-thickness") && !drain &&
        !(designed == RadiusChoice::FromDrain && !radius))
        throw UsageError("--envelope-thickness goes with --drain-size: the envelope's thickness is added to "
                         "half the drain's size");
}

ProfileChoices callProfile(const Arguments& arguments, InputUse use, const CallSoilValues& soil,
                           const std::optional<Design>& design)
{
    // Starts from a copy of the design's profile; the reference below then changes the radius of
    // the called tab only.
    ProfileChoices profile = design ? design->profile : ProfileChoices{};
    RadiusChoice& radius = steadyUse(use) ? profile.steadyRadius : profile.transientRadius;
    if (given(arguments, use, "--radius"))
        radius = RadiusChoice::Typed;
    else if (given(arguments, use, "--drain-size"))
        radius = RadiusChoice::FromDrain;
    // Only ever switches the second layer on: a named soil of one layer does not clear a design's
    // two layers.
    if (steadyUse(use) &&
        (given(arguments, use, "--k-below") || (soil.named && !soil.named->steadyHydConBelow.empty())))
        profile.twoLayers = true;
    return profile;
}

Design callDesign(const Arguments& arguments, InputUse use, const CallSoilValues& soil,
                  const std::optional<Design>& design, UnitSystem units)
{
    static const Design start = newDesign();
    // Boxes of the design that the table does not list stay in this copy.
    Design call = design.value_or(Design{});
    // Goes through every row, also those the use does not read, so no box of the table is left
    // without a text.
    for (const InputRow& row : inputTable()) {
        const std::string name(row.name);
        std::string text;
        const std::string* fromSoil = nullptr;
        if (const auto given = usedBy(row, use) && !row.option.empty()
                                   ? arguments.value(std::string(row.option))
                                   : std::nullopt) {
            text = *given;
        } else if (soil.named && (fromSoil = soilText(*soil.named, row))) {
            // Soil texts, like typed ones, go in unconverted, so they have to be in `units`
            // already.
            text = *fromSoil;
        } else if (design && design->boxes.count(name)) {
            // Being in the file is what counts, not what the text says.
            text = convertedBoxText(name, design->text(name), design->units, units);
        } else if (soil.ofDesign && (fromSoil = soilText(*soil.ofDesign, row))) {
            text = *fromSoil;
        } else {
            text = convertedBoxText(name, start.text(name), UnitSystem::Us, units);
        }
        call.boxes[name] = std::move(text);
    }
    // The copy still carries the file's units, while its table boxes now hold texts in `units`.
    call.units = units;
    return call;
}

} // namespace quarnel::cli
