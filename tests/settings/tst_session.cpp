// The real program at the edges of a session: ended by a signal (logout, closed terminal,
// Ctrl+C), started by an account without a home folder, losing its X display, and killed.
#include "language/qttext.h"
#include "settings/settingsstore.h"
#include "settings/statisticsstore.h"
#include "settingsfixture.h"
#include "support/testbasics.h"

#include <csignal>
#include <pwd.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace settingstest;
using testsupport::XServer;

namespace {

// The environment of a program on that display. No session bus: nothing to launch one for
// these tests, and none left behind.
QProcessEnvironment OnDisplay(const XServer &server)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), server.display());
    return env;
}

class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void endSignals_data();
    void endSignals();
    void startWithoutHome_data();
    void startWithoutHome();
    void displayLost_data();
    void displayLost();
    void levelKept_data();
    void levelKept();
    void gameCountedBeforeAKill();
};

void SessionTest::endSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("state");   // where the program waits
    QTest::addColumn<QString>("choose");  // the level chosen first
    QTest::addColumn<QString>("unwound"); // what the interrupted command says when it returns
    QTest::newRow("SIGTERM, idle") << int(SIGTERM) << ""
                                   << "Schwer"
                                   << "";
    QTest::newRow("SIGHUP inside the demo") << int(SIGHUP) << "demo"
                                            << "Leicht"
                                            << "demo returned";
    QTest::newRow("SIGINT with a message box open") << int(SIGINT) << "messagebox"
                                                    << "Schwer"
                                                    << "box returned";
    QTest::newRow("SIGTERM with the preferences dialog open") << int(SIGTERM) << "dialog"
                                                              << "Leicht"
                                                              << "";
}

// The same end as "Beenden": the level chosen in the session is stored, exit code 0, and
// nothing else changes in the store (the open dialog's choice is not taken).
void SessionTest::endSignals()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, state);
    QFETCH(QString, choose);
    QFETCH(QString, unwound);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LanguageKey, QStringLiteral("English"));
    config.Store(StyleKey, QStringLiteral("7"));
    config.Store(LevelKey, QStringLiteral("2"));

    QProcessEnvironment env;
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), choose);
    env.insert(QStringLiteral("PILKAR_PROBE_WAIT_IN"), state);
    ProbeProcess probe(QStringLiteral("wait"), env);
    QVERIFY(probe.WaitForLine(QStringLiteral("ready")));
    QCOMPARE(::kill(pid_t(probe.process().processId()), signalNumber), 0);
    // The demo's pause holds events back for a second at most; a program that never ended on
    // the signal would be killed after the deadline.
    const ProbeRun run = probe.Finish();

    QVERIFY2(run.finished, qPrintable(run.errors));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(config.Stored(LevelKey),
             choose == QLatin1String("Schwer") ? QStringLiteral("3") : QStringLiteral("1"));
    QCOMPARE(config.Stored(LanguageKey), QStringLiteral("English"));
    QCOMPARE(config.Stored(StyleKey), QStringLiteral("7"));
    QCOMPARE(config.Stored(ShowSettingsAtStartKey), QStringLiteral("0"));
    QCOMPARE(run.lines.filter(QStringLiteral("message")), QStringList());
    if (!unwound.isEmpty())
        QVERIFY(run.Says(unwound));
}

void SessionTest::startWithoutHome_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("start") << QStringLiteral("startonly");
    QTest::newRow("OK and the end") << QStringLiteral("report");
}

