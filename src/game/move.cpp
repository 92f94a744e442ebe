// Moves: taken from the marks, named by row and count, checked against the board.
#include "move.h"

#include <bit>

namespace pilkar {

int Move::Count() const
{
    return std::popcount(positions);
}

std::optional<Move> MarkedMove(const Board &board)
{
    // Row 0 stands for "no mark seen yet": the first mark sets the row, and a later mark in
    // another row ends the search.
    Move move;
    for (const Cell cell : RealCells) {
        if (board.at(cell) != ElementState::Marked)
            continue;
        if (move.row != 0 && move.row != cell.row)
            return std::nullopt;
        move.row = cell.row;
        // Position 3 sets bit 2, so marks at 1 and 3 give 1 + 4 = 5.
        move.positions |= std::uint8_t(1U << (cell.pos - 1));
    }
    if (move.row == 0)
        return std::nullopt;
    return move;
}

std::optional<Move> MoveFromRight(const Board &board, int row, int count)
{
    if (row < 1 || row > RowTotal || count < 1)
        return std::nullopt;
    Move move{row, 0};
    // Gaps are skipped, not counted: in a row of length 5 with position 5 gone, a count of 2 takes
    // positions 4 and 3.
    for (int pos = RowLength[row - 1]; pos >= 1 && move.Count() < count; --pos)
        if (board.at(row, pos) != ElementState::Absent)
            move.positions |= std::uint8_t(1U << (pos - 1));
    if (move.Count() < count)
        return std::nullopt;
    return move;
}

Board WithMarks(const Board &board, const Move &move)
{
    Board marked = board;
    for (const Cell cell : RealCells) {
        ElementState &element = marked.at(cell);
        if (element == ElementState::Absent)
            continue;
        element = cell.row == move.row && move.Takes(cell.pos) ? ElementState::Marked
                                                               : ElementState::Present;
    }
    return marked;
}

bool IsLegalMove(const Board &board, const Move &move)
{
    // The row must be checked first, since it indexes RowLength. The shift catches bits past the
    // row's end.
    if (move.row < 1 || move.row > RowTotal || move.positions == 0 ||
        move.positions >> RowLength[move.row - 1] != 0)
        return false;
    // WithMarks passes over absent elements, so without this loop a move naming one would be
    // judged by its other elements alone.
    for (int pos = 1; pos <= RowLength[move.row - 1]; ++pos)
        if (move.Takes(pos) && board.at(move.row, pos) == ElementState::Absent)
            return false;
    return IsLegalSelection(WithMarks(board, move));
}

} // namespace pilkar
