// Tests of the settings in the main window: the difficulty menu, the start-up, the preferences
// entry, and the end of the real program through "Beenden" and the close box.
#include "mainwindow/form1.h"
#include "settings/settingsstore.h"
#include "settingsfixture.h"
#include "support/testbasics.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace settingstest;

using testsupport::OpenDialog;

namespace {

const char *const LevelEntries[] = {"mnuExtrasSchwierigkeitsgradSchwer",
                                    "mnuExtrasSchwierigkeitsgradMittel",
                                    "mnuExtrasSchwierigkeitsgradLeicht"};
const char *const StyleEntries[] = {"mnuStilZufall",   "mnuStilArctic",  "mnuStilClassic",
                                    "mnuStilEgypt",    "mnuStilEmerald", "mnuStilFantasy",
                                    "mnuStilHighTech", "mnuStilOcean",   "mnuStilSpace",
                                    "mnuStilTime",     "mnuStilWalhalla"};

QStringList Checked(const Form1 &form1, std::initializer_list<const char *> names)
{
    QStringList checked;
    for (const char *name : names)
        if (form1.findChild<QAction *>(name)->isChecked())
            checked << QLatin1String(name);
    return checked;
}

QStringList CheckedLevels(const Form1 &form1)
{
    return Checked(form1, {LevelEntries[0], LevelEntries[1], LevelEntries[2]});
}

QStringList CheckedStyles(const Form1 &form1)
{
    QStringList checked;
    for (const char *name : StyleEntries)
        if (form1.findChild<QAction *>(name)->isChecked())
            checked << QLatin1String(name);
    return checked;
}

QStringList CheckedLanguages(const Form1 &form1)
{
    return Checked(form1, {"mnuExtrasSpracheDeutsch", "mnuExtrasSpracheEnglisch",
                           "mnuExtrasSpracheLatinum"});
}

void Click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

class Form1SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void levelChoice_data();
    void levelChoice();
    void startUp_data();
    void startUp();
    void preferencesEntry_data();
    void preferencesEntry();
    void dialogShowsTheStoreNotTheMenu();
    void dialogSpeaksTheWindowsLanguage_data();
    void dialogSpeaksTheWindowsLanguage();
    void quitting_data();
    void quitting();
};

void Form1SettingsTest::levelChoice_data()
{
    QTest::addColumn<QString>("stored"); // "Level" at start
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("written"); // "Level" once the event loop ran; null: no write
    QTest::newRow("Schwer") << "2" << QStringList{QStringLiteral("Schwer")}
                            << QStringLiteral("mnuExtrasSchwierigkeitsgradSchwer") << "3";
    // Qt unchecks a checked entry when it is clicked; the choice must check it again.
    QTest::newRow("the checked entry")
        << "2" << QStringList{QStringLiteral("Mittel")}
        << QStringLiteral("mnuExtrasSchwierigkeitsgradMittel") << QString();
    QTest::newRow("Leicht twice") << "2"
                                  << QStringList{QStringLiteral("Leicht"), QStringLiteral("Leicht")}
                                  << QStringLiteral("mnuExtrasSchwierigkeitsgradLeicht") << "1";
    QTest::newRow("Schwer, then Leicht")
        << "3" << QStringList{QStringLiteral("Schwer"), QStringLiteral("Leicht")}
        << QStringLiteral("mnuExtrasSchwierigkeitsgradLeicht") << "1";
    // The start checks medium for a text that is no level: no choice, so nothing is written.
    QTest::newRow("no click, no level stored")
        << "4" << QStringList() << QStringLiteral("mnuExtrasSchwierigkeitsgradMittel") << QString();
}

// The level is written once the menu command is done, and only when it changed.
void Form1SettingsTest::levelChoice()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QFETCH(QString, written);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LevelKey, stored);
    const QByteArray before = config.Bytes();
    auto form1 = std::make_unique<Form1>();
    form1->show();
    for (const QString &level : clicks)
        form1
            ->findChild<QAction *>(
                qPrintable(QStringLiteral("mnuExtrasSchwierigkeitsgrad") + level))
            ->trigger();
    QCOMPARE(CheckedLevels(*form1), QStringList{checked});
    QCOMPARE(config.Bytes(), before); // not inside the menu's own handling
    QTest::qWait(20);
    // The write goes on a thread of its own once the event loop has run; the window's end
    // waits for the writes given, and writes nothing itself.
    form1.reset();
    if (written.isNull()) {
        QCOMPARE(config.Bytes(), before);
    } else {
        QCOMPARE(config.Stored(LevelKey), written);
        QCOMPARE(config.Stored(ShowSettingsAtStartKey), QStringLiteral("0"));
    }
}

void Form1SettingsTest::startUp_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<bool>("opens");
    QTest::newRow("ShowSettingsAtStart=0") << QStringLiteral("0") << false;
    QTest::newRow("ShowSettingsAtStart missing") << QString() << true;
}

