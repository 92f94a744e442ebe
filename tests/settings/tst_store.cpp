// Tests of the settings store: where it keeps its texts, what a write keeps, and every fault of
// the file giving the defaults at start, no message, and the old file left as it was.
#include "mainwindow/form1.h"
#include "settings/settingsstore.h"
#include "settings/startup.h"
#include "settingsfixture.h"
#include "support/testbasics.h"

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace settingstest;

using testsupport::OpenDialog;
using testsupport::WriteFile;

namespace {

const QByteArray NonDefaults = "[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=English\n"
                               "Style=5\nLevel=3\n";

const QStringList DefaultStart{QStringLiteral("language German"), QStringLiteral("open"),
                               QStringLiteral("style 2"), QStringLiteral("level Mittel")};

QByteArray Garbage(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    void fileLocation();
    void userFolder_data();
    void userFolder();
    void readsTexts_data();
    void readsTexts();
    void writeKeepsTheRest();
    void faults_data();
    void faults();
    void permissionFaults_data();
    void permissionFaults();
    void fullDisk();
};

// Runs first, while XDG_CONFIG_HOME is still the one QSettings saw first (it remembers it).
void StoreTest::fileLocation()
{
    const QString expected =
        QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/TolvaneSoft.ini");
    QCOMPARE(SettingsStore().fileName(), expected);
    QCOMPARE(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TolvaneSoft"))
                 .fileName(),
             expected);
}

void StoreTest::userFolder_data()
{
    // "-" leaves the variable unset; "<home>" is a fresh folder, also the current folder's
    // neighbour, so a relative path would show up in the current folder.
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder"); // "<user>" is the home folder of the user database
    QTest::newRow("XDG_CONFIG_HOME") << "/srv/config"
                                     << "<home>"
                                     << "/srv/config";
    QTest::newRow("no XDG_CONFIG_HOME") << "-"
                                        << "<home>"
                                        << "<home>/.config";
    QTest::newRow("empty XDG_CONFIG_HOME") << ""
                                           << "<home>"
                                           << "<home>/.config";
    // The XDG rules: a relative path is to be ignored.
    QTest::newRow("relative XDG_CONFIG_HOME") << "config"
                                              << "<home>"
                                              << "<home>/.config";
    // A service account without HOME: the user database knows the home folder.
    QTest::newRow("no HOME") << "-"
                             << "-"
                             << "<user>/.config";
    QTest::newRow("relative HOME") << "-"
                                   << "home"
                                   << "<user>/.config";
}

void StoreTest::userFolder()
{
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    const passwd *user = ::getpwuid(::getuid());
    QVERIFY(user && user->pw_dir);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString freshHome = work.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(freshHome));
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("<home>"), freshHome)
            .replace(QStringLiteral("<user>"), QFile::decodeName(user->pw_dir));
    };

    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QString savedCurrent = QDir::currentPath();
    const auto set = [](const char *name, const QString &value) {
        if (value == QLatin1String("-"))
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    };
    set("XDG_CONFIG_HOME", expand(configHome));
    set("HOME", expand(home));
    QDir::setCurrent(work.path());
    const SettingsStore store;
    bool written = false;
    if (folder.startsWith(QLatin1String("<home>")))
        written = store.WriteSetting(LevelKey, QStringLiteral("3"));
    QDir::setCurrent(savedCurrent);
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    QCOMPARE(store.fileName(), expand(folder) + QStringLiteral("/TolvaneSoft.ini"));
    if (folder.startsWith(QLatin1String("<home>"))) {
        QVERIFY(written);
        QCOMPARE(QSettings(store.fileName(), QSettings::IniFormat)
                     .value(QStringLiteral("PilkarSpiel/Level"))
                     .toString(),
                 QStringLiteral("3"));
        // Nothing in the current folder but the home folder made above.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("home")});
    }
}

