#!/usr/bin/env bash
# Installs what the build needs, builds, and then starts the game ("play"), runs every test
# headless in the normal and the sanitizer build ("test"), or writes the Debian package
# build/default/pilkar_<version>_<arch>.deb ("package").
set -euo pipefail
cd "$(dirname "$0")/.."

# libxcb1-dev: the test's watcher of the messages the program sends the desktop at its start.
# libsodium-dev (found through pkg-config): the network game's exchange of the code and its
# sealed lines; the test scripts use its libsodium23 through ctypes.
packages=(cmake g++ ninja-build qt6-base-dev fonts-dejavu-core libxcb1-dev libsodium-dev pkg-config)
# Building the .deb: dpkg-shlibdeps finds its dependencies, with file telling the binaries.
package_packages=(dpkg-dev file)
# The package test also runs lintian and the desktop validators, and a private X display for the
# window's class and icons; the session bus launcher is there so that a start without a home
# folder is seen not to wait for it; the accessibility bus and its Python client follow a game
# the way a screen reader does, and Debian's screen reader itself follows a game by the keyboard.
test_packages=("${package_packages[@]}" python3 lintian desktop-file-utils appstream xvfb x11-utils
    dbus-x11 dbus at-spi2-core python3-pyatspi qt6-qpa-plugins orca
    # real window managers for the tests of how the windows stack and take the focus: openbox,
    # and icewm beside it for the keyboard behind a box
    openbox icewm xdotool
    # the network tests: a real Avahi daemon and its browser, the loopback interface brought up
    # in a namespace of their own, and the scripts that play the hostile peer
    avahi-daemon avahi-utils iproute2 python3
    # the real program's files watched while a peer's name would name a picture
    strace
    # the windows at large desktop fonts: qt6ct sets the font and the style as a desktop does
    qt6ct)

case "${1:-play}" in
play)
    bash tools/install-packages.sh "${packages[@]}"
    cmake --preset default >/dev/null
    # The game alone: the tests, tools and benchmark are not built for playing.
    cmake --build --preset default --target pilkar
    exec build/default/bin/pilkar
    ;;
test)
    bash tools/install-packages.sh "${packages[@]}" "${test_packages[@]}"
    for preset in default sanitize; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset"
        ctest --preset "$preset" -j"$(nproc)"
    done
    ;;
package)
    bash tools/install-packages.sh "${packages[@]}" "${package_packages[@]}"
    cmake --preset default >/dev/null
    # What the package holds: the game and the files around it, not the tests.
    cmake --build --preset default --target pilkar packaging_files
    cd build/default
    cpack -G DEB
    ;;
*)
    echo "usage: $0 [play|test|package]" >&2
    exit 2
    ;;
esac
