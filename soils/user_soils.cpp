// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soils/user_soils.h"

#include "common/calculation_error.h"
#include "common/csv.h"
#include "common/numbers.h"
#include "common/utf8.h"
#include "drainage/inputs.h"
#include "soils/soil_rows.h"

#include <cmath>
#include <span>

namespace quarnel {

namespace soilrows {

// Reads and writes soil files as CSV text and reports what is wrong with each soil. A row goes
// from readCsv through the heading and field count checks into a UserSoil, then soilProblems tests
// its texts, name and values. Names are compared through NameIndex, which looks one up by key or
// by skeleton, against the catalogue, the earlier rows and, when given, the library. Problems are
// gathered in a list rather than thrown one at a time, and readUserSoilsCsv turns a non-empty list
// into one UserSoilError. The fields table ties the column order to the members of UserSoil for
// reading, checking and writing alike.
std::string inQuotes(std::string_view text)
{
    return std::string("\"").append(text) + "\"";
}

// Each name adds at most one holder and one entry to either map, so one count serves all three.
void NameIndex::reserve(std::size_t names)
{
    m_holders.reserve(names);
    m_keys.reserve(names);
    m_skeletons.reserve(names);
}

// try_emplace leaves an existing entry alone, so a key or skeleton keeps pointing to the first
// name that had it. With two holders stored, a new name gets index 2 in whichever map lacks its
// form.
void NameIndex::add(const std::string& name, const SoilNameForms& forms, int line)
{
    const std::size_t index = m_holders.size();
    const bool newKey = m_keys.try_emplace(forms.key, index).second;
    const bool newSkeleton = m_skeletons.try_emplace(forms.skeleton, index).second;
    // The holder must be stored if either map took the index, or that entry would point past the
    // end. If neither did, nothing refers to the name and it is left out.
    if (newKey || newSkeleton)
        m_holders.push_back({name, line});
}

// The pointer leads into m_holders, so it is to be used before the next add, which may move the
// holders.
const NameIndex::Holder* NameIndex::sameKey(const SoilNameForms& forms) const
{
    const auto found = m_keys.find(forms.key);
    return found == m_keys.end() ? nullptr : &m_holders[found->second];
}

const NameIndex::Holder* NameIndex::sameSkeleton(const SoilNameForms& forms) const
{
    const auto found = m_skeletons.find(forms.skeleton);
    return found == m_skeletons.end() ? nullptr : &m_holders[found->second];
}

NameIndex catalogueNames(const SoilCatalogue& catalogue)
{
    NameIndex names;
    // The catalogue's soils are numbered from 1, so the loop includes SoilCount itself.
    for (std::size_t i = 1; i <= std::size_t(SoilCount); ++i)
        names.add(catalogue.SoilName[i], soilNameForms(catalogue.SoilName[i]));
    return names;
}

NameIndex libraryNames(const std::vector<UserSoil>& soils)
{
    NameIndex names;
    names.reserve(soils.size());
    for (const UserSoil& soil : soils)
        names.add(soil.name, soilNameForms(soil.name));
    return names;
}

} // namespace soilrows

using soilrows::inQuotes;
using soilrows::NameIndex;

namespace {

// Drops ASCII blanks only and returns a view into the caller's text, which must outlive it. For "
// a b " the first kept index is 2 and the last 4, giving length 4 - 2 + 1 = 3, "a b".
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Text that ReadNumber refuses gives false and leaves value as the caller set it. Infinity and NaN
// are turned down by isfinite, zero and negative numbers by the comparison.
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
    // A pointer to member, so that one loop over the table can reach the same column in any soil.
    std::string UserSoil::*text;
    std::string_view name;
    std::string_view caption;
    Quantity quantity = Quantity::Number; // of a value
};

// The columns of a soil file in their order, as the heading names them; the last only in a
// file that has it.
constexpr std::array<Field, 7> fields{{
    {&UserSoil::name, "name", "the name"},
    {&UserSoil::group, "group", "the group"},
    {&UserSoil::hydCon, "hydCon", "the hydraulic conductivity (ft/day)", Quantity::Conductivity},
    {&UserSoil::drainPor, "drainPor", "the drainable porosity", Quantity::Porosity},
    {&UserSoil::impDepth, "impDepth", "the depth to the impermeable layer (ft)", Quantity::Length},
    {&UserSoil::note, "note", "the note"},
    {&UserSoil::hydConBelow, "hydConBelow", "the hydraulic conductivity below the drains (ft/day)",
     Quantity::Conductivity},
}};
// fields[2..4]: the three values, each a positive number; fields[6] one that may be empty.
constexpr std::size_t firstValue = 2;
// With firstValue 2 this takes in indexes 2, 3 and 4, so moving a row of the table means changing
// these constants too.
constexpr std::size_t valueCount = 3;
constexpr std::size_t optionalValue = 6;
// Equal to optionalValue because the optional column directly follows the six fixed ones: indexes
// 0 to 5 are in every file, index 6 only under the longer heading.
constexpr std::size_t fieldsWithoutBelow = 6;

// A single soil with this value is enough to give the whole file the seventh column.
bool anyBelow(const std::vector<UserSoil>& soils)
{
    for (const UserSoil& soil : soils)
        if (!soil.hydConBelow.empty())
            return true;
    return false;
}

// A name found among others: as it is there (blanks at the ends aside), or only by its key
// or its skeleton, which the message then names.
enum class Match { None, Same, Key, LooksAlike };

// The key is tried before the skeleton, so a name that is really the same soil is not reported as
// a mere lookalike. On any result but None, holder points to the name that was found; on None it
// is null.
Match match(const UserSoil& soil, const SoilNameForms& forms, const NameIndex& names,
            const NameIndex::Holder*& holder)
{
    if ((holder = names.sameKey(forms)))
        return trimmed(holder->name) == trimmed(soil.name) ? Match::Same : Match::Key;
    if ((holder = names.sameSkeleton(forms)))
        return Match::LooksAlike;
    return Match::None;
}

std::optional<SoilProblem> inCatalogue(const UserSoil& soil, const SoilNameForms& forms,
                                       const NameIndex& catalogue, int line)
{
    const NameIndex::Holder* holder = nullptr;
    const std::string name = "the name " + inQuotes(soil.name);
    switch (match(soil, forms, catalogue, holder)) {
    case Match::None:
        return std::nullopt;
    case Match::Same:
        return SoilProblem{line, "name", name + " is a catalogue soil's name"};
    case Match::Key:
        return SoilProblem{line, "name", name + " is a catalogue soil's name, as " + inQuotes(holder->name)};
    case Match::LooksAlike:
        break;
    }
    return SoilProblem{line, "name",
                       name + " looks the same as the catalogue soil " + inQuotes(holder->name)};
}

std::optional<SoilProblem> inEarlierRow(const UserSoil& soil, const SoilNameForms& forms,
                                        const NameIndex& rows, int line)
{
    const NameIndex::Holder* holder = nullptr;
    const std::string name = "the name " + inQuotes(soil.name);
    switch (match(soil, forms, rows, holder)) {
    case Match::None:
        return std::nullopt;
    case Match::Same:
        return SoilProblem{line, "name", name + " is also on line " + std::to_string(holder->line)};
    case Match::Key:
        return SoilProblem{line, "name",
                           name + " is also on line " + std::to_string(holder->line) + ", as " +
                               inQuotes(holder->name)};
    case Match::LooksAlike:
        break;
    }
    return SoilProblem{line, "name",
                       name + " looks the same as " + inQuotes(holder->name) + " on line " +
                           std::to_string(holder->line)};
}

// What is wrong with a value as its design box would store it, in either units: too large for
// a Single, or stored as 0 (as 1, a porosity). The box's own rules decide.
std::optional<std::string> storedValueProblem(const Field& field, const std::string& text)
{
    const std::string caption(field.caption);
    // The text is always in US units, and converting it can change which side of a limit it rounds
    // to, so both forms are tried. The first failure ends the check, so the metric wording appears
    // only when the US form passed.
    for (const UnitSystem units : {UnitSystem::Us, UnitSystem::Metric}) {
        // The text a box of these units holds for the soil, as choosing it fills the box.
        const std::string boxText = convertBoxText(text, field.quantity, UnitSystem::Us, units);
        BoxValue box;
        try {
            box = readBox(boxText, caption, field.quantity, units);
        } catch (const CalculationError&) {
            // The caller has already found the text to be a positive finite number, so a refusal
            // at this point is reported as one of size. The message quotes the text as typed, not
            // the converted one.
            return caption + " " + inQuotes(text) + " is too large to calculate with";
        }
        try {
            if (field.quantity == Quantity::Porosity)
                refusePorosityOutOfRange(box.stored, caption);
            else
                refuseNotPositive(box, caption, caption);
        } catch (const CalculationError&) {
            // A refused value that is stored above 0 can only be a porosity rounded up to 1:
            // 0.99999999 is below 1 as a double, but the nearest Single is 1.
            if (box.stored > 0)
                return caption + " must be a fraction below 1, not " + inQuotes(text) +
                       ", which is stored as 1";
            return caption + " " + inQuotes(text) + " is too small to calculate with: " +
                   (units == UnitSystem::Metric ? "in metric units it is" : "it is") + " stored as 0";
        }
    }
    return std::nullopt;
}

} // namespace

