// The state of the game in progress: the board, the game type and the side to move, who plays
// each side, and what the window shows of them (the label scheme, the execute button, the two
// game menus), all derived from the state.
#pragma once

#include "board.h"
#include "indicators.h"

#include <array>
#include <string>

namespace pilkar {

// Which game is on; None before the first game and after the end of each. MN and NM are games
// against a player on another machine (N), who moves second in MN and first in NM.
enum class GameType { None, MM, MC, CM, CC, MN, NM };

// The side to move: the first side has the left turn label, the second the right one.
enum class Side { First, Second };

// Who plays a side: the human at this screen, the computer at the session's level, or a peer
// elsewhere that delivers its moves later.
enum class Player { Human, Computer, Remote };

struct GameState
{
    Board board; // all Absent until the first game is laid out
    GameType type = GameType::None;
    Side toMove = Side::First;
    // True from the move that left one element until the next game; the end message is open
    // while it is true and the type is not yet None.
    bool gameOver = false;
    // The other machine's player as named when the network game began; it stays until the next
    // one. Empty when no name is known.
    std::string peerName;
};

constexpr Side Other(Side side)
{
    return side == Side::First ? Side::Second : Side::First;
}

// Who plays `side` in a game of `type`; nobody (Human) when no game is on.
constexpr Player PlayerOf(GameType type, Side side)
{
    switch (type) {
    case GameType::MC:
        return side == Side::First ? Player::Human : Player::Computer;
    case GameType::CM:
        return side == Side::First ? Player::Computer : Player::Human;
    case GameType::CC:
        return Player::Computer;
    case GameType::MN:
        return side == Side::First ? Player::Human : Player::Remote;
    case GameType::NM:
        return side == Side::First ? Player::Remote : Player::Human;
    case GameType::MM:
    case GameType::None:
        return Player::Human;
    }
    return Player::Human;
}

// The enabled state of the two game menus: mnuSpielDemo is greyed while a demo is on, the
// difficulty submenu while a demo or a game of two players, here or between two machines, is on
// (the level means nothing there). Between games both are enabled.
struct GameMenus
{
    bool demoEntry;
    bool levelMenu;
    friend bool operator==(const GameMenus &, const GameMenus &) = default;
};
constexpr GameMenus EnabledGameMenus(const GameState &state)
{
    switch (state.type) {
    case GameType::CC:
        return {false, false};
    case GameType::MM:
    case GameType::MN:
    case GameType::NM:
        return {true, false};
    case GameType::MC:
    case GameType::CM:
    case GameType::None:
        return {true, true};
    }
    return {true, true};
}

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
inline constexpr std::array<LabelScheme, 6> LabelSchemeTable{{
    // type           type label                    first side (left)                  second side (right)
    {GameType::MC, Indicator::SpieltypMC,   Indicator::SpielerAmZugLinks,     Indicator::ComputerAmZugRechts},
    {GameType::CM, Indicator::SpieltypCM,   Indicator::ComputerAmZugLinks,    Indicator::SpielerAmZugRechts},
    {GameType::MM, Indicator::SpieltypMM,   Indicator::Spieler1amZug,         Indicator::Spieler2amZug},
    {GameType::CC, Indicator::SpieltypCC,   Indicator::Computer1AmZug,        Indicator::Computer2amZug},
    {GameType::MN, Indicator::SpieltypNetz, Indicator::NetzSpielerAmZugLinks, Indicator::NetzGegnerAmZugRechts},
    {GameType::NM, Indicator::SpieltypNetz, Indicator::NetzGegnerAmZugLinks,  Indicator::NetzSpielerAmZugRechts},
}};
// clang-format on

// Which of the indicator labels are shown, by Indicator: while a game is on its type
// label and the turn label of the side to move, otherwise none.
std::array<bool, IndicatorNames.size()> ShownIndicators(const GameState &state);

// The computer is the side to move: in a game against the human on the computer's side, and
// in the demo always; not once the game is over.
bool ComputerToMove(const GameState &state);

// A game is on and the human at this screen is the side to move.
bool HumanToMove(const GameState &state);

// The execute button is shown, and the execute command acts, exactly while a human is to move
// and the marks form a legal move.
bool ExecuteAllowed(const GameState &state);

// A game against a player on another machine is on (or its end message is open).
constexpr bool NetworkGameOn(const GameState &state)
{
    return state.type == GameType::MN || state.type == GameType::NM;
}

// The board frame is shown while a game is on.
constexpr bool GameShown(const GameState &state)
{
    return state.type != GameType::None;
}

} // namespace pilkar
