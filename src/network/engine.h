// The part of the network game that speaks TCP, behind an interface of plain virtual calls: the
// program loads it (and the toolkit's network library) only when a network game is asked for,
// so that a start without one pays for neither. The tests and tools link it in.
#pragma once

#include "network/networkgame.h"

#include <QString>
#include <QStringList>

namespace net {

// What the engine reports, in the order it happens; NetworkGame turns each into its signal.
class EngineEvents
{
public:
    virtual void Waiting(const QStringList &addresses, quint16 port, const QString &code) = 0;
    virtual void Started(const QString &peerName, bool localBegins) = 0;
    virtual void MoveReceived(int row, int count) = 0;
    virtual void RematchAnswered(bool accepted) = 0;
    virtual void PeerEnded() = 0;
    virtual void ConnectionLost() = 0;
    virtual void Failed(NetworkGame::Failure failure, const QString &detail) = 0;
    virtual void WrongCode(int count) = 0;
    virtual void OlderPeer() = 0;
    virtual void OfferEnded(NetworkGame::OfferEnd reason) = 0;
    // The offer is open on `port` and can be announced on the local network, or is no more.
    virtual void Announce(const QString &name, quint16 port) = 0;
    virtual void Withdraw() = 0;

protected:
    ~EngineEvents() = default;
};

// One offer or game at a time, as NetworkGame describes; it reports through the events given.
class Engine
{
public:
    virtual ~Engine() = default;
    virtual void Host(quint16 port, const QString &code, bool localBegins,
                      const QString &localName) = 0;
    virtual void Join(const QString &address, quint16 defaultPort, const QString &code,
                      const QString &localName) = 0;
    virtual void SendMove(int row, int count) = 0;
    virtual void AnswerRematch(bool accept) = 0;
    virtual void End() = 0;
    virtual void Refuse() = 0;
    virtual NetworkGame::State state() const = 0;
    virtual QString code() const = 0;
    virtual quint16 port() const = 0;
    virtual QString peerName() const = 0;
    virtual bool localBegins() const = 0;
    virtual int wrongCodes() const = 0;
};

// A new engine, or null with the reason in `error` when it cannot be had. The program's
// version loads the engine's module; the one the tests link makes it at once.
Engine *CreateEngine(EngineEvents &events, QString *error);

// The module's one entry, looked up by this name.
inline constexpr char EngineEntry[] = "pilkar_network_engine";
using EngineEntryFunction = Engine *(EngineEvents &);

} // namespace net
