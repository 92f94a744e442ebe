// The state of the game in progress, owned by the main window for the life of the program.
#pragma once

#include "board.h"

namespace pilkar {

struct GameState
{
    Board board;         // all Absent until the first game is laid out
    RowCounts rowCounts; // valid right after CountRows
    bool moveChosen = false;
    bool gameOver = false;
    bool stopDemo = false;
    int game = 0; // counts the games laid out, so a move begun in one game never ends in the next
    bool quitting = false; // the program is ending: no further move, no further message
};

} // namespace pilkar
