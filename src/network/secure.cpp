// CPace over ristretto255 and the sealed lines, with libsodium; docs/network.md lists every byte
// string hashed here.
#include "network/secure.h"

#include "network/protocol.h"

#include <sodium.h>

namespace net {

namespace {

// Each label ends in a zero byte, so that no label is the start of another.
constexpr QByteArrayView GeneratorLabel("pilkar-v2 generator\0", 20);
constexpr QByteArrayView SessionLabel("pilkar-v2 session\0", 18);
constexpr QByteArrayView HostConfirmLabel("host confirms");
constexpr QByteArrayView JoinerConfirmLabel("joiner confirms");
constexpr QByteArrayView HostToJoinerLabel("host to joiner");
constexpr QByteArrayView JoinerToHostLabel("joiner to host");
static_assert(SealTagBytes == crypto_aead_chacha20poly1305_IETF_ABYTES);
static_assert(ElementBytes == crypto_core_ristretto255_BYTES);
static_assert(ProofBytes == crypto_auth_hmacsha512256_BYTES);
constexpr qsizetype KeyBytes = 32;
constexpr qsizetype SessionKeyBytes = 64;

const unsigned char *Bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}
unsigned char *Bytes(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

// Once per process; later calls return at once. It fails only where the system has no random
// source, and then nothing here could be secret anyway.
void StartSodium()
{
    if (sodium_init() < 0)
        qFatal("libsodium cannot be started");
}

// BLAKE2b keyed with the session key over a label: one key for one purpose.
QByteArray SubKey(const QByteArray &sessionKey, QByteArrayView label)
{
    QByteArray key(KeyBytes, Qt::Uninitialized);
    crypto_generichash(Bytes(key), key.size(), Bytes(label), label.size(), Bytes(sessionKey),
                       sessionKey.size());
    return key;
}

// The confirmation MAC over the transcript.
QByteArray CpaceProof(QByteArrayView confirmKey, QByteArrayView transcript)
{
    QByteArray mac(crypto_auth_hmacsha512256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha512256_state state;
    crypto_auth_hmacsha512256_init(&state, Bytes(confirmKey), confirmKey.size());
    crypto_auth_hmacsha512256_update(&state, Bytes(transcript), transcript.size());
    crypto_auth_hmacsha512256_final(&state, Bytes(mac));
    return mac;
}

} // namespace

QByteArray CpaceGenerator(const QString &code, QByteArrayView hostNonce, QByteArrayView joinerNonce)
{
    StartSodium();
    const QByteArray digits = code.toLatin1();
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    crypto_hash_sha512_update(&state, Bytes(GeneratorLabel), GeneratorLabel.size());
    crypto_hash_sha512_update(&state, Bytes(digits), digits.size());
    crypto_hash_sha512_update(&state, Bytes(hostNonce), hostNonce.size());
    crypto_hash_sha512_update(&state, Bytes(joinerNonce), joinerNonce.size());
    unsigned char hash[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_final(&state, hash);
    QByteArray generator(ElementBytes, Qt::Uninitialized);
    crypto_core_ristretto255_from_hash(Bytes(generator), hash);
    return generator;
}

Cpace::Cpace(Role role, const QString &code, const QByteArray &hostNonce,
             const QByteArray &joinerNonce)
    : role_(role), hostNonce_(hostNonce), joinerNonce_(joinerNonce)
{
    const QByteArray generator = CpaceGenerator(code, hostNonce, joinerNonce);
    element_.resize(ElementBytes);
    // A drawn scalar is never zero, and a hashed generator is never the identity, so this
    // cannot fail; an element left empty would be refused by the peer all the same.
    do
        crypto_core_ristretto255_scalar_random(scalar_);
    while (crypto_scalarmult_ristretto255(Bytes(element_), scalar_, Bytes(generator)) != 0);
}

Cpace::~Cpace()
{
    sodium_memzero(scalar_, sizeof scalar_);
}

bool Cpace::Finish(QByteArrayView peerElement)
{
    if (finished() || peerElement.size() != ElementBytes)
        return false;
    unsigned char shared[crypto_scalarmult_ristretto255_BYTES];
    // -1 for an encoding that is no element, and for a product that is the identity.
    if (crypto_scalarmult_ristretto255(shared, scalar_, Bytes(peerElement)) != 0)
        return false;
    const QByteArrayView hostElement = role_ == Role::Host ? QByteArrayView(element_) : peerElement;
    const QByteArrayView joinerElement =
        role_ == Role::Host ? peerElement : QByteArrayView(element_);
    transcript_ =
        hostNonce_ + joinerNonce_ + hostElement.toByteArray() + joinerElement.toByteArray();

    QByteArray sessionKey(SessionKeyBytes, Qt::Uninitialized);
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sessionKey.size());
    crypto_generichash_update(&state, Bytes(SessionLabel), SessionLabel.size());
    crypto_generichash_update(&state, shared, sizeof shared);
    crypto_generichash_update(&state, Bytes(transcript_), transcript_.size());
    crypto_generichash_final(&state, Bytes(sessionKey), sessionKey.size());
    sodium_memzero(shared, sizeof shared);

    hostConfirm_ = SubKey(sessionKey, HostConfirmLabel);
    joinerConfirm_ = SubKey(sessionKey, JoinerConfirmLabel);
    hostKey_ = SubKey(sessionKey, HostToJoinerLabel);
    joinerKey_ = SubKey(sessionKey, JoinerToHostLabel);
    sodium_memzero(sessionKey.data(), sessionKey.size());
    return true;
}

QByteArray Cpace::OwnProof() const
{
    if (!finished())
        return {};
    return CpaceProof(role_ == Role::Host ? hostConfirm_ : joinerConfirm_, transcript_);
}

bool Cpace::CheckPeerProof(QByteArrayView proof) const
{
    if (!finished() || proof.size() != crypto_auth_hmacsha512256_BYTES)
        return false;
    const QByteArray expected =
        CpaceProof(role_ == Role::Host ? joinerConfirm_ : hostConfirm_, transcript_);
    return sodium_memcmp(expected.constData(), proof.data(), expected.size()) == 0;
}

QByteArray Cpace::SendKey() const
{
    return role_ == Role::Host ? hostKey_ : joinerKey_;
}

QByteArray Cpace::ReceiveKey() const
{
    return role_ == Role::Host ? joinerKey_ : hostKey_;
}

namespace {

void CounterNonce(quint64 counter,
                  unsigned char (&nonce)[crypto_aead_chacha20poly1305_IETF_NPUBBYTES])
{
    sodium_memzero(nonce, sizeof nonce);
    for (int i = 0; i < 8; ++i)
        nonce[4 + i] = static_cast<unsigned char>(counter >> (8 * i));
}

} // namespace

SealedLines::SealedLines(const QByteArray &key) : key_(key)
{
    StartSodium();
}

QByteArray SealedLines::Seal(QByteArrayView plain)
{
    unsigned char nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    CounterNonce(counter_++, nonce);
    QByteArray sealed(plain.size() + crypto_aead_chacha20poly1305_IETF_ABYTES, Qt::Uninitialized);
    unsigned long long length = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(Bytes(sealed), &length, Bytes(plain), plain.size(),
                                              nullptr, 0, nullptr, nonce, Bytes(key_));
    return sealed.toBase64();
}

std::optional<QByteArray> SealedLines::Open(QByteArrayView line)
{
    if (broken_ || key_.isEmpty())
        return std::nullopt;
    broken_ = true; // until this line proves to be the next one
    const auto decoded =
        QByteArray::fromBase64Encoding(line.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < crypto_aead_chacha20poly1305_IETF_ABYTES)
        return std::nullopt;
    const QByteArray &sealed = decoded.decoded;
    unsigned char nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    CounterNonce(counter_, nonce);
    QByteArray plain(sealed.size() - crypto_aead_chacha20poly1305_IETF_ABYTES, Qt::Uninitialized);
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(Bytes(plain), &length, nullptr, Bytes(sealed),
                                                  sealed.size(), nullptr, 0, nonce,
                                                  Bytes(key_)) != 0)
        return std::nullopt;
    ++counter_;
    broken_ = false;
    plain.resize(qsizetype(length));
    return plain;
}

qsizetype MaxSealedPlainBytes()
{
    // base64 takes 4 characters for every 3 bytes; one byte of the limit is the newline.
    return (MaxMessageBytes - 1) / 4 * 3 - crypto_aead_chacha20poly1305_IETF_ABYTES;
}

} // namespace net
