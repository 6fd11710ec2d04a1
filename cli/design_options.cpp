// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/design_options.h"

#include "cli/json.h"
#include "common/atomic_file.h"
#include "common/csv.h"
#include "common/install_paths.h"
#include "common/numbers.h"
#include "common/utf8.h"
#include "soils/soil_names.h"

#include <cerrno>
#include <sys/stat.h>

namespace quarnel::cli {

namespace {

// Only ENOENT counts as absent. For other failures, such as EACCES on a folder that may not be
// searched, the answer is true, so the caller goes on to load the file and the trouble is not
// passed over as an empty library.
bool exists(const std::string& path)
{
    // The word struct is needed, since the function stat hides the type of the same name.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace

// Only sets up the library with the path of the user's own file; the reading waits for the first
// call of library(), so a batch that names no user soil need not read it.
SharedUserSoils::SharedUserSoils(const SoilCatalogue& catalogue) : m_library(userSoilsPath(), catalogue) {}

// Threads that call this together wait for one reading, after which the library is no longer
// changed here. A file that does not exist leaves the library as constructed.
const UserSoilLibrary& SharedUserSoils::library()
{
    std::call_once(m_read, [this] {
        try {
            if (exists(m_library.path()))
                m_library.loadExisting();
        } catch (...) {
            // An exception leaving call_once would let the next caller run the reading again.
            // Keeping it here marks the reading as done, and the check below then throws the same
            // failure to every caller, the first included.
            m_failure = std::current_exception();
        }
    });
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_library;
}

// Three cases set the path: a file named by --soils-file is used even when `shared` is given;
// otherwise with `shared` the path is empty, as library() turns to the shared one; otherwise it is
// the user's own file.
CallSoils::CallSoils(const Arguments& arguments, const SoilCatalogue& catalogue, SharedUserSoils* shared)
    : m_library(fileOption(arguments, "--soils-file").value_or(shared ? std::string() : userSoilsPath()),
                catalogue),
      m_shared(shared), m_named(arguments.value("--soils-file").has_value())
{
    // A named file is read at once, even if no --soil asks for a soil in it, so that a wrong name
    // fails the call. The user's own file is read only when a soil is looked for in it.
    if (m_named)
        library();
}

const UserSoilLibrary& CallSoils::library()
{
    // The shared library serves only calls that name no file of their own, so one row's
    // --soils-file does not affect the others.
    if (m_shared && !m_named)
        return m_shared->library();
    if (!m_read) {
        m_read = true;
        // The user's own library need not exist yet; a file named for the call must.
        if (m_named || exists(m_library.path()))
            m_library.loadExisting();
    }
    return m_library;
}

// Tells an option that is not given (nullopt) from one given as an empty text, which throws.
// Whether the file exists is not looked at here.
std::optional<std::string> fileOption(const Arguments& arguments, const std::string& option)
{
    auto file = arguments.value(option);
    if (file && file->empty())
        throw UsageError(option + " needs a file name");
    return file;
}

void refuseOutputsOverInputs(const std::vector<CallFile>& outputs, const std::vector<CallFile>& inputs)
{
    // Compares each output with each input. For a design that makes four pairs, two outputs by two
    // inputs, and three are tested, as --save-design over --design is allowed. An absent or empty
    // path is skipped; it names no file to compare.
    for (const CallFile& output : outputs)
        for (const CallFile& input : inputs)
            // A design saved over the design it was opened from is the design updated, as the
            // window's Save does: it is read whole before anything is written.
            if (output.path && input.path && !output.path->empty() && !input.path->empty() &&
                !(output.name == "--save-design" && input.name == "--design") &&
                sameFile(*output.path, *input.path))
                throw UsageError(output.name + " and " + input.name + " name the same file (\"" +
                                 *output.path + "\" and \"" + *input.path + "\")");
}

std::optional<Design> designOption(const Arguments& arguments, const SoilCatalogue& catalogue)
{
    const auto file = fileOption(arguments, "--design");
    if (!file)
        return std::nullopt;
    return openDesignFile(*file, catalogue);
}

// The design's soil is chosen first and --soil after it, so the session ends with the soil of
// --soil when both are given. The values of each are returned apart, for callDesign and
// callProfile to draw on.
CallSoilValues chooseSoils(const Arguments& arguments, const std::optional<Design>& design,
                           DesignSession& session, CallSoils& soils)
{
    CallSoilValues values;
    if (design) {
        session.chooseDesignSoil(design->soil);
        // A design without a chosen soil holds monostate, and ofDesign is then left unset. The
        // boxes are read here because a --soil below makes the session choose another soil.
        if (!std::holds_alternative<std::monostate>(design->soil))
            values.ofDesign = session.soil().boxes;
    }
    const auto name = arguments.value("--soil");
    if (!name)
        return values;
    // Index 0 means the catalogue has no such name. The catalogue is asked first, so a user soil
    // that shares a catalogue soil's name is not the one found, and the user's library is only
    // turned to for a name the catalogue lacks.
    if (const int index = findSoilByName(session.catalogue(), *name); index != 0)
        values.named = session.chooseCatalogueSoil(index).boxes;
    else if (const UserSoil* own = soils.library().find(*name))
        values.named = session.chooseUserSoil(*own);
    else
        throw UsageError("no soil named \"" + visibleText(*name) +
                         "\" in the catalogue or My Soils (names are case-sensitive; see quarnel-cli soils "
                         "and quarnel-cli soils --mine)");
    return values;
}

// Each of the three notes is settled by itself: a given option replaces the design's text, and the
// others keep it. With --field alone, the designer and the note still come from the design, or are
// empty without one.
DesignNotes notesOption(const Arguments& arguments, const std::optional<Design>& design)
{
    DesignNotes notes;
    if (design)
        notes = {design->field, design->designer, design->note};
    notes.field = arguments.valueOr("--field", notes.field);
    notes.designer = arguments.valueOr("--designer", notes.designer);
    notes.note = arguments.valueOr("--note", notes.note);
    return notes;
}

std::string designOptionsHelp()
{
    return "  --soils-file FILE  find --soil's user soil in that soil library instead of the user's own\n"
           "  --design FILE      take the inputs, the mode, the soil and the notes of a design file that\n"
           "                     the window saved; an option given as well overrides the design's value\n"
           "  --save-design FILE also write the design file of the inputs as given, for the window to open\n"
           "  --field T, --designer T, --note T\n"
           "                     the field or site, the designer and a note, printed in the report's "
           "header\n";
}

namespace {

// A user soil's text in `units`.
std::string userSoilText(const std::string& text, Quantity quantity, UnitSystem units)
{
    const std::string converted = convertBoxText(text, quantity, UnitSystem::Us, units);
    // Text that the conversion leaves alone is returned as it was saved, without being read as a
    // number and rewritten. Only converted text is put in its shortest form.
    return converted == text ? text : shortestText(ReadNumber(converted));
}

} // namespace

std::string userSoilsListing(const UserSoilLibrary& library, bool json, UnitSystem units)
{
    if (json) {
        std::vector<std::string> entries;
        for (const UserSoil& soil : library.soils()) {
            JsonObject entry;
            // The units are named only in a metric listing, so an entry without "units" is in US
            // units. hydConBelow below is likewise left out when the soil has none.
            if (units == UnitSystem::Metric)
                entry.add("units", unitSystemName(units));
            entry.add("name", soil.name)
                .add("group", soil.group)
                .add("hydCon", userSoilText(soil.hydCon, Quantity::Conductivity, units))
                .add("drainPor", soil.drainPor)
                .add("impDepth", userSoilText(soil.impDepth, Quantity::Length, units))
                .add("note", soil.note);
            if (!soil.hydConBelow.empty())
                entry.add("hydConBelow", userSoilText(soil.hydConBelow, Quantity::Conductivity, units));
            entries.push_back(entry.text());
        }
        return jsonArray(entries) + "\n";
    }
    // The column of the conductivity below the drains only where a soil has one, as the file.
    bool below = false;
    // All soils are looked at before anything is written, because the heading comes first and one
    // soil with a value is enough to add the column.
    for (const UserSoil& soil : library.soils())
        below = below || !soil.hydConBelow.empty();
    std::string text = std::string(below ? UserSoilsHeadingBelow : UserSoilsHeading) + "\n";
    for (const UserSoil& soil : library.soils()) {
        std::vector<std::string> fields{soil.name,
                                        soil.group,
                                        userSoilText(soil.hydCon, Quantity::Conductivity, units),
                                        soil.drainPor,
                                        userSoilText(soil.impDepth, Quantity::Length, units),
                                        soil.note};
        // With the extra column, each row gets a seventh field, empty for a soil without the
        // value, so that all rows keep the same number of cells.
        if (below)
            fields.push_back(soil.hydConBelow.empty()
                                 ? std::string()
                                 : userSoilText(soil.hydConBelow, Quantity::Conductivity, units));
        // Done after the optional field is added, so that it is covered too, and before
        // csvTextRecord puts the record together.
        for (std::string& field : fields)
            field = escapeControls(field, "\t\r\n");
        text += csvTextRecord(fields, LineEnd::Lf);
    }
    return text;
}

} // namespace quarnel::cli
