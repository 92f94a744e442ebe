// The tables of the main window: controls with their places, sizes, colours and texts, and the
// whole menu tree in order.
#include "form1design.h"

namespace form1design {

namespace {

constexpr int Red = 0xC00000;
constexpr int Green = 0x008000;
constexpr int Olive = 0x808000;
constexpr int Cyan = 0x00C0C0;

// clang-format off
constexpr Control ControlTable[] = {
    // name                   kind             parent       x    y    w    h   shown  background text
    {"GewBild",             Kind::PictureBox, nullptr,   232, 408,  41,  17, false, NoColour, ""},
    {"VorhBild",            Kind::PictureBox, nullptr,    16, 400,  25,  33, false, NoColour, ""},
    {"GameFrame",           Kind::Frame,      nullptr,    24,  48, 225, 345, false, NoColour, ""},
    {"ComputerAmZugRechts", Kind::Label,      nullptr,   136,  32, 114,  13, false, Red,      "ComputerAmZug"},
    {"ComputerAmZugLinks",  Kind::Label,      nullptr,    24,  32, 114,  13, false, Red,      "Computer am Zug"},
    {"SpielerAmZugRechts",  Kind::Label,      nullptr,   136,  32, 114,  13, false, Green,    "Ihr Zug, Mensch"},
    {"SpielerAmZugLinks",   Kind::Label,      nullptr,    24,  32, 114,  13, false, Green,    "Ihr Zug, Mensch"},
    {"SpieltypCC",          Kind::Label,      nullptr,    40,   8, 193,  17, false, Olive,    "Computer vs. Computer"},
    {"SpieltypCM",          Kind::Label,      nullptr,    40,   8, 193,  17, false, Olive,    "Computer vs. Mensch"},
    {"SpieltypMC",          Kind::Label,      nullptr,    40,   8, 193,  17, false, Olive,    "Mensch vs. Computer"},
    {"Computer2amZug",      Kind::Label,      nullptr,   136,  32, 114,  13, false, Red,      "Computer am Zug"},
    {"Computer1AmZug",      Kind::Label,      nullptr,    24,  32, 114,  13, false, Red,      "Computer am Zug"},
    {"Image1",              Kind::Image,      nullptr,    64, 400, 153,  41, true,  NoColour, ""},
    {"SpieltypMM",          Kind::Label,      nullptr,    40,   8, 193,  17, false, Olive,    "Mensch vs. Mensch"},
    {"Spieler2amZug",       Kind::Label,      nullptr,   136,  32, 114,  13, false, Green,    "Ihr Zug, Spieler 2"},
    {"Spieler1amZug",       Kind::Label,      nullptr,    23,  32, 114,  13, false, Green,    "Ihr Zug, Spieler 1"},
    {"copyrightLeiste",     Kind::Label,      nullptr,     0, 448, 281,  17, true,  Cyan,
        "\u00a9 TolvaneSoft \u2013 Freeware"},
    // Inside GameFrame; the element pictures are added between Picture1 and Ausfuehren.
    {"Picture1",            Kind::PictureBox, "GameFrame", 0,   8, 225, 337, true,  NoColour, ""},
    {"Ausfuehren",          Kind::Button,     "GameFrame", 136, 304, 73,  25, false, NoColour, "Ausf\u00fchren"},
};

constexpr MenuEntry MenuTable[] = {
    {0, "mnuProgramm",                       "&Programm",             nullptr, NoFlags},
    {1, "mnuProgrammBeenden",                "&Beenden",              nullptr, NoFlags},
    {0, "mnuSpiel",                          "&Spiel",                nullptr, NoFlags},
    {1, "mnuSpielMC",                        "&Mensch vs. Computer",  "Ctrl+M", NoFlags},
    {1, "mnuSpielCM",                        "&Computer vs. Mensch",  "Ctrl+C", NoFlags},
    {1, "mnuSpielMM",                        "Mensc&h vs. Mensch",    "Ctrl+H", NoFlags},
    {1, "mnuSpielNetzwerk",                  "&Netzwerkspiel",        "Ctrl+N", Disabled},
    {1, "mnuSpielDemo",                      "&Demo",                 "Ctrl+D", NoFlags},
    {0, "mnuExtras",                         "&Extras",               nullptr, NoFlags},
    {1, "mnuExtrasSchwierigkeitsgrad",       "Sch&wierigkeitsgrad",   nullptr, NoFlags},
    {2, "mnuExtrasSchwierigkeitsgradSchwer", "&Schwer",               "F5",    Checkable},
    {2, "mnuExtrasSchwierigkeitsgradMittel", "&Mittel",               "F6",    Checked},
    {2, "mnuExtrasSchwierigkeitsgradLeicht", "&Leicht",               "F7",    Checkable},
    {1, "mnuExtrasSprache",                  "&Sprache w\u00e4hlen",  nullptr, NoFlags},
    {2, "mnuExtrasSpracheDeutsch",           "&Deutsch",              "F2",    Checked},
    {2, "mnuExtrasSpracheEnglisch",          "&English",              "F3",    Checkable},
    {2, "mnuExtrasSpracheLatinum",           "&Latinum",              "F4",    NoFlags},
    {1, "mnuExtrasStrich",                   "-",                     nullptr, NoFlags},
    {1, "mnuExtrasVoreinstellungen",         "&Voreinstellungen...",  nullptr, NoFlags},
    {0, "mnuStil",                           "S&til",                 nullptr, NoFlags},
    {1, nullptr,                             nullptr,                 nullptr, StyleEntries, 0, 0},
    {1, "mnustrich",                         "-",                     nullptr, NoFlags},
    {1, nullptr,                             nullptr,                 nullptr, StyleEntries, 1, 10},
    {0, "mnuHelp",                           "&?",                    nullptr, NoFlags},
    {1, "mnuHelpHilfe",                      "&Hilfe",                "F1",    NoFlags},
    {1, "mnuHelpInfo",                       "&Info...",              nullptr, NoFlags},
};
// clang-format on

} // namespace

std::span<const Control> Controls()
{
    return ControlTable;
}
std::span<const MenuEntry> Menu()
{
    return MenuTable;
}

} // namespace form1design
