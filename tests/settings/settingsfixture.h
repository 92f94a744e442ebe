// Helpers of the settings tests: a throw-away configuration folder, a main window stand-in that
// records what the settings code does to it, a message box watcher and the program probe.
#pragma once

#include "settings/startup.h"

#include <functional>
#include <QElapsedTimer>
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
    QStringList seen;     // "title: text"
    bool allPlain = true; // each box had no icon, one OK button and plain text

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

// The program probe running `script` in the environment of the test plus `extra` (offscreen
// unless `extra` names another platform) and without the variables `unset`, behind `prefix`
// (e.g. setpriv to run it as another user), for tests that act on it while it runs.
class ProbeProcess
{
public:
    ProbeProcess(const QString &script, const QProcessEnvironment &extra,
                 const QStringList &prefix = {}, const QStringList &unset = {});
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess &) = delete;
    ProbeProcess &operator=(const ProbeProcess &) = delete;

    // Reads standard output until the line comes; false if the program ends first or the time
    // runs out.
    bool WaitForLine(const QString &line, int ms = 30000);
    QProcess &process() { return process_; }
    // Waits up to `ms` for the end (killing the program after that) and tells what it did.
    ProbeRun Finish(int ms = 60000);

private:
    void ReadLines();

    QProcess process_;
    QElapsedTimer clock_;
    bool started_ = false;
    QByteArray pending_;
    QStringList lines_;
};

// Starts the program probe and waits up to 60 s for it to end.
ProbeRun RunProbe(const QString &script, const QProcessEnvironment &extra,
                  const QStringList &prefix = {}, const QStringList &unset = {});

// The user nobody's prefix for running the probe as that user, for the tests that run as root
// (for whom no file permission holds); empty, with the reason in `why`, when that cannot be.
QStringList AsNobody(QString *why);

} // namespace settingstest
