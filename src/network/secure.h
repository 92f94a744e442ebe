// The network game's cryptography, all of it libsodium's: the exchange that turns the six-digit
// code into a session key (CPace over ristretto255) and the sealed lines of the game after it.
#pragma once

#include "network/protocol.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace net {

inline constexpr qsizetype SealTagBytes = 16; // the AEAD's authentication tag

// The hash of the code and both nonces to a group element: the generator of one exchange.
// Exposed for the tests, which play a host that does not know the code.
QByteArray CpaceGenerator(const QString &code, QByteArrayView hostNonce,
                          QByteArrayView joinerNonce);

// One side of the exchange. Both sides draw a secret scalar and send the generator times it;
// each multiplies the other's element by its own scalar. Only two sides that hashed the same
// code reach the same shared element, and an element seen on the wire says nothing about the
// code: whoever does not know it can test one guess per connection, not one per computation.
class Cpace
{
public:
    enum class Role { Host, Joiner };

    Cpace(Role role, const QString &code, const QByteArray &hostNonce,
          const QByteArray &joinerNonce);
    ~Cpace();
    Cpace(const Cpace &) = delete;
    Cpace &operator=(const Cpace &) = delete;

    // This side's element, for the peer.
    QByteArray element() const { return element_; }
    // Takes the peer's element; false for an invalid encoding or one that gives the identity,
    // which would make the key the same for every code.
    bool Finish(QByteArrayView peerElement);
    bool finished() const { return !hostKey_.isEmpty(); }

    // After Finish: this side's proof of the key, and the check of the peer's.
    QByteArray OwnProof() const;
    bool CheckPeerProof(QByteArrayView proof) const;
    // After Finish: the keys of the sealed lines each way.
    QByteArray SendKey() const;
    QByteArray ReceiveKey() const;

private:
    Role role_;
    QByteArray hostNonce_;
    QByteArray joinerNonce_;
    unsigned char scalar_[32];
    QByteArray element_;
    QByteArray transcript_;
    QByteArray hostConfirm_, joinerConfirm_, hostKey_, joinerKey_;
};

// One direction of the sealed lines: ChaCha20-Poly1305 with the number of the line as its
// nonce, so that a line replayed, reordered or dropped fails to open like a changed one.
class SealedLines
{
public:
    SealedLines() = default;
    explicit SealedLines(const QByteArray &key);
    bool active() const { return !key_.isEmpty(); }
    // The plain message (without newline) as one sealed line, base64, without newline.
    QByteArray Seal(QByteArrayView plain);
    // The plain message, or nothing when the line is not the next one sealed with this key.
    // After one failure every later line fails too.
    std::optional<QByteArray> Open(QByteArrayView line);

private:
    QByteArray key_;
    quint64 counter_ = 0;
    bool broken_ = false;
};

// The longest plain message whose sealed line still fits MaxMessageBytes with its newline.
qsizetype MaxSealedPlainBytes();

} // namespace net
