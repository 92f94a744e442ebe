// The ten built-in picture styles and random style: one table row per style, and the mapping of a
// stored style text back to a style.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pilkar {

// 0 is random style, 1 to 10 the built-in styles; the text form "0" ... "10" is what is stored.
using StyleNumber = std::int16_t;

inline constexpr StyleNumber RandomStyleNumber = 0;
inline constexpr StyleNumber ClassicStyle = 2;
inline constexpr StyleNumber StyleCount = 10; // the built-in styles, numbered 1 to StyleCount

struct StyleEntry
{
    StyleNumber number;
    std::string_view numberText; // the stored form of the number
    // The resource form that carries the style's pictures; its pictures live in the resource
    // folder of the same name. Empty for random style, which has no pictures.
    std::string_view resourceForm;
    std::string_view presentPicture; // shown for an element that lies on the board
    std::string_view markedPicture;  // shown for an element marked for the current move
    std::string_view background;     // the board background
    std::string_view menuEntry;
    std::string_view menuCaption; // the same in every language, except random style's
    std::string_view preferenceOption;
    std::string_view optionCaption;
};

// Row n is style number n. Time's form is TimeStil while its pictures say Time; Walhalla's menu
// caption is "&Valhalla" while everything else of it says Walhalla.
// clang-format off
inline constexpr std::array<StyleEntry, StyleCount + 1> StyleCatalogue{{
    {0,  "0",  "",         "",                  "",                 "",             "mnuStilZufall",   "&Zuf\u00e4lliger Stil", "PrefZufall",   "Zuf\u00e4lliger Stil"},
    {1,  "1",  "Arctic",   "ArcticVorhanden",   "ArcticGewaehlt",   "ArcticBack",   "mnuStilArctic",   "&Arctic",               "PrefArctic",   "Arctic"},
    {2,  "2",  "Classic",  "ClassicVorhanden",  "ClassicGewaehlt",  "ClassicBack",  "mnuStilClassic",  "&Classic",              "PrefClassic",  "Classic"},
    {3,  "3",  "Egypt",    "EgyptVorhanden",    "EgyptGewaehlt",    "EgyptBack",    "mnuStilEgypt",    "&Egypt",                "PrefEgypt",    "Egypt"},
    {4,  "4",  "Emerald",  "EmeraldVorhanden",  "EmeraldGewaehlt",  "EmeraldBack",  "mnuStilEmerald",  "E&merald",              "PrefEmerald",  "Emerald"},
    {5,  "5",  "Fantasy",  "FantasyVorhanden",  "FantasyGewaehlt",  "FantasyBack",  "mnuStilFantasy",  "&Fantasy",              "PrefFantasy",  "Fantasy"},
    {6,  "6",  "HighTech", "HighTechVorhanden", "HighTechGewaehlt", "HighTechBack", "mnuStilHighTech", "&High Tech",            "PrefHighTech", "High Tech"},
    {7,  "7",  "Ocean",    "OceanVorhanden",    "OceanGewaehlt",    "OceanBack",    "mnuStilOcean",    "&Ocean",                "PrefOcean",    "Ocean"},
    {8,  "8",  "Space",    "SpaceVorhanden",    "SpaceGewaehlt",    "SpaceBack",    "mnuStilSpace",    "&Space",                "PrefSpace",    "Space"},
    {9,  "9",  "TimeStil", "TimeVorhanden",     "TimeGewaehlt",     "TimeBack",     "mnuStilTime",     "&Time",                 "PrefTime",     "Time"},
    {10, "10", "Walhalla", "WalhallaVorhanden", "WalhallaGewaehlt", "WalhallaBack", "mnuStilWalhalla", "&Valhalla",             "PrefWalhalla", "Walhalla"},
}};
// clang-format on

// The catalogue row of style n (0 to StyleCount).
constexpr const StyleEntry &StyleRow(StyleNumber n)
{
    return StyleCatalogue[std::size_t(n)];
}

// The resource form of the logo and its one picture; the logo belongs to no style.
inline constexpr std::string_view LogoForm = "Logo";
inline constexpr std::string_view LogoPicture = "LogoBild";

// A stored or remembered style text back to a style: only exactly "0" to "10" select; any other
// text, the empty one of a missing value included, is Classic.
StyleNumber StyleFromText(std::string_view text);

} // namespace pilkar
