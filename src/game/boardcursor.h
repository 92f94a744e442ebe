// The keyboard cursor on the board: where each key takes it, and where it goes when its element
// is taken off the board.
#pragma once

#include "board.h"

#include <optional>

namespace pilkar {

enum class CursorStep { Left, Right, Up, Down, RowStart, RowEnd };

// The cell a key takes the cursor to from `from`, which holds an element (present or marked).
// Left and Right go to the next element along the row; Up and Down to the element nearest in
// position in the next row above or below that still holds one; RowStart and RowEnd to the
// row's first and last element. Where there is nothing in that direction the cursor stays.
Cell StepCursor(const Board &board, Cell from, CursorStep step);

// The element nearest to `near` on screen: in its own row if that still holds one, else in the
// nearest row that does (the row above on a tie); within a row the nearest position (the left
// one on a tie). Nothing when the board is empty.
std::optional<Cell> NearestElement(const Board &board, Cell near);

} // namespace pilkar
