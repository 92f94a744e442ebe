// One builder for every window as designed: a table of rows (name, widget, parent, place, size,
// visibility, colour, texts) becomes the widgets, with typed pointers to each and the texts
// that follow the language.
#pragma once

#include "language/texts.h"

#include <cstddef>
#include <functional>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QScreen;

class QWidget;

namespace design {

struct Row;

// Makes a row's widget as a child of `parent`; the builder then names, places and fills it.
using Make = QWidget *(*)(const Row &row, QWidget *parent);

// A designed surface colour and the text colour drawn on it, each 0xRRGGBB; a surface with its
// own colour carries its own text colour too, so it reads the same on a dark desktop.
struct Colours
{
    int background = -1; // -1: the desktop's
    int text = -1;
};
inline constexpr Colours NoColour{};
inline constexpr bool Shown = true;
inline constexpr bool Hidden = false;
inline constexpr bool Enabled = true;
inline constexpr bool Disabled = false;

struct Row
{
    const char *name; // the objectName
    Make make;
    const char *parent; // the name of an earlier row; nullptr: the window itself
    int x, y, width, height;
    bool shown = Shown;
    bool enabled = Enabled;
    Colours colours = NoColour;
    pilkar::Caption text = {};
    pilkar::Caption accessibleName = {}; // none: a label or button is named by its text
    int number = 0;                      // what the control stands for, where it stands for one
};

// The standard widgets. A label's text is centred, as every label of the design has it. Every
// label the builder makes shows its text as plain text unless its maker chose a format.
QWidget *Label(const Row &row, QWidget *parent);
QWidget *Frame(const Row &row, QWidget *parent);
QWidget *Button(const Row &row, QWidget *parent);
// A button that Enter never presses for being the dialog's default: Enter goes to what has the
// focus.
QWidget *PlainButton(const Row &row, QWidget *parent);
QWidget *Option(const Row &row, QWidget *parent);
QWidget *CheckBox(const Row &row, QWidget *parent);
// A rich-text view, wrapped to its width, with a caret the arrow keys move.
QWidget *Document(const Row &row, QWidget *parent);

// The row of this name; at compile time, a name no row has does not compile.
constexpr std::size_t RowOf(std::span<const Row> rows, std::string_view name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (name == rows[i].name)
            return i;
    throw "no row of this name"; // only reached at compile time, where it stops the build
}

// What every table must be, checked where the table is defined: names given and unique, each
// parent an earlier row, a designed background with a designed text colour. (Whether a row has a widget to make cannot be asked of a function's
// address at compile time in every build; a row without one fails as its window is built.)
constexpr bool IsWellFormed(std::span<const Row> rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::string_view(rows[i].name).empty())
            return false;
        bool parentFound = !rows[i].parent;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(rows[i].name) == rows[j].name)
                return false;
            parentFound = parentFound || std::string_view(rows[i].parent) == rows[j].name;
        }
        if (!parentFound)
            return false;
        if ((rows[i].colours.background < 0) != (rows[i].colours.text < 0))
            return false;
    }
    return true;
}

// The texts of a window that follow the language, each with where it is shown.
class ShownTexts
{
public:
    void Add(pilkar::TextId text, std::function<void(const QString &)> show);
    void Apply(pilkar::Language language) const;

private:
    std::vector<std::pair<pilkar::TextId, std::function<void(const QString &)>>> texts_;
};

// The widgets built from a table, by row.
class Built
{
public:
    template <class W> W *Get(std::size_t row) const { return qobject_cast<W *>(Widget(row)); }
    QWidget *Widget(std::size_t row) const;
    std::size_t size() const { return widgets_.size(); }
    QWidget *window() const { return window_; }
    // Every text of the table that follows the language, with where it is shown.
    const ShownTexts &texts() const { return texts_; }

private:
    friend Built BuildFromTable(QWidget *, std::span<const Row>, pilkar::Language);
    std::vector<QWidget *> widgets_;
    QWidget *window_ = nullptr;
    ShownTexts texts_;
};

// Builds the rows in order inside `window`, later rows above earlier ones, with the texts of
// `language`.
Built BuildFromTable(QWidget *window, std::span<const Row> rows, pilkar::Language language);

// How much larger the desktop's font is than the one the design's sizes were set out with (the
// toolkit's default of 9 points): a font the design fixes keeps its ratio to the desktop's.
qreal DesktopFontScale(const QWidget *widget);

// Grows the built window where a text, in any language, needs more room than the design gives
// it with the fonts its widgets have now. A control grows to its text (one with centred text on
// both sides, the others to the right; all of them down); what lies to its right or below it
// moves on once the growth would eat more than half the gap between them, and moves along with
// whatever it lies beside; a frame grows around what it holds, and a text control that spans
// its parent's width keeps spanning it. The design's places and sizes are the least, so at the
// design's own font nothing changes. Returns the window's client size: at least `designed`, and
// `leastWidth` wide.
//
// A control whose text the window sets as it runs (a status line) names no text in its row:
// `more` gives the texts it can show, so that there is room for them too.
struct MoreTexts
{
    std::size_t row;
    QStringList texts;
};
QSize FitToTexts(const Built &built, std::span<const Row> rows, QSize designed, int leastWidth = 0,
                 std::span<const MoreTexts> more = {});

// Puts a shown window in the middle of the available area of `screen`, or of its own screen.
void CentreOnScreen(QWidget *window, QScreen *screen = nullptr);

} // namespace design