// A service account: no HOME, no XDG_CONFIG_HOME, no session bus, a home folder in the user
// database that does not exist, on an X display. The program starts without waiting for a bus,
// keeps its settings under that home folder, and says so when it cannot write there. As root
// the account is the user nobody; any other user runs the program as the root of a user
// namespace of its own, whose user database names a home folder that does not exist.
void SessionTest::startWithoutHome()
{
    QFETCH(QString, script);
    QString why;
    QStringList prefix;
    QString home;
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    QTemporaryDir etc;
    QVERIFY(etc.isValid());
    if (::geteuid() == 0) {
        prefix = AsNobody(&why);
        if (prefix.isEmpty())
            QSKIP(qPrintable(why));
        const passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody && nobody->pw_dir);
        home = QFile::decodeName(nobody->pw_dir);
        owner = nobody->pw_uid;
        group = nobody->pw_gid;
    } else {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() ||
            QProcess::execute(unshare, {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
            QSKIP("Neither root nor a user namespace: the program cannot be run as a user whose "
                  "home folder cannot be used.");
        home = QStringLiteral("/nonexistent/pilkar-service-home");
        QFile system(QStringLiteral("/etc/passwd"));
        QVERIFY(system.open(QIODevice::ReadOnly));
        QByteArray users;
        for (const QByteArray &line : system.readAll().split('\n')) {
            QList<QByteArray> fields = line.split(':');
            if (fields.size() == 7 && fields[2] == "0")
                fields[5] = QFile::encodeName(home);
            users += fields.join(':') + '\n';
        }
        const QString file = etc.filePath(QStringLiteral("passwd"));
        testsupport::WriteFile(file, users);
        prefix = QStringList{unshare,
                             QStringLiteral("-rm"),
                             QStringLiteral("sh"),
                             QStringLiteral("-c"),
                             QStringLiteral("mount --bind \"$0\" /etc/passwd && exec \"$@\""),
                             file};
    }
    const XServer server;
    if (server.display().isEmpty())
        QFAIL("No Xvfb to give the program an X display (bash tools/dev.sh test installs it).");
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        qInfo("There is no dbus-launch: the start could not wait for it in any case.");
    const QString file = home + QStringLiteral("/.config/TolvaneSoft.ini");

    // A runtime folder without a bus in it, so that Qt makes none of its own in /tmp.
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QCOMPARE(::chown(QFile::encodeName(runtime.path()).constData(), owner, group), 0);
    QProcessEnvironment env = OnDisplay(server);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const ProbeRun run = RunProbe(script, env, prefix,
                                  {QStringLiteral("HOME"), QStringLiteral("XDG_CONFIG_HOME"),
                                   QStringLiteral("DBUS_SESSION_BUS_ADDRESS")});
    QVERIFY2(run.finished, qPrintable(run.errors));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // A launch of the session bus that cannot note its address would wait 3 s and give up:
    // none is launched.
    QVERIFY2(run.Says(QStringLiteral("bus disabled:")), qPrintable(run.lines.join(u'\n')));
    if (script == QLatin1String("startonly")) {
        QVERIFY(run.Says(QStringLiteral("file ") + file));
        return;
    }
    const QStringList messages = run.lines.filter(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains(QStringLiteral(" | Datei: %1 | Grund: ").arg(file)),
             qPrintable(messages.front()));
    QCOMPARE(run.errors.split(QLatin1Char('\n')).filter(QStringLiteral("pilkar:")).size(), 1);
    QVERIFY(run.errors.contains(QStringLiteral("pilkar: Level=2 was not saved in ") + file));
}

void SessionTest::displayLost_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("idle") << QString();
    QTest::newRow("preferences dialog open") << QStringLiteral("dialog");
    QTest::newRow("inside the demo") << QStringLiteral("demo");
}

// The X server goes away: the program ends at once with status 1 and Qt's one line about it.
void SessionTest::displayLost()
{
    QFETCH(QString, state);
    XServer server;
    if (server.display().isEmpty())
        QFAIL("No Xvfb to give the program an X display (bash tools/dev.sh test installs it).");
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    QProcessEnvironment env = OnDisplay(server);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    env.insert(QStringLiteral("PILKAR_PROBE_WAIT_IN"), state);
    ProbeProcess probe(QStringLiteral("wait"), env);
    QVERIFY(probe.WaitForLine(QStringLiteral("ready")));

    server.Stop();
    // The program does not wait for anything once its display is gone; the deadline is only
    // for a busy machine.
    const ProbeRun run = probe.Finish(60000);
    QVERIFY(run.finished);
    // Not SIGPIPE (13) either: a write to the gone display is an error, which Qt answers.
    QVERIFY2(run.status == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1: %2").arg(run.exitCode).arg(run.errors)));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("The X11 connection broke")),
             qPrintable(run.errors));
}

void SessionTest::levelKept_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("end");    // "kill": SIGKILL a second later; "display": Xvfb ends
    QTest::addColumn<QString>("stored"); // the level in the store at start
    QTest::addColumn<QString>("level");  // the level the key chooses
    const auto row = [](const char *name, const char *key, const char *end, const char *stored,
                        const char *level) {
        QTest::newRow(name) << QString::fromLatin1(key) << QString::fromLatin1(end)
                            << QString::fromLatin1(stored) << QString::fromLatin1(level);
    };
    row("F5, kill -9 a second later", "F5", "kill", "2", "3");
    row("F7, kill -9 a second later", "F7", "kill", "3", "1");
    row("F5, the display lost", "F5", "display", "2", "3");
    row("F6, the display lost", "F6", "display", "1", "2");
    row("F7, the display lost", "F7", "display", "2", "1");
}