void StoreTest::readsTexts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("level");

    QTest::newRow("plain") << QByteArray("[PilkarSpiel]\nLevel=3\n") << QStringLiteral("3");
    QTest::newRow("quoted blank kept")
        << QByteArray("[PilkarSpiel]\nLevel=\" 1\"\n") << QStringLiteral(" 1");
    // An unquoted comma makes a list, which is no text: it must not turn into some other level.
    QTest::newRow("list") << QByteArray("[PilkarSpiel]\nLevel=3,1\n") << QString();
    QTest::newRow("key case counts") << QByteArray("[PilkarSpiel]\nlevel=3\n") << QString();
    QTest::newRow("other section") << QByteArray("[Pilkar]\nLevel=3\n") << QString();
}

void StoreTest::readsTexts()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, level);
    ConfigFolder config;
    WriteFile(config.file(), file);
    QCOMPARE(SettingsStore().ReadSetting(LevelKey), level);
}

void StoreTest::writeKeepsTheRest()
{
    ConfigFolder config;
    WriteFile(config.file(), "[OtherGame]\nHighscore=17\n\n[PilkarSpiel]\nLanguage=English\n");
    QVERIFY(SettingsStore().WriteSetting(LevelKey, QStringLiteral("3")));
    QCOMPARE(config.Stored(LevelKey), QStringLiteral("3"));
    QCOMPARE(config.Stored(LanguageKey), QStringLiteral("English"));
    // The file is shared with the makers' other programs.
    QCOMPARE(QSettings(config.file(), QSettings::IniFormat)
                 .value(QStringLiteral("OtherGame/Highscore"))
                 .toString(),
             QStringLiteral("17"));

    // Laid out exactly as QSettings lays out the same file with the same values.
    const QString twin = config.path() + QStringLiteral("/twin.ini");
    WriteFile(twin, "[OtherGame]\nHighscore=17\n\n[PilkarSpiel]\nLanguage=English\n");
    QSettings(twin, QSettings::IniFormat).setValue(QStringLiteral("PilkarSpiel/Level"), "3");
    QFile twinFile(twin);
    QVERIFY(twinFile.open(QIODevice::ReadOnly));
    QCOMPARE(config.Bytes(), twinFile.readAll());

    // A folder that does not exist yet is made.
    const SettingsStore fresh(config.path() + QStringLiteral("/new/TolvaneSoft.ini"));
    QVERIFY(fresh.WriteSetting(LanguageKey, QStringLiteral("German ")));
    QCOMPARE(fresh.ReadSetting(LanguageKey), QStringLiteral("German "));
}

// The system's own words for an error, in the language the test runs in.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void StoreTest::faults_data()
{
    QTest::addColumn<QString>("fault");
    // Why OK cannot store, as the message must give it; empty when it can store (a file it can
    // read is rewritten with what it understood of it), "?" for a reason that differs between
    // root and other users. Anything that cannot be written is left exactly as it is.
    QTest::addColumn<QString>("reason");
    QTest::newRow("garbage bytes") << QStringLiteral("garbage") << QString();
    QTest::newRow("a folder in place of the file")
        << QStringLiteral("folder") << SystemReason(EISDIR);
    // Good values at the top, then 8 MiB more: too big to be the program's own file.
    QTest::newRow("8 MiB file") << QStringLiteral("big") << QStringLiteral("64 KiB");
    QTest::newRow("8 MiB of garbage") << QStringLiteral("big garbage") << QStringLiteral("64 KiB");
    QTest::newRow("a folder under a plain file")
        << QStringLiteral("under a file") << SystemReason(ENOTDIR);
    QTest::newRow("/proc") << QStringLiteral("/proc") << QStringLiteral("?");
    QTest::newRow("/sys") << QStringLiteral("/sys") << QStringLiteral("?");
}

// What this process has read through the system so far (/proc/self/io's rchar).
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return -1;
}

