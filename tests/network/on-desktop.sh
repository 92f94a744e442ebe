#!/usr/bin/env bash
# Runs a command on a desktop of its own: an X display (Xvfb picks a free one), openbox as the
# window manager, a session bus and the accessibility bus on it, Qt's accessibility bridge on.
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
source "$(dirname "${BASH_SOURCE[0]}")/../support/scriptbasics.sh"
NeedTools Xvfb openbox xdotool xprop dbus-run-session dbus-send "$launcher"
StartWork

source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
StartXvfb "$work" 1280x1024x24
export QT_QPA_PLATFORM=xcb
# A runtime folder of the desktop's own, as a login session has one.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi

StartWindowManager "$work" openbox

# The accessibility bus starts on the first request for its address; Qt only watches for it.
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    "$@"' bash "$@"
