// Tests of offering and joining over real sockets on this machine: the opening and its proof,
// what a peer may and may not send, busy answers, wrong codes, and the end of a game.
#include "network/networkgame.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace net;

Q_DECLARE_METATYPE(net::NetworkGame::Failure)

namespace {

// Far beyond what a busy machine needs: only a failing run waits so long.
constexpr int WaitMs = 30000;
const QString Code = QStringLiteral("314159");

// A peer on a raw socket that sends exactly what a test tells it, as an attacker would.
class RawPeer
{
public:
    explicit RawPeer(quint16 port, const QString &host = QStringLiteral("127.0.0.1"))
    {
        socket_.connectToHost(host, port);
    }
    bool Connected() { return QTest::qWaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }, WaitMs); }
    void Write(const QByteArray &bytes) { socket_.write(bytes); socket_.flush(); }
    void Send(const Message &message) { Write(EncodeMessage(message)); }
    // The next message, or nothing when none came in time.
    std::optional<Message> Receive(int ms = WaitMs)
    {
        if (!QTest::qWaitFor([this] { return socket_.canReadLine(); }, ms))
            return std::nullopt;
        return ParseMessage(socket_.readLine().trimmed()).message;
    }
    bool ClosedByOtherSide(int ms = WaitMs)
    {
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
        if (!hello || !std::holds_alternative<Hello>(*hello))
            return {};
        Send(Proof{ComputeProof(code, ProofRole::Joiner, std::get<Hello>(*hello).nonce, nonce)});
        const auto proof = Receive();
        if (!proof || !std::holds_alternative<Proof>(*proof))
            return {};
        const auto hostName = Receive();
        const auto begin = Receive();
        if (!proof || !hostName || !begin || !std::holds_alternative<Name>(*hostName))
            return {};
        Send(Name{name});
        return std::get<Name>(*hostName).name;
    }
    QTcpSocket &socket() { return socket_; }

private:
    QTcpSocket socket_;
};

struct Players
{
    NetworkGame host, joiner;
    QSignalSpy hostStarted{&host, &NetworkGame::started};
    QSignalSpy joinerStarted{&joiner, &NetworkGame::started};
    QSignalSpy hostFailed{&host, &NetworkGame::failed};
    QSignalSpy joinerFailed{&joiner, &NetworkGame::failed};
    QSignalSpy waiting{&host, &NetworkGame::waiting};

    quint16 Offer(bool hostBegins = true)
    {
        host.Host(0, Code, hostBegins, QStringLiteral("Anna"));
        return waiting.wait(WaitMs) ? host.port() : 0;
    }
    bool Join(const QString &address, const QString &code = Code)
    {
        const qsizetype startedBefore = joinerStarted.size(), failedBefore = joinerFailed.size();
        joiner.Join(address, 1, code, QStringLiteral("Bert"));
        (void)QTest::qWaitFor([&] {
            return joinerStarted.size() > startedBefore || joinerFailed.size() > failedBefore;
        }, WaitMs);
        return joinerStarted.size() > startedBefore
            && (hostStarted.size() > startedBefore || hostStarted.wait(WaitMs));
    }
};

