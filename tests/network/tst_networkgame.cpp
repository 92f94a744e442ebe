// Tests of offering and joining over real sockets on this machine: the opening and its exchange,
// what a peer may and may not send, busy answers, wrong codes, and the end of a game.
#include "network/networkgame.h"
#include "network/secure.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace net;

// Lets the enums travel in a QVariant, which the test tables and the signal spies use. The macro
// belongs at global scope, before the first use of the types as variants.
Q_DECLARE_METATYPE(net::NetworkGame::Failure)
Q_DECLARE_METATYPE(net::EndReason)

namespace {

// Far beyond what a busy machine needs: only a failing run waits so long.
constexpr int WaitMs = 30000;
// Six digits, the form that a code must have; tests for wrong codes use values different from this
// one.
const QString Code = QStringLiteral("314159");

// A peer on a raw socket that sends exactly what a test tells it, as an attacker would.
class RawPeer
{
public:
    // `from`: the loopback address the connection comes from (any of 127.0.0.0/8).
    explicit RawPeer(quint16 port, const QString &host = QStringLiteral("127.0.0.1"),
                     const QString &from = {})
    {
        // Bound before connecting, because the connection takes its source address from the socket
        // at that moment. The host counts openings by this address.
        if (!from.isEmpty())
            socket_.bind(QHostAddress(from));
        // Starts connecting and returns at once; Connected() waits for the outcome.
        socket_.connectToHost(host, port);
    }
    // Waiting runs the event loop, which the host under test needs as well: it lives in the same
    // thread and could not accept during a blocking wait.
    bool Connected() { return QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }, WaitMs); }
    void Write(const QByteArray &bytes) { socket_.write(bytes); socket_.flush(); }
    // Each line sealed as the host expects after the opening.
    void WriteSealed(const QByteArray &lines)
    {
        // Splitting "take that\n" gives "take that" and an empty rest, which is skipped. Each line
        // is sealed without its newline, and a plain one is put behind the sealed text. Sealing an
        // empty rest would use up a place in the sequence.
        for (const QByteArray &line : lines.split('\n'))
            if (!line.isEmpty())
                Write(sender_.Seal(line) + '\n');
    }
    // Writes in the clear until JoinWith has set the keys, and sealed from then on, so tests send
    // the same way in both phases.
    void Send(const Message &message)
    {
        if (sender_.active())
            WriteSealed(EncodeMessage(message));
        else
            Write(EncodeMessage(message));
    }
    // The next message, or nothing when none came in time or a sealed line did not open.
    std::optional<Message> Receive(int ms = WaitMs)
    {
        // Waits for a whole line, as a message may arrive in pieces.
        if (!QTest::qWaitFor([this] { return socket_.canReadLine(); }, ms))
            return std::nullopt;
        // The newline goes before opening, since the seal covers the text without it.
        QByteArray line = socket_.readLine().trimmed();
        // Lines must be opened in the order they came. Once one has failed, receiver_ opens no
        // more, so later calls return nothing either.
        if (receiver_.active()) {
            const auto plain = receiver_.Open(line);
            if (!plain)
                return std::nullopt;
            line = *plain;
        }
        return ParseMessage(line).message;
    }
    bool ClosedByOtherSide(int ms = WaitMs)
    {
        // Reading here throws messages away, so a message that a test wants has to be fetched with
        // Receive before this is called.
        return QTest::qWaitFor([this] {
            // Whatever still comes is read, so that the close is seen.
            socket_.readAll();
            return socket_.state() == QAbstractSocket::UnconnectedState;
        }, ms);
    }
    // The whole opening as a joiner that knows the code; returns the host's name.
    QString JoinWith(const QString &code, const QString &name = QStringLiteral("Raw"))
    {
        const QByteArray nonce(NonceBytes, 'r');
        Send(Hello{ProtocolVersion, nonce});
        const auto hello = Receive();
        const auto share = Receive();
        if (!hello || !std::holds_alternative<Hello>(*hello) || !share
            || !std::holds_alternative<Share>(*share))
            return {};
        // The host's nonce goes first in both roles. Swapped, it would lead to another generator,
        // and the proofs would not match in spite of the right code.
        Cpace cpace(Cpace::Role::Joiner, code, std::get<Hello>(*hello).nonce, nonce);
        // Has to come before OwnProof and the keys, which are empty until an element has been
        // accepted.
        if (!cpace.Finish(std::get<Share>(*share).element))
            return {};
        Send(Share{cpace.element()});
        Send(Proof{cpace.OwnProof()});
        const auto proof = Receive();
        // With a wrong code the opening ends here at the latest: either something other than a
        // proof came, or its mac does not fit the key made on this side.
        if (!proof || !std::holds_alternative<Proof>(*proof)
            || !cpace.CheckPeerProof(std::get<Proof>(*proof).mac))
            return {};
        // The proofs were the last lines in the clear. Both directions switch before the next
        // Receive, because the host's name already comes sealed.
        sender_ = SealedLines(cpace.SendKey());
        receiver_ = SealedLines(cpace.ReceiveKey());
        const auto hostName = Receive();
        // The content of this second sealed line is not looked at, but it has to be read: left in
        // the socket, it would be taken for the answer to whatever a test sends next.
        const auto begin = Receive();
        if (!proof || !hostName || !begin || !std::holds_alternative<Name>(*hostName))
            return {};
        // The host reports its start with this name, so hostStarted cannot come before it has
        // arrived.
        Send(Name{name});
        return std::get<Name>(*hostName).name;
    }
    // For looking at the state of the connection without waiting and without reading anything
    // away.
    QTcpSocket &socket() { return socket_; }

