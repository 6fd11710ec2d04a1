# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# quarnel_add_module(<target> <output name> SOURCES <files...> LIBS <targets...>)
# A part a program loads with dlopen from QUARNEL_MODULE_DIR beside its bin/: one C entry
# point exported and nothing else, the static libraries it links kept to itself.
function(quarnel_add_module target output)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output}
        AUTOMOC OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${QUARNEL_MODULE_DIR})
    # A private module, not a library others link: no SONAME, and not executable.
    install(TARGETS ${target} LIBRARY DESTINATION ${QUARNEL_MODULE_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