void StoreTest::faults()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    ConfigFolder config;
    QString file = config.file();
    if (fault == QLatin1String("garbage")) {
        WriteFile(file, Garbage(4096, 7));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QDir(config.path()).mkdir(QStringLiteral("TolvaneSoft.ini")));
    } else if (fault == QLatin1String("big")) {
        QByteArray bytes = NonDefaults + "[Padding]\n";
        for (int i = 0; bytes.size() < 8 * 1024 * 1024; ++i)
            bytes += "Line" + QByteArray::number(i) + "=some text to fill the file\n";
        WriteFile(file, bytes);
    } else if (fault == QLatin1String("big garbage")) {
        WriteFile(file, Garbage(8 * 1024 * 1024, 11));
    } else {
        QString folder = fault;
        if (fault == QLatin1String("under a file")) {
            WriteFile(config.path() + QStringLiteral("/plain"), "not a folder\n");
            folder = config.path() + QStringLiteral("/plain/config");
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder)); // until `config` ends
        file = folder + QStringLiteral("/TolvaneSoft.ini");
    }
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    const bool wasFolder = QFileInfo(file).isDir();

    const SettingsStore store;
    QCOMPARE(store.fileName(), file);
    RecordingTarget target;
    const qint64 readBefore = BytesReadSoFar();
    RunStartUp(store, target);
    const qint64 read = BytesReadSoFar() - readBefore;
    QCOMPARE(target.calls, DefaultStart);
    // The big files are 8 MiB: a start that does not use the file does not read it either.
    QVERIFY2(read < 1024 * 1024, qPrintable(QStringLiteral("the start read %1 bytes").arg(read)));

    // The whole program: defaults and the dialog at start. OK ends with the main window usable
    // and the choice in effect whether or not it could be stored; what was not stored is told,
    // in the language chosen in the dialog.
    MessageBoxWatcher watcher;
    {
        Form1 form1;
        QCOMPARE(form1.findChild<QAction *>("mnuExtrasSpracheDeutsch")->isChecked(), true);
        QCOMPARE(form1.findChild<QAction *>("mnuStilClassic")->isChecked(), true);
        QCOMPARE(form1.CheckedLevel(), pilkar::Level::Mittel);
        QWidget *dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton *>(QStringLiteral("PrefEnglisch"))->click();
        dialog->findChild<QAbstractButton *>(QStringLiteral("PrefOcean"))->click();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("PrefOK")),
                          Qt::LeftButton);
        QVERIFY(!OpenDialog());
        QVERIFY(!form1.isHidden());
        QVERIFY(form1.isEnabled());
        QCOMPARE(form1.findChild<QAction *>("mnuExtrasSpracheEnglisch")->isChecked(), true);
        QCOMPARE(form1.findChild<QAction *>("mnuStilOcean")->isChecked(), true);
        QTest::qWait(30); // gives the watcher its turns
    }
    QVERIFY(watcher.allPlain);

    if (reason.isEmpty()) {
        QCOMPARE(watcher.seen, QStringList());
        QCOMPARE(store.ReadSetting(LanguageKey), QStringLiteral("English"));
        QVERIFY(store.WriteSetting(LevelKey, QStringLiteral("3")));
        QCOMPARE(store.ReadSetting(LevelKey), QStringLiteral("3"));
        return;
    }
    QCOMPARE(watcher.seen.size(), 1);
    const QString message = watcher.seen.front();
    QVERIFY2(message.startsWith(QStringLiteral("Preferences not saved: The preferences (language, "
                                               "style and whether this window opens at every "
                                               "start) could not be saved.")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\nFile: ") + file + QLatin1Char('\n')),
             qPrintable(message));
    const QString given = message.section(QStringLiteral("\nReason: "), 1);
    QVERIFY2(reason == QLatin1String("?") ? !given.isEmpty() : given.contains(reason),
             qPrintable(message));

    for (const QLatin1String key : {ShowSettingsAtStartKey, LanguageKey, StyleKey, LevelKey}) {
        const SettingsStore::Outcome outcome = store.WriteSettings({{key, QStringLiteral("1")}});
        QVERIFY(!outcome);
        QCOMPARE(outcome.reason, given);
    }
    QCOMPARE(bytes(), before);
    QCOMPARE(QFileInfo(file).isDir(), wasFolder);
    QCOMPARE(QFileInfo::exists(file + QStringLiteral(".lock")), false);
}

void StoreTest::permissionFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("unreadable file") << QStringLiteral("unreadable file");
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder");
    QTest::newRow("read-only folder with a stored file") << QStringLiteral("stored file");
}

