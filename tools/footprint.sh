#!/usr/bin/env bash
# Measures the game against a minimal Qt window on a private X display: time until the main
# window is shown (median of several starts), resident memory, and what idling costs - CPU and
# voluntary context switches per second over a stretch of seconds - in each state a player can
# leave the game in: no game, a game waiting for the human, the end-of-game message open, the
# preferences dialog open, a help window open, a network game offered and waiting for the other
# player, and a network game while the other player thinks.
#   tools/footprint.sh [build-dir]        RUNS=9 IDLE_SECONDS=10 by default
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
runs=${RUNS:-9}
idle_seconds=${IDLE_SECONDS:-10}

bash tools/install-packages.sh xvfb xdotool
[ -x "$build/bin/pilkar" ] || { cmake --preset default >/dev/null && cmake --build --preset default; }

config=$(mktemp -d)
# Xvfb picks a free display and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$config/display" >/dev/null 2>&1 &
xvfb=$!
others=()
trap 'kill $xvfb "${others[@]}" 2>/dev/null; rm -rf "$config"' EXIT
for _ in $(seq 100); do [ -s "$config/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$config/display")
export DISPLAY=$display XDG_CONFIG_HOME=$config
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

settings() { # the preferences dialog at start: 1 or 0
    printf '[PilkarSpiel]\nShowSettingsAtStart=%s\n' "$1" >"$config/TolvaneSoft.ini"
}

now_ms() { date +%s%3N; }

window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true; }

# Prints the milliseconds from exec until a visible window with this title exists, and the pid.
start_and_wait() { # title program [arguments]
    local t0 pid title=$1
    shift
    t0=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until [ -n "$(window_of "$title")" ]; do sleep 0.002; done
    echo "$(($(now_ms) - t0)) $pid"
}

# Ends a program started by start_and_wait and waits until it is gone: it is not a child of this
# shell, and on SIGTERM it stores its level first, which must not mix with the next run's file.
stop() {
    kill "$1" 2>/dev/null || true
    while kill -0 "$1" 2>/dev/null; do sleep 0.01; done
}

cpu_ns() { # pid: CPU time of all threads in nanoseconds
    local sum=0
    for f in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$f"))); done
    echo $sum
}

switches() { # pid: voluntary context switches of all threads
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'
}

# Clicks an element of the board: row, position, the main window's id. The window's client area
# lies below its menu bar, whose height is what the window has beyond the 464 designed pixels.
click_element() {
    local height menu
    height=$(xdotool getwindowgeometry --shell "$3" | awk -F= '/^HEIGHT/ {print $2}')
    menu=$((height - 464))
    xdotool mousemove --window "$3" $((24 + 32 + 24 * ($2 - 1) + 5)) \
        $((menu + 48 + 32 + 80 * ($1 - 1) + 24)) click 1
    sleep 0.05
}

take_row() { # row, count, window: one move of a whole row, executed with Return
    for p in $(seq "$2"); do click_element "$1" "$p" "$3"; done
    xdotool key --window "$3" Return
    sleep 0.1
}

# Puts the game into a state, after which it is left alone.
enter_state() { # state pid
    local main
    main=$(window_of "Das Pilkar-Spiel")
    case $1 in
    idle | preferences) ;;
    game) xdotool windowfocus --sync "$main" key ctrl+m ;;
    message)
        xdotool windowfocus --sync "$main" key ctrl+h
        sleep 0.2
        take_row 1 7 "$main"
        take_row 2 5 "$main"
        take_row 3 3 "$main"
        until [ -n "$(window_of "Spielende")" ]; do sleep 0.05; done
        ;;
    help)
        xdotool windowfocus --sync "$main" key F1
        until [ -n "$(window_of "Hilfe")" ]; do sleep 0.05; done
        ;;
    esac
}

idle_figures() { # pid: "cpu-percent switches-per-second" over the idle stretch
    local c0 c1 s0 s1
    c0=$(cpu_ns "$1") s0=$(switches "$1")
    sleep "$idle_seconds"
    c1=$(cpu_ns "$1") s1=$(switches "$1")
    awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$idle_seconds" \
        'BEGIN { printf "%.3f %.1f\n", c / (t * 1e9) * 100, s / t }'
}

median_start() { # title program [arguments]
    local times=() ms pid
    for _ in $(seq "$runs"); do
        read -r ms pid < <(start_and_wait "$@")
        times+=("$ms")
        stop "$pid"
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

echo "display $display, $runs starts each, idle over $idle_seconds s per state"
settings 0
minimal_start=$(median_start "Minimal" "$build/bench/minimal_window")
text_start=$(median_start "Minimal" "$build/bench/minimal_window" --text)
game_start=$(median_start "Das Pilkar-Spiel" "$build/bin/pilkar")

read -r _ pid < <(start_and_wait "Minimal" "$build/bench/minimal_window")
sleep 2
minimal_rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
read -r minimal_cpu minimal_switches < <(idle_figures "$pid")
stop "$pid"

printf '%-12s %9s %9s %12s %14s\n' state "CPU %" "Δ bare" "switches/s" "RSS MiB"
printf '%-12s %9.3f %9s %12.1f %14.1f\n' "bare window" "$minimal_cpu" "" "$minimal_switches" \
    "$(awk -v r="$minimal_rss" 'BEGIN { print r / 1024 }')"
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])'
}

for state in idle game message preferences help offer peerthinks; do
    if [ "$state" = preferences ]; then settings 1; title="Voreinstellungen"; else settings 0; title="Das Pilkar-Spiel"; fi
    case $state in
    offer) # waits for a player to join
        read -r _ pid < <(start_and_wait "$title" "$build/bin/pilkar" --host --port "$(free_port)" --code 424242) ;;
    peerthinks) # joined; the host begins and its player thinks
        port=$(free_port)
        read -r _ host < <(start_and_wait "$title" "$build/bin/pilkar" --host --port "$port" --code 424242)
        others+=("$host")
        sleep 1
        "$build/bin/pilkar" --join "127.0.0.1:$port" --code 424242 >/dev/null 2>&1 &
        pid=$!
        until [ "$(xdotool search --all --onlyvisible --pid "$pid" --name '^Das Pilkar-Spiel$' 2>/dev/null | wc -l)" -gt 0 ]; do sleep 0.05; done
        ;;
    *) read -r _ pid < <(start_and_wait "$title" "$build/bin/pilkar") ;;
    esac
    sleep 1
    enter_state "$state" "$pid"
    sleep 1
    rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
    read -r cpu sw < <(idle_figures "$pid")
    stop "$pid"
    [ "$state" = peerthinks ] && stop "$host"
    printf '%-12s %9.3f %+9.3f %12.1f %14.1f\n' "$state" "$cpu" \
        "$(awk -v a="$cpu" -v b="$minimal_cpu" 'BEGIN { print a - b }')" "$sw" \
        "$(awk -v r="$rss" 'BEGIN { print r / 1024 }')"
done
awk -v a="$game_start" -v b="$minimal_start" -v t="$text_start" 'BEGIN {
    printf "start-up: game %d ms, bare window %d ms (ratio %.2f), window with a line of text %d ms (ratio %.2f)\n",
           a, b, a / b, t, a / t }'
