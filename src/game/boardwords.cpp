// The board in words, for the screen reader.
#include "boardwords.h"

namespace pilkar {

std::string ElementName(Cell cell, Language language)
{
    const bool german = language == Language::German;
    return (german ? "Reihe " : "Row ") + std::to_string(cell.row) +
           (german ? ", Element " : ", element ") + std::to_string(cell.pos);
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
        summary += (language == Language::German ? "Reihe " : "Row ") + std::to_string(row) + ": " +
                   std::to_string(held);
    }
    return summary;
}

std::string ComputerMoveText(int row, int taken, Language language)
{
    const std::string count = std::to_string(taken);
    if (language == Language::German)
        return "Der Computer nimmt " + count + (taken == 1 ? " Element" : " Elemente") +
               " aus Reihe " + std::to_string(row) + ".";
    return "The computer takes " + count + (taken == 1 ? " element" : " elements") + " from row " +
           std::to_string(row) + ".";
}

std::string RemainingText(const Board &board, Language language)
{
    return (language == Language::German ? "\u00dcbrig: " : "Left: ") + BoardSummary(board, language) +
           ".";
}

bool MarksInTwoRows(const Board &board)
{
    int rows = 0;
    for (int row = 1; row <= RowTotal; ++row)
        for (int pos = 1; pos <= RowLength[row - 1]; ++pos)
            if (board.at(row, pos) == ElementState::Marked) {
                ++rows;
                break;
            }
    return rows > 1;
}

std::string TwoRowsText(Language language)
{
    return language == Language::German
               ? "Markierungen in zwei Reihen: so kann nicht gezogen werden."
               : "Marks in two rows: no move can be made that way.";
}

} // namespace pilkar
