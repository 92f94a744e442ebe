// A game between two machines: offering one on a TCP port or joining one, the exchange of the
// code, and the sealed messages of a game in progress.
#pragma once

#include "network/dnssd.h"
#include "network/protocol.h"

#include <memory>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace net {

class Engine;

// One network game at a time, offered (Host) or joined (Join). It checks who the peer is and
// what it sends, and hands on the moves; whether a move is legal and whose turn it is is for the
// game, which answers a wrong move with Refuse(). The work is the engine's (engine.h), made at
// the first offer or join; until then the game is idle.
//
// Every path out of an offer or a game ends in exactly one of: offerEnded, failed, peerEnded,
// connectionLost (or the owner's own End/Refuse, which emits nothing). After it the port is
// closed and the object is idle again and can host or join anew.
class NetworkGame : public QObject
{
    Q_OBJECT
public:
    // Why an offer or a game could not go on: the window shows a text for each.
    enum class Failure {
        ListenFailed,     // the port could not be opened (in use, not allowed)
        BadAddress,       // the address typed cannot be read as host or host:port
        BadCode,          // the code given is not six digits
        Unreachable,      // no connection to the address (no such host, refused, no route)
        HandshakeTimeout, // the other side did not finish the opening in time
        WrongCode,        // the host says the code is wrong
        HostNotProven,    // the host could not show that it knows the code
        Busy,             // the host already plays or is being joined by someone else
        OtherVersion,     // the other side speaks a newer protocol version
        PeerTooOld,       // the other side's program is too old for this one
        ProtocolError,    // the other side sent something that is not a message of the game
        MoveRefused,      // the other side did not accept this side's move
        Tampered,         // a sealed message did not open: someone changed the connection
    };
    Q_ENUM(Failure)
    enum class OfferEnd {
        TooManyWrongCodes, // MaxWrongCodes proofs were wrong
    };
    Q_ENUM(OfferEnd)
    enum class State { Idle, Offering, Joining, Playing };
    Q_ENUM(State)

    static constexpr int HandshakeTimeoutMs = 10'000;
    static constexpr int HeartbeatIntervalMs = 4'000;
    // A peer that sent nothing for this long counts as gone: three heartbeats missed.
    static constexpr int SilenceLimitMs = 12'000;
    static constexpr int MaxWrongCodes = 5;
    // Handshakes under way at once; more connections get "busy" until one of them ends.
    static constexpr int MaxPendingHandshakes = 8;
    // Of those, from one address: one machine cannot hold every opening.
    static constexpr int MaxPendingPerAddress = 2;

    explicit NetworkGame(QObject *parent = nullptr);
    ~NetworkGame() override;

    // Opens the port (0: any free one) and waits for a peer; an empty code is drawn here.
    // Emits waiting() or failed(ListenFailed or BadCode).
    void Host(quint16 port, const QString &code, bool localBegins, const QString &localName);
    // Connects to the address ("host", "host:port", "[v6]:port"; `defaultPort` when it names
    // none) and proves the code. Emits started() or failed().
    void Join(const QString &address, quint16 defaultPort, const QString &code,
              const QString &localName);
    // This side's move; the game has checked it already.
    void SendMove(int row, int count);
    // After a game: this side's answer to "another game?". When both sides accept, started()
    // follows with the other side beginning; a "no" from either closes the connection.
    void AnswerRematch(bool accept);
    // Ends the offer or the game and tells the peer; nothing is emitted.
    void End();
    // The game did not accept the peer's last move: the peer is told, the game ends here.
    void Refuse();
    // While offering, the game is announced through this (may be null); withdrawn when the game
    // begins or the offer ends. Not owned.
    void setAnnouncer(ServiceAnnouncer *announcer) { announcer_ = announcer; }

    State state() const;
    QString code() const;
    quint16 port() const;
    QString peerName() const;
    bool localBegins() const;
    int wrongCodes() const;

    static QString DrawCode();

signals:
    void waiting(const QStringList &addresses, quint16 port, const QString &code);
    void started(const QString &peerName, bool localBegins);
    void moveReceived(int row, int count);
    void rematchAnswered(bool accepted);
    // The peer ended the game or declined another one.
    void peerEnded();
    void connectionLost();
    void failed(net::NetworkGame::Failure failure, const QString &detail);
    void wrongCode(int count);
    // While offering: a program too old for this one tried to join; the offer stays.
    void olderPeer();
    void offerEnded(net::NetworkGame::OfferEnd reason);

private:
    class Relay;

    // The engine, made when first needed; false (and failed() queued) when it cannot be had.
    bool HaveEngine(Failure failure);

    std::unique_ptr<Relay> relay_;
    std::unique_ptr<Engine> engine_;
    QPointer<ServiceAnnouncer> announcer_;
};

} // namespace net
