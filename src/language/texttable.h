// Which text of the table each control of the main window shows, in the order applied.
#pragma once

#include "texts.h"

#include <span>

namespace language {

struct TextRow
{
    const char *control; // objectName of a menu entry, label or button; "Form1" is the title
    pilkar::TextId text;
};

std::span<const TextRow> MainWindowTexts();

// The accessible names of the main window's controls that show no text of their own; a label or
// button is named by its text.
std::span<const TextRow> AccessibleNames();

} // namespace language
