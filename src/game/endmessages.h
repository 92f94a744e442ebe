// The messages that end a game, in the language of the moment.
#pragma once

#include "language/texts.h"

#include <string_view>

namespace pilkar {

struct EndMessage
{
    std::string_view text; // a '\r' separates two lines
    std::string_view title;
};

// The computer left the last element to the human.
inline EndMessage HumanLoses(Language l)
{
    return {Text(TextId::HumanLosesText, l), Text(TextId::HumanLosesTitle, l)};
}

// The human left the last element to the computer.
inline EndMessage HumanWins(Language l)
{
    return {Text(TextId::HumanWinsText, l), Text(TextId::HumanWinsTitle, l)};
}

// The end of a demo game.
inline EndMessage DemoEnds(Language l)
{
    return {Text(TextId::DemoEndsText, l), Text(TextId::DemoEndsTitle, l)};
}

// A two-player game won by `winner` (1 or 2).
inline EndMessage PlayerWins(int winner, Language l)
{
    return {Text(winner == 1 ? TextId::Player1WinsText : TextId::Player2WinsText, l),
            Text(TextId::PlayersGameEndsTitle, l)};
}

} // namespace pilkar
