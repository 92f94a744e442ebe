// SettingsStore: the per-user texts the program keeps between runs, in one INI file.
#pragma once

#include <QLatin1String>
#include <QString>

// The keys of the section "PilkarSpiel".
inline constexpr QLatin1String ShowSettingsAtStartKey("ShowSettingsAtStart"); // "1" or "0"
inline constexpr QLatin1String LanguageKey("Language");                       // "German", "English"
inline constexpr QLatin1String StyleKey("Style");                             // "0" ... "10"
inline constexpr QLatin1String LevelKey("Level");                             // "1", "2", "3"

class SettingsStore
{
public:
    // The user's file, the one QSettings(IniFormat, UserScope, "TolvaneSoft") uses:
    // $XDG_CONFIG_HOME/TolvaneSoft.ini, by default ~/.config/TolvaneSoft.ini.
    SettingsStore();
    // Another file; the tests use it.
    explicit SettingsStore(const QString &fileName);

    // The stored text, or the empty text when the key is missing or the file cannot be used.
    QString ReadSetting(const QString &key) const;
    // Stores the text. A write that fails is dropped and leaves the file as it was; the result
    // says whether the text reached the file, for those who care (nobody in the program does).
    bool WriteSetting(const QString &key, const QString &text) const;

    const QString &fileName() const { return fileName_; }

    // The program's own file holds a few short lines. A larger one (or anything but a plain
    // file) is not read at all, so a huge or broken file cannot slow the start down.
    static constexpr qint64 MaxFileSize = 64 * 1024;

private:
    bool Usable() const;

    QString fileName_;
};
