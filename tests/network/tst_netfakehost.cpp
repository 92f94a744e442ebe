// A host of the test's own that does not know the code takes a real join, answers it as well as
// it can, and then tries all million codes offline against everything it received: none fits.
// The same search against the proof of the first protocol version, an HMAC keyed with the code,
// finds the code at once; against a join whose code the fake host happened to guess, it finds
// that one code, so the search itself is sound.
#include "network/networkgame.h"
#include "network/secure.h"

#include <atomic>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <sodium.h>
#include <thread>
#include <vector>

using namespace net;

namespace {

constexpr int WaitMs = 30'000;
constexpr int Codes = 1'000'000;

const unsigned char *Bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

QString CodeText(int code)
{
    return QString::number(code).rightJustified(CodeDigits, u'0');
}

// The exchange as docs/network.md writes it, computed here from its byte strings: the search
// does not lean on the program's own functions, and a mismatch with them shows.
QByteArray Generator(const QByteArray &digits, const QByteArray &hostNonce,
                     const QByteArray &joinerNonce)
{
    const QByteArray input =
        QByteArray("pilkar-v2 generator", 20) + digits + hostNonce + joinerNonce;
    unsigned char hash[crypto_hash_sha512_BYTES];
    crypto_hash_sha512(hash, Bytes(input), input.size());
    QByteArray point(crypto_core_ristretto255_BYTES, Qt::Uninitialized);
    crypto_core_ristretto255_from_hash(reinterpret_cast<unsigned char *>(point.data()), hash);
    return point;
}

QByteArray Blake(int bytes, const QByteArray &input, const QByteArray &key = {})
{
    QByteArray out(bytes, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), out.size(), Bytes(input),
                       input.size(), key.isEmpty() ? nullptr : Bytes(key), key.size());
    return out;
}

// The joiner's proof that follows from a shared element and a transcript.
QByteArray JoinerProof(const QByteArray &shared, const QByteArray &transcript)
{
    const QByteArray session = Blake(64, QByteArray("pilkar-v2 session", 18) + shared + transcript);
    const QByteArray confirm = Blake(32, "joiner confirms", session);
    QByteArray mac(crypto_auth_hmacsha512256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha512256_state state;
    crypto_auth_hmacsha512256_init(&state, Bytes(confirm), confirm.size());
    crypto_auth_hmacsha512256_update(&state, Bytes(transcript), transcript.size());
    crypto_auth_hmacsha512256_final(&state, reinterpret_cast<unsigned char *>(mac.data()));
    return mac;
}

// Every code for which `fits` holds, over all million, on every core.
template <typename Fits> QList<int> Search(Fits fits)
{
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<QList<int>> found(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int code = int(t); code < Codes; code += int(threads))
                if (fits(code))
                    found[t] << code;
        });
    QList<int> all;
    for (unsigned t = 0; t < threads; ++t) {
        workers[t].join();
        all << found[t];
    }
    return all;
}

// What the fake host received from one join, and the scalar of the element it sent.
struct Received
{
    QByteArray hostNonce, joinerNonce, hostElement, joinerElement, joinerProof;
    unsigned char scalar[crypto_core_ristretto255_SCALARBYTES];
};

} // namespace

class FakeHostTest : public QObject
{
    Q_OBJECT

