// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Command-line arguments of quarnel-cli: options with a value ("--k 3", "--k=3", "-o FILE"),
// flags ("--json") and positional words, checked against what each command accepts.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarnel::cli {

// A mistake in how the command was called: reported with a hint to --help, status 2.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

class Arguments {
  public:
    // Splits `args` by the options the command knows; throws UsageError for an unknown
    // option, a missing value, or an option given twice.
    // An option that takes a value takes the next argument, whatever it looks like ("-o --help"
    // names a file "--help").
    Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
              const std::set<std::string>& flags);
    // The same where the options of `repeatable` take a value each time they are given.
    Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
              const std::set<std::string>& flags, const std::set<std::string>& repeatable);

    // True when `args` hold --help or -h other than as an option's value or after "--".
    static bool asksForHelp(const std::vector<std::string>& args, const std::set<std::string>& valueOptions);

    std::optional<std::string> value(const std::string& option) const;
    std::string valueOr(const std::string& option, const std::string& fallback) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> values(const std::string& option) const;
    bool flag(const std::string& option) const { return m_flags.count(option) != 0; }
    const std::vector<std::string>& positional() const { return m_positional; }

  private:
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<std::string>> m_repeated;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positional;
};

} // namespace quarnel::cli
