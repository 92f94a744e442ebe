// The store's file when the program is killed (SIGKILL) at random moments while OK of the
// preferences dialog and the end of the program write it: always a whole old or a whole new set
// of values, never a mix, and whatever a kill leaves behind neither stops the next start nor
// piles up.
#include "settings/settingsstore.h"
#include "settingsfixture.h"
#include "support/testbasics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using namespace settingstest;

using testsupport::WriteFile;

namespace {

const QByteArray OldFile = "[PilkarSpiel]\nShowSettingsAtStart=1\nLanguage=German\nStyle=2\n"
                           "Level=2\n";
// What the dialog's three choices are before and after OK (the script clears the box and picks
// English and Egypt), and the level before and after the end (the script picks Schwer).
const QStringList OldChoice{QStringLiteral("1"), QStringLiteral("German"), QStringLiteral("2")};
const QStringList NewChoice{QStringLiteral("0"), QStringLiteral("English"), QStringLiteral("3")};
const QString OldLevel = QStringLiteral("2");
const QString NewLevel = QStringLiteral("3");

constexpr int Tries = 40;

struct Stored
{
    bool parsed = false;
    QStringList keys;
    QStringList choice; // ShowSettingsAtStart, Language, Style
    QString level;
};

Stored Read(const QString &file)
{
    QSettings settings(file, QSettings::IniFormat);
    Stored stored;
    stored.keys = settings.allKeys();
    stored.parsed = settings.status() == QSettings::NoError;
    settings.beginGroup(QStringLiteral("PilkarSpiel"));
    for (const QLatin1String key : {ShowSettingsAtStartKey, LanguageKey, StyleKey})
        stored.choice << settings.value(key).toString();
    stored.level = settings.value(LevelKey).toString();
    return stored;
}

QStringList Leftovers(const QString &folder)
{
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.removeOne(QStringLiteral("TolvaneSoft.ini"));
    return entries;
}

class KillTest : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileWriting();
    void staleLock_data();
    void staleLock();
    void leftoversAtStart_data();
    void leftoversAtStart();
};

