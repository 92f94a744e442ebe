// The stored settings texts mapped to choices and back.
#include "settingstexts.h"

#include <array>

namespace pilkar {

Level LevelFromText(std::string_view text)
{
    if (text == "1")
        return Level::Leicht;
    if (text == "3")
        return Level::Schwer;
    return Level::Mittel;
}

std::string_view LevelText(Level level)
{
    switch (level) {
    case Level::Leicht:
        return "1";
    case Level::Schwer:
        return "3";
    case Level::Mittel:
        break;
    }
    return "2";
}

} // namespace pilkar
