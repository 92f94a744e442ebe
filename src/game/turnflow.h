// The sequences of the game: a new game of each type, the computer's turn, the human's executed
// move and the demo, written against the little the window has to offer, so the same sequence
// runs with a real or a fake window.
#pragma once

#include "board.h"
#include "endmessages.h"
#include "gamestate.h"
#include "random.h"
#include "strategy.h"

namespace pilkar {

class TurnWindow
{
public:
    virtual ~TurnWindow() = default;

    // Brings everything the window shows of the game up to date with the state.
    virtual void ShowState() = 0;
    // Shows the computer's marks for a moment; events may run meanwhile, a new game among them.
    virtual void Pause() = 0;
    // Runs the events that are waiting; the demo does this between its moves.
    virtual void ProcessEvents() = 0;
    // A modal message with one OK button; returns when it is closed.
    virtual void ShowMessage(const EndMessage &message) = 0;
    // The level and the language as the menus' check marks say, read at every move.
    virtual Level CheckedLevel() const = 0;
    virtual Language CheckedLanguage() const = 0;
};

// A click on an element: marks or unmarks it while a human is to move. False when the click
// changes nothing (no game, the computer's turn, an element that is gone).
bool ToggleMark(GameState &state, Cell cell);

// Lays out a fresh game of `type` with its first side to move and sets the game menus as that
// type's command does; a game or demo in progress is dropped. Plays no move.
void StartGame(GameState &state, GameType type);

// The whole new-game command of `type`: the fresh game, then in "Computer vs. Mensch" the
// computer's first move, and for the demo the whole demo. Returns when that is over.
void NewGame(GameState &state, GameType type, RandomSource &random, TurnWindow &window);

// One whole move of the computer: mark, show, pause, remove, hand the turn on, test for the end.
// Does nothing unless the computer is to move. A move whose game was replaced (or the program
// ended) during the pause is dropped.
void ComputerTurn(GameState &state, RandomSource &random, TurnWindow &window);

// The execute command: pass the turn, remove the marked elements, end the game or let the
// computer move. Does nothing unless a human is to move and the marks form a legal move,
// whatever the execute button showed when it was pressed.
void ExecuteMove(GameState &state, RandomSource &random, TurnWindow &window);

// The first computer's opening move in the demo: 1 to 3 elements from the right-hand end of
// row 1, 2 or 3, both drawn at random (row first).
void MarkDemoOpening(Board &board, RandomSource &random);

// The whole opening move of the demo: mark, pause, remove, and the second computer's turn.
// Dropped, like a computer move, when its game is replaced during the pause.
void DemoOpeningMove(GameState &state, RandomSource &random, TurnWindow &window);

// The demo on a game laid out by StartGame: the opening move, then one computer move after the
// other, with the waiting events run between them, until its game ends, another game is
// started or the program ends. Enables the game menus again at its end.
void PlayDemo(GameState &state, RandomSource &random, TurnWindow &window);

} // namespace pilkar
