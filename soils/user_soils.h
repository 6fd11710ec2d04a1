// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's own soils beside the catalogue: a library kept as a CSV file in the user's
// data folder, each value kept as the user typed it and read with ReadNumber.
#pragma once

#include "common/units.h"
#include "soils/catalogue.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

struct UserSoil {
    std::string name;
    std::string group;    // may be empty
    std::string hydCon;   // hydraulic conductivity, ft/day
    std::string drainPor; // drainable porosity, a fraction
    std::string impDepth; // depth to the impermeable layer, ft
    std::string note;     // may be empty
    // The conductivity of the layer below the drains, ft/day, for a two-layer steady design;
    // empty for a soil of one layer.
    std::string hydConBelow = {};

    bool operator==(const UserSoil&) const = default;
};

// The heading line of a soil file, naming the fields in their order; a file whose soils
// include one with a conductivity below the drains has the column hydConBelow last.
inline constexpr std::string_view UserSoilsHeading = "name,group,hydCon,drainPor,impDepth,note";
inline constexpr std::string_view UserSoilsHeadingBelow =
    "name,group,hydCon,drainPor,impDepth,note,hydConBelow";

// One reason a soil is refused: the line of its file (0 for a soil typed in a dialog), the
// field as the heading names it (empty for a row as a whole) and what is wrong with it.
struct SoilProblem {
    int line = 0;
    std::string field;
    std::string message;

    // "Line 4, hydCon: the hydraulic conductivity ..." in a file, "The hydraulic
    // conductivity ..." for a soil typed in a dialog.
    std::string text() const;
};

// A soil, a library change or a soil file that is refused; nothing was changed. what()
// is the summary (if any) followed by every problem's text, one a line.
class UserSoilError : public std::runtime_error {
  public:
    UserSoilError(const std::string& summary, std::vector<SoilProblem> problems);
    const std::vector<SoilProblem>& problems() const { return m_problems; }

  private:
    std::vector<SoilProblem> m_problems;
};

// Whether two names mean one soil: equal once white space at either end is dropped, in
// Unicode's canonical form and with case ignored (one soilNameForms key): "Café" typed as
// NFC or NFD, "North" and "north" are one soil.
bool sameSoilName(std::string_view a, std::string_view b);

// What is wrong with one soil on its own, each problem with `line`: an empty name, a name on
// more than one line, with a character that controls, formats or shows nothing, with a word
// that mixes Latin letters and Cyrillic or Greek ones (soilNameCharacterProblem), a name of
// the catalogue's (the same soil, or one that looks alike: soilNameForms); a value that is
// not a positive finite number (ReadNumber of its text), a porosity of 1 or more, and a value
// its design box refuses as the box stores it in single precision, in US or metric units (a
// depth or conductivity too large to calculate with or that rounds to 0, a porosity that
// rounds to 1); a text that is not UTF-8. The conductivity below the drains may be empty;
// given, it is checked as the conductivity is.
std::vector<SoilProblem> userSoilProblems(const UserSoil& soil, const SoilCatalogue& catalogue, int line = 0);

// The texts of the five soil boxes, in the order of SoilBoxNames: impDepth, hydCon,
// drainPor, impDepth, hydCon. In US units as typed; in metric the depth and the
// conductivity as a switch of units converts them (convertBoxText), the porosity as typed.
std::array<std::string, 5> userSoilBoxes(const UserSoil& soil, UnitSystem units = UnitSystem::Us);

// The soils of a soil file's text: the heading line (either of the two), then one soil a
// line, each with the heading's fields; blank lines are skipped. Each field is read as csvCellText reads a
// text cell: an apostrophe before a text that begins with = + - @, a tab or a carriage return (and is no
// number) is dropped. Throws UserSoilError listing every problem of every row, duplicates among the rows
// included. Takes time in proportion to the text's length.
std::vector<UserSoil> readUserSoilsCsv(std::string_view text, const SoilCatalogue& catalogue);

// The text of a soil file: the heading and the soils in their order, CR LF line ends, every
// field a text cell by csvTextRecord (the column hydConBelow only where a soil has one), so that a
// spreadsheet shows a name "=x" as text and readUserSoilsCsv gives the same soils back.
std::string userSoilsCsv(const std::vector<UserSoil>& soils);

