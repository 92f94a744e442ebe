// The indicator labels. Which are shown follows from the game state (ShownIndicators):
// exactly one type label and one turn label of its pair while a game is on, none otherwise.
#pragma once

#include <array>
#include <string_view>

namespace pilkar {

// In the order the display hides them at the end of a game.
enum class Indicator {
    SpieltypMM,
    SpieltypMC,
    SpieltypCM,
    SpieltypCC,
    Spieler1amZug,
    Spieler2amZug,
    Computer1AmZug,
    Computer2amZug,
    SpielerAmZugLinks,
    SpielerAmZugRechts,
    ComputerAmZugLinks,
    ComputerAmZugRechts,
    // A game between two machines: its type label, and each side's turn label as this screen's
    // player and as the other machine's.
    SpieltypNetz,
    NetzSpielerAmZugLinks,
    NetzSpielerAmZugRechts,
    NetzGegnerAmZugLinks,
    NetzGegnerAmZugRechts,
};

inline constexpr std::array<std::string_view, 17> IndicatorNames{
    "SpieltypMM",        "SpieltypMC",         "SpieltypCM",         "SpieltypCC",
    "Spieler1amZug",     "Spieler2amZug",      "Computer1AmZug",     "Computer2amZug",
    "SpielerAmZugLinks", "SpielerAmZugRechts", "ComputerAmZugLinks", "ComputerAmZugRechts",
    "SpieltypNetz",      "NetzSpielerAmZugLinks", "NetzSpielerAmZugRechts",
    "NetzGegnerAmZugLinks", "NetzGegnerAmZugRechts"};

constexpr std::string_view IndicatorName(Indicator i)
{
    return IndicatorNames[int(i)];
}

} // namespace pilkar
