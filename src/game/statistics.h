// The player's record: games won and lost against the computer by game type and level, with
// and without help, the streaks, and the network games; and the small text file it is kept in.
#pragma once

#include "gamestate.h"
#include "strategy.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pilkar {

// How a game ended, as the match tells it when the end message opens.
struct GameResult
{
    GameType type;
    Level level;
    bool humanWon; // the human at this screen won
    bool helped;   // undo or the hint was used in it
};

// One line of the record. A game won with help counts in wonWithHelp only, so that "won" means
// won alone; a game lost counts as lost, with help or not. A streak is a run of games won
// without help: one won with help or lost ends it.
struct Tally
{
    unsigned won = 0;
    unsigned lost = 0;
    unsigned wonWithHelp = 0;
    unsigned streak = 0;
    unsigned bestStreak = 0;

    friend bool operator==(const Tally &, const Tally &) = default;
};

// The two game types against the computer, in the order the window lists them.
inline constexpr std::array<GameType, 2> ComputerGameTypes{GameType::MC, GameType::CM};
inline constexpr std::array<Level, 3> AllLevels{Level::Leicht, Level::Mittel, Level::Schwer};

struct Statistics
{
    std::array<std::array<Tally, AllLevels.size()>, ComputerGameTypes.size()> computer{};
    unsigned networkWon = 0;
    unsigned networkLost = 0;

    Tally &Of(GameType type, Level level);
    const Tally &Of(GameType type, Level level) const;

    friend bool operator==(const Statistics &, const Statistics &) = default;
};

// Whether a game of this type is part of the record: the demo and two players at one screen
// are not.
bool Counts(GameType type);

// Adds one finished game; false (and nothing changed) for a game that does not count.
bool Count(Statistics &statistics, const GameResult &result);

// The record as the lines of its file: "Key=number", one a line, every key always written.
std::string WriteStatistics(const Statistics &statistics);

// The record read back from the text of its file: none when the text is not exactly what
// WriteStatistics makes of some record (a key missing, unknown or twice, a number out of range,
// a streak above the best, a line too long, more text than such a file ever holds).
std::optional<Statistics> ReadStatistics(std::string_view text);

// No file of the record is ever larger.
inline constexpr std::size_t MaxStatisticsSize = 4096;
// Nor is any figure in it.
inline constexpr unsigned MaxFigure = 999'999'999;

} // namespace pilkar
