// The messages that end a game, in German and in English.
#pragma once

#include "language.h"

#include <string_view>

namespace pilkar {

struct EndMessage
{
    std::string_view text; // a '\r' separates two lines
    std::string_view title;
};

// The computer left the last element to the human.
constexpr EndMessage HumanLoses(Language l)
{
    return l == Language::German ? EndMessage{"Mensch, Sie haben verloren !", "Tja, das war's ..."}
                                 : EndMessage{"You lose the game, Human !", "Well, that's it ..."};
}

// The human left the last element to the computer.
constexpr EndMessage HumanWins(Language l)
{
    return l == Language::German ? EndMessage{"Mensch, Sie haben gewonnen !", "Oh, nein ..."}
                                 : EndMessage{"You win, Human !", "Oh, no ..."};
}

// The end of a demo game.
constexpr EndMessage DemoEnds(Language l)
{
    return l == Language::German
               ? EndMessage{"Tja, der Computer gewinnt immer !", "Wer h\u00e4tte das gedacht ?"}
               : EndMessage{"Every time you look at it, the Computer wins the game !",
                            "Did you already know ...?"};
}

// A two-player game won by `winner` (1 or 2).
constexpr EndMessage PlayerWins(int winner, Language l)
{
    if (l == Language::English)
        return {winner == 1 ? "Player 1 wins the game !!!" : "Player 2 wins the game !!!",
                "End of game"};
    return {winner == 1 ? "Spieler 1 hat gewonnen !!!\r    Spieler 2 hat versagt !"
                        : "Spieler 2 hat gewonnen !!!\r    Spieler 1 hat versagt !",
            "Spielende"};
}

} // namespace pilkar
