// The language switch of the main window: the texts of a language and its check mark, put on
// the window when the session's language changes.
#pragma once

#include "design/windowbuilder.h"
#include "language/language.h"

#include <array>
#include <QPointer>

class QAction;

class LanguageSwitch
{
public:
    // The menu entry of each language, in the order of AllLanguages.
    using Entries = std::array<QAction *, pilkar::LanguageCount>;

    // `texts` are the window's texts that follow the language.
    LanguageSwitch(design::ShownTexts texts, const Entries &entries);

    // The texts of this language, and the check mark on its entry alone.
    void Apply(pilkar::Language language);

private:
    design::ShownTexts texts_;
    std::array<QPointer<QAction>, pilkar::LanguageCount> entries_;
};
