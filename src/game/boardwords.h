// What a screen reader says of the board, in the language of the moment: each element's name,
// the summary of the rows, the computer's or the other player's move and what it leaves, whose turn
// it is, and why marks cannot be executed.
#pragma once

#include "board.h"
#include "gamestate.h"
#include "language/texts.h"

#include <string>

namespace pilkar {

// "Reihe 2, Element 3" / "Row 2, element 3".
std::string ElementName(Cell cell, Language language);

// The elements each row still holds, marked ones included: "Reihe 1: 5, Reihe 2: 3, ...".
std::string BoardSummary(const Board &board, Language language);

// The computer's move: which row and how many elements it takes.
std::string ComputerMoveText(int row, int taken, Language language);

// Where the keyboard's focus is on the board: "Fokus: Reihe 2, Element 3".
std::string FocusText(Cell cell, Language language);

// The other player's move in a network game, by its name.
std::string PeerMoveText(const GameState &state, int row, int taken, Language language);

// The other player of a network game as named, or "Gegner" when no name is known.
std::string PeerNameText(const GameState &state, Language language);

// What a move left on the board: "Übrig: Reihe 1: 5, Reihe 2: 3, ...".
std::string RemainingText(const Board &board, Language language);

// Whose turn it is, as said aloud; empty with no game on and once the game is over.
std::string TurnText(const GameState &state, Language language);

// True when marks lie in more than one row, which no move can take.
bool MarksInTwoRows(const Board &board);

// Said when marks lie in two rows, and again when they are executed.
std::string TwoRowsText(Language language);

} // namespace pilkar
