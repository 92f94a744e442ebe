# Sourced by the test scripts that need an X display of their own.
#
# StartXvfb WORK [SCREEN]: starts Xvfb on a display it picks itself (so tests running at the same
# time never collide), adds its process to the caller's array `pids`, and exports DISPLAY. Its log
# is WORK/xvfb.log; a server that does not come up ends the test as a failure.
StartXvfb() {
    local work=$1 screen=${2:-1024x768x24}
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
}
