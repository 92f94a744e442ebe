// Offering and joining a network game, the exchange of the code on both sides, and the game's
// sealed messages once both sides are known.
#include "network/tcpgame.h"

#include "network/peerlink.h"

#include <algorithm>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace net {

using namespace Qt::Literals::StringLiterals;

namespace {

// The board's elements at the start: 7, 5, 3 and 1.
constexpr int ElementsAtStart = 16;

// A socket listening on both protocols can report an IPv4 peer in its IPv6-mapped form; with the
// conversion both forms compare equal, so one machine cannot count as two in the per-address
// limit.
bool SameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

// Drawn afresh for each accepted connection on the host and for each Join on the joiner, so the
// same code hashes to a different generator in every exchange.
QByteArray DrawNonce()
{
    QByteArray nonce(NonceBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    return nonce;
}

} // namespace

// A connection to the offered game whose handshake is not finished yet.
struct TcpGame::Pending
{
    // The stages advance in this order, one fitting message at a time, and never go back.
    // AwaitName is reached only after the joiner's proof has been checked, so a connection in that
    // stage is the chosen one.
    enum class Stage { AwaitHello, AwaitShare, AwaitProof, AwaitName };
    // Becomes null if the link is destroyed first. It is also set to null by hand when the game
    // takes the link over, so that DropPending leaves that link open.
    QPointer<PeerLink> link;
    QHostAddress address;
    // Covers the handshake as a whole and is deleted by DropPending.
    QTimer *deadline = nullptr;
    Stage stage = Stage::AwaitHello;
    QByteArray hostNonce;
    // Null until a hello of the right version arrives; the later stages use it without a test
    // because they can only be reached through that hello.
    std::unique_ptr<Cpace> cpace;
};

TcpGame::TcpGame(EngineEvents &events) : events_(events)
{
    // One timer serves every Join: it runs from before the connection attempt until BeginPlaying
    // or Reset stops it.
    joinTimer_ = new QTimer(this);
    joinTimer_->setSingleShot(true);
    // A coarse timer may fire a twentieth early; the opening gets its full ten seconds.
    joinTimer_->setTimerType(Qt::PreciseTimer);
    joinTimer_->setInterval(NetworkGame::HandshakeTimeoutMs);
    connect(joinTimer_, &QTimer::timeout, this,
            [this] { FailLink(Failure::HandshakeTimeout, u"no answer within 10 s"_s); });
}

TcpGame::~TcpGame()
{
    // Says goodbye to an open peer and, through Reset, frees the Pending records, which are no
    // QObjects and so have no parent to delete them. Reset still calls events_.Withdraw here,
    // during destruction.
    End();
}

QStringList TcpGame::LocalAddresses(quint16 port)
{
    QStringList v4, v6;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // A link-local address needs the other machine's interface name to be of use.
            if (ip.isLinkLocal() || ip.isLoopback())
                continue;
            if (ip.protocol() == QAbstractSocket::IPv4Protocol)
                v4 << FormatPeerAddress(ip.toString(), port);
            else if (ip.protocol() == QAbstractSocket::IPv6Protocol)
                v6 << FormatPeerAddress(ip.toString(), port);
        }
    }
    // IPv4 addresses come first in the list that is shown.
    QStringList all = v4 + v6;
    // A machine without a network still plays with itself, as a test does.
    if (all.isEmpty())
        all << FormatPeerAddress(u"127.0.0.1"_s, port) << FormatPeerAddress(u"::1"_s, port);
    all.removeDuplicates();
    return all;
}

// The listening port, or 0 without an offer. StartGame leaves the server open, so on the host this
// keeps its value during the game and latecomers can still be answered with Busy.
quint16 TcpGame::port() const
{
    return server_ ? server_->serverPort() : 0;
}

