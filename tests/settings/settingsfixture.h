// Helpers of the settings tests: a throw-away configuration folder, a main window stand-in that
// records what the settings code does to it, a message box watcher and the program probe.
#pragma once

#include "settings/startup.h"

#include <functional>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace settingstest {

// A temporary folder that is XDG_CONFIG_HOME for as long as it lives, so neither the tests nor
// the program they start ever see the user's own ~/.config.
class ConfigFolder
{
public:
    ConfigFolder();
    ~ConfigFolder();
    ConfigFolder(const ConfigFolder &) = delete;
    ConfigFolder &operator=(const ConfigFolder &) = delete;

    QString path() const { return dir_.path(); }
    QString file() const; // where the store keeps its texts

    // Written and read with QSettings itself, not with the store under test. A null text is
    // not written.
    void Store(const QString &key, const QString &text) const;
    QString Stored(const QString &key) const; // null when the key is missing
    QByteArray Bytes() const;                 // the whole file; empty when there is none

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Records every call as one line: "language English", "open", "style 2", "level Mittel".
class RecordingTarget : public StartUpTarget
{
public:
    void ApplyLanguage(pilkar::Language language) override;
    void RunStyleCommand(pilkar::StyleNumber styleNumber) override;
    void OpenPreferences() override;
    void CheckLevel(pilkar::Level level) override;

    QStringList calls;
    std::function<void()> beforeEachCall; // sees the world as the call finds it
};

const char *LevelName(pilkar::Level level);

// Closes and records every message box that shows up while it lives (polled every 10 ms, so it
// also catches boxes opened inside nested event loops).
class MessageBoxWatcher : public QObject
{
public:
    MessageBoxWatcher();
    QStringList seen;

protected:
    void timerEvent(QTimerEvent *) override;
};

struct ProbeRun
{
    bool started = false;
    bool finished = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    qint64 milliseconds = 0;
    QStringList lines; // standard output
    QString errors;    // standard error

    // The fields of the report line that starts with `when` ("start", "after").
    QMap<QString, QString> Report(const QString &when) const;
    bool Says(const QString &line) const { return lines.contains(line); }
};

// Starts the program probe with `script` in the environment of the test plus `extra`, behind
// `prefix` (e.g. setpriv to run it as another user), and waits up to 60 s for it to end.
ProbeRun RunProbe(const QString &script, const QProcessEnvironment &extra,
                  const QStringList &prefix = {});

} // namespace settingstest
