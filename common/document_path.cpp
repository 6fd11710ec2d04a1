// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/document_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quarnel {

namespace {

namespace fs = std::filesystem;

// Longer than any path the system resolves: such a path is only looked up as written.
constexpr std::size_t LongestPath = 4096;

// A byte that is not part of valid UTF-8 stands for itself, apart from every letter.
constexpr char32_t StrayByte = 0x110000;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The character at `at`, moving `at` past it.
char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // C0 and C1 could begin nothing but overlong forms and F5 upwards lies past U+10FFFF, so they
    // get length 0, as does a continuation byte with no lead before it.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return StrayByte + lead;
    }
    // The shift leaves the payload bits of the lead byte: C3 89 has length 2 and mask 0x1F, giving
    // 3, and then (3 << 6) | 9 = 0xC9.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        // A broken sequence uses up its lead byte alone, so the byte that broke it is read afresh:
        // C3 41 gives a stray byte and then "A".
        if (!isContinuation(byte)) {
            ++at;
            return StrayByte + lead;
        }
        character = (character << 6) | (byte & 0x3F);
    }
    at += length;
    return character;
}

// One character maps to one character, independent of the locale. Letters outside the ranges
// below, and stray bytes, come back unchanged and so match only themselves.
char32_t smallLetter(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 32; // U+00D7 is the multiplication sign
    // Must come before the paired range below, where c | 1 would turn U+0130 into the dotless
    // U+0131.
    if (c == 0x130)
        return U'i';
    if (c == 0x178)
        return 0xFF;
    // Latin Extended-A pairs its letters capital first, on even or odd code points by range.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    // Here the capitals are odd: 0x139 becomes 0x13A, while 0x148 is already small.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 37;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c == 0x3C2)
        return 0x3C3; // final sigma
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    return c;
}

bool fits(const fs::path& path, bool asFile)
{
    // With an error code, a path that cannot be examined counts as not fitting instead of
    // throwing.
    std::error_code error;
    return asFile ? fs::is_regular_file(path, error) : fs::is_directory(path, error);
}

// The names in `folder` other than `name` itself that equal it ignoring case, in byte order.
std::vector<std::string> otherSpellings(const fs::path& folder, const std::string& name)
{
    std::vector<std::string> spellings;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::string entryName = entry->path().filename().string();
        if (entryName != name && sameNameIgnoringCase(entryName, name))
            spellings.push_back(std::move(entryName));
    }
    // Directory order is unspecified; sorting makes the choice between several spellings
    // repeatable.
    std::sort(spellings.begin(), spellings.end());
    return spellings;
}

// A depth-first search, one name per level, that backs out of a folder when the remaining names
// lead nowhere in it. The retry budget is shared by all levels, which keeps many similar spellings
// from multiplying the work.
class CaseLookup {
  public:
    CaseLookup(std::vector<std::string> names, bool asFile) : m_names(std::move(names)), m_asFile(asFile) {}

    // The file the names from `index` on lead to from `folder`, or an empty path.
    fs::path find(const fs::path& folder, std::size_t index)
    {
        // The caller has already checked this path with fits, so it is the result.
        if (index == m_names.size())
            return folder;
        const std::string& name = m_names[index];
        const bool last = index + 1 == m_names.size() && m_asFile;
        bool tried = false;
        if (fits(folder / name, last)) {
            tried = true;
            if (fs::path found = find(folder / name, index + 1); !found.empty())
                return found;
        }
        // The dot names have no other spelling, and without retries left a listing of the folder
        // would be wasted.
        if (name == "." || name == ".." || (tried && m_retriesLeft == 0))
            return {};
        for (const std::string& spelling : otherSpellings(folder, name)) {
            if (!fits(folder / spelling, last))
                continue;
            // The first candidate of a level is free. For "docs/x.txt" with folders DOCS and Docs,
            // DOCS is entered at no cost, and going on to Docs after a failure there takes one
            // retry.
            if (tried) {
                if (m_retriesLeft == 0)
                    return {};
                --m_retriesLeft;
            }
            tried = true;
            if (fs::path found = find(folder / spelling, index + 1); !found.empty())
                return found;
        }
        return {};
    }

  private:
    std::vector<std::string> m_names;
    bool m_asFile;
    int m_retriesLeft = CaseLookupRetries;
};

std::vector<std::string> namesOf(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Empty pieces are dropped, so "/a//b/" gives "a" and "b".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string findIgnoringCase(const std::string& path, bool asFile)
{
    if (path.empty())
        return {};
    if (fits(path, asFile))
        return path;
    std::vector<std::string> names = namesOf(path);
    if (names.empty() || path.size() > LongestPath)
        return {};
    std::error_code error;
    // A relative path is searched from the current folder, so a match found this way comes back
    // absolute, unlike the exact match above, which is returned as given.
    const fs::path start = path.front() == '/' ? fs::path("/") : fs::current_path(error);
    if (error)
        return {};
    return CaseLookup(std::move(names), asFile).find(start, 0).string();
}

} // namespace

bool sameNameIgnoringCase(std::string_view first, std::string_view second)
{
    std::size_t inFirst = 0;
    std::size_t inSecond = 0;
    while (inFirst < first.size() && inSecond < second.size())
        if (smallLetter(nextCharacter(first, inFirst)) != smallLetter(nextCharacter(second, inSecond)))
            return false;
    // Both must end together, or a name would equal a longer one that it begins.
    return inFirst == first.size() && inSecond == second.size();
}

std::string findFileIgnoringCase(const std::string& path)
{
    return findIgnoringCase(path, true);
}

std::string findFolderIgnoringCase(const std::string& path)
{
    return findIgnoringCase(path, false);
}

// Links are resolved in the part of the path that exists and the rest is kept by name, so a file
// not yet created also has a result. A relative path gives an empty string.
std::string resolvedPath(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return {};
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error)
        return {};
    return resolved.lexically_normal().string();
}

// Compares text alone, case included, so links and ".." must be resolved beforehand, as
// resolvedPath does.
bool liesWithin(std::string_view path, std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    if (folder.empty() || !path.starts_with(folder))
        return false;
    // The slash check keeps "/a/bc" out of "/a/b". The root needs its own case because its slash
    // is already part of the prefix.
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

} // namespace quarnel
