// One connection of the network game: bounded reads, parsed messages, heartbeats.
#include "network/peerlink.h"

#include <QTcpSocket>

namespace net {

namespace {
// The socket takes no more from the system than this before it has been read: a peer that
// floods the connection fills the system's buffers, not this program's memory.
constexpr qint64 ReadBufferBytes = 16 * 1024;
constexpr qint64 ReadChunkBytes = 4096;
constexpr int CloseGraceMs = 1000;
} // namespace

PeerLink::PeerLink(QTcpSocket *socket, QObject *parent) : QObject(parent), socket_(socket)
{
    socket->setParent(this);
    socket->setReadBufferSize(ReadBufferBytes);
    heartbeat_.setSingleShot(true);
    silence_.setSingleShot(true);
    // Never early: a peer that is merely slow keeps its full allowance.
    silence_.setTimerType(Qt::PreciseTimer);
    connect(&heartbeat_, &QTimer::timeout, this, [this] { Send(Heartbeat{}); });
    connect(&silence_, &QTimer::timeout, this, [this] { Report(Problem::Silent); });
    connect(socket, &QTcpSocket::readyRead, this, &PeerLink::ReadAvailable);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        if (closing_)
            Finish();
        else
            Report(Problem::Closed);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (closing_)
            Finish();
        else
            Report(Problem::Closed, ParseError::None, socket_ ? socket_->errorString() : QString());
    });
    if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &PeerLink::ReadAvailable, Qt::QueuedConnection);
}

PeerLink::~PeerLink() = default;

void PeerLink::Write(const Message &message)
{
    if (!sender_.active()) {
        socket_->write(EncodeMessage(message));
        return;
    }
    socket_->write(sender_.Seal(EncodeMessage(message).chopped(1)) + '\n');
}

void PeerLink::Seal(const QByteArray &sendKey, const QByteArray &receiveKey)
{
    sender_ = SealedLines(sendKey);
    receiver_ = SealedLines(receiveKey);
}

void PeerLink::Send(const Message &message)
{
    if (closing_ || !socket_)
        return;
    Write(message);
    if (heartbeat_.interval() > 0)
        heartbeat_.start();
}

void PeerLink::SendAndClose(const Message &message)
{
    if (closing_ || !socket_)
        return;
    Write(message);
    // Written now, so that the answer goes out even when the program ends right after.
    socket_->flush();
    closing_ = true;
    heartbeat_.stop();
    silence_.stop();
    // A peer that reads nothing cannot keep the connection open by leaving the answer unread.
    QTimer::singleShot(CloseGraceMs, this, [this] { Finish(); });
    socket_->disconnectFromHost();
}

void PeerLink::Abort()
{
    closing_ = true;
    Finish();
}

void PeerLink::StartHeartbeat(int intervalMs, int limitMs)
{
    heartbeat_.setInterval(intervalMs);
    silence_.setInterval(limitMs);
    heartbeat_.start();
    silence_.start();
}

void PeerLink::ReadAvailable()
{
    while (!closing_ && socket_ && socket_->bytesAvailable() > 0) {
        const QByteArray chunk = socket_->read(ReadChunkBytes);
        if (chunk.isEmpty())
            break;
        if (silence_.interval() > 0)
            silence_.start();
        if (buffer_.Append(chunk) == LineBuffer::Status::Oversized) {
            Report(Problem::Oversized, ParseError::None, QStringLiteral("a message is too long"));
            return;
        }
        while (!closing_ && buffer_.HasLine()) {
            QByteArray line = buffer_.TakeLine();
            if (receiver_.active()) {
                auto plain = receiver_.Open(line);
                if (!plain) {
                    Report(Problem::Tampered, ParseError::None,
                           QStringLiteral("a sealed line did not open"));
                    return;
                }
                line = std::move(*plain);
            }
            const ParseResult result = ParseMessage(line);
            if (!result.message) {
                Report(Problem::Unreadable, result.error, result.detail);
                return;
            }
            // The receiver may close or delete this link from its slot.
            const QPointer<PeerLink> alive(this);
            emit messageReceived(*result.message);
            if (!alive)
                return;
        }
    }
}

void PeerLink::Report(Problem what, ParseError error, const QString &detail)
{
    if (closing_)
        return;
    closing_ = true;
    heartbeat_.stop();
    silence_.stop();
    const bool unreadable =
        what == Problem::Oversized || what == Problem::Unreadable || what == Problem::Tampered;
    if (socket_ && unreadable && socket_->state() == QAbstractSocket::ConnectedState) {
        // The other side learns why (sealed, when the lines are: the other direction still
        // holds); what it still sends is not read any more.
        Write(End{what == Problem::Tampered ? EndReason::Tampered : EndReason::Error});
        socket_->flush();
        QTimer::singleShot(CloseGraceMs, this, [this] { Finish(); });
        socket_->disconnectFromHost();
    } else if (socket_) {
        socket_->abort();
    }
    const QPointer<PeerLink> alive(this);
    emit problem(what, error, detail);
    if (alive && !unreadable)
        Finish();
}

void PeerLink::Finish()
{
    closing_ = true;
    heartbeat_.stop();
    silence_.stop();
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    deleteLater();
}

} // namespace net