// A level chosen with its key through the X server is in the store although the program ends
// without its shutdown, and nothing else in the store changes.
void SessionTest::levelKept()
{
    QFETCH(QString, key);
    QFETCH(QString, end);
    QFETCH(QString, stored);
    QFETCH(QString, level);
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool is needed to type on the X display");
    XServer server;
    QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LanguageKey, QStringLiteral("English"));
    config.Store(StyleKey, QStringLiteral("7"));
    config.Store(LevelKey, stored);
    QProcessEnvironment env = OnDisplay(server);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    ProbeProcess probe(QStringLiteral("wait"), env);
    QVERIFY(probe.WaitForLine(QStringLiteral("ready")));

    // The main window, once it is mapped, gets the input focus and then the key, as a keyboard
    // would send it (there is no window manager to give the focus).
    QProcess type;
    QProcessEnvironment display;
    display.insert(QStringLiteral("DISPLAY"), server.display());
    type.setProcessEnvironment(display);
    type.start(xdotool,
               {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(probe.process().processId()),
                QStringLiteral("--name"), QStringLiteral("."), QStringLiteral("windowfocus"),
                QStringLiteral("--sync"), QStringLiteral("key"), key});
    QVERIFY(type.waitForFinished(10000));
    QVERIFY2(type.exitStatus() == QProcess::NormalExit && type.exitCode() == 0,
             qPrintable(type.readAllStandardError()));

    // The level is in the store as soon as the key has chosen it, before any end.
    QVERIFY(QTest::qWaitFor([&] { return config.Stored(LevelKey) == level; }, 60000));
    if (end == QLatin1String("kill")) {
        QCOMPARE(::kill(pid_t(probe.process().processId()), SIGKILL), 0);
        const ProbeRun run = probe.Finish(60000);
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::CrashExit);
        QVERIFY2(!run.errors.contains(QStringLiteral("pilkar:")), qPrintable(run.errors));
    } else {
        server.Stop();
        const ProbeRun run = probe.Finish(60000);
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QStringLiteral("The X11 connection broke")),
                 qPrintable(run.errors));
        QVERIFY2(!run.errors.contains(QStringLiteral("pilkar:")), qPrintable(run.errors));
    }
    QCOMPARE(config.Stored(LevelKey), level);
    QCOMPARE(config.Stored(LanguageKey), QStringLiteral("English"));
    QCOMPARE(config.Stored(StyleKey), QStringLiteral("7"));
    QCOMPARE(config.Stored(ShowSettingsAtStartKey), QStringLiteral("0"));
}

} // namespace

// A game's result is in the statistics as its end box opens: a kill right after the box leaves
// the count there, and the next run adds to it.
void SessionTest::gameCountedBeforeAKill()
{
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    QTemporaryDir data;
    const StatisticsStore statistics(data.filePath(QStringLiteral("pilkar/statistics.ini")));
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), QStringLiteral("Schwer"));
    // The end box as the probe reports it, its line breaks shown as " | ".
    const QString title = pilkar::QtText(pilkar::TextId::HumanWinsTitle, pilkar::Language::German);
    const QString text = pilkar::QtText(pilkar::TextId::HumanWinsText, pilkar::Language::German)
                             .replace(QLatin1Char('\r'), QStringLiteral(" | "));
    for (const unsigned games : {1U, 2U}) {
        ProbeProcess probe(QStringLiteral("wingame"), env);
        QVERIFY(probe.WaitForLine(QStringLiteral("message %1: %2").arg(title, text), 60000));
        QCOMPARE(::kill(pid_t(probe.process().processId()), SIGKILL), 0);
        const ProbeRun run = probe.Finish(60000);
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::CrashExit);
        const StatisticsStore::Loaded loaded = statistics.Load();
        QVERIFY(loaded.usable);
        QCOMPARE(loaded.statistics.Of(pilkar::GameType::CM, pilkar::Level::Schwer).won, games);
        QCOMPARE(loaded.statistics.Of(pilkar::GameType::CM, pilkar::Level::Schwer).streak, games);
        // Nothing of the write is left beside the file.
        QCOMPARE(QDir(data.filePath(QStringLiteral("pilkar")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("statistics.ini")});
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session.moc"
