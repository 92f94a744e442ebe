#!/usr/bin/env bash
# Installs what the build needs, builds, and then starts the game ("play") or runs every test
# headless in the normal and the sanitizer build ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build qt6-base-dev fonts-dejavu-core)
# The package test: building the .deb (dpkg-shlibdeps, file), lintian, the desktop validators,
# and a private X display for the window's class and icons.
test_packages=(dpkg-dev file lintian desktop-file-utils appstream xvfb x11-utils)

case "${1:-play}" in
play)
    bash tools/install-packages.sh "${packages[@]}"
    cmake --preset default >/dev/null
    # The game alone: the tests, tools and benchmark are not built for playing.
    cmake --build --preset default --target pilkar
    exec build/default/src/pilkar
    ;;
test)
    bash tools/install-packages.sh "${packages[@]}" "${test_packages[@]}"
    for preset in default sanitize; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset"
        ctest --preset "$preset" -j"$(nproc)"
    done
    ;;
*)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac
