// SettingsStore: the per-user texts the program keeps between runs, in one INI file.
#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <utility>

// The keys of the section "PilkarSpiel".
inline constexpr QLatin1String ShowSettingsAtStartKey("ShowSettingsAtStart"); // "1" or "0"
inline constexpr QLatin1String LanguageKey("Language");                       // LanguageTexts
inline constexpr QLatin1String StyleKey("Style");                             // "0" ... "10"
inline constexpr QLatin1String LevelKey("Level");                             // "1", "2", "3"
inline constexpr QLatin1String NetworkNameKey("NetworkName"); // the name other players see
inline constexpr QLatin1String NetworkPortKey("NetworkPort"); // "1024" ... "65535"

class SettingsStore
{
public:
    // Keys with the texts to store under them.
    using Texts = QList<std::pair<QString, QString>>;

    // What became of a write.
    struct Outcome
    {
        bool stored = true;
        QString reason; // why not, in the system's words where the system gave any

        explicit operator bool() const { return stored; }
    };

    // The user's file: $XDG_CONFIG_HOME/TolvaneSoft.ini, by default ~/.config/TolvaneSoft.ini,
    // the file QSettings(IniFormat, UserScope, "TolvaneSoft") uses in every ordinary session.
    // A relative XDG_CONFIG_HOME is ignored, and without HOME the home folder comes from the
    // user database, as the XDG rules ask.
    SettingsStore();
    // Another file; the tests use it.
    explicit SettingsStore(const QString &fileName);

    // The stored text, or the empty text when the key is missing or the file cannot be used.
    QString ReadSetting(const QString &key) const;

    // Stores all the texts with one replacement of the file: afterwards the file holds either
    // all of them or, when the write fails or is cut off, exactly what it held before.
    Outcome WriteSettings(const Texts &texts) const;
    bool WriteSetting(const QString &key, const QString &text) const
    {
        return WriteSettings({{key, text}}).stored;
    }
    // For the end of the program, where no message may hold anything up: a failure is told in
    // one line on standard error.
    bool WriteSettingOrComplain(const QString &key, const QString &text) const;

    // Clears what a killed writer left beside the file (its lock, the locks that guard a stale
    // lock's removal, its work folder), as the next write would, without waiting: whatever a
    // live program may still hold or be filling is left to it. Nothing is reported.
    void RemoveLeftovers() const;

    const QString &fileName() const { return fileName_; }

    // The program's own file holds a few short lines. A larger one (or anything but a plain
    // file) is not read at all, so a huge or broken file cannot slow the start down.
    static constexpr qint64 MaxFileSize = 64 * 1024;
    // How long a write waits for another program that is writing the same file.
    static constexpr int LockWaitMs = 2000;

    // The folder named by XDG_CONFIG_HOME when it is absolute, else .config in the home folder;
    // empty when there is no home folder either.
    static QString UserConfigFolder();
    // $HOME when it is an absolute path, else the home folder of the user database.
    static QString UserHome();

private:
    bool Usable() const;

    QString fileName_;
};