// Ends whatever ran before, then opens the offer. An empty code asks for a drawn one. Failures and
// Waiting are queued, so they reach events_ after this method has returned; Withdraw and Announce
// are called directly.
void TcpGame::Host(quint16 port, const QString &code, bool localBegins, const QString &localName)
{
    End();
    // Reset keeps the name on purpose, so a new offer has to clear it.
    peerName_.clear();
    if (!code.isEmpty() && !IsValidCode(code)) {
        QMetaObject::invokeMethod(
            this, [this] { events_.Failed(Failure::BadCode, {}); }, Qt::QueuedConnection);
        return;
    }
    code_ = code.isEmpty() ? DrawCode() : code;
    localName_ = CleanName(localName);
    localBegins_ = localBegins;
    server_ = new QTcpServer(this);
    // Both protocols on one port; a machine without IPv6 still offers over IPv4.
    if (!server_->listen(QHostAddress::Any, port) &&
        !server_->listen(QHostAddress::AnyIPv4, port)) {
        // Copied before Reset, which clears server_, and captured by value because the event is
        // delivered later.
        const QString detail = server_->errorString();
        Reset();
        QMetaObject::invokeMethod(
            this, [this, detail] { events_.Failed(Failure::ListenFailed, detail); },
            Qt::QueuedConnection);
        return;
    }
    connect(server_, &QTcpServer::newConnection, this, [this] { AcceptConnections(); });
    state_ = State::Offering;
    // Asked of the server rather than taken from the argument: with port 0 the system picks one,
    // and that is the number to announce.
    const quint16 open = server_->serverPort();
    events_.Announce(localName_, open);
    const QStringList addresses = LocalAddresses(open);
    const QString shownCode = code_;
    QMetaObject::invokeMethod(
        this,
        [this, addresses, open, shownCode] {
            // The offer may be gone by the time this runs. If End was called, the state is no
            // longer Offering; if Host was called again with another code, code_ differs from
            // shownCode, and only the newer call reports.
            if (state_ == State::Offering && code_ == shownCode)
                events_.Waiting(addresses, open, shownCode);
        },
        Qt::QueuedConnection);
}

void TcpGame::AcceptConnections()
{
    // One signal may stand for several waiting connections, hence the loop. server_ is tested on
    // each round because Reset sets it to null.
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket *socket = server_->nextPendingConnection();
        auto *link = new PeerLink(socket, this);
        // Between the proof and the name the state is still Offering and peer_ still null, so the
        // stage is the only sign that the game is already taken.
        const bool chosen = std::any_of(pending_.cbegin(), pending_.cend(), [](const Pending *p) {
            return p->stage == Pending::Stage::AwaitName;
        });
        const QHostAddress address = socket->peerAddress();
        const auto fromThere =
            std::count_if(pending_.cbegin(), pending_.cend(), [&address](const Pending *p) {
                return SameAddress(p->address, address);
            });
        // A refused connection gets no Pending record, nonce or deadline and takes no place in
        // pending_. Both limits are tested before the new one is added: with a per-address limit
        // of 2, the third simultaneous handshake from one address is turned away.
        if (state_ != State::Offering || peer_ || chosen ||
            pending_.size() >= NetworkGame::MaxPendingHandshakes ||
            fromThere >= NetworkGame::MaxPendingPerAddress) {
            link->SendAndClose(Busy{});
            continue;
        }
        auto *pending = new Pending;
        pending->link = link;
        pending->address = address;
        pending->hostNonce = DrawNonce();
        pending->deadline = new QTimer(this);
        pending->deadline->setSingleShot(true);
        pending->deadline->setTimerType(Qt::PreciseTimer);
        connect(pending->deadline, &QTimer::timeout, this, [this, pending] {
            if (pending->link)
                pending->link->Abort();
            // If Abort has already led here through the problem signal, pending is freed by now.
            // Only the pointer's value is passed on, and DropPending looks it up in the list
            // before touching it.
            DropPending(pending);
        });
        // Started once and not restarted by messages, so a peer cannot stretch the handshake by
        // answering each step slowly.
        pending->deadline->start(NetworkGame::HandshakeTimeoutMs);
        connect(link, &PeerLink::messageReceived, this,
                [this, pending](const Message &m) { PendingMessage(pending, m); });
        // Malformed input or a closed connection before the proof: only this one goes.
        connect(link, &PeerLink::problem, this, [this, pending] { DropPending(pending); });
        pending_.append(pending);
    }
}

// The one place that frees a Pending. It may be called twice for the same pointer, as the timer,
// the problem signal and PendingMessage can each get here first; membership in pending_ decides
// whether the record still exists.
void TcpGame::DropPending(Pending *pending)
{
    if (!pending_.removeOne(pending))
        return;
    if (pending->link && pending->link->isOpen())
        pending->link->Abort();
    delete pending->deadline;
    delete pending;
}

