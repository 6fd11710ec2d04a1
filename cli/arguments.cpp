// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/arguments.h"

namespace quarnel::cli {

// Sorts a command's words in one left-to-right pass into positional words, single values, repeated
// values and flags, which the lookups then read unchanged. The shorter constructor delegates to
// the longer one with no repeatable options. Options are stored under the name as typed, dashes
// included, so a lookup must use that same spelling. asksForHelp scans the raw words itself and
// needs no parsed object, so it works even on words the constructor would refuse.
Arguments::Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flags)
    : Arguments(args, valueOptions, flags, {})
{
}

Arguments::Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                     const std::set<std::string>& flags, const std::set<std::string>& repeatable)
{
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value may start with '-' ("--step -0.125"); it is taken after its option below.
        if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
            // A lone "-" is shorter than two characters, so it lands here as a word, as does an
            // empty argument.
            m_positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, and only after "--": "--k=a=b" gives "--k" and "a=b", while
        // "-o=x" stays whole. "--k=" gives an empty value, which still counts as given.
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        if (repeatable.count(name)) {
            if (!inlineValue && i + 1 >= args.size())
                throw UsageError("option " + name + " needs a value");
            // Advancing i consumes the value, so the loop never reads it as an option.
            m_repeated[name].push_back(inlineValue ? *inlineValue : args[++i]);
        } else if (valueOptions.count(name)) {
            if (m_values.count(name))
                throw UsageError("option " + name + " is given twice");
            if (inlineValue) {
                m_values[name] = *inlineValue;
            } else {
                if (i + 1 >= args.size())
                    throw UsageError("option " + name + " needs a value");
                m_values[name] = args[++i];
            }
        } else if (flags.count(name) && !inlineValue) {
            m_flags.insert(name);
        } else {
            // A flag with an inline value, such as "--json=yes", also ends here.
            throw UsageError("unknown option " + arg);
        }
    }
}

bool Arguments::asksForHelp(const std::vector<std::string>& args, const std::set<std::string>& valueOptions)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
        // Skips the value, so "-o --help" is no request for help; "--k=3" matches no name and
        // skips nothing.
        if (valueOptions.count(arg))
            ++i;
    }
    return false;
}

std::optional<std::string> Arguments::value(const std::string& option) const
{
    const auto found = m_values.find(option);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> Arguments::values(const std::string& option) const
{
    const auto found = m_repeated.find(option);
    return found == m_repeated.end() ? std::vector<std::string>{} : found->second;
}

std::string Arguments::valueOr(const std::string& option, const std::string& fallback) const
{
    // An option given with an empty value returns that empty text, not the fallback.
    return value(option).value_or(fallback);
}

} // namespace quarnel::cli
