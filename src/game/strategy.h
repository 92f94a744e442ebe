// The computer's choice of move: an ordered table of pattern rules over the row counts.
#pragma once

#include "board.h"
#include "move.h"
#include "random.h"

#include <string_view>

namespace pilkar {

enum class Level { Leicht, Mittel, Schwer };

// What the computer chose: the elements it takes and the rule that made the move ("F" for the
// random single element).
struct ComputerChoice
{
    Move move;
    std::string_view rule;
};

// The computer's move on `board`, where nothing is marked; the board stays as it is. A rule
// whose move takes nothing still ends the search (no fallback then), so the move returned can
// be empty.
ComputerChoice ChooseComputerMove(const Board &board, Level level, RandomSource &random);

} // namespace pilkar
