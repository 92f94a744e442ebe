// The network game in the main window: the peer's events into the match, the local moves out,
// the end boxes and the rematch question.
#include "networkplay.h"

#include "commandline/commandline.h"
#include "form1.h"
#include "language/qttext.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

using pilkar::GameType;
using pilkar::Player;
using pilkar::Side;
using pilkar::TextId;

// The signals are wired once for every offer, join and rematch. Which events are told here is
// decided when they arrive, by commandLineStart_ and played_.
NetworkPlay::NetworkPlay(Form1 &window) : window_(window)
{
    game_.setObjectName(QStringLiteral("NetworkGame"));
    connect(&game_, &net::NetworkGame::started, this, &NetworkPlay::Started);
    connect(&game_, &net::NetworkGame::moveReceived, this, &NetworkPlay::MoveReceived);
    connect(&game_, &net::NetworkGame::failed, this, &NetworkPlay::Failed);
    connect(&game_, &net::NetworkGame::waiting, this,
            [this](const QStringList &addresses, quint16, const QString &code) {
                // Whether the code was drawn or given, the player sees that the offer waits and
                // what to tell the other player; the dialog shows its own.
                if (!commandLineStart_ || !waiting_.isNull())
                    return;
                // Kept beyond this box, because a later notice about a wrong code or an older peer
                // repeats it.
                waitingText_ =
                    Say(TextId::OfferWaitingText, {addresses.join(QStringLiteral(", ")), code});
                ShowWaiting({});
            });
    // What the offer met meanwhile is told in a new box, which a screen reader reads out, with
    // the addresses and the code again.
    connect(&game_, &net::NetworkGame::wrongCode, this, [this](int count) {
        ShowWaiting(
            Say(TextId::NetworkWrongCodeTried,
                {QString::number(count), QString::number(net::NetworkGame::MaxWrongCodes)}));
    });
    connect(&game_, &net::NetworkGame::olderPeer, this,
            [this] { ShowWaiting(Say(TextId::OlderPeerTriedText)); });
    connect(&game_, &net::NetworkGame::peerEnded, this,
            [this] { EndWith(Say(TextId::PeerEndedText, {PeerName()})); });
    connect(&game_, &net::NetworkGame::connectionLost, this,
            [this] { EndWith(Say(TextId::ConnectionLostText, {PeerName()})); });
    // A yes needs nothing here: a new game reaches the board through Started.
    connect(&game_, &net::NetworkGame::rematchAnswered, this, [this](bool accepted) {
        if (!accepted)
            EndWith(Say(TextId::PeerDeclinedText, {PeerName()}));
    });
    connect(&game_, &net::NetworkGame::offerEnded, this, [this] {
        if (commandLineStart_)
            EndWith(Say(TextId::TooManyWrongCodesText));
    });
}

// Speaks to game_ alone; unlike End(), it leaves the window and its board untouched.
NetworkPlay::~NetworkPlay()
{
    if (game_.state() != net::NetworkGame::State::Idle)
        game_.End();
}

void NetworkPlay::Start(const pilkar::NetworkStart &start, const QString &localName,
                        quint16 storedPort)
{
    // Must come before the flag is set, since End() clears commandLineStart_. The flag in turn is
    // set before Host or Join, so a failure signalled during those calls is already told here.
    End();
    commandLineStart_ = true;
    const quint16 port = start.port.value_or(storedPort);
    if (start.role == pilkar::NetworkStart::Role::Host) {
        hostedPort_ = port;
        game_.setAnnouncer(&announcer_);
        game_.Host(port, start.code, !start.otherBegins, localName);
    } else {
        // As a player would type it again: IPv6 in brackets before the port.
        const QString host = start.address.contains(QLatin1Char(':'))
                                 ? QLatin1Char('[') + start.address + QLatin1Char(']')
                                 : start.address;
        // Only for the message: address ::1 with port 5000 reads [::1]:5000, while Join gets the
        // address without brackets.
        joinedAddress_ = host + QLatin1Char(':') + QString::number(port);
        game_.Join(start.address, port, start.code, localName);
    }
}

