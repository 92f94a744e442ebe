// Tests of the game's sequences against a fake window: the label scheme and the game menus, the
// computer's two steps, the hand-over of the turn, the end of a game and its messages, moves
// delivered by each side and refused, new games and the end of the program dropping what is
// pending, the demo, and the session's commands.
#include "boardtext.h"
#include "game/turnflow.h"

#include <functional>
#include <optional>
#include <QSet>
#include <QTest>
#include <tuple>
#include <vector>

using namespace pilkar;
using namespace pilkar::test;
using enum Indicator;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(pilkar::Indicator)
Q_DECLARE_METATYPE(pilkar::Language)
Q_DECLARE_METATYPE(pilkar::GameType)
Q_DECLARE_METATYPE(pilkar::Side)
Q_DECLARE_METATYPE(pilkar::Level)
Q_DECLARE_METATYPE(pilkar::Player)
Q_DECLARE_METATYPE(pilkar::Verdict)
Q_DECLARE_METATYPE(pilkar::Change)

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

// Records what the match asks of the window, and what the state was at each request. The timer
// is the test's: Due() runs the step the match scheduled, as the window's timer would. A command
// to give from inside the next announcement of a kind stands for an observer that reacts at
// once.
class FakeWindow : public MatchWindow
{
public:
    Match *match = nullptr;
    struct Message
    {
        QString text, title;
        QSet<Indicator> labelsShown;
    };
    std::vector<Message> messages;
    std::vector<Announcement> announced;
    std::vector<Board> shownBoards; // the board at every announcement
    std::optional<std::chrono::milliseconds> scheduled;
    int cancels = 0;
    int closes = 0;
    bool messageOpen = false;

    std::optional<Change> reactTo;
    std::function<void()> reaction;

    void Announce(const Announcement &a) override
    {
        announced.push_back(a);
        shownBoards.push_back(match->game().board);
        if (reaction && reactTo == a.change) {
            reactTo.reset();
            reaction();
        }
    }
    void Schedule(std::chrono::milliseconds delay) override { scheduled = delay; }
    void CancelSchedule() override
    {
        ++cancels;
        scheduled.reset();
    }
    void OpenMessage(const EndMessage &m) override
    {
        messages.push_back({FromView(m.text), FromView(m.title), Shown(match->game())});
        messageOpen = true;
    }
    void CloseMessage() override
    {
        ++closes;
        messageOpen = false;
    }

    // The timer fires: false when nothing was scheduled.
    bool Due()
    {
        if (!scheduled)
            return false;
        scheduled.reset();
        match->StepDue();
        return true;
    }
    // The player presses OK.
    void CloseByOk()
    {
        QVERIFY(messageOpen);
        messageOpen = false;
        match->MessageClosed();
    }
    int Count(Change change) const
    {
        int n = 0;
        for (const Announcement &a : announced)
            n += a.change == change;
        return n;
    }
};

// A match on its own fake window, with a seeded random source.
struct Fixture
{
    RandomSource random;
    FakeWindow window;
    Match match;

    explicit Fixture(std::uint32_t seed = 1) : random(seed), match(window, random)
    {
        window.match = &match;
    }
    // Play goes on from this position.
    void SetUp(GameType type, Side toMove,
               const QString &board = QStringLiteral("ooooooo/ooooo/ooo/o"))
    {
        GameState state;
        state.type = type;
        state.toMove = toMove;
        state.board = BoardFromText(board);
        match.SetUp(state);
    }
    const GameState &game() const { return match.game(); }
};

// Elements still on the board, marked ones included.
int Held(const Board &board)
{
    int held = 0;
    for (const Cell cell : RealCells)
        held += board.at(cell) != ElementState::Absent;
    return held;
}

