// Tests of the move sequences against a fake window: hand-over of the turn labels, the end of a
// game and its messages, and a computer move whose game is replaced during its pause.
#include "boardtext.h"
#include "game/turnflow.h"

#include <functional>
#include <QSet>
#include <QTest>
#include <vector>

using namespace pilkar;
using namespace pilkar::test;
using enum Indicator;

Q_DECLARE_METATYPE(pilkar::Indicator)
Q_DECLARE_METATYPE(pilkar::Language)

namespace {

class FakeWindow : public TurnWindow
{
public:
    QSet<Indicator> shown;
    Language language = Language::German;
    Level level = Level::Mittel;
    bool buttonShown = true;
    bool levelMenuEnabled = false;
    std::vector<Cell> hiddenPictures;
    struct Shown
    {
        QString text, title;
        bool stopDemoBefore;
    };
    std::vector<Shown> messages;
    std::function<void()> duringPause;
    const GameState *state = nullptr;

    bool IsShown(Indicator i) const override { return shown.contains(i); }
    void SetShown(Indicator i, bool on) override
    {
        on ? (void)shown.insert(i) : (void)shown.remove(i);
    }
    void HideExecuteButton() override { buttonShown = false; }
    void HideElementPicture(Cell c) override { hiddenPictures.push_back(c); }
    void RefreshElementPictures() override {}
    void Pause() override
    {
        if (duringPause)
            duringPause();
    }
    Level CheckedLevel() const override { return level; }
    bool IsLanguageChecked(Language l) const override { return l == language; }
    void ShowMessage(const EndMessage &m) override
    {
        messages.push_back({QString::fromUtf8(m.text.data(), qsizetype(m.text.size())),
                            QString::fromUtf8(m.title.data(), qsizetype(m.title.size())),
                            state && state->stopDemo});
    }
    void HideGameDisplay() override { shown.clear(); }
    void EnableLevelMenu() override { levelMenuEnabled = true; }
};

} // namespace

class TurnFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void computerTurnHandsTheTurnOn_data()
    {
        QTest::addColumn<Indicator>("type");
        QTest::addColumn<Indicator>("before");
        QTest::addColumn<Indicator>("after");
        QTest::newRow("human first") << SpieltypMC << ComputerAmZugRechts << SpielerAmZugLinks;
        QTest::newRow("computer first") << SpieltypCM << ComputerAmZugLinks << SpielerAmZugRechts;
        QTest::newRow("demo, first computer") << SpieltypCC << Computer1AmZug << Computer2amZug;
        QTest::newRow("demo, second computer") << SpieltypCC << Computer2amZug << Computer1AmZug;
    }
    void computerTurnHandsTheTurnOn()
    {
        QFETCH(Indicator, type);
        QFETCH(Indicator, before);
        QFETCH(Indicator, after);
        GameState state;
        FillBoard(state.board);
        RandomSource random(3);
        FakeWindow window;
        window.shown = {type, before};
        bool marksShownDuringPause = false;
        window.duringPause = [&] {
            marksShownDuringPause = IsLegalSelection(state.board);
            QVERIFY(!window.buttonShown);
        };

        ComputerTurn(state, random, window);
        QVERIFY(marksShownDuringPause);
        QCOMPARE(window.shown, (QSet<Indicator>{type, after}));
        QCOMPARE(CountRows(state.board).total(), 15); // the opening takes one element
        QCOMPARE(int(window.hiddenPictures.size()), 1);
        QVERIFY(window.messages.empty());
        QVERIFY(!state.gameOver);
    }

    void computerTurnEndsTheGame_data()
    {
        QTest::addColumn<Indicator>("type");
        QTest::addColumn<Indicator>("before");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("human loses, German") << SpieltypMC << ComputerAmZugRechts
                                             << Language::German << "Mensch, Sie haben verloren !"
                                             << "Tja, das war's ...";
        QTest::newRow("human loses, English")
            << SpieltypCM << ComputerAmZugLinks << Language::English << "You lose the game, Human !"
            << "Well, that's it ...";
        QTest::newRow("demo, German") << SpieltypCC << Computer1AmZug << Language::German
                                      << "Tja, der Computer gewinnt immer !"
                                      << QStringLiteral("Wer h\u00e4tte das gedacht ?");
        QTest::newRow("demo, English") << SpieltypCC << Computer2amZug << Language::English
                                       << "Every time you look at it, the Computer wins the game !"
                                       << "Did you already know ...?";
    }
    void computerTurnEndsTheGame()
    {
        QFETCH(Indicator, type);
        QFETCH(Indicator, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        GameState state;
        state.board = BoardFromText(QStringLiteral("ooo..../...../.../o")); // C3a: take row 1
        RandomSource random(1);
        FakeWindow window;
        window.state = &state;
        window.language = language;
        window.shown = {type, before};

        ComputerTurn(state, random, window);
        QCOMPARE(BoardToText(state.board), QStringLiteral("......./...../.../o"));
        QVERIFY(state.gameOver);
        QCOMPARE(int(window.messages.size()), 1);
        QCOMPARE(window.messages[0].text, text);
        QCOMPARE(window.messages[0].title, title);
        QVERIFY(window.shown.isEmpty()); // board and every label hidden
        // The demo stops only once its message has been closed.
        QVERIFY(!window.messages[0].stopDemoBefore);
        QCOMPARE(state.stopDemo, type == SpieltypCC);
    }

    // A new game laid out during the pause: the old move takes nothing from the new board and
    // leaves its labels alone.
    void computerMoveDroppedWhenTheGameIsReplaced()
    {
        GameState state;
        FillBoard(state.board);
        RandomSource random(5);
        FakeWindow window;
        window.shown = {SpieltypCM, ComputerAmZugLinks};
        window.duringPause = [&] {
            ++state.game;
            FillBoard(state.board);
            state.board.at(1, 1) = ElementState::Marked; // the human's first mark in the new game
            window.shown = {SpieltypMC, SpielerAmZugLinks};
        };
        ComputerTurn(state, random, window);
        QCOMPARE(BoardToText(state.board), QStringLiteral("xoooooo/ooooo/ooo/o"));
        QCOMPARE(window.shown, (QSet<Indicator>{SpieltypMC, SpielerAmZugLinks}));
        QVERIFY(window.hiddenPictures.empty());
    }

    void executeMovePassesTheTurn_data()
    {
        QTest::addColumn<Indicator>("type");
        QTest::addColumn<Indicator>("before");
        QTest::addColumn<Indicator>("after");
        QTest::addColumn<int>("left"); // elements after the whole exchange
        QTest::newRow("player 1") << SpieltypMM << Spieler1amZug << Spieler2amZug << 15;
        QTest::newRow("player 2") << SpieltypMM << Spieler2amZug << Spieler1amZug << 15;
        // Against the computer its move follows at once and hands the turn back.
        QTest::newRow("human first") << SpieltypMC << SpielerAmZugLinks << SpielerAmZugLinks << 14;
        QTest::newRow("computer first")
            << SpieltypCM << SpielerAmZugRechts << SpielerAmZugRechts << 14;
    }
    void executeMovePassesTheTurn()
    {
        QFETCH(Indicator, type);
        QFETCH(Indicator, before);
        QFETCH(Indicator, after);
        QFETCH(int, left);
        GameState state;
        FillBoard(state.board);
        state.board.at(1, 7) = ElementState::Marked;
        RandomSource random(2);
        FakeWindow window;
        window.shown = {type, before};
        QSet<Indicator> duringComputerMove;
        window.duringPause = [&] { duringComputerMove = window.shown; };

        ExecuteMove(state, random, window);
        QCOMPARE(window.shown, (QSet<Indicator>{type, after}));
        QCOMPARE(CountRows(state.board).total(), left);
        QCOMPARE(state.board.at(1, 7), ElementState::Absent);
        if (type != SpieltypMM)
            QVERIFY(duringComputerMove.contains(type == SpieltypMC ? ComputerAmZugRechts
                                                                   : ComputerAmZugLinks));
    }

    void executeMoveEndsTheGame_data()
    {
        QTest::addColumn<Indicator>("type");
        QTest::addColumn<Indicator>("before");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("human wins, German")
            << SpieltypMC << SpielerAmZugLinks << Language::German << "Mensch, Sie haben gewonnen !"
            << "Oh, nein ...";
        QTest::newRow("human wins, English")
            << SpieltypCM << SpielerAmZugRechts << Language::English << "You win, Human !"
            << "Oh, no ...";
        QTest::newRow("player 1 wins, German")
            << SpieltypMM << Spieler1amZug << Language::German
            << "Spieler 1 hat gewonnen !!!\r    Spieler 2 hat versagt !"
            << "Spielende";
        QTest::newRow("player 2 wins, German")
            << SpieltypMM << Spieler2amZug << Language::German
            << "Spieler 2 hat gewonnen !!!\r    Spieler 1 hat versagt !"
            << "Spielende";
        QTest::newRow("player 1 wins, English")
            << SpieltypMM << Spieler1amZug << Language::English << "Player 1 wins the game !!!"
            << "End of game";
        QTest::newRow("player 2 wins, English")
            << SpieltypMM << Spieler2amZug << Language::English << "Player 2 wins the game !!!"
            << "End of game";
    }
    void executeMoveEndsTheGame()
    {
        QFETCH(Indicator, type);
        QFETCH(Indicator, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        GameState state;
        state.board = BoardFromText(QStringLiteral("o....../...../.xx/."));
        RandomSource random(1);
        FakeWindow window;
        window.language = language;
        window.shown = {type, before};
        bool computerMoved = false;
        window.duringPause = [&] { computerMoved = true; };

        ExecuteMove(state, random, window);
        QVERIFY(state.gameOver);
        QCOMPARE(int(window.messages.size()), 1);
        QCOMPARE(window.messages[0].text, text);
        QCOMPARE(window.messages[0].title, title);
        QVERIFY(window.shown.isEmpty());
        QVERIFY(!computerMoved);
        QCOMPARE(window.levelMenuEnabled, type == SpieltypMM);
    }

    void demoOpeningMove_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("played") << false;
        QTest::newRow("game replaced during the pause") << true;
    }
    void demoOpeningMove()
    {
        QFETCH(bool, replaced);
        GameState state;
        FillBoard(state.board);
        RandomSource random(4);
        FakeWindow window;
        window.shown = {SpieltypCC, Computer1AmZug};
        int markedDuringPause = 0;
        window.duringPause = [&] {
            for (const Cell c : RealCells)
                markedDuringPause += state.board.at(c) == ElementState::Marked;
            if (replaced) {
                ++state.game;
                FillBoard(state.board);
                window.shown = {SpieltypMM, Spieler1amZug};
            }
        };
        DemoOpeningMove(state, random, window);
        QVERIFY(markedDuringPause >= 1 && markedDuringPause <= 3);
        if (replaced) {
            QCOMPARE(CountRows(state.board).total(), 16);
            QCOMPARE(window.shown, (QSet<Indicator>{SpieltypMM, Spieler1amZug}));
            QVERIFY(window.hiddenPictures.empty());
        } else {
            QCOMPARE(CountRows(state.board).total(), 16 - markedDuringPause);
            QCOMPARE(window.shown, (QSet<Indicator>{SpieltypCC, Computer2amZug}));
            QCOMPARE(int(window.hiddenPictures.size()), markedDuringPause);
        }
    }

    void demoOpeningTakesFromTheRightOfRowsOneToThree()
    {
        QSet<QString> openings;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            RandomSource random(seed), predictor(seed);
            const int row = predictor.RandomInteger(3), count = predictor.RandomInteger(3);
            Board board;
            FillBoard(board);
            MarkDemoOpening(board, random);
            Board expected;
            FillBoard(expected);
            for (int p = RowLength[row - 1]; p > RowLength[row - 1] - count; --p)
                expected.at(row, p) = ElementState::Marked;
            QCOMPARE(BoardToText(board), BoardToText(expected));
            openings.insert(BoardToText(board));
        }
        QCOMPARE(openings.size(), 9); // every row with every count
    }
};

int runTurnFlowTests(int argc, char **argv)
{
    TurnFlowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_turnflow.moc"
