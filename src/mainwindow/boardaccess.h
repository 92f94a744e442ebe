// What a screen reader learns of the board: each element's name in the language in use and its
// mark, and the board frame's description - the rows' counts, led by the computer's last move
// right after it was made.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "language/language.h"

#include <optional>

class QWidget;

class BoardAccess
{
public:
    BoardAccess(const ElementGrid &elements, QWidget *gameFrame);

    // Called with every state the window shows. A move shows as elements gone since the last
    // call; it was the computer's when the computer was to move at the last call.
    void Show(const pilkar::GameState &state, pilkar::Language language);

private:
    struct Move
    {
        int row, taken;
    };

    ElementGrid elements_;
    QWidget *gameFrame_;
    pilkar::Board shown_;
    int game_ = -1;
    bool computerWasToMove_ = false;
    std::optional<Move> computerMove_; // the last move, while it was the computer's
};