void KillTest::killedWhileWriting()
{
    ConfigFolder config;
    // Temporary files of the program's own, which a kill must not leave either.
    const QTemporaryDir temporary;
    const QTemporaryDir runtime;
    QVERIFY(temporary.isValid() && runtime.isValid());
    QProcessEnvironment env;
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), QStringLiteral("Schwer"));
    env.insert(QStringLiteral("TMPDIR"), temporary.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    // One run to the end: where in it OK and the end of the program fall, as seen from here.
    WriteFile(config.file(), OldFile);
    qint64 okDoneNs = 0;
    qint64 endNs = 0;
    {
        ProbeProcess probe(QStringLiteral("okquit"), env);
        QVERIFY(probe.WaitForLine(QStringLiteral("ok")));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(probe.WaitForLine(QStringLiteral("ended")));
        okDoneNs = clock.nsecsElapsed();
        const ProbeRun run = probe.Finish();
        endNs = clock.nsecsElapsed();
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        const Stored stored = Read(config.file());
        QCOMPARE(stored.choice, NewChoice);
        QCOMPARE(stored.level, NewLevel);
    }

    qInfo("OK ends %.2f ms after \"ok\" is seen, the program %.2f ms after it",
          double(okDoneNs) / 1e6, double(endNs) / 1e6);
    // Every second kill falls inside OK, the others between OK's end and the program's end.
    int oldFiles = 0, newChoices = 0, newLevels = 0, killed = 0;
    for (int i = 0; i < Tries; ++i) {
        // The old values again; what the last kill left beside the file stays where it is.
        WriteFile(config.file(), OldFile);
        const qint64 from = i % 2 ? okDoneNs : 0;
        const qint64 to = i % 2 ? endNs : okDoneNs;
        const qint64 delayNs =
            from +
            qint64(QRandomGenerator::global()->bounded(double(std::max<qint64>(to - from, 1))));

        ProbeProcess probe(QStringLiteral("okquit"), env);
        QVERIFY(probe.WaitForLine(QStringLiteral("ok")));
        QElapsedTimer clock;
        clock.start();
        while (clock.nsecsElapsed() < delayNs) {
        }
        probe.process().kill();
        const ProbeRun run = probe.Finish();
        killed += run.status == QProcess::CrashExit;

        // The start found the old values, whatever an earlier kill left behind.
        const QMap<QString, QString> start = run.Report(QStringLiteral("start"));
        QCOMPARE(start.value(QStringLiteral("dialog")), QStringLiteral("1"));
        QCOMPARE(start.value(QStringLiteral("language")),
                 QStringLiteral("mnuExtrasSpracheDeutsch"));
        QCOMPARE(start.value(QStringLiteral("style")), QStringLiteral("mnuStilClassic"));

        const Stored stored = Read(config.file());
        const QString seen = QStringLiteral("try %1, killed %2 ms after OK: %3 %4")
                                 .arg(i)
                                 .arg(double(delayNs) / 1e6, 0, 'f', 2)
                                 .arg(stored.choice.join(QLatin1Char(',')), stored.level);
        QVERIFY2(stored.parsed, qPrintable(seen));
        // OK's one write holds the network preferences too: all of them, or none.
        QCOMPARE(stored.keys.size(), stored.choice == NewChoice ? 6 : 4);
        QVERIFY2(stored.choice == OldChoice || stored.choice == NewChoice, qPrintable(seen));
        QVERIFY2(stored.level == OldLevel || stored.level == NewLevel, qPrintable(seen));
        // The level is stored after OK, never before it.
        QVERIFY2(stored.level == OldLevel || stored.choice == NewChoice, qPrintable(seen));
        oldFiles += stored.choice == OldChoice;
        newChoices += stored.choice == NewChoice;
        newLevels += stored.level == NewLevel;

        // At most what one cut-off write leaves (its spare file, a stale lock and the lock
        // that guards a stale lock's removal): kills must not add up.
        QVERIFY2(run.lines.filter(QStringLiteral("message")).isEmpty(),
                 qPrintable(run.lines.join(u'\n')));
        QVERIFY2(Leftovers(config.path()).size() <= 3,
                 qPrintable(Leftovers(config.path()).join(QLatin1Char(' '))));
    }
    qInfo("%d kills of %d tries hit the program; the file held the old values %d times, the new "
          "choice %d times, the new level as well %d times",
          killed, Tries, oldFiles, newChoices, newLevels);
    QVERIFY(killed > 0);

    // An orderly run after all the kills writes at once, and leaves nothing but the file.
    WriteFile(config.file(), OldFile);
    const ProbeRun run = RunProbe(QStringLiteral("okquit"), env);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(run.lines.filter(QStringLiteral("message")).isEmpty(),
             qPrintable(run.lines.join(u'\n') + u'\n' + Leftovers(config.path()).join(u' ')));
    const Stored stored = Read(config.file());
    QCOMPARE(stored.choice, NewChoice);
    QCOMPARE(stored.level, NewLevel);
    QCOMPARE(Leftovers(config.path()), QStringList());
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void KillTest::staleLock_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("emptyRemovalLock");
    // A kill between making the lock file and writing its owner into it.
    QTest::newRow("empty lock file") << false << false;
    QTest::newRow("lock of a program that is gone") << true << false;
    // A kill right after making the lock that guards a stale lock's removal.
    QTest::newRow("gone program's lock and an empty removal lock") << true << true;
}

// What a killed writer leaves: the lock, which must neither keep the next run from reading or
// writing nor hold it up for long.
void KillTest::staleLock()
{
    QFETCH(bool, filled);
    QFETCH(bool, emptyRemovalLock);
    ConfigFolder config;
    WriteFile(config.file(), OldFile);
    const QString lockName = config.file() + QStringLiteral(".lock");
    if (filled) {
        // A process that takes the lock and dies without letting it go.
        const pid_t child = ::fork();
        if (child == 0) {
            QLockFile lock(lockName);
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        WriteFile(lockName, QByteArray());
    }
    QVERIFY(QFileInfo::exists(lockName));
    if (emptyRemovalLock)
        WriteFile(lockName + QStringLiteral(".rmlock"), QByteArray());

    QProcessEnvironment env;
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), QStringLiteral("Schwer"));
    const ProbeRun run = RunProbe(QStringLiteral("okquit"), env);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(run.Report(QStringLiteral("start")).value(QStringLiteral("dialog")),
             QStringLiteral("1"));
    QVERIFY2(run.lines.filter(QStringLiteral("message")).isEmpty(),
             qPrintable(run.lines.join(u'\n')));
    // An empty lock may belong to a writer that is just filling it: it is given a second, and
    // then taken over, so the choices are stored with no message.
    qInfo("the run with the stale lock took %lld ms", run.milliseconds);
    const Stored stored = Read(config.file());
    QCOMPARE(stored.choice, NewChoice);
    QCOMPARE(stored.level, NewLevel);
    QCOMPARE(Leftovers(config.path()), QStringList());
}