private:
    // Destroying the peer closes the connection, which is how a test gives up places it held.
    QTcpSocket socket_;
    // Inactive until JoinWith sets them. Two are needed, as each direction has its own key and its
    // own place in the sequence.
    SealedLines sender_, receiver_;
};

// Two real games in one process, with spies that record from the start. Further games and raw
// peers can be set against the same host.
struct Players
{
    // Declared before the spies, which connect to their signals while being built and are
    // destroyed before the games are.
    NetworkGame host, joiner;
    QSignalSpy hostStarted{&host, &NetworkGame::started};
    QSignalSpy joinerStarted{&joiner, &NetworkGame::started};
    QSignalSpy hostFailed{&host, &NetworkGame::failed};
    QSignalSpy joinerFailed{&joiner, &NetworkGame::failed};
    QSignalSpy waiting{&host, &NetworkGame::waiting};

    // Port 0 lets the system pick a free one, so that runs side by side do not collide. Returns 0
    // when the offer did not come up in time.
    quint16 Offer(bool hostBegins = true)
    {
        host.Host(0, Code, hostBegins, QStringLiteral("Anna"));
        // QSignalSpy::wait counts only signals that come after it was called. It works here
        // because the signal is sent from the event loop and not from within Host.
        return waiting.wait(WaitMs) ? host.port() : 0;
    }
    // Can be called again after a failure, since it looks for signals beyond those already
    // recorded. The address has to name the port: the default handed on is 1, which is not the
    // offer's.
    bool Join(const QString &address, const QString &code = Code)
    {
        const qsizetype startedBefore = joinerStarted.size(), failedBefore = joinerFailed.size();
        joiner.Join(address, 1, code, QStringLiteral("Bert"));
        (void)QTest::qWaitFor([&] {
            return joinerStarted.size() > startedBefore || joinerFailed.size() > failedBefore;
        }, WaitMs);
        // The joiner can start before the host has read its name, so the host is waited for as
        // well. The joiner's earlier count serves for both, as every start so far happened on both
        // sides.
        return joinerStarted.size() > startedBefore
            && (hostStarted.size() > startedBefore || hostStarted.wait(WaitMs));
    }
    // Moves in turn, each seen by the other side, until one element is left: the game is over,
    // and another one may be asked for.
    bool PlayOut(bool hostBegins = true)
    {
        QSignalSpy hostMoves(&host, &NetworkGame::moveReceived);
        QSignalSpy joinerMoves(&joiner, &NetworkGame::moveReceived);
        // Row and count of each move. The rows hold 7, 5, 3 and 1 elements; taking the first three
        // rows whole leaves 16 - 15 = 1.
        const int moves[3][2] = {{1, 7}, {2, 5}, {3, 3}};
        bool hostMoves_ = hostBegins;
        for (const auto &move : moves) {
            // Watches the side that receives, which is the one that does not move.
            QSignalSpy &seen = hostMoves_ ? joinerMoves : hostMoves;
            (hostMoves_ ? host : joiner).SendMove(move[0], move[1]);
            // Waiting for each move before the next is sent keeps the turns in order on both
            // sides.
            if (!seen.wait(WaitMs) || seen.last() != QVariantList{move[0], move[1]})
                return false;
            hostMoves_ = !hostMoves_;
        }
        return true;
    }
};

// Proves that nobody listens any more. With the port still open the probe would connect, and then
// either stay connected until the time is up or be closed with another error than a refusal.
bool PortIsClosed(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    // Right after connectToHost the socket is already looking up or connecting, so being
    // unconnected means that the attempt has ended.
    return QTest::qWaitFor([&] { return probe.state() == QAbstractSocket::UnconnectedState; }, WaitMs)
        && probe.error() == QAbstractSocket::ConnectionRefusedError;
}

} // namespace

