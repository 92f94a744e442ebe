// The main window as designed: every control and menu entry with its name, place, size and text.
#pragma once

#include <QtGlobal>
#include <span>

namespace form1design {

inline constexpr int ClientWidth = 279;
inline constexpr int ClientHeight = 464;

enum class Kind { PictureBox, Frame, Label, Image, Button };

inline constexpr int NoColour = -1;

struct Control
{
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window's client area
    int x, y, width, height;
    bool shown;
    int background; // 0xRRGGBB or NoColour
    const char *text;
};

// In creation order: later controls lie above earlier ones.
std::span<const Control> Controls();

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

enum MenuFlag : unsigned {
    NoFlags = 0,
    Checkable = 1,
    Checked = 2 | Checkable,
    Disabled = 4,
    // Stands for the style catalogue's entries firstStyle to lastStyle, with their names and
    // captions; each is checkable, and the default style's entry is checked.
    StyleEntries = 8,
};

struct MenuEntry
{
    int depth; // 0: on the menu bar; an entry followed by deeper ones opens a submenu
    const char *name;
    const char *caption; // "-" is a separator line
    const char *shortcut;
    unsigned flags;
    int firstStyle = 0;
    int lastStyle = -1;
};

std::span<const MenuEntry> Menu();

} // namespace form1design
