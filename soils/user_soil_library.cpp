// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UserSoilLibrary: the library's file read, kept aside when damaged, and changed under its
// lock one change at a time.
#include "common/atomic_file.h"
#include "common/file_lock.h"
#include "common/file_reading.h"
#include "common/utf8.h"
#include "soils/soil_rows.h"
#include "soils/user_soils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

using soilrows::inQuotes;

namespace {

// Enough of a damaged file's problems to say what is wrong with it.
constexpr std::size_t ProblemsShown = 10;

// The text serves both as part of the message and as the bare reason of a FileError. The shift by
// 20 divides by 1024 · 1024 and drops any remainder.
const std::string& tooLargeReason()
{
    static const std::string reason = "larger than " + std::to_string(MaxUserSoilsFileBytes) + " bytes (" +
                                      std::to_string(MaxUserSoilsFileBytes >> 20) +
                                      " MiB), the largest soil file the program reads";
    return reason;
}

// The bytes of a soil file, refused with the limit named when it is too large to read.
std::string readSoilFile(const std::string& path)
{
    struct stat info {};
    // The size test is made just for regular files, as st_size says nothing useful about a pipe or
    // device. A file of exactly the limit passes. When stat fails, the read below is left to deal
    // with the path, under the same limit.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) > MaxUserSoilsFileBytes)
        throw FileError("cannot read " + inQuotes(path) + ": " + tooLargeReason(), tooLargeReason());
    return readWholeFile(path, MaxUserSoilsFileBytes);
}

std::string localDate(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // localtime_r fills this local struct instead of the static one that localtime shares between
    // callers. The date is that of the local time zone and becomes part of a file name in
    // keepAside.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Renames `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    // The kernel tests for the name and renames in one step, so a file that appears meanwhile is
    // not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL means the file system does not know the flag, ENOSYS that the kernel lacks the call.
    // Other errors, EEXIST among them, are final and stay in errno for keepAside.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link refuses an existing
    // name too; failing that, look first.
    if (link(from.c_str(), to.c_str()) == 0)
        return unlink(from.c_str()) == 0;
    if (errno == EEXIST)
        return false;
    struct stat existing {};
    // lstat looks at the name itself, so a symbolic link that points nowhere also counts as taken.
    if (lstat(to.c_str(), &existing) == 0) {
        // A successful lstat does not set errno, and keepAside goes on to the next name only on
        // EEXIST.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file aside under a dated name that nothing has yet; the new name, or empty
// with the reason when it cannot be moved.
std::string keepAside(const std::string& path, const std::string& date, std::string& reason)
{
    const std::string stem = path + ".damaged-" + date;
    for (int k = 0; k < 10000; ++k) {
        // The plain dated name comes first, then the same with -1, -2 and so on up to -9999.
        const std::string name = k == 0 ? stem : stem + "-" + std::to_string(k);
        if (renameWithoutReplacing(path, name))
            return name;
        // A taken name is worth another try; a failure such as a missing permission would meet the
        // next name too, so it ends the search with its reason.
        if (errno != EEXIST) {
            reason = std::strerror(errno);
            return {};
        }
    }
    reason = "every name for it is taken";
    return {};
}

std::string joined(const std::vector<SoilProblem>& problems, std::size_t most)
{
    std::string text;
    // Each problem starts with its own line break, so the text can follow a colon directly. With
    // 13 problems and most = 10 there are ten lines and then "(and 3 more)".
    for (std::size_t k = 0; k < problems.size() && k < most; ++k)
        text += "\n" + problems[k].text();
    if (problems.size() > most)
        text += "\n(and " + std::to_string(problems.size() - most) + " more)";
    return text;
}

std::size_t indexOf(const std::vector<UserSoil>& soils, std::string_view name)
{
    // Names are compared byte for byte here, unlike the check for duplicates, which goes by key
    // and skeleton. A missing name throws, so callers can use the index unchecked.
    for (std::size_t k = 0; k < soils.size(); ++k)
        if (soils[k].name == name)
            return k;
    throw UserSoilError("", {{0, "name", "there is no soil named " + inQuotes(name) + " in My Soils"}});
}

// The names of the soils other than the one at `skipped`.
soilrows::NameIndex namesBut(const std::vector<UserSoil>& soils, std::size_t skipped)
{
    // An index equal to soils.size() skips nothing, which is how add asks for all the names.
    soilrows::NameIndex names;
    names.reserve(soils.size());
    for (std::size_t k = 0; k < soils.size(); ++k)
        if (k != skipped)
            names.add(soils[k].name, soilNameForms(soils[k].name));
    return names;
}

// `soil` checked on its own and against the other soils of the library.
void refuseBadSoil(const UserSoil& soil, const SoilCatalogue& catalogue, const soilrows::NameIndex& others)
{
    std::vector<SoilProblem> problems = userSoilProblems(soil, catalogue);
    // soilNameForms expects UTF-8 text, and an empty key has nothing to compare, so such names
    // skip the comparison. The problems are gathered first and thrown together.
    if (isValidUtf8(soil.name)) {
        const SoilNameForms forms = soilNameForms(soil.name);
        if (!forms.key.empty())
            if (auto taken = soilrows::inLibrary(soil, forms, others, 0))
                problems.push_back(std::move(*taken));
    }
    if (!problems.empty())
        throw UserSoilError("", std::move(problems));
}

} // namespace

// The catalogue is kept by pointer and must outlive the library. Nothing is read from the file
// here.
UserSoilLibrary::UserSoilLibrary(std::string path, const SoilCatalogue& catalogue)
    : m_path(std::move(path)), m_catalogue(&catalogue)
{
}

UserSoilLibrary::FileState UserSoilLibrary::readState() const
{
    struct stat info {};
    // A missing file is a state of its own, the default FileState. Other stat failures fall
    // through to readSoilFile.
    if (stat(m_path.c_str(), &info) != 0 && errno == ENOENT)
        return {};
    return {true, readSoilFile(m_path)};
}

std::vector<UserSoil> UserSoilLibrary::soilsOf(const FileState& state) const
{
    // m_known is the file content that m_soils was read from or written as. While the file still
    // matches it, the list is copied without parsing.
    if (m_known && *m_known == state)
        return m_soils;
    // No bytes means no soils, for a missing file and an empty one alike.
    if (state.bytes.empty())
        return {};
    return readUserSoilsCsv(state.bytes, *m_catalogue);
}

LibraryOpening UserSoilLibrary::load(std::chrono::system_clock::time_point now)
{
    // The list and m_known have to be cleared together: with m_known left set, soilsOf would take
    // an unchanged file as known and return the emptied list.
    m_soils.clear();
    m_saveRefusal.clear();
    m_known.reset();
    m_seen.reset();
    struct stat info {};
    if (stat(m_path.c_str(), &info) != 0 && errno == ENOENT) {
        m_known = m_seen = FileState{};
        return {};
    }
    // Held while the file may be moved aside; a lock that cannot be had leaves the file to be
    // read all the same (a change is always written whole).
    std::optional<FileLock> lock;
    try {
        lock.emplace(lockFileOf(m_path), FileLock::Mode::Exclusive, m_lockWait);
    } catch (const FileError&) {
    }
    std::string why;
    try {
        FileState state = readState();
        // Set before parsing, so that damaged content also counts as seen and reload does not
        // report the same bytes again. m_known follows only once the soils have been read.
        m_seen = state;
        m_soils = soilsOf(state);
        m_known = std::move(state);
        return {};
    } catch (const FileError& error) {
        why = "\n" + error.reason() + ".";
    } catch (const UserSoilError& error) {
        why = joined(error.problems(), ProblemsShown);
    }
    LibraryOpening opening;
    opening.message = "My Soils could not be read from " + inQuotes(m_path) + ":" + why;
    std::string reason;
    // If the lock was obtained it is still held here, so programs that take the same lock cannot
    // write the file between the failed read and the move.
    opening.keptAsidePath = keepAside(m_path, localDate(now), reason);
    // With the damaged file still in place, m_saveRefusal makes change throw before it writes,
    // until a load or reload clears it.
    if (opening.keptAsidePath.empty()) {
        m_saveRefusal = "the unreadable soil library could not be moved aside (" + reason + ")";
        opening.message += "\nThe file could not be moved aside (" + reason +
                           "), so My Soils starts empty and will not be saved over it.";
    } else {
        // The path now has no file, which is the state readState will return, so the next reload
        // finds nothing new.
        m_known = m_seen = FileState{};
        opening.message +=
            "\nThe file is kept as " + inQuotes(opening.keptAsidePath) + " and My Soils starts empty.";
    }
    return opening;
}

void UserSoilLibrary::loadExisting()
{
    m_soils.clear();
    m_saveRefusal.clear();
    m_known.reset();
    m_seen.reset();
    const FileLock lock(lockFileOf(m_path), FileLock::Mode::Shared, m_lockWait);
    // The state is built without readState's test for a missing file, so absence is not quietly
    // taken as an empty library. Unlike load, this moves nothing aside and passes errors to the
    // caller.
    FileState state{true, readSoilFile(m_path)};
    try {
        m_soils = soilsOf(state);
    } catch (const UserSoilError& error) {
        throw UserSoilError("The soil library " + inQuotes(m_path) + " cannot be read:", error.problems());
    }
    m_known = m_seen = std::move(state);
}

LibraryReloading UserSoilLibrary::reload()
{
    try {
        const FileLock lock(lockFileOf(m_path), FileLock::Mode::Shared, m_lockWait);
        FileState state = readState();
        // Compared with the content last looked at, readable or not, so a damaged file is reported
        // once and not at each call.
        if (m_seen && *m_seen == state)
            return {};
        m_seen = state;
        // The file may return to content already loaded: after good A and damaged B, A again
        // differs from m_seen but equals m_known, and the list is still right.
        if (m_known && *m_known == state)
            return {};
        // soilsOf throws before the assignment, so a damaged file leaves the old list in place. A
        // file deleted meanwhile gives an empty list.
        m_soils = soilsOf(state);
        m_known = std::move(state);
        // A damaged file that could not be moved aside has been mended or replaced.
        m_saveRefusal.clear();
        return {true, {}};
    } catch (const FileError& error) {
        return {false, "My Soils could not be read again from " + inQuotes(m_path) + ":\n" + error.reason() +
                           ".\nThe list stays as it was."};
    } catch (const UserSoilError& error) {
        return {false,
                "My Soils was changed in " + inQuotes(m_path) +
                    " and cannot be read:" + joined(error.problems(), ProblemsShown) +
                    "\nThe list stays as it was, and My Soils is not changed until the file can be read."};
    }
}

const UserSoil* UserSoilLibrary::find(std::string_view name) const
{
    // The pointer leads into m_soils and is no longer valid once a load, reload or successful
    // change replaces the list.
    for (const UserSoil& soil : m_soils)
        if (soil.name == name)
            return &soil;
    return nullptr;
}

// The common path of add, edit, remove and import: next receives the soils now in the file and
// returns the new list, or nullopt to write nothing. If it throws, file and members stay as they
// were.
void UserSoilLibrary::change(const Change& next)
{
    if (!m_saveRefusal.empty())
        throw FileError("cannot write " + inQuotes(m_path) + ": " + m_saveRefusal, m_saveRefusal);
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty()) {
        // A folder that already exists is not an error for create_directories.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw FileError("cannot write " + inQuotes(m_path) + ": " + error.message(), error.message());
    }
    const FileLock lock(lockFileOf(m_path), FileLock::Mode::Exclusive, m_lockWait);
    // The file is read again under the exclusive lock, and next works on that instead of m_soils,
    // so changes saved by another program are kept.
    const FileState state = readState();
    std::vector<UserSoil> current;
    try {
        current = soilsOf(state);
    } catch (const UserSoilError& error) {
        std::vector<SoilProblem> shown = error.problems();
        // Counted before the list is cut, so 13 problems read "(13 problems, the first 10 below)".
        const std::size_t all = shown.size();
        if (all > ProblemsShown)
            shown.resize(ProblemsShown);
        throw UserSoilError("My Soils cannot be changed: " + inQuotes(m_path) +
                                " was changed and cannot be read" +
                                (all > ProblemsShown ? " (" + std::to_string(all) + " problems, the first " +
                                                           std::to_string(ProblemsShown) + " below)"
                                                     : std::string()) +
                                ":",
                            std::move(shown));
    }
    std::optional<std::vector<UserSoil>> changed = next(current);
    // m_soils and m_seen are left alone too, so a later reload can still notice what another
    // program changed.
    if (!changed)
        return;
    std::string text = userSoilsCsv(*changed);
    // Written before the members change: if this throws, the list in memory still matches m_known.
    // Recording the written text afterwards keeps reload from taking our own change for a foreign
    // one.
    writeFileAtomically(m_path, text);
    m_soils = std::move(*changed);
    m_known = m_seen = FileState{true, std::move(text)};
}

void UserSoilLibrary::add(const UserSoil& soil)
{
    change([&](const std::vector<UserSoil>& current) -> std::optional<std::vector<UserSoil>> {
        refuseBadSoil(soil, *m_catalogue, namesBut(current, current.size()));
        std::vector<UserSoil> soils = current;
        soils.push_back(soil);
        return soils;
    });
}

void UserSoilLibrary::edit(std::string_view name, const UserSoil& soil)
{
    change([&](const std::vector<UserSoil>& current) -> std::optional<std::vector<UserSoil>> {
        const std::size_t index = indexOf(current, name);
        // The soil's own entry is left out of the comparison, so it may keep its name or change
        // just its capitals.
        refuseBadSoil(soil, *m_catalogue, namesBut(current, index));
        std::vector<UserSoil> soils = current;
        soils[index] = soil;
        return soils;
    });
}

void UserSoilLibrary::remove(std::string_view name)
{
    change([&](const std::vector<UserSoil>& current) -> std::optional<std::vector<UserSoil>> {
        std::vector<UserSoil> soils = current;
        // indexOf throws for an unknown name before anything is erased, and nothing is written.
        soils.erase(soils.begin() + static_cast<std::ptrdiff_t>(indexOf(current, name)));
        return soils;
    });
}

std::size_t UserSoilLibrary::importFile(const std::string& path)
{
    // The file is read before change takes the library's lock.
    return importText(readSoilFile(path), "Nothing was imported from " + inQuotes(path) + ":");
}

std::size_t UserSoilLibrary::importCsv(std::string_view text)
{
    return importText(text, "Nothing was imported:");
}

std::size_t UserSoilLibrary::importText(std::string_view text, const std::string& refusal)
{
    std::size_t count = 0;
    change([&](const std::vector<UserSoil>& current) -> std::optional<std::vector<UserSoil>> {
        std::vector<SoilProblem> problems;
        // Built from the soils just read under the lock, so rows are checked against the library
        // as it is now.
        const soilrows::NameIndex library = soilrows::libraryNames(current);
        std::vector<UserSoil> added =
            soilrows::parseSoils(text, soilrows::catalogueNames(*m_catalogue), &library, problems);
        // One bad row refuses the whole import, and the error lists the problems of all rows.
        if (!problems.empty())
            throw UserSoilError(refusal, std::move(problems));
        // A text without soils is no error: the library file is not rewritten and the count stays
        // 0.
        if (added.empty())
            return std::nullopt;
        count = added.size();
        std::vector<UserSoil> soils = current;
        soils.insert(soils.end(), std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
        return soils;
    });
    return count;
}

void UserSoilLibrary::exportFile(const std::string& path) const
{
    // Writes the list in memory without reading the library's file again, so changes by another
    // program appear after a reload.
    writeFileAtomically(path, userSoilsCsv(m_soils));
}

} // namespace quarnel
