// What the preferences dialog and the start-up do to the main window, through the main window.
#pragma once

#include "game/strategy.h"

// The two things the preferences dialog's OK does to the main window.
class PreferencesTarget
{
public:
    virtual ~PreferencesTarget() = default;

    // The main window's texts and language check marks in English, or in German.
    virtual void ApplyLanguage(bool english) = 0;
    // Exactly what choosing the Style menu's entry of this number does (0 is random style).
    virtual void RunStyleCommand(int styleNumber) = 0;
};

// The start-up also opens the dialog and sets the difficulty check marks.
class StartUpTarget : public PreferencesTarget
{
public:
    // Exactly what the menu entry "Voreinstellungen..." does.
    virtual void OpenPreferences() = 0;
    // Checks the entry of this level and unchecks the two others.
    virtual void CheckLevel(pilkar::Level level) = 0;
};
