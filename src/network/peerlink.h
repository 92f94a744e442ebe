// One TCP connection that carries the network game's messages, with its limits and timers.
#pragma once

#include "network/protocol.h"
#include "network/secure.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace net {

// Reads lines up to the size limit, parses them and hands on typed messages; writes messages.
// Once it closes it reads nothing more, and it deletes itself when the socket is gone.
class PeerLink : public QObject
{
    Q_OBJECT
public:
    enum class Problem {
        Oversized,   // a line longer than MaxMessageBytes
        Unreadable,  // a line that is not a message (see the parse error)
        Closed,      // the other side closed the connection or it broke
        Silent,      // nothing arrived within the silence limit
        Tampered,    // a sealed line did not open (changed, replayed, reordered or dropped)
    };

    // Takes over the socket (and becomes its parent).
    explicit PeerLink(QTcpSocket *socket, QObject *parent = nullptr);
    ~PeerLink() override;

    void Send(const Message &message);
    // Sends the message, then closes once it is written (or after a second at most).
    void SendAndClose(const Message &message);
    // Closes at once and deletes itself later; emits nothing after this.
    void Abort();
    // From now on a heartbeat goes out after `interval` without other messages, and a silence
    // of `limit` is a problem.
    void StartHeartbeat(int intervalMs, int limitMs);
    bool isOpen() const { return !closing_; }
    // From the next line on, everything sent is sealed with one key and everything received
    // must open with the other; a line that does not is never read as a message.
    void Seal(const QByteArray &sendKey, const QByteArray &receiveKey);
    bool sealed() const { return sender_.active(); }

signals:
    void messageReceived(const net::Message &message);
    // The link is closed when this is emitted; `detail` says what was wrong with the line.
    void problem(net::PeerLink::Problem problem, net::ParseError error, const QString &detail);

private:
    void ReadAvailable();
    void Report(Problem problem, ParseError error = ParseError::None, const QString &detail = {});
    void Finish();
    void Write(const Message &message);

    QPointer<QTcpSocket> socket_;
    LineBuffer buffer_;
    SealedLines sender_;
    SealedLines receiver_;
    QTimer heartbeat_;
    QTimer silence_;
    bool closing_ = false;
};

} // namespace net
