#!/usr/bin/env bash
# Installs what the build needs, builds, and then starts the game ("play") or runs every test
# headless in the normal and the sanitizer build ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build qt6-base-dev fonts-dejavu-core)

install_missing() {
    bash tools/install-packages.sh "${packages[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

case "${1:-play}" in
play)
    install_missing
    build default
    exec build/default/src/pilkar
    ;;
test)
    # A real X server and window manager for the test of how the windows stack and take focus.
    packages+=(xvfb openbox x11-utils xdotool)
    install_missing
    for preset in default sanitize; do
        build "$preset"
        ctest --preset "$preset" -j"$(nproc)"
    done
    ;;
*)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac
