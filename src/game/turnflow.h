// The sequence of a move: the computer's turn and the human's executed move, written against
// the little the window has to offer, so the same sequence runs with a real or a fake window.
#pragma once

#include "board.h"
#include "endmessages.h"
#include "gamestate.h"
#include "indicators.h"
#include "random.h"
#include "strategy.h"

namespace pilkar {

class TurnWindow
{
public:
    virtual ~TurnWindow() = default;

    virtual bool IsShown(Indicator indicator) const = 0;
    virtual void SetShown(Indicator indicator, bool shown) = 0;
    virtual void HideExecuteButton() = 0;
    virtual void HideElementPicture(Cell cell) = 0;
    virtual void RefreshElementPictures() = 0;
    // Shows the computer's marks for a moment; events may run meanwhile, a new game among them.
    virtual void Pause() = 0;
    virtual Level CheckedLevel() const = 0;
    virtual bool IsLanguageChecked(Language language) const = 0;
    // A modal message with one OK button; returns when it is closed.
    virtual void ShowMessage(const EndMessage &message) = 0;
    virtual void HideGameDisplay() = 0;
    virtual void EnableLevelMenu() = 0;
};

// One whole move of the computer: mark, show, pause, remove, hand the turn on, test for the end.
// A move whose game was replaced (or the program ended) during the pause is dropped.
void ComputerTurn(GameState &state, RandomSource &random, TurnWindow &window);

// The execute button: pass the turn, remove the marked elements, end the game or let the
// computer move.
void ExecuteMove(GameState &state, RandomSource &random, TurnWindow &window);

// The first computer's opening move in the demo: 1 to 3 elements from the right-hand end of
// row 1, 2 or 3, both drawn at random (row first).
void MarkDemoOpening(Board &board, RandomSource &random);

// The whole opening move of the demo: mark, pause, remove, and the second computer's turn.
// Dropped, like a computer move, when its game is replaced during the pause.
void DemoOpeningMove(GameState &state, RandomSource &random, TurnWindow &window);

} // namespace pilkar
