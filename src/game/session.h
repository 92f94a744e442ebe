// The session beside the game: the language spoken, the difficulty level, and the style chosen
// and the one shown. The menus show it; nothing reads it back from them.
#pragma once

#include "language/language.h"
#include "strategy.h"
#include "styles/stylecatalogue.h"

namespace pilkar {

struct Session
{
    Language language = Language::German;
    Level level = Level::Mittel;
    // The style of the Style menu's check mark; RandomStyleNumber while random style is on.
    StyleNumber styleChosen = ClassicStyle;
    // The style whose pictures the board shows; 0 before any style was applied (a start in
    // random style shows none until the first game draws one).
    StyleNumber styleShown = 0;
};

constexpr bool RandomStyleOn(const Session &session)
{
    return session.styleChosen == RandomStyleNumber;
}

} // namespace pilkar
