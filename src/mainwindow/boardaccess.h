// What a screen reader learns of the board: each element's name in the language in use and its
// mark, the board frame's description - the rows' counts, led by the computer's or the other
// player's last move right after it was made - and what is said aloud as the game goes on: each
// such move with what it left, whose turn it is, marks that no move can take, and the board read
// out on demand.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "game/turnflow.h"
#include "language/language.h"

#include <optional>
#include <QString>

class Announcer;
class QWidget;

class BoardAccess
{
public:
    // The announcer and the key that reads the board out belong to the window of `gameFrame`.
    BoardAccess(const ElementGrid &elements, QWidget *gameFrame);

    // Called with every change the window follows; a move taken by the computer leads the
    // description until the next move or the next game, and the news of the change is said.
    // `hint` is the hint's sentence, said with a hint.
    void Show(const pilkar::GameState &state, pilkar::Language language,
              const pilkar::Announcement &announcement, const QString &hint = {});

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

    // What the change says aloud, empty when it says nothing.
    QString News(const pilkar::GameState &state, pilkar::Language language,
                 const pilkar::Announcement &announcement, const QString &hint) const;
    void Say(const QString &text);
    // The element picture that has the keyboard focus, if one has.
    const ElementPicture *FocusedElement() const;

    ElementGrid elements_;
    QWidget *gameFrame_;
    Announcer *announcer_;
    pilkar::GameState state_; // the state shown last
    pilkar::Language language_ = pilkar::Language::German;
    std::optional<Move> otherMove_; // the last move, while it was the computer's or the peer's
};
