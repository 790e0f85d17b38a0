# SPDX-License-Identifier: MIT
# Runs the picture program into a fresh folder and compares every file it
# writes with assets/, byte for byte, so that the committed pictures are
# provably what tools/artwork draws.
#   cmake -DARTWORK=PROGRAM -DASSETS=DIR -DOUT=DIR -P compare_artwork.cmake
# Without ARTWORK (libgif was missing when configuring) it only says why the
# check is skipped.
cmake_minimum_required(VERSION 3.22)
if(NOT ARTWORK)
    message("SKIPPED: the picture program could not be built (install libgif-dev and configure again)")
    return()
endif()

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${ARTWORK}" "${OUT}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the picture program failed (${status}):\n${errors}")
endif()

file(GLOB drawn LIST_DIRECTORIES false RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
set(problems "")
foreach(name IN LISTS drawn)
    if(NOT EXISTS "${ASSETS}/${name}")
        string(APPEND problems "\n  ${name}: drawn, but missing from assets/")
        continue()
    endif()
    file(SHA256 "${OUT}/${name}" drawn_hash)
    file(SHA256 "${ASSETS}/${name}" committed_hash)
    if(NOT drawn_hash STREQUAL committed_hash)
        string(APPEND problems "\n  ${name}: differs from what the program draws")
    endif()
endforeach()
foreach(name IN LISTS committed)
    if(NOT name IN_LIST drawn)
        string(APPEND problems "\n  ${name}: in assets/, but the program does not draw it")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "assets/ does not match tools/artwork (its drawing is in ${OUT}):${problems}")
endif()
list(LENGTH drawn count)
message("all ${count} files in assets/ are what tools/artwork draws")
