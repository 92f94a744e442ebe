// The helpers of the settings tests.
#include "settingsfixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>

namespace settingstest {

ConfigFolder::ConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME"))
{
    Q_ASSERT(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
}

ConfigFolder::~ConfigFolder()
{
    qputenv("XDG_CONFIG_HOME", previous_);
}

QString ConfigFolder::file() const
{
    return dir_.filePath(QStringLiteral("TolvaneSoft.ini"));
}

void ConfigFolder::Store(const QString &key, const QString &text) const
{
    if (text.isNull())
        return;
    QSettings settings(file(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("PilkarSpiel/") + key, text);
}

QString ConfigFolder::Stored(const QString &key) const
{
    QSettings settings(file(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("PilkarSpiel/") + key);
    return value.isValid() ? value.toString() : QString();
}

QByteArray ConfigFolder::Bytes() const
{
    QFile f(file());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char *LevelName(pilkar::Level level)
{
    switch (level) {
    case pilkar::Level::Leicht:
        return "Leicht";
    case pilkar::Level::Mittel:
        return "Mittel";
    case pilkar::Level::Schwer:
        return "Schwer";
    }
    return "?";
}

void RecordingTarget::ApplyLanguage(pilkar::Language language)
{
    if (beforeEachCall)
        beforeEachCall();
    calls << (language == pilkar::Language::English ? QStringLiteral("language English")
                                                    : QStringLiteral("language German"));
}

void RecordingTarget::RunStyleCommand(pilkar::StyleNumber styleNumber)
{
    if (beforeEachCall)
        beforeEachCall();
    calls << QStringLiteral("style %1").arg(styleNumber);
}

void RecordingTarget::OpenPreferences()
{
    if (beforeEachCall)
        beforeEachCall();
    calls << QStringLiteral("open");
}

void RecordingTarget::CheckLevel(pilkar::Level level)
{
    if (beforeEachCall)
        beforeEachCall();
    calls << QStringLiteral("level ") + QLatin1String(LevelName(level));
}

MessageBoxWatcher::MessageBoxWatcher()
{
    startTimer(10);
}

void MessageBoxWatcher::timerEvent(QTimerEvent *)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (box && box->isVisible()) {
            seen << box->windowTitle() + QStringLiteral(": ") + box->text();
            box->close();
        }
    }
}

QMap<QString, QString> ProbeRun::Report(const QString &when) const
{
    QMap<QString, QString> fields;
    for (const QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        if (words.value(0) != when)
            continue;
        for (const QString &word : words.mid(1))
            fields.insert(word.section(QLatin1Char('='), 0, 0), word.section(QLatin1Char('='), 1));
        break;
    }
    return fields;
}

ProbeRun RunProbe(const QString &script, const QProcessEnvironment &extra,
                  const QStringList &prefix)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    env.insert(QStringLiteral("PILKAR_PROBE"), script);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess process;
    process.setProcessEnvironment(env);
    QStringList command = prefix;
    command << QStringLiteral(PILKAR_PROBE);
    QElapsedTimer clock;
    clock.start();
    process.start(command.front(), command.mid(1));

    ProbeRun run;
    run.started = process.waitForStarted(10000);
    run.finished = run.started && process.waitForFinished(60000);
    run.milliseconds = clock.elapsed();
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.lines = QString::fromLocal8Bit(process.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace settingstest
