// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A loadable module that is not the report part: it lacks the report entry point.
extern "C" __attribute__((visibility("default"))) int quarnel_something_else()
{
    return 0;
}
