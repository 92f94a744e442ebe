// What the stored settings texts mean: every comparison is exact, anything else is the default.
#pragma once

#include "game/strategy.h"
#include "language/language.h"

#include <string_view>

namespace pilkar {

// "Language": the text stored for each language.
inline constexpr PerLanguage<std::string_view> LanguageTexts{"German", "English", "Latin"};

// "ShowSettingsAtStart": only exactly "0" keeps the preferences dialog closed at start.
constexpr bool ShowsSettingsAtStart(std::string_view text)
{
    return text != "0";
}

// "Language": exactly the text of a language is that language; anything else is German.
constexpr Language LanguageFromText(std::string_view text)
{
    for (const Language language : AllLanguages)
        if (text == LanguageTexts[language])
            return language;
    return Language::German;
}

constexpr std::string_view LanguageText(Language language)
{
    return LanguageTexts[language];
}

// "Style" is read with StyleFromText of the style catalogue.

// "Level": exactly "1" is easy and "3" hard; anything else is medium.
Level LevelFromText(std::string_view text);

// The text the shutdown stores for a level: "1" easy, "2" medium, "3" hard.
std::string_view LevelText(Level level);

} // namespace pilkar
