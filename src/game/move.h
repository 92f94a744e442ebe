// A move as a value: the elements one side takes from one row. Whoever plays a side - the human
// at this screen, the computer, a peer elsewhere - hands its move over in this form.
#pragma once

#include "board.h"

#include <cstdint>
#include <optional>

namespace pilkar {

struct Move
{
    int row = 0;                // 1..4
    std::uint8_t positions = 0; // bit p-1 set: the element at position p is taken
    friend bool operator==(const Move &, const Move &) = default;

    bool Takes(int pos) const
    {
        return pos >= 1 && pos <= MaxPosition && (positions >> (pos - 1)) & 1U;
    }
    int Count() const;
};

// The marks on the board as a move; nothing when no element is marked or the marks lie in more
// than one row.
std::optional<Move> MarkedMove(const Board &board);

// `count` elements from the right-hand end of `row`, as a peer that names only row and count
// means them; nothing when the row does not exist or holds fewer than `count` elements.
std::optional<Move> MoveFromRight(const Board &board, int row, int count);

// True when every element the move takes lies on the board and taking them is a legal selection:
// at least one element, all in one row, and at least one element left over.
bool IsLegalMove(const Board &board, const Move &move);

// The board with exactly the move's elements marked and every other mark cleared.
Board WithMarks(const Board &board, const Move &move);

} // namespace pilkar
