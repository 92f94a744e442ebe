// The German/English switch of the main window: the texts of a language and its check mark, put
// on the window when the session's language changes.
#pragma once

#include "game/language.h"

#include <functional>
#include <QPointer>

class QAction;
class QWidget;

class LanguageSwitch
{
public:
    // `window` is searched by objectName for the controls of the text table.
    LanguageSwitch(QWidget *window, QAction *deutsch, QAction *englisch);

    void ApplyGermanTexts();
    void ApplyEnglishTexts();

    // Runs after every switch, for what speaks the language beyond the text table.
    void SetAppliedHandler(std::function<void()> applied) { applied_ = std::move(applied); }

private:
    void Apply(pilkar::Language language);

    QWidget *window_;
    QPointer<QAction> deutsch_;
    QPointer<QAction> englisch_;
    std::function<void()> applied_;
};
