// The menu tree of the main window, in order.
#include "form1design.h"

namespace form1design {

namespace {

using T = pilkar::TextId;

// clang-format off
constexpr MenuEntry MenuTable[] = {
    {0, "mnuProgramm",                       T::MenuProgram,         nullptr, NoFlags},
    {1, "mnuProgrammBeenden",                T::MenuQuit,            nullptr, NoFlags},
    {0, "mnuSpiel",                          T::MenuGame,            nullptr, NoFlags},
    {1, "mnuSpielMC",                        T::MenuHumanVsComputer, "Ctrl+M", NoFlags},
    {1, "mnuSpielCM",                        T::MenuComputerVsHuman, "Ctrl+C", NoFlags},
    {1, "mnuSpielMM",                        T::MenuHumanVsHuman,    "Ctrl+H", NoFlags},
    {1, "mnuSpielNetzwerk",                  T::MenuNetworkGame,     "Ctrl+N", NoFlags},
    {1, "mnuSpielDemo",                      T::MenuDemo,            "Ctrl+D", NoFlags},
    {0, "mnuExtras",                         T::MenuExtras,          nullptr, NoFlags},
    {1, "mnuExtrasSchwierigkeitsgrad",       T::MenuLevel,           nullptr, NoFlags},
    {2, "mnuExtrasSchwierigkeitsgradSchwer", T::MenuHard,            "F5",    Checkable},
    {2, "mnuExtrasSchwierigkeitsgradMittel", T::MenuMedium,          "F6",    Checked},
    {2, "mnuExtrasSchwierigkeitsgradLeicht", T::MenuEasy,            "F7",    Checkable},
    {1, "mnuExtrasSprache",                  T::MenuLanguage,        nullptr, NoFlags},
    {2, nullptr,                             {},                     nullptr, LanguageEntries},
    {1, "mnuExtrasStrich",                   "-",                    nullptr, NoFlags},
    {1, "mnuExtrasVoreinstellungen",         T::MenuPreferences,     nullptr, NoFlags},
    {0, "mnuStil",                           T::MenuStyle,           nullptr, NoFlags},
    {1, nullptr,                             {},                     nullptr, StyleEntries, 0, 0},
    {1, "mnustrich",                         "-",                    nullptr, NoFlags},
    {1, nullptr,                             {},                     nullptr, StyleEntries, 1, 10},
    {0, "mnuHelp",                           "&?",                   nullptr, NoFlags},
    {1, "mnuHelpHilfe",                      T::MenuHelp,            "F1",    NoFlags},
    {1, "mnuHelpInfo",                       T::MenuInfo,            nullptr, NoFlags},
};
// clang-format on

} // namespace

// Gives a view of the constant table, which lives as long as the program, so callers may keep
// references to its rows. Three of the 24 rows are placeholders with a null name and an empty
// caption; a caller must test their flags before using either. ExpandedMenu turns them into three
// languages, one style and ten styles, 35 entries in all.
std::span<const MenuEntry> Menu()
{
    // The span takes its length from the array, so a new row needs no count changed. The order of
    // rows is the order on screen, and a row's parent is the nearest one above it with a smaller
    // depth. WireCommands looks entries up by these names, so a renamed row must be renamed there
    // too.
    return MenuTable;
}

} // namespace form1design
