// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the design commands take beside their values: the user's soil library of the call,
// the soil --soil names (the catalogue's or the user's), the design file --design names,
// the notes, and the design file --save-design writes; and the listing of "soils --mine".
#pragma once

#include "cli/arguments.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "soils/user_soils.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::cli {

// The options these take with a value.
inline const std::set<std::string> soilLibraryOptions{"--soils-file"};
inline const std::set<std::string> designOptions{"--design", "--save-design", "--field", "--designer",
                                                 "--note"};

// The user's soil library of one call: the file --soils-file names, read at once as it is
// (a file that cannot be read, a missing one too, or a bad row is refused), or else the
// user's own library in the user's data folder, read when first needed (none yet is an
// empty library, a damaged one is refused and left where it is).
class CallSoils {
  public:
    CallSoils(const Arguments& arguments, const SoilCatalogue& catalogue);
    const UserSoilLibrary& library();

  private:
    UserSoilLibrary m_library;
    bool m_named = false;
    bool m_read = false;
};

// The value of an option that names a file; an empty name is refused.
std::optional<std::string> fileOption(const Arguments& arguments, const std::string& option);

// A file a call reads or writes, and what names it: an option ("--soils-file") or a word of
// the usage ("FILE"). No path: not given.
struct CallFile {
    std::string name;
    std::optional<std::string> path;
};

// Refuses (UsageError, naming both) an output that is one of the inputs: the call would
// replace a file it reads. An empty name is left to the option's own check.
void refuseOutputsOverInputs(const std::vector<CallFile>& outputs, const std::vector<CallFile>& inputs);

// The design --design names, read and checked whole; DesignFileError when it is refused.
std::optional<Design> designOption(const Arguments& arguments, const SoilCatalogue& catalogue);

// The soil values a call writes into the soil boxes: those of the soil --soil names,
// which override the design's boxes, and those of the design's own soil, which fill in a
// soil box the design file does not hold.
struct CallSoilValues {
    std::optional<SoilBoxTexts> named;
    std::optional<SoilBoxTexts> ofDesign;
};

// Chooses in `session` the soil of the design, then the soil --soil names over it: a
// catalogue soil as a double-click in the alphabetic tree chooses it, else one of the
// user's soils (a user soil's name is never a catalogue name).
CallSoilValues chooseSoils(const Arguments& arguments, const std::optional<Design>& design,
                           DesignSession& session, CallSoils& soils);

// The design's notes, each replaced by --field, --designer or --note where given.
DesignNotes notesOption(const Arguments& arguments, const std::optional<Design>& design);

// The text of each box of a design in the call's units: the option's value, else (for a soil
// box) the value of the soil --soil names, else the design's text (converted from the design's
// units as a switch of units converts it), else (for a soil box) the value of the design's
// soil, else the window's start value (converted likewise). The soils' values are to be
// chosen in the call's units.
class BoxTexts {
  public:
    BoxTexts(const Arguments& arguments, CallSoilValues soil, const std::optional<Design>& design,
             UnitSystem units)
        : m_arguments(arguments), m_soil(std::move(soil)), m_design(design), m_units(units)
    {
    }
    // `box` is one of DesignBoxNames; no option is given for it when `option` is empty.
    std::string text(std::string_view box, const std::string& option = {}) const;

    // The design file of the call, in its units: the texts of every box, those the call used
    // as `used`, the session's soil and notes; `setModes` sets the modes.
    template <typename SetModes>
    std::string designToSave(const DesignSession& session,
                             const std::vector<std::pair<const char*, std::string>>& used,
                             SetModes&& setModes) const
    {
        Design saved = m_design.value_or(Design{});
        for (const std::string_view box : DesignBoxNames)
            saved.boxes[std::string(box)] = text(box);
        for (const auto& [name, text] : used)
            saved.boxes[name] = text;
        saved.soil = session.designSoil();
        saved.field = session.notes().field;
        saved.designer = session.notes().designer;
        saved.note = session.notes().note;
        saved.units = m_units;
        setModes(saved);
        return designFileText(saved);
    }

  private:
    const Arguments& m_arguments;
    CallSoilValues m_soil;
    const std::optional<Design>& m_design;
    UnitSystem m_units;
};

// The help lines of the options steady and transient share: the soil library's, the design
// files' and the notes'.
std::string designOptionsHelp();

// "soils --mine": the library as CSV with the library file's heading (LF line ends), or as
// a JSON array of the same texts. In metric the conductivity and the depth are converted as a
// switch of units converts them, each the shortest metric value that a metric box stores as
// the US box would (a text no switch converts stays as it is).
std::string userSoilsListing(const UserSoilLibrary& library, bool json, UnitSystem units = UnitSystem::Us);

} // namespace quarnel::cli