bool PortIsClosed(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    return QTest::qWaitFor([&] { return probe.state() == QAbstractSocket::UnconnectedState; }, WaitMs)
        && probe.error() == QAbstractSocket::ConnectionRefusedError;
}

} // namespace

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
        QCOMPARE(p.waiting.first().at(1).toUInt(), uint(port));
        QCOMPARE(p.waiting.first().at(2).toString(), Code);
        QVERIFY(!p.waiting.first().at(0).toStringList().isEmpty());

        p.joiner.Join(address.contains(u'%') ? address.arg(port) : address, port, Code,
                      QStringLiteral("Bert"));
        QVERIFY(p.joinerStarted.wait(WaitMs));
        QVERIFY(!p.hostStarted.isEmpty() || p.hostStarted.wait(WaitMs));
        QCOMPARE(p.hostStarted.first(), (QVariantList{QStringLiteral("Bert"), hostBegins}));
        QCOMPARE(p.joinerStarted.first(), (QVariantList{QStringLiteral("Anna"), !hostBegins}));

        QSignalSpy hostMoves(&p.host, &NetworkGame::moveReceived);
        QSignalSpy joinerMoves(&p.joiner, &NetworkGame::moveReceived);
        p.host.SendMove(1, 7);
        QVERIFY(joinerMoves.wait(WaitMs));
        QCOMPARE(joinerMoves.first(), (QVariantList{1, 7}));
        p.joiner.SendMove(4, 1);
        QVERIFY(hostMoves.wait(WaitMs));
        QCOMPARE(hostMoves.first(), (QVariantList{4, 1}));

        // Another game: the other side begins.
        QSignalSpy hostAnswer(&p.host, &NetworkGame::rematchAnswered);
        p.joiner.AnswerRematch(true);
        QVERIFY(hostAnswer.wait(WaitMs));
        QCOMPARE(hostAnswer.first().first().toBool(), true);
        QCOMPARE(p.hostStarted.size(), 1); // not before this side has said yes
        p.host.AnswerRematch(true);
        QCOMPARE(p.hostStarted.size(), 2);
        QCOMPARE(p.hostStarted.last().at(1).toBool(), !hostBegins);
        QVERIFY(p.joinerStarted.size() == 2 || p.joinerStarted.wait(WaitMs));
        QCOMPARE(p.joinerStarted.last().at(1).toBool(), hostBegins);

        QSignalSpy ended(&p.host, &NetworkGame::peerEnded);
        p.joiner.End();
        QVERIFY(ended.wait(WaitMs));
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QCOMPARE(p.host.peerName(), QStringLiteral("Bert")); // for the message that follows
        QVERIFY(PortIsClosed(port));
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
            NetworkGame guesser;
            QSignalSpy failed(&guesser, &NetworkGame::failed);
            guesser.Join(QStringLiteral("127.0.0.1:%1").arg(port), port,
                         QStringLiteral("%1").arg(attempt, 6, 10, QLatin1Char('0')), QStringLiteral("Eve"));
            QVERIFY(failed.wait(WaitMs));
            QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::WrongCode);
            QVERIFY(wrong.size() == attempt || wrong.wait(WaitMs));
            QCOMPARE(wrong.last().first().toInt(), attempt);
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
        for (int attempt = 1; attempt < NetworkGame::MaxWrongCodes; ++attempt) {
            RawPeer raw(port);
            QVERIFY(raw.Connected());
            QVERIFY(raw.JoinWith(QStringLiteral("000000")).isEmpty());
            QVERIFY(raw.ClosedByOtherSide());
        }
        QCOMPARE(p.host.wrongCodes(), NetworkGame::MaxWrongCodes - 1);
        QVERIFY(p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
    }

    void aBrokenOpeningClosesOnlyThatConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray hello = EncodeMessage(Hello{ProtocolVersion, QByteArray(NonceBytes, 'n')});
        QTest::newRow("words") << QByteArray("GET / HTTP/1.0\r\n\r\n");
        QTest::newRow("unknown type") << QByteArray("{\"type\":\"teleport\"}\n");
        QTest::newRow("move first") << EncodeMessage(Move{1, 1});
        QTest::newRow("proof first") << EncodeMessage(Proof{QByteArray(ProofBytes, 'p')});
        QTest::newRow("move after hello") << hello + EncodeMessage(Move{1, 1});
        QTest::newRow("name instead of proof") << hello + EncodeMessage(Name{QStringLiteral("x")});
        QTest::newRow("other version")
            << ("{\"type\":\"hello\",\"version\":9,\"nonce\":\"" + QByteArray(NonceBytes, 'n').toBase64() + "\"}\n");
        QTest::newRow("line too long") << QByteArray(MaxMessageBytes + 10, '{');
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
        QVERIFY(wrong.isEmpty());
        QVERIFY(moves.isEmpty());
        QVERIFY(p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
    }

    void othersAreToldTheGameIsBusy()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        // Handshakes under way at once are limited; one more is turned away at once.
        std::vector<std::unique_ptr<RawPeer>> waiting;
        for (int i = 0; i < NetworkGame::MaxPendingHandshakes; ++i) {
            waiting.push_back(std::make_unique<RawPeer>(port));
            QVERIFY(waiting.back()->Connected());
        }
        QTest::qWait(100);
        RawPeer extra(port);
        QVERIFY(extra.Connected());
        auto answer = extra.Receive();
        QVERIFY(answer && std::holds_alternative<Busy>(*answer));
        QVERIFY(extra.ClosedByOtherSide());
        waiting.clear();

        QVERIFY(QTest::qWaitFor([&] { return p.Join(QStringLiteral("127.0.0.1:%1").arg(port)); }, WaitMs));
        RawPeer late(port);
        QVERIFY(late.Connected());
        answer = late.Receive();
        QVERIFY(answer && std::holds_alternative<Busy>(*answer));
        QVERIFY(late.ClosedByOtherSide());

        NetworkGame third;
        QSignalSpy failed(&third, &NetworkGame::failed);
        third.Join(QStringLiteral("127.0.0.1"), port, Code, QStringLiteral("Carl"));
        QVERIFY(failed.wait(WaitMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::Busy);
        QCOMPARE(p.host.state(), NetworkGame::State::Playing); // the game goes on
    }

    void badInputDuringTheGameEndsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("words") << QByteArray("take that\n");
        QTest::newRow("unknown type") << QByteArray("{\"type\":\"openUrl\",\"url\":\"file:///etc/passwd\"}\n");
        QTest::newRow("move out of range") << QByteArray("{\"type\":\"move\",\"row\":9,\"count\":1}\n");
        QTest::newRow("second hello") << EncodeMessage(Hello{ProtocolVersion, QByteArray(NonceBytes, 'x')});
        QTest::newRow("busy") << EncodeMessage(Busy{});
        QTest::newRow("line too long") << QByteArray(10 * MaxMessageBytes, ' ');
    }
    void badInputDuringTheGameEndsIt()
    {
        QFETCH(QByteArray, bytes);
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port);
        RawPeer raw(port);
        QVERIFY(raw.Connected());
        QCOMPARE(raw.JoinWith(Code), QStringLiteral("Anna"));
        QVERIFY(p.hostStarted.wait(WaitMs));
        raw.Write(bytes);
        QVERIFY(p.hostFailed.wait(WaitMs));
        QCOMPARE(p.hostFailed.first().first().value<NetworkGame::Failure>(),
                 NetworkGame::Failure::ProtocolError);
        QVERIFY(!p.hostFailed.first().at(1).toString().isEmpty());
        // The other side is told why before the connection closes.
        std::optional<Message> told;
        while (const auto m = raw.Receive()) {
            told = m;
            if (!std::holds_alternative<Heartbeat>(*m))
                break;
        }
        QVERIFY(told && std::holds_alternative<End>(*told));
        QCOMPARE(std::get<End>(*told).reason, EndReason::Error);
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
        p.joiner.SendMove(4, 1); // out of turn: the host began
        QVERIFY(moves.wait(WaitMs));
        p.host.Refuse();
        QVERIFY(p.joinerFailed.wait(WaitMs));
        QCOMPARE(p.joinerFailed.first().first().value<NetworkGame::Failure>(),
                 NetworkGame::Failure::MoveRefused);
        QCOMPARE(p.joiner.state(), NetworkGame::State::Idle);
        QVERIFY(p.hostFailed.isEmpty());
    }

    void aDeclinedRematchEndsBothSides()
    {
        Players p;
        const quint16 port = p.Offer();
        QVERIFY(port && p.Join(QStringLiteral("127.0.0.1:%1").arg(port)));
        QSignalSpy answer(&p.host, &NetworkGame::rematchAnswered);
        QSignalSpy lost(&p.host, &NetworkGame::connectionLost);
        p.host.AnswerRematch(true);
        p.joiner.AnswerRematch(false);
        QVERIFY(answer.wait(WaitMs));
        QCOMPARE(answer.first().first().toBool(), false);
        QCOMPARE(p.host.state(), NetworkGame::State::Idle);
        QCOMPARE(p.joiner.state(), NetworkGame::State::Idle);
        QTest::qWait(200);
        QVERIFY(lost.isEmpty());
        QVERIFY(PortIsClosed(port));
    }

    void theJoinerChecksTheHost_data()
    {
        QTest::addColumn<QString>("answer"); // what the fake host does after the joiner's hello
        QTest::addColumn<NetworkGame::Failure>("failure");
        QTest::newRow("wrong proof") << "wrong proof" << NetworkGame::Failure::HostNotProven;
        QTest::newRow("busy") << "busy" << NetworkGame::Failure::Busy;
        QTest::newRow("wrong code") << "wrong code" << NetworkGame::Failure::WrongCode;
        QTest::newRow("other version") << "other version" << NetworkGame::Failure::OtherVersion;
        QTest::newRow("name before proof") << "name first" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("move before start") << "move first" << NetworkGame::Failure::ProtocolError;
        QTest::newRow("hangs up") << "hang up" << NetworkGame::Failure::Unreachable;
        QTest::newRow("silent") << "silent" << NetworkGame::Failure::HandshakeTimeout;
    }
    void theJoinerChecksTheHost()
    {
        QFETCH(QString, answer);
        QFETCH(NetworkGame::Failure, failure);
        QTcpServer fake;
        QVERIFY(fake.listen(QHostAddress::LocalHost));
        QTcpSocket *socket = nullptr;
        connect(&fake, &QTcpServer::newConnection, this, [&] { socket = fake.nextPendingConnection(); });
        NetworkGame joiner;
        QSignalSpy failed(&joiner, &NetworkGame::failed);
        QSignalSpy moves(&joiner, &NetworkGame::moveReceived);
        QSignalSpy started(&joiner, &NetworkGame::started);
        QElapsedTimer clock;
        clock.start();
        joiner.Join(QStringLiteral("127.0.0.1"), fake.serverPort(), Code, QStringLiteral("Bert"));
        QVERIFY(QTest::qWaitFor([&] { return socket && socket->canReadLine(); }, WaitMs));
        const auto hello = ParseMessage(socket->readLine().trimmed()).message;
        QVERIFY(hello && std::holds_alternative<Hello>(*hello));
        const QByteArray hostNonce(NonceBytes, 'h');
        const auto send = [&](const Message &m) { socket->write(EncodeMessage(m)); };
        if (answer == "wrong proof") {
            send(Hello{ProtocolVersion, hostNonce});
            send(Proof{ComputeProof(QStringLiteral("999999"), ProofRole::Host, hostNonce,
                                    std::get<Hello>(*hello).nonce)});
        } else if (answer == "busy") {
            send(Busy{});
        } else if (answer == "wrong code") {
            send(End{EndReason::WrongCode});
        } else if (answer == "other version") {
            socket->write("{\"type\":\"hello\",\"version\":2,\"nonce\":\"" + hostNonce.toBase64() + "\"}\n");
        } else if (answer == "name first") {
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
        if (failure == NetworkGame::Failure::HandshakeTimeout)
            QVERIFY(clock.elapsed() >= NetworkGame::HandshakeTimeoutMs - 100);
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
        QVERIFY(failed.wait(WaitMs * 2));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), failure);
        QCOMPARE(joiner.state(), NetworkGame::State::Idle);
    }

    void aCodeThatIsNotSixDigitsIsNotOffered()
    {
        NetworkGame host;
        QSignalSpy failed(&host, &NetworkGame::failed);
        QSignalSpy waiting(&host, &NetworkGame::waiting);
        host.Host(0, QStringLiteral("12345x"), true, QStringLiteral("Anna"));
        QVERIFY(failed.wait(WaitMs));
        QCOMPARE(failed.first().first().value<NetworkGame::Failure>(), NetworkGame::Failure::BadCode);
        QVERIFY(waiting.isEmpty());
        QCOMPARE(host.port(), quint16(0));
    }

    void aPortInUseCannotBeOffered()
    {
        QTcpServer other;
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
        QSet<QString> codes;
        for (int i = 0; i < 50; ++i) {
            const QString code = NetworkGame::DrawCode();
            QVERIFY2(IsValidCode(code), qPrintable(code));
            codes.insert(code);
        }
        QVERIFY(codes.size() > 45); // drawn, not fixed
        NetworkGame host;
        QSignalSpy waiting(&host, &NetworkGame::waiting);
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
        static_assert(NetworkGame::SilenceLimitMs < ToldWithinMs);
        QVERIFY(lost.wait(2 * ToldWithinMs));
        QVERIFY(clock.elapsed() >= NetworkGame::SilenceLimitMs - 500);
        QVERIFY(clock.elapsed() <= 2 * ToldWithinMs);
        QVERIFY(p.hostFailed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(NetworkGameTest)
#include "tst_networkgame.moc"
