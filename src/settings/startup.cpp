// The start-up in its designed order.
#include "startup.h"

#include "settingsstore.h"
#include "settingstexts.h"
#include "styles/stylecatalogue.h"

namespace {

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

StartSettings RunStartUp(const SettingsStore &store, StartUpTarget &target)
{
    StartSettings s;

    s.showSettingsFlag =
        pilkar::ShowsSettingsAtStart(Utf8(store.ReadSetting(ShowSettingsAtStartKey)));

    const pilkar::Language language =
        pilkar::LanguageFromText(Utf8(store.ReadSetting(LanguageKey)));
    const std::string_view text = pilkar::LanguageText(language);
    s.languageSetting = QString::fromLatin1(text.data(), qsizetype(text.size()));
    target.ApplyLanguage(language);

    s.styleSetting = store.ReadSetting(StyleKey);

    // The dialog is only shown here; its buttons are handled once the start-up has finished, by
    // which time the style and the level below are in effect.
    if (s.showSettingsFlag)
        target.OpenPreferences();

    target.RunStyleCommand(pilkar::StyleFromText(Utf8(s.styleSetting)));

    s.levelSetting = store.ReadSetting(LevelKey);
    target.CheckLevel(pilkar::LevelFromText(Utf8(s.levelSetting)));

    return s;
}
