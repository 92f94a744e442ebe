// The game's sequences and the session, written against the little a window has to offer: it is
// told of every change, it runs one timer for the step that comes after the computer's pause, and
// it opens the end message and says when it was closed. Nothing here waits; every command
// returns at once, so any command may come at any moment.
#pragma once

#include "endmessages.h"
#include "gamestate.h"
#include "hint.h"
#include "move.h"
#include "random.h"
#include "session.h"
#include "statistics.h"
#include "strategy.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pilkar {

// What changed, as the model announces it. Every view follows from the state and the session;
// the kind says what to look at, and a taken move says who took what.
enum class Change {
    NewGame,     // a fresh board and its labels (the old game, if any, is gone)
    Marks,       // marks came or went
    MoveTaken,   // a side's move left the board; the turn passed on
    GameOver,    // the end message is open; the last position is still shown
    GameCleared, // the end message was closed: board and labels go
    Language,
    Level,
    StyleChosen, // the style menu's check mark
    StyleShown,  // the pictures of the style shown (loaded anew even for the same style)
    Undone,      // the board went back to an earlier position of the game
    Redone,      // the board went forward again to a position taken back
    Hint,        // the hint's move is marked; Match::hint says which and why
};

struct TakenMove
{
    Side side;
    Player player;
    Move move;
};

struct Announcement
{
    Change change;
    std::optional<TakenMove> taken; // with MoveTaken
};

// The computer's move stays marked on screen this long before it is taken.
inline constexpr std::chrono::milliseconds ComputerPause{1100};

// The window's side: show, wait, tell. The match calls it only once a command has changed all it
// changes, so a command given from inside one of these calls (an observer starting a new game,
// say) runs on a finished state; its own calls follow in order.
class MatchWindow
{
public:
    virtual ~MatchWindow() = default;

    // One change of the game or the session; the state and session already hold it.
    virtual void Announce(const Announcement &announcement) = 0;
    // Calls Match::StepDue once after `delay`; a second call replaces the first.
    virtual void Schedule(std::chrono::milliseconds delay) = 0;
    // The scheduled step, if any, never comes.
    virtual void CancelSchedule() = 0;
    // Opens the message, one OK button, without waiting; calls Match::MessageClosed when it is
    // closed.
    virtual void OpenMessage(const EndMessage &message) = 0;
    // An open message goes without calling MessageClosed.
    virtual void CloseMessage() = 0;
};

// Why a delivered move was not taken.
enum class Verdict {
    Taken,
    NoGame,      // no game is on, or it is over
    NotYourTurn, // the side is not to move, or the one delivering does not play it
    Illegal,     // not one row, nothing, elements that are gone, or it would take the last one
};

class Match
{
public:
    Match(MatchWindow &window, RandomSource &random,
          std::chrono::milliseconds computerPause = ComputerPause);

    const GameState &game() const { return state_; }
    const Session &session() const { return session_; }

    // A new game of `type`: whatever is pending is dropped, a random style is drawn, the board
    // laid out with the first side to move; the computer, if it moves first, marks its move.
    void NewGame(GameType type);
    // A new game against `peerName` on another machine, begun by this screen's player or by
    // the peer (MN or NM), laid out as NewGame does; the name stays until the next one.
    void NewNetworkGame(bool localBegins, std::string_view peerName);
    // The other machine's player as named when the network game began; empty when none is known.
    const std::string &peerName() const { return state_.peerName; }

    // The game goes at once, without an end message: whatever is pending is dropped, the board
    // and the labels go (a network game whose connection ended). Nothing when no game is shown.
    void ClearGame();

    // Play goes on from `position` (a game carried over, a test's position): whatever is
    // pending is dropped; if the computer is to move, it marks its move.
    void SetUp(const GameState &position);

    // A click on an element: marks or unmarks it while the human at this screen is to move.
    // False when the click changes nothing.
    bool ToggleMark(Cell cell);

    // The execute command: the marks as the human's move for the side to move.
    Verdict Execute();

