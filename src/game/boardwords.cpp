// The board in words, for the screen reader.
#include "boardwords.h"

namespace pilkar {

// Fills the language's text templates with values from the board and the game state, turned into
// strings. The functions only read what they are given and keep nothing between calls. Longer
// sentences are built from shorter ones: FocusText wraps ElementName, RemainingText wraps
// BoardSummary, and PeerMoveText takes its name from PeerNameText.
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
        // The separator goes before each row but the first; an emptied row is still listed, with
        // 0.
        if (row > 1)
            summary += ", ";
        summary += Text(TextId::RowSummary, language, {std::to_string(row), std::to_string(held)});
    }
    return summary;
}

std::string ComputerMoveText(int row, int taken, Language language)
{
    // The template takes the count first and the row second, the reverse of the parameters.
    return Text(taken == 1 ? TextId::ComputerTakesOne : TextId::ComputerTakesSeveral, language,
                {std::to_string(taken), std::to_string(row)});
}

std::string FocusText(Cell cell, Language language)
{
    return Text(TextId::SaidFocus, language, {ElementName(cell, language)});
}

std::string PeerNameText(const GameState &state, Language language)
{
    return state.peerName.empty() ? std::string(Text(TextId::OpponentName, language))
                                  : state.peerName;
}

std::string PeerMoveText(const GameState &state, int row, int taken, Language language)
{
    return Text(taken == 1 ? TextId::PeerTakesOne : TextId::PeerTakesSeveral, language,
                {PeerNameText(state, language), std::to_string(taken), std::to_string(row)});
}

// Marked elements still count as held, so call this after RemoveMarked: a row of 5 with 2 marked
// reads 5 before it and 3 after.
std::string RemainingText(const Board &board, Language language)
{
    return Text(TextId::SaidLeft, language, {BoardSummary(board, language)});
}

std::string TurnText(const GameState &state, Language language)
{
    if (state.type == GameType::None || state.gameOver)
        return {};
    switch (PlayerOf(state.type, state.toMove)) {
    case Player::Computer:
        return std::string(Text(TextId::SaidComputerTurn, language));
    case Player::Human:
        // In MM the side to move picks the player's text; other types have one text for the human.
        if (state.type == GameType::MM)
            return std::string(Text(state.toMove == Side::First ? TextId::SaidPlayer1Turn
                                                                : TextId::SaidPlayer2Turn,
                                    language));
        return std::string(Text(TextId::SaidHumanTurn, language));
    case Player::Remote:
        // A nameless peer gets a whole sentence of its own, not PeerNameText's fallback put into
        // PeerToMove.
        return state.peerName.empty() ? std::string(Text(TextId::OpponentToMove, language))
                                      : Text(TextId::PeerToMove, language, {state.peerName});
    }
    return {};
}

bool MarksInTwoRows(const Board &board)
{
    int rows = 0;
    for (int row = 1; row <= RowTotal; ++row)
        for (int pos = 1; pos <= RowLength[row - 1]; ++pos)
            if (board.at(row, pos) == ElementState::Marked) {
                ++rows;
                // Leaves only the inner loop, so a row counts once: marks at 1/2, 1/5 and 2/1 give
                // 2.
                break;
            }
    return rows > 1;
}

std::string TwoRowsText(Language language)
{
    return std::string(Text(TextId::SaidMarksInTwoRows, language));
}

} // namespace pilkar
