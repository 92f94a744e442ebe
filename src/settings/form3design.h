// The preferences dialog as designed: every control with its name, place, size and text, and
// the option of each language.
#pragma once

#include "language/texts.h"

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
    pilkar::Caption text;
    const char *value; // a style option's number text
};

// In creation order: frames before the options inside them.
std::span<const Control> Controls();

inline constexpr pilkar::TextId Title = pilkar::TextId::PreferencesTitle;

// The option that stands for each language.
inline constexpr pilkar::PerLanguage<const char *> LanguageOptions{"PrefDeutsch", "PrefEnglisch"};

} // namespace form3design
