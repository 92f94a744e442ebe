// The board in words, for the screen reader.
#include "boardwords.h"

namespace pilkar {

std::string ElementName(Cell cell, Language language)
{
    return Text(TextId::ElementName, language,
                {std::to_string(cell.row), std::to_string(cell.pos)});
}

std::string BoardSummary(const Board &board, Language language)
{
    std::string summary;
    for (int row = 1; row <= RowTotal; ++row) {
        int held = 0;
        for (int pos = 1; pos <= RowLength[row - 1]; ++pos)
            held += board.at(row, pos) != ElementState::Absent;
        if (row > 1)
            summary += ", ";
        summary += Text(TextId::RowSummary, language, {std::to_string(row), std::to_string(held)});
    }
    return summary;
}

std::string ComputerMoveText(int row, int taken, Language language)
{
    return Text(taken == 1 ? TextId::ComputerTakesOne : TextId::ComputerTakesSeveral, language,
                {std::to_string(taken), std::to_string(row)});
}

} // namespace pilkar