// The host's side of the opening. A message that fits the stage is handled and returns; one that
// does not breaks out of the switch to the common refusal at the end. DropPending frees pending,
// so nothing may read it after that call.
void TcpGame::PendingMessage(Pending *pending, const Message &message)
{
    PeerLink *link = pending->link;
    if (!link)
        return;
    switch (pending->stage) {
    case Pending::Stage::AwaitHello:
        if (const auto *hello = std::get_if<Hello>(&message)) {
            if (hello->version != ProtocolVersion) {
                // Our own hello is what an older program reports as "another version"; it
                // cannot read anything else of ours.
                link->SendAndClose(Hello{ProtocolVersion, pending->hostNonce});
                // Only a lower version is reported to the user; a higher one just receives our
                // hello. The offer stays open either way.
                const bool older = hello->version < ProtocolVersion;
                DropPending(pending);
                if (older)
                    events_.OlderPeer();
                return;
            }
            // The host's nonce goes first and the joiner's second on both sides. Swapping them on
            // one side would give different generators, and the right code would fail.
            pending->cpace =
                std::make_unique<Cpace>(Cpace::Role::Host, code_, pending->hostNonce, hello->nonce);
            pending->stage = Pending::Stage::AwaitShare;
            // The hello must precede the share: the joiner needs this nonce to build its own
            // Cpace, and without that it cannot take the share.
            link->Send(Hello{ProtocolVersion, pending->hostNonce});
            link->Send(Share{pending->cpace->element()});
            return;
        }
        break;
    case Pending::Stage::AwaitShare:
        // An element that is none, or the identity, is a broken opening like any other.
        if (const auto *share = std::get_if<Share>(&message);
            share && pending->cpace->Finish(share->element)) {
            // The host sends nothing at this step. The joiner has to prove itself first, and the
            // host's own proof goes out only after that check.
            pending->stage = Pending::Stage::AwaitProof;
            return;
        }
        break;
    case Pending::Stage::AwaitProof:
        if (const auto *proof = std::get_if<Proof>(&message)) {
            if (!pending->cpace->CheckPeerProof(proof->mac)) {
                link->SendAndClose(net::End{EndReason::WrongCode});
                DropPending(pending);
                // Counts over all connections of this offer. The copy is needed because Reset sets
                // wrongCodes_ back to 0 before the number is reported.
                const int count = ++wrongCodes_;
                if (count >= NetworkGame::MaxWrongCodes) {
                    // Reset comes before the events, so that a handler which starts a new offer
                    // does not have it torn down afterwards.
                    Reset();
                    events_.WrongCode(count);
                    events_.OfferEnded(OfferEnd::TooManyWrongCodes);
                } else {
                    events_.WrongCode(count);
                }
                return;
            }
            // This is the one: everyone else waiting is told the game is taken.
            const QList<Pending *> others = pending_;
            // Walks a copy, because DropPending removes entries from pending_ during the loop.
            for (Pending *other : others) {
                if (other == pending)
                    continue;
                if (other->link)
                    other->link->SendAndClose(Busy{});
                DropPending(other);
            }
            pending->stage = Pending::Stage::AwaitName;
            // The order matters: the joiner switches to the sealed lines when it has checked this
            // proof, so the proof goes out before Seal, and the name and Begin after it.
            link->Send(Proof{pending->cpace->OwnProof()});
            link->Seal(pending->cpace->SendKey(), pending->cpace->ReceiveKey());
            link->Send(Name{localName_});
            // The flag is written from the receiver's point of view: if the host begins,
            // localBegins_ is true and the joiner is sent false.
            link->Send(Begin{!localBegins_});
            return;
        }
        break;
    case Pending::Stage::AwaitName:
        if (const auto *name = std::get_if<Name>(&message)) {
            peerName_ = name->name;
            pending->link = nullptr; // the link stays open: it is the game's now
            DropPending(pending);
            BeginPlaying(link);
            StartGame();
            return;
        }
        break;
    }
    // Anything out of order is a broken handshake: that connection goes, the offer stays.
    link->Abort();
    // Harmless if Abort has already caused the drop.
    DropPending(pending);
}

