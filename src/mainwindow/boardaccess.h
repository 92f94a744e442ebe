// What a screen reader learns of the board: each element's name in the language in use and its
// mark, the board frame's description - the rows' counts, led by the computer's last move right
// after it was made - and what is said aloud as the game goes on: each move with what it left,
// whose turn it is, marks that no move can take, and the board read out on demand.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "game/language.h"

#include <optional>
#include <QString>

class Announcer;
class QWidget;

class BoardAccess
{
public:
    // The announcer and the key that reads the board out belong to the window of `gameFrame`.
    BoardAccess(const ElementGrid &elements, QWidget *gameFrame);

    // Called with every state the window shows. A move shows as elements gone since the last
    // call; it was the computer's when the computer was to move at the last call.
    void Show(const pilkar::GameState &state, pilkar::Language language);

    // Says every row's count and whose turn it is, while a game is on.
    void ReadBoard();
    // Says why the marks cannot be executed, when they lie in two rows.
    void ExplainRefusal();

    // The key that reads the board out.
    static constexpr Qt::Key ReadBoardKey = Qt::Key_B;

private:
    struct Move
    {
        int row, taken;
    };

    // What the label of the side to move says, empty with no game on.
    QString TurnText() const;
    void Say(const QString &text);

    ElementGrid elements_;
    QWidget *gameFrame_;
    Announcer *announcer_;
    pilkar::GameState state_; // the state shown last
    pilkar::Language language_ = pilkar::Language::German;
    bool shownOnce_ = false;
    std::optional<Move> computerMove_; // the last move, while it was the computer's
};
