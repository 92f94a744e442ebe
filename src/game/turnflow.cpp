// The game's sequences: new games, marks, moves delivered by either side, the computer's two
// steps, the end of a game, and the session's commands.
#include "turnflow.h"

#include "boardwords.h"

namespace pilkar {

// Each command changes state_, session_ and history_ at once but only queues what the window must
// hear; the Batch it opens first sends the queue out as the command returns. A computer's turn
// takes two commands: BeginComputerMove marks the move and asks for the timer, and StepDue later
// hands it to Take. Take passes the turn and calls AfterMove, which starts the next computer move,
// leaves the board to a human or ends the game. pending_ names the one thing being waited for, so
// a timer or message report that no longer matches it has no effect. The private helpers open no
// Batch and rely on their caller's.
Match::Match(MatchWindow &window, RandomSource &random, std::chrono::milliseconds computerPause)
    : window_(window), random_(random), computerPause_(computerPause)
{
}

// Runs from Batch's destructor. A command given inside a window call ends with its own Flush,
// which returns at once and leaves its effects at the back of the queue for the loop already
// running.
void Match::Flush()
{
    if (flushing_)
        return; // the outer loop below takes these effects too, in order
    flushing_ = true;
    while (!effects_.empty()) {
        // Copied and popped before the window is called, so the entry stays valid and is not sent
        // twice, whatever a nested command does to the queue.
        const Effect effect = effects_.front();
        effects_.pop_front();
        switch (effect.kind) {
        case Effect::Kind::Announce:
            window_.Announce(effect.announcement);
            break;
        case Effect::Kind::Schedule:
            window_.Schedule(computerPause_);
            break;
        case Effect::Kind::CancelSchedule:
            window_.CancelSchedule();
            break;
        case Effect::Kind::OpenMessage:
            window_.OpenMessage(effect.message);
            break;
        case Effect::Kind::CloseMessage:
            window_.CloseMessage();
            break;
        }
    }
    flushing_ = false;
}

void Match::Announce(Change change, std::optional<TakenMove> taken)
{
    // A hint lasts until the next change of any other kind. ShowHint fills hint_ after announcing,
    // still before the window hears of it.
    if (change != Change::Hint)
        hint_.reset();
    effects_.push_back({Effect::Kind::Announce, {change, taken}, {}});
}

// The cancelling effect is queued like the others, so it reaches the window after a Schedule or
// OpenMessage queued earlier. Calling this with nothing pending queues nothing.
void Match::CancelPending()
{
    switch (pending_) {
    case Pending::ComputerTakes:
    case Pending::RemoteTakes:
        effects_.push_back({Effect::Kind::CancelSchedule, {}, {}});
        break;
    case Pending::Message:
        effects_.push_back({Effect::Kind::CloseMessage, {}, {}});
        break;
    case Pending::None:
        break;
    }
    pending_ = Pending::None;
}

void Match::NewGame(GameType type)
{
    const Batch batch(*this);
    if (stopped_ || type == GameType::None)
        return;
    LayOut(type);
}

void Match::NewNetworkGame(bool localBegins, std::string_view peerName)
{
    const Batch batch(*this);
    if (stopped_)
        return;
    state_.peerName = std::string(peerName);
    LayOut(localBegins ? GameType::MN : GameType::NM);
}

void Match::ClearGame()
{
    const Batch batch(*this);
    if (stopped_ || state_.type == GameType::None)
        return;
    // history_ keeps its positions, but with the type None UndoRedoGame refuses to use them.
    CancelPending();
    state_.board = WithMarks(state_.board, Move{});
    state_.type = GameType::None;
    state_.gameOver = false;
    Announce(Change::GameCleared);
}

void Match::LayOut(GameType type)
{
    // A computer move that was waiting takes nothing from the fresh board; an open end message
    // of the old game goes without a word.
    CancelPending();
    // The style is drawn before the fresh board is shown.
    if (RandomStyleOn(session_)) {
        session_.styleShown = StyleNumber(random_.RandomInteger(StyleCount));
        Announce(Change::StyleShown);
    }
    FillBoard(state_.board);
    state_.type = type;
    state_.toMove = Side::First;
    state_.gameOver = false;
    helped_ = false;
    result_.reset();
    // Must follow the new board and toMove, since both are copied into the first history entry.
    Remember(true);
    Announce(Change::NewGame);

    if (type == GameType::CC) {
        // The demo's first move is drawn at random instead of coming from the strategy; from then
        // on it waits for StepDue like any other computer move.
        computerMove_ = MarkDemoOpening(state_.board, random_);
        Announce(Change::Marks);
        pending_ = Pending::ComputerTakes;
        effects_.push_back({Effect::Kind::Schedule, {}, {}});
    } else if (ComputerToMove(state_)) {
        BeginComputerMove();
    }
}

void Match::SetUp(const GameState &position)
{
    const Batch batch(*this);
    if (stopped_)
        return;
    CancelPending();
    state_ = position;
    helped_ = false;
    result_.reset();
    // The history starts at this position, so Undo cannot go behind it. The stored copy has no
    // marks, while state_.board keeps those it came with.
    Remember(true);
    Announce(Change::NewGame);
    if (ComputerToMove(state_))
        BeginComputerMove();
}

bool Match::ToggleMark(Cell cell)
{
    const Batch batch(*this);
    // While anyone but the human here is to move the board is not theirs: a click then would
    // add to the computer's move.
    if (stopped_ || !HumanToMove(state_))
        return false;
    ElementState &element = state_.board.at(cell);
    if (element == ElementState::Absent)
        return false;
    element = element == ElementState::Marked ? ElementState::Present : ElementState::Marked;
    Announce(Change::Marks);
    return true;
}

Verdict Match::Execute()
{
    const Batch batch(*this);
    if (stopped_ || state_.type == GameType::None || state_.gameOver)
        return Verdict::NoGame;
    if (!HumanToMove(state_))
        return Verdict::NotYourTurn;
    const std::optional<Move> move = MarkedMove(state_.board);
    if (!move)
        return Verdict::Illegal;
    return Take(Player::Human, state_.toMove, *move);
}

Verdict Match::Deliver(Player from, Side side, const Move &move)
{
    const Batch batch(*this);
    // Moves of the human or the computer are taken at once; only a peer's move goes through the
    // marked pause below.
    if (from != Player::Remote)
        return Take(from, side, move);
    if (stopped_ || state_.type == GameType::None || state_.gameOver)
        return Verdict::NoGame;
    // During the pause toMove is still the peer's side, so pending_ is what turns away a second
    // move.
    if (side != state_.toMove || PlayerOf(state_.type, side) != from ||
        pending_ == Pending::RemoteTakes)
        return Verdict::NotYourTurn;
    if (!IsLegalMove(state_.board, move))
        return Verdict::Illegal;
    state_.board = WithMarks(state_.board, move);
    // Shares the field with the computer's own move; pending_ tells StepDue for whom to take it.
    computerMove_ = move;
    Announce(Change::Marks);
    pending_ = Pending::RemoteTakes;
    effects_.push_back({Effect::Kind::Schedule, {}, {}});
    // Here the verdict means accepted: the elements leave the board only when StepDue runs.
    return Verdict::Taken;
}

// Checks everything before changing anything, so a refused move leaves the board, the turn and
// pending_ as they were.
Verdict Match::Take(Player from, Side side, const Move &move)
{
    if (stopped_ || state_.type == GameType::None || state_.gameOver)
        return Verdict::NoGame;
    if (side != state_.toMove || PlayerOf(state_.type, side) != from)
        return Verdict::NotYourTurn;
    if (!IsLegalMove(state_.board, move))
        return Verdict::Illegal;
    // If the computer's move is delivered before its timer fires, this keeps StepDue from taking a
    // second one.
    if (from != Player::Human)
        pending_ = Pending::None;

    state_.board = WithMarks(state_.board, move);
    state_.toMove = Other(side);
    RemoveMarked(state_.board);
    // Board and turn must both be final here: the entry records the position the next side faces.
    Remember(false);
    Announce(Change::MoveTaken, TakenMove{side, from, move});
    AfterMove();
    return Verdict::Taken;
}

// Callers check first that the computer is to move. The board must be free of marks, as it is
// after RemoveMarked or when it comes from history_.
void Match::BeginComputerMove()
{
    const RowCounts counts = CountRows(state_.board);
    // The strategy never empties the board, but only on a board with two or more elements.
    if (counts.total() < 2)
        return;
    computerMove_ = ChooseComputerMove(state_.board, session_.level, random_).move;
    state_.board = WithMarks(state_.board, computerMove_);
    Announce(Change::Marks);
    pending_ = Pending::ComputerTakes;
    effects_.push_back({Effect::Kind::Schedule, {}, {}});
}

void Match::StepDue()
{
    const Batch batch(*this);
    if (pending_ == Pending::RemoteTakes) {
        // Cleared before Take, because AfterMove may set pending_ again for the next move or the
        // end message; clearing it afterwards would lose that.
        pending_ = Pending::None;
        Take(Player::Remote, state_.toMove, computerMove_);
        return;
    }
    if (pending_ != Pending::ComputerTakes)
        return;
    pending_ = Pending::None;
    if (Take(Player::Computer, state_.toMove, computerMove_) == Verdict::Taken)
        return;
    // A rule that marked nothing: the turn still passes, as it always has.
    state_.board = WithMarks(state_.board, Move{});
    state_.toMove = Other(state_.toMove);
    // The passed turn gets a history entry of its own, with the same board but the other side to
    // move. The announcement carries no TakenMove.
    Remember(false);
    Announce(Change::MoveTaken);
    AfterMove();
}

void Match::AfterMove()
{
    // The turn has already passed. If First takes 2 of the last 3 elements, 1 is left, toMove is
    // Second, and Other(toMove) gives First as the winner.
    if (CountRows(state_.board).total() != 1) {
        if (ComputerToMove(state_))
            BeginComputerMove();
        return;
    }
    // The type stays set so that the players can still be worked out; MessageClosed resets it.
    state_.gameOver = true;
    const Language language = session_.language;
    const Side moved = Other(state_.toMove);
    // Whoever leaves the last element to the other side wins.
    result_ = GameResult{state_.type, session_.level,
                         PlayerOf(state_.type, moved) == Player::Human, helped_};
    switch (state_.type) {
    case GameType::MC:
    case GameType::CM:
        EndGame(PlayerOf(state_.type, moved) == Player::Computer ? HumanLoses(language)
                                                                 : HumanWins(language));
        break;
    case GameType::MM:
        EndGame(PlayerWins(moved == Side::First ? 1 : 2, language));
        break;
    case GameType::CC:
        EndGame(DemoEnds(language));
        break;
    case GameType::MN:
    case GameType::NM: {
        // The winner's box and the loser's have titles of their own; both name the peer.
        const bool won = PlayerOf(state_.type, moved) == Player::Human;
        const std::string name = PeerNameText(state_, language);
        // Kept in a member because the message is opened from the queue, after this function has
        // returned.
        endText_ = Text(won ? TextId::NetworkWonText : TextId::NetworkLostText, language, {name});
        EndGame({endText_, Text(won ? TextId::NetworkWonTitle : TextId::NetworkLostTitle, language)});
        break;
    }
    case GameType::None:
        break;
    }
}

void Match::EndGame(const EndMessage &message)
{
    // The message comes while the last position and the handed-on turn are still shown.
    Announce(Change::GameOver);
    // From now on a new game finds the open message through CancelPending and closes it.
    pending_ = Pending::Message;
    effects_.push_back({Effect::Kind::OpenMessage, {}, message});
}

void Match::MessageClosed()
{
    const Batch batch(*this);
    // A late report from a box that a new game has already closed must not clear that new game.
    if (pending_ != Pending::Message)
        return;
    pending_ = Pending::None;
    state_.type = GameType::None;
    Announce(Change::GameCleared);
}

void Match::ChooseLanguage(Language language)
{
    const Batch batch(*this);
    if (stopped_)
        return;
    session_.language = language;
    Announce(Change::Language);
}

void Match::ChooseLevel(Level level)
{
    const Batch batch(*this);
    if (stopped_)
        return;
    session_.level = level;
    Announce(Change::Level);
}

void Match::ChooseStyle(StyleNumber style)
{
    const Batch batch(*this);
    if (stopped_ || style < RandomStyleNumber || style > StyleCount)
        return;
    if (style == RandomStyleNumber) {
        // The pictures stay until the next new game draws a style.
        if (RandomStyleOn(session_))
            return;
        session_.styleChosen = RandomStyleNumber;
        Announce(Change::StyleChosen);
        return;
    }
    // A fixed style shows at once, so both the menu's choice and the pictures are announced.
    session_.styleChosen = style;
    session_.styleShown = style;
    Announce(Change::StyleChosen);
    Announce(Change::StyleShown);
}

void Match::Stop()
{
    const Batch batch(*this);
    // The cancelling effect still goes out, since Flush does not look at stopped_.
    CancelPending();
    stopped_ = true;
}

void Match::Remember(bool fresh)
{
    // A fresh game starts the history; a move drops whatever could have been redone.
    const Position position{WithMarks(state_.board, Move{}), state_.toMove};
    if (fresh) {
        history_ = {position};
        at_ = 0;
        return;
    }
    // With entries 0 to 4 and at_ at 2, entries 3 and 4 are dropped, the new position becomes
    // entry 3, and at_ is 3.
    history_.resize(at_ + 1);
    history_.push_back(position);
    at_ = history_.size() - 1;
}

bool Match::UndoRedoGame() const
{
    return !stopped_ && !state_.gameOver &&
           (state_.type == GameType::MC || state_.type == GameType::CM ||
            state_.type == GameType::MM);
}

bool Match::CanUndo() const
{
    if (!UndoRedoGame())
        return false;
    // In a CM game after the computer's opening, at_ is 1 and entry 0 has the computer to move, so
    // there is nothing to undo.
    for (std::size_t j = 0; j < at_ && j < history_.size(); ++j)
        if (PlayerOf(state_.type, history_[j].toMove) == Player::Human)
            return true;
    return false;
}

bool Match::CanRedo() const
{
    return UndoRedoGame() && at_ + 1 < history_.size();
}

bool Match::Undo()
{
    const Batch batch(*this);
    if (!CanUndo())
        return false;
    // Back to the last position before this one at which the human here was to move; a
    // computer's move that is marked and waiting goes with it.
    std::size_t target = at_ - 1;
    // CanUndo has found such an entry, so target cannot run below 0. With human, computer, human
    // at 0, 1, 2, undo from 2 skips 1 and lands on 0.
    while (PlayerOf(state_.type, history_[target].toMove) != Player::Human)
        --target;
    CancelPending();
    GoTo(target, Change::Undone);
    return true;
}

bool Match::Redo()
{
    const Batch batch(*this);
    if (!CanRedo())
        return false;
    std::size_t target = at_ + 1;
    // Stops at the last entry even if the computer is to move there, as when its answer was undone
    // before being taken; GoTo then has it choose again.
    while (target + 1 < history_.size() &&
           PlayerOf(state_.type, history_[target].toMove) != Player::Human)
        ++target;
    CancelPending();
    GoTo(target, Change::Redone);
    return true;
}

// Moves only at_ and leaves the entries in place, so Redo can still reach the later ones until a
// move is taken and Remember cuts them off. The position must be a valid index.
void Match::GoTo(std::size_t position, Change change)
{
    at_ = position;
    state_.board = history_[position].board;
    state_.toMove = history_[position].toMove;
    helped_ = true;
    Announce(change);
    if (ComputerToMove(state_))
        BeginComputerMove();
}

bool Match::CanHint() const
{
    return !stopped_ && HumanToMove(state_) && !NetworkGameOn(state_) &&
           CountRows(WithMarks(state_.board, Move{})).total() >= 2;
}

bool Match::ShowHint()
{
    const Batch batch(*this);
    if (!CanHint())
        return false;
    const std::optional<Hint> hint = FindHint(state_.board);
    if (!hint)
        return false;
    state_.board = WithMarks(state_.board, hint->move);
    // Counts as help as soon as it is shown, whether or not the human plays the move.
    helped_ = true;
    Announce(Change::Hint);
    hint_ = hint;
    return true;
}

Move MarkDemoOpening(Board &board, RandomSource &random)
{
    const int row = random.RandomInteger(3);
    const int count = random.RandomInteger(3);
    for (int marked = 0; marked < count; ++marked) {
        // Each pass starts again from the right and skips what is already marked, so a count of 2
        // marks the two rightmost present elements. Once none is left, further passes mark
        // nothing.
        for (int pos = RowLength[row - 1]; pos >= 1; --pos) {
            if (board.at(row, pos) == ElementState::Present) {
                board.at(row, pos) = ElementState::Marked;
                break;
            }
        }
    }
    return MarkedMove(board).value_or(Move{});
}

} // namespace pilkar
