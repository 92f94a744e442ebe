// The state of the game in progress: the board, the game type and the side to move, and what
// the window shows of them (the label scheme, the execute button, the two game menus).
#pragma once

#include "board.h"
#include "indicators.h"

#include <array>

namespace pilkar {

// Which game is on; None before the first game and after the end of each.
enum class GameType { None, MM, MC, CM, CC };

// The side to move: the first side has the left turn label, the second the right one.
enum class Side { First, Second };

struct GameState
{
    Board board;         // all Absent until the first game is laid out
    RowCounts rowCounts; // valid right after CountRows
    GameType type = GameType::None;
    Side toMove = Side::First;
    bool moveChosen = false;
    bool gameOver = false;
    bool stopDemo = false;
    // The enabled state of mnuSpielDemo and of the difficulty submenu.
    bool demoEntryEnabled = true;
    bool levelMenuEnabled = true;
    int game = 0; // counts the games laid out, so a move begun in one game never ends in the next
    bool quitting = false; // the program is ending: no further move, no further message
};

// One row of the label scheme: a game type, its type label and the turn labels of its two
// sides.
struct LabelScheme
{
    GameType type;
    Indicator typeLabel;
    Indicator firstSide;  // left, moves first
    Indicator secondSide; // right, moves second
};

// clang-format off
inline constexpr std::array<LabelScheme, 4> LabelSchemeTable{{
    // type           type label                  first side (left)              second side (right)
    {GameType::MC, Indicator::SpieltypMC, Indicator::SpielerAmZugLinks,  Indicator::ComputerAmZugRechts},
    {GameType::CM, Indicator::SpieltypCM, Indicator::ComputerAmZugLinks, Indicator::SpielerAmZugRechts},
    {GameType::MM, Indicator::SpieltypMM, Indicator::Spieler1amZug,      Indicator::Spieler2amZug},
    {GameType::CC, Indicator::SpieltypCC, Indicator::Computer1AmZug,     Indicator::Computer2amZug},
}};
// clang-format on

// Which of the twelve indicator labels are shown, by Indicator: while a game is on its type
// label and the turn label of the side to move, otherwise none.
std::array<bool, IndicatorNames.size()> ShownIndicators(const GameState &state);

// The computer is the side to move: in a game against the human on the computer's side, and
// in the demo always.
bool ComputerToMove(const GameState &state);

// A game is on and a human is the side to move.
bool HumanToMove(const GameState &state);

// The execute button is shown, and the execute command acts, exactly while a human is to move
// and the marks form a legal move.
bool ExecuteAllowed(const GameState &state);

// The board frame is shown while a game is on.
constexpr bool GameShown(const GameState &state)
{
    return state.type != GameType::None;
}

} // namespace pilkar
