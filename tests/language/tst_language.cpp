// Tests of the German/English switch of the main window: every row of the text table in both
// directions, what the tables leave alone, and the check marks as the language record.
#include "language/languageswitch.h"
#include "mainwindow/form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

using pilkar::Language;

namespace {

QString TextOf(Form1 &form, const QString &name)
{
    if (name == QLatin1String("Form1"))
        return form.windowTitle();
    if (auto *label = form.findChild<QLabel *>(name))
        return label->text();
    if (auto *button = form.findChild<QAbstractButton *>(name))
        return button->text();
    if (QAction *action = form.Action(qPrintable(name)))
        return action->text();
    return QStringLiteral("<no control %1>").arg(name);
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void textTable_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        const auto row = [](const char *c, const QString &de, const QString &en) {
            QTest::newRow(c) << QString::fromLatin1(c) << de << en;
        };
        row("mnuProgramm", "&Programm", "&Program");
        row("mnuProgrammBeenden", "&Beenden", "&Quit");
        row("mnuSpiel", "&Spiel", "&Game");
        row("mnuSpielMC", "&Mensch vs. Computer", "Hu&man vs. Computer");
        row("mnuSpielCM", "&Computer vs. Mensch", "&Computer vs. Human");
        row("mnuSpielMM", "Mensc&h vs. Mensch", "&Human vs. Human");
        row("mnuSpielDemo", "&Demo", "&Demo");
        row("mnuSpielNetzwerk", "&Netzwerkspiel", "Game via &Network");
        row("mnuExtras", "&Extras", "&Extras");
        row("mnuExtrasSchwierigkeitsgrad", "Sch&wierigkeitsgrad", "&Level");
        row("mnuExtrasSchwierigkeitsgradSchwer", "&Schwer", "&Difficult");
        row("mnuExtrasSchwierigkeitsgradMittel", "&Mittel", "&Medium");
        row("mnuExtrasSchwierigkeitsgradLeicht", "&Leicht", "&Easy");
        row("mnuExtrasSprache", "&Sprache", "&Language");
        row("mnuExtrasVoreinstellungen", "&Voreinstellungen...", "&Preferences...");
        row("mnuStil", "S&til", "&Style");
        row("mnuStilZufall", QStringLiteral("&Zuf\u00e4lliger Stil"), "&Random Style");
        row("mnuHelpHilfe", "&Hilfe", "&Help");
        row("mnuHelpInfo", "&Info", "&Info");
        row("Spieler1amZug", "Ihr Zug, Spieler 1", "Your move, Player 1");
        row("Spieler2amZug", "Ihr Zug, Spieler 2", "Your move, Player 2");
        row("SpielerAmZugLinks", "Ihr Zug, Mensch", "Your move, Human");
        row("SpielerAmZugRechts", "Ihr Zug, Mensch", "Your move, Human");
        row("Computer1AmZug", "Computer am Zug", "Computer moving");
        row("Computer2amZug", "Computer am Zug", "Computer moving");
        row("ComputerAmZugLinks", "Computer am Zug", "Computer moving");
        row("ComputerAmZugRechts", "Computer am Zug", "Computer moving");
        row("SpieltypMM", "Mensch vs. Mensch", "Human vs. Human");
        row("SpieltypMC", "Mensch vs. Computer", "Human vs. Computer");
        row("SpieltypCM", "Computer vs. Mensch", "Computer vs. Human");
        row("SpieltypCC", "Computer vs. Computer", "Computer vs. Computer");
        row("Ausfuehren", QStringLiteral("Ausf\u00fchren"), "Apply");
        row("Form1", "Das Pilkar-Spiel", "The Pilkar Spiel");
    }
    void textTable()
    {
        QFETCH(QString, control);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QCOMPARE(TextOf(*form, control), german); // the German texts are applied at start
        form->Action("mnuExtrasSpracheEnglisch")->trigger();
        QCOMPARE(TextOf(*form, control), english);
        form->Action("mnuExtrasSpracheDeutsch")->trigger();
        QCOMPARE(TextOf(*form, control), german);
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
        for (QAction *a : form->findChildren<QAction *>())
            shortcutsBefore << a->shortcut().toString();
        form->Action("mnuExtrasSpracheEnglisch")->trigger();
        QStringList after, shortcutsAfter;
        for (const QString &n : names)
            after << TextOf(*form, n);
        for (QAction *a : form->findChildren<QAction *>())
            shortcutsAfter << a->shortcut().toString();
        QCOMPARE(after, before);
        QCOMPARE(shortcutsAfter, shortcutsBefore);
        QCOMPARE(TextOf(*form, "mnuHelp"), QStringLiteral("&?"));
        QCOMPARE(TextOf(*form, "mnuStilWalhalla"), QStringLiteral("&Valhalla"));
    }

    void commandsSetTheRecord_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("english");
        QTest::newRow("English by menu") << "mnuExtrasSpracheEnglisch" << Qt::Key_unknown << true;
        QTest::newRow("English by F3") << "" << Qt::Key_F3 << true;
        QTest::newRow("German by menu") << "mnuExtrasSpracheDeutsch" << Qt::Key_unknown << false;
        QTest::newRow("German by F2") << "" << Qt::Key_F2 << false;
    }
    void commandsSetTheRecord()
    {
        QFETCH(QString, entry);
        QFETCH(Qt::Key, key);
        QFETCH(bool, english);
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Start from the other language, then choose the same one twice: nothing changes.
        form->Action(english ? "mnuExtrasSpracheDeutsch" : "mnuExtrasSpracheEnglisch")->trigger();
        for (int i = 0; i < 2; ++i) {
            if (entry.isEmpty())
                QTest::keyClick(form.get(), key);
            else
                form->Action(qPrintable(entry))->trigger();
            QCOMPARE(form->Action("mnuExtrasSpracheEnglisch")->isChecked(), english);
            QCOMPARE(form->Action("mnuExtrasSpracheDeutsch")->isChecked(), !english);
            QCOMPARE(form->CheckedLanguage(), english ? Language::English : Language::German);
            QCOMPARE(form->windowTitle(), english ? QStringLiteral("The Pilkar Spiel")
                                                  : QStringLiteral("Das Pilkar-Spiel"));
        }
    }

    void switchingDuringAGameKeepsTheLabelsShown()
    {
        form->Action("mnuSpielMM")->trigger();
        auto *turn = form->findChild<QLabel *>(QStringLiteral("Spieler1amZug"));
        QVERIFY(!turn->isHidden());
        form->Action("mnuExtrasSpracheEnglisch")->trigger();
        QCOMPARE(turn->text(), QStringLiteral("Your move, Player 1"));
        QVERIFY(!turn->isHidden());
        QVERIFY(!form->findChild<QLabel *>(QStringLiteral("SpieltypMM"))->isHidden());
        QVERIFY(form->findChild<QLabel *>(QStringLiteral("Spieler2amZug"))->isHidden());
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