// Ends whatever ran before and starts connecting; the result arrives later through events_. The
// default port is used when the address names none.
void TcpGame::Join(const QString &address, quint16 defaultPort, const QString &code,
                   const QString &localName)
{
    End();
    const auto parsed = ParsePeerAddress(address);
    if (!parsed || !IsValidCode(code)) {
        // A bad address is reported ahead of a bad code when both are wrong.
        const Failure failure = parsed ? Failure::BadCode : Failure::BadAddress;
        QMetaObject::invokeMethod(
            this, [this, failure, address] { events_.Failed(failure, address); },
            Qt::QueuedConnection);
        return;
    }
    code_ = code;
    peerName_.clear();
    localName_ = CleanName(localName);
    // Has to exist before the connection does, since the connected handler sends it.
    ownNonce_ = DrawNonce();
    state_ = State::Joining;
    auto *socket = new QTcpSocket(this);
    auto *link = new PeerLink(socket, this);
    // The joiner has its peer_ from the start, whereas the host sets it only in BeginPlaying. End,
    // Reset and FailLink can therefore act on a half-finished join.
    peer_ = link;
    connect(socket, &QTcpSocket::connected, link, [this, link] {
        link->Send(Hello{ProtocolVersion, ownNonce_});
    });
    connect(link, &PeerLink::messageReceived, this, [this](const Message &m) { JoinerMessage(m); });
    connect(link, &PeerLink::problem, this,
            [this](PeerLink::Problem problem, ParseError, const QString &detail) {
                if (problem == PeerLink::Problem::Closed)
                    FailLink(Failure::Unreachable, detail);
                else if (problem == PeerLink::Problem::Tampered)
                    FailLink(Failure::Tampered, detail);
                else
                    FailLink(Failure::ProtocolError, detail);
            });
    // Started before connecting, so the time limit includes the connection attempt.
    joinTimer_->start();
    socket->connectToHost(parsed->host, parsed->port ? parsed->port : defaultPort);
}

// The joiner's side of the opening. It has no stage variable; the order hello, share, proof
// follows from hostNonce_, cpace_, finished() and hostProven_. A repeated or early message matches
// no branch and ends in ProtocolError.
void TcpGame::JoinerMessage(const Message &message)
{
    if (const auto *hello = std::get_if<Hello>(&message); hello && hostNonce_.isEmpty()) {
        if (hello->version < ProtocolVersion) {
            FailLink(Failure::PeerTooOld, u"the host speaks version %1"_s.arg(hello->version));
            return;
        }
        if (hello->version > ProtocolVersion) {
            FailLink(Failure::OtherVersion, u"the host speaks version %1"_s.arg(hello->version));
            return;
        }
        hostNonce_ = hello->nonce;
        cpace_ = std::make_unique<Cpace>(Cpace::Role::Joiner, code_, hostNonce_, ownNonce_);
        return;
    }
    if (const auto *share = std::get_if<Share>(&message); share && cpace_ && !cpace_->finished()) {
        // Nothing that depends on the code goes out before the host's element is known good.
        if (!cpace_->Finish(share->element)) {
            FailLink(Failure::ProtocolError, u"the host's element is not valid"_s);
            return;
        }
        // The share goes first, because the host must finish its exchange with it before it can
        // check the proof.
        peer_->Send(Share{cpace_->element()});
        peer_->Send(Proof{cpace_->OwnProof()});
        return;
    }
    if (const auto *proof = std::get_if<Proof>(&message);
        proof && cpace_ && cpace_->finished() && !hostProven_) {
        if (!cpace_->CheckPeerProof(proof->mac)) {
            FailLink(Failure::HostNotProven, u"the host's proof does not match the code"_s);
            return;
        }
        hostProven_ = true;
        // The host seals right after sending its proof, so everything from its name onwards
        // arrives sealed and the keys must be in place now.
        peer_->Seal(cpace_->SendKey(), cpace_->ReceiveKey());
        return;
    }
    // Busy and End may come at any step, so they are handled before the branch below, which would
    // reject them as unexpected.
    if (std::holds_alternative<Busy>(message)) {
        FailLink(Failure::Busy, {});
        return;
    }
    // Qualified because inside the class plain End means the method.
    if (const auto *end = std::get_if<net::End>(&message)) {
        if (end->reason == EndReason::WrongCode)
            FailLink(Failure::WrongCode, {});
        else if (end->reason == EndReason::Quit) {
            Reset();
            events_.PeerEnded();
        } else if (end->reason == EndReason::Tampered)
            FailLink(Failure::Tampered, u"the host could not open a sealed message"_s);
        else if (hostNonce_.isEmpty())
            // Every program since the first reads a hello; one that cannot read ours is older.
            FailLink(Failure::PeerTooOld, u"the host could not read this program's hello"_s);
        else
            FailLink(Failure::ProtocolError, u"the host could not read the opening"_s);
        return;
    }
    // The name and Begin are accepted in either order, but each only once.
    if (hostProven_) {
        if (const auto *name = std::get_if<Name>(&message); name && !nameReceived_) {
            peerName_ = name->name;
            nameReceived_ = true;
        } else if (const auto *begin = std::get_if<Begin>(&message); begin && !beginReceived_) {
            // Already seen from this side, so it is taken without negation.
            localBegins_ = begin->youBegin;
            beginReceived_ = true;
        } else {
            FailLink(Failure::ProtocolError,
                     u"unexpected %1 message in the opening"_s.arg(MessageTypeName(message)));
            return;
        }
        if (nameReceived_ && beginReceived_) {
            // Sent last: the host is waiting in AwaitName, and this message starts the game there.
            peer_->Send(Name{localName_});
            PeerLink *link = peer_;
            link->disconnect(this);
            BeginPlaying(link);
            StartGame();
        }
        return;
    }
    // A move, a name or anything else before the host has shown it knows the code.
    FailLink(Failure::ProtocolError,
             u"unexpected %1 message in the opening"_s.arg(MessageTypeName(message)));
}

