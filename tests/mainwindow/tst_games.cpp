// Whole games through the main window, with the computer's pause at 0 ms and a seeded random
// source, and commands given in the middle of a computer move or a demo. Every command returns
// at once; the tests wait for the computer's timer and answer the message boxes.
#include "game/board.h"
#include "language/languageswitch.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "styles/stylecatalogue.h"
#include "styles/stylepictures.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using pilkar::ElementState;
using pilkar::Indicator;
using enum pilkar::Indicator;

Q_DECLARE_METATYPE(pilkar::Indicator)
Q_DECLARE_METATYPE(pilkar::Language)

namespace {

// What a whole game shows in each language: the entry that chooses it, the title, the labels
// and the button, and the end messages (text, title).
struct Spoken
{
    const char *entry, *title;
    const char *humanTurn, *computerTurn, *player1Turn, *player2Turn;
    const char *typeMC, *typeCM, *typeMM, *typeCC, *execute;
    const char *winText, *winTitle, *loseText, *loseTitle, *demoText, *demoTitle;
    const char *player1Wins, *player2Wins, *playersTitle;
};

const Spoken &In(pilkar::Language language)
{
    static const Spoken german{
        "mnuExtrasSpracheDeutsch", "Das Pilkar-Spiel",
        "Ihr Zug, Mensch", "Computer am Zug", "Ihr Zug, Spieler 1", "Ihr Zug, Spieler 2",
        "Mensch vs. Computer", "Computer vs. Mensch", "Mensch vs. Mensch", "Computer vs. Computer",
        "Ausf\u00fchren",
        "Mensch, Sie haben gewonnen !", "Oh, nein ...", "Mensch, Sie haben verloren !",
        "Tja, das war's ...", "Tja, der Computer gewinnt immer !", "Wer h\u00e4tte das gedacht ?",
        // The message box shows the design's '\r' as a line break.
        "Spieler 1 hat gewonnen !!!\n    Spieler 2 hat versagt !",
        "Spieler 2 hat gewonnen !!!\n    Spieler 1 hat versagt !", "Spielende"};
    static const Spoken english{
        "mnuExtrasSpracheEnglisch", "The Pilkar Spiel",
        "Your move, Human", "Computer moving", "Your move, Player 1", "Your move, Player 2",
        "Human vs. Computer", "Computer vs. Human", "Human vs. Human", "Computer vs. Computer",
        "Apply",
        "You win, Human !", "Oh, no ...", "You lose the game, Human !", "Well, that's it ...",
        "Every time you look at it, the Computer wins the game !", "Did you already know ...?",
        "Player 1 wins the game !!!", "Player 2 wins the game !!!", "End of game"};
    static const Spoken latin{
        "mnuExtrasSpracheLatinum", "Lusus Pilkar",
        "Tuae partes, homo", "Computatrum ludit", "Tuae partes, lusor 1", "Tuae partes, lusor 2",
        "Homo contra computatrum", "Computatrum contra hominem", "Homo contra hominem",
        "Computatrum contra se", "Perfice",
        "Homo, vicisti !", "Eheu ...", "Homo, victus es !", "Actum est ...",
        "Ecce, computatrum semper vincit !", "Quis hoc putavisset ?",
        "Lusor 1 vicit !!!\n    Lusor 2 defecit !", "Lusor 2 vicit !!!\n    Lusor 1 defecit !",
        "Finis lusus"};
    switch (language) {
    case pilkar::Language::German:
        return german;
    case pilkar::Language::English:
        return english;
    case pilkar::Language::Latin:
        return latin;
    }
    return german;
}

using testsupport::MessageCatcher;
using testsupport::ShownIndicators;

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

int Total(Form1 &form)
{
    return testsupport::Total(form);
}

} // namespace

class GamesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;
    std::unique_ptr<QTimer> watchdog;
    bool stuck = false;

    QWidget *Find(const char *name) const
    {
        return form->findChild<QWidget *>(QLatin1String(name));
    }
    PictureBox *Element(pilkar::Cell c) const
    {
        return form->findChild<PictureBox *>(QStringLiteral("Reihe%1Elem%2").arg(c.row).arg(c.pos));
    }
    // A fresh window for the round, its random source seeded with `seed`.
    void Restart(std::uint32_t seed, std::chrono::milliseconds pause = {})
    {
        form.reset();
        form = testsupport::PlayingWindow(seed, pause);
    }
    // The human is to move, or the game is over and its message answered.
    bool Settled() const
    {
        return pilkar::HumanToMove(form->game()) || Find("GameFrame")->isHidden();
    }
    // The pictures show the board: a picture is hidden exactly where its element is gone.
    void VerifyPicturesMatchBoard() const
    {
        for (const pilkar::Cell c : pilkar::RealCells)
            QCOMPARE(Element(c)->isHidden(), form->game().board.at(c) == ElementState::Absent);
    }
    // Every label shown has its text in the language, and so has the title.
    void VerifyShownTexts(const Spoken &spoken) const
    {
        const std::pair<const char *, const char *> labels[] = {
            {"SpielerAmZugLinks", spoken.humanTurn},
            {"SpielerAmZugRechts", spoken.humanTurn},
            {"Computer1AmZug", spoken.computerTurn},
            {"Computer2amZug", spoken.computerTurn},
            {"ComputerAmZugLinks", spoken.computerTurn},
            {"ComputerAmZugRechts", spoken.computerTurn},
            {"Spieler1amZug", spoken.player1Turn},
            {"Spieler2amZug", spoken.player2Turn},
            {"SpieltypMC", spoken.typeMC},
            {"SpieltypCM", spoken.typeCM},
            {"SpieltypMM", spoken.typeMM},
            {"SpieltypCC", spoken.typeCC},
            {"Ausfuehren", spoken.execute}};
        QCOMPARE(form->windowTitle(), QString::fromUtf8(spoken.title));
        for (const auto &[name, text] : labels) {
            QWidget *control = Find(name);
            QVERIFY2(control, name);
            if (control->isHidden())
                continue;
            const QString shown = qobject_cast<QLabel *>(control)
                                      ? qobject_cast<QLabel *>(control)->text()
                                      : qobject_cast<QPushButton *>(control)->text();
            QCOMPARE(shown, QString::fromUtf8(text));
        }
    }
    // The human takes `count` elements from the right-hand end of the last row holding them,
    // clicking their pictures and then the execute button.
    void HumanMove(int count)
    {
        const pilkar::Board &board = form->game().board;
        int row = 0;
        for (int r = 1; r <= 4; ++r)
            if (pilkar::CountRows(board)[r] >= count)
                row = r;
        for (int p = pilkar::RowLength[row - 1]; p >= 1 && count > 0; --p) {
            if (board.at(row, p) == ElementState::Present) {
                QTest::mouseClick(Element({row, p}), Qt::LeftButton);
                --count;
            }
        }
        auto *button = form->findChild<QPushButton *>(QStringLiteral("Ausfuehren"));
        QVERIFY(button->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        form = testsupport::PlayingWindow();
        // A game that never ends (a board emptied, say) fails the test instead of hanging it.
        stuck = false;
        watchdog = std::make_unique<QTimer>();
        watchdog->setSingleShot(true);
        connect(watchdog.get(), &QTimer::timeout, this, [this] {
            stuck = true;
            form->Shutdown();
        });
        watchdog->start(30s);
    }
    void cleanup()
    {
        watchdog.reset();
        form.reset();
        QVERIFY2(!stuck, "the game did not come to an end");
    }

    void againstTheComputer_data()
    {
        using pilkar::Language;
        QTest::addColumn<QString>("command");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("level");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("human first, German, Leicht")
            << "mnuSpielMC" << Language::German << "Leicht" << 1u;
        QTest::newRow("human first, English, Schwer")
            << "mnuSpielMC" << Language::English << "Schwer" << 2u;
        QTest::newRow("computer first, German, Mittel")
            << "mnuSpielCM" << Language::German << "Mittel" << 3u;
        QTest::newRow("computer first, English, Leicht")
            << "mnuSpielCM" << Language::English << "Leicht" << 4u;
        QTest::newRow("computer first, German, Schwer")
            << "mnuSpielCM" << Language::German << "Schwer" << 5u;
        QTest::newRow("human first, Latin, Leicht")
            << "mnuSpielMC" << Language::Latin << "Leicht" << 1u;
        QTest::newRow("computer first, Latin, Schwer")
            << "mnuSpielCM" << Language::Latin << "Schwer" << 5u;
    }
    void againstTheComputer()
    {
        QFETCH(QString, command);
        QFETCH(pilkar::Language, language);
        QFETCH(QString, level);
        QFETCH(quint32, seed);
        const Spoken &spoken = In(language);
        Restart(seed);
        form->findChild<QAction *>(
                qPrintable(QStringLiteral("mnuExtrasSchwierigkeitsgrad%1").arg(level)))
            ->trigger();
        form->findChild<QAction *>(spoken.entry)->trigger();
        const bool humanFirst = command == QLatin1String("mnuSpielMC");
        const QString type = humanFirst ? "SpieltypMC" : "SpieltypCM";
        const QString humanTurn = humanFirst ? "SpielerAmZugLinks" : "SpielerAmZugRechts";

        MessageCatcher messages;
        form->findChild<QAction *>(qPrintable(command))->trigger();
        QTRY_VERIFY(Settled());
        QCOMPARE(Total(*form), humanFirst ? 16 : 15);

        bool humanLeftOne = false;
        for (int move = 0; !Find("GameFrame")->isHidden(); ++move) {
            QVERIFY(move < 16);
            QCOMPARE(ShownIndicators(*form), Sorted({humanTurn, type}));
            VerifyShownTexts(spoken);
            VerifyPicturesMatchBoard();
            humanLeftOne = Total(*form) == 2;
            HumanMove(1);
            QTRY_VERIFY(Settled()); // the computer's answer, or the end
        }

        QCOMPARE(messages.seen.size(), 1);
        const MessageCatcher::Seen &end = messages.seen.first();
        QVERIFY(end.plainNoIcon);
        QCOMPARE(end.buttons, 1);
        QCOMPARE(end.text, QString::fromUtf8(humanLeftOne ? spoken.winText : spoken.loseText));
        QCOMPARE(end.title, QString::fromUtf8(humanLeftOne ? spoken.winTitle : spoken.loseTitle));
        QCOMPARE(Total(*form), 1);
        QVERIFY(form->game().gameOver);
        QVERIFY(ShownIndicators(*form).isEmpty());
        QVERIFY(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());
        QVERIFY(form->findChild<QAction *>("mnuSpielDemo")->isEnabled());
    }

    void twoPlayers_data()
    {
        QTest::addColumn<int>("firstMove");
        QTest::addColumn<pilkar::Language>("language");
        // Single elements after the first move: 16 - firstMove moves in all decide the winner.
        for (const pilkar::Language language : pilkar::AllLanguages)
            for (const int firstMove : {1, 2})
                QTest::addRow("player %d, %s", firstMove, In(language).title)
                    << firstMove << language;
    }
    void twoPlayers()
    {
        QFETCH(int, firstMove);
        QFETCH(pilkar::Language, language);
        const Spoken &spoken = In(language);
        form->findChild<QAction *>(spoken.entry)->trigger();
        MessageCatcher messages;
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QVERIFY(!form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());

        for (int move = 0; !Find("GameFrame")->isHidden(); ++move) {
            QVERIFY(move < 16);
            const QString turn = move % 2 == 0 ? "Spieler1amZug" : "Spieler2amZug";
            QCOMPARE(ShownIndicators(*form), Sorted({"SpieltypMM", turn}));
            VerifyShownTexts(spoken);
            VerifyPicturesMatchBoard();
            HumanMove(move == 0 ? firstMove : 1);
            QTRY_VERIFY(Settled());
        }
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text,
                 QString::fromUtf8(firstMove == 1 ? spoken.player1Wins : spoken.player2Wins));
        QCOMPARE(messages.seen[0].title, QString::fromUtf8(spoken.playersTitle));
        QVERIFY(messages.seen[0].plainNoIcon);
        QVERIFY(ShownIndicators(*form).isEmpty());
        QVERIFY(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());
    }

    void demo_data()
    {
        QTest::addColumn<pilkar::Language>("language");
        for (const pilkar::Language language : pilkar::AllLanguages)
            QTest::newRow(In(language).title) << language;
    }
    void demo()
    {
        QFETCH(pilkar::Language, language);
        const Spoken &spoken = In(language);
        Restart(11);
        form->findChild<QAction *>(spoken.entry)->trigger();
        MessageCatcher messages;

        // Watches every pass of the event loop while the demo plays.
        QList<int> totals;
        QStringList problems;
        QTimer watcher;
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (Find("GameFrame")->isHidden())
                return;
            if (totals.isEmpty() || totals.last() != Total(*form))
                totals << Total(*form);
            const QStringList shown = ShownIndicators(*form);
            if (shown.size() != 2 || !shown.contains("SpieltypCC") ||
                (shown.contains("Computer1AmZug") == shown.contains("Computer2amZug")))
                problems << shown.join(QLatin1Char(','));
            if (!Find("Ausfuehren")->isHidden())
                problems << QStringLiteral("execute button shown");
            // The labels speak the language.
            for (const auto &[name, text] : {std::pair{"Computer1AmZug", spoken.computerTurn},
                                             std::pair{"Computer2amZug", spoken.computerTurn},
                                             std::pair{"SpieltypCC", spoken.typeCC}}) {
                const auto *label = static_cast<QLabel *>(Find(name));
                if (!label->isHidden() && label->text() != QString::fromUtf8(text))
                    problems << label->text();
            }
            if (form->findChild<QAction *>("mnuSpielDemo")->isEnabled() ||
                form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled())
                problems << QStringLiteral("entries enabled");
            // Clicks during the demo change nothing.
            for (const pilkar::Cell c : pilkar::RealCells)
                if (form->game().board.at(c) == ElementState::Present) {
                    const pilkar::Board before = form->game().board;
                    QTest::mouseClick(Element(c), Qt::LeftButton);
                    if (!(form->game().board == before))
                        problems << QStringLiteral("click changed the board");
                    break;
                }
        });
        watcher.start();
        form->findChild<QAction *>("mnuSpielDemo")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Find("GameFrame")->isHidden(), 20000);
        watcher.stop();

        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char(';'))));
        QVERIFY(totals.size() >= 3);
        QVERIFY(totals.first() >= 13 && totals.first() <= 16); // the opening takes 1 to 3
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].text, QString::fromUtf8(spoken.demoText));
        QCOMPARE(messages.seen[0].title, QString::fromUtf8(spoken.demoTitle));
        QCOMPARE(Total(*form), 1);
        QCOMPARE(form->game().type, pilkar::GameType::None);
        QVERIFY(ShownIndicators(*form).isEmpty());
        QVERIFY(form->findChild<QAction *>("mnuSpielDemo")->isEnabled());
        QVERIFY(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());
    }

    // A command given while "Computer vs. Mensch" shows the computer's first move.
    void commandDuringTheComputersPause_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("Mensch vs. Computer")
            << "mnuSpielMC" << 16 << QStringList{"SpielerAmZugLinks", "SpieltypMC"}
            << "Das Pilkar-Spiel";
        QTest::newRow("Computer vs. Mensch")
            << "mnuSpielCM" << 15 << QStringList{"SpielerAmZugRechts", "SpieltypCM"}
            << "Das Pilkar-Spiel";
        QTest::newRow("Mensch vs. Mensch")
            << "mnuSpielMM" << 16 << QStringList{"Spieler1amZug", "SpieltypMM"}
            << "Das Pilkar-Spiel";
        QTest::newRow("English") << "mnuExtrasSpracheEnglisch" << 15
                                 << QStringList{"SpielerAmZugRechts", "SpieltypCM"}
                                 << "The Pilkar Spiel";
        QTest::newRow("Egypt") << "mnuStilEgypt" << 15
                               << QStringList{"SpielerAmZugRechts", "SpieltypCM"}
                               << "Das Pilkar-Spiel";
    }
    void commandDuringTheComputersPause()
    {
        QFETCH(QString, command);
        QFETCH(int, total);
        QFETCH(QStringList, shown);
        QFETCH(QString, title);
        Restart(1, 300ms);
        MessageCatcher messages;
        form->findChild<QAction *>("mnuSpielCM")->trigger();
        // Inside the pause: the computer's move is marked, clicks do not add to it, and the
        // menus are live.
        const pilkar::Board before = form->game().board;
        QVERIFY(pilkar::IsLegalSelection(before));
        QTest::mouseClick(Element({1, 1}), Qt::LeftButton);
        QCOMPARE(form->game().board, before);
        QVERIFY(Find("Ausfuehren")->isHidden());
        form->findChild<QAction *>(qPrintable(command))->trigger();
        QTRY_VERIFY(Settled());
        QCOMPARE(Total(*form), total);
        QCOMPARE(ShownIndicators(*form), shown);
        QCOMPARE(form->windowTitle(), title);
        VerifyPicturesMatchBoard();
        QVERIFY(messages.seen.isEmpty());
        if (command == QLatin1String("mnuStilEgypt")) {
            const pilkar::StyleEntry &egypt = pilkar::StyleRow(3);
            // The elements took the new pictures at once.
            QCOMPARE(Element({1, 1})->pixmap().toImage(),
                     pilkar::LoadPicture(egypt.resourceForm, egypt.presentPicture, 1).toImage());
        }
    }

    // A language or style switch during the demo changes the window; the demo plays on to its
    // end and speaks the new language.
    void switchDuringTheDemo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "mnuExtrasSpracheEnglisch"
                                 << "Did you already know ...?";
        QTest::newRow("Space") << "mnuStilSpace" << QStringLiteral("Wer h\u00e4tte das gedacht ?");
    }
    void switchDuringTheDemo()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        MessageCatcher messages;
        int passes = 0;
        QTimer trigger;
        trigger.setInterval(0);
        connect(&trigger, &QTimer::timeout, this, [&] {
            if (++passes == 6)
                form->findChild<QAction *>(qPrintable(command))->trigger();
        });
        trigger.start();
        form->findChild<QAction *>("mnuSpielDemo")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(Find("GameFrame")->isHidden(), 20000);
        trigger.stop();
        QVERIFY(passes >= 6);
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(messages.seen[0].title, title);
        QCOMPARE(Total(*form), 1);
        QVERIFY(form->findChild<QAction *>(qPrintable(command))->isChecked());
        QVERIFY(form->findChild<QAction *>("mnuSpielDemo")->isEnabled());
        QVERIFY(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());
    }

    // A new game chosen at some point of a running demo ends it at once; the game is left
    // intact. The demo entry is usable again at once; in a two-player game the level menu stays
    // greyed, as it does in every two-player game.
    void newGameStopsTheDemo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("moves"); // demo moves taken before the command
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("levelEnabled");
        for (const int moves : {0, 1, 4}) {
            QTest::addRow("MC after %d", moves)
                << "mnuSpielMC" << moves << 16 << QStringList{"SpielerAmZugLinks", "SpieltypMC"}
                << true;
            QTest::addRow("CM after %d", moves)
                << "mnuSpielCM" << moves << 15 << QStringList{"SpielerAmZugRechts", "SpieltypCM"}
                << true;
            QTest::addRow("MM after %d", moves)
                << "mnuSpielMM" << moves << 16 << QStringList{"Spieler1amZug", "SpieltypMM"}
                << false;
        }
    }
    void newGameStopsTheDemo()
    {
        QFETCH(QString, command);
        QFETCH(int, moves);
        QFETCH(int, total);
        QFETCH(QStringList, shown);
        QFETCH(bool, levelEnabled);
        MessageCatcher messages;
        int taken = 0;
        // Given in the pause after the demo's n-th move, as the player would.
        QObject scope;
        connect(form.get(), &Form1::changed, &scope, [&](const pilkar::Announcement &a) {
            if (a.change == pilkar::Change::MoveTaken &&
                form->game().type == pilkar::GameType::CC && ++taken == moves)
                QTimer::singleShot(
                    0, &scope, [&] { form->findChild<QAction *>(qPrintable(command))->trigger(); });
        });
        form->findChild<QAction *>("mnuSpielDemo")->trigger();
        if (moves == 0)
            form->findChild<QAction *>(qPrintable(command))->trigger();
        QTRY_VERIFY(Settled() && form->game().type != pilkar::GameType::CC);
        QCOMPARE(taken, moves);
        QCOMPARE(Total(*form), total);
        QCOMPARE(ShownIndicators(*form), shown);
        VerifyPicturesMatchBoard();
        QVERIFY(messages.seen.isEmpty());
        QVERIFY(form->findChild<QAction *>("mnuSpielDemo")->isEnabled());
        QCOMPARE(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled(),
                 levelEnabled);
    }

    // In random style every new game, the demo too, draws a style before its board is shown;
    // in a fixed style the pictures stay.
    void newGameDrawsTheStyle_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("random");
        for (const char *command : {"mnuSpielMC", "mnuSpielCM", "mnuSpielMM", "mnuSpielDemo"}) {
            QTest::addRow("%s random", command) << QString::fromLatin1(command) << true;
            QTest::addRow("%s fixed", command) << QString::fromLatin1(command) << false;
        }
    }
    void newGameDrawsTheStyle()
    {
        QFETCH(QString, command);
        QFETCH(bool, random);
        MessageCatcher messages;
        for (const quint32 seed : {3u, 8u, 21u}) {
            Restart(seed);
            auto *vorhBild = form->findChild<QLabel *>(QStringLiteral("VorhBild"));
            form->findChild<QAction *>(random ? "mnuStilZufall" : "mnuStilOcean")->trigger();
            const qint64 before = vorhBild->pixmap().cacheKey();
            pilkar::RandomSource predictor(seed);
            const pilkar::StyleEntry &style =
                pilkar::StyleRow(pilkar::StyleNumber(random ? predictor.RandomInteger(10) : 7));
            QImage shownAtStart;
            QObject scope; // the check must not outlive this round when it never ran
            QTimer::singleShot(0, &scope, [&] {
                shownAtStart = Element({1, 1})->pixmap().toImage();
            });
            form->findChild<QAction *>(qPrintable(command))->trigger();
            if (shownAtStart.isNull()) // the command returned without processing events
                shownAtStart = Element({1, 1})->pixmap().toImage();
            const QImage expected =
                pilkar::LoadPicture(style.resourceForm, style.presentPicture, 1).toImage();
            QCOMPARE(vorhBild->pixmap().toImage(), expected);
            QCOMPARE(shownAtStart, expected); // the elements showed it from the first moment
            if (!random)
                QCOMPARE(vorhBild->pixmap().cacheKey(), before);
            QCOMPARE(form->findChild<QAction *>("mnuStilZufall")->isChecked(), random);
            QCOMPARE(form->findChild<QAction *>("mnuStilOcean")->isChecked(), !random);
        }
    }

    // The computer's move stays marked for both parts of the pause, and the window takes
    // input throughout: a click on the menu's game type during it starts that game at once.
    void computersPauseLastsBothParts()
    {
        form.reset();
        form = testsupport::PlayingWindow(1, 60ms, 140ms);
        QElapsedTimer clock;
        clock.start();
        form->findChild<QAction *>("mnuSpielCM")->trigger();
        QVERIFY(pilkar::ComputerToMove(form->game()));
        // The one timer runs while the move waits, and only then: nothing wakes an idle game.
        auto *step = form->findChild<QTimer *>(QStringLiteral("ComputerStep"));
        QVERIFY(step && step->isActive() && step->isSingleShot());
        QTRY_VERIFY(pilkar::HumanToMove(form->game()));
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(Total(*form), 15);
        QVERIFY(!step->isActive());
        // A new game in the pause stops it.
        form->findChild<QAction *>("mnuSpielCM")->trigger();
        QVERIFY(step->isActive());
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QVERIFY(!step->isActive());
    }

    // The game menus follow the game, also after a window that disabled the main window (and
    // with it the submenus) has closed.
    void gameMenusAfterTheInformationWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("demoEntry");
        QTest::addColumn<bool>("levelMenu");
        QTest::newRow("two players") << "mnuSpielMM" << true << false;
        QTest::newRow("demo") << "mnuSpielDemo" << false << false;
        QTest::newRow("against the computer") << "mnuSpielMC" << true << true;
    }
    void gameMenusAfterTheInformationWindow()
    {
        QFETCH(QString, command);
        QFETCH(bool, demoEntry);
        QFETCH(bool, levelMenu);
        Restart(1, 10s); // a demo stays in its opening move
        form->findChild<QAction *>(qPrintable(command))->trigger();
        form->findChild<QAction *>("mnuHelpInfo")->trigger();
        QWidget *info = testsupport::ShownWindow("Form2");
        QVERIFY(info);
        QVERIFY(!form->isEnabled());
        info->close();
        QTRY_VERIFY(form->isEnabled());
        QCOMPARE(form->findChild<QAction *>("mnuSpielDemo")->isEnabled(), demoEntry);
        QCOMPARE(form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled(), levelMenu);
    }
};

int runGamesTests(int argc, char **argv)
{
    GamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_games.moc"
