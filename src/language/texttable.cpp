// The text table of the main window.
#include "texttable.h"

namespace language {
namespace {

// clang-format off
constexpr TextRow Rows[] = {
    {"mnuProgramm",                       "&Programm",             "&Program"},
    {"mnuProgrammBeenden",                "&Beenden",              "&Quit"},
    {"mnuSpiel",                          "&Spiel",                "&Game"},
    {"mnuSpielMC",                        "&Mensch vs. Computer",  "Hu&man vs. Computer"},
    {"mnuSpielCM",                        "&Computer vs. Mensch",  "&Computer vs. Human"},
    {"mnuSpielMM",                        "Mensc&h vs. Mensch",    "&Human vs. Human"},
    {"mnuSpielDemo",                      "&Demo",                 "&Demo"},
    {"mnuSpielNetzwerk",                  "&Netzwerkspiel",        "Game via &Network"},
    {"mnuExtras",                         "&Extras",               "&Extras"},
    {"mnuExtrasSchwierigkeitsgrad",       "Sch&wierigkeitsgrad",   "&Level"},
    {"mnuExtrasSchwierigkeitsgradSchwer", "&Schwer",               "&Difficult"},
    {"mnuExtrasSchwierigkeitsgradMittel", "&Mittel",               "&Medium"},
    {"mnuExtrasSchwierigkeitsgradLeicht", "&Leicht",               "&Easy"},
    {"mnuExtrasSprache",                  "&Sprache",              "&Language"},
    {"mnuExtrasVoreinstellungen",         "&Voreinstellungen...",  "&Preferences..."},
    {"mnuStil",                           "S&til",                 "&Style"},
    {"mnuStilZufall",                     "&Zuf\u00e4lliger Stil", "&Random Style"},
    {"mnuHelpHilfe",                      "&Hilfe",                "&Help"},
    {"mnuHelpInfo",                       "&Info",                 "&Info"},
    {"Spieler1amZug",                     "Ihr Zug, Spieler 1",    "Your move, Player 1"},
    {"Spieler2amZug",                     "Ihr Zug, Spieler 2",    "Your move, Player 2"},
    {"SpielerAmZugLinks",                 "Ihr Zug, Mensch",       "Your move, Human"},
    {"SpielerAmZugRechts",                "Ihr Zug, Mensch",       "Your move, Human"},
    {"Computer1AmZug",                    "Computer am Zug",       "Computer moving"},
    {"Computer2amZug",                    "Computer am Zug",       "Computer moving"},
    {"ComputerAmZugLinks",                "Computer am Zug",       "Computer moving"},
    {"ComputerAmZugRechts",               "Computer am Zug",       "Computer moving"},
    {"SpieltypMM",                        "Mensch vs. Mensch",     "Human vs. Human"},
    {"SpieltypMC",                        "Mensch vs. Computer",   "Human vs. Computer"},
    {"SpieltypCM",                        "Computer vs. Mensch",   "Computer vs. Human"},
    {"SpieltypCC",                        "Computer vs. Computer", "Computer vs. Computer"},
    {"Ausfuehren",                        "Ausf\u00fchren",        "Apply"},
    {"Form1",                             "Das Pilkar-Spiel",      "The Pilkar Spiel"},
};

constexpr TextRow NameRows[] = {
    {"GameFrame", "Spielbrett",                       "Game board"},
    {"Picture1",  "Hintergrund des Spielbretts",      "Board background"},
    {"Image1",    "Pilkar-Logo",                      "Pilkar logo"},
    {"VorhBild",  "Bild eines Elements",              "Picture of an element"},
    {"GewBild",   "Bild eines markierten Elements",   "Picture of a marked element"},
};
// clang-format on

} // namespace

std::span<const TextRow> MainWindowTexts()
{
    return Rows;
}

std::span<const TextRow> AccessibleNames()
{
    return NameRows;
}

} // namespace language
