// The board routines: laying out, counting, testing a selection, removing and marking moves.
#include "board.h"

namespace pilkar {

// Moves each element through its states on a board the caller owns: Present, then Marked, then
// Absent. MarkMove sets the marks of a coded move, IsLegalSelection judges marks while they are
// still on the board, and RemoveMarked ends them. Nothing is kept between calls.
void FillBoard(Board &board)
{
    for (int row = 1; row <= RowTotal; ++row)
        for (int pos = 1; pos <= MaxPosition; ++pos)
            board.at(row, pos) =
                pos <= RowLength[row - 1] ? ElementState::Present : ElementState::Absent;
}

RowCounts CountRows(const Board &board)
{
    RowCounts counts;
    for (int row = 1; row <= RowTotal; ++row)
        for (int pos = 1; pos <= MaxPosition; ++pos)
            if (board.at(row, pos) == ElementState::Present)
                ++counts[row];
    return counts;
}

bool IsLegalSelection(const Board &board)
{
    // A move may never take the last element: with nothing present left over, it is illegal.
    if (CountRows(board).total() == 0)
        return false;

    // 0 stands for no mark seen yet, as rows count from 1; left at 0, it makes an empty selection
    // illegal.
    int markedRow = 0;
    for (int row = 1; row <= RowTotal; ++row) {
        for (int pos = 1; pos <= MaxPosition; ++pos) {
            if (board.at(row, pos) != ElementState::Marked)
                continue;
            if (markedRow != 0 && markedRow != row)
                return false;
            markedRow = row;
        }
    }
    return markedRow != 0;
}

void RemoveMarked(Board &board, const std::function<void(Cell)> &hidePicture)
{
    for (const Cell cell : RealCells) {
        if (board.at(cell) != ElementState::Marked)
            continue;
        // Calling an empty std::function throws, and empty is the default argument.
        if (hidePicture)
            hidePicture(cell);
        board.at(cell) = ElementState::Absent;
    }
}

void MarkMove(Board &board, const RowCounts &counts, MoveCode code)
{
    const int row = MoveRow(code);
    // With 5 present in row 2, code 23 gives 5 - 3 = 2, so positions 5 and 4 become Marked.
    const int take = counts[row] - MoveLeave(code);
    int pos = MaxPosition;
    for (int taken = 0; taken < take && pos >= 1; --pos) {
        if (board.at(row, pos) == ElementState::Present) {
            board.at(row, pos) = ElementState::Marked;
            ++taken;
        }
    }
}

} // namespace pilkar
