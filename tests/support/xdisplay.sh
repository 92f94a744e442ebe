# Sourced by the test scripts that need an X display of their own.
#
# StartXvfb WORK [SCREEN]: starts Xvfb on a display it picks itself (so tests running at the same
# time never collide), adds its process to the caller's array `pids`, and exports DISPLAY once
# the display answers. Its log is WORK/xvfb.log. A server that writes its number and then serves
# nothing (seen with many servers of several users starting at once) is started again, twice at
# most; one that never comes up ends the test as a failure. The server does not reset when its
# last client goes, so that the probe of the display leaves it ready for the next one.
StartXvfb() {
    local work=$1 screen=${2:-1024x768x24} attempt pid
    for attempt in 1 2 3; do
        : >"$work/display"
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
        pid=$!
        pids+=("$pid")
        for _ in $(seq 600); do
            [ -s "$work/display" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if [ -s "$work/display" ]; then
            DISPLAY=:$(head -n 1 "$work/display")
            for _ in $(seq 600); do
                if xprop -display "$DISPLAY" -root >/dev/null 2>&1; then
                    export DISPLAY
                    return 0
                fi
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        kill "$pid" 2>/dev/null
        echo "note: Xvfb did not serve a display (try $attempt): $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')" >&2
    done
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
}

# StartWindowManager WORK MANAGER: starts openbox or icewm on the display, each with no session of
# its own and no panel in the way, adds its process to `pids`, and waits until it manages the
# display. Its log is WORK/wm.log; one that never comes up ends the test as a failure.
StartWindowManager() {
    local work=$1 manager=$2
    case "$manager" in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    icewm) HOME=$work icewm --replace >"$work/wm.log" 2>&1 & ;;
    *) echo "FAIL: no way to start $manager"; exit 1 ;;
    esac
    pids+=($!)
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        { echo "FAIL: $manager did not start"; cat "$work/wm.log"; exit 1; }
}
