// Tests of the exchange of the code and the sealed lines: both sides reach one key only with one
// code, elements that would make the key guessable are refused, and a sealed line opens only
// unchanged, once and in its place.
#include "network/secure.h"

#include <QTest>

using namespace net;

namespace {

// Distinct fill bytes, so that two nonces put in the wrong order are noticed.
const QByteArray HostNonce(NonceBytes, 'h');
const QByteArray JoinerNonce(NonceBytes, 'j');

// Both ends of one exchange run in memory, without sockets: each side is given the other's
// element. The two codes may differ, while both roles get the nonces in the same order, host
// first.
struct Pair
{
    Cpace host;
    Cpace joiner;
    // Stays declared after both sides: members are built in declaration order, and its initializer
    // already calls Finish on them. When the host refuses the joiner's element, the joiner's
    // Finish is not run.
    bool finished;
    Pair(const QString &hostCode, const QString &joinerCode)
        : host(Cpace::Role::Host, hostCode, HostNonce, JoinerNonce),
          joiner(Cpace::Role::Joiner, joinerCode, HostNonce, JoinerNonce),
          finished(host.Finish(joiner.element()) && joiner.Finish(host.element()))
    {
    }
};

} // namespace

class SecureTest : public QObject
{
    Q_OBJECT

private slots:
    void oneCodeGivesOneKey()
    {
        Pair same(QStringLiteral("314159"), QStringLiteral("314159"));
        QVERIFY(same.finished);
        QVERIFY(same.host.CheckPeerProof(same.joiner.OwnProof()));
        QVERIFY(same.joiner.CheckPeerProof(same.host.OwnProof()));
        // What one side sends with is what the other receives with, so the keys are compared
        // crosswise.
        QCOMPARE(same.host.SendKey(), same.joiner.ReceiveKey());
        QCOMPARE(same.joiner.SendKey(), same.host.ReceiveKey());
        // Each direction and each proof has a key of its own: nothing sent can be sent back.
        QVERIFY(same.host.SendKey() != same.host.ReceiveKey());
        QVERIFY(same.host.OwnProof() != same.joiner.OwnProof());
        // A proof handed back to its own maker must fail, or a peer without the code could answer
        // with an echo.
        QVERIFY(!same.host.CheckPeerProof(same.host.OwnProof()));
        QCOMPARE(same.host.OwnProof().size(), ProofBytes);
    }

    void anotherCodeGivesAnotherKey_data()
    {
        // Each code is held against the host's 314159: one digit off at either end, and one with
        // no digit in common.
        QTest::addColumn<QString>("joinerCode");
        QTest::newRow("last digit") << QStringLiteral("314158");
        QTest::newRow("first digit") << QStringLiteral("214159");
        QTest::newRow("all zero") << QStringLiteral("000000");
    }
    void anotherCodeGivesAnotherKey()
    {
        QFETCH(QString, joinerCode);
        Pair other(QStringLiteral("314159"), joinerCode);
        QVERIFY(other.finished); // nothing in the elements tells the codes apart
        // Finish succeeds with differing codes, so the proofs are the first place where the
        // difference shows. Both sides are checked, since each has to find it by itself.
        QVERIFY(!other.host.CheckPeerProof(other.joiner.OwnProof()));
        QVERIFY(!other.joiner.CheckPeerProof(other.host.OwnProof()));
        QVERIFY(other.host.SendKey() != other.joiner.ReceiveKey());
    }

    void theGeneratorBindsCodeAndBothNonces()
    {
        const QByteArray g = CpaceGenerator(QStringLiteral("314159"), HostNonce, JoinerNonce);
        QCOMPARE(g.size(), ElementBytes);
        // The same input gives the same generator again: the two sides compute it separately and
        // must meet on it.
        QCOMPARE(CpaceGenerator(QStringLiteral("314159"), HostNonce, JoinerNonce), g);
        QVERIFY(CpaceGenerator(QStringLiteral("314158"), HostNonce, JoinerNonce) != g);
        // The same two nonces swapped: their places count, not just their bytes.
        QVERIFY(CpaceGenerator(QStringLiteral("314159"), JoinerNonce, HostNonce) != g);
        QVERIFY(CpaceGenerator(QStringLiteral("314159"), HostNonce, HostNonce) != g);
    }

    void elementsAreFreshEachTime()
    {
        // A drawn scalar each time: the same code and nonces never give the same element.
        Cpace a(Cpace::Role::Joiner, QStringLiteral("314159"), HostNonce, JoinerNonce);
        Cpace b(Cpace::Role::Joiner, QStringLiteral("314159"), HostNonce, JoinerNonce);
        QCOMPARE(a.element().size(), ElementBytes);
        QVERIFY(a.element() != b.element());
        // Equality would mean that the generator itself had been sent, without a scalar applied to
        // it.
        QVERIFY(a.element() != CpaceGenerator(QStringLiteral("314159"), HostNonce, JoinerNonce));
    }

