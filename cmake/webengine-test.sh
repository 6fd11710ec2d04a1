#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test command. Qt WebEngine refuses to start as root with its sandbox on, and users
# are not root: the sandbox is turned off for a test run as root only, never in the program.
if [ "$(id -u)" -eq 0 ]; then
    QTWEBENGINE_DISABLE_SANDBOX=1
    export QTWEBENGINE_DISABLE_SANDBOX
fi
exec "$@"