    // A real NetworkGame joins with `code`; the fake host sends the element for `guess`.
    bool TakeAJoin(const QString &code, const QString &guess, Received &got)
    {
        QTcpServer fake;
        if (!fake.listen(QHostAddress::LocalHost))
            return false;
        QTcpSocket *socket = nullptr;
        connect(&fake, &QTcpServer::newConnection, this,
                [&] { socket = fake.nextPendingConnection(); });
        NetworkGame joiner;
        QSignalSpy started(&joiner, &NetworkGame::started);
        joiner.Join(QStringLiteral("127.0.0.1"), fake.serverPort(), code, QStringLiteral("Victim"));
        const auto receive = [&]() -> std::optional<Message> {
            if (!QTest::qWaitFor([&] { return socket && socket->canReadLine(); }, WaitMs))
                return std::nullopt;
            return ParseMessage(socket->readLine().trimmed()).message;
        };
        const auto hello = receive();
        if (!hello || !std::holds_alternative<Hello>(*hello))
            return false;
        got.joinerNonce = std::get<Hello>(*hello).nonce;
        got.hostNonce = QByteArray(NonceBytes, Qt::Uninitialized);
        randombytes_buf(got.hostNonce.data(), got.hostNonce.size());
        crypto_core_ristretto255_scalar_random(got.scalar);
        got.hostElement.resize(crypto_core_ristretto255_BYTES);
        if (crypto_scalarmult_ristretto255(
                reinterpret_cast<unsigned char *>(got.hostElement.data()), got.scalar,
                Bytes(Generator(guess.toLatin1(), got.hostNonce, got.joinerNonce))) != 0)
            return false;
        socket->write(EncodeMessage(Hello{ProtocolVersion, got.hostNonce}));
        socket->write(EncodeMessage(Share{got.hostElement}));
        const auto share = receive();
        const auto proof = receive();
        if (!share || !proof || !std::holds_alternative<Share>(*share) ||
            !std::holds_alternative<Proof>(*proof))
            return false;
        got.joinerElement = std::get<Share>(*share).element;
        got.joinerProof = std::get<Proof>(*proof).mac;
        socket->abort();
        return started.isEmpty();
    }

    // For each code: the element this host would have sent for it with its scalar, the shared
    // element a joiner with that code would then reach, and the proof that follows, compared
    // with the proof received. Nothing but the host's own scalar and the wire goes in.
    static QList<int> CodesThatFit(const Received &got)
    {
        unsigned char shared[crypto_scalarmult_ristretto255_BYTES];
        if (crypto_scalarmult_ristretto255(shared, got.scalar, Bytes(got.joinerElement)) != 0)
            return {};
        const QByteArray sharedBytes(reinterpret_cast<const char *>(shared), sizeof shared);
        return Search([&](int code) {
            const QByteArray generator =
                Generator(CodeText(code).toLatin1(), got.hostNonce, got.joinerNonce);
            QByteArray element(crypto_core_ristretto255_BYTES, Qt::Uninitialized);
            if (crypto_scalarmult_ristretto255(reinterpret_cast<unsigned char *>(element.data()),
                                               got.scalar, Bytes(generator)) != 0)
                return false;
            const QByteArray transcript =
                got.hostNonce + got.joinerNonce + element + got.joinerElement;
            return sodium_memcmp(JoinerProof(sharedBytes, transcript).constData(),
                                 got.joinerProof.constData(), ProofBytes) == 0;
        });
    }

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    void theDocumentedHashIsTheProgramsOwn()
    {
        const QByteArray h(NonceBytes, 'h'), j(NonceBytes, 'j');
        QCOMPARE(Generator("314159", h, j), CpaceGenerator(QStringLiteral("314159"), h, j));
    }

    void noCodeFitsAJoinTheFakeHostCouldNotAnswer()
    {
        Received got;
        QVERIFY(TakeAJoin(QStringLiteral("271828"), QStringLiteral("000000"), got));
        QElapsedTimer clock;
        clock.start();
        const QList<int> fitting = CodesThatFit(got);
        qInfo("all %d codes tried in %lld ms", Codes, clock.elapsed());
        QVERIFY2(fitting.isEmpty(), qPrintable(CodeText(fitting.value(0))));
    }

    // The same search finds the code when the fake host's one online guess was right.
    void theSearchFindsTheCodeTheFakeHostGuessed()
    {
        Received got;
        QVERIFY(TakeAJoin(QStringLiteral("271828"), QStringLiteral("271828"), got));
        QCOMPARE(CodesThatFit(got), QList<int>{271828});
    }

    // What the first version sent: HMAC-SHA256 keyed with the code over a label and the nonces.
    // One such proof gives the code away to the same kind of search.
    void theFirstVersionsProofGaveTheCodeAway()
    {
        const QByteArray hostNonce(NonceBytes, 'h'), joinerNonce(NonceBytes, 'j');
        const auto proof = [&](const QString &code) {
            QMessageAuthenticationCode mac(QCryptographicHash::Sha256, code.toLatin1());
            mac.addData("pilkar-join" + hostNonce + joinerNonce);
            return mac.result();
        };
        const QByteArray seen = proof(QStringLiteral("271828"));
        QCOMPARE(Search([&](int code) { return proof(CodeText(code)) == seen; }),
                 QList<int>{271828});
    }
};

QTEST_GUILESS_MAIN(FakeHostTest)
#include "tst_netfakehost.moc"
