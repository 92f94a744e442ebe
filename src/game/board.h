// The board: four rows of 7, 5, 3 and 1 elements, the selection on it, and the routines that change
// it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace pilkar {

enum class ElementState : std::int16_t { Absent = 0, Present = 1, Marked = 2 };

inline constexpr int RowTotal = 4;
inline constexpr int MaxPosition = 7;
inline constexpr std::array<int, RowTotal> RowLength{7, 5, 3, 1};

// A cell of the board, addressed as the element pictures are named: row 1..4, position 1..7.
struct Cell
{
    int row;
    int pos;
    friend bool operator==(const Cell &, const Cell &) = default;
};

// The sixteen cells that hold an element, in the order every routine visits them:
// row 1 positions 1-7, row 2 positions 1-5, row 3 positions 1-3, row 4 position 1.
inline constexpr std::array<Cell, 16> RealCells{{{1, 1},
                                                 {1, 2},
                                                 {1, 3},
                                                 {1, 4},
                                                 {1, 5},
                                                 {1, 6},
                                                 {1, 7},
                                                 {2, 1},
                                                 {2, 2},
                                                 {2, 3},
                                                 {2, 4},
                                                 {2, 5},
                                                 {3, 1},
                                                 {3, 2},
                                                 {3, 3},
                                                 {4, 1}}};

// A fixed 4 x 7 grid; cells beyond a row's length exist but stay Absent.
class Board
{
public:
    ElementState &at(int row, int pos) { return cells_[row - 1][pos - 1]; }
    ElementState at(int row, int pos) const { return cells_[row - 1][pos - 1]; }
    ElementState &at(Cell c) { return at(c.row, c.pos); }
    ElementState at(Cell c) const { return at(c.row, c.pos); }
    friend bool operator==(const Board &, const Board &) = default;

private:
    std::array<std::array<ElementState, MaxPosition>, RowTotal> cells_{};
};

// Present elements per row (marked ones are not counted). Valid right after CountRows.
class RowCounts
{
public:
    constexpr RowCounts() = default;
    constexpr RowCounts(std::int16_t r1, std::int16_t r2, std::int16_t r3, std::int16_t r4)
        : counts_{r1, r2, r3, r4}
    {
    }
    constexpr std::int16_t &operator[](int row) { return counts_[row - 1]; }
    constexpr std::int16_t operator[](int row) const { return counts_[row - 1]; }
    constexpr int total() const { return counts_[0] + counts_[1] + counts_[2] + counts_[3]; }
    friend bool operator==(const RowCounts &, const RowCounts &) = default;

private:
    std::array<std::int16_t, RowTotal> counts_{};
};

// A computer move: row * 10 + the number of elements to leave in that row (23: row 2, leave 3).
using MoveCode = std::int16_t;
constexpr int MoveRow(MoveCode code)
{
    return code / 10;
}
constexpr int MoveLeave(MoveCode code)
{
    return code % 10;
}

// Lays out a fresh game: rows of 7, 5, 3 and 1 present elements, everything else absent.
void FillBoard(Board &board);

RowCounts CountRows(const Board &board);

// True when something is marked, all marks lie in one row and at least one present element stays.
bool IsLegalSelection(const Board &board);

// Takes every marked element off the board. hidePicture is called for each cell just before it
// becomes Absent, so the window can hide its picture.
void RemoveMarked(Board &board, const std::function<void(Cell)> &hidePicture = {});

// Marks the move `code`: the row keeps its `leave` lowest present elements, the ones at the
// right-hand end are marked. `counts` must be current. A code that leaves as many as the row
// holds marks nothing.
void MarkMove(Board &board, const RowCounts &counts, MoveCode code);

} // namespace pilkar
