// The rule table of the computer player and the random fallback.
//
// Each rule looks at the tallies t[k] (how many rows hold exactly k elements, k = 0..5; rows of
// 6 or 7 are in no tally) and, when its condition holds, searches for the row to play. A rule
// whose search finds nothing makes no move and the next rule is tried. Ties go to the
// highest-numbered row: every "last row" search walks rows 1..4 and keeps the last match.
#include "strategy.h"

#include <array>
#include <optional>

namespace pilkar {
namespace {

using Tallies = std::array<int, 6>;

// Counts of 1, 2, 2 and 7 give t[1] = 1 and t[2] = 2 and leave the other tallies at 0. The row of
// 7 is counted nowhere, so the tallies can add up to less than RowTotal.
Tallies TallyRows(const RowCounts &c)
{
    Tallies t{};
    // Rows are numbered from 1, so c is indexed by row number here and in the searches below. The
    // test against 5 also keeps the index inside the tally array.
    for (int row = 1; row <= RowTotal; ++row)
        if (c[row] <= 5)
            ++t[c[row]];
    return t;
}

// What a rule plays: leave `code % 10` in row `code / 10`, or take that whole row directly.
struct RuleMove
{
    // The tens digit is the row and the units digit what stays in it: 31 leaves one element in row
    // 3.
    MoveCode code;
    bool wholeRow = false;
};
using Found = std::optional<RuleMove>;

// Returns 0 when no row passes the test. Leave turns that 0 into "no move", so a rule can hand
// over the result of a search unchecked.
int LastRow(const RowCounts &c, auto test)
{
    int found = 0;
    for (int row = 1; row <= RowTotal; ++row)
        if (test(c[row]))
            found = row;
    return found;
}
int LastRowWith(const RowCounts &c, int k)
{
    return LastRow(c, [k](int n) { return n == k; });
}
int LastRowAtLeast(const RowCounts &c, int k)
{
    return LastRow(c, [k](int n) { return n >= k; });
}

// The non-empty rows r1, r2, r3 in increasing row number (0 where there are fewer).
std::array<int, 3> NonEmptyRows(const RowCounts &c)
{
    std::array<int, 3> rows{};
    int i = 0;
    // The bound on i protects the array when all four rows are filled; the fourth row is then
    // dropped. Callers run only when at least one row is empty.
    for (int row = 1; row <= RowTotal && i < 3; ++row)
        if (c[row] > 0)
            rows[i++] = row;
    return rows;
}

// Row 0 means the search before it failed; the empty result sends ChooseComputerMove on to the
// next rule. Whether the row really holds more than k elements is not checked here.
Found Leave(int row, int k)
{
    if (row == 0)
        return std::nullopt;
    return RuleMove{static_cast<MoveCode>(row * 10 + k)};
}

// Of two non-empty rows, shorten the larger to the smaller's count; no move when they are equal.
Found LevelTheTwo(const RowCounts &c)
{
    // With counts 5 and 3 the row of 5 is cut to 3. Equal rows give no move, and the search goes
    // on with the rules below.
    const auto [r1, r2, unused] = NonEmptyRows(c);
    if (c[r1] > c[r2])
        return Leave(r1, c[r2]);
    if (c[r2] > c[r1])
        return Leave(r2, c[r1]);
    return std::nullopt;
}

// The groups are tried in this order, and GroupTakesPart decides by level which of them count.
enum class Group { Schwer, Mittel, Common };

// One line of the table. Within a group the order of the lines is the order of precedence, so
// moving a rule can change the computer's play.
struct Rule
{
    std::string_view name;
    Group group;
    // Sees only the tallies, so it can tell how many rows have a given length but not which ones.
    // Finding the row is the work of move.
    bool (*applies)(const Tallies &t);
    // Runs only after applies was true, and may lean on that condition: M2b, for instance, needs
    // exactly one empty row.
    Found (*move)(const RowCounts &c, const Tallies &t);
};

using C = const RowCounts &;
using T = const Tallies &;

// clang-format off
constexpr std::array<Rule, 21> RuleTable{{
    {"S1",  Group::Schwer, [](T t) { return t[1] == 1 && t[2] == 3; },
                           [](C c, T) { return Leave(LastRowWith(c, 2), 1); }},
    {"S2",  Group::Schwer, [](T t) { return t[0] == 1 && t[1] == 1 && t[2] == 1; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 4), 3); }},
    {"S3",  Group::Schwer, [](T t) { return t[0] == 1 && t[1] == 1 && t[3] == 1; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 4), 2); }},
    {"S4",  Group::Schwer, [](T t) { return t[0] == 1 && t[3] == 1 && t[2] == 1; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 4), 1); }},
    {"S5",  Group::Schwer, [](T t) { return t[0] == 1 && t[2] == 1 && (t[3] == 2 || t[4] == 2 || t[5] == 2); },
                           [](C c, T) { return Leave(LastRowWith(c, 2), 0); }},
    {"S6",  Group::Schwer, [](T t) { return t[0] == 1 && t[3] == 1 && (t[2] == 2 || t[4] == 2 || t[5] == 2); },
                           [](C c, T) { return Leave(LastRowWith(c, 3), 0); }},
    {"S7",  Group::Schwer, [](T t) { return t[0] == 1 && t[3] == 3; },
                           [](C c, T) { return Leave(LastRowWith(c, 3), 0); }},
    {"S8",  Group::Schwer, [](T t) { return t[0] == 1 && t[3] == 2; },
                           [](C c, T) { return Leave(LastRow(c, [](int n) { return n != 0 && n != 3; }), 0); }},
    {"S9",  Group::Schwer, [](T t) { return t[0] == 2 && t[1] == 0; },
                           [](C c, T) { return LevelTheTwo(c); }},
    {"S10", Group::Schwer, [](T t) { return t[1] == 2 && t[2] >= 1 && t[0] == 0; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 3), 2); }},
    {"S11", Group::Schwer, [](T t) { return t[1] == 1 && t[2] == 2 && t[0] == 0; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 3), 1); }},
    {"S12", Group::Schwer, [](T t) { return t[1] == 1 && t[2] == 1 && t[3] >= 1; },
                           [](C c, T t) { return Leave(t[3] == 1 ? LastRowAtLeast(c, 4)
                                                     : t[3] == 2 ? LastRowWith(c, 3) : 0, 0); }},
    {"M1",  Group::Mittel, [](T t) { return t[0] == 0 && t[3] >= 2 && t[1] == 1; },
                           [](C c, T t) { return Leave(t[3] == 3 ? LastRowWith(c, 3)
                                                     : t[2] == 1 ? LastRowWith(c, 2)
                                                                 : LastRowAtLeast(c, 4), 1); }},
    {"M2a", Group::Mittel, [](T t) { return t[0] == 1 && t[1] == 2; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 2), 1); }},
    {"M2b", Group::Mittel, [](T t) { return t[0] == 1; },
                           [](C c, T) -> Found {
                               // One empty row leaves exactly three filled ones, so r1, r2 and r3
                               // are all real rows. If two of them are equal the third is cleared:
                               // counts 4, 4 and 2 become 4 and 4. Three different counts give no
                               // move.
                               const auto [r1, r2, r3] = NonEmptyRows(c);
                               if (c[r1] == c[r2]) return Leave(r3, 0);
                               if (c[r1] == c[r3]) return Leave(r2, 0);
                               if (c[r2] == c[r3]) return Leave(r1, 0);
                               return std::nullopt; }},
    {"M3",  Group::Mittel, [](T t) { return t[0] == 2 && t[2] == 1; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 3), 2); }},
    {"C1",  Group::Common, [](T t) { return t[1] == 3 && t[0] == 0; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 2), 0); }},
    {"C2",  Group::Common, [](T t) { return t[0] == 3; },
                           [](C c, T) { return Leave(LastRowAtLeast(c, 2), 1); }},
    {"C3a", Group::Common, [](T t) { return t[0] == 2; },
                           [](C c, T) -> Found {
                               // Two rows are filled. If one holds a single element the other is
                               // taken entirely, so that one element remains: counts 1 and 6 lose
                               // the 6. With 1 and 1 the first test decides and row r2 goes. If
                               // neither holds 1, C3b is tried next.
                               const auto [r1, r2, unused] = NonEmptyRows(c);
                               if (c[r1] == 1) return RuleMove{static_cast<MoveCode>(r2 * 10), true};
                               if (c[r2] == 1) return RuleMove{static_cast<MoveCode>(r1 * 10), true};
                               return std::nullopt; }},
    {"C3b", Group::Common, [](T t) { return t[0] == 2; },
                           [](C c, T) { return LevelTheTwo(c); }},
    {"C4",  Group::Common, [](T t) { return t[1] == 4; },
                           [](C, T) -> Found { return RuleMove{40}; }},
}};
// clang-format on

