// The hint: the winning rule of the game and the words for it.
#include "hint.h"

#include "language/texts.h"

namespace pilkar {

bool LostForSideToMove(const RowCounts &counts)
{
    int powers = 0; // bit by bit, whether 4, 2 and 1 are used an odd number of times
    int ones = 0;
    bool largeRow = false;
    for (int row = 1; row <= RowTotal; ++row) {
        powers ^= counts[row];
        ones += counts[row] == 1;
        largeRow = largeRow || counts[row] >= 2;
    }
    return largeRow ? powers == 0 : ones % 2 == 1;
}

std::optional<Hint> FindHint(const Board &board)
{
    const Board clear = WithMarks(board, Move{});
    const RowCounts counts = CountRows(clear);
    if (counts.total() < 2)
        return std::nullopt;
    for (int row = 1; row <= RowTotal; ++row) {
        for (int take = 1; take <= counts[row] && take < counts.total(); ++take) {
            RowCounts after = counts;
            after[row] = std::int16_t(after[row] - take);
            if (!LostForSideToMove(after))
                continue;
            bool largeRow = false;
            for (int r = 1; r <= RowTotal; ++r)
                largeRow = largeRow || after[r] >= 2;
            return Hint{*MoveFromRight(clear, row, take),
                        largeRow ? HintReason::Even : HintReason::OddOnes};
        }
    }
    // One element from the longest row leaves the most to play with; the first such row on a
    // tie.
    int longest = 1;
    for (int row = 2; row <= RowTotal; ++row)
        if (counts[row] > counts[longest])
            longest = row;
    return Hint{*MoveFromRight(clear, longest, 1), HintReason::NoWin};
}

std::string HintText(const Hint &hint, const Board &board, Language language)
{
    const int count = hint.move.Count();
    const std::string countText = std::to_string(count);
    const std::string rowText = std::to_string(hint.move.row);
    if (hint.reason == HintReason::NoWin)
        return Text(TextId::HintNoWin, language, {countText, rowText});
    const bool wholeRow = count >= 2 && count == CountRows(WithMarks(board, Move{}))[hint.move.row];
    return Text(wholeRow ? TextId::HintTakeWholeRow : TextId::HintTake, language,
                {countText, rowText}) +
           ' ' +
           std::string(
               Text(hint.reason == HintReason::Even ? TextId::HintWhyEven : TextId::HintWhyOddOnes,
                    language));
}

} // namespace pilkar
