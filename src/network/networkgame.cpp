// The network game as the window and the dialog see it: the engine's reports become signals,
// and its offers are announced on the local network.
#include "network/networkgame.h"

#include "network/engine.h"
#include "network/protocol.h"

namespace net {

// Stands between the callers and an engine that is made at the first Host or Join and then kept.
// Calls go down through engine_, and what the engine reports comes back through the relay, which
// emits the matching signal at once, inside the engine's own call. Offers go to the announcer
// instead of a signal, and are passed over when none is set. Until there is an engine, the other
// calls do nothing and the getters give idle values.
class NetworkGame::Relay final : public EngineEvents
{
public:
    explicit Relay(NetworkGame &game) : game_(game) {}

    void Waiting(const QStringList &addresses, quint16 port, const QString &code) override
    {
        emit game_.waiting(addresses, port, code);
    }
    void Started(const QString &peerName, bool localBegins) override
    {
        emit game_.started(peerName, localBegins);
    }
    void MoveReceived(int row, int count) override { emit game_.moveReceived(row, count); }
    void RematchAnswered(bool accepted) override { emit game_.rematchAnswered(accepted); }
    void PeerEnded() override { emit game_.peerEnded(); }
    void ConnectionLost() override { emit game_.connectionLost(); }
    void Failed(Failure failure, const QString &detail) override
    {
        emit game_.failed(failure, detail);
    }
    void WrongCode(int count) override { emit game_.wrongCode(count); }
    void OlderPeer() override { emit game_.olderPeer(); }
    void OfferEnded(OfferEnd reason) override { emit game_.offerEnded(reason); }
    void Announce(const QString &name, quint16 port) override
    {
        if (game_.announcer_)
            game_.announcer_->Announce(name, port);
    }
    void Withdraw() override
    {
        if (game_.announcer_)
            game_.announcer_->Withdraw();
    }

private:
    NetworkGame &game_;
};

NetworkGame::NetworkGame(QObject *parent) : QObject(parent), relay_(std::make_unique<Relay>(*this))
{
}

// The engine holds a reference to the relay, so it is ended and deleted here, while the relay and
// the other members still exist.
NetworkGame::~NetworkGame()
{
    End();
    engine_.reset();
}

QString NetworkGame::DrawCode()
{
    // Without the qualifier the name would find this member itself and recurse without end.
    return net::DrawCode();
}

// A failed attempt leaves engine_ null, so the next Host or Join tries again. The caller picks the
// failure to report: Host gives ListenFailed, Join gives Unreachable, with the engine's error text
// as detail.
bool NetworkGame::HaveEngine(Failure failure)
{
    if (engine_)
        return true;
    QString error;
    engine_.reset(CreateEngine(*relay_, &error));
    if (engine_)
        return true;
    // Told as every failure is, after the call that asked.
    QMetaObject::invokeMethod(
        this, [this, failure, error] { emit failed(failure, error); }, Qt::QueuedConnection);
    return false;
}

void NetworkGame::Host(quint16 port, const QString &code, bool localBegins,
                       const QString &localName)
{
    if (HaveEngine(Failure::ListenFailed))
        engine_->Host(port, code, localBegins, localName);
}

void NetworkGame::Join(const QString &address, quint16 defaultPort, const QString &code,
                       const QString &localName)
{
    if (HaveEngine(Failure::Unreachable))
        engine_->Join(address, defaultPort, code, localName);
}

void NetworkGame::SendMove(int row, int count)
{
    if (engine_)
        engine_->SendMove(row, count);
}

void NetworkGame::AnswerRematch(bool accept)
{
    if (engine_)
        engine_->AnswerRematch(accept);
}

// Does not create an engine, so the destructor can call it even when no network game was ever
// asked for.
void NetworkGame::End()
{
    if (engine_)
        engine_->End();
}

void NetworkGame::Refuse()
{
    if (engine_)
        engine_->Refuse();
}

NetworkGame::State NetworkGame::state() const
{
    // Without an engine the state is Idle, as the port is 0 and the code empty.
    return engine_ ? engine_->state() : State::Idle;
}

QString NetworkGame::code() const
{
    return engine_ ? engine_->code() : QString();
}

quint16 NetworkGame::port() const
{
    return engine_ ? engine_->port() : 0;
}

QString NetworkGame::peerName() const
{
    return engine_ ? engine_->peerName() : QString();
}

bool NetworkGame::localBegins() const
{
    return engine_ && engine_->localBegins();
}

int NetworkGame::wrongCodes() const
{
    return engine_ ? engine_->wrongCodes() : 0;
}

} // namespace net
