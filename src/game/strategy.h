// The computer's choice of move: an ordered table of pattern rules over the row counts.
#pragma once

#include "board.h"
#include "random.h"

#include <string_view>

namespace pilkar {

enum class Level { Leicht, Mittel, Schwer };

// Marks the computer's move on `board` and returns the name of the rule that made it ("F" for
// the random single element). `counts` must be current and nothing marked. `moveChosen` is set
// when a rule of the table marks its move; the random fallback leaves it false.
std::string_view ChooseComputerMove(Board &board, const RowCounts &counts, Level level,
                                    RandomSource &random, bool &moveChosen);

} // namespace pilkar
