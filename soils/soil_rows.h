// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading and the checks behind user_soils.h that the library shares with the file's
// reader: the names a soil must not repeat, found in constant time, and a soil file's rows.
#pragma once

#include "soils/soil_names.h"
#include "soils/user_soils.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarnel::soilrows {

std::string inQuotes(std::string_view text);

// Names by their key and their skeleton; the first name of each is kept.
class NameIndex {
  public:
    struct Holder {
        std::string name;
        int line = 0; // of its file, for the rows of one
    };
    void reserve(std::size_t names);
    void add(const std::string& name, const SoilNameForms& forms, int line = 0);
    const Holder* sameKey(const SoilNameForms& forms) const;
    const Holder* sameSkeleton(const SoilNameForms& forms) const;

  private:
    std::vector<Holder> m_holders;
    std::unordered_map<std::string, std::size_t> m_keys;
    std::unordered_map<std::string, std::size_t> m_skeletons;
};

NameIndex catalogueNames(const SoilCatalogue& catalogue);
NameIndex libraryNames(const std::vector<UserSoil>& soils);

// The problem of a name already in My Soils, or none.
std::optional<SoilProblem> inLibrary(const UserSoil& soil, const SoilNameForms& forms,
                                     const NameIndex& library, int line);

// The soils of a soil file's text, every problem of every row gathered in `problems`;
// `library` (if any) holds the soils the rows must not repeat.
std::vector<UserSoil> parseSoils(std::string_view text, const NameIndex& catalogue, const NameIndex* library,
                                 std::vector<SoilProblem>& problems);

// What is wrong with one soil on its own (userSoilProblems), its name's forms given.
std::vector<SoilProblem> soilProblems(const UserSoil& soil, const SoilNameForms& forms,
                                      const NameIndex& catalogue, int line);

} // namespace quarnel::soilrows
