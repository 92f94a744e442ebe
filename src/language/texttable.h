// The German and English texts of the main window: one row per control, in the order applied.
#pragma once

#include <span>

namespace language {

struct TextRow
{
    const char *control; // objectName of a menu entry, label or button; "Form1" is the title
    const char *german;
    const char *english;
};

std::span<const TextRow> MainWindowTexts();

// The accessible names of the main window's controls that show no text of their own; a label or
// button is named by its text.
std::span<const TextRow> AccessibleNames();

} // namespace language
