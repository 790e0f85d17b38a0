# SPDX-License-Identifier: MIT
# Fails when a file of the toolkit includes a header of the board, the layer
# above it. Run by the build whenever a toolkit file changes.
#   cmake -DDIR=src/toolkit -DSTAMP=file -P check_layering.cmake
file(GLOB files "${DIR}/*.h" "${DIR}/*.cpp")
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./)*board/")
    if(includes)
        message(FATAL_ERROR "${file} includes a board header, but the toolkit is the layer below the board: ${includes}")
    endif()
endforeach()
file(TOUCH "${STAMP}")
