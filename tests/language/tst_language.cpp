// Tests of the language switch of the main window: every row of the text table from every
// language to every other, what the tables leave alone, and the check marks as the language record.
#include "language/languageswitch.h"
#include "mainwindow/form1.h"

#include "settings/form3.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using pilkar::Language;
// Lets Language travel through the columns of a data function: commandsSetTheRecord_data adds a
// column of this type and QFETCH reads it back.
Q_DECLARE_METATYPE(pilkar::Language)

namespace {

// Looks a control up by its object name, trying label, button and action in turn, so one table can
// hold controls of different kinds. A menu's caption is read from the QAction of that name.
QString TextOf(Form1 &form, const QString &name)
{
    // The window needs a case of its own, because findChild searches below the form and does not
    // return the form itself.
    if (name == QLatin1String("Form1"))
        return form.windowTitle();
    if (auto *label = form.findChild<QLabel *>(name))
        return label->text();
    if (auto *button = form.findChild<QAbstractButton *>(name))
        return button->text();
    if (QAction *action = form.findChild<QAction *>(qPrintable(name)))
        return action->text();
    // An unknown name gives a text that no row of the table expects, so the failed comparison
    // shows which control was not found.
    return QStringLiteral("<no control %1>").arg(name);
}

} // namespace

// Each test function, and each row of a data-driven one, runs on a Form1 of its own between init()
// and cleanup(), so a test can count on the texts and check marks a window has at start.
class LanguageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