// Both roles come here once the opening is done; it hands the link over from the opening's
// handlers to those of the game.
void TcpGame::BeginPlaying(PeerLink *link)
{
    joinTimer_->stop();
    // The old handlers must go first, or each message would also reach the opening's code. On the
    // host they hold a pointer to the Pending that has just been freed.
    link->disconnect(this);
    peer_ = link;
    connect(link, &PeerLink::messageReceived, this, [this](const Message &m) { PeerMessage(m); });
    connect(link, &PeerLink::problem, this,
            [this](PeerLink::Problem problem, ParseError, const QString &detail) {
                // During the game a closed or silent link is reported as a lost connection, not as
                // a failure.
                if (problem == PeerLink::Problem::Closed || problem == PeerLink::Problem::Silent) {
                    Reset();
                    events_.ConnectionLost();
                } else {
                    FailLink(problem == PeerLink::Problem::Tampered ? Failure::Tampered
                                                                    : Failure::ProtocolError,
                             detail);
                }
            });
    link->StartHeartbeat(NetworkGame::HeartbeatIntervalMs, NetworkGame::SilenceLimitMs);
}

// Used for the first game and for each rematch, so localBegins_ must be settled before the call.
// The rematch answers go back to -1, which means not answered; 1 is yes and 0 is no.
void TcpGame::StartGame()
{
    state_ = State::Playing;
    gameStarted_ = true;
    elementsLeft_ = ElementsAtStart;
    localRematch_ = peerRematch_ = -1;
    events_.Withdraw();
    events_.Started(peerName_, localBegins_);
}

void TcpGame::PeerMessage(const Message &message)
{
    // Together with SendMove this counts both players' moves: 16 less a move of 3 leaves 13. The
    // count stops at 0, so taking 5 from 2 leaves 0, not -3.
    if (const auto *move = std::get_if<Move>(&message)) {
        // Whether the move is legal is the game's to say; this only follows how many are left.
        elementsLeft_ = std::max(0, elementsLeft_ - move->count);
        events_.MoveReceived(move->row, move->count);
        return;
    }
    if (const auto *rematch = std::get_if<Rematch>(&message)) {
        // The game ends when one element is left: the side to move would have to take it.
        if (elementsLeft_ > 1) {
            FailLink(Failure::ProtocolError, u"a rematch message during the game"_s);
            return;
        }
        peerRematch_ = rematch->accept ? 1 : 0;
        if (!rematch->accept) {
            Reset();
            events_.RematchAnswered(false);
            return;
        }
        // The handler may destroy this object, end the game or call AnswerRematch, so the state is
        // tested again after it returns.
        const QPointer<TcpGame> alive(this);
        events_.RematchAnswered(true);
        // If the handler accepted through AnswerRematch, the new game has already started there
        // and both answers are back at -1. This test then fails, and the beginner is not swapped a
        // second time.
        if (alive && state_ == State::Playing && localRematch_ == 1 && peerRematch_ == 1) {
            localBegins_ = !localBegins_;
            StartGame();
        }
        return;
    }
    if (const auto *end = std::get_if<net::End>(&message)) {
        switch (end->reason) {
        case EndReason::Quit:
            Reset();
            events_.PeerEnded();
            return;
        case EndReason::Refused:
            Reset();
            events_.Failed(Failure::MoveRefused, {});
            return;
        case EndReason::Tampered:
            Reset();
            events_.Failed(Failure::Tampered, u"the other side could not open a sealed message"_s);
            return;
        case EndReason::WrongCode:
        case EndReason::Error:
            Reset();
            events_.Failed(Failure::ProtocolError, u"the other side could not read a message"_s);
            return;
        }
    }
    // Needs no answer and does not touch the game.
    if (std::holds_alternative<Heartbeat>(message))
        return;
    FailLink(Failure::ProtocolError,
             u"unexpected %1 message during the game"_s.arg(MessageTypeName(message)));
}

