// The keyboard cursor's steps on the board.
#include "boardcursor.h"

#include <cstdlib>

namespace pilkar {
namespace {

bool Holds(const Board &board, int row, int pos)
{
    return board.at(row, pos) != ElementState::Absent;
}

bool RowHolds(const Board &board, int row)
{
    for (int pos = 1; pos <= RowLength[row - 1]; ++pos)
        if (Holds(board, row, pos))
            return true;
    return false;
}

// The element of `row` nearest to position `pos`, the left one on a tie; the row must hold one.
Cell NearestInRow(const Board &board, int row, int pos)
{
    int best = 0;
    for (int p = 1; p <= RowLength[row - 1]; ++p)
        if (Holds(board, row, p) && (best == 0 || std::abs(p - pos) < std::abs(best - pos)))
            best = p;
    return {row, best};
}

// The next row from `row` in direction `dir` (-1 up, +1 down) that holds an element; 0 if none.
int NextRowHolding(const Board &board, int row, int dir)
{
    for (int r = row + dir; r >= 1 && r <= RowTotal; r += dir)
        if (RowHolds(board, r))
            return r;
    return 0;
}

// The next element along the row from `pos` in direction `dir`; 0 if none.
int NextAlongRow(const Board &board, int row, int pos, int dir)
{
    for (int p = pos + dir; p >= 1 && p <= RowLength[row - 1]; p += dir)
        if (Holds(board, row, p))
            return p;
    return 0;
}

} // namespace

Cell StepCursor(const Board &board, Cell from, CursorStep step)
{
    switch (step) {
    case CursorStep::Left:
    case CursorStep::Right: {
        const int pos = NextAlongRow(board, from.row, from.pos, step == CursorStep::Left ? -1 : 1);
        return pos ? Cell{from.row, pos} : from;
    }
    case CursorStep::Up:
    case CursorStep::Down: {
        const int row = NextRowHolding(board, from.row, step == CursorStep::Up ? -1 : 1);
        return row ? NearestInRow(board, row, from.pos) : from;
    }
    case CursorStep::RowStart:
    case CursorStep::RowEnd: {
        const bool start = step == CursorStep::RowStart;
        const int edge = start ? 0 : RowLength[from.row - 1] + 1;
        const int pos = NextAlongRow(board, from.row, edge, start ? 1 : -1);
        return pos ? Cell{from.row, pos} : from;
    }
    }
    return from;
}

std::optional<Cell> NearestElement(const Board &board, Cell near)
{
    if (RowHolds(board, near.row))
        return NearestInRow(board, near.row, near.pos);
    const int above = NextRowHolding(board, near.row, -1);
    const int below = NextRowHolding(board, near.row, 1);
    if (!above && !below)
        return std::nullopt;
    const bool takeAbove = above && (!below || near.row - above <= below - near.row);
    return NearestInRow(board, takeAbove ? above : below, near.pos);
}

} // namespace pilkar
