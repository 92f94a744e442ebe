// The start of the program: the stored settings put into effect in the main window.
#pragma once

#include <QString>

class SettingsStore;
class StartUpTarget;

// The settings as the start-up found them; the shutdown keeps the level here before storing it.
struct StartSettings
{
    bool showSettingsFlag = true;
    QString languageSetting; // "German" or "English"
    QString styleSetting;    // the "Style" text as read
    QString levelSetting;    // the "Level" text as read; at the end "1", "2" or "3"
};

// Reads the store and, in this order, applies the language, opens the preferences dialog unless
// "ShowSettingsAtStart" is exactly "0" (without waiting for it), runs the command of the stored
// style and checks the stored level. The window-start steps follow it.
StartSettings RunStartUp(const SettingsStore &store, StartUpTarget &target);
