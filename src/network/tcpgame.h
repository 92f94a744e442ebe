// The network game over TCP: offering one on a port or joining one, the exchange of the code, and
// the sealed messages of a game in progress.
#pragma once

#include "network/engine.h"
#include "network/protocol.h"
#include "network/secure.h"

#include <memory>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTimer;

namespace net {

class PeerLink;

// It checks who the peer is and what it sends, and hands on the moves; whether a move is legal
// and whose turn it is is for the game, which answers a wrong move with Refuse().
class TcpGame : public QObject, public Engine
{
public:
    using Failure = NetworkGame::Failure;
    using OfferEnd = NetworkGame::OfferEnd;
    using State = NetworkGame::State;

    explicit TcpGame(EngineEvents &events);
    ~TcpGame() override;

    void Host(quint16 port, const QString &code, bool localBegins,
              const QString &localName) override;
    void Join(const QString &address, quint16 defaultPort, const QString &code,
              const QString &localName) override;
    void SendMove(int row, int count) override;
    void AnswerRematch(bool accept) override;
    void End() override;
    void Refuse() override;

    State state() const override { return state_; }
    QString code() const override { return code_; }
    quint16 port() const override;
    QString peerName() const override { return peerName_; }
    bool localBegins() const override { return localBegins_; }
    int wrongCodes() const override { return wrongCodes_; }

    // The addresses of this machine that another one can reach, as a player types them.
    static QStringList LocalAddresses(quint16 port);

private:
    struct Pending;

    void AcceptConnections();
    void PendingMessage(Pending *pending, const Message &message);
    void DropPending(Pending *pending);
    void JoinerMessage(const Message &message);
    void PeerMessage(const Message &message);
    void BeginPlaying(PeerLink *link);
    void StartGame();
    void FailLink(Failure failure, const QString &detail);
    void Reset();

    EngineEvents &events_;
    State state_ = State::Idle;
    QTcpServer *server_ = nullptr;
    QList<Pending *> pending_;
    QPointer<PeerLink> peer_;
    QTimer *joinTimer_ = nullptr;

    QString code_;
    QString localName_;
    QString peerName_;
    bool localBegins_ = false;
    int wrongCodes_ = 0;
    // Joiner's handshake
    QByteArray ownNonce_;
    QByteArray hostNonce_;
    std::unique_ptr<Cpace> cpace_;
    bool hostProven_ = false;
    bool nameReceived_ = false;
    bool beginReceived_ = false;
    // After a game
    bool gameStarted_ = false;
    // Elements left on the board: another game can be asked for only once one is left.
    int elementsLeft_ = 0;
    int localRematch_ = -1; // -1 not answered, 0 no, 1 yes
    int peerRematch_ = -1;
};

} // namespace net
