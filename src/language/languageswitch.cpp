// LanguageSwitch: shows the window's texts in a language and sets the language check marks.
#include "languageswitch.h"

#include <QAction>

LanguageSwitch::LanguageSwitch(design::ShownTexts texts, const Entries &entries)
    : texts_(std::move(texts))
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries_[i] = entries[i];
}

void LanguageSwitch::Apply(pilkar::Language language)
{
    texts_.Apply(language);
    for (const pilkar::Language each : pilkar::AllLanguages)
        entries_[pilkar::Column(each)]->setChecked(each == language);
}
