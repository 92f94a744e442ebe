// The preferences dialog as designed: every control with its name, place, size and text, and
// the dialog's texts in both languages.
#pragma once

#include <span>

namespace form3design {

inline constexpr int ClientWidth = 261;
inline constexpr int ClientHeight = 498;

enum class Kind { Label, Frame, Option, Button, CheckBox };

struct Control
{
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the dialog itself; otherwise the frame it lies in
    // An option or check box lower than its style's indicator grows to the indicator's height.
    int x, y, width, height;
    bool enabled;
    const char *text;  // as designed (German)
    const char *value; // an option's setting: the language or the style number text
};

// In creation order: frames before the options inside them.
std::span<const Control> Controls();

struct Texts
{
    const char *name; // "Form3" is the window title
    const char *german;
    const char *english;
};

// The eight texts that change with the language, in the order they are applied.
std::span<const Texts> LanguageTexts();

} // namespace form3design
