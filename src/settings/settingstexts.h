// What the stored settings texts mean: every comparison is exact, anything else is the default.
#pragma once

#include "game/strategy.h"

#include <string_view>

namespace pilkar {

inline constexpr std::string_view GermanText = "German";
inline constexpr std::string_view EnglishText = "English";

// "ShowSettingsAtStart": only exactly "0" keeps the preferences dialog closed at start.
constexpr bool ShowsSettingsAtStart(std::string_view text)
{
    return text != "0";
}

// "Language": only exactly "English" is English; everything else is German.
constexpr bool IsEnglish(std::string_view text)
{
    return text == EnglishText;
}

// "Style" is read with StyleFromText of the style catalogue.

// "Level": exactly "1" is easy and "3" hard; anything else is medium.
Level LevelFromText(std::string_view text);

// The text the shutdown stores for a level: "1" easy, "2" medium, "3" hard.
std::string_view LevelText(Level level);

} // namespace pilkar