// The order matters. The waiting text is dropped and the connection ended before the board is
// cleared, so a GameCleared arriving from ClearGame finds nothing left to tell and no running
// connection to ask a rematch on.
void NetworkPlay::End()
{
    CloseBoxes();
    toldAfterEnd_.clear();
    waitingText_.clear();
    if (game_.state() != net::NetworkGame::State::Idle)
        game_.End();
    // What comes next (the dialog's offer, say) tells its own failures.
    commandLineStart_ = false;
    played_ = false;
    if (pilkar::NetworkGameOn(window_.game()))
        window_.ClearGame();
}

// Runs for a first game and for a rematch alike, so the offer's box or an unanswered question may
// still be open. From here on Failed uses the texts for a game under way.
void NetworkPlay::Started(const QString &peerName, bool localBegins)
{
    CloseBoxes();
    played_ = true;
    window_.NewNetworkGame(localBegins, peerName);
}

void NetworkPlay::MoveReceived(int row, int count)
{
    const pilkar::GameState &state = window_.game();
    // Checked as a click's move is: a game against this peer on, its turn, a legal selection.
    pilkar::Verdict verdict = pilkar::Verdict::NoGame;
    if (pilkar::NetworkGameOn(state)) {
        // In a game of type MN the peer plays the second side, in the other network type the
        // first. Deliver gets that side along with the move and gives the verdict.
        const Side peerSide = state.type == GameType::MN ? Side::Second : Side::First;
        if (const auto move = pilkar::MoveFromRight(state.board, row, count))
            verdict = window_.Deliver(Player::Remote, peerSide, *move);
        else
            verdict = pilkar::Verdict::Illegal;
    }
    // Every other verdict, NoGame included, ends the game, as the two boards could no longer
    // agree.
    if (verdict == pilkar::Verdict::Taken)
        return;
    game_.Refuse();
    EndWith(Say(TextId::PeerMoveRefusedText, {PeerName()}));
}

// EndWith clears both played_ and commandLineStart_, so a further failure after one that was told
// finds neither set and stays silent.
void NetworkPlay::Failed(net::NetworkGame::Failure failure, const QString &)
{
    using F = net::NetworkGame::Failure;
    if (played_) {
        if (failure == F::Tampered)
            EndWith(Say(TextId::TamperedText));
        else
            EndWith(Say(failure == F::MoveRefused ? TextId::OwnMoveRefusedText
                                                  : TextId::ProtocolErrorText,
                        {PeerName()}));
        return;
    }
    if (!commandLineStart_)
        return; // the network dialog tells it
    switch (failure) {
    case F::ListenFailed:
        EndWith(Say(TextId::ListenFailedText, {QString::number(hostedPort_)}));
        return;
    case F::Unreachable:
        EndWith(Say(TextId::UnreachableText, {joinedAddress_}));
        return;
    case F::WrongCode:
    case F::HostNotProven:
        EndWith(Say(TextId::WrongCodeText));
        return;
    case F::Busy:
        EndWith(Say(TextId::BusyText));
        return;
    case F::Tampered:
        EndWith(Say(TextId::TamperedText));
        return;
    case F::PeerTooOld:
        EndWith(Say(TextId::PeerTooOldText));
        return;
    default:
        EndWith(Say(TextId::NetworkStartFailedText));
        return;
    }
}