// Every connection is a real one over loopback, with both ends in the same thread. Waits must
// therefore run the event loop; a blocking one would stop the other end too.
class NetworkGameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<NetworkGame::Failure>(); }

    void aWholeGameIsPlayed_data()
    {
        QTest::addColumn<QString>("address"); // %1 is the port
        QTest::addColumn<bool>("hostBegins");
        QTest::newRow("ipv4 with port") << "127.0.0.1:%1" << true;
        QTest::newRow("ipv6 with port") << "[::1]:%1" << false;
        // An address without a port, for which the port given separately to Join has to be used.
        // The name may stand for the IPv4 or the IPv6 loopback address.
        QTest::newRow("host name, default port") << "localhost" << true;
    }
    void aWholeGameIsPlayed()
    {
        QFETCH(QString, address);
        QFETCH(bool, hostBegins);
        Players p;
        const quint16 port = p.Offer(hostBegins);
        QVERIFY(port != 0);
        QCOMPARE(p.host.state(), NetworkGame::State::Offering);
        // The signal carries the addresses, the port and the code, in this order.
        QCOMPARE(p.waiting.first().at(1).toUInt(), uint(port));
        QCOMPARE(p.waiting.first().at(2).toString(), Code);
        QVERIFY(!p.waiting.first().at(0).toStringList().isEmpty());

        // The offer's real port is passed as the default, so that the row without a placeholder
        // finds it as well.
        p.joiner.Join(address.contains(u'%') ? address.arg(port) : address, port, Code,
                      QStringLiteral("Bert"));
        QVERIFY(p.joinerStarted.wait(WaitMs));
        // The host may have started while the joiner was being waited for. A wait on its own would
        // then miss the signal and run out.
        QVERIFY(!p.hostStarted.isEmpty() || p.hostStarted.wait(WaitMs));
        // Each side is told the other's name and whether it begins itself, so the two flags are
        // opposite: with hostBegins true, the host gets Bert and true, the joiner Anna and false.
        QCOMPARE(p.hostStarted.first(), (QVariantList{QStringLiteral("Bert"), hostBegins}));
        QCOMPARE(p.joinerStarted.first(), (QVariantList{QStringLiteral("Anna"), !hostBegins}));

        QVERIFY(p.PlayOut(hostBegins));

        // Another game: the other side begins.
        QSignalSpy hostAnswer(&p.host, &NetworkGame::rematchAnswered);
        // Allowed now because PlayOut has ended the game; during a game the same message counts as
        // a protocol error.
        p.joiner.AnswerRematch(true);
        QVERIFY(hostAnswer.wait(WaitMs));
        QCOMPARE(hostAnswer.first().first().toBool(), true);
        QCOMPARE(p.hostStarted.size(), 1); // not before this side has said yes
        p.host.AnswerRematch(true);
        // The joiner's yes is already in, so the host starts within its own call and nothing has
        // to be waited for.
        QCOMPARE(p.hostStarted.size(), 2);
        QCOMPARE(p.hostStarted.last().at(1).toBool(), !hostBegins);
        QVERIFY(p.joinerStarted.size() == 2 || p.joinerStarted.wait(WaitMs));
        QCOMPARE(p.joinerStarted.last().at(1).toBool(), hostBegins);

        QSignalSpy ended(&p.host, &NetworkGame::peerEnded);
        p.joiner.End();
        QVERIFY(ended.wait(WaitMs));
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QCOMPARE(p.host.peerName(), QStringLiteral("Bert")); // for the message that follows
        // The offer is not taken up again after a game: a new joiner needs a new offer.
        QVERIFY(PortIsClosed(port));
        // An ordinary end by the other player is not a failure on either side.
        QVERIFY(p.hostFailed.isEmpty() && p.joinerFailed.isEmpty());
    }

    void wrongCodesAreCountedAndTheFifthEndsTheOffer()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        QSignalSpy wrong(&p.host, &NetworkGame::wrongCode);
        QSignalSpy offerEnded(&p.host, &NetworkGame::offerEnded);
        for (int attempt = 1; attempt <= NetworkGame::MaxWrongCodes; ++attempt) {
            // A new game for every guess, so that each comes as a connection of its own and
            // nothing is left over from the one before.
            NetworkGame guesser;
            QSignalSpy failed(&guesser, &NetworkGame::failed);
            // The number of the attempt padded to six digits: 1 becomes 000001. None of these is
            // the code offered.
            guesser.Join(QStringLiteral("127.0.0.1:%1").arg(port), port,
                         QStringLiteral("%1").arg(attempt, 6, 10, QLatin1Char('0')), QStringLiteral("Eve"));
            QVERIFY(failed.wait(WaitMs));
            QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::WrongCode);
            // The host may have counted the guess before the guesser heard of it, so the signal
            // can already be there.
            QVERIFY(wrong.size() == attempt || wrong.wait(WaitMs));
            QCOMPARE(wrong.last().first().toInt(), attempt);
            // The offer has to outlive every attempt but the last, and to end with exactly that
            // one.
            QCOMPARE(offerEnded.isEmpty(), attempt < NetworkGame::MaxWrongCodes);
        }
        QCOMPARE(offerEnded.first().first().value<NetworkGame::OfferEnd>(),
                 NetworkGame::OfferEnd::TooManyWrongCodes);
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QVERIFY(PortIsClosed(port));
    }

    void fourWrongCodesLeaveTheOfferOpen()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        // One attempt fewer than the limit. Waiting for each close makes sure that the host is
        // done with an attempt before the next one starts.
        for (int attempt = 1; attempt < NetworkGame::MaxWrongCodes; ++attempt) {
            RawPeer raw(port);
            QVERIFY(raw.Connected());
            QVERIFY(raw.JoinWith(QStringLiteral("000000")).isEmpty());
            QVERIFY(raw.ClosedByOtherSide());
        }
        QCOMPARE(p.host.wrongCodes(), NetworkGame::MaxWrongCodes - 1);
        // The right code still gets in after the last permitted mistake.
        QVERIFY(p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
    }

    void aBrokenOpeningClosesOnlyThatConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A good hello, to be put before the bytes that are wrong, so that those rows fail at the
        // second step and not at the first.
        const QByteArray hello = EncodeMessage(Hello{ProtocolVersion, QByteArray(NonceBytes, 'n')});
        QTest::newRow("words") << QByteArray("GET / HTTP/1.0\r\n\r\n");
        QTest::newRow("unknown type") << QByteArray("{\"type\":\"teleport\"}\n");
        QTest::newRow("move first") << EncodeMessage(Move{1, 1});
        QTest::newRow("proof first") << EncodeMessage(Proof{QByteArray(ProofBytes, 'p')});
        QTest::newRow("move after hello") << hello + EncodeMessage(Move{1, 1});
        QTest::newRow("name instead of element") << hello + EncodeMessage(Name{QStringLiteral("x")});
        // The identity would give the same key for every code; the other is no element at all.
        QTest::newRow("identity element") << hello + EncodeMessage(Share{QByteArray(ElementBytes, 0)});
        QTest::newRow("not an element") << hello + EncodeMessage(Share{QByteArray(ElementBytes, '\xff')});
        QTest::newRow("other version")
            << ("{\"type\":\"hello\",\"version\":9,\"nonce\":\"" + QByteArray(NonceBytes, 'n').toBase64() + "\"}\n");
        // Has no newline, so no line is ever complete: the host must give up by length instead of
        // collecting more.
        QTest::newRow("line too long") << QByteArray(MaxMessageBytes + 10, '{');
        // The length is given because the bytes begin with a zero; without it the array would end
        // there and be empty.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe\n", 6);
    }
    void aBrokenOpeningClosesOnlyThatConnection()
    {
        QFETCH(QByteArray, bytes);
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        QSignalSpy wrong(&p.host, &NetworkGame::wrongCode);
        QSignalSpy moves(&p.host, &NetworkGame::moveReceived);
        RawPeer raw(port);
        QVERIFY(raw.Connected());
        raw.Write(bytes);
        QVERIFY(raw.ClosedByOtherSide());
        QCOMPARE(p.host.state(), NetworkGame::State::Offering);
        // A broken opening is not a guess at the code and must not use up one of the attempts the
        // offer allows.
        QVERIFY(wrong.isEmpty());
        QVERIFY(moves.isEmpty());
        // A proper joiner afterwards shows that the offer still works, and does not just say so in
        // its state.
        QVERIFY(p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
    }

    void othersAreToldTheGameIsBusy()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        // Handshakes under way at once are limited; one more is turned away at once. Each comes
        // from an address of its own, which holds at most two of them.
        std::vector<std::unique_ptr<RawPeer>> waiting;
        for (int i = 0; i < NetworkGame::MaxPendingHandshakes; ++i) {
            waiting.push_back(std::make_unique<RawPeer>(port, QStringLiteral("127.0.0.1"),
                                                        QStringLiteral("127.0.1.%1").arg(i + 1)));
            QVERIFY(waiting.back()->Connected());
        }
        // Every opening is taken once each has its hello answered.
        for (auto &peer : waiting) {
            // Being connected does not yet mean that the host has accepted; an answered hello
            // does. Without this, the extra peer might still find a free place.
            peer->Send(Hello{ProtocolVersion, QByteArray(NonceBytes, 'w')});
            const auto hello = peer->Receive();
            QVERIFY(hello && std::holds_alternative<Hello>(*hello));
        }
        RawPeer extra(port, QStringLiteral("127.0.0.1"), QStringLiteral("127.0.2.1"));
        QVERIFY(extra.Connected());
        // The answer comes without a hello from this peer: it is turned away on connecting.
        auto answer = extra.Receive();
        QVERIFY(answer && std::holds_alternative<Busy>(*answer));
        QVERIFY(extra.ClosedByOtherSide());
        // Closes all the waiting connections. The host learns of it only as its event loop runs,
        // so for a moment its places can still be taken.
        waiting.clear();

        // Tried again until the host has freed a place, because an early attempt may still be told
        // that it is busy.
        QVERIFY(QTest::qWaitFor([&] { return p.Join(QStringLiteral("127.0.0.1:%1").arg(port)); }, WaitMs));
        // With a game under way, newcomers are turned away though no opening is pending.
        RawPeer late(port);
        QVERIFY(late.Connected());
        answer = late.Receive();
        QVERIFY(answer && std::holds_alternative<Busy>(*answer));
        QVERIFY(late.ClosedByOtherSide());

        // The same refusal seen through a real game, which has to report it as busy and not as a
        // lost connection.
        NetworkGame third;
        QSignalSpy failed(&third, &NetworkGame::failed);
        third.Join(QStringLiteral("127.0.0.1"), port, Code, QStringLiteral("Carl"));
        QVERIFY(failed.wait(WaitMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::Busy);
        QCOMPARE(p.host.state(), NetworkGame::State::Playing); // the game goes on
    }

    // Eight idle openings from one address hold two places; a joiner from elsewhere gets in.
    void oneAddressCannotHoldEveryOpening()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int i = 0; i < NetworkGame::MaxPendingHandshakes; ++i) {
            // No source address is given, so all of these count as coming from one. Each is
            // connected before the next, which settles who is first.
            idle.push_back(std::make_unique<RawPeer>(port));
            QVERIFY(idle.back()->Connected());
        }
        // The first two are kept waiting; each further one is told busy and closed.
        for (int i = NetworkGame::MaxPendingPerAddress; i < NetworkGame::MaxPendingHandshakes; ++i) {
            const auto answer = idle[i]->Receive();
            QVERIFY(answer && std::holds_alternative<Busy>(*answer));
            QVERIFY(idle[i]->ClosedByOtherSide());
        }
        // Looked at directly, since waiting for a close would have to run out its time to show
        // that there is none.
        for (int i = 0; i < NetworkGame::MaxPendingPerAddress; ++i)
            QCOMPARE(idle[i]->socket().state(), QAbstractSocket::ConnectedState);
        QVERIFY(p.Join(QStringLiteral("[::1]:%1").arg(port)));
        // The first start belongs to the real joiner, not to one of the idle peers.
        QCOMPARE(p.hostStarted.first().first().toString(), QStringLiteral("Bert"));
    }

    void badInputDuringTheGameEndsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sealed"); // sealed as the peer should, or written as it is
        QTest::addColumn<NetworkGame::Failure>("failure");
        QTest::addColumn<EndReason>("reason"); // what the peer is told
        // Two ways to fail: protocol stands for a line that is too long or opens properly but does
        // not belong here, tampered for a line that does not open.
        const auto protocol = NetworkGame::Failure::ProtocolError;
        const auto tampered = NetworkGame::Failure::Tampered;
        const QByteArray move = EncodeMessage(Move{1, 1});
        QTest::newRow("words") << QByteArray("take that\n") << true << protocol << EndReason::Error;
        QTest::newRow("unknown type") << QByteArray("{\"type\":\"openUrl\",\"url\":\"file:///etc/passwd\"}\n") << true << protocol << EndReason::Error;
        QTest::newRow("move out of range") << QByteArray("{\"type\":\"move\",\"row\":9,\"count\":1}\n") << true << protocol << EndReason::Error;
        QTest::newRow("second hello") << EncodeMessage(Hello{ProtocolVersion, QByteArray(NonceBytes, 'x')}) << true << protocol << EndReason::Error;
        QTest::newRow("busy") << EncodeMessage(Busy{}) << true << protocol << EndReason::Error;
        // A well-formed message at the wrong time: rematches are answered only once the game is
        // over.
        QTest::newRow("rematch during the game") << EncodeMessage(Rematch{true}) << true << protocol << EndReason::Error;
        // Unsealed, yet a protocol error: it is refused for its length, before there is a whole
        // line to open.
        QTest::newRow("line too long") << QByteArray(10 * MaxMessageBytes, ' ') << false << protocol << EndReason::Error;
        // A move that would be fine under seal. After the opening, nothing in the clear may be
        // accepted, however well it reads.
        QTest::newRow("a move in the clear") << move << false << tampered << EndReason::Tampered;
        QTest::newRow("not base64") << QByteArray("!!!!\n") << false << tampered << EndReason::Tampered;
        // Good base64, but only three bytes once decoded.
        QTest::newRow("too short to hold a tag") << QByteArray("AAAA\n") << false << tampered << EndReason::Tampered;
    }
    void badInputDuringTheGameEndsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sealed);
        QFETCH(NetworkGame::Failure, failure);
        QFETCH(EndReason, reason);
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        RawPeer raw(port);
        QVERIFY(raw.Connected());
        // Getting the host's name shows that the opening went through, so what fails later is due
        // to the bytes under test.
        QCOMPARE(raw.JoinWith(Code), QStringLiteral("Anna"));
        QVERIFY(p.hostStarted.wait(WaitMs));
        if (sealed)
            raw.WriteSealed(bytes);
        else
            raw.Write(bytes);
        QVERIFY(p.hostFailed.wait(WaitMs));
        QCOMPARE(p.hostFailed.first().first().value<NetworkGame::Failure>(), failure);
        // The second argument of the signal, a text, has to be filled in as well.
        QVERIFY(!p.hostFailed.first().at(1).toString().isEmpty());
        // The other side is told why before the connection closes.
        std::optional<Message> told;
        // Heartbeats may come before the reason and are passed over. The loop ends with the first
        // other message, or when nothing more comes or opens.
        while (const auto m = raw.Receive()) {
            told = m;
            if (!std::holds_alternative<Heartbeat>(*m))
                break;
        }
        QVERIFY(told && std::holds_alternative<End>(*told));
        // This message was opened by receiver_, so even the reason for the end reaches the peer
        // sealed.
        QCOMPARE(std::get<End>(*told).reason, reason);
        QVERIFY(raw.ClosedByOtherSide());
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QVERIFY(PortIsClosed(port));
    }

    void theGameRefusesAMoveAndThePeerIsTold()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port && p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
        QSignalSpy moves(&p.host, &NetworkGame::moveReceived);
        // Neither network side checks whose turn it is: the move is sent and reported, and the
        // game that owns the board has to judge it and call Refuse.
        p.joiner.SendMove(4, 1); // out of turn: the host began
        QVERIFY(moves.wait(WaitMs));
        p.host.Refuse();
        QVERIFY(p.joinerFailed.wait(WaitMs));
        QCOMPARE(p.joinerFailed.first().first().value<NetworkGame::Failure>(),
                 NetworkGame::Failure::MoveRefused);
        QCOMPARE(p.joiner.state(), NetworkGame::State::Idle);
        // The side that refused reports no failure of its own, because it already knows.
        QVERIFY(p.hostFailed.isEmpty());
    }

    void aDeclinedRematchEndsBothSides()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port && p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
        // A rematch may be answered only after a finished game, so one is played first.
        QVERIFY(p.PlayOut());
        QSignalSpy answer(&p.host, &NetworkGame::rematchAnswered);
        QSignalSpy lost(&p.host, &NetworkGame::connectionLost);
        // The host has said yes and is waiting, so the joiner's no has to end that wait as well.
        p.host.AnswerRematch(true);
        p.joiner.AnswerRematch(false);
        QVERIFY(answer.wait(WaitMs));
        QCOMPARE(answer.first().first().toBool(), false);
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QCOMPARE(p.joiner.state(), NetworkGame::State::Idle);
        // Gives the closing of the connection time to arrive, since it must not be reported as a
        // loss after the refusal. The check for no signal would mean little without this pause.
        QTest::qWait(200);
        QVERIFY(lost.isEmpty());
        QVERIFY(PortIsClosed(port));
    }

    void theJoinerChecksTheHost_data()
    {
        // Each value selects a branch in the test below. "silent" matches none of them, so the
        // fake host sends nothing and the joiner has to run into its own time limit.
        QTest::addColumn<QString>("answer"); // what the fake host does after the joiner's hello
        QTest::addColumn<NetworkGame::Failure>("failure");
        QTest::newRow("wrong proof") << "wrong proof" << NetworkGame::Failure::HostNotProven;
        QTest::newRow("busy") << "busy" << NetworkGame::Failure::Busy;
        QTest::newRow("wrong code") << "wrong code" << NetworkGame::Failure::WrongCode;
        QTest::newRow("newer version") << "newer version" << NetworkGame::Failure::OtherVersion;
        QTest::newRow("older version") << "older version" << NetworkGame::Failure::PeerTooOld;
        // What a host of the first version answers to a hello it cannot read.
        QTest::newRow("cannot read the hello") << "end error" << NetworkGame::Failure::PeerTooOld;
        QTest::newRow("identity element") << "identity" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("not an element") << "not an element" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("sealed line changed") << "tampered" << NetworkGame::Failure::Tampered;
        QTest::newRow("name before proof") << "name first" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("move before start") << "move first" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("hangs up") << "hang up" << NetworkGame::Failure::Unreachable;
        QTest::newRow("silent") << "silent" << NetworkGame::Failure::HandshakeTimeout;
    }
    void theJoinerChecksTheHost()
    {
        QFETCH(QString, answer);
        QFETCH(NetworkGame::Failure, failure);
        // A bare server in place of a NetworkGame, so that the test can answer in ways a proper
        // host never would.
        QTcpServer fake;
        QVERIFY(fake.listen(QHostAddress::LocalHost));
        QTcpSocket *socket = nullptr;
        connect(&fake, &QTcpServer::newConnection, this, [&] { socket = fake.nextPendingConnection(); });
        NetworkGame joiner;
        QSignalSpy failed(&joiner, &NetworkGame::failed);
        QSignalSpy moves(&joiner, &NetworkGame::moveReceived);
        QSignalSpy started(&joiner, &NetworkGame::started);
        QElapsedTimer clock;
        // Started before Join, so that the measured time includes the whole of the joiner's limit.
        clock.start();
        joiner.Join(QStringLiteral("127.0.0.1"), fake.serverPort(), Code, QStringLiteral("Bert"));
        // The socket stays null until the server has accepted, so it is tested before it is used.
        QVERIFY(QTest::qWaitFor([&] { return socket && socket->canReadLine(); }, WaitMs));
        const auto hello = ParseMessage(socket->readLine().trimmed()).message;
        QVERIFY(hello && std::holds_alternative<Hello>(*hello));
        const QByteArray hostNonce(NonceBytes, 'h');
        const auto send = [&](const Message &m) { socket->write(EncodeMessage(m)); };
        const auto receive = [&]() -> std::optional<Message> {
            if (!QTest::qWaitFor([&] { return socket->canReadLine(); }, WaitMs))
                return std::nullopt;
            return ParseMessage(socket->readLine().trimmed()).message;
        };
        // A host that knows the code, or one that believes it is another.
        const QString hostCode = answer == "wrong proof" ? QStringLiteral("999999") : Code;
        // Another code does not disturb the exchange of the elements: Finish succeeds all the
        // same, and the difference shows in the proof.
        Cpace cpace(Cpace::Role::Host, hostCode, hostNonce, std::get<Hello>(*hello).nonce);
        // The host's half up to the point where it owes its proof. The joiner's proof is received
        // but not checked, since a host that cheats would go on regardless.
        const auto exchange = [&] {
            send(Hello{ProtocolVersion, hostNonce});
            send(Share{cpace.element()});
            const auto share = receive();
            const auto proof = receive();
            return share && std::holds_alternative<Share>(*share) && proof
                && std::holds_alternative<Proof>(*proof)
                && cpace.Finish(std::get<Share>(*share).element);
        };
        if (answer == "wrong proof") {
            QVERIFY(exchange());
            // The joiner has to find this out by its own check, hence HostNotProven and not
            // WrongCode, which is what a host reports.
            send(Proof{cpace.OwnProof()});
        } else if (answer == "tampered") {
            QVERIFY(exchange());
            send(Proof{cpace.OwnProof()});
            SealedLines sealer(cpace.SendKey());
            // The newline at the end of the encoded message is cut off, as lines are sealed
            // without it.
            QByteArray line = sealer.Seal(EncodeMessage(Name{QStringLiteral("Anna")}).chopped(1));
            // One character is exchanged for another that base64 also allows, so the line still
            // decodes and only the seal can tell.
            line[10] = line[10] == 'A' ? 'B' : 'A';
            socket->write(line + '\n');
        } else if (answer == "busy") {
            send(Busy{});
        } else if (answer == "wrong code") {
            send(End{EndReason::WrongCode});
        } else if (answer == "newer version" || answer == "older version") {
            // One version above is told as another version, version 1 as a program that is too
            // old.
            const int version = answer == "newer version" ? ProtocolVersion + 1 : 1;
            socket->write("{\"type\":\"hello\",\"version\":" + QByteArray::number(version)
                          + ",\"nonce\":\"" + hostNonce.toBase64() + "\"}\n");
        } else if (answer == "end error") {
            send(End{EndReason::Error});
        } else if (answer == "identity" || answer == "not an element") {
            send(Hello{ProtocolVersion, hostNonce});
            send(Share{QByteArray(ElementBytes, answer == "identity" ? '\0' : '\xff')});
        } else if (answer == "name first") {
            // The hello is in order, so the joiner is waiting for the element when something else
            // comes.
            send(Hello{ProtocolVersion, hostNonce});
            send(Name{QStringLiteral("Mallory")});
        } else if (answer == "move first") {
            send(Hello{ProtocolVersion, hostNonce});
            send(Move{1, 1});
        } else if (answer == "hang up") {
            socket->close();
        }
        // Within twice the designed limit, and not before it.
        QVERIFY(failed.wait(2 * NetworkGame::HandshakeTimeoutMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), failure);
        // Nothing that depends on the code leaves the joiner before a good element came.
        if (answer != "wrong proof" && answer != "tampered")
            QVERIFY(!socket->readAll().contains("\"proof\""));
        // Shows that the joiner really waited and did not give up early. The 100 ms allow for
        // timers that fire slightly ahead of time.
        if (failure == NetworkGame::Failure::HandshakeTimeout)
            QVERIFY(clock.elapsed() >= NetworkGame::HandshakeTimeoutMs - 100);
        // Whatever the host did, no move and no start may have been reported to the game.
        QVERIFY(moves.isEmpty());
        QVERIFY(started.isEmpty());
        QCOMPARE(joiner.state(), NetworkGame::State::Idle);
    }

    void joiningFailsClearly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("code");
        QTest::addColumn<NetworkGame::Failure>("failure");
        QTest::newRow("nobody listens")
            << "127.0.0.1:1024" << Code << NetworkGame::Failure::Unreachable;
        // The ending .invalid is reserved and never resolves, so the lookup itself has to fail.
        QTest::newRow("no such host") << "no-such-host.invalid:47150" << Code << NetworkGame::Failure::Unreachable;
        QTest::newRow("not an address") << "file:///etc/passwd" << Code << NetworkGame::Failure::BadAddress;
        QTest::newRow("not a code") << "127.0.0.1" << "12345" << NetworkGame::Failure::BadCode;
    }
    void joiningFailsClearly()
    {
        QFETCH(QString, address);
        QFETCH(QString, code);
        QFETCH(NetworkGame::Failure, failure);
        NetworkGame joiner;
        QSignalSpy failed(&joiner, &NetworkGame::failed);
        joiner.Join(address, DefaultPort, code, QStringLiteral("Bert"));
        // Twice the usual wait, as looking up a name can take long. Even a bad code is reported
        // from the event loop after Join has returned, or this wait would miss it.
        QVERIFY(failed.wait(WaitMs * 2));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), failure);
        QCOMPARE(joiner.state(), NetworkGame::State::Idle);
    }

    void aCodeThatIsNotSixDigitsIsNotOffered()
    {
        NetworkGame host;
        QSignalSpy failed(&host, &NetworkGame::failed);
        QSignalSpy waiting(&host, &NetworkGame::waiting);
        // Six characters long, so that it is the letter and not the length that makes it invalid.
        host.Host(0, QStringLiteral("12345x"), true, QStringLiteral("Anna"));
        QVERIFY(failed.wait(WaitMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::BadCode);
        QVERIFY(waiting.isEmpty());
        // Port 0 means that nothing was opened for listening.
        QCOMPARE(host.port(), quint16(0));
    }

    void aPortInUseCannotBeOffered()
    {
        QTcpServer other;
        // Takes the port on every address, so that the host finds no address on which it could
        // still listen.
        QVERIFY(other.listen(QHostAddress::Any));
        NetworkGame host;
        QSignalSpy failed(&host, &NetworkGame::failed);
        QSignalSpy waiting(&host, &NetworkGame::waiting);
        host.Host(other.serverPort(), Code, true, QStringLiteral("Anna"));
        QVERIFY(failed.wait(WaitMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::ListenFailed);
        QVERIFY(waiting.isEmpty());
        QCOMPARE(host.state(), NetworkGame::State::Idle);
    }

    void aDrawnCodeHasSixDigits()
    {
        // A set drops repeats. Among a million possible codes, 50 draws hardly ever repeat one,
        // and more than 45 different ones still leaves room for four repeats.
        QSet<QString> codes;
        for (int i = 0; i < 50; ++i) {
            const QString code = NetworkGame::DrawCode();
            QVERIFY2(IsValidCode(code), qPrintable(code));
            codes.insert(code);
        }
        QVERIFY(codes.size() > 45); // drawn, not fixed
        NetworkGame host;
        QSignalSpy waiting(&host, &NetworkGame::waiting);
        // An empty code asks the host to draw one, which is then handed out in the signal.
        host.Host(0, QString(), true, QStringLiteral("Anna"));
        QVERIFY(waiting.wait(WaitMs));
        QVERIFY(IsValidCode(waiting.first().at(2).toString()));
    }

    void aSilentPeerIsNoticed()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        RawPeer raw(port);
        QVERIFY(raw.Connected());
        QCOMPARE(raw.JoinWith(Code), QStringLiteral("Anna"));
        QVERIFY(p.hostStarted.wait(WaitMs));
        QSignalSpy lost(&p.host, &NetworkGame::connectionLost);
        QElapsedTimer clock;
        clock.start();
        // The raw peer stays connected and reads, but sends nothing more, not even heartbeats.
        // A lost peer is told within 15 s: the silence limit is below that, and the loss is
        // noticed no sooner than the limit and, on a busy machine, within twice the 15 s.
        constexpr int ToldWithinMs = 15000;
        // Checked when compiling, so a limit raised too far is noticed without waiting for it.
        static_assert(NetworkGame::SilenceLimitMs < ToldWithinMs);
        QVERIFY(lost.wait(2 * ToldWithinMs));
        // The host counts its silence from the last line it received, which came shortly before
        // this clock was started; the 500 ms allow for that.
        QVERIFY(clock.elapsed() >= NetworkGame::SilenceLimitMs - 500);
        QVERIFY(clock.elapsed() <= 2 * ToldWithinMs);
        // Silence is reported as a lost connection and not as a failure as well, so the player is
        // told once.
        QVERIFY(p.hostFailed.isEmpty());
    }
};

// Sockets, timers and signals need an event loop but no windows, so the tests also run without a
// display.
QTEST_GUILESS_MAIN(NetworkGameTest)
#include "tst_networkgame.moc"