namespace soilrows {

std::optional<SoilProblem> inLibrary(const UserSoil& soil, const SoilNameForms& forms,
                                     const NameIndex& library, int line)
{
    const NameIndex::Holder* holder = nullptr;
    const std::string name = "the name " + inQuotes(soil.name);
    switch (match(soil, forms, library, holder)) {
    case Match::None:
        return std::nullopt;
    case Match::Same:
        return SoilProblem{line, "name", name + " is already one of My Soils"};
    case Match::Key:
        return SoilProblem{line, "name", name + " is already one of My Soils, as " + inQuotes(holder->name)};
    case Match::LooksAlike:
        break;
    }
    return SoilProblem{line, "name",
                       name + " looks the same as " + inQuotes(holder->name) + ", one of My Soils"};
}

// The caller supplies the forms so that they are worked out once and used again for the row and
// library checks.
std::vector<SoilProblem> soilProblems(const UserSoil& soil, const SoilNameForms& forms,
                                      const NameIndex& catalogue, int line)
{
    std::vector<SoilProblem> problems;
    for (const Field& field : fields) {
        if (!isValidUtf8(soil.*field.text))
            problems.push_back(
                {line, std::string(field.name), std::string(field.caption) + " is not UTF-8 text"});
    }
    // The later checks examine and quote these texts as UTF-8, so they run only when every field
    // has passed.
    if (!problems.empty())
        return problems;
    // A name without a key has nothing to compare, so the character and catalogue checks are
    // skipped, but the values are still checked.
    if (forms.key.empty()) {
        problems.push_back({line, "name", "the name is empty"});
    } else {
        // A line break is tested first and gets its own message; the other characters are then not
        // looked at, so the name has one such problem at most. The catalogue check below runs in
        // either case.
        if (soil.name.find_first_of("\r\n") != std::string::npos)
            problems.push_back({line, "name", "the name " + inQuotes(soil.name) + " must be on one line"});
        else if (const auto wrong = soilNameCharacterProblem(soil.name))
            problems.push_back({line, "name", "the name " + inQuotes(visibleText(soil.name)) + " " + *wrong});
        if (auto taken = inCatalogue(soil, forms, catalogue, line))
            problems.push_back(std::move(*taken));
    }
    // The tests form one chain, so a field yields at most one problem. For a porosity, "abc" stops
    // at the first test, "1.2" at the second, and "0.99999999" goes on to the third.
    const auto checked = [&](const Field& field) {
        const std::string& text = soil.*field.text;
        double value = 0;
        if (!isPositiveFinite(text, value))
            problems.push_back(
                {line, std::string(field.name),
                 std::string(field.caption) + " must be a positive number, not " + inQuotes(text)});
        else if (field.quantity == Quantity::Porosity && value >= 1)
            problems.push_back(
                {line, std::string(field.name),
                 std::string(field.caption) + " must be a fraction below 1, not " + inQuotes(text)});
        else if (auto stored = storedValueProblem(field, text))
            problems.push_back({line, std::string(field.name), std::move(*stored)});
    };
    for (const Field& field : std::span(fields).subspan(firstValue, valueCount))
        checked(field);
    // Empty means a soil of one layer and is accepted; a text of blanks is not empty and is
    // checked like any other value.
    if (!soil.hydConBelow.empty())
        checked(fields[optionalValue]);
    return problems;
}

// Appends to problems and also returns soils that have some, so the caller must look at problems
// before using the result. A null library leaves out the comparison with My Soils.
std::vector<UserSoil> parseSoils(std::string_view text, const NameIndex& catalogue, const NameIndex* library,
                                 std::vector<SoilProblem>& problems)
{
    std::vector<CsvRecord> records;
    try {
        records = readCsv(text);
    } catch (const CsvError& error) {
        // Text that cannot be split into records gives this one problem and no soils, as there are
        // no rows to check.
        problems.push_back({error.line(), "", error.reason()});
        return {};
    }
    std::vector<UserSoil> soils;
    soils.reserve(records.size());
    NameIndex rows;
    rows.reserve(records.size());
    bool headingSeen = false;
    std::size_t columns = fieldsWithoutBelow;
    for (CsvRecord& record : records) {
        // A blank line arrives as a record with one empty field. It is skipped before the heading
        // as well as between rows.
        if (record.fields.size() == 1 && record.fields[0].empty())
            continue;
        if (!headingSeen) {
            // Joining the fields again with a fixed line end lets the heading be compared whole,
            // whatever line end the file uses.
            const std::string heading = csvRecord(record.fields, LineEnd::Lf);
            if (heading == std::string(UserSoilsHeadingBelow) + "\n") {
                columns = fields.size();
            } else if (heading != std::string(UserSoilsHeading) + "\n") {
                problems.push_back(
                    {record.line, "", "the first line must be the heading " + std::string(UserSoilsHeading)});
                return {};
            }
            headingSeen = true;
            continue;
        }
        // A row of the wrong length is reported and dropped before its name is indexed, so a later
        // row with that name is not called a repeat of it.
        if (record.fields.size() != columns) {
            problems.push_back({record.line, "",
                                "the row has " + std::to_string(record.fields.size()) + " fields, not the " +
                                    std::to_string(columns) + " of the heading"});
            continue;
        }
        UserSoil soil;
        // Under the shorter heading the loop stops at 6 and hydConBelow keeps its empty default.
        for (std::size_t k = 0; k < columns; ++k)
            // Each field as userSoilsCsv wrote it for a spreadsheet: "'=x" in a cell is the text "=x".
            soil.*fields[k].text = csvCellText(record.fields[k]);
        const SoilNameForms forms = soilNameForms(soil.name);
        std::vector<SoilProblem> own = soilProblems(soil, forms, catalogue, record.line);
        problems.insert(problems.end(), std::make_move_iterator(own.begin()),
                        std::make_move_iterator(own.end()));
        // Rows with an empty name stay out of the index; otherwise the second of them would be
        // reported as a repeat of the first.
        if (!forms.key.empty()) {
            if (auto repeated = inEarlierRow(soil, forms, rows, record.line))
                problems.push_back(std::move(*repeated));
            if (library)
                if (auto taken = inLibrary(soil, forms, *library, record.line))
                    problems.push_back(std::move(*taken));
            // Must come after the search of the earlier rows, or each row would find itself. It is
            // done even for a row with problems, so that repeats of its name are still reported.
            rows.add(soil.name, forms, record.line);
        }
        soils.push_back(std::move(soil));
    }
    if (!headingSeen)
        problems.push_back({1, "", "the file has no heading line " + std::string(UserSoilsHeading)});
    return soils;
}

} // namespace soilrows