bool GroupTakesPart(Group group, Level level)
{
    // Leicht plays by the Common rules alone, Mittel adds the Mittel group and Schwer uses the
    // whole table. The fewer groups take part, the more often the random fallback decides.
    switch (group) {
    case Group::Schwer:
        return level == Level::Schwer;
    case Group::Mittel:
        return level == Level::Schwer || level == Level::Mittel;
    case Group::Common:
        return true;
    }
    return false;
}

// One element from the right-hand end of a non-empty row drawn at random.
Move RandomSingleElement(const Board &board, const RowCounts &c, const Tallies &t,
                         RandomSource &random)
{
    const int k = random.RandomInteger(RowTotal - t[0]);
    int seen = 0;
    for (int row = 1; row <= RowTotal; ++row)
        if (c[row] != 0 && ++seen == k)
            return MoveFromRight(board, row, 1).value_or(Move{});
    return {};
}

} // namespace

ComputerChoice ChooseComputerMove(const Board &board, Level level, RandomSource &random)
{
    const RowCounts counts = CountRows(board);
    const Tallies t = TallyRows(counts);

    for (const Group group : {Group::Schwer, Group::Mittel, Group::Common}) {
        if (!GroupTakesPart(group, level))
            continue;
        for (const Rule &rule : RuleTable) {
            if (rule.group != group || !rule.applies(t))
                continue;
            const Found found = rule.move(counts, t);
            if (!found)
                continue;
            const int row = MoveRow(found->code);
            if (found->wholeRow) {
                // An empty row offers nothing to take: the search goes on.
                if (counts[row] == 0)
                    continue;
                return {*MoveFromRight(board, row, counts[row]), rule.name};
            }
            // A leave code counts as the move even when it takes nothing.
            const int take = counts[row] - MoveLeave(found->code);
            return {take > 0 ? *MoveFromRight(board, row, take) : Move{}, rule.name};
        }
    }
    return {RandomSingleElement(board, counts, t, random), "F"};
}

} // namespace pilkar
