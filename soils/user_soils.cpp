// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/user_soils.h"

#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/csv.h"
#include "common/file_reading.h"
#include "common/numbers.h"
#include "common/utf8.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel {

namespace {

// Enough of a damaged file's problems to say what is wrong with it.
constexpr std::size_t ProblemsShownOnLoad = 10;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string inQuotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

bool isPositiveFinite(std::string_view text, double& value)
{
    try {
        value = ReadNumber(text);
    } catch (const CalculationError&) {
        return false;
    }
    return std::isfinite(value) && value > 0;
}

struct Field {
    std::string UserSoil::*text;
    std::string_view name;
    std::string_view caption;
};

constexpr std::array<Field, 6> fields{{
    {&UserSoil::name, "name", "the name"},
    {&UserSoil::group, "group", "the group"},
    {&UserSoil::hydCon, "hydCon", "the hydraulic conductivity (ft/day)"},
    {&UserSoil::drainPor, "drainPor", "the drainable porosity"},
    {&UserSoil::impDepth, "impDepth", "the depth to the impermeable layer (ft)"},
    {&UserSoil::note, "note", "the note"},
}};
// fields[2..4]: the three values, each a positive number.
constexpr std::size_t firstValue = 2;
constexpr std::size_t valueCount = 3;

SoilProblem duplicateInLibrary(const UserSoil& soil, int line)
{
    return {line, "name", "the name " + inQuotes(soil.name) + " is already one of My Soils"};
}

// The soils of a soil file's text, every problem of every row gathered in `problems`;
// `library` holds the soils the rows must not repeat.
std::vector<UserSoil> parseSoils(std::string_view text, const SoilCatalogue& catalogue,
                                 const std::vector<UserSoil>& library, std::vector<SoilProblem>& problems)
{
    std::vector<CsvRecord> records;
    try {
        records = readCsv(text);
    } catch (const CsvError& error) {
        problems.push_back({error.line(), "", error.reason()});
        return {};
    }
    std::vector<UserSoil> soils;
    std::vector<int> soilLines;
    bool headingSeen = false;
    for (const CsvRecord& record : records) {
        if (record.fields.size() == 1 && record.fields[0].empty())
            continue;
        if (!headingSeen) {
            if (csvRecord(record.fields, LineEnd::Lf) != std::string(UserSoilsHeading) + "\n") {
                problems.push_back(
                    {record.line, "", "the first line must be the heading " + std::string(UserSoilsHeading)});
                return {};
            }
            headingSeen = true;
            continue;
        }
        if (record.fields.size() != fields.size()) {
            problems.push_back({record.line, "",
                                "the row has " + std::to_string(record.fields.size()) + " fields, not the " +
                                    std::to_string(fields.size()) + " of the heading"});
            continue;
        }
        // Each field as userSoilsCsv wrote it for a spreadsheet: "'=x" in a cell is the text "=x".
        const std::vector<std::string>& f = record.fields;
        UserSoil soil{csvCellText(f[0]), csvCellText(f[1]), csvCellText(f[2]),
                      csvCellText(f[3]), csvCellText(f[4]), csvCellText(f[5])};
        std::vector<SoilProblem> own = userSoilProblems(soil, catalogue, record.line);
        problems.insert(problems.end(), own.begin(), own.end());
        if (!trimmed(soil.name).empty()) {
            for (std::size_t k = 0; k < soils.size(); ++k) {
                if (sameSoilName(soils[k].name, soil.name)) {
                    problems.push_back({record.line, "name",
                                        "the name " + inQuotes(soil.name) + " is also on line " +
                                            std::to_string(soilLines[k])});
                    break;
                }
            }
            for (const UserSoil& existing : library) {
                if (sameSoilName(existing.name, soil.name)) {
                    problems.push_back(duplicateInLibrary(soil, record.line));
                    break;
                }
            }
        }
        soils.push_back(std::move(soil));
        soilLines.push_back(record.line);
    }
    if (!headingSeen)
        problems.push_back({1, "", "the file has no heading line " + std::string(UserSoilsHeading)});
    return soils;
}

std::string localDate(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Renames `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link refuses an existing
    // name too; failing that, look first.
    if (link(from.c_str(), to.c_str()) == 0)
        return unlink(from.c_str()) == 0;
    if (errno == EEXIST)
        return false;
    struct stat existing {};
    if (lstat(to.c_str(), &existing) == 0) {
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
        const std::string name = k == 0 ? stem : stem + "-" + std::to_string(k);
        if (renameWithoutReplacing(path, name))
            return name;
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
    for (std::size_t k = 0; k < problems.size() && k < most; ++k)
        text += "\n" + problems[k].text();
    if (problems.size() > most)
        text += "\n(and " + std::to_string(problems.size() - most) + " more)";
    return text;
}

} // namespace

std::string SoilProblem::text() const
{
    if (line > 0)
        return "Line " + std::to_string(line) + (field.empty() ? "" : ", " + field) + ": " + message + ".";
    std::string sentence = message;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + ".";
}

UserSoilError::UserSoilError(const std::string& summary, std::vector<SoilProblem> problems)
    : std::runtime_error([&] {
          std::string text = summary;
          for (const SoilProblem& problem : problems)
              text += (text.empty() ? "" : "\n") + problem.text();
          return text;
      }()),
      m_problems(std::move(problems))
{
}

bool sameSoilName(std::string_view a, std::string_view b)
{
    return trimmed(a) == trimmed(b);
}

std::vector<SoilProblem> userSoilProblems(const UserSoil& soil, const SoilCatalogue& catalogue, int line)
{
    std::vector<SoilProblem> problems;
    for (const Field& field : fields) {
        if (!isValidUtf8(soil.*field.text))
            problems.push_back(
                {line, std::string(field.name), std::string(field.caption) + " is not UTF-8 text"});
    }
    if (!problems.empty())
        return problems;
    if (trimmed(soil.name).empty())
        problems.push_back({line, "name", "the name is empty"});
    else if (soil.name.find_first_of("\r\n") != std::string::npos)
        problems.push_back({line, "name", "the name " + inQuotes(soil.name) + " must be on one line"});
    else if (findSoilByName(catalogue, soil.name) != 0 || findSoilByName(catalogue, trimmed(soil.name)) != 0)
        problems.push_back({line, "name", "the name " + inQuotes(soil.name) + " is a catalogue soil's name"});
    for (const Field& field : std::span(fields).subspan(firstValue, valueCount)) {
        const std::string& text = soil.*field.text;
        double value = 0;
        if (!isPositiveFinite(text, value))
            problems.push_back(
                {line, std::string(field.name),
                 std::string(field.caption) + " must be a positive number, not " + inQuotes(text)});
        else if (field.text == &UserSoil::drainPor && value >= 1)
            problems.push_back(
                {line, std::string(field.name),
                 std::string(field.caption) + " must be a fraction below 1, not " + inQuotes(text)});
    }
    return problems;
}

std::array<std::string, 5> userSoilBoxes(const UserSoil& soil, UnitSystem units)
{
    const std::string depth = convertBoxText(soil.impDepth, Quantity::Length, UnitSystem::Us, units);
    const std::string conductivity =
        convertBoxText(soil.hydCon, Quantity::Conductivity, UnitSystem::Us, units);
    return {depth, conductivity, soil.drainPor, depth, conductivity};
}

std::vector<UserSoil> readUserSoilsCsv(std::string_view text, const SoilCatalogue& catalogue)
{
    std::vector<SoilProblem> problems;
    std::vector<UserSoil> soils = parseSoils(text, catalogue, {}, problems);
    if (!problems.empty())
        throw UserSoilError("", std::move(problems));
    return soils;
}

std::string userSoilsCsv(const std::vector<UserSoil>& soils)
{
    std::string text = std::string(UserSoilsHeading) + "\r\n";
    for (const UserSoil& soil : soils)
        text += csvTextRecord({soil.name, soil.group, soil.hydCon, soil.drainPor, soil.impDepth, soil.note},
                              LineEnd::CrLf);
    return text;
}

UserSoilLibrary::UserSoilLibrary(std::string path, const SoilCatalogue& catalogue)
    : m_path(std::move(path)), m_catalogue(&catalogue)
{
}

LibraryOpening UserSoilLibrary::load(std::chrono::system_clock::time_point now)
{
    m_soils.clear();
    m_saveRefusal.clear();
    struct stat info {};
    if (stat(m_path.c_str(), &info) != 0 && errno == ENOENT)
        return {};
    std::string why;
    try {
        const std::string text = readWholeFile(m_path, MaxUserSoilsFileBytes);
        if (text.empty())
            return {};
        m_soils = readUserSoilsCsv(text, *m_catalogue);
        return {};
    } catch (const FileError& error) {
        why = "\n" + error.reason() + ".";
    } catch (const UserSoilError& error) {
        why = joined(error.problems(), ProblemsShownOnLoad);
    }
    LibraryOpening opening;
    opening.message = "My Soils could not be read from " + inQuotes(m_path) + ":" + why;
    std::string reason;
    opening.keptAsidePath = keepAside(m_path, localDate(now), reason);
    if (opening.keptAsidePath.empty()) {
        m_saveRefusal = "the unreadable soil library could not be moved aside (" + reason + ")";
        opening.message += "\nThe file could not be moved aside (" + reason +
                           "), so My Soils starts empty and will not be saved over it.";
    } else {
        opening.message +=
            "\nThe file is kept as " + inQuotes(opening.keptAsidePath) + " and My Soils starts empty.";
    }
    return opening;
}

void UserSoilLibrary::loadExisting()
{
    m_soils.clear();
    m_saveRefusal.clear();
    const std::string text = readWholeFile(m_path, MaxUserSoilsFileBytes);
    if (text.empty())
        return;
    std::vector<SoilProblem> problems;
    std::vector<UserSoil> soils = parseSoils(text, *m_catalogue, {}, problems);
    if (!problems.empty())
        throw UserSoilError("The soil library " + inQuotes(m_path) + " cannot be read:", std::move(problems));
    m_soils = std::move(soils);
}

const UserSoil* UserSoilLibrary::find(std::string_view name) const
{
    for (const UserSoil& soil : m_soils)
        if (soil.name == name)
            return &soil;
    return nullptr;
}

void UserSoilLibrary::add(const UserSoil& soil)
{
    std::vector<SoilProblem> problems = userSoilProblems(soil, *m_catalogue);
    for (const UserSoil& existing : m_soils) {
        if (sameSoilName(existing.name, soil.name)) {
            problems.push_back(duplicateInLibrary(soil, 0));
            break;
        }
    }
    if (!problems.empty())
        throw UserSoilError("", std::move(problems));
    std::vector<UserSoil> soils = m_soils;
    soils.push_back(soil);
    save(std::move(soils));
}

namespace {

std::size_t indexOf(const std::vector<UserSoil>& soils, std::string_view name)
{
    for (std::size_t k = 0; k < soils.size(); ++k)
        if (soils[k].name == name)
            return k;
    throw UserSoilError("", {{0, "name", "there is no soil named " + inQuotes(name) + " in My Soils"}});
}

} // namespace

void UserSoilLibrary::edit(std::string_view name, const UserSoil& soil)
{
    const std::size_t index = indexOf(m_soils, name);
    std::vector<SoilProblem> problems = userSoilProblems(soil, *m_catalogue);
    for (std::size_t k = 0; k < m_soils.size(); ++k) {
        if (k != index && sameSoilName(m_soils[k].name, soil.name)) {
            problems.push_back(duplicateInLibrary(soil, 0));
            break;
        }
    }
    if (!problems.empty())
        throw UserSoilError("", std::move(problems));
    std::vector<UserSoil> soils = m_soils;
    soils[index] = soil;
    save(std::move(soils));
}

void UserSoilLibrary::remove(std::string_view name)
{
    std::vector<UserSoil> soils = m_soils;
    soils.erase(soils.begin() + static_cast<std::ptrdiff_t>(indexOf(m_soils, name)));
    save(std::move(soils));
}

std::size_t UserSoilLibrary::importFile(const std::string& path)
{
    return importText(readWholeFile(path, MaxUserSoilsFileBytes),
                      "Nothing was imported from " + inQuotes(path) + ":");
}

std::size_t UserSoilLibrary::importCsv(std::string_view text)
{
    return importText(text, "Nothing was imported:");
}

std::size_t UserSoilLibrary::importText(std::string_view text, const std::string& refusal)
{
    std::vector<SoilProblem> problems;
    std::vector<UserSoil> added = parseSoils(text, *m_catalogue, m_soils, problems);
    if (!problems.empty())
        throw UserSoilError(refusal, std::move(problems));
    if (added.empty())
        return 0;
    const std::size_t count = added.size();
    std::vector<UserSoil> soils = m_soils;
    soils.insert(soils.end(), added.begin(), added.end());
    save(std::move(soils));
    return count;
}

void UserSoilLibrary::exportFile(const std::string& path) const
{
    writeFileAtomically(path, userSoilsCsv(m_soils));
}

void UserSoilLibrary::save(std::vector<UserSoil> soils)
{
    if (!m_saveRefusal.empty())
        throw FileError("cannot write " + inQuotes(m_path) + ": " + m_saveRefusal, m_saveRefusal);
    const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw FileError("cannot write " + inQuotes(m_path) + ": " + error.message(), error.message());
    }
    writeFileAtomically(m_path, userSoilsCsv(soils));
    m_soils = std::move(soils);
}

} // namespace quarnel
