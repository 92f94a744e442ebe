// The hint for the side to move: a move that wins against any reply, found by the rule a player
// can learn, and the sentence that says why; or, when no move wins, the move that leaves the most.
#pragma once

#include "board.h"
#include "language/language.h"
#include "move.h"

#include <optional>
#include <string>

namespace pilkar {

enum class HintReason {
    Even,    // rows of two or more remain: every power of two is used an even number of times
    OddOnes, // only rows of one element remain, an odd number of them
    NoWin,   // no move wins against perfect play
};

struct Hint
{
    Move move;
    HintReason reason;
    friend bool operator==(const Hint &, const Hint &) = default;
};

// True when the side to move on these counts loses against perfect play. With a row of two or
// more elements that is when the rows' counts, written as sums of 4, 2 and 1, use each of them an
// even number of times; with none, when an odd number of rows of one element is left.
bool LostForSideToMove(const RowCounts &counts);

// The hint on `board` (marks are ignored): nothing when fewer than two elements are left, as
// then there is no move.
std::optional<Hint> FindHint(const Board &board);

// The hint in words: the move, with its row and count, then why.
std::string HintText(const Hint &hint, const Board &board, Language language);

} // namespace pilkar