// Permissions do not hold for root: where the tests run as root, the program runs as nobody.
void StoreTest::permissionFaults()
{
    QFETCH(QString, fault);

    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    QStringList prefix;
    if (root) {
        QString why;
        prefix = AsNobody(&why);
        if (prefix.isEmpty())
            QSKIP(qPrintable(QStringLiteral("The tests run as root, for whom no file permission "
                                            "holds, and ") +
                             why));
    }

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                           QFile::ExeGroup);
    QDir dir(base.path());
    for (const QString &name :
         {QStringLiteral("home"), QStringLiteral("runtime"), QStringLiteral("config")}) {
        QVERIFY(dir.mkdir(name));
        if (root)
            QCOMPARE(::chown(QFile::encodeName(dir.filePath(name)).constData(), nobody, nobody), 0);
    }
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString file = config + QStringLiteral("/TolvaneSoft.ini");
    const QFile::Permissions openFolder =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions closedFolder =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

    QMap<QString, QString> expectedStart{
        {QStringLiteral("dialog"), QStringLiteral("1")},
        {QStringLiteral("language"), QStringLiteral("mnuExtrasSpracheDeutsch")},
        {QStringLiteral("style"), QStringLiteral("mnuStilClassic")},
        {QStringLiteral("level"), QStringLiteral("mnuExtrasSchwierigkeitsgradMittel")}};
    QProcessEnvironment env;
    if (fault == QLatin1String("unreadable file")) {
        // The folder is the program's to write in: only the file itself stands in the way.
        WriteFile(file, NonDefaults);
        if (root)
            QCOMPARE(::chown(QFile::encodeName(file).constData(), 0, 0), 0);
        QFile::setPermissions(file, {});
    } else if (fault == QLatin1String("read-only folder")) {
        if (root)
            QCOMPARE(::chown(QFile::encodeName(config).constData(), 0, 0), 0);
        QFile::setPermissions(config, closedFolder);
    } else {
        // The file could be overwritten in place; a write must still go through a temporary
        // file, which the folder refuses, so the file stays whole.
        WriteFile(file, NonDefaults);
        if (root) {
            QCOMPARE(::chown(QFile::encodeName(file).constData(), nobody, nobody), 0);
            QCOMPARE(::chown(QFile::encodeName(config).constData(), 0, 0), 0);
        }
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        QFile::setPermissions(config, closedFolder);
        expectedStart = {
            {QStringLiteral("dialog"), QStringLiteral("0")},
            {QStringLiteral("language"), QStringLiteral("mnuExtrasSpracheEnglisch")},
            {QStringLiteral("style"), QStringLiteral("mnuStilFantasy")},
            {QStringLiteral("level"), QStringLiteral("mnuExtrasSchwierigkeitsgradSchwer")}};
        env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), QStringLiteral("Leicht"));
    }
    const bool hadFile = QFileInfo::exists(file);

    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    const ProbeRun run = RunProbe(QStringLiteral("report"), env, prefix);

    QFile::setPermissions(config, openFolder); // so the folder can be cleaned up
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    QVERIFY2(run.finished, qPrintable(run.errors));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QMap<QString, QString> start = run.Report(QStringLiteral("start"));
    for (auto it = expectedStart.cbegin(); it != expectedStart.cend(); ++it)
        QCOMPARE(start.value(it.key()), it.value());
    if (expectedStart.value(QStringLiteral("dialog")) == QLatin1String("1")) {
        // OK could write nothing, yet the main window is back and usable.
        const QMap<QString, QString> after = run.Report(QStringLiteral("after"));
        QCOMPARE(after.value(QStringLiteral("dialog")), QStringLiteral("0"));
        QCOMPARE(after.value(QStringLiteral("shown")), QStringLiteral("1"));
        QCOMPARE(after.value(QStringLiteral("enabled")), QStringLiteral("1"));
    }
    // Nothing could be stored, and the user is told each time: by a box at OK, in the
    // dialog's language, and by a line on standard error at the end, which no box holds up.
    const QString denied = SystemReason(EACCES);
    const QStringList messages = run.lines.filter(QStringLiteral("message"));
    if (expectedStart.value(QStringLiteral("dialog")) == QLatin1String("1"))
        QCOMPARE(messages,
                 QStringList{
                     QStringLiteral("message Voreinstellungen nicht gespeichert: Die "
                                    "Voreinstellungen (Sprache, Stil und ob dieses Fenster bei "
                                    "jedem Start erscheint) konnten nicht gespeichert werden. Sie "
                                    "gelten bis zum Ende des Programms. |  | Datei: %1 | Grund: %2")
                         .arg(file, denied)});
    else
        QCOMPARE(messages, QStringList());
    const QString level =
        fault == QLatin1String("stored file") ? QStringLiteral("1") : QStringLiteral("2");
    QCOMPARE(
        run.errors.split(QLatin1Char('\n')).filter(QStringLiteral("pilkar:")),
        QStringList{
            QStringLiteral("pilkar: Level=%1 was not saved in %2: %3").arg(level, file, denied)});

    QCOMPARE(QFileInfo::exists(file), hadFile);
    if (hadFile) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), NonDefaults);
    }
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             hadFile ? QStringList{QStringLiteral("TolvaneSoft.ini")} : QStringList());
}

