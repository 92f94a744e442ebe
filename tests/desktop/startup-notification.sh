#!/usr/bin/env bash
# The desktop entry promises startup notification: started by a launcher with a startup ID, the
# program tells the desktop "remove" for that ID once its first window shows, whether that is
# the main window or the preferences dialog, so the launcher's busy cursor ends with it.
# Usage: startup-notification.sh <pilkar executable> <startupwatch executable> <desktop entry>
set -uo pipefail # a failed check is counted and the next one runs

program=$1 watch=$2 entry=$3
source "$(dirname "${BASH_SOURCE[0]}")/../support/scriptbasics.sh"
StartWork

grep -qx 'StartupNotify=true' "$entry" || fail "the desktop entry does not ask for it"

source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
StartXvfb "$work" 1024x768x24
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$watch" >"$work/messages" &
pids+=($!)
for _ in $(seq 600); do
    grep -q '^ready$' "$work/messages" && break
    sleep 0.1
done

for dialog in 0 1; do
    what=$([ "$dialog" = 1 ] && echo "the preferences dialog first" || echo "the main window first")
    mkdir -p "$work/config$dialog"
    printf '[PilkarSpiel]\nShowSettingsAtStart=%s\n' "$dialog" >"$work/config$dialog/TolvaneSoft.ini"
    id="pilkar-test-$dialog-$$_TIME$(date +%s)"
    XDG_CONFIG_HOME=$work/config$dialog DESKTOP_STARTUP_ID=$id "$program" >"$work/out" 2>&1 &
    pid=$!
    pids+=("$pid")
    for _ in $(seq 600); do
        grep -q "$id" "$work/messages" && break
        sleep 0.1
    done
    shown=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    title=$(xdotool getwindowname "$shown" 2>/dev/null)
    echo "$what: \"$title\" shown; told: $(grep "$id" "$work/messages")"
    grep -qx "remove: ID=$id" "$work/messages" || fail "$what: no \"remove\" for $id"
    [ "$(grep -c "$id" "$work/messages")" -eq 1 ] || fail "$what: more than one message for $id"
    kill "$pid"
    wait "$pid" 2>/dev/null
done

[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
