// The stored settings texts mapped to choices and back.
#include "settingstexts.h"

#include <array>

namespace pilkar {

int StyleNumberFromText(std::string_view text)
{
    // Compared against the written forms, so " 3", "03" and "+3" are not style 3.
    static constexpr std::array<std::string_view, 11> Texts{"0", "1", "2", "3", "4", "5",
                                                            "6", "7", "8", "9", "10"};
    for (std::size_t number = 0; number < Texts.size(); ++number)
        if (text == Texts[number])
            return int(number);
    return ClassicStyle;
}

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