void NetworkPlay::Follow(const pilkar::Announcement &announcement)
{
    using pilkar::Change;
    switch (announcement.change) {
    case Change::MoveTaken:
        // The peer's moves come through here too once Deliver has taken them; without the test for
        // Human they would be sent back. A move travels as row and count, the pair MoveReceived
        // turns into a move again.
        if (announcement.taken && announcement.taken->player == Player::Human &&
            pilkar::NetworkGameOn(window_.game()))
            game_.SendMove(announcement.taken->move.row, announcement.taken->move.Count());
        break;
    case Change::GameOver:
        // Assigned rather than just set, so the end of a game without a peer leaves it false and
        // leads to no question.
        endMessageOpen_ = pilkar::NetworkGameOn(window_.game());
        break;
    case Change::GameCleared:
        if (!endMessageOpen_)
            break;
        endMessageOpen_ = false;
        if (!toldAfterEnd_.isEmpty()) {
            // The exchange empties the text before the box opens, so it is told once. It also
            // takes the place of the rematch question.
            Tell(std::exchange(toldAfterEnd_, {}));
            break;
        }
        if (game_.state() == net::NetworkGame::State::Playing)
            AskRematch();
        break;
    default:
        break;
    }
}

void NetworkPlay::AskRematch()
{
    // If this side began the finished game, localBegins() is true, youBegin is false and the
    // question names the peer as the one to begin.
    const bool youBegin = !game_.localBegins(); // the other side begins the next game
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, Say(TextId::RematchTitle),
        (youBegin ? Say(TextId::RematchYouBegin) : Say(TextId::RematchPeerBegins, {PeerName()}))
            .replace(QLatin1Char('\r'), QLatin1Char('\n')),
        QMessageBox::NoButton, &window_);
    box->setObjectName(QStringLiteral("RematchQuestion"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *yes = box->addButton(Say(TextId::Yes), QMessageBox::YesRole);
    QPushButton *no = box->addButton(Say(TextId::No), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box->setDefaultButton(yes);
    // Makes Escape and closing the box count as No, so the peer gets an answer either way.
    box->setEscapeButton(no);
    rematch_ = box;
    // Yes, No, Escape and a window manager's close all end here, once.
    connect(box, &QDialog::finished, this, [this, box, yes] {
        if (rematch_ != box)
            return;
        // Cleared before the answer goes out, so a CloseBoxes that follows from it does not touch
        // this box again.
        rematch_.clear();
        game_.AnswerRematch(box->clickedButton() == yes);
    });
    box->open();
}

void NetworkPlay::ShowWaiting(const QString &notice)
{
    if (!commandLineStart_ || played_ || waitingText_.isEmpty())
        return;
    Close(waiting_);
    waiting_ = window_.ShowMessageBox(
        notice.isEmpty() ? waitingText_ : notice + QStringLiteral("\r\r") + waitingText_,
        Say(TextId::TypeNetworkGame));
    waiting_->setObjectName(QStringLiteral("OfferWaiting"));
}

// The disconnect keeps a closed rematch question from being answered as No. Hiding does not
// trigger WA_DeleteOnClose, hence deleteLater, which also lets a handler of the box that is still
// running finish first.
void NetworkPlay::Close(QPointer<QMessageBox> &box)
{
    if (QMessageBox *open = box.data()) {
        box.clear();
        open->disconnect(this);
        open->hide();
        open->deleteLater();
    }
}

void NetworkPlay::CloseBoxes()
{
    Close(rematch_);
    Close(waiting_);
}

void NetworkPlay::EndWith(const QString &text)
{
    CloseBoxes();
    commandLineStart_ = false;
    played_ = false;
    // The finished board stays behind the end message. Follow tells the text at GameCleared; a
    // second reason arriving before then replaces the first.
    if (endMessageOpen_) {
        toldAfterEnd_ = text;
        return;
    }
    if (pilkar::NetworkGameOn(window_.game()))
        window_.ClearGame();
    Tell(text);
}

// While the program is quitting, the text is dropped.
void NetworkPlay::Tell(const QString &text)
{
    if (!window_.quitting())
        window_.ShowMessageBox(text, Say(TextId::TypeNetworkGame));
}

QString NetworkPlay::PeerName() const
{
    const QString name = game_.peerName();
    return name.isEmpty() ? Say(TextId::OpponentName) : name;
}

// The language is read at each call, so a new box follows a language change while an open one
// keeps its text.
QString NetworkPlay::Say(TextId id, const QStringList &arguments) const
{
    return pilkar::QtText(id, window_.session().language, arguments);
}