// The largest soil file the program reads: 16 MiB, some 400,000 soils. A larger one is
// refused with a message that names this limit.
inline constexpr std::size_t MaxUserSoilsFileBytes = 16 * 1024 * 1024;

struct LibraryOpening {
    // Empty when the file was read or there was none. Otherwise it says that the library
    // could not be read and why, where the file is now kept, and that the library starts
    // empty: for the window and the command line to show.
    std::string message;
    std::string keptAsidePath; // where the unreadable file was moved; empty if it was not
};

struct LibraryReloading {
    bool changed = false; // the soils are now those of the file as it was changed
    // Why the changed file cannot be read, when it cannot; the soils stay as they were.
    std::string message;
};

// The library: its soils in the file's order (new ones last), shared by every window and
// quarnel-cli through its file. Each change locks the file (FileLock, exclusive, on
// PATH.lock), reads it again, makes the one change to what the file holds then, checks it and
// replaces the file atomically, so that the changes of two windows or programs never undo
// each other. Reading takes the lock shared. A change that is refused or cannot be saved
// leaves the library and its file as they were.
class UserSoilLibrary {
  public:
    // An empty library for the file `path`; nothing is read yet. The catalogue must live
    // as long as the library.
    UserSoilLibrary(std::string path, const SoilCatalogue& catalogue);

    // Reads the file; a missing file is an empty library. A file that cannot be read or
    // has any bad row is renamed aside to PATH.damaged-YYYY-MM-DD (the local date of
    // `now`; "-1", "-2" ... added when that name is taken, so nothing is overwritten) and
    // the library starts empty. Should the renaming fail as well, the library refuses to
    // save (so as not to overwrite the file) and the message says so, until the file can be
    // read again (reload).
    LibraryOpening load(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // Reads the file as it is and renames nothing, for a library named for one call.
    // Throws FileError when it cannot be read (a missing file too), UserSoilError for a
    // bad file.
    void loadExisting();

    // Reads the file again when it is no longer what this library last read or wrote (another
    // window or program changed it); a file that cannot be read now changes nothing and says
    // why, once for each new content. Renames nothing.
    LibraryReloading reload();

    const std::string& path() const { return m_path; }
    const std::vector<UserSoil>& soils() const { return m_soils; }
    // The soil with exactly this name, or nullptr.
    const UserSoil* find(std::string_view name) const;

    // Each throws UserSoilError for a refused soil, a name the library does not have or a
    // file that was changed and cannot be read, and FileError when the library cannot be
    // saved (or will not be, over a damaged file it could not move aside).
    void add(const UserSoil& soil);
    void edit(std::string_view name, const UserSoil& soil);
    void remove(std::string_view name);

    // Adds every soil of a soil file, or none: a file with any problem (duplicates within
    // it and against the library included) throws UserSoilError listing every one. A file
    // that cannot be read throws FileError. Returns how many soils were added.
    std::size_t importFile(const std::string& path);
    std::size_t importCsv(std::string_view text);

    // Writes the whole library to another file, atomically.
    void exportFile(const std::string& path) const;

    // How long a read or a change waits for another program's change to end (10 s unless
    // set) before it fails with FileError.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

  private:
    // The file as last read, written or looked at: whether there is one, and its bytes.
    struct FileState {
        bool exists = false;
        std::string bytes;
        bool operator==(const FileState&) const = default;
    };
    FileState readState() const;
    std::vector<UserSoil> soilsOf(const FileState& state) const;
    // What a change makes of the soils the file holds when it is made; nullopt: nothing to save.
    using Change = std::function<std::optional<std::vector<UserSoil>>(const std::vector<UserSoil>&)>;
    // Locks the file, reads it and replaces it with what `next` makes of its soils.
    void change(const Change& next);
    std::size_t importText(std::string_view text, const std::string& refusal);

    std::string m_path;
    const SoilCatalogue* m_catalogue;
    std::vector<UserSoil> m_soils;
    std::string m_saveRefusal;
    std::optional<FileState> m_known; // what m_soils were read from or written to
    std::optional<FileState> m_seen;  // what reload last found
    std::chrono::milliseconds m_lockWait{10000};
};

} // namespace quarnel
