// One builder for every window as designed: a table of rows (name, widget, parent, place, size,
// visibility, colour, texts) becomes the widgets, with typed pointers to each and the texts
// that follow the language.
#pragma once

#include "language/texts.h"

#include <cstddef>
#include <functional>
#include <QPointer>
#include <QString>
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

inline constexpr int NoColour = -1;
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
    int background = NoColour; // 0xRRGGBB
    pilkar::Caption text = {};
    pilkar::Caption accessibleName = {}; // none: a label or button is named by its text
    int number = 0;                      // what the control stands for, where it stands for one
};

// The standard widgets. A label's text is centred, as every label of the design has it.
QWidget *Label(const Row &row, QWidget *parent);
QWidget *Frame(const Row &row, QWidget *parent);
QWidget *Button(const Row &row, QWidget *parent);
QWidget *Option(const Row &row, QWidget *parent);
QWidget *CheckBox(const Row &row, QWidget *parent);
QWidget *Document(const Row &row, QWidget *parent); // a rich-text view, wrapped to its width

// The row of this name; at compile time, a name no row has does not compile.
constexpr std::size_t RowOf(std::span<const Row> rows, std::string_view name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (name == rows[i].name)
            return i;
    throw "no row of this name"; // only reached at compile time, where it stops the build
}

// What every table must be, checked where the table is defined: names given and unique, each
// parent an earlier row. (Whether a row has a widget to make cannot be asked of a function's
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
    // Every text of the table that follows the language, with where it is shown.
    const ShownTexts &texts() const { return texts_; }

private:
    friend Built BuildFromTable(QWidget *, std::span<const Row>, pilkar::Language);
    std::vector<QWidget *> widgets_;
    ShownTexts texts_;
};

// Builds the rows in order inside `window`, later rows above earlier ones, with the texts of
// `language`.
Built BuildFromTable(QWidget *window, std::span<const Row> rows, pilkar::Language language);

// Puts a shown window in the middle of the available area of `screen`, or of its own screen.
void CentreOnScreen(QWidget *window, QScreen *screen = nullptr);

} // namespace design
