// The German/English switch of the main window. The two language check marks are the record of
// the language in use, read by everything that speaks.
#pragma once

#include "design/windowbuilder.h"
#include "language/language.h"

#include <functional>
#include <QPointer>

class QAction;

class LanguageSwitch
{
public:
    // `texts` are the window's texts that follow the language.
    LanguageSwitch(design::ShownTexts texts, QAction *deutsch, QAction *englisch);

    // The texts of this language and its check mark.
    void Apply(pilkar::Language language);
    void ApplyGermanTexts();
    void ApplyEnglishTexts();
    // The menu commands: the same, reached by the entries and F2 / F3.
    void GermanCommand();
    void EnglishCommand();

    bool IsChecked(pilkar::Language language) const;

    // Runs after every switch, for what speaks the language beyond the text table.
    void SetAppliedHandler(std::function<void()> applied) { applied_ = std::move(applied); }

private:
    design::ShownTexts texts_;
    QPointer<QAction> deutsch_;
    QPointer<QAction> englisch_;
    std::function<void()> applied_;
};
