// LanguageSwitch: shows the window's texts in a language and sets the two check marks.
#include "languageswitch.h"

#include <QAction>

LanguageSwitch::LanguageSwitch(design::ShownTexts texts, QAction *deutsch, QAction *englisch)
    : texts_(std::move(texts)), deutsch_(deutsch), englisch_(englisch)
{
}

void LanguageSwitch::Apply(pilkar::Language language)
{
    texts_.Apply(language);
    const bool german = language == pilkar::Language::German;
    (german ? deutsch_ : englisch_)->setChecked(true);
    (german ? englisch_ : deutsch_)->setChecked(false);
    if (applied_)
        applied_();
}

void LanguageSwitch::ApplyGermanTexts()
{
    Apply(pilkar::Language::German);
}
void LanguageSwitch::ApplyEnglishTexts()
{
    Apply(pilkar::Language::English);
}

void LanguageSwitch::GermanCommand()
{
    englisch_->setChecked(false);
    deutsch_->setChecked(true);
    ApplyGermanTexts();
}

void LanguageSwitch::EnglishCommand()
{
    deutsch_->setChecked(false);
    englisch_->setChecked(true);
    ApplyEnglishTexts();
}

bool LanguageSwitch::IsChecked(pilkar::Language language) const
{
    return (language == pilkar::Language::German ? deutsch_ : englisch_)->isChecked();
}