// A real full disk: a small tmpfs, filled, in a mount namespace of the program's own (which
// needs no root where user namespaces are allowed). The shell prints what the disk holds after
// the program has ended, as the disk goes with the namespace.
void StoreTest::fullDisk()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() ||
        QProcess::execute(unshare, {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
        QSKIP("No mount namespace can be made here (no unshare, or user namespaces are off).");
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString disk = base.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    const QString file = disk + QStringLiteral("/config/TolvaneSoft.ini");
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\" && mkdir \"$0/config\" &&"
                       " printf '[PilkarSpiel]\\nShowSettingsAtStart=1\\nStyle=4\\nLevel=3\\n'"
                       " > \"$0/config/TolvaneSoft.ini\" || exit 9;"
                       " cat /dev/zero > \"$0/fill\" 2>/dev/null;"
                       " \"$1\"; status=$?; echo '--- after'; cat \"$0/config/TolvaneSoft.ini\";"
                       " echo '--- folder'; ls -A \"$0/config\"; exit $status");
    // The probe's own path comes last, as $1.
    const QStringList prefix{
        unshare, QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, disk};
    QProcessEnvironment env;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), disk + QStringLiteral("/config"));
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), QStringLiteral("Leicht"));
    const ProbeRun run = RunProbe(QStringLiteral("report"), env, prefix);
    QVERIFY2(run.finished, qPrintable(run.errors));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join(u'\n') + run.errors));

    const QString full = SystemReason(ENOSPC);
    QCOMPARE(run.lines.filter(QStringLiteral("message")),
             QStringList{
                 QStringLiteral("message Voreinstellungen nicht gespeichert: Die Voreinstellungen "
                                "(Sprache, Stil und ob dieses Fenster bei jedem Start erscheint) "
                                "konnten nicht gespeichert werden. Sie gelten bis zum Ende des "
                                "Programms. |  | Datei: %1 | Grund: %2")
                     .arg(file, full)});
    // The chosen level is tried once the menu is done (while the box is open) and again at the
    // end; each failed write says so.
    QCOMPARE(
        run.errors.split(QLatin1Char('\n')).filter(QStringLiteral("pilkar:")),
        QStringList(2, QStringLiteral("pilkar: Level=1 was not saved in %1: %2").arg(file, full)));
    // The old file whole, and nothing left beside it.
    const qsizetype after = run.lines.indexOf(QStringLiteral("--- after"));
    const qsizetype folder = run.lines.indexOf(QStringLiteral("--- folder"));
    QVERIFY(after >= 0 && folder > after);
    QCOMPARE(run.lines.mid(after + 1, folder - after - 1),
             (QStringList{QStringLiteral("[PilkarSpiel]"), QStringLiteral("ShowSettingsAtStart=1"),
                          QStringLiteral("Style=4"), QStringLiteral("Level=3")}));
    QCOMPARE(run.lines.mid(folder + 1), QStringList{QStringLiteral("TolvaneSoft.ini")});
}

} // namespace

int runStoreTests(int argc, char **argv)
{
    StoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
