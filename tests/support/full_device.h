// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A device that every write fails on (ENOSPC), for tests of writes to a device: one made in
// the test's own folder where the process may make devices (root), else /dev/full. Root
// never gets /dev/full itself, so a save that wrongly replaced its target would replace the
// test's device, not the system's.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

// The device's path, or an empty text when neither may be used (root that may not make devices).
inline std::string fullDevice(const std::string& folder)
{
    const std::string made = folder + "/full";
    if (mknod(made.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        return made;
    return geteuid() == 0 ? std::string() : std::string("/dev/full");
}

// The same for a name that a link in `folder` leads to /proc/self/fd/1, as /dev/stdout does:
// a replaced link is the test's, never the system's /dev/stdout.
inline std::string standardOutputLink(const std::string& folder)
{
    const std::string link = folder + "/stdout";
    return symlink("/proc/self/fd/1", link.c_str()) == 0 ? link : std::string();
}

} // namespace testsupport
