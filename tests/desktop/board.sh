# Sourced by the desktop tests that play on the program's board with the mouse.
#
# TakeThreeRows WINDOW: a game of two players (Ctrl+H) in the main window WINDOW, the rows of 7,
# 5 and 3 taken with the mouse and Return, so that the one element left ends the game. The board
# lies at 24, 48 in the 464 pixels high client area below the menu bar; element p of row r at
# 32 + 24 (p - 1), 32 + 80 (r - 1) in it, 12 x 50 pixels.
TakeThreeRows() {
    local main=$1 menu row pos
    menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/HEIGHT=//p') - 464))
    xdotool key ctrl+h
    for row in 1 2 3; do
        for ((pos = 1; pos <= 9 - 2 * row; pos++)); do
            xdotool mousemove --window "$main" $((24 + 32 + 24 * (pos - 1) + 6)) \
                $((menu + 48 + 32 + 80 * (row - 1) + 25)) click 1
        done
        xdotool key Return
        sleep 0.1 # one move's marks are drawn before the next row's clicks
    done
}