// Does nothing outside a game. The count is lowered here too, so that a rematch message after the
// last move is not taken for one sent during play.
void TcpGame::SendMove(int row, int count)
{
    if (state_ == State::Playing && peer_) {
        elementsLeft_ = std::max(0, elementsLeft_ - count);
        peer_->Send(Move{row, count});
    }
}

// Declining closes the link and resets without a further event for the decision. Accepting starts
// the next game at once if the peer has already agreed; otherwise PeerMessage starts it when the
// peer's yes arrives.
void TcpGame::AnswerRematch(bool accept)
{
    if (state_ != State::Playing || !peer_)
        return;
    if (!accept) {
        peer_->SendAndClose(Rematch{false});
        Reset();
        return;
    }
    localRematch_ = 1;
    peer_->Send(Rematch{true});
    if (peerRematch_ == 1) {
        // Both sides flip their own flag, so exactly one still begins: true and false become false
        // and true.
        localBegins_ = !localBegins_;
        StartGame();
    }
}

// Only peer_ is told Quit; on the host, handshakes still pending are dropped by Reset without a
// message. With nothing running it merely resets.
void TcpGame::End()
{
    if (peer_ && peer_->isOpen())
        peer_->SendAndClose(net::End{EndReason::Quit});
    Reset();
}

// Ends the game over a move this side does not accept; the peer reports it as MoveRefused.
void TcpGame::Refuse()
{
    if (peer_ && peer_->isOpen())
        peer_->SendAndClose(net::End{EndReason::Refused});
    Reset();
}

// Only ProtocolError and HostNotProven send the peer a reason; for the others Reset just closes
// the link. Failed comes last, so its handler can call Host or Join at once without losing the new
// state.
void TcpGame::FailLink(Failure failure, const QString &detail)
{
    if (peer_ && peer_->isOpen()) {
        if (failure == Failure::ProtocolError)
            peer_->SendAndClose(net::End{EndReason::Error});
        else if (failure == Failure::HostNotProven)
            peer_->SendAndClose(net::End{EndReason::WrongCode});
    }
    Reset();
    events_.Failed(failure, detail);
}

// Returns to Idle from any state and may be called repeatedly. It sends no messages, so any
// farewell has to go out before it.
void TcpGame::Reset()
{
    events_.Withdraw();
    joinTimer_->stop();
    // A copy again, since DropPending changes the list.
    const QList<Pending *> pending = pending_;
    for (Pending *p : pending)
        DropPending(p);
    if (peer_) {
        // Disconnected before Abort, so that closing the link cannot come back as a problem and
        // run the failure path in the middle of this reset.
        peer_->disconnect(this);
        if (peer_->isOpen())
            peer_->Abort();
        peer_ = nullptr;
    }
    if (server_) {
        server_->close();
        // Deletion waits for the event loop, because Reset can run inside a handler for a
        // connection that this server accepted.
        server_->deleteLater();
        server_ = nullptr;
    }
    // The peer's name stays for the message that follows (until the next Host or Join).
    state_ = State::Idle;
    wrongCodes_ = 0;
    ownNonce_.clear();
    hostNonce_.clear();
    // Destroying the exchange also wipes its secret scalar. During a game this happens only at the
    // end, not at the handover to BeginPlaying.
    cpace_.reset();
    hostProven_ = nameReceived_ = beginReceived_ = false;
    gameStarted_ = false;
    localRematch_ = peerRematch_ = -1;
}

} // namespace net
