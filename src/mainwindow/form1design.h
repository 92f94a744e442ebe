// The main window as designed: every control and menu entry with its name, place, size and text.
#pragma once

#include "design/windowbuilder.h"
#include "game/board.h"
#include "game/indicators.h"
#include "language/texts.h"
#include "styles/stylecatalogue.h"

#include <array>
#include <cstddef>
#include <QtGlobal>
#include <string_view>

namespace form1design {

using design::Row;

inline constexpr int ClientWidth = 279;
inline constexpr int ClientHeight = 464;

// The widgets of the main window beyond the standard ones (form1build.cpp).
QWidget *PictureBoxWidget(const Row &row, QWidget *parent);
QWidget *BorderedPictureBox(const Row &row, QWidget *parent);   // the standard single border
QWidget *ElementPictureWidget(const Row &row, QWidget *parent); // the cell is row.number
QWidget *LogoImage(const Row &row, QWidget *parent);            // stretches its picture
// A coloured indicator label; one lower than 17 pixels has a font of 11 pixels to fit, at the
// desktop font the design was set out with, and in proportion to the desktop's font otherwise.
QWidget *IndicatorLabel(const Row &row, QWidget *parent);

// The sixteen element pictures Reihe<r>Elem<p> inside GameFrame.
inline constexpr int ElementWidth = 11;
inline constexpr int ElementHeight = 49;
constexpr int ElementX(int pos)
{
    return 32 + 24 * (pos - 1);
}
constexpr int ElementY(int row)
{
    return 32 + 80 * (row - 1);
}
constexpr int CellNumber(pilkar::Cell cell)
{
    return 10 * cell.row + cell.pos;
}

namespace detail {

// Each surface with its text colour: white where black would read below 4.5:1.
inline constexpr design::Colours Red{0xC00000, 0xFFFFFF};
inline constexpr design::Colours Green{0x008000, 0xFFFFFF};
inline constexpr design::Colours Olive{0x808000, 0x000000};
inline constexpr design::Colours Cyan{0x00C0C0, 0x000000};

using namespace design;
using T = pilkar::TextId;

// clang-format off
inline constexpr Row BeforeElements[] = {
    // name                   make                  parent       x    y    w    h   shown   enabled  background text                       accessible name
    {"GewBild",             PictureBoxWidget,     nullptr,   232, 408,  41,  17, Hidden, Enabled, NoColour, {},                        T::MarkedPictureName},
    {"VorhBild",            PictureBoxWidget,     nullptr,    16, 400,  25,  33, Hidden, Enabled, NoColour, {},                        T::ElementPictureName},
    {"GameFrame",           Frame,                nullptr,    24,  48, 225, 345, Hidden, Enabled, NoColour, {},                        T::BoardName},
    {"ComputerAmZugRechts", IndicatorLabel,       nullptr,   136,  32, 114,  13, Hidden, Enabled, Red,      T::ComputerToMove},
    {"ComputerAmZugLinks",  IndicatorLabel,       nullptr,    24,  32, 114,  13, Hidden, Enabled, Red,      T::ComputerToMove},
    {"SpielerAmZugRechts",  IndicatorLabel,       nullptr,   136,  32, 114,  13, Hidden, Enabled, Green,    T::HumanToMove},
    {"SpielerAmZugLinks",   IndicatorLabel,       nullptr,    24,  32, 114,  13, Hidden, Enabled, Green,    T::HumanToMove},
    {"SpieltypCC",          IndicatorLabel,       nullptr,    40,   8, 193,  17, Hidden, Enabled, Olive,    T::TypeComputerVsComputer},
    {"SpieltypCM",          IndicatorLabel,       nullptr,    40,   8, 193,  17, Hidden, Enabled, Olive,    T::TypeComputerVsHuman},
    {"SpieltypMC",          IndicatorLabel,       nullptr,    40,   8, 193,  17, Hidden, Enabled, Olive,    T::TypeHumanVsComputer},
    {"Computer2amZug",      IndicatorLabel,       nullptr,   136,  32, 114,  13, Hidden, Enabled, Red,      T::ComputerToMove},
    {"Computer1AmZug",      IndicatorLabel,       nullptr,    24,  32, 114,  13, Hidden, Enabled, Red,      T::ComputerToMove},
    {"Image1",              LogoImage,            nullptr,    64, 400, 153,  41, Shown,  Enabled, NoColour, {},                        T::LogoName},
    {"SpieltypMM",          IndicatorLabel,       nullptr,    40,   8, 193,  17, Hidden, Enabled, Olive,    T::TypeHumanVsHuman},
    {"Spieler2amZug",       IndicatorLabel,       nullptr,   136,  32, 114,  13, Hidden, Enabled, Green,    T::Player2ToMove},
    {"Spieler1amZug",       IndicatorLabel,       nullptr,    23,  32, 114,  13, Hidden, Enabled, Green,    T::Player1ToMove},
    // A game between two machines: its type, and whose turn it is, this screen's player's or the
    // other's (named once known); the left labels stand for the side that began.
    {"SpieltypNetz",        IndicatorLabel,       nullptr,    40,   8, 193,  17, Hidden, Enabled, Olive,    T::TypeNetworkGame},
    {"NetzGegnerAmZugRechts", IndicatorLabel,     nullptr,   136,  32, 114,  13, Hidden, Enabled, Red,      T::OpponentToMove},
    {"NetzGegnerAmZugLinks",  IndicatorLabel,     nullptr,    24,  32, 114,  13, Hidden, Enabled, Red,      T::OpponentToMove},
    {"NetzSpielerAmZugRechts", IndicatorLabel,    nullptr,   136,  32, 114,  13, Hidden, Enabled, Green,    T::OwnTurn},
    {"NetzSpielerAmZugLinks", IndicatorLabel,     nullptr,    24,  32, 114,  13, Hidden, Enabled, Green,    T::OwnTurn},
    {"copyrightLeiste",     IndicatorLabel,       nullptr,     0, 448, 281,  17, Shown,  Enabled, Cyan,     "\u00a9 TolvaneSoft \u2013 Freeware"},
    // Inside GameFrame: the background, the element pictures above it, the button above those.
    {"Picture1",            BorderedPictureBox,   "GameFrame", 0,   8, 225, 337, Shown,  Enabled, NoColour, {},                        T::BoardBackgroundName},
};
inline constexpr Row AfterElements[] = {
    {"Ausfuehren",          Button,               "GameFrame", 136, 304, 73,  25, Hidden, Enabled, NoColour, T::Execute},
};
// clang-format on

inline constexpr std::size_t ElementCount = std::size(pilkar::RealCells);

// "Reihe<r>Elem<p>", for each element in the order of RealCells.
inline constexpr auto ElementNames = [] {
    std::array<std::array<char, 12>, ElementCount> names{};
    for (std::size_t i = 0; i < ElementCount; ++i) {
        const char prefix[] = "ReiheXElemY";
        for (std::size_t c = 0; c < sizeof prefix; ++c)
            names[i][c] = prefix[c];
        names[i][5] = char('0' + pilkar::RealCells[i].row);
        names[i][10] = char('0' + pilkar::RealCells[i].pos);
    }
    return names;
}();

constexpr auto Table()
{
    std::array<Row, std::size(BeforeElements) + ElementCount + std::size(AfterElements)> rows{};
    std::size_t i = 0;
    for (const Row &row : BeforeElements)
        rows[i++] = row;
    for (std::size_t e = 0; e < ElementCount; ++e) {
        const pilkar::Cell cell = pilkar::RealCells[e];
        rows[i++] = {ElementNames[e].data(),
                     ElementPictureWidget,
                     "GameFrame",
                     ElementX(cell.pos),
                     ElementY(cell.row),
                     ElementWidth,
                     ElementHeight,
                     Shown,
                     Enabled,
                     NoColour,
                     {},
                     {},
                     CellNumber(cell)};
    }
    for (const Row &row : AfterElements)
        rows[i++] = row;
    return rows;
}

} // namespace detail

// In creation order: later controls lie above earlier ones.
inline constexpr auto Controls = detail::Table();
static_assert(design::IsWellFormed(Controls));

constexpr std::size_t RowOf(std::string_view name)
{
    return design::RowOf(Controls, name);
}

inline constexpr std::size_t GameFrameRow = RowOf("GameFrame");
inline constexpr std::size_t Picture1Row = RowOf("Picture1");
inline constexpr std::size_t AusfuehrenRow = RowOf("Ausfuehren");
inline constexpr std::size_t VorhBildRow = RowOf("VorhBild");
inline constexpr std::size_t GewBildRow = RowOf("GewBild");
inline constexpr std::size_t Image1Row = RowOf("Image1");
// The rows of the indicator labels, in the order of pilkar::Indicator.
inline constexpr auto IndicatorRows = [] {
    std::array<std::size_t, pilkar::IndicatorNames.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = RowOf(pilkar::IndicatorNames[i]);
    return rows;
}();
// The row of each element picture, in the order of RealCells.
inline constexpr std::size_t FirstElementRow = std::size(detail::BeforeElements);

enum MenuFlag : unsigned {
    NoFlags = 0,
    Checkable = 1,
    Checked = 2 | Checkable,
    Disabled = 4,
    // Stands for the style catalogue's entries firstStyle to lastStyle, with their names and
    // captions; each is checkable, and the default style's entry is checked.
    StyleEntries = 8,
    // Stands for the entry of every language, in the order of AllLanguages.
    LanguageEntries = 16,
};

struct MenuEntry
{
    int depth; // 0: on the menu bar; an entry followed by deeper ones opens a submenu
    const char *name;
    pilkar::Caption caption; // "-" is a separator line
    const char *shortcut;
    unsigned flags;
    int firstStyle = 0;
    int lastStyle = -1;
};

// The entry of each language: its name, caption and shortcut; German is checked as designed.
inline constexpr pilkar::PerLanguage<MenuEntry> LanguageMenuEntries{
    MenuEntry{2, "mnuExtrasSpracheDeutsch", "&Deutsch", "F2", Checked},
    MenuEntry{2, "mnuExtrasSpracheEnglisch", "&English", "F3", Checkable},
    MenuEntry{2, "mnuExtrasSpracheLatinum", "&Latinum", "F4", Checkable},
};

namespace detail {

using TM = pilkar::TextId;

// The menu tree in order. The Spiel menu's last three entries and their separator, and the
// Extras menu's last entry, are the program's own beyond the design, in its style; their keys
// are those of the desktop's games.
// clang-format off
inline constexpr MenuEntry MenuTable[] = {
    {0, "mnuProgramm",                       TM::MenuProgram,         nullptr, NoFlags},
    {1, "mnuProgrammBeenden",                TM::MenuQuit,            nullptr, NoFlags},
    {0, "mnuSpiel",                          TM::MenuGame,            nullptr, NoFlags},
    {1, "mnuSpielMC",                        TM::MenuHumanVsComputer, "Ctrl+M", NoFlags},
    {1, "mnuSpielCM",                        TM::MenuComputerVsHuman, "Ctrl+C", NoFlags},
    {1, "mnuSpielMM",                        TM::MenuHumanVsHuman,    "Ctrl+H", NoFlags},
    {1, "mnuSpielNetzwerk",                  TM::MenuNetworkGame,     "Ctrl+N", NoFlags},
    {1, "mnuSpielDemo",                      TM::MenuDemo,            "Ctrl+D", NoFlags},
    {1, "mnuSpielStrich",                    "-",                     nullptr, NoFlags},
    {1, "mnuSpielZurueck",                   TM::MenuUndo,            "Ctrl+Z", Disabled},
    {1, "mnuSpielWiederholen",               TM::MenuRedo,            "Ctrl+Shift+Z", Disabled},
    {1, "mnuSpielTipp",                      TM::MenuHint,            "H",     Disabled},
    {0, "mnuExtras",                         TM::MenuExtras,          nullptr, NoFlags},
    {1, "mnuExtrasSchwierigkeitsgrad",       TM::MenuLevel,           nullptr, NoFlags},
    {2, "mnuExtrasSchwierigkeitsgradSchwer", TM::MenuHard,            "F5",    Checkable},
    {2, "mnuExtrasSchwierigkeitsgradMittel", TM::MenuMedium,          "F6",    Checked},
    {2, "mnuExtrasSchwierigkeitsgradLeicht", TM::MenuEasy,            "F7",    Checkable},
    {1, "mnuExtrasSprache",                  TM::MenuLanguage,        nullptr, NoFlags},
    {2, nullptr,                             {},                      nullptr, LanguageEntries},
    {1, "mnuExtrasStrich",                   "-",                     nullptr, NoFlags},
    {1, "mnuExtrasVoreinstellungen",         TM::MenuPreferences,     nullptr, NoFlags},
    {1, "mnuExtrasStatistik",                TM::MenuStatistics,      nullptr, NoFlags},
    {0, "mnuStil",                           TM::MenuStyle,           nullptr, NoFlags},
    {1, nullptr,                             {},                      nullptr, StyleEntries, 0, 0},
    {1, "mnustrich",                         "-",                     nullptr, NoFlags},
    {1, nullptr,                             {},                      nullptr, StyleEntries, 1, 10},
    {0, "mnuHelp",                           "&?",                    nullptr, NoFlags},
    {1, "mnuHelpHilfe",                      TM::MenuHelp,            "F1",    NoFlags},
    {1, "mnuHelpInfo",                       TM::MenuInfo,            nullptr, NoFlags},
};
// clang-format on

constexpr std::size_t ExpandedSize()
{
    std::size_t n = 0;
    for (const MenuEntry &entry : MenuTable)
        n += entry.flags & LanguageEntries ? pilkar::LanguageCount
             : entry.flags & StyleEntries  ? std::size_t(entry.lastStyle - entry.firstStyle + 1)
                                           : 1;
    return n;
}

} // namespace detail

// One entry of the menu tree with the rows that stand for the style catalogue's and the
// languages' entries expanded in place.
struct ExpandedEntry
{
    int depth;
    const char *name;
    pilkar::Caption caption;
    const char *shortcut;
    unsigned flags;
};

inline constexpr auto Menu = [] {
    std::array<ExpandedEntry, detail::ExpandedSize()> entries{};
    std::size_t i = 0;
    for (const MenuEntry &entry : detail::MenuTable) {
        if (entry.flags & LanguageEntries) {
            for (const MenuEntry &language : LanguageMenuEntries)
                entries[i++] = {entry.depth, language.name, language.caption, language.shortcut,
                                language.flags};
        } else if (entry.flags & StyleEntries) {
            for (int n = entry.firstStyle; n <= entry.lastStyle; ++n) {
                const pilkar::StyleEntry &style = pilkar::StyleRow(pilkar::StyleNumber(n));
                entries[i++] = {entry.depth, style.menuEntry.data(),
                                n == pilkar::RandomStyleNumber
                                    ? pilkar::Caption(pilkar::TextId::MenuRandomStyle)
                                    : pilkar::Caption(style.menuCaption.data()),
                                nullptr, n == pilkar::ClassicStyle ? unsigned(Checked) : Checkable};
            }
        } else {
            entries[i++] = {entry.depth, entry.name, entry.caption, entry.shortcut, entry.flags};
        }
    }
    return entries;
}();

namespace detail {
constexpr std::size_t FindMenuRow(std::string_view name)
{
    for (std::size_t i = 0; i < Menu.size(); ++i)
        if (Menu[i].name && std::string_view(Menu[i].name) == name)
            return i;
    throw "no menu entry of that name";
}
} // namespace detail

// The row of the entry `name` in Menu; a name that is not there does not compile.
consteval std::size_t MenuRow(std::string_view name)
{
    return detail::FindMenuRow(name);
}

// The rows of the languages' entries, in the order of AllLanguages, and of the styles' entries,
// by style number.
inline constexpr auto LanguageRows = [] {
    std::array<std::size_t, pilkar::LanguageCount> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = detail::FindMenuRow(LanguageMenuEntries[pilkar::AllLanguages[i]].name);
    return rows;
}();
inline constexpr auto StyleRows = [] {
    std::array<std::size_t, pilkar::StyleCatalogue.size()> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = detail::FindMenuRow(pilkar::StyleCatalogue[i].menuEntry);
    return rows;
}();

} // namespace form1design
