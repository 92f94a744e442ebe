// The start of the program: the stored settings put into effect in the main window.
#pragma once

#include "language/language.h"
#include "game/strategy.h"
#include "styles/stylecatalogue.h"

#include <QString>

class SettingsStore;

// What the start-up does to the main window, which implements it.
class StartUpTarget
{
public:
    virtual ~StartUpTarget() = default;

    // The main window's texts and language check marks in this language.
    virtual void ApplyLanguage(pilkar::Language language) = 0;
    // Exactly what the menu entry "Voreinstellungen..." does.
    virtual void OpenPreferences() = 0;
    // Exactly what choosing the Style menu's entry of this number does (0 is random style).
    virtual void RunStyleCommand(pilkar::StyleNumber styleNumber) = 0;
    // Checks the entry of this level and unchecks the two others.
    virtual void CheckLevel(pilkar::Level level) = 0;
};

// The settings as the start-up found them; the shutdown keeps the level here before storing it.
struct StartSettings
{
    bool showSettingsFlag = true;
    QString languageSetting; // the stored text of the language in effect (LanguageTexts)
    QString styleSetting;    // the "Style" text as read
    QString levelSetting;    // the "Level" text as read; at the end "1", "2" or "3"
};

// Reads the store and, in this order, applies the language, opens the preferences dialog unless
// "ShowSettingsAtStart" is exactly "0" (without waiting for it), runs the command of the stored
// style and checks the stored level. The window-start steps follow it.
StartSettings RunStartUp(const SettingsStore &store, StartUpTarget &target);
