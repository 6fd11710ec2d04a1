// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding a document whose folder and file names may differ in case from the path that
// names it, as in a document set copied from a case-insensitive disk, and whether a path
// stays inside a document set once its links are followed.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// How many times one lookup may go back and try another spelling of a name after the
// spelling it chose led nowhere. Folders whose names differ only in case ("Soil Series",
// "soil series") need a few; the bound keeps a tree of such folders (or of links to them)
// from making a lookup try every spelling at every level.
inline constexpr int CaseLookupRetries = 16;

// The existing regular file that `path` names when the case of its folder and file names
// is ignored, or an empty text when there is none. Each name is taken as written when it
// exists, else its case-insensitive match first in byte order; other spellings are tried
// only on the way back from a dead end, at most CaseLookupRetries times in all. Links are
// followed; a link loop is a dead end. A relative path starts in the current folder; "."
// and ".." are taken as written. Names are bytes: UTF-8 letters are matched ignoring case
// as far as sameNameIgnoringCase goes, any other byte as it is.
std::string findFileIgnoringCase(const std::string& path);

// The same for an existing folder.
std::string findFolderIgnoringCase(const std::string& path);

// An absolute `path` as the system resolves it: every link, "." and ".." followed, as
// realpath does; of a path that does not exist, the part that does is resolved and the rest
// is added with its "." and ".." taken away. Empty for a relative or empty path, and where
// the system cannot resolve it either (a link loop).
std::string resolvedPath(const std::string& path);

// Whether the resolved path `path` is the resolved folder `folder` or lies below it, by whole
// names ("/docs-old" is not in "/docs"). Nothing lies in an empty folder.
bool liesWithin(std::string_view path, std::string_view folder);

// Whether two names are equal ignoring case: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic letters in UTF-8 are compared by their small letters; other bytes exactly.
bool sameNameIgnoringCase(std::string_view first, std::string_view second);

} // namespace quarnel