    void elementsThatFixTheKeyAreRefused_data()
    {
        QTest::addColumn<QByteArray>("element");
        // Multiplying the identity by any scalar gives the identity again, so the key would be the
        // same whatever the code was.
        QTest::newRow("identity") << QByteArray(ElementBytes, '\0');
        QTest::newRow("not canonical") << QByteArray(ElementBytes, '\xff');
        QByteArray negative(ElementBytes, '\0');
        negative[0] = 1; // an odd encoding is a negative field element: never valid
        QTest::newRow("negative") << negative;
        QTest::newRow("short") << QByteArray(ElementBytes - 1, '\x11');
        // A good element with one byte added, so that its length is the one reason to refuse it.
        QTest::newRow("long") << Cpace(Cpace::Role::Host, QStringLiteral("314159"), HostNonce,
                                       JoinerNonce)
                                         .element() +
                                     'x';
        QTest::newRow("empty") << QByteArray();
    }
    void elementsThatFixTheKeyAreRefused()
    {
        QFETCH(QByteArray, element);
        Cpace joiner(Cpace::Role::Joiner, QStringLiteral("314159"), HostNonce, JoinerNonce);
        QVERIFY(!joiner.Finish(element));
        // A refused element leaves no half-made state: proof and key stay empty, and a caller that
        // went on would have nothing to send.
        QVERIFY(!joiner.finished());
        QVERIFY(joiner.OwnProof().isEmpty());
        QVERIFY(joiner.SendKey().isEmpty());
    }

    void aSealedLineOpensOnceInItsPlace()
    {
        const QByteArray key(32, 'k');
        // One key for both, as for a single direction of a connection.
        SealedLines sender(key), receiver(key);
        const QByteArray first = sender.Seal("{\"type\":\"move\",\"row\":1,\"count\":2}");
        const QByteArray second = sender.Seal("{\"type\":\"heartbeat\"}");
        // A newline inside would cut the sealed line in two, since newlines separate the lines on
        // the wire.
        QVERIFY(!first.contains("move") && !first.contains('\n'));
        // The fallback "?" turns a line that did not open into a failed comparison, instead of
        // reading an empty optional.
        QCOMPARE(receiver.Open(first).value_or("?"),
                 QByteArray("{\"type\":\"move\",\"row\":1,\"count\":2}"));
        QCOMPARE(receiver.Open(second).value_or("?"), QByteArray("{\"type\":\"heartbeat\"}"));
        // The same plain message sealed again looks different on the wire.
        QVERIFY(sender.Seal("{\"type\":\"heartbeat\"}") != second);
    }

    void aLineOutOfItsPlaceFails_data()
    {
        QTest::addColumn<QString>("what");
        // These names pick the branch in the test below. Reordered and dropped look alike to the
        // receiver: the third line comes where the second is due.
        QTest::newRow("replayed") << "replayed";
        QTest::newRow("reordered") << "reordered";
        QTest::newRow("dropped") << "dropped";
        QTest::newRow("changed") << "changed";
        QTest::newRow("cut short") << "cut short";
        QTest::newRow("other key") << "other key";
    }
    void aLineOutOfItsPlaceFails()
    {
        QFETCH(QString, what);
        const QByteArray key(32, 'k');
        SealedLines sender(key), receiver(key);
        QList<QByteArray> lines;
        for (int i = 0; i < 3; ++i)
            lines << sender.Seal("{\"type\":\"move\",\"row\":" + QByteArray::number(i + 1) +
                                 ",\"count\":1}");
        // Moves the receiver on by one, so that lines[1] is due and lines[0] has become a replay.
        QVERIFY(receiver.Open(lines[0]));
        QByteArray next = lines[1];
        if (what == "replayed")
            next = lines[0];
        else if (what == "reordered" || what == "dropped")
            next = lines[2];
        else if (what == "changed") {
            // Changed after decoding and encoded again, so that the line is still good base64 and
            // the refusal comes from the seal. One bit of the sixth byte is flipped.
            QByteArray bytes = QByteArray::fromBase64(next);
            bytes[5] = char(bytes[5] ^ 1);
            next = bytes.toBase64();
        } else if (what == "cut short")
            next = QByteArray::fromBase64(next).chopped(1).toBase64();
        else if (what == "other key")
            next =
                SealedLines(QByteArray(32, 'x')).Seal("{\"type\":\"move\",\"row\":1,\"count\":1}");
        QVERIFY(!receiver.Open(next));
        // Once broken, even the line that was due does not open: nothing after it is read.
        QVERIFY(!receiver.Open(lines[1]));
        QVERIFY(!receiver.Open(lines[2]));
    }

    void theLongestPlainMessageStillFitsTheLineLimit()
    {
        SealedLines sender(QByteArray(32, 'k'));
        // The 1 added to the size is the newline that ends the line. Three more plain bytes make
        // one more base64 group of four characters, which must go over the limit: the maximum is
        // thus not set needlessly low.
        const QByteArray line = sender.Seal(QByteArray(MaxSealedPlainBytes(), 'x'));
        QVERIFY(line.size() + 1 <= MaxMessageBytes);
        QVERIFY(sender.Seal(QByteArray(MaxSealedPlainBytes() + 3, 'x')).size() + 1 >
                MaxMessageBytes);
        // Every message the game writes is far below it.
        QVERIFY(EncodeMessage(Name{QStringLiteral("\U0001F600").repeated(MaxNameLength)}).size() <
                MaxSealedPlainBytes());
    }
};

QTEST_GUILESS_MAIN(SecureTest)
#include "tst_netsecure.moc"