std::string SoilProblem::text() const
{
    if (line > 0)
        return "Line " + std::to_string(line) + (field.empty() ? "" : ", " + field) + ": " + message + ".";
    std::string sentence = message;
    // Only a to z is changed, by its distance from 'a': 't' becomes 'T'. An empty message or one
    // that starts with another character stays as it is.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + ".";
}

// The base class is built before m_problems, so the lambda reads the parameter while it still
// holds the problems; only then are they moved into the member.
UserSoilError::UserSoilError(const std::string& summary, std::vector<SoilProblem> problems)
    : std::runtime_error([&] {
          std::string text = summary;
          for (const SoilProblem& problem : problems) {
              // The line break goes in only after existing text, so an empty summary does not
              // leave a blank first line.
              text += text.empty() ? "" : "\n";
              text += problem.text();
          }
          return text;
      }()),
      m_problems(std::move(problems))
{
}

// Skeletons are not compared: two names that merely look alike count as different soils here,
// though the checks above refuse such a pair.
bool sameSoilName(std::string_view a, std::string_view b)
{
    return soilNameForms(a).key == soilNameForms(b).key;
}

std::vector<SoilProblem> userSoilProblems(const UserSoil& soil, const SoilCatalogue& catalogue, int line)
{
    // A name that is not UTF-8 gets empty forms, which go unused because soilProblems returns
    // after its UTF-8 check.
    const SoilNameForms forms = isValidUtf8(soil.name) ? soilNameForms(soil.name) : SoilNameForms{};
    // The catalogue index is built afresh on each call, which suits a single soil; parseSoils
    // takes one index for all its rows.
    return soilrows::soilProblems(soil, forms, soilrows::catalogueNames(catalogue), line);
}