void Form1SettingsTest::startUp()
{
    QFETCH(QString, show);
    QFETCH(bool, opens);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, show);
    config.Store(LanguageKey, QStringLiteral("English"));
    config.Store(StyleKey, QStringLiteral("0"));
    config.Store(LevelKey, QStringLiteral("3"));

    Form1 form1;
    // Language, style and level are in effect before the dialog can take any input.
    QCOMPARE(CheckedLanguages(form1), QStringList{QStringLiteral("mnuExtrasSpracheEnglisch")});
    QCOMPARE(CheckedStyles(form1), QStringList{QStringLiteral("mnuStilZufall")});
    QCOMPARE(CheckedLevels(form1),
             QStringList{QStringLiteral("mnuExtrasSchwierigkeitsgradSchwer")});
    QCOMPARE(form1.startSettings().levelSetting, QStringLiteral("3"));

    QWidget *dialog = OpenDialog();
    QCOMPARE(dialog != nullptr, opens);
    QCOMPARE(form1.isEnabled(), !opens);
    if (!opens)
        return;
    // The dialog opened at start speaks the stored language, and gives the window back.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Preferences"));
    form1.show(); // as main() does right after the start-up
    Click(dialog, "PrefAbbrechen");
    QVERIFY(!OpenDialog());
    QVERIFY(form1.isVisible());
    QVERIFY(form1.isEnabled());
}

void Form1SettingsTest::preferencesEntry_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "PrefEnglisch" << "mnuExtrasSpracheEnglisch" << "English"
                             << "The Pilkar Spiel";
    QTest::newRow("Latin") << "PrefLatein" << "mnuExtrasSpracheLatinum" << "Latin"
                           << "Lusus Pilkar";
}

// The language chosen in the dialog is in force at once and after a restart on the same store.
void Form1SettingsTest::preferencesEntry()
{
    QFETCH(QString, option);
    QFETCH(QString, entry);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    Form1 form1;
    form1.show();
    form1.findChild<QAction *>("mnuExtrasSchwierigkeitsgradLeicht")->trigger();

    form1.findChild<QAction *>("mnuExtrasVoreinstellungen")->trigger();
    QWidget *dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(form1.isHidden());
    QVERIFY(!form1.isEnabled());
    // The box shows the stored "0" cleared.
    QVERIFY(!dialog->findChild<QAbstractButton *>(QStringLiteral("PrefCheck"))->isChecked());

    Click(dialog, qPrintable(option));
    Click(dialog, "PrefEgypt");
    Click(dialog, "PrefOK");
    QVERIFY(!OpenDialog());
    QVERIFY(form1.isVisible());
    QVERIFY(form1.isEnabled());
    QCOMPARE(CheckedLanguages(form1), QStringList{entry});
    QCOMPARE(form1.windowTitle(), title);
    // The chosen style is in use at once, and the Style menu says so.
    QCOMPARE(CheckedStyles(form1), QStringList{QStringLiteral("mnuStilEgypt")});
    QCOMPARE(CheckedLevels(form1),
             QStringList{QStringLiteral("mnuExtrasSchwierigkeitsgradLeicht")});
    QCOMPARE(config.Stored(LanguageKey), stored);
    QCOMPARE(config.Stored(StyleKey), QStringLiteral("3"));
    QCOMPARE(config.Stored(ShowSettingsAtStartKey), QStringLiteral("0"));
    QCOMPARE(config.Stored(LevelKey), QString());

    Form1 restarted;
    QCOMPARE(CheckedLanguages(restarted), QStringList{entry});
    QCOMPARE(restarted.windowTitle(), title);
    QCOMPARE(restarted.findChild<QAction *>("mnuSpiel")->text(),
             form1.findChild<QAction *>("mnuSpiel")->text());
}

// The menus were changed since the start; the dialog still shows, and OK stores, what is stored.
void Form1SettingsTest::dialogShowsTheStoreNotTheMenu()
{
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LanguageKey, QStringLiteral("German"));
    Form1 form1;
    form1.show();
    form1.findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
    form1.findChild<QAction *>("mnuStilOcean")->trigger();

    form1.findChild<QAction *>("mnuExtrasVoreinstellungen")->trigger();
    QWidget *dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("PrefDeutsch"))->isChecked());
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("PrefClassic"))->isChecked());
    Click(dialog, "PrefOK");
    QCOMPARE(config.Stored(LanguageKey), QStringLiteral("German"));
    QCOMPARE(CheckedLanguages(form1), QStringList{QStringLiteral("mnuExtrasSpracheDeutsch")});
    QCOMPARE(CheckedStyles(form1), QStringList{QStringLiteral("mnuStilClassic")});
}