// A lock file as QLockFile writes it: made by a forked process that is gone or, with `live`,
// that holds it until `release` is written to.
pid_t LockedBy(const QString &lockName, bool live, int *release)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[1]);
        QLockFile lock(lockName);
        if (!lock.tryLock(0))
            ::_exit(1);
        if (live) {
            char byte;
            (void)!::read(pipeEnds[0], &byte, 1);
            lock.unlock();
        }
        ::_exit(0); // without `live` the lock stays, as a kill leaves it
    }
    ::close(pipeEnds[0]);
    *release = pipeEnds[1];
    if (!live) {
        int status = -1;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[1]);
        *release = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? child : -1;
    }
    // Held once the file names the child.
    for (int i = 0; i < 500; ++i) {
        qint64 pid = 0;
        QString host, application;
        if (QLockFile(lockName).getLockInfo(&pid, &host, &application) && pid == child)
            return child;
        QThread::msleep(10);
    }
    return -1;
}

void SetAge(const QString &path, int seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

void KillTest::leftoversAtStart_data()
{
    QTest::addColumn<QString>("lock");        // "gone", "live", "empty old", "empty new", "none"
    QTest::addColumn<bool>("emptyRemovalLock"); // one as old as the lock beside it
    QTest::addColumn<bool>("workFolder");
    QTest::addColumn<QStringList>("left");    // what the start must leave
    const QStringList nothing;
    QTest::newRow("gone writer's lock and work folder")
        << "gone" << false << true << nothing;
    QTest::newRow("gone writer's lock and an empty removal lock")
        << "gone" << true << true << nothing;
    QTest::newRow("empty lock older than a writer ever needs") << "empty old" << true << true
                                                               << nothing;
    QTest::newRow("work folder alone") << "none" << false << true << nothing;
    // What may still belong to a live program stays for it.
    QTest::newRow("live writer's lock and work folder")
        << "live" << false << true
        << QStringList{"TolvaneSoft.ini.lock", "TolvaneSoft.ini.writing"};
    QTest::newRow("empty lock a writer may be filling")
        << "empty new" << false << true
        << QStringList{"TolvaneSoft.ini.lock", "TolvaneSoft.ini.writing"};
}

// A start that writes nothing clears what a killed writer left beside the file, so that it
// does not wait there for the next write, and never what a live writer still uses.
void KillTest::leftoversAtStart()
{
    QFETCH(QString, lock);
    QFETCH(bool, emptyRemovalLock);
    QFETCH(bool, workFolder);
    QFETCH(QStringList, left);
    ConfigFolder config;
    WriteFile(config.file(), OldFile);
    const QString lockName = config.file() + QStringLiteral(".lock");
    int release = -1;
    pid_t holder = 0;
    if (lock == QLatin1String("gone") || lock == QLatin1String("live")) {
        holder = LockedBy(lockName, lock == QLatin1String("live"), &release);
        QVERIFY(holder > 0);
    } else if (lock.startsWith(QLatin1String("empty"))) {
        WriteFile(lockName, QByteArray());
        if (lock == QLatin1String("empty old"))
            SetAge(lockName, 5);
    }
    if (emptyRemovalLock) {
        WriteFile(lockName + QStringLiteral(".rmlock"), QByteArray());
        SetAge(lockName + QStringLiteral(".rmlock"), 5);
    }
    const QString work = config.file() + QStringLiteral(".writing");
    if (workFolder) {
        QVERIFY(QDir().mkdir(work));
        WriteFile(work + QStringLiteral("/TolvaneSoft.ini"), "[PilkarSpiel]\nLevel=3\n");
    }
    const QByteArray before = config.Bytes();

    const ProbeRun run = RunProbe(QStringLiteral("startonly"), {});
    const QStringList seen = Leftovers(config.path());
    if (release >= 0) {
        (void)!::write(release, "x", 1);
        ::close(release);
        ::waitpid(holder, nullptr, 0);
    }
    // The start does not wait for the lock: the program is gone while the live holder still
    // holds it.
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(seen, left);
    QCOMPARE(config.Bytes(), before);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kill.moc"
