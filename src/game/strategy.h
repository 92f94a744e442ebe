// The computer's choice of move: an ordered table of pattern rules over the row counts.
#pragma once

#include "board.h"
#include "move.h"
#include "random.h"

#include <string_view>

namespace pilkar {

enum class Level { Leicht, Mittel, Schwer };

// What the computer chose: the elements it marked and the rule that made the move ("F" for the
// random single element).
struct ComputerChoice
{
    Move move;
    std::string_view rule;
};

// Marks the computer's move on `board` and returns it. `counts` must be current and nothing
// marked. A rule whose move marks nothing still ends the search (no fallback then), so the move
// returned can be empty.
ComputerChoice ChooseComputerMove(Board &board, const RowCounts &counts, Level level,
                                  RandomSource &random);

} // namespace pilkar
