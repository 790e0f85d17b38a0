#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Set-up for a fresh Debian 12 or Ubuntu machine.
#   bash tools/dev.sh play   install what is missing, build, start the game
#   bash tools/dev.sh test   install what is missing, build, run every test headless;
#                            then again built with AddressSanitizer and
#                            UndefinedBehaviorSanitizer (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game needs to build and run; the tests need more: an X server and
# tools for the end-to-end suite, the picture program's library and font,
# and the validators of the desktop entry and AppStream metadata.
game_packages=(cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libfontconfig-dev fonts-dejavu-core)
test_packages=(xvfb xauth openbox xdotool x11-utils libgif-dev fonts-paratype
               appstream desktop-file-utils)

# install_missing PACKAGE...
install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [CMAKE OPTION...]   (the presets are in CMakePresets.json)
build() {
    local preset=$1
    shift
    cmake --preset "$preset" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE="$BUILD_TYPE"} ${CMAKE_ARGS:-} "$@"
    cmake --build --preset "$preset" -j"$(nproc)"
}

case "${1:-}" in
play)
    install_missing "${game_packages[@]}"
    build default -DBUILD_TESTING=OFF
    exec ./build/src/timbarok
    ;;
test)
    install_missing "${game_packages[@]}" "${test_packages[@]}"
    # Both runs go ahead even if the first fails, so that one call reports all.
    failed=()
    build default
    ctest --preset default -j"$(nproc)" || failed+=(build)
    build sanitize
    ctest --preset sanitize -j"$(nproc)" || failed+=(build-sanitize)
    if [ ${#failed[@]} -ne 0 ]; then
        echo "Tests failed in: ${failed[*]}" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: bash tools/dev.sh play|test" >&2
    exit 2
    ;;
esac