void Form1SettingsTest::dialogSpeaksTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // the language entry checked before the menu opens it
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("option"); // the option checked: what the store holds
    QTest::newRow("Latin shown, German stored") << "German" << "mnuExtrasSpracheLatinum"
                                                << "Optiones" << "PrefDeutsch";
    QTest::newRow("English shown, Latin stored") << "Latin" << "mnuExtrasSpracheEnglisch"
                                                 << "Preferences" << "PrefLatein";
    QTest::newRow("German shown, English stored") << "English" << "mnuExtrasSpracheDeutsch"
                                                  << "Voreinstellungen" << "PrefEnglisch";
}

// Opened from the menu, the dialog speaks the language the window shows; its options still
// show the store, and choosing one switches the texts as ever.
void Form1SettingsTest::dialogSpeaksTheWindowsLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, title);
    QFETCH(QString, option);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LanguageKey, stored);
    Form1 form1;
    form1.show();
    form1.findChild<QAction *>(shown)->trigger();

    form1.findChild<QAction *>(QStringLiteral("mnuExtrasVoreinstellungen"))->trigger();
    QWidget *dialog = OpenDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), title);
    auto *checked = dialog->findChild<QRadioButton *>(option);
    QVERIFY(checked && checked->isChecked());
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("PrefAbbrechen"));
    QVERIFY(cancel);
    dialog->findChild<QRadioButton *>(QStringLiteral("PrefDeutsch"))->click();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Voreinstellungen"));
    QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
    Click(dialog, "PrefAbbrechen");
    QCOMPARE(config.Stored(LanguageKey), stored);
}

void Form1SettingsTest::quitting_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("choose");   // the difficulty entry chosen before quitting
    QTest::addColumn<QString>("stored");   // "Level" before the run
    QTest::addColumn<QString>("expected"); // "Level" after it
    QTest::newRow("Beenden") << "beenden"
                             << "Schwer"
                             << ""
                             << "3";
    QTest::newRow("close box") << "closebox"
                               << "Leicht"
                               << "3"
                               << "1";
    QTest::newRow("level 4 at start becomes 2") << "beenden"
                                                << ""
                                                << "4"
                                                << "2";
    QTest::newRow("with a message box open") << "messagebox"
                                             << "Schwer"
                                             << "1"
                                             << "3";
    QTest::newRow("inside the computer's pause") << "pause"
                                                 << "Schwer"
                                                 << "2"
                                                 << "3";
    QTest::newRow("close box inside the demo") << "demo"
                                               << "Leicht"
                                               << ""
                                               << "1";
    // The dialog from the menu is the only window shown when Escape closes it; the program
    // goes on with the main window back.
    QTest::newRow("after the dialog was the only window") << "dialog"
                                                          << "Leicht"
                                                          << ""
                                                          << "1";
}

// The real program, so that its exit code and its event loop are the ones under test.
void Form1SettingsTest::quitting()
{
    QFETCH(QString, script);
    QFETCH(QString, choose);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    ConfigFolder config;
    config.Store(ShowSettingsAtStartKey, QStringLiteral("0"));
    config.Store(LanguageKey, QStringLiteral("English"));
    config.Store(StyleKey, QStringLiteral("7"));
    config.Store(LevelKey, stored);

    QProcessEnvironment env;
    env.insert(QStringLiteral("PILKAR_PROBE_LEVEL"), choose);
    const ProbeRun run = RunProbe(script, env);

    // Each script asks to quit within 0.3 s: a program that did not end would be killed.
    QVERIFY2(run.finished, qPrintable(run.lines.join(u'\n') + run.errors));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(config.Stored(LevelKey), expected);
    // The end stores nothing but the level.
    QCOMPARE(config.Stored(LanguageKey), QStringLiteral("English"));
    QCOMPARE(config.Stored(StyleKey), QStringLiteral("7"));
    QCOMPARE(config.Stored(ShowSettingsAtStartKey), QStringLiteral("0"));
    QCOMPARE(run.lines.filter(QStringLiteral("message")), QStringList());

    if (script == QLatin1String("messagebox"))
        QVERIFY(run.Says(QStringLiteral("box returned")));
    // The command that was interrupted unwinds without another move or message.
    if (script == QLatin1String("pause"))
        QVERIFY(run.Says(QStringLiteral("command returned")));
    if (script == QLatin1String("demo"))
        QVERIFY(run.Says(QStringLiteral("demo returned")));
    if (script == QLatin1String("dialog")) {
        const QMap<QString, QString> after = run.Report(QStringLiteral("after"));
        QCOMPARE(after.value(QStringLiteral("dialog")), QStringLiteral("0"));
        QCOMPARE(after.value(QStringLiteral("shown")), QStringLiteral("1"));
        QCOMPARE(after.value(QStringLiteral("enabled")), QStringLiteral("1"));
    }
}

} // namespace

int runForm1SettingsTests(int argc, char **argv)
{
    Form1SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1settings.moc"