GameState Game(GameType type, Side toMove, const QString &board)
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
        // Once the game is over (its message open) nobody is to move any more.
        state.gameOver = true;
        QVERIFY(!ComputerToMove(state) && !HumanToMove(state) && !ExecuteAllowed(state));
        QCOMPARE(Shown(state), labels);
    }

    // The game menus follow the game type alone; during the end message the game's type is
    // still on.
    void gameMenus_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<bool>("demoEntry");
        QTest::addColumn<bool>("levelMenu");
        QTest::newRow("no game") << GameType::None << true << true;
        QTest::newRow("MC") << GameType::MC << true << true;
        QTest::newRow("CM") << GameType::CM << true << true;
        QTest::newRow("MM: the level means nothing") << GameType::MM << true << false;
        QTest::newRow("demo") << GameType::CC << false << false;
    }
    void gameMenus()
    {
        QFETCH(GameType, type);
        QFETCH(bool, demoEntry);
        QFETCH(bool, levelMenu);
        for (const bool over : {false, true}) {
            GameState state = Game(type, Side::Second, QStringLiteral("o....../...../.../."));
            state.gameOver = over;
            QCOMPARE(EnabledGameMenus(state), (GameMenus{demoEntry, levelMenu}));
        }
    }

    // Mark now, take after the pause: in between the marks are on screen, the button stays
    // hidden, clicks change nothing, and the timer's step takes exactly the marked elements.
    void computerMoveIsTwoSteps_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Side>("after");
        QTest::newRow("human first") << GameType::MC << Side::Second << Side::First;
        QTest::newRow("computer first") << GameType::CM << Side::First << Side::Second;
        QTest::newRow("demo, first computer") << GameType::CC << Side::First << Side::Second;
        QTest::newRow("demo, second computer") << GameType::CC << Side::Second << Side::First;
    }
    void computerMoveIsTwoSteps()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Side, after);
        Fixture f(3);
        f.SetUp(type, before);

        QCOMPARE(f.window.scheduled, std::optional(ComputerPause));
        QCOMPARE(f.window.announced.back().change, Change::Marks);
        const Board marked = f.game().board;
        QVERIFY(IsLegalSelection(marked));
        QCOMPARE(f.window.shownBoards.back(), marked);
        QVERIFY(!ExecuteAllowed(f.game()));
        QCOMPARE(f.game().toMove, before);
        // The board is the computer's until it has taken its move.
        QVERIFY(!f.match.ToggleMark({1, 1}));
        QCOMPARE(f.match.Execute(), Verdict::NotYourTurn);
        QCOMPARE(f.game().board, marked);

        QVERIFY(f.window.Due());
        QCOMPARE(f.game().type, type);
        QCOMPARE(f.game().toMove, after);
        QCOMPARE(Held(f.game().board), 15); // the opening takes one element
        const std::optional<Move> move = MarkedMove(marked);
        QVERIFY(move);
        const Announcement taken =
            f.window.announced[f.window.announced.size() - (type == GameType::CC ? 2 : 1)];
        QCOMPARE(taken.change, Change::MoveTaken);
        QVERIFY(taken.taken);
        QCOMPARE(taken.taken->player, Player::Computer);
        QCOMPARE(taken.taken->side, before);
        QVERIFY(taken.taken->move == *move);
        QVERIFY(f.window.messages.empty());
        QVERIFY(!f.game().gameOver);
        // In the demo the other computer marks its move at once; otherwise nothing waits.
        QCOMPARE(f.window.scheduled.has_value(), type == GameType::CC);
        QCOMPARE(f.match.pending(), type == GameType::CC);
    }

    // Nobody's board but the computer's: no move when it is not its turn or no game is on, and a
    // timer that fires anyway takes nothing.
    void computerMovesOnlyOnItsOwnTurn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::newRow("no game") << GameType::None << Side::First;
        QTest::newRow("human to move") << GameType::MC << Side::First;
        QTest::newRow("two players") << GameType::MM << Side::Second;
    }
    void computerMovesOnlyOnItsOwnTurn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        Fixture f(3);
        f.SetUp(type, toMove);
        QVERIFY(!f.window.scheduled);
        f.match.StepDue();
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QCOMPARE(f.game().toMove, toMove);
        QVERIFY(!f.match.pending());
    }

    void computerMoveEndsTheGame_data()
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
        QTest::newRow("human loses, Latin") << GameType::MC << Side::Second << Language::Latin
                                            << "Homo, victus es !"
                                            << "Actum est ...";
        QTest::newRow("demo, Latin") << GameType::CC << Side::First << Language::Latin
                                     << "Ecce, computatrum semper vincit !"
                                     << "Quis hoc putavisset ?";
    }
    void computerMoveEndsTheGame()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f(1);
        f.match.ChooseLanguage(language);
        f.SetUp(type, before, QStringLiteral("ooo..../...../.../o")); // C3a takes row 1
        QVERIFY(f.window.Due());
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("......./...../.../o"));
        QVERIFY(f.game().gameOver);
        QCOMPARE(int(f.window.messages.size()), 1);
        QCOMPARE(f.window.messages[0].text, text);
        QCOMPARE(f.window.messages[0].title, title);
        // The message comes while the board and the handed-on turn are still shown.
        QCOMPARE(f.window.messages[0].labelsShown.size(), 2);
        QCOMPARE(f.window.announced.back().change, Change::GameOver);
        QCOMPARE(f.game().type, type);
        QVERIFY(!f.window.scheduled); // no further move, in the demo neither
        QCOMPARE(EnabledGameMenus(f.game()).demoEntry, type != GameType::CC);

        f.window.CloseByOk();
        QCOMPARE(f.game().type, GameType::None); // then the board and every label go
        QCOMPARE(f.window.announced.back().change, Change::GameCleared);
        QCOMPARE(EnabledGameMenus(f.game()), (GameMenus{true, true}));
        QVERIFY(f.game().gameOver);
        QVERIFY(!f.match.pending());
        f.match.MessageClosed(); // a second close changes nothing
        QCOMPARE(f.window.Count(Change::GameCleared), 1);
    }

    // A new game, or the end of the program, while the computer's move is marked: the pending
    // step is cancelled, and a timer firing anyway takes nothing from the fresh board.
    void pendingMoveDropped_data()
    {
        QTest::addColumn<GameType>("type"); // the game started in the pause; None: the end
        QTest::newRow("MC") << GameType::MC;
        QTest::newRow("MM") << GameType::MM;
        QTest::newRow("the program ends") << GameType::None;
    }
    void pendingMoveDropped()
    {
        QFETCH(GameType, type);
        Fixture f(5);
        f.match.NewGame(GameType::CM);
        QVERIFY(f.window.scheduled);
        QVERIFY(IsLegalSelection(f.game().board));
        if (type == GameType::None) {
            f.match.Stop();
            QVERIFY(f.match.stopped());
        } else {
            f.match.NewGame(type);
        }
        QCOMPARE(f.window.cancels, 1);
        QVERIFY(!f.window.scheduled);
        QVERIFY(!f.match.pending());
        f.match.StepDue();
        if (type == GameType::None) {
            QCOMPARE(CountRows(f.game().board).total(), 15);
            // Nothing more happens once the program ends.
            const std::size_t before = f.window.announced.size();
            f.match.NewGame(GameType::MC);
            f.match.ChooseLanguage(Language::English);
            QVERIFY(!f.match.ToggleMark({1, 1}));
            QCOMPARE(f.window.announced.size(), before);
            return;
        }
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QCOMPARE(Shown(f.game()).size(), 2);
        QVERIFY(f.match.ToggleMark({1, 1})); // the human's first mark in the new game
        f.match.StepDue();
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("xoooooo/ooooo/ooo/o"));
    }

    // The end message open when a new game starts or the program ends: it goes without a word,
    // and its late closing does not clear the new game.
    void openMessageDropped()
    {
        for (const bool stop : {false, true}) {
            Fixture f(1);
            f.SetUp(GameType::MM, Side::First, QStringLiteral("o....../...../.xx/."));
            QCOMPARE(f.match.Execute(), Verdict::Taken);
            QVERIFY(f.window.messageOpen);
            if (stop)
                f.match.Stop();
            else
                f.match.NewGame(GameType::MC);
            QCOMPARE(f.window.closes, 1);
            QVERIFY(!f.window.messageOpen);
            f.match.MessageClosed();
            QCOMPARE(f.game().type, stop ? GameType::MM : GameType::MC);
            QCOMPARE(f.window.Count(Change::GameCleared), 0);
        }
    }

    void executePassesTheTurn_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("before");
        QTest::addColumn<Side>("after");
        QTest::addColumn<int>("left"); // elements after the whole exchange
        QTest::newRow("player 1") << GameType::MM << Side::First << Side::Second << 15;
        QTest::newRow("player 2") << GameType::MM << Side::Second << Side::First << 15;
        // Against the computer its move follows and hands the turn back.
        QTest::newRow("human first") << GameType::MC << Side::First << Side::First << 14;
        QTest::newRow("computer first") << GameType::CM << Side::Second << Side::Second << 14;
    }
    void executePassesTheTurn()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Side, after);
        QFETCH(int, left);
        Fixture f(2);
        f.SetUp(type, before, QStringLiteral("oooooox/ooooo/ooo/o"));
        QCOMPARE(f.match.Execute(), Verdict::Taken);
        QCOMPARE(f.game().board.at(1, 7), ElementState::Absent);
        const bool computer = type != GameType::MM;
        // The computer has marked its answer and waits for the pause.
        QCOMPARE(f.window.scheduled.has_value(), computer);
        QCOMPARE(ComputerToMove(f.game()), computer);
        if (computer) {
            QCOMPARE(f.window.scheduled, std::optional(ComputerPause));
            QVERIFY(f.window.Due());
        }
        QCOMPARE(f.game().type, type);
        QCOMPARE(f.game().toMove, after);
        QCOMPARE(CountRows(f.game().board).total(), left);
        QVERIFY(!f.window.scheduled);
    }

    // Whatever the button showed, the command itself refuses marks that are no legal move and
    // turns that are not a human's: nothing is taken and the turn stays.
    void executeRefusesWhatIsNoHumanMove_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<QString>("board");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("marks in two rows")
            << GameType::MC << Side::First << "oooooox/oooox/ooo/o" << Verdict::Illegal;
        QTest::newRow("nothing marked")
            << GameType::MC << Side::First << "ooooooo/ooooo/ooo/o" << Verdict::Illegal;
        QTest::newRow("everything left marked")
            << GameType::MM << Side::Second << "xx...../...../.../x" << Verdict::Illegal;
        QTest::newRow("everything left marked, one row")
            << GameType::CM << Side::Second << "xxx..../...../.../." << Verdict::Illegal;
        QTest::newRow("no game") << GameType::None << Side::First << "oooooox/ooooo/ooo/o"
                                 << Verdict::NoGame;
    }
    void executeRefusesWhatIsNoHumanMove()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(QString, board);
        QFETCH(Verdict, verdict);
        Fixture f(2);
        f.SetUp(type, toMove, board);
        const std::size_t shown = f.window.announced.size();
        QCOMPARE(f.match.Execute(), verdict);
        QCOMPARE(BoardToText(f.game().board), board);
        QCOMPARE(f.game().toMove, toMove);
        QCOMPARE(f.game().type, type);
        QVERIFY(f.window.messages.empty());
        QVERIFY(!f.window.scheduled);
        QCOMPARE(f.window.announced.size(), shown);
    }

    // Every side's move takes the same way in: refused when the game is not on, the side is not
    // to move, the one delivering does not play it, or the move is not legal.
    void deliver_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Player>("from");
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("positions");
        QTest::addColumn<Verdict>("verdict");
        // The human is to move (the first side of MC, the second of CM, either in MM).
        QTest::newRow("human, two of row 2")
            << GameType::MC << Player::Human << Side::First << 2 << 0b11000 << Verdict::Taken;
        QTest::newRow("player 2 in MM")
            << GameType::MM << Player::Human << Side::First << 4 << 0b1 << Verdict::Taken;
        QTest::newRow("a whole row")
            << GameType::CM << Player::Human << Side::Second << 1 << 0b1111111 << Verdict::Taken;
        QTest::newRow("the other side")
            << GameType::MC << Player::Human << Side::Second << 2 << 0b1 << Verdict::NotYourTurn;
        QTest::newRow("the computer on the human's turn")
            << GameType::MC << Player::Computer << Side::First << 2 << 0b1 << Verdict::NotYourTurn;
        QTest::newRow("a peer where none plays")
            << GameType::MC << Player::Remote << Side::First << 2 << 0b1 << Verdict::NotYourTurn;
        QTest::newRow("nothing") << GameType::MC << Player::Human << Side::First << 2 << 0
                                 << Verdict::Illegal;
        QTest::newRow("no such row")
            << GameType::MC << Player::Human << Side::First << 5 << 0b1 << Verdict::Illegal;
        QTest::newRow("row 0") << GameType::MC << Player::Human << Side::First << 0 << 0b1
                               << Verdict::Illegal;
        QTest::newRow("beyond the row")
            << GameType::MC << Player::Human << Side::First << 3 << 0b1000 << Verdict::Illegal;
        QTest::newRow("an element that is gone")
            << GameType::MC << Player::Human << Side::First << 2 << 0b100 << Verdict::Illegal;
        QTest::newRow("no game") << GameType::None << Player::Human << Side::First << 2 << 0b1
                                 << Verdict::NoGame;
    }
    void deliver()
    {
        QFETCH(GameType, type);
        QFETCH(Player, from);
        QFETCH(Side, side);
        QFETCH(int, row);
        QFETCH(int, positions);
        QFETCH(Verdict, verdict);
        Fixture f(4);
        // Row 2 has lost its third element; one element is marked, which a delivered move
        // replaces.
        const Side toMove = type == GameType::CM ? Side::Second : Side::First;
        const QString board = QStringLiteral("ooooooo/oo.oo/oox/o");
        f.SetUp(type, toMove, board);
        const Board before = f.game().board;
        QCOMPARE(f.match.Deliver(from, side, Move{row, std::uint8_t(positions)}), verdict);
        if (verdict != Verdict::Taken) {
            QCOMPARE(BoardToText(f.game().board), board);
            QCOMPARE(f.game().toMove, toMove);
            return;
        }
        for (const Cell cell : RealCells) {
            const bool taken = cell.row == row && (positions >> (cell.pos - 1)) & 1;
            QCOMPARE(f.game().board.at(cell) == ElementState::Absent,
                     taken || before.at(cell) == ElementState::Absent);
        }
        QCOMPARE(f.game().toMove, Other(toMove));
        QCOMPARE(f.window.announced.back().change,
                 ComputerToMove(f.game()) ? Change::Marks : Change::MoveTaken);
    }

    // A game between two machines: MN when this screen's player begins, NM when the peer does.
    // The left labels stand for the side that began; nobody here moves on the peer's turn; the
    // level means nothing.
    void networkLabels_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<QSet<Indicator>>("labels");
        QTest::addColumn<Player>("mover");
        QTest::newRow("MN, here") << GameType::MN << Side::First
                                  << QSet<Indicator>{SpieltypNetz, NetzSpielerAmZugLinks} << Player::Human;
        QTest::newRow("MN, the peer") << GameType::MN << Side::Second
                                      << QSet<Indicator>{SpieltypNetz, NetzGegnerAmZugRechts} << Player::Remote;
        QTest::newRow("NM, the peer") << GameType::NM << Side::First
                                      << QSet<Indicator>{SpieltypNetz, NetzGegnerAmZugLinks} << Player::Remote;
        QTest::newRow("NM, here") << GameType::NM << Side::Second
                                  << QSet<Indicator>{SpieltypNetz, NetzSpielerAmZugRechts} << Player::Human;
    }
    void networkLabels()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(QSet<Indicator>, labels);
        QFETCH(Player, mover);
        const GameState state = Game(type, toMove, QStringLiteral("oooooox/ooooo/ooo/o"));
        QCOMPARE(Shown(state), labels);
        QCOMPARE(PlayerOf(type, toMove), mover);
        QCOMPARE(PlayerOf(type, Other(toMove)), mover == Player::Human ? Player::Remote : Player::Human);
        QVERIFY(!ComputerToMove(state));
        QCOMPARE(HumanToMove(state), mover == Player::Human);
        QCOMPARE(ExecuteAllowed(state), mover == Player::Human);
        QVERIFY(NetworkGameOn(state) && GameShown(state));
        QCOMPARE(EnabledGameMenus(state), (GameMenus{true, false}));
    }

    // The peer's move is checked at once and shown marked for the pause, then taken; in between
    // this screen cannot mark or execute, and a second move from the peer is not its turn.
    void peerMoveIsTwoSteps()
    {
        Fixture f;
        f.match.NewNetworkGame(false, "Anna");
        QCOMPARE(f.game().type, GameType::NM);
        QVERIFY(!f.window.scheduled);
        QCOMPARE(f.match.Deliver(Player::Remote, Side::First, Move{2, 0b11000}), Verdict::Taken);
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/oooxx/ooo/o"));
        QCOMPARE(f.window.announced.back().change, Change::Marks);
        QCOMPARE(f.window.scheduled, std::optional(ComputerPause));
        QCOMPARE(f.game().toMove, Side::First);
        QVERIFY(f.match.pending());
        QVERIFY(!f.match.ToggleMark({1, 1}));
        QCOMPARE(f.match.Execute(), Verdict::NotYourTurn);
        QCOMPARE(f.match.Deliver(Player::Remote, Side::First, Move{1, 0b1}), Verdict::NotYourTurn);
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/oooxx/ooo/o"));

        QVERIFY(f.window.Due());
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooo../ooo/o"));
        const Announcement taken = f.window.announced.back();
        QCOMPARE(taken.change, Change::MoveTaken);
        QVERIFY(taken.taken && taken.taken->player == Player::Remote &&
                taken.taken->side == Side::First && taken.taken->move == (Move{2, 0b11000}));
        QCOMPARE(f.game().toMove, Side::Second);
        QVERIFY(!f.window.scheduled && !f.match.pending());
        QVERIFY(f.match.ToggleMark({1, 1}));
    }

    // Refused without a trace: not the peer's side, not its turn, not legal, no game.
    void peerMoveRefused_data()
    {
        QTest::addColumn<bool>("localBegins");
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("positions");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("on this screen's turn") << true << Side::First << 1 << 0b1 << Verdict::NotYourTurn;
        QTest::newRow("for the wrong side") << false << Side::Second << 1 << 0b1 << Verdict::NotYourTurn;
        QTest::newRow("nothing") << false << Side::First << 1 << 0 << Verdict::Illegal;
        QTest::newRow("beyond the row") << false << Side::First << 4 << 0b10 << Verdict::Illegal;
        QTest::newRow("no such row") << false << Side::First << 5 << 0b1 << Verdict::Illegal;
    }
    void peerMoveRefused()
    {
        QFETCH(bool, localBegins);
        QFETCH(Side, side);
        QFETCH(int, row);
        QFETCH(int, positions);
        QFETCH(Verdict, verdict);
        Fixture f;
        f.match.NewNetworkGame(localBegins, "Anna");
        const std::size_t announced = f.window.announced.size();
        QCOMPARE(f.match.Deliver(Player::Remote, side, Move{row, std::uint8_t(positions)}), verdict);
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QCOMPARE(f.window.announced.size(), announced);
        QVERIFY(!f.window.scheduled);
        f.match.ClearGame();
        QCOMPARE(f.match.Deliver(Player::Remote, Side::First, Move{1, 0b1}), Verdict::NoGame);
    }

    // The end: this screen's player won when the peer must take the last element; the boxes
    // have titles of their own and name the peer (or "Gegner" when it gave no name).
    void networkGameEnds_data()
    {
        QTest::addColumn<bool>("localMovesLast");
        QTest::addColumn<QString>("peer");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("won") << true << "Anna" << Language::German
                             << "Sie haben gegen Anna gewonnen !" << "Gratuliere ...";
        QTest::newRow("lost") << false << "Anna" << Language::German
                              << "Anna hat gewonnen, Sie haben verloren !" << "Tja, das war's ...";
        QTest::newRow("lost, no name") << false << "" << Language::German
                                       << "Gegner hat gewonnen, Sie haben verloren !" << "Tja, das war's ...";
        QTest::newRow("won, English") << true << "Bert" << Language::English
                                      << "You win against Bert !" << "Well done ...";
        QTest::newRow("lost, Latin") << false << "Bert" << Language::Latin << "Bert te vicit !"
                                     << "Actum est ...";
    }
    void networkGameEnds()
    {
        QFETCH(bool, localMovesLast);
        QFETCH(QString, peer);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f;
        f.match.ChooseLanguage(language);
        f.match.NewNetworkGame(localMovesLast, peer.toStdString());
        // The side that began moves twice; it leaves the last element.
        const Player first = localMovesLast ? Player::Human : Player::Remote;
        const Player second = localMovesLast ? Player::Remote : Player::Human;
        for (const auto &[player, side, row] :
             {std::tuple{first, Side::First, 1}, std::tuple{second, Side::Second, 2},
              std::tuple{first, Side::First, 3}}) {
            const Move move = *MoveFromRight(f.game().board, row, RowLength[row - 1]);
            QCOMPARE(f.match.Deliver(player, side, move), Verdict::Taken);
            if (player == Player::Remote)
                QVERIFY(f.window.Due());
        }
        QCOMPARE(f.window.messages.size(), std::size_t(1));
        QCOMPARE(f.window.messages[0].text, text);
        QCOMPARE(f.window.messages[0].title, title);
        QVERIFY(f.game().gameOver && NetworkGameOn(f.game()));
        f.window.CloseByOk();
        QCOMPARE(f.game().type, GameType::None);
    }

    // The game goes without a message: the peer's marked move is dropped with its timer, the
    // marks go, and nothing happens when no game is shown.
    void clearGame()
    {
        Fixture f;
        f.match.NewNetworkGame(false, "Anna");
        QCOMPARE(f.match.Deliver(Player::Remote, Side::First, Move{1, 0b1000000}), Verdict::Taken);
        f.match.ClearGame();
        QCOMPARE(f.window.announced.back().change, Change::GameCleared);
        QCOMPARE(f.window.cancels, 1);
        QVERIFY(!f.window.scheduled && !f.match.pending());
        QVERIFY(!GameShown(f.game()));
        QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        QVERIFY(f.window.messages.empty());
        const std::size_t announced = f.window.announced.size();
        f.match.ClearGame();
        QCOMPARE(f.window.announced.size(), announced);
    }

    // A move named by row and count, as a peer sends it: the elements at the right-hand end.
    void moveFromRight_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("positions"); // -1: no such move
        QTest::newRow("two of row 1") << "ooooooo/ooooo/ooo/o" << 1 << 2 << 0b1100000;
        QTest::newRow("over a gap") << "ooo.o../ooooo/ooo/o" << 1 << 2 << 0b10100;
        QTest::newRow("the whole row") << "ooooooo/ooooo/ooo/o" << 3 << 3 << 0b111;
        QTest::newRow("marked ones count") << "ooooooo/oooox/ooo/o" << 2 << 1 << 0b10000;
        QTest::newRow("more than the row holds") << "ooooooo/oo.../ooo/o" << 2 << 3 << -1;
        QTest::newRow("none") << "ooooooo/ooooo/ooo/o" << 1 << 0 << -1;
        QTest::newRow("row 5") << "ooooooo/ooooo/ooo/o" << 5 << 1 << -1;
        QTest::newRow("row 0") << "ooooooo/ooooo/ooo/o" << 0 << 1 << -1;
    }
    void moveFromRight()
    {
        QFETCH(QString, board);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(int, positions);
        const std::optional<Move> move = MoveFromRight(BoardFromText(board), row, count);
        QCOMPARE(move.has_value(), positions >= 0);
        if (move) {
            QCOMPARE(move->row, row);
            QCOMPARE(int(move->positions), positions);
            QCOMPARE(move->Count(), count);
        }
    }

    // What a legal move is, against IsLegalSelection: the move as the only marks.
    void legalMove_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("positions");
        QTest::addColumn<bool>("legal");
        QTest::newRow("one element") << "ooooooo/ooooo/ooo/o" << 4 << 0b1 << true;
        QTest::newRow("other marks do not count") << "xxxxxxx/ooooo/ooo/o" << 4 << 0b1 << true;
        QTest::newRow("the last element") << "......./...../.../o" << 4 << 0b1 << false;
        QTest::newRow("all that is left") << "oo...../...../.../." << 1 << 0b11 << false;
        QTest::newRow("all but one") << "oo...../...../.../o" << 1 << 0b11 << true;
        QTest::newRow("a gone element") << "o.ooooo/ooooo/ooo/o" << 1 << 0b11 << false;
        QTest::newRow("position 8") << "ooooooo/ooooo/ooo/o" << 1 << 0b10000000 << false;
        QTest::newRow("row 4, position 2") << "ooooooo/ooooo/ooo/o" << 4 << 0b10 << false;
    }
    void legalMove()
    {
        QFETCH(QString, board);
        QFETCH(int, row);
        QFETCH(int, positions);
        QFETCH(bool, legal);
        QCOMPARE(IsLegalMove(BoardFromText(board), Move{row, std::uint8_t(positions)}), legal);
    }

    void executeEndsTheGame_data()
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
        QTest::newRow("human wins, Latin")
            << GameType::CM << Side::Second << Language::Latin << "Homo, vicisti !"
            << "Eheu ...";
        QTest::newRow("player 1 wins, Latin")
            << GameType::MM << Side::First << Language::Latin
            << "Lusor 1 vicit !!!\r    Lusor 2 defecit !"
            << "Finis lusus";
        QTest::newRow("player 2 wins, Latin")
            << GameType::MM << Side::Second << Language::Latin
            << "Lusor 2 vicit !!!\r    Lusor 1 defecit !"
            << "Finis lusus";
    }
    void executeEndsTheGame()
    {
        QFETCH(GameType, type);
        QFETCH(Side, before);
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Fixture f(1);
        f.match.ChooseLanguage(language);
        f.SetUp(type, before, QStringLiteral("o....../...../.xx/."));
        QCOMPARE(f.match.Execute(), Verdict::Taken);
        QVERIFY(f.game().gameOver);
        QCOMPARE(int(f.window.messages.size()), 1);
        QCOMPARE(f.window.messages[0].text, text);
        QCOMPARE(f.window.messages[0].title, title);
        QVERIFY(!f.window.scheduled); // no computer move follows
        // The two-player game keeps the level menu greyed until its message is closed.
        QCOMPARE(EnabledGameMenus(f.game()).levelMenu, type != GameType::MM);
        f.window.CloseByOk();
        QCOMPARE(f.game().type, GameType::None);
        QVERIFY(EnabledGameMenus(f.game()).levelMenu);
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
        Fixture f(1);
        f.SetUp(type, toMove, QStringLiteral("oooooo./ooooo/ooo/o"));
        const Board before = f.game().board; // the computer's marks, if it is to move
        const int marks = f.window.Count(Change::Marks);
        QCOMPARE(f.match.ToggleMark({1, 3}), takes);
        QCOMPARE(f.game().board.at(1, 3), takes ? ElementState::Marked : before.at(1, 3));
        QCOMPARE(f.match.ToggleMark({1, 3}), takes);
        QCOMPARE(f.game().board, before);
        QCOMPARE(f.window.Count(Change::Marks), marks + (takes ? 2 : 0));
        QVERIFY(!f.match.ToggleMark({1, 7})); // an element that is gone
        QCOMPARE(f.game().board.at(1, 7), ElementState::Absent);
    }

    // Each command lays out a fresh board with its first side to move, whatever was on.
    void newGame_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<bool>("computerFirst");
        QTest::newRow("MC") << GameType::MC << false;
        QTest::newRow("CM") << GameType::CM << true;
        QTest::newRow("MM") << GameType::MM << false;
        QTest::newRow("demo") << GameType::CC << true;
    }
    void newGame()
    {
        QFETCH(GameType, type);
        QFETCH(bool, computerFirst);
        Fixture f(6);
        f.SetUp(GameType::CC, Side::Second, QStringLiteral("ooo..o./o..../.../o"));
        f.window.announced.clear();
        f.window.shownBoards.clear();
        f.match.NewGame(type);
        QCOMPARE(f.window.announced.front().change, Change::NewGame);
        QCOMPARE(Held(f.game().board), 16);
        QCOMPARE(f.game().type, type);
        QCOMPARE(f.game().toMove, Side::First);
        QVERIFY(!f.game().gameOver);
        QCOMPARE(f.window.scheduled.has_value(), computerFirst);
        QCOMPARE(IsLegalSelection(f.game().board), computerFirst);
        QCOMPARE(f.window.cancels, 1); // the demo's marked move
    }

    // The demo's opening: 1 to 3 elements of row 1 to 3 marked, shown for the pause, then the
    // second computer's turn.
    void demoOpening()
    {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            Fixture f(seed);
            f.match.NewGame(GameType::CC);
            const std::optional<Move> opening = MarkedMove(f.game().board);
            QVERIFY(opening);
            QVERIFY(opening->row >= 1 && opening->row <= 3);
            QVERIFY(opening->Count() >= 1 && opening->Count() <= 3);
            QCOMPARE(Shown(f.game()), (QSet<Indicator>{SpieltypCC, Computer1AmZug}));
            QVERIFY(f.window.Due());
            QCOMPARE(Held(f.game().board), 16 - opening->Count());
            QCOMPARE(Shown(f.game()), (QSet<Indicator>{SpieltypCC, Computer2amZug}));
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
            Fixture f(seed);
            f.match.ChooseLevel(level);
            f.match.NewGame(GameType::CC);
            std::vector<Side> movers;
            int steps = 0;
            while (f.game().type == GameType::CC && !f.game().gameOver) {
                QVERIFY(++steps < 20);
                movers.push_back(f.game().toMove);
                QVERIFY2(IsLegalSelection(f.game().board), qPrintable(BoardToText(f.game().board)));
                QCOMPARE(EnabledGameMenus(f.game()), (GameMenus{false, false}));
                QVERIFY(f.window.Due());
            }
            QCOMPARE(int(f.window.messages.size()), 1);
            QCOMPARE(f.window.messages[0].text,
                     QStringLiteral("Tja, der Computer gewinnt immer !"));
            QCOMPARE(CountRows(f.game().board).total(), 1);
            for (std::size_t i = 0; i < movers.size(); ++i)
                QCOMPARE(movers[i], i % 2 == 0 ? Side::First : Side::Second);
            QCOMPARE(EnabledGameMenus(f.game()), (GameMenus{false, false}));
            f.window.CloseByOk();
            QCOMPARE(f.game().type, GameType::None);
            QCOMPARE(EnabledGameMenus(f.game()), (GameMenus{true, true}));
        }
    }

    // A new game chosen at any step of the demo stops it at once: no further demo move.
    void demoStopsForANewGame()
    {
        for (int stopAt = 0; stopAt < 5; ++stopAt) {
            Fixture f(8);
            f.match.NewGame(GameType::CC);
            for (int step = 0; step < stopAt; ++step)
                QVERIFY(f.window.Due());
            f.match.NewGame(GameType::MM);
            QVERIFY(!f.window.Due());
            QCOMPARE(f.game().type, GameType::MM);
            QCOMPARE(BoardToText(f.game().board), QStringLiteral("ooooooo/ooooo/ooo/o"));
            QVERIFY(f.window.messages.empty());
            QCOMPARE(EnabledGameMenus(f.game()), (GameMenus{true, false}));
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
            const Move move = MarkDemoOpening(board, random);
            Board expected;
            FillBoard(expected);
            for (int p = RowLength[row - 1]; p > RowLength[row - 1] - count; --p)
                expected.at(row, p) = ElementState::Marked;
            QCOMPARE(BoardToText(board), BoardToText(expected));
            QVERIFY(MarkedMove(board) == move);
            openings.insert(BoardToText(board));
        }
        QCOMPARE(openings.size(), 9); // every row with every count
    }

    // The computer plays at the session's level of the moment it marks its move.
    void computerReadsTheSessionsLevel()
    {
        // Easy plays the random single element here; hard levels the rows to 1, 1, 1.
        const QString board = QStringLiteral("oooooo./o..../o../.");
        for (const Level level : {Level::Leicht, Level::Schwer}) {
            Fixture f(9);
            f.match.ChooseLevel(level);
            f.SetUp(GameType::CM, Side::First, board);
            QCOMPARE(MarkedMove(f.game().board)->Count(), level == Level::Schwer ? 5 : 1);
        }
    }

    // An observer that starts a new game, or ends the program, from inside an announcement: the
    // command it interrupts has finished its change, so nothing of it reaches the new game - no
    // second computer move on its board, no message, no stale timer.
    void commandFromAnObserver_data()
    {
        QTest::addColumn<GameType>("started"); // None: the program ends
        QTest::addColumn<Change>("at");
        QTest::addColumn<QString>("board"); // the demo's position, the second computer to move
        // Near its end: the second computer's C3a leaves one element.
        const QString nearTheEnd = QStringLiteral("ooo..../...../.../o");
        const QString fresh = QStringLiteral("ooooooo/ooooo/ooo/o");
        QTest::newRow("CM when a demo move is taken")
            << GameType::CM << Change::MoveTaken << nearTheEnd;
        QTest::newRow("CM as the demo's end is told")
            << GameType::CM << Change::GameOver << nearTheEnd;
        QTest::newRow("CM when the next move is marked") << GameType::CM << Change::Marks << fresh;
        QTest::newRow("MM when the next move is marked") << GameType::MM << Change::Marks << fresh;
        QTest::newRow("the end when a move is taken")
            << GameType::None << Change::MoveTaken << fresh;
    }
    void commandFromAnObserver()
    {
        QFETCH(GameType, started);
        QFETCH(Change, at);
        QFETCH(QString, board);
        Fixture f(12);
        f.SetUp(GameType::CC, Side::Second, board);
        f.window.reactTo = at;
        f.window.reaction = [&] {
            if (started == GameType::None)
                f.match.Stop();
            else
                f.match.NewGame(started);
        };
        QVERIFY(f.window.Due());
        QVERIFY(!f.window.reaction || !f.window.reactTo); // the observer was asked
        QVERIFY(!f.window.messageOpen);
        if (started == GameType::None) {
            QVERIFY(f.match.stopped());
            QVERIFY(!f.window.scheduled);
            return;
        }
        QCOMPARE(f.game().type, started);
        QVERIFY(!f.game().gameOver);
        // The fresh board with at most the new game's own computer move marked.
        QCOMPARE(Held(f.game().board), 16);
        const std::optional<Move> marked = MarkedMove(f.game().board);
        QCOMPARE(marked.has_value(), started == GameType::CM);
        if (marked)
            QCOMPARE(marked->Count(), 1); // the opening at any level: one element
        QCOMPARE(f.window.scheduled.has_value(), started == GameType::CM);
    }

    // The session: each command announces; the random-style command only once; a new game in
    // random style draws the style before its board.
    void session()
    {
        Fixture f(21);
        QCOMPARE(f.match.session().styleChosen, ClassicStyle);
        QCOMPARE(f.match.session().styleShown, StyleNumber(0));
        f.match.ChooseStyle(3);
        f.match.ChooseStyle(3); // loaded again
        QCOMPARE(f.window.Count(Change::StyleShown), 2);
        QCOMPARE(f.match.session().styleShown, StyleNumber(3));
        f.match.ChooseStyle(RandomStyleNumber);
        f.match.ChooseStyle(RandomStyleNumber);
        QCOMPARE(f.window.Count(Change::StyleChosen), 3);
        QCOMPARE(f.window.Count(Change::StyleShown), 2); // the pictures wait for a new game
        QCOMPARE(f.match.session().styleShown, StyleNumber(3));
        f.match.ChooseStyle(11);
        f.match.ChooseStyle(-1);
        QCOMPARE(f.window.Count(Change::StyleChosen), 3);
        QVERIFY(RandomStyleOn(f.match.session()));

        RandomSource predictor(21);
        f.window.announced.clear();
        f.match.NewGame(GameType::MM);
        QCOMPARE(f.match.session().styleShown, StyleNumber(predictor.RandomInteger(StyleCount)));
        QCOMPARE(f.window.announced.front().change, Change::StyleShown);
        QCOMPARE(f.window.announced.at(1).change, Change::NewGame);

        f.match.ChooseLanguage(Language::English);
        f.match.ChooseLevel(Level::Leicht);
        QCOMPARE(f.match.session().language, Language::English);
        QCOMPARE(f.match.session().level, Level::Leicht);
        QCOMPARE(f.window.announced.back().change, Change::Level);
    }

    // Undo and redo, played as a script: "x1:2" the human here takes 2 from the right of row 1,
    // "c" the computer's step comes, "u" undo, "r" redo. Every move taken is remembered as the
    // position it left (0: the fresh board); at the end the board is the position `at`.
    void undoRedo_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        QTest::addColumn<bool>("computerMarked"); // the computer's next move waits, marked
        const auto row = [](const char *name, const char *type, const char *script, int at,
                            bool canUndo, bool canRedo, bool marked) {
            QTest::newRow(name) << QString::fromLatin1(type) << QString::fromLatin1(script) << at
                                << canUndo << canRedo << marked;
        };
        row("MC: nothing to undo at the start", "MC", "u", 0, false, false, false);
        row("MC: the human's move and the answer", "MC", "x1:1 c u", 0, false, true, false);
        row("MC: undo, redo", "MC", "x1:1 c u r", 2, true, false, false);
        row("MC: in the computer's pause", "MC", "x1:1 u", 0, false, true, false);
        row("MC: redo into the pause marks again", "MC", "x1:1 u r", 1, true, false, true);
        row("CM: not before the computer's first move", "CM", "u", 0, false, false, true);
        row("CM: not behind the computer's first move", "CM", "c u", 1, false, false, false);
        row("CM: the human's move and the answer", "CM", "c x2:2 c u", 1, false, true, false);
        row("CM: undo, redo", "CM", "c x2:2 c u r", 3, true, false, false);
        row("CM: in the computer's pause", "CM", "c x2:2 u", 1, false, true, false);
        row("MC: back to the start", "MC", "x1:1 c x2:1 c x3:1 c u u u", 0, false, true, false);
        row("MC: back to the start and forward", "MC", "x1:1 c x2:1 c x3:1 c u u u r r r", 6, true,
            false, false);
        row("MC: one more undo than there are", "MC", "x1:1 c u u", 0, false, true, false);
        row("MC: a new move drops the redo", "MC", "x1:1 c u x2:1", 3, true, false, true);
        row("MM: one move back", "MM", "x1:1 x2:1 u", 1, true, true, false);
        row("MM: back, back, forward", "MM", "x1:1 x2:1 u u r", 1, true, true, false);
        row("MM: a new move drops the redo", "MM", "x1:1 x2:1 u x3:1", 3, true, false, false);
        row("demo", "CC", "c c u", 2, false, false, true);
        row("network game", "MN", "x1:1 u", 1, false, false, false);
    }
    void undoRedo()
    {
        QFETCH(QString, type);
        QFETCH(QString, script);
        QFETCH(int, at);
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        QFETCH(bool, computerMarked);

        Fixture f(7);
        if (type == QLatin1String("MN"))
            f.match.NewNetworkGame(true, "Peer");
        else
            f.match.NewGame(type == QLatin1String("MC")   ? GameType::MC
                            : type == QLatin1String("CM") ? GameType::CM
                            : type == QLatin1String("MM") ? GameType::MM
                                                          : GameType::CC);
        struct Position
        {
            Board board;
            Side toMove;
        };
        const auto now = [&f] {
            return Position{WithMarks(f.game().board, Move{}), f.game().toMove};
        };
        std::vector<Position> positions{now()};
        int undone = 0, redone = 0;
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1Char('x'))) {
                const QStringList rc = step.mid(1).split(QLatin1Char(':'));
                const std::optional<Move> move =
                    MoveFromRight(f.game().board, rc[0].toInt(), rc[1].toInt());
                QVERIFY(move);
                QCOMPARE(f.match.Deliver(Player::Human, f.game().toMove, *move), Verdict::Taken);
                positions.push_back(now());
            } else if (step == QLatin1String("c")) {
                QVERIFY(f.window.Due());
                positions.push_back(now());
            } else if (step == QLatin1String("u")) {
                undone += f.match.Undo();
            } else if (step == QLatin1String("r")) {
                redone += f.match.Redo();
            }
        }
        QVERIFY(at < int(positions.size()));
        QCOMPARE(BoardToText(WithMarks(f.game().board, Move{})),
                 BoardToText(positions[std::size_t(at)].board));
        QCOMPARE(f.game().toMove, positions[std::size_t(at)].toMove);
        QCOMPARE(f.match.CanUndo(), canUndo);
        QCOMPARE(f.match.CanRedo(), canRedo);
        // A computer's move marked and waiting is on the board exactly while its step is due.
        QCOMPARE(f.window.scheduled.has_value(), computerMarked);
        QCOMPARE(f.match.pending(), computerMarked);
        QCOMPARE(MarkedMove(f.game().board).has_value(), computerMarked);
        // Each undo and redo that changed the board was announced, and the game counts as one
        // played with help.
        QCOMPARE(f.window.Count(Change::Undone), undone);
        QCOMPARE(f.window.Count(Change::Redone), redone);
        QCOMPARE(f.match.helped(), undone + redone > 0);
    }

    // Once the end message is open, nothing is undone: the game is over.
    void noUndoAfterTheLastMove()
    {
        Fixture f;
        f.SetUp(GameType::MM, Side::First, QStringLiteral("oo...../...../.../."));
        QCOMPARE(f.match.Deliver(Player::Human, Side::First, *MoveFromRight(f.game().board, 1, 1)),
                 Verdict::Taken);
        QVERIFY(f.window.messageOpen);
        QVERIFY(!f.match.CanUndo());
        QVERIFY(!f.match.Undo());
        QVERIFY(!f.match.CanHint());
    }

    // The hint marks its move for the human to move, in place of the marks, and only then.
    void hintMarksItsMove()
    {
        Fixture f;
        f.match.NewGame(GameType::MC);
        QVERIFY(f.match.ToggleMark({2, 1}));
        QVERIFY(f.match.ShowHint());
        QCOMPARE(f.window.announced.back().change, Change::Hint);
        QVERIFY(f.match.hint());
        QCOMPARE(MarkedMove(f.game().board), std::optional<Move>(f.match.hint()->move));
        QVERIFY(f.match.helped());
        // The next change takes the hint away; the computer's turn has none.
        QCOMPARE(f.match.Execute(), Verdict::Taken);
        QVERIFY(!f.match.hint());
        QVERIFY(!f.match.CanHint());
        QVERIFY(!f.match.ShowHint());

        Fixture demo;
        demo.match.NewGame(GameType::CC);
        QVERIFY(!demo.match.CanHint());
        Fixture network;
        network.match.NewNetworkGame(true, "Peer");
        QVERIFY(!network.match.CanHint());
        // A new game is one without help so far.
        f.match.NewGame(GameType::MM);
        QVERIFY(!f.match.helped());
    }

    // How the game ended, as the record counts it: who won, at which level, and whether the hint
    // was used; a new game has no result until it ends.
    void resultAtTheEnd_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Side>("toMove");
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("humanWon");
        const QString humanLeavesOne = QStringLiteral("o....../...../.xx/.");
        const QString computerLeavesOne = QStringLiteral("o....../...../..o/.");
        const QString hintLeavesOne = QStringLiteral("o....../...../.oo/.");
        QTest::newRow("MC, human wins, Leicht")
            << GameType::MC << Side::First << humanLeavesOne << false << Level::Leicht << true;
        QTest::newRow("CM, human wins, Schwer")
            << GameType::CM << Side::Second << humanLeavesOne << false << Level::Schwer << true;
        QTest::newRow("MC, computer wins, Mittel") << GameType::MC << Side::Second
                                                   << computerLeavesOne << false << Level::Mittel
                                                   << false;
        QTest::newRow("CM, computer wins, Leicht") << GameType::CM << Side::First
                                                   << computerLeavesOne << false << Level::Leicht
                                                   << false;
        QTest::newRow("MC, won with the hint")
            << GameType::MC << Side::First << hintLeavesOne << true << Level::Schwer << true;
        QTest::newRow("CM, won with the hint")
            << GameType::CM << Side::Second << hintLeavesOne << true << Level::Mittel << true;
    }
    void resultAtTheEnd()
    {
        QFETCH(GameType, type);
        QFETCH(Side, toMove);
        QFETCH(QString, board);
        QFETCH(bool, hint);
        QFETCH(Level, level);
        QFETCH(bool, humanWon);
        Fixture f;
        f.match.ChooseLevel(level);
        f.SetUp(type, toMove, board);
        QVERIFY(!f.match.result());
        if (hint)
            QVERIFY(f.match.ShowHint());
        if (PlayerOf(type, toMove) == Player::Computer)
            QVERIFY(f.window.Due());
        else
            QCOMPARE(f.match.Execute(), Verdict::Taken);
        QVERIFY(f.window.messageOpen);
        QVERIFY(f.match.result());
        QCOMPARE(f.match.result()->type, type);
        QCOMPARE(f.match.result()->level, level);
        QCOMPARE(f.match.result()->humanWon, humanWon);
        QCOMPARE(f.match.result()->helped, hint);
        f.match.NewGame(type);
        QVERIFY(!f.match.result());
    }
};

int runTurnFlowTests(int argc, char **argv)
{
    TurnFlowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_turnflow.moc"
