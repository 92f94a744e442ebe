// Tests of the game's sequences against a fake window: the label scheme, the hand-over of the
// turn, the end of a game and its messages, the execute command's own check, new games, the
// demo, and a move whose game is replaced during its pause.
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
Q_DECLARE_METATYPE(pilkar::GameType)
Q_DECLARE_METATYPE(pilkar::Side)

namespace {

QSet<Indicator> Shown(const GameState &state)
{
    QSet<Indicator> shown;
    const auto labels = ShownIndicators(state);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i])
            shown.insert(Indicator(i));
    return shown;
}

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Records what the sequences ask of the window, and what the state was at each request.
class FakeWindow : public TurnWindow
{
public:
    explicit FakeWindow(GameState &state) : state_(state) {}

    Language language = Language::German;
    Level level = Level::Mittel;
    struct Message
    {
        QString text, title;
        bool stopDemoBefore;
        QSet<Indicator> labelsShown;
    };
    std::vector<Message> messages;
    std::vector<Board> shownBoards; // the board at every ShowState
    int pauses = 0;
    std::function<void()> duringPause;
    std::function<void()> duringEvents;

    void ShowState() override { shownBoards.push_back(state_.board); }
    void Pause() override
    {
        ++pauses;
        if (duringPause)
            duringPause();
    }
    void ProcessEvents() override
    {
        if (duringEvents)
            duringEvents();
    }
    void ShowMessage(const EndMessage &m) override
    {
        messages.push_back({FromView(m.text), FromView(m.title), state_.stopDemo, Shown(state_)});
    }
    Level CheckedLevel() const override { return level; }
    Language CheckedLanguage() const override { return language; }

private:
    GameState &state_;
};

GameState Game(GameType type, Side toMove,
               const QString &board = QStringLiteral("ooooooo/ooooo/ooo/o"))
{
    GameState state;
    state.type = type;
    state.toMove = toMove;
    state.board = BoardFromText(board);
    return state;
}

} // namespace

class TurnFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void labelScheme_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<QSet<Indicator>>("labels");
        QTest::addColumn<bool>("computer");
        QTest::newRow("no game") << GameType::None << Side::First << QSet<Indicator>{} << false;
        QTest::newRow("MC human") << GameType::MC << Side::First
                                  << QSet<Indicator>{SpieltypMC, SpielerAmZugLinks} << false;
        QTest::newRow("MC computer") << GameType::MC << Side::Second
                                     << QSet<Indicator>{SpieltypMC, ComputerAmZugRechts} << true;
        QTest::newRow("CM computer") << GameType::CM << Side::First
                                     << QSet<Indicator>{SpieltypCM, ComputerAmZugLinks} << true;
        QTest::newRow("CM human") << GameType::CM << Side::Second
                                  << QSet<Indicator>{SpieltypCM, SpielerAmZugRechts} << false;
        QTest::newRow("MM player 1")
            << GameType::MM << Side::First << QSet<Indicator>{SpieltypMM, Spieler1amZug} << false;
        QTest::newRow("MM player 2")
            << GameType::MM << Side::Second << QSet<Indicator>{SpieltypMM, Spieler2amZug} << false;
        QTest::newRow("demo first")
            << GameType::CC << Side::First << QSet<Indicator>{SpieltypCC, Computer1AmZug} << true;
        QTest::newRow("demo second")
            << GameType::CC << Side::Second << QSet<Indicator>{SpieltypCC, Computer2amZug} << true;
    }
    void labelScheme()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(QSet<Indicator>, labels);
        QFETCH(bool, computer);
        GameState state = Game(type, toMove, QStringLiteral("oooooox/ooooo/ooo/o"));
        QCOMPARE(Shown(state), labels);
        QCOMPARE(ComputerToMove(state), computer);
        QCOMPARE(HumanToMove(state), type != GameType::None && !computer);
        // One legal mark: the button follows the side to move alone.
        QCOMPARE(ExecuteAllowed(state), type != GameType::None && !computer);
        QCOMPARE(GameShown(state), type != GameType::None);
    }

    void computerTurnHandsTheTurnOn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Side>("after");
        QTest::newRow("human first") << GameType::MC << Side::Second << Side::First;
        QTest::newRow("computer first") << GameType::CM << Side::First << Side::Second;
        QTest::newRow("demo, first computer") << GameType::CC << Side::First << Side::Second;
        QTest::newRow("demo, second computer") << GameType::CC << Side::Second << Side::First;
    }
    void computerTurnHandsTheTurnOn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Side, after);
        GameState state = Game(type, before);
        RandomSource random(3);
        FakeWindow window(state);
        bool marksShownDuringPause = false;
        window.duringPause = [&] {
            marksShownDuringPause = IsLegalSelection(window.shownBoards.back());
            QVERIFY(!ExecuteAllowed(state)); // the button stays hidden throughout
        };

        ComputerTurn(state, random, window);
        QVERIFY(marksShownDuringPause);
        QCOMPARE(state.type, type);
        QCOMPARE(state.toMove, after);
        QCOMPARE(CountRows(state.board).total(), 15);     // the opening takes one element
        QCOMPARE(window.shownBoards.back(), state.board); // the removal is on screen
        QVERIFY(window.messages.empty());
        QVERIFY(!state.gameOver);
    }

    // Nobody's board but the computer's: no move when it is not its turn or no game is on.
    void computerTurnOnlyOnItsOwnTurn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::newRow("no game") << GameType::None << Side::First;
        QTest::newRow("human to move") << GameType::MC << Side::First;
        QTest::newRow("two players") << GameType::MM << Side::Second;
    }
    void computerTurnOnlyOnItsOwnTurn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        GameState state = Game(type, toMove);
        RandomSource random(3);
        FakeWindow window(state);
        ComputerTurn(state, random, window);
        QCOMPARE(BoardToText(state.board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QCOMPARE(window.pauses, 0);
        QCOMPARE(state.toMove, toMove);
    }

    void computerTurnEndsTheGame_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("human loses, German")
            << GameType::MC << Side::Second << Language::German << "Mensch, Sie haben verloren !"
            << "Tja, das war's ...";
        QTest::newRow("human loses, English")
            << GameType::CM << Side::First << Language::English << "You lose the game, Human !"
            << "Well, that's it ...";
        QTest::newRow("demo, German") << GameType::CC << Side::First << Language::German
                                      << "Tja, der Computer gewinnt immer !"
                                      << QStringLiteral("Wer h\u00e4tte das gedacht ?");
        QTest::newRow("demo, English") << GameType::CC << Side::Second << Language::English
                                       << "Every time you look at it, the Computer wins the game !"
                                       << "Did you already know ...?";
    }
    void computerTurnEndsTheGame()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        GameState state = Game(type, before, QStringLiteral("ooo..../...../.../o")); // C3a
        RandomSource random(1);
        FakeWindow window(state);
        window.language = language;

        ComputerTurn(state, random, window);
        QCOMPARE(BoardToText(state.board), QStringLiteral("......./...../.../o"));
        QVERIFY(state.gameOver);
        QCOMPARE(int(window.messages.size()), 1);
        QCOMPARE(window.messages[0].text, text);
        QCOMPARE(window.messages[0].title, title);
        // The message comes while the board and the handed-on turn are still shown.
        QCOMPARE(window.messages[0].labelsShown.size(), 2);
        QCOMPARE(state.type, GameType::None); // then the board and every label go
        // The demo stops only once its message has been closed.
        QVERIFY(!window.messages[0].stopDemoBefore);
        QCOMPARE(state.stopDemo, type == GameType::CC);
    }

    // A new game laid out during the pause: the old move takes nothing from the new board and
    // leaves its labels alone.
    void computerMoveDroppedWhenTheGameIsReplaced()
    {
        GameState state = Game(GameType::CM, Side::First);
        RandomSource random(5);
        FakeWindow window(state);
        window.duringPause = [&] {
            StartGame(state, GameType::MC);
            QVERIFY(ToggleMark(state, {1, 1})); // the human's first mark in the new game
        };
        ComputerTurn(state, random, window);
        QCOMPARE(BoardToText(state.board), QStringLiteral("xoooooo/ooooo/ooo/o"));
        QCOMPARE(Shown(state), (QSet<Indicator>{SpieltypMC, SpielerAmZugLinks}));
    }

    void executeMovePassesTheTurn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Side>("after");
        QTest::addColumn<int>("left"); // elements after the whole exchange
        QTest::newRow("player 1") << GameType::MM << Side::First << Side::Second << 15;
        QTest::newRow("player 2") << GameType::MM << Side::Second << Side::First << 15;
        // Against the computer its move follows at once and hands the turn back.
        QTest::newRow("human first") << GameType::MC << Side::First << Side::First << 14;
        QTest::newRow("computer first") << GameType::CM << Side::Second << Side::Second << 14;
    }
    void executeMovePassesTheTurn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Side, after);
        QFETCH(int, left);
        GameState state = Game(type, before, QStringLiteral("oooooox/ooooo/ooo/o"));
        RandomSource random(2);
        FakeWindow window(state);
        bool computerSideDuringItsMove = false;
        window.duringPause = [&] { computerSideDuringItsMove = ComputerToMove(state); };

        ExecuteMove(state, random, window);
        QCOMPARE(state.type, type);
        QCOMPARE(state.toMove, after);
        QCOMPARE(CountRows(state.board).total(), left);
        QCOMPARE(state.board.at(1, 7), ElementState::Absent);
        QCOMPARE(window.pauses, type == GameType::MM ? 0 : 1);
        if (type != GameType::MM)
            QVERIFY(computerSideDuringItsMove);
    }

    // Whatever the button showed, the command itself refuses marks that are no legal move and
    // turns that are not a human's: nothing is taken and the turn stays.
    void executeRefusesWhatIsNoHumanMove_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<QString>("board");
        QTest::newRow("marks in two rows") << GameType::MC << Side::First << "oooooox/oooox/ooo/o";
        QTest::newRow("nothing marked") << GameType::MC << Side::First << "ooooooo/ooooo/ooo/o";
        QTest::newRow("everything left marked")
            << GameType::MM << Side::Second << "xx...../...../.../x";
        QTest::newRow("everything left marked, one row")
            << GameType::CM << Side::Second << "xxx..../...../.../.";
        QTest::newRow("the computer's turn")
            << GameType::MC << Side::Second << "oooooox/ooooo/ooo/o";
        QTest::newRow("demo") << GameType::CC << Side::First << "oooooox/ooooo/ooo/o";
        QTest::newRow("no game") << GameType::None << Side::First << "oooooox/ooooo/ooo/o";
    }
    void executeRefusesWhatIsNoHumanMove()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(QString, board);
        GameState state = Game(type, toMove, board);
        RandomSource random(2);
        FakeWindow window(state);
        ExecuteMove(state, random, window);
        QCOMPARE(BoardToText(state.board), board);
        QCOMPARE(state.toMove, toMove);
        QCOMPARE(state.type, type);
        QVERIFY(window.messages.empty());
        QCOMPARE(window.pauses, 0);
        QVERIFY(window.shownBoards.empty());
    }

    void executeMoveEndsTheGame_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("human wins, German")
            << GameType::MC << Side::First << Language::German << "Mensch, Sie haben gewonnen !"
            << "Oh, nein ...";
        QTest::newRow("human wins, English")
            << GameType::CM << Side::Second << Language::English << "You win, Human !"
            << "Oh, no ...";
        QTest::newRow("player 1 wins, German")
            << GameType::MM << Side::First << Language::German
            << "Spieler 1 hat gewonnen !!!\r    Spieler 2 hat versagt !"
            << "Spielende";
        QTest::newRow("player 2 wins, German")
            << GameType::MM << Side::Second << Language::German
            << "Spieler 2 hat gewonnen !!!\r    Spieler 1 hat versagt !"
            << "Spielende";
        QTest::newRow("player 1 wins, English")
            << GameType::MM << Side::First << Language::English << "Player 1 wins the game !!!"
            << "End of game";
        QTest::newRow("player 2 wins, English")
            << GameType::MM << Side::Second << Language::English << "Player 2 wins the game !!!"
            << "End of game";
    }
    void executeMoveEndsTheGame()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        GameState state = Game(type, before, QStringLiteral("o....../...../.xx/."));
        state.levelMenuEnabled = type != GameType::MM;
        RandomSource random(1);
        FakeWindow window(state);
        window.language = language;

        ExecuteMove(state, random, window);
        QVERIFY(state.gameOver);
        QCOMPARE(int(window.messages.size()), 1);
        QCOMPARE(window.messages[0].text, text);
        QCOMPARE(window.messages[0].title, title);
        QCOMPARE(state.type, GameType::None);
        QCOMPARE(window.pauses, 0); // no computer move follows
        QVERIFY(state.levelMenuEnabled);
    }

    void toggleMarkOnlyOnAHumanTurn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<bool>("takes");
        QTest::newRow("human") << GameType::MC << Side::First << true;
        QTest::newRow("player 2") << GameType::MM << Side::Second << true;
        QTest::newRow("computer") << GameType::CM << Side::First << false;
        QTest::newRow("demo") << GameType::CC << Side::Second << false;
        QTest::newRow("no game") << GameType::None << Side::First << false;
    }
    void toggleMarkOnlyOnAHumanTurn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(bool, takes);
        GameState state = Game(type, toMove, QStringLiteral("oooooo./ooooo/ooo/o"));
        QCOMPARE(ToggleMark(state, {1, 3}), takes);
        QCOMPARE(state.board.at(1, 3), takes ? ElementState::Marked : ElementState::Present);
        QCOMPARE(ToggleMark(state, {1, 3}), takes);
        QCOMPARE(state.board.at(1, 3), ElementState::Present);
        QVERIFY(!ToggleMark(state, {1, 7})); // an element that is gone
        QCOMPARE(state.board.at(1, 7), ElementState::Absent);
    }

    // Each command's flags and menus, started in the middle of a demo.
    void startGame_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<bool>("stopDemo");
        QTest::addColumn<bool>("demoEntry");
        QTest::addColumn<bool>("levelMenu");
        QTest::newRow("MC") << GameType::MC << true << true << true;
        QTest::newRow("CM") << GameType::CM << true << true << true;
        QTest::newRow("MM leaves the demo entry alone") << GameType::MM << true << false << false;
        QTest::newRow("demo") << GameType::CC << false << false << false;
    }
    void startGame()
    {
        QFETCH(GameType, type);
        QFETCH(bool, stopDemo);
        QFETCH(bool, demoEntry);
        QFETCH(bool, levelMenu);
        GameState state = Game(GameType::CC, Side::Second, QStringLiteral("ooo..x./o..../.../o"));
        state.demoEntryEnabled = false;
        state.levelMenuEnabled = false;
        state.gameOver = true;
        const int before = state.game;
        StartGame(state, type);
        QCOMPARE(BoardToText(state.board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QCOMPARE(state.type, type);
        QCOMPARE(state.toMove, Side::First);
        QVERIFY(!state.gameOver);
        QCOMPARE(state.game, before + 1);
        QCOMPARE(state.stopDemo, stopDemo);
        QCOMPARE(state.demoEntryEnabled, demoEntry);
        QCOMPARE(state.levelMenuEnabled, levelMenu);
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
        StartGame(state, GameType::CC);
        RandomSource random(4);
        FakeWindow window(state);
        int markedDuringPause = 0;
        window.duringPause = [&] {
            for (const Cell c : RealCells)
                markedDuringPause += window.shownBoards.back().at(c) == ElementState::Marked;
            if (replaced)
                StartGame(state, GameType::MM);
        };
        DemoOpeningMove(state, random, window);
        QVERIFY(markedDuringPause >= 1 && markedDuringPause <= 3);
        if (replaced) {
            QCOMPARE(CountRows(state.board).total(), 16);
            QCOMPARE(Shown(state), (QSet<Indicator>{SpieltypMM, Spieler1amZug}));
        } else {
            QCOMPARE(CountRows(state.board).total(), 16 - markedDuringPause);
            QCOMPARE(Shown(state), (QSet<Indicator>{SpieltypCC, Computer2amZug}));
        }
    }

    // A whole demo: every move takes from one row and never the last element, the two
    // computers alternate, one message ends it and the game menus come back.
    void demoPlaysToItsEnd_data()
    {
        QTest::addColumn<Level>("level");
        QTest::newRow("easy") << Level::Leicht;
        QTest::newRow("medium") << Level::Mittel;
        QTest::newRow("hard") << Level::Schwer;
    }
    void demoPlaysToItsEnd()
    {
        QFETCH(Level, level);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            GameState state;
            RandomSource random(seed);
            FakeWindow window(state);
            window.level = level;
            std::vector<Side> movers;
            std::vector<Board> before;
            window.duringPause = [&] {
                movers.push_back(state.toMove);
                before.push_back(state.board);
            };
            NewGame(state, GameType::CC, random, window);
            QCOMPARE(int(window.messages.size()), 1);
            QCOMPARE(window.messages[0].text, QStringLiteral("Tja, der Computer gewinnt immer !"));
            QVERIFY(state.stopDemo);
            QCOMPARE(state.type, GameType::None);
            QVERIFY(state.demoEntryEnabled && state.levelMenuEnabled);
            QCOMPARE(CountRows(state.board).total(), 1);
            for (std::size_t i = 0; i < movers.size(); ++i) {
                QCOMPARE(movers[i], i % 2 == 0 ? Side::First : Side::Second);
                QVERIFY2(IsLegalSelection(before[i]), qPrintable(BoardToText(before[i])));
            }
        }
    }

    // A new game chosen between two demo moves stops the demo before its next move.
    void demoStopsForANewGame()
    {
        GameState state;
        RandomSource random(8);
        FakeWindow window(state);
        int events = 0;
        window.duringEvents = [&] {
            if (++events == 3)
                StartGame(state, GameType::MC);
        };
        NewGame(state, GameType::CC, random, window);
        QCOMPARE(state.type, GameType::MC);
        QCOMPARE(BoardToText(state.board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QVERIFY(window.messages.empty());
        QVERIFY(state.demoEntryEnabled && state.levelMenuEnabled);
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
