// Tests of the settings store: where it keeps its texts, what a write keeps, and every fault of
// the file giving the defaults at start, no message, and the old file left as it was.
#include "mainwindow/form1.h"
#include "settings/settingsstore.h"
#include "settings/startup.h"
#include "settingsfixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace settingstest;

namespace {

const QByteArray NonDefaults = "[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=English\n"
                               "Style=5\nLevel=3\n";

const QStringList DefaultStart{QStringLiteral("language German"), QStringLiteral("open"),
                               QStringLiteral("style 2"), QStringLiteral("level Mittel")};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray Garbage(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QWidget *OpenDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Form3") && window->isVisible())
            return window;
    return nullptr;
}

class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    void fileLocation();
    void readsTexts_data();
    void readsTexts();
    void writeKeepsTheRest();
    void faults_data();
    void faults();
    void permissionFaults_data();
    void permissionFaults();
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

    // A folder that does not exist yet is made.
    const SettingsStore fresh(config.path() + QStringLiteral("/new/TolvaneSoft.ini"));
    QVERIFY(fresh.WriteSetting(LanguageKey, QStringLiteral("German ")));
    QCOMPARE(fresh.ReadSetting(LanguageKey), QStringLiteral("German "));
}

void StoreTest::faults_data()
{
    QTest::addColumn<QString>("fault");
    // Whether the store may write: a file it can read is rewritten with what it understood of
    // it; anything else is left exactly as it is.
    QTest::addColumn<bool>("writable");
    QTest::newRow("garbage bytes") << QStringLiteral("garbage") << true;
    QTest::newRow("a folder in place of the file") << QStringLiteral("folder") << false;
    // Good values at the top, then 8 MiB more: too big to be the program's own file.
    QTest::newRow("8 MiB file") << QStringLiteral("big") << false;
    QTest::newRow("8 MiB of garbage") << QStringLiteral("big garbage") << false;
}

void StoreTest::faults()
{
    QFETCH(QString, fault);
    QFETCH(bool, writable);
    ConfigFolder config;
    if (fault == QLatin1String("garbage")) {
        WriteFile(config.file(), Garbage(4096, 7));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QDir(config.path()).mkdir(QStringLiteral("TolvaneSoft.ini")));
    } else if (fault == QLatin1String("big")) {
        QByteArray bytes = NonDefaults + "[Padding]\n";
        for (int i = 0; bytes.size() < 8 * 1024 * 1024; ++i)
            bytes += "Line" + QByteArray::number(i) + "=some text to fill the file\n";
        WriteFile(config.file(), bytes);
    } else {
        WriteFile(config.file(), Garbage(8 * 1024 * 1024, 11));
    }
    const QByteArray before = config.Bytes();

    const SettingsStore store;
    RecordingTarget target;
    QElapsedTimer clock;
    clock.start();
    RunStartUp(store, target);
    const qint64 startMs = clock.elapsed();
    QCOMPARE(target.calls, DefaultStart);
    // Reading 8 MiB four times takes seconds; a file that is not read takes nothing.
    QVERIFY2(startMs < 500, qPrintable(QStringLiteral("start took %1 ms").arg(startMs)));

    // The whole program: defaults, the dialog at start, OK ends with the main window usable
    // whether or not anything could be written, and never a message.
    MessageBoxWatcher watcher;
    {
        Form1 form1;
        QCOMPARE(form1.action("mnuExtrasSpracheDeutsch")->isChecked(), true);
        QCOMPARE(form1.action("mnuStilClassic")->isChecked(), true);
        QCOMPARE(form1.CheckedLevel(), pilkar::Level::Mittel);
        QWidget *dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton *>(QStringLiteral("PrefEnglisch"))->click();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("PrefOK")),
                          Qt::LeftButton);
        QVERIFY(!OpenDialog());
        QVERIFY(!form1.isHidden());
        QVERIFY(form1.isEnabled());
        QTest::qWait(30); // gives the watcher its turns
    }
    QCOMPARE(watcher.seen, QStringList());

    if (writable) {
        QCOMPARE(store.ReadSetting(LanguageKey), QStringLiteral("English"));
        QVERIFY(store.WriteSetting(LevelKey, QStringLiteral("3")));
        QCOMPARE(store.ReadSetting(LevelKey), QStringLiteral("3"));
    } else {
        for (const QLatin1String key : {ShowSettingsAtStartKey, LanguageKey, StyleKey, LevelKey})
            QVERIFY(!store.WriteSetting(key, QStringLiteral("1")));
        QCOMPARE(config.Bytes(), before);
        QCOMPARE(QFileInfo(config.file()).isDir(), fault == QLatin1String("folder"));
    }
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
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("The tests run as root, for whom no file permission holds, and there is no "
                  "setpriv to run the program as the user nobody.");
        prefix = QStringList{setpriv, QStringLiteral("--reuid=65534"),
                             QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
        if (QProcess::execute(setpriv, prefix.mid(1)
                                           << QStringLiteral("test") << QStringLiteral("-x")
                                           << QStringLiteral(PILKAR_PROBE)) != 0)
            QSKIP("The tests run as root, and the user nobody cannot run the program from this "
                  "build folder (a folder on the way is closed to others).");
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
    QCOMPARE(run.lines.filter(QStringLiteral("message")), QStringList());

    QCOMPARE(QFileInfo::exists(file), hadFile);
    if (hadFile) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), NonDefaults);
    }
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             hadFile ? QStringList{QStringLiteral("TolvaneSoft.ini")} : QStringList());
}

} // namespace

int runStoreTests(int argc, char **argv)
{
    StoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
