# SPDX-FileCopyrightText: 2026 The Quarnel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# quarnel_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI] [WINDOWS] [CLI])
# One test executable per subject.
#   GUI      a test that needs Qt GUI: the offscreen platform and a private HOME and XDG
#            folders in its environment, since Qt WebEngine writes caches there
#   WINDOWS  a window test: GUI, on the shared fixture of tests/gui/window_test.h
#   CLI      a test that runs quarnel-cli, named to it by QUARNEL_CLI and built before it
set(QUARNEL_TEST_DATA_DIR ${PROJECT_SOURCE_DIR}/tests/data)
set(QUARNEL_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${QUARNEL_TEST_HOME}/config ${QUARNEL_TEST_HOME}/cache ${QUARNEL_TEST_HOME}/runtime)
file(CHMOD ${QUARNEL_TEST_HOME}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Runs a command, with QTWEBENGINE_DISABLE_SANDBOX=1 where the user running it is root.
set(QUARNEL_AS_USER_OR_ROOT ${CMAKE_CURRENT_LIST_DIR}/webengine-test.sh)

function(quarnel_add_test name)
    cmake_parse_arguments(ARG "GUI;WINDOWS;CLI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # GCC 12 at -O3 (Release) inlines a test's plain string assignments ("b.area = \"8\"") and
    # then warns of overlapping copies and unset members that cannot happen (GCC bug 105329);
    # the product's own code is written around them instead.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-Wno-restrict -Wno-maybe-uninitialized>)
    endif()
    target_compile_definitions(${name} PRIVATE
        QUARNEL_TEST_DATA_DIR="${QUARNEL_TEST_DATA_DIR}")
    if(ARG_WINDOWS)
        target_link_libraries(${name} PRIVATE quarnel_window_test)
        set(ARG_GUI TRUE)
    endif()
    if(ARG_GUI)
        add_test(NAME ${name} COMMAND ${QUARNEL_AS_USER_OR_ROOT} $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    if(ARG_CLI)
        target_compile_definitions(${name} PRIVATE QUARNEL_CLI="$<TARGET_FILE:quarnel-cli>")
        add_dependencies(${name} quarnel-cli)
    endif()
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES LABELS gui ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;HOME=${QUARNEL_TEST_HOME};XDG_CONFIG_HOME=${QUARNEL_TEST_HOME}/config;XDG_CACHE_HOME=${QUARNEL_TEST_HOME}/cache;XDG_RUNTIME_DIR=${QUARNEL_TEST_HOME}/runtime")
    else()
        set_tests_properties(${name} PROPERTIES LABELS engine)
    endif()
endfunction()

# quarnel_add_xvfb_test(<name> <test target>): runs a window test's executable once more on
# an X server of its own without a window manager (xvfb-run and xauth are named in ./dev),
# where a window that closes leaves the others without the focus and focus handlers run
# only when a window is activated, unlike on the offscreen platform.
function(quarnel_add_xvfb_test name target)
    add_test(NAME ${name}
        COMMAND ${QUARNEL_AS_USER_OR_ROOT} xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}>)
    # One at a time: two xvfb-run -a starting together can pick the same display.
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK xvfb ENVIRONMENT
        "QT_QPA_PLATFORM=xcb;HOME=${QUARNEL_TEST_HOME};XDG_CONFIG_HOME=${QUARNEL_TEST_HOME}/config;XDG_CACHE_HOME=${QUARNEL_TEST_HOME}/cache;XDG_RUNTIME_DIR=${QUARNEL_TEST_HOME}/runtime")
endfunction()
