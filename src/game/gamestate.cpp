// What the game state means for the window: the label scheme and whose move it is.
#include "gamestate.h"

namespace pilkar {

// Derives from the game state which labels show and who may act. ShownIndicators reads the label
// table, while the turn tests ask PlayerOf, and ExecuteAllowed adds the board's marks to
// HumanToMove.
std::array<bool, IndicatorNames.size()> ShownIndicators(const GameState &state)
{
    std::array<bool, IndicatorNames.size()> shown{};
    for (const LabelScheme &row : LabelSchemeTable) {
        // None has no row in the table, so everything stays false.
        if (row.type != state.type)
            continue;
        shown[std::size_t(row.typeLabel)] = true;
        shown[std::size_t(state.toMove == Side::First ? row.firstSide : row.secondSide)] = true;
    }
    return shown;
}

bool ComputerToMove(const GameState &state)
{
    return state.type != GameType::None && !state.gameOver &&
           PlayerOf(state.type, state.toMove) == Player::Computer;
}

bool HumanToMove(const GameState &state)
{
    // Without the None test, PlayerOf's Human would pass.
    return state.type != GameType::None && !state.gameOver &&
           PlayerOf(state.type, state.toMove) == Player::Human;
}

bool ExecuteAllowed(const GameState &state)
{
    return HumanToMove(state) && IsLegalSelection(state.board);
}

} // namespace pilkar