private slots:
    void init() { form = std::make_unique<Form1>(); }
    // Qt Test calls this after a failed check too, so the old window is gone before init() builds
    // the next one.
    void cleanup() { form.reset(); }

    void textTable_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("latin");
        // The control's name doubles as the tag of the row, so a failure names the control at
        // once.
        const auto row = [](const char *c, const QString &de, const QString &en,
                            const QString &la) {
            QTest::newRow(c) << QString::fromLatin1(c) << de << en << la;
        };
        row("mnuProgramm", "&Programm", "&Program", "&Programma");
        row("mnuProgrammBeenden", "&Beenden", "&Quit", "&Exi");
        row("mnuSpiel", "&Spiel", "&Game", "&Lusus");
        // The marked letters differ between the languages so that no two of these game entries
        // share one: German uses M, C, H, D and N, English M, C, H, D and N on other words, Latin
        // H, C, M, D and R.
        row("mnuSpielMC", "&Mensch vs. Computer", "Hu&man vs. Computer",
            "&Homo contra computatrum");
        row("mnuSpielCM", "&Computer vs. Mensch", "&Computer vs. Human",
            "&Computatrum contra hominem");
        row("mnuSpielMM", "Mensc&h vs. Mensch", "&Human vs. Human", "Ho&mo contra hominem");
        row("mnuSpielDemo", "&Demo", "&Demo", "&Demonstratio");
        row("mnuSpielNetzwerk", "&Netzwerkspiel", "Game via &Network", "Lusus per &rete");
        row("mnuExtras", "&Extras", "&Extras", "&Varia");
        // German marks the w because "&Sprache" in the same menu has the S. In English both
        // entries have L, the pair that accessKeysOfEveryMenu lets pass.
        row("mnuExtrasSchwierigkeitsgrad", "Sch&wierigkeitsgrad", "&Level",
            "&Gradus difficultatis");
        row("mnuExtrasSchwierigkeitsgradSchwer", "&Schwer", "&Difficult", "&Difficilis");
        row("mnuExtrasSchwierigkeitsgradMittel", "&Mittel", "&Medium", "&Medius");
        row("mnuExtrasSchwierigkeitsgradLeicht", "&Leicht", "&Easy", "&Facilis");
        row("mnuExtrasSprache", "&Sprache", "&Language", "&Lingua");
        row("mnuExtrasVoreinstellungen", "&Voreinstellungen...", "&Preferences...", "&Optiones...");
        // On the German menu bar "&Spiel" has the S, so this entry marks the t. In English and
        // Latin the game menu has G and L, which leaves S free here.
        row("mnuStil", "S&til", "&Style", "&Stilus");
        row("mnuStilZufall", QStringLiteral("&Zuf\u00e4lliger Stil"), "&Random Style",
            "Stilus fo&rtuitus");
        row("mnuHelpHilfe", "&Hilfe", "&Help", "&Auxilium");
        row("mnuHelpInfo", "&Info", "&Info", "&Notitia");
        row("Spieler1amZug", "Ihr Zug, Spieler 1", "Your move, Player 1", "Tuae partes, lusor 1");
        row("Spieler2amZug", "Ihr Zug, Spieler 2", "Your move, Player 2", "Tuae partes, lusor 2");
        row("SpielerAmZugLinks", "Ihr Zug, Mensch", "Your move, Human", "Tuae partes, homo");
        row("SpielerAmZugRechts", "Ihr Zug, Mensch", "Your move, Human", "Tuae partes, homo");
        row("Computer1AmZug", "Computer am Zug", "Computer moving", "Computatrum ludit");
        row("Computer2amZug", "Computer am Zug", "Computer moving", "Computatrum ludit");
        row("ComputerAmZugLinks", "Computer am Zug", "Computer moving", "Computatrum ludit");
        row("ComputerAmZugRechts", "Computer am Zug", "Computer moving", "Computatrum ludit");
        row("SpieltypMM", "Mensch vs. Mensch", "Human vs. Human", "Homo contra hominem");
        row("SpieltypMC", "Mensch vs. Computer", "Human vs. Computer", "Homo contra computatrum");
        row("SpieltypCM", "Computer vs. Mensch", "Computer vs. Human",
            "Computatrum contra hominem");
        row("SpieltypCC", "Computer vs. Computer", "Computer vs. Computer",
            "Computatrum contra se");
        row("Ausfuehren", QStringLiteral("Ausf\u00fchren"), "Apply", "Perfice");
        row("Form1", "Das Pilkar-Spiel", "The Pilkar Spiel", "Lusus Pilkar");
    }
    void textTable()
    {
        QFETCH(QString, control);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QFETCH(QString, latin);
        QCOMPARE(TextOf(*form, control), german); // the German texts are applied at start
        // Each language from each of the others.
        const std::pair<const char *, QString> steps[] = {
            {"mnuExtrasSpracheEnglisch", english}, {"mnuExtrasSpracheLatinum", latin},
            {"mnuExtrasSpracheEnglisch", english}, {"mnuExtrasSpracheDeutsch", german},
            {"mnuExtrasSpracheLatinum", latin},    {"mnuExtrasSpracheDeutsch", german}};
        // With German as the start, the six steps run through German to English, English to Latin,
        // Latin to English, English to German, German to Latin and Latin to German. The order
        // matters: each step relies on the language the one before it left.
        for (const auto &[entry, text] : steps) {
            form->findChild<QAction *>(entry)->trigger();
            QCOMPARE(TextOf(*form, control), text);
        }
    }

    void entriesTheTablesLeaveAlone()
    {
        const QStringList names{"mnuHelp",
                                "mnuStilArctic",
                                "mnuStilClassic",
                                "mnuStilEgypt",
                                "mnuStilEmerald",
                                "mnuStilFantasy",
                                "mnuStilHighTech",
                                "mnuStilOcean",
                                "mnuStilSpace",
                                "mnuStilTime",
                                "mnuStilWalhalla",
                                "mnuExtrasSpracheDeutsch",
                                "mnuExtrasSpracheEnglisch",
                                "mnuExtrasSpracheLatinum",
                                "copyrightLeiste"};
        QStringList before, shortcutsBefore;
        for (const QString &n : names)
            before << TextOf(*form, n);
        // The shortcuts are compared by position, so the lists also differ if a switch adds or
        // removes an action.
        for (QAction *a : form->findChildren<QAction *>())
            shortcutsBefore << a->shortcut().toString();
        // Both languages are compared with the state at start, not with each other, so a change
        // made by the first switch is not taken as the new norm for the second.
        for (const char *language : {"mnuExtrasSpracheEnglisch", "mnuExtrasSpracheLatinum"}) {
            form->findChild<QAction *>(language)->trigger();
            QStringList after, shortcutsAfter;
            for (const QString &n : names)
                after << TextOf(*form, n);
            for (QAction *a : form->findChildren<QAction *>())
                shortcutsAfter << a->shortcut().toString();
            QCOMPARE(after, before);
            QCOMPARE(shortcutsAfter, shortcutsBefore);
        }
        // Comparing before with after says nothing about the text itself, so two entries are also
        // held to their exact wording.
        QCOMPARE(TextOf(*form, "mnuHelp"), QStringLiteral("&?"));
        QCOMPARE(TextOf(*form, "mnuStilWalhalla"), QStringLiteral("&Valhalla"));
    }

    // In every language each menu, the menu bar included, gives each of its entries a key of
    // its own, but for the one pair the English design shares: "&Level" and "&Language" in
    // Extras, between which L moves. The style named Walhalla everywhere else keeps its
    // designed "&Valhalla" there.
    void accessKeysOfEveryMenu_data()
    {
        QTest::addColumn<QString>("entry");
        // The order inside the pair counts: the entry that comes first in the menu stands first.
        // An empty list means that no shared key is accepted.
        QTest::addColumn<QStringList>("designedPair");
        QTest::newRow("German") << "mnuExtrasSpracheDeutsch" << QStringList();
        QTest::newRow("English") << "mnuExtrasSpracheEnglisch"
                                 << QStringList{"&Level", "&Language"};
        QTest::newRow("Latin") << "mnuExtrasSpracheLatinum" << QStringList();
    }
    void accessKeysOfEveryMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, designedPair);
        form->findChild<QAction *>(entry)->trigger();
        // QMenuBar is not a QMenu, so the search below does not find it and it goes into the list
        // by hand. Submenus are found, since findChildren searches all levels.
        QList<QWidget *> menus{form->menuBar()};
        for (QMenu *menu : form->findChildren<QMenu *>())
            menus.append(menu);
        // Keeps the loop from passing because the search found few menus or none.
        QCOMPARE_GE(menus.size(), 8);
        for (QWidget *menu : menus) {
            // A new table for each menu, because a key has to be unique only among the entries
            // that are open together.
            QHash<QChar, QString> keys;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QString text = action->text();
                const qsizetype mark = text.indexOf(QLatin1Char('&'));
                // There must be a mark and a character after it: a caption without '&', or with
                // '&' at its end, fails here.
                QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
                // Case does not separate access keys, so "&Human" and "Mensc&h" would both count
                // as h.
                const QChar key = text.at(mark + 1).toLower();
                // The text stored first and the present one must be exactly the designed pair.
                // "&Level" stays stored under l, so a third entry with L would form another pair
                // and fail in the next check.
                if (keys.contains(key) && QStringList{keys.value(key), text} == designedPair)
                    continue;
                QVERIFY2(!keys.contains(key),
                         qPrintable(QStringLiteral("%1 and %2 share %3 in %4")
                                        .arg(keys.value(key), text, key, menu->objectName())));
                keys.insert(key, text);
            }
        }
        QCOMPARE(TextOf(*form, "mnuStilWalhalla"), QStringLiteral("&Valhalla"));

        // Gives the dialog's settings a file in a temporary directory. Declared before the dialog,
        // the directory outlives it and is removed afterwards.
        QTemporaryDir store;
        Form3 dialog(SettingsStore(store.filePath(QStringLiteral("TolvaneSoft.ini"))));
        dialog.ShowTextsIn(form->CheckedLanguage());
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("PrefWalhalla"))->text(),
                 QStringLiteral("Walhalla"));
    }

    void commandsSetTheRecord_data()
    {
        // An empty entry means that the row uses the key. In the menu rows the key is
        // Qt::Key_unknown and is not pressed.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English by menu") << "mnuExtrasSpracheEnglisch" << Qt::Key_unknown
                                         << Language::English << "The Pilkar Spiel";
        QTest::newRow("English by F3")
            << "" << Qt::Key_F3 << Language::English << "The Pilkar Spiel";
        QTest::newRow("Latin by menu")
            << "mnuExtrasSpracheLatinum" << Qt::Key_unknown << Language::Latin << "Lusus Pilkar";
        QTest::newRow("Latin by F4") << "" << Qt::Key_F4 << Language::Latin << "Lusus Pilkar";
        QTest::newRow("German by menu") << "mnuExtrasSpracheDeutsch" << Qt::Key_unknown
                                        << Language::German << "Das Pilkar-Spiel";
        QTest::newRow("German by F2") << "" << Qt::Key_F2 << Language::German << "Das Pilkar-Spiel";
    }
    void commandsSetTheRecord()
    {
        QFETCH(QString, entry);
        QFETCH(Qt::Key, key);
        QFETCH(Language, language);
        QFETCH(QString, title);
        const std::pair<const char *, Language> entries[] = {
            {"mnuExtrasSpracheDeutsch", Language::German},
            {"mnuExtrasSpracheEnglisch", Language::English},
            {"mnuExtrasSpracheLatinum", Language::Latin}};
        // The function keys are shortcuts of menu actions, and Qt gives those only to the active
        // window, so the test waits for activation before it presses one.
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // From each other language, choose this one twice: the second time changes nothing.
        for (const auto &[from, fromLanguage] : entries) {
            // Leaves the two other languages as starting points. For "English by F3" that is F3
            // twice from German and F3 twice from Latin.
            if (fromLanguage == language)
                continue;
            form->findChild<QAction *>(from)->trigger();
            for (int i = 0; i < 2; ++i) {
                if (entry.isEmpty())
                    QTest::keyClick(form.get(), key);
                else
                    form->findChild<QAction *>(qPrintable(entry))->trigger();
                // Exactly one entry may be checked. A plain checkable action would lose its mark
                // when triggered again, which the second pass would show.
                for (const auto &[name, each] : entries)
                    QCOMPARE(form->findChild<QAction *>(name)->isChecked(), each == language);
                QCOMPARE(form->CheckedLanguage(), language);
                QCOMPARE(form->windowTitle(), title);
            }
        }
    }

    void switchingDuringAGameKeepsTheLabelsShown()
    {
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        auto *turn = form->findChild<QLabel *>(QStringLiteral("Spieler1amZug"));
        // isHidden() reads the label's own state, so the check does not depend on the window being
        // on screen, as isVisible() would.
        QVERIFY(!turn->isHidden());
        form->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        QCOMPARE(turn->text(), QStringLiteral("Your move, Player 1"));
        QVERIFY(!turn->isHidden());
        QVERIFY(!form->findChild<QLabel *>(QStringLiteral("SpieltypMM"))->isHidden());
        // The label of the player who is not to move must stay hidden: a switch that showed each
        // label it gives a new text would fail here.
        QVERIFY(form->findChild<QLabel *>(QStringLiteral("Spieler2amZug"))->isHidden());
    }
};

// Supplies a main() that creates the QApplication the widgets need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
