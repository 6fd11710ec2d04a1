# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of the installed tree: `cpack -G DEB` in the build folder. Its
# dependencies are what dpkg-shlibdeps finds the executables linked against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quarnel developers")
set(CPACK_PACKAGE_CONTACT "${QUARNEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design aid for subsurface drainage of farm fields")
# The long description: lines within 80 columns, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quarnel computes the spacing of parallel subsurface (tile) drains with
Hooghoudt's steady-state equation and the equivalent depth, and with the
transient equations for a falling water table, for the 232 soil series of its
built-in catalogue or any soil values given. Range sweeps are shown as a table
and a chart; drain pipes are sized and the system costed. The package holds
the program, the command-line companion quarnel-cli and the program's document
set.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
