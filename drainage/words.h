// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of the design's choices, one table each: the word a design file and the command
// line write (and a batch table takes), and the name the window and the report show. A new
// material or mode is a new entry here.
#pragma once

#include "common/units.h"
#include "drainage/field_layout.h"
#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/transient.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarnel {

template <typename Value> struct Word {
    Value value;
    std::string_view word; // in files and on the command line
    std::string_view name; // as the window and the report name it
};

inline constexpr std::array<Word<SteadyMode>, 3> SteadyModeWords{{
    {SteadyMode::DrainageCoefficient, "dc", "Drainage Coefficient"},
    {SteadyMode::Spacing, "spacing", "Spacing"},
    {SteadyMode::Range, "range", "Range"},
}};
inline constexpr std::array<Word<TransientMode>, 3> TransientModeWords{{
    {TransientMode::Time, "time", "Time"},
    {TransientMode::Spacing, "spacing", "Spacing"},
    {TransientMode::Range, "range", "Range"},
}};
inline constexpr std::array<Word<WaterTableShape>, 2> ShapeWords{{
    {WaterTableShape::Elliptic, "elliptic", "elliptic"},
    {WaterTableShape::Parabolic, "parabolic", "parabolic"},
}};
inline constexpr std::array<Word<PipeMaterial>, 3> MaterialWords{{
    {PipeMaterial::Corrugated, "corrugated", "corrugated plastic"},
    {PipeMaterial::Smooth, "smooth", "smooth-wall plastic"},
    {PipeMaterial::Tile, "tile", "clay or concrete tile"},
}};
// Where the pipe's area comes from: typed, or the lateral's length times the spacing.
inline constexpr std::array<Word<bool>, 2> PipeAreaWords{{
    {false, "area", "Area given"},
    {true, "length", "Area from the lateral length and the spacing"},
}};
// The steady tab's soil profile: one homogeneous layer, or two meeting at drain level.
inline constexpr std::array<Word<bool>, 2> LayerWords{{
    {false, "one", "One layer"},
    {true, "two", "Two layers"},
}};
// Where a design tab's effective drain radius comes from.
inline constexpr std::array<Word<RadiusChoice>, 3> RadiusWords{{
    {RadiusChoice::Standard, "standard", "Standard, 2/30 ft"},
    {RadiusChoice::Typed, "typed", "Typed"},
    {RadiusChoice::FromDrain, "drain", "From the drain"},
}};
// The field layout's main: along one edge, or through the middle.
inline constexpr std::array<Word<LayoutPattern>, 2> PatternWords{{
    {LayoutPattern::Edge, "edge", "Main along one edge"},
    {LayoutPattern::Middle, "middle", "Main through the middle"},
}};
// The smallest pipe a layout uses, in inches, for laterals and main alike.
inline constexpr std::array<Word<int>, 2> SmallestSizeWords{{
    {4, "4", "4 in"},
    {3, "3", "3 in"},
}};
// The soil around the drains, which sets the highest velocity of a drain without an envelope.
inline constexpr std::array<Word<SoilTexture>, 6> TextureWords{{
    {SoilTexture::NotGiven, "none", "Not given"},
    {SoilTexture::SandOrSandyLoam, "sand", "Sand or sandy loam"},
    {SoilTexture::SiltOrSiltLoam, "silt", "Silt or silt loam"},
    {SoilTexture::SiltyClayLoam, "silty-clay-loam", "Silty clay loam"},
    {SoilTexture::ClayOrClayLoam, "clay", "Clay or clay loam"},
    {SoilTexture::CoarseSandOrGravel, "gravel", "Coarse sand or gravel"},
}};
inline constexpr std::array<Word<bool>, 2> YesNoWords{{
    {false, "no", "no"},
    {true, "yes", "yes"},
}};
inline constexpr std::array<Word<UnitSystem>, 2> UnitWords{{
    {UnitSystem::Us, "us", "US customary"},
    {UnitSystem::Metric, "metric", "metric"},
}};

// The entry of a value; nullptr where the table has none (a fault of the program).
template <typename Value, std::size_t N>
constexpr const Word<Value>* wordEntry(const std::array<Word<Value>, N>& words, Value value)
{
    for (const Word<Value>& entry : words)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

// The value a word stands for, compared exactly; nullopt for any other text.
template <typename Value, std::size_t N>
std::optional<Value> valueOfWord(const std::array<Word<Value>, N>& words, std::string_view word)
{
    for (const Word<Value>& entry : words)
        if (entry.word == word)
            return entry.value;
    return std::nullopt;
}

// The words joined as a sentence lists them ("corrugated, smooth or tile"), or with a
// separator ("corrugated|smooth|tile").
template <typename Value, std::size_t N>
std::string wordList(const std::array<Word<Value>, N>& words, std::string_view last = " or ",
                     std::string_view between = ", ")
{
    std::string text;
    for (std::size_t k = 0; k < N; ++k)
        text += std::string(k == 0 ? "" : k + 1 == N ? last : between) + std::string(words[k].word);
    return text;
}

} // namespace quarnel
