// The helpers of the settings tests.
#include "settingsfixture.h"

#include "settings/settingstexts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace settingstest {

namespace {

// The probe that tests start: the build's own, or a copy that the user nobody can run.
QString &ProbeProgram()
{
    // The path is handed out by reference, so that AsNobody() can put the copy's path in its
    // place; each ProbeProcess built after that starts the copy, with or without a prefix.
    static QString program = QStringLiteral(PILKAR_PROBE);
    return program;
}

} // namespace

// Each folder puts back the value it found, so nested ones must end in the reverse order of their
// making.
ConfigFolder::ConfigFolder() : previous_(qgetenv("XDG_CONFIG_HOME"))
{
    Q_ASSERT(dir_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
}

// The variable is put back here, before the member dir_ is destroyed and takes the folder with it.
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
    // Only null is left out: an empty but non-null text, such as "" in a test's data row, is
    // written as a key with an empty value.
    if (text.isNull())
        return;
    // The file is written at the latest when this local object is destroyed, so Bytes() sees the
    // text as soon as Store() has returned. Key "Level" with text "2" becomes the line Level=2
    // under [PilkarSpiel].
    QSettings settings(file(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("PilkarSpiel/") + key, text);
}

QString ConfigFolder::Stored(const QString &key) const
{
    QSettings settings(file(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("PilkarSpiel/") + key);
    // A null QString compares equal to an empty one, so a test that must tell a missing key from
    // an empty value has to ask isNull().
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
    // The hook runs before the line is added, so `calls` then holds only the earlier calls.
    if (beforeEachCall)
        beforeEachCall();
    // A string_view need not end in a zero byte, so its length is passed along.
    const std::string_view text = pilkar::LanguageText(language);
    calls << QStringLiteral("language ") + QString::fromLatin1(text.data(), qsizetype(text.size()));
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
    // The list is a copy, so closing a box inside the loop does not disturb it. A closed box is no
    // longer visible and is not recorded again at the next tick.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (box && box->isVisible()) {
            seen << box->windowTitle() + QStringLiteral(": ") + box->text();
            // One box that differs leaves this false for good. standardButtons() leaves out custom
            // buttons, so the count is checked as well.
            allPlain = allPlain && box->icon() == QMessageBox::NoIcon &&
                       box->textFormat() == Qt::PlainText && box->buttons().size() == 1 &&
                       box->standardButtons() == QMessageBox::Ok;
            box->close();
        }
    }
}

// "start dialog=1 shown=0" gives dialog → 1 and shown → 0. Only the first line with that first
// word counts; without one the map is empty.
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

ProbeProcess::ProbeProcess(const QString &script, const QProcessEnvironment &extra,
                           const QStringList &prefix, const QStringList &unset)
{
    // This takes the environment as it is now, so a ConfigFolder must exist before the probe is
    // made for the program to use it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    // The order decides who wins: `extra` overrides the platform set above, `unset` removes even
    // what `extra` brought, and the script's name comes last so that neither can change it.
    for (const QString &name : unset)
        env.remove(name);
    env.insert(QStringLiteral("PILKAR_PROBE"), script);
    process_.setProcessEnvironment(env);
    QStringList command = prefix;
    command << ProbeProgram();
    clock_.start();
    // Without a prefix the probe is itself the command; with one, the prefix's first word is
    // started and the probe's path is its last argument. started_ then tells only that the
    // prefix's program started.
    process_.start(command.front(), command.mid(1));
    started_ = process_.waitForStarted(10000);
}

// Ends a program that is still running when a test returns early, without Finish().
ProbeProcess::~ProbeProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Output comes in arbitrary pieces: "rea" stays in pending_ until "dy\n" completes it to "ready".
// Decoding whole lines only also keeps multi-byte characters together. Empty lines are dropped.
void ProbeProcess::ReadLines()
{
    pending_ += process_.readAllStandardOutput();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromLocal8Bit(pending_.left(end));
        pending_.remove(0, end + 1);
        if (!line.isEmpty())
            lines_ << line;
    }
}

bool ProbeProcess::WaitForLine(const QString &line, int ms)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        ReadLines();
        // The whole line must match, and lines read earlier count too. This comes before the check
        // for the program's end, so a line printed just before the exit is still found.
        if (lines_.contains(line))
            return true;
        const qint64 left = ms - waited.elapsed();
        if (!started_ || left <= 0 || process_.state() == QProcess::NotRunning)
            return false;
        // Waits only for what is left of the time: with ms = 30000 and 12000 gone, 18000. Any
        // output ends the wait, even half a line, hence the loop.
        process_.waitForReadyRead(int(left));
    }
}

ProbeRun ProbeProcess::Finish(int ms)
{
    ProbeRun run;
    run.started = started_;
    run.finished = started_ && process_.waitForFinished(ms);
    // Taken before the kill below, so the wait for a killed program is not counted.
    run.milliseconds = clock_.elapsed();
    if (!run.finished) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    run.status = process_.exitStatus();
    run.exitCode = process_.exitCode();
    // What came since the last read is fetched after the end; a last line without a line break
    // would stay in pending_, so it is added by hand.
    ReadLines();
    if (!pending_.isEmpty())
        lines_ << QString::fromLocal8Bit(pending_);
    pending_.clear();
    run.lines = lines_;
    run.errors = QString::fromLocal8Bit(process_.readAllStandardError());
    return run;
}

ProbeRun RunProbe(const QString &script, const QProcessEnvironment &extra,
                  const QStringList &prefix, const QStringList &unset)
{
    ProbeProcess probe(script, extra, prefix, unset);
    return probe.Finish();
}

QStringList AsNobody(QString *why)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        *why = QStringLiteral("there is no setpriv to run the program as the user nobody");
        return {};
    }
    const QStringList prefix{setpriv, QStringLiteral("--reuid=65534"),
                             QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    // Lets nobody run "test -x" on the probe, which also fails when a folder on the way is closed
    // to that user. ProbeProgram() is asked anew at each call, so the second check below tests the
    // copy if one was made.
    const auto runnable = [&] {
        return QProcess::execute(setpriv, prefix.mid(1) << QStringLiteral("test")
                                                         << QStringLiteral("-x") << ProbeProgram()) == 0;
    };
    if (!runnable()) {
        // A build folder on a way closed to others (a checkout in root's home): the probe is
        // copied to a folder of this run that everybody may enter, and run from there.
        static const QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/pilkar-probe-XXXXXX"));
        const QString copy = shared.filePath(QStringLiteral("pilkar_probe"));
        // QFile::copy() does not overwrite, so a copy left by an earlier call is used again.
        if (shared.isValid() && (QFile::exists(copy) || QFile::copy(QStringLiteral(PILKAR_PROBE), copy))) {
            // QTemporaryDir makes its folder for the owner alone; others need read and execute
            // rights to enter it.
            QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                     | QFileDevice::ExeGroup);
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                            | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                            | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                            | QFileDevice::ExeGroup);
            ProbeProgram() = copy;
        }
    }
    if (!runnable()) {
        *why = QStringLiteral("the user nobody can run neither the program of this build folder "
                              "nor a copy of it in %1").arg(QDir::tempPath());
        return {};
    }
    return prefix;
}

} // namespace settingstest
