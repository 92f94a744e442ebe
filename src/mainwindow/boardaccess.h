// What a screen reader learns of the board: each element's name in the language in use and its
// mark, and the board frame's description - the rows' counts, led by the computer's last move
// right after it was made.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "game/turnflow.h"
#include "language/language.h"

#include <optional>

class QWidget;

class BoardAccess
{
public:
    BoardAccess(const ElementGrid &elements, QWidget *gameFrame);

    // Called with every change the window follows; a move taken by the computer leads the
    // description until the next move or the next game.
    void Show(const pilkar::GameState &state, pilkar::Language language,
              const pilkar::Announcement &announcement);

private:
    struct Move
    {
        int row, taken;
    };

    ElementGrid elements_;
    QWidget *gameFrame_;
    std::optional<Move> computerMove_; // the last move, while it was the computer's
};
