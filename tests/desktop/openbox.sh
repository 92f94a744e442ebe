#!/usr/bin/env bash
# The real program under a real window manager (openbox on Xvfb): which window is on top and
# which one has the focus at the first start, with the information and help windows, and at the
# end-of-game message, read from the window manager's own records on the root window.
# Usage: openbox.sh <path of the pilkar executable>
set -uo pipefail # a failed check is counted and the next one runs

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/scriptbasics.sh"
NeedTools Xvfb openbox xprop xdotool
StartWork

# A display of its own: Xvfb picks a free number and writes it down once it is ready.
source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
source "$(dirname "${BASH_SOURCE[0]}")/board.sh"
StartXvfb "$work" 1024x768x24
export QT_QPA_PLATFORM=xcb # the test preset runs everything else offscreen
StartWindowManager "$work" openbox

# The managed windows bottom to top, and the active one, as the window manager records them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ','; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p'; }
title() { xdotool getwindowname "$(($1))" 2>/dev/null; }
top_title() {
    local top
    top=$(stacking | awk '{print $NF}')
    [ -n "$top" ] && title "$top"
}
describe() {
    local w names=()
    for w in $(stacking); do names+=("\"$(title "$w")\""); done
    echo "stacking (bottom to top): ${names[*]:-none}; active: \"$(title "$(active)")\"; input focus: \"$(xdotool getwindowfocus getwindowname 2>/dev/null)\""
}

# Waits until the window titled $1 is on top of the stacking order, active and has the X input
# focus, then reports what was seen.
expect_on_top_with_focus() {
    local wanted=$1 when=$2
    for _ in $(seq 600); do
        if [ "$(top_title)" = "$wanted" ] && [ "$(title "$(active)")" = "$wanted" ] &&
            [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$wanted" ]; then
            echo "ok: $when: $(describe)"
            return 0
        fi
        sleep 0.1
    done
    fail "$when: \"$wanted\" should be on top with the focus; $(describe)"
    return 1
}

# Waits until no managed window has the title $1.
expect_gone() {
    local wanted=$1 when=$2 w found
    for _ in $(seq 600); do
        found=0
        for w in $(stacking); do [ "$(title "$w")" = "$wanted" ] && found=1; done
        [ $found -eq 0 ] && return 0
        sleep 0.1
    done
    fail "$when: \"$wanted\" is still there; $(describe)"
}

start_program() {
    local config=$1
    XDG_CONFIG_HOME=$config "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

# Beenden from the keyboard through the menu, and the program's exit code.
quit_program() {
    xdotool key alt+p
    sleep 0.2
    xdotool key b
    local status=0
    for _ in $(seq 600); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "the program did not end through Beenden"
        kill "$program_pid"
    fi
    wait "$program_pid" || status=$?
    [ $status -eq 0 ] || fail "the program ended with $status"
}

# 1. The first start: an empty settings folder opens the preferences dialog at start. It must
#    be on top with the focus and the main window not shown; Escape (cancel) then gives the
#    main window back, on top with the focus.
mkdir "$work/first"
start_program "$work/first"
if expect_on_top_with_focus "Voreinstellungen" "first start"; then
    for w in $(stacking); do
        [ "$(title "$w")" = "Das Pilkar-Spiel" ] && fail "first start: the main window is shown behind the dialog"
    done
    xdotool key Escape
    expect_gone "Voreinstellungen" "after Escape in the dialog"
    expect_on_top_with_focus "Das Pilkar-Spiel" "after Escape in the dialog"
fi
quit_program

# 2. A start without the dialog: the information window, the preferences dialog from the menu
#    and the help window come up on top with the focus, Escape closes each and the main window
#    has the focus again; the message at the end of a game comes up on top with the focus too.
mkdir "$work/again"
printf '[PilkarSpiel]\nShowSettingsAtStart=0\n' >"$work/again/TolvaneSoft.ini"
start_program "$work/again"
if expect_on_top_with_focus "Das Pilkar-Spiel" "start without the dialog"; then
    xdotool key alt+question
    sleep 0.2
    xdotool key i
    expect_on_top_with_focus "Information" "information window"
    xdotool key Escape
    expect_gone "Information" "after Escape in the information window"
    expect_on_top_with_focus "Das Pilkar-Spiel" "after Escape in the information window"

    xdotool key alt+e
    sleep 0.2
    xdotool key v
    expect_on_top_with_focus "Voreinstellungen" "preferences dialog from the menu"
    xdotool key Escape
    expect_gone "Voreinstellungen" "after Escape in the dialog from the menu"
    expect_on_top_with_focus "Das Pilkar-Spiel" "after Escape in the dialog from the menu"

    xdotool key F1
    expect_on_top_with_focus "Hilfe" "help window"
    xdotool key Escape
    expect_gone "Hilfe" "after Escape in the help window"
    expect_on_top_with_focus "Das Pilkar-Spiel" "after Escape in the help window"

    # Two players: the rows of 7, 5 and 3 taken with the mouse; the one element left ends the
    # game.
    TakeThreeRows "$(xdotool search --name '^Das Pilkar-Spiel$' | head -1)"
    if expect_on_top_with_focus "Spielende" "end-of-game message"; then
        xdotool key Return
        expect_gone "Spielende" "after OK in the message"
        expect_on_top_with_focus "Das Pilkar-Spiel" "after OK in the message"
    fi
fi
quit_program

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$work/program.log"
    exit 1
fi
echo "all window checks passed"
