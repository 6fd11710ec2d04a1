// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The design file (.quarnel): every box text of the design tabs as typed, the modes, the
// units, the chosen soil and three texts of the designer's, as JSON. Texts, not numbers,
// so that a design opened again gives the same results to the bit.
#pragma once

#include "common/units.h"
#include "drainage/pipe_sizing.h"
#include "drainage/steady.h"
#include "drainage/transient.h"
#include "soils/catalogue.h"
#include "soils/user_soils.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace quarnel {

inline constexpr std::string_view DesignFileFormat = "quarnel-design";
// The newest version this program reads and the one it writes.
inline constexpr int DesignFileVersion = 1;
inline constexpr std::size_t MaxDesignFileBytes = 4 * 1024 * 1024;

// The boxes a design file holds, by objectName: the steady tab's, then the transient
// tab's. A file may name no other box.
inline constexpr std::array<std::string_view, 37> DesignBoxNames{
    "txtDrainDepth", "txtImpDepth", "txtMidDepth", "txtHydCon", "txtDCoeff", "txtSpacing", "txtMidDepth2",
    "txtDCLow", "txtDCHigh", "txtDCInc", "txtTDrainDepth", "txtTImpDepth", "txtTIMidDepth", "txtTFMidDepth",
    "txtTHydCon", "txtTDrainPor", "txtTime", "txtTSpacing", "txtDStart", "txtDEnd", "txtStartTime",
    "txtEndTime", "txtIncTime",
    // Drain Pipes and Cost.
    "txtPipeDCoeff", "txtPipeSpacing", "txtPipeArea", "txtLateralLength", "txtGrade", "txtRoughness",
    "txtPipeSize", "txtLateralCost", "txtMainLength", "txtMainCost", "txtOtherCost", "txtInterest",
    "txtYears", "txtReturn"};

// The choices of the Drain Pipes and Cost tab that are not box texts.
struct PipeChoices {
    bool areaFromLength = false; // the area from the lateral length and the spacing
    PipeMaterial material = PipeMaterial::Corrugated;
    bool sediment = false; // fine sand or silt can enter the drains

    bool operator==(const PipeChoices&) const = default;
};

// The units the design's boxes are typed in.
using DesignUnits = UnitSystem;

// A catalogue soil, by its name and number; a file naming a soil the catalogue does not
// have is refused.
struct CatalogueSoilChoice {
    std::string name;
    int number = 0;
    bool operator==(const CatalogueSoilChoice&) const = default;
};

// No soil chosen, a catalogue soil, or one of the user's soils with all its texts (so that
// the design opens where that soil is not in the library).
using DesignSoil = std::variant<std::monostate, CatalogueSoilChoice, UserSoil>;

// The catalogue index of the soil with this name and number, or 0.
int findCatalogueSoil(const SoilCatalogue& catalogue, const CatalogueSoilChoice& choice);

struct Design {
    // objectName -> text as typed, for names of DesignBoxNames. A box that is missing was
    // not in the file: the window leaves it as it is.
    std::map<std::string, std::string, std::less<>> boxes;
    // As the window starts: Spacing, Spacing, Elliptic.
    SteadyMode steadyMode = SteadyMode::Spacing;
    TransientMode transientMode = TransientMode::Spacing;
    WaterTableShape shape = WaterTableShape::Elliptic;
    PipeChoices pipe;
    DesignUnits units = DesignUnits::Us;
    DesignSoil soil;
    std::string field;
    std::string designer;
    std::string note;

    bool operator==(const Design&) const = default;
};

// The design the window starts with: every box of DesignBoxNames at its start value, the
// start modes, no soil and no notes.
Design newDesign();

// A design file that is refused, or a design that cannot be written as one; what() is
// the message for the user.
class DesignFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file's text: pretty JSON in UTF-8, keys in a fixed order, boxes in the order of
// DesignBoxNames, ending in a line feed. Throws DesignFileError for a box name that is
// not one of DesignBoxNames or a text that is not UTF-8.
std::string designFileText(const Design& design);

// The design of a file's text, checked whole first. Throws DesignFileError for text that
// is not JSON (or repeats a key), a missing or wrong "format", a "version" newer than
// DesignFileVersion ("made by a newer Quarnel") or not a whole number from 1, an unknown
// key or box name, a box text or other text that is not a JSON string, a mode or unit
// that is not one of its words, a catalogue soil the catalogue does not have, and a user
// soil that the soil library would refuse on its own.
Design readDesignText(std::string_view text, const SoilCatalogue& catalogue);

// readDesignText of a file; every refusal, a file that cannot be read too, is a
// DesignFileError that names the file.
Design openDesignFile(const std::string& path, const SoilCatalogue& catalogue);

// Writes designFileText atomically. Throws DesignFileError (nothing written) or FileError.
void saveDesignFile(const std::string& path, const Design& design);

// The texts of the design's boxes for the two calculations, in the design's units; a
// missing box is empty.
SteadyBoxes steadyBoxes(const Design& design);
TransientBoxes transientBoxes(const Design& design);

// What a box of DesignBoxNames measures, so that a switch of units can convert its text
// (convertBoxText); nullopt for a name that is not one of them.
std::optional<Quantity> designBoxQuantity(std::string_view name);

} // namespace quarnel
