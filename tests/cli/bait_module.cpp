// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A module laid where a part of the program would be found from the current folder: a
// program that loads it says so on its error output, which the tests look for.
#include <cstdio>

namespace {

__attribute__((constructor)) void sayLoaded()
{
    std::fputs("quarnel test: the bait module beside the current folder was loaded\n", stderr);
}

} // namespace