std::array<std::string, 5> userSoilBoxes(const UserSoil& soil, UnitSystem units)
{
    const std::string depth = convertBoxText(soil.impDepth, Quantity::Length, UnitSystem::Us, units);
    const std::string conductivity =
        convertBoxText(soil.hydCon, Quantity::Conductivity, UnitSystem::Us, units);
    // Depth and conductivity each fill two boxes from one conversion, so the paired boxes hold
    // identical text.
    return {depth, conductivity, soil.drainPor, depth, conductivity};
}

std::vector<UserSoil> readUserSoilsCsv(std::string_view text, const SoilCatalogue& catalogue)
{
    std::vector<SoilProblem> problems;
    std::vector<UserSoil> soils =
        soilrows::parseSoils(text, soilrows::catalogueNames(catalogue), nullptr, problems);
    // One problem in any row refuses the whole file, and the soils already parsed are discarded.
    // The summary is empty, so what() begins with the first problem.
    if (!problems.empty())
        throw UserSoilError("", std::move(problems));
    return soils;
}

std::string userSoilsCsv(const std::vector<UserSoil>& soils)
{
    const bool below = anyBelow(soils);
    std::string text = std::string(below ? UserSoilsHeadingBelow : UserSoilsHeading) + "\r\n";
    // The size, 6 or 7, sets how many columns each row gets and must agree with the heading chosen
    // above. The buffer is reused, with each cell overwritten for every soil.
    std::vector<std::string> record(below ? fields.size() : fieldsWithoutBelow);
    for (const UserSoil& soil : soils) {
        for (std::size_t k = 0; k < record.size(); ++k)
            record[k] = soil.*fields[k].text;
        // The counterpart of csvCellText in parseSoils: the two must change together for a file to
        // give back the soils it was written from.
        text += csvTextRecord(record, LineEnd::CrLf);
    }
    return text;
}

} // namespace quarnel
