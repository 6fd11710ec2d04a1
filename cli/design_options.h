// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the design commands take beside their values: the user's soil library of the call,
// the soil --soil names (the catalogue's or the user's), the design file --design names,
// the notes, and the design file --save-design writes; and the listing of "soils --mine".
#pragma once

#include "cli/arguments.h"
#include "cli/input_options.h"
#include "results/design_file.h"
#include "results/design_session.h"
#include "soils/user_soils.h"

#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel::cli {

// The options these take with a value.
inline const std::set<std::string> soilLibraryOptions{"--soils-file"};
inline const std::set<std::string> designOptions{"--design", "--save-design", "--field", "--designer",
                                                 "--note"};

// The user's own library in the user's data folder, read once for many calls (the rows of a
// batch): when a call first needs it, by one thread, as CallSoils reads it; a library that
// cannot be read is refused alike to every call that needs it.
class SharedUserSoils {
  public:
    explicit SharedUserSoils(const SoilCatalogue& catalogue);
    const UserSoilLibrary& library();

  private:
    UserSoilLibrary m_library;
    std::once_flag m_read;
    std::exception_ptr m_failure;
};

// The user's soil library of one call: the file --soils-file names, read at once as it is
// (a file that cannot be read, a missing one too, or a bad row is refused), or else the
// user's own library in the user's data folder, read when first needed (none yet is an
// empty library, a damaged one is refused and left where it is), or taken from `shared`
// when given. Either is read under the library's shared lock (FileLock).
class CallSoils {
  public:
    CallSoils(const Arguments& arguments, const SoilCatalogue& catalogue, SharedUserSoils* shared = nullptr);
    const UserSoilLibrary& library();

  private:
    UserSoilLibrary m_library;
    SharedUserSoils* m_shared = nullptr;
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

// Chooses in `session` the soil of the design, then the soil --soil names over it: a
// catalogue soil as a double-click in the alphabetic tree chooses it, else one of the
// user's soils (a user soil's name is never a catalogue name).
CallSoilValues chooseSoils(const Arguments& arguments, const std::optional<Design>& design,
                           DesignSession& session, CallSoils& soils);

// The design's notes, each replaced by --field, --designer or --note where given.
DesignNotes notesOption(const Arguments& arguments, const std::optional<Design>& design);

// The help lines of the options steady and transient share: the soil library's, the design
// files' and the notes'.
std::string designOptionsHelp();

// "soils --mine": the library as CSV with the library file's heading (LF line ends), or as
// a JSON array of the same texts. In the CSV, a control character other than a tab or a line
// break is written as \u{XXXX}, so that no text of a soil acts on a terminal. In metric the
// conductivity and the depth are converted as a switch of units converts them, each the
// shortest metric value that a metric box stores as the US box would (a text no switch
// converts stays as it is).
std::string userSoilsListing(const UserSoilLibrary& library, bool json, UnitSystem units = UnitSystem::Us);

} // namespace quarnel::cli
