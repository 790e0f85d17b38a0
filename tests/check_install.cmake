# SPDX-License-Identifier: MIT
# Installs the built game into a scratch prefix and checks it as a packager
# would: the program carries no run path into folders we don't install, and
# the AppStream metadata, desktop entry and icon fit together there.
#   cmake -DBUILD=DIR -DPREFIX=DIR [-DREADELF=PROGRAM] [-DAPPSTREAMCLI=PROGRAM] -P check_install.cmake
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(skipped "")
if(READELF)
    execute_process(COMMAND "${READELF}" -d "${PREFIX}/bin/timbarok"
        RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE dynamic)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "readelf failed:\n${dynamic}")
    endif()
    string(REGEX MATCH "\\((RPATH|RUNPATH)\\)[^\n]*" runpath "${dynamic}")
    if(runpath)
        message(FATAL_ERROR "the installed bin/timbarok has a run path: ${runpath}")
    endif()
else()
    string(APPEND skipped " readelf (binutils)")
endif()

if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --strict "${PREFIX}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the installed tree in ${PREFIX} is not valid AppStream:\n${output}")
    endif()
else()
    string(APPEND skipped " appstreamcli (appstream)")
endif()

if(skipped)
    message("SKIPPED in part, missing:${skipped}")
endif()
