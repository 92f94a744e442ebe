// The player's record: counting finished games, and the record's text written and read back
// strictly, so that a damaged or foreign file is never taken for a record.
#include "statistics.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace pilkar {

namespace {

constexpr std::string_view Header = "[PilkarStatistics]";
// TypeKeys and LevelKeys are indexed in step with Statistics::computer, so their order must match
// TypeIndex and LevelIndex; a change in one alone would file figures under the wrong key.
constexpr std::string_view TypeKeys[] = {"MC", "CM"};
constexpr std::string_view LevelKeys[] = {"Leicht", "Mittel", "Schwer"};
constexpr std::string_view FigureKeys[] = {"Won", "Lost", "WonWithHelp", "Streak", "BestStreak"};
constexpr std::size_t TallyFigures = std::size(FigureKeys);

// The order of the pointers must match FigureKeys, as Keys pairs the two by the same index;
// `figure` must be below TallyFigures.
unsigned *Figure(Tally &tally, std::size_t figure)
{
    unsigned *figures[] = {&tally.won, &tally.lost, &tally.wonWithHelp, &tally.streak,
                           &tally.bestStreak};
    return figures[figure];
}

// Every type but CM lands in slot 0, network types included, so Count deals with those before it
// asks for a tally.
std::size_t TypeIndex(GameType type)
{
    return type == GameType::CM ? 1 : 0;
}

// Relies on Leicht, Mittel and Schwer being consecutive in Level: Schwer must come out as 2, the
// last slot.
std::size_t LevelIndex(Level level)
{
    return std::size_t(level) - std::size_t(Level::Leicht);
}

// Every key of the file with where its figure is kept, in the order of the file.
std::vector<std::pair<std::string, unsigned *>> Keys(Statistics &statistics)
{
    // The pointers lead into the caller's object, which must stay alive and in place while the
    // list is used. The list has 2 * 3 * 5 + 2 = 32 entries, from "MC.Leicht.Won" to
    // "Network.Lost".
    std::vector<std::pair<std::string, unsigned *>> keys;
    for (std::size_t t = 0; t < std::size(TypeKeys); ++t)
        for (std::size_t l = 0; l < std::size(LevelKeys); ++l)
            for (std::size_t f = 0; f < TallyFigures; ++f)
                keys.emplace_back(std::string(TypeKeys[t]) + "." + std::string(LevelKeys[l]) + "." +
                                      std::string(FigureKeys[f]),
                                  Figure(statistics.computer[t][l], f));
    keys.emplace_back("Network.Won", &statistics.networkWon);
    keys.emplace_back("Network.Lost", &statistics.networkLost);
    return keys;
}

void Add(unsigned &figure)
{
    // A record that has run full stays full rather than wrapping round to nothing.
    if (figure < MaxFigure)
        ++figure;
}

} // namespace

Tally &Statistics::Of(GameType type, Level level)
{
    return computer[TypeIndex(type)][LevelIndex(level)];
}

const Tally &Statistics::Of(GameType type, Level level) const
{
    return computer[TypeIndex(type)][LevelIndex(level)];
}

bool Counts(GameType type)
{
    return type == GameType::MC || type == GameType::CM || type == GameType::MN ||
           type == GameType::NM;
}

bool Count(Statistics &statistics, const GameResult &result)
{
    if (!Counts(result.type))
        return false;
    if (result.type == GameType::MN || result.type == GameType::NM) {
        Add(result.humanWon ? statistics.networkWon : statistics.networkLost);
        return true;
    }
    Tally &tally = statistics.Of(result.type, result.level);
    // A loss is tested before help, so a game lost with help goes to `lost` and not to
    // `wonWithHelp`.
    if (!result.humanWon) {
        Add(tally.lost);
        tally.streak = 0;
    } else if (result.helped) {
        Add(tally.wonWithHelp);
        tally.streak = 0;
    } else {
        Add(tally.won);
        // `won` and `streak` rise together, which keeps streak <= bestStreak <= won;
        // ReadStatistics rejects a record that breaks this. Three wins alone and then a loss leave
        // won 3, streak 0 and bestStreak 3.
        Add(tally.streak);
        if (tally.streak > tally.bestStreak)
            tally.bestStreak = tally.streak;
    }
    return true;
}

std::string WriteStatistics(const Statistics &statistics)
{
    // Keys hands out pointers for writing, so it needs an object that is not const.
    Statistics copy = statistics;
    std::string text(Header);
    text += '\n';
    for (const auto &[key, figure] : Keys(copy))
        text += key + "=" + std::to_string(*figure) + "\n";
    return text;
}

std::optional<Statistics> ReadStatistics(std::string_view text)
{
    if (text.size() > MaxStatisticsSize)
        return std::nullopt;
    Statistics statistics;
    // Parsed numbers go through these pointers straight into `statistics`; a failure further on
    // returns nothing, so a half-filled record never gets out.
    auto keys = Keys(statistics);
    std::vector<bool> seen(keys.size(), false);
    bool header = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt; // cut off: every line of the file ends
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!header) {
            if (line != Header)
                return std::nullopt;
            header = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view number = line.substr(equals + 1);
        std::size_t k = 0;
        while (k < keys.size() && keys[k].first != key)
            ++k;
        // Nine digits at most always fit in 32 bits, so the conversion below cannot overflow.
        if (k == keys.size() || seen[k] || number.empty() || number.size() > 9)
            return std::nullopt;
        std::uint32_t value = 0;
        const auto [rest, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first character that is not a digit, so "12x" converts to 12 and
        // only the check of `rest` turns it down.
        if (error != std::errc() || rest != number.data() + number.size() || value > MaxFigure)
            return std::nullopt;
        *keys[k].second = value;
        seen[k] = true;
    }
    // Also catches an empty text and one with the header alone, for which no key was seen.
    for (const bool s : seen)
        if (!s)
            return std::nullopt;
    for (const auto &type : statistics.computer)
        for (const Tally &tally : type)
            if (tally.streak > tally.bestStreak || tally.bestStreak > tally.won)
                return std::nullopt;
    return statistics;
}

} // namespace pilkar