    // A move arriving from whoever plays `side`. Taken only when a game is on, `side` is to move,
    // `from` plays it and the move is legal; then the turn passes and, if the game goes on and
    // the computer is to move next, it marks its move. A peer's move (Remote) is checked the
    // same way at once, but shown marked for the computer's pause first and taken when the step
    // is due; until then another move from the peer is not its turn.
    Verdict Deliver(Player from, Side side, const Move &move);

    // The scheduled step is due: the computer, or the peer, takes the move marked.
    void StepDue();
    // The end message was closed: the game display goes.
    void MessageClosed();

    // The session's commands. Choosing the language, the level or a fixed style announces even
    // when nothing changes (a fixed style's pictures are loaded again); the random-style command
    // does nothing while random style is on.
    void ChooseLanguage(Language language);
    void ChooseLevel(Level level);
    void ChooseStyle(StyleNumber style); // RandomStyleNumber: the random-style command

    // The program ends: nothing pending any more, no further command does anything.
    void Stop();
    bool stopped() const { return stopped_; }

    // Something waits: the computer's or the peer's marked move, or the open end message.
    bool pending() const { return pending_ != Pending::None; }

    // Taking moves back and again, in a game against the computer or of two players here (a
    // network game and the demo have none). Against the computer, the human's last move goes back
    // with the computer's answer, or with the answer it has marked and not yet taken; between
    // two players one move goes back. Redo goes forward again to where the human here is to move
    // next; a new move drops what could be redone. False when nothing changes.
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();

    // The hint for the human to move: its move is marked in place of the marks, and hint()
    // says which and why until the next change. Not in a network game.
    bool CanHint() const;
    bool ShowHint();
    const std::optional<pilkar::Hint> &hint() const { return hint_; }

    // Undo or the hint was used in the game on, or in the one just ended.
    bool helped() const { return helped_; }

    // How the game whose end message is open (or was last opened) ended; none before the first
    // end and from each new game on.
    const std::optional<GameResult> &result() const { return result_; }

private:
    enum class Pending { None, ComputerTakes, RemoteTakes, Message };

    // What a command asks of the window, kept until the command is done.
    struct Effect
    {
        enum class Kind { Announce, Schedule, CancelSchedule, OpenMessage, CloseMessage } kind;
        Announcement announcement{};
        EndMessage message{};
    };
    // Held by every command: when the outermost one ends, the window hears of its effects.
    class Batch
    {
    public:
        explicit Batch(Match &match) : match_(match) {}
        ~Batch() { match_.Flush(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        Match &match_;
    };
    void Flush();

    void Announce(Change change, std::optional<TakenMove> taken = {});
    void CancelPending();
    Verdict Take(Player from, Side side, const Move &move);
    void BeginComputerMove();
    void AfterMove();
    void EndGame(const EndMessage &message);
    void LayOut(GameType type);
    bool UndoRedoGame() const;
    void Remember(bool fresh);
    void GoTo(std::size_t position, Change change);

    MatchWindow &window_;
    RandomSource &random_;
    std::chrono::milliseconds computerPause_;
    GameState state_;
    Session session_;
    Pending pending_ = Pending::None;
    Move computerMove_;   // what the computer or the peer marked, taken when its step is due
    std::string endText_; // the network game's end message, named, while it is being opened
    bool stopped_ = false;
    // The positions of the game, nothing marked, from its start; at_ is the one on the board,
    // those after it can be redone.
    struct Position
    {
        Board board;
        Side toMove;
    };
    std::vector<Position> history_;
    std::size_t at_ = 0;
    std::optional<pilkar::Hint> hint_;
    bool helped_ = false;
    std::optional<GameResult> result_;
    std::deque<Effect> effects_;
    bool flushing_ = false;
};

// The first computer's opening move in the demo: 1 to 3 elements from the right-hand end of
// row 1, 2 or 3, both drawn at random (row first). Returns what it marked.
Move MarkDemoOpening(Board &board, RandomSource &random);

} // namespace pilkar
